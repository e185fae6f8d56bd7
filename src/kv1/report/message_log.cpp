#include "kv1/report/message_log.h"

#include <algorithm>
#include <array>

namespace kovra::kv1 {
namespace {

/// One message spells its warning in lower case.
bool HoldsProblem(std::string_view line) {
    constexpr std::array<std::string_view, 3> kMarks = {"Warning!!", "warning!!", "Error!!"};
    return std::ranges::any_of(kMarks, [line](std::string_view mark) { return line.find(mark) != line.npos; });
}

}  // namespace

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
        if (!HoldsProblem(line)) continue;
        // Without the line break each text would replace the one before it.
        Tell(fmt::format("\n{}", line));
        found = true;
    }
    return found;
}

}  // namespace kovra::kv1
