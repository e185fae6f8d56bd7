#include "kv1/report/message_log.h"

#include <algorithm>

namespace kovra::kv1 {

void MessageLog::PrintLine(std::string_view line) {
    text_ += '\n';
    text_ += line;
}

void MessageLog::TellProgress(std::string_view text) {
    if (progress_.Ready()) Tell(text);
}

bool MessageLog::TellProblems() const {
    bool found = false;
    for (std::string_view rest = text_; !rest.empty();) {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(std::min(line.size() + 1, rest.size()));
        if (line.find("Warning!!") == line.npos && line.find("Error!!") == line.npos) continue;
        // Without the line break each text would replace the one before it.
        Tell(fmt::format("\n{}", line));
        found = true;
    }
    return found;
}

}  // namespace kovra::kv1
