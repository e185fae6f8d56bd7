#include "main/source_writer/source_writer.h"

#include <algorithm>

#include "main/source_writer/source_sections.h"
#include "platform/clock.h"
#include "shared/text/characters.h"

namespace kovra::app {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool BeginsWith(std::string_view line, std::string_view word) {
    return EqualsIgnoringCase(line.substr(0, word.size()), word);
}

}  // namespace

// The comments always end in one blank line, which is what the next save would make of them anyway.
std::string WriteOldComments(std::string_view previousText) {
    if (previousText.starts_with(kByteOrderMark)) previousText.remove_prefix(kByteOrderMark.size());
    std::string text;
    const auto endParagraph = [&text] {
        if (!text.empty() && !text.ends_with("\n\n")) text += '\n';
    };
    while (!previousText.empty()) {
        const std::string_view whole = previousText.substr(0, previousText.find('\n'));
        previousText.remove_prefix(std::min(whole.size() + 1, previousText.size()));
        const std::string_view line = SkipAnyOf(whole, " \t\r");
        if (line.starts_with("//")) break;
        if (line.empty()) {
            endParagraph();
        } else if (!BeginsWith(line, "title") && !BeginsWith(line, "unit")) {
            text.append(line.substr(0, line.find('\r'))) += '\n';
        }
    }
    endParagraph();
    return text;
}

std::optional<std::string> ComposeSourceData(const SourceContent& content) {
    const std::optional<std::string> events = WriteEventSections(content);
    if (!events) return std::nullopt;

    const Model& model = content.model;
    std::string text = content.basePath.empty() ? "New KOVRA data file created at " + DateText(Now()) + "\n\n"
                                                : WriteOldComments(content.previousText);
    text += WriteControlSection(model);
    text += *events;
    text += WriteStructureSections(model);
    text += WriteFrameMemberSections(model);
    text += WriteDeviceSections(model);
    text += WriteMaterialSection(model, content.table);
    text += WriteSectionSection(model, content.table);
    text += WriteHdSection(model);
    text += WriteLoadSections(model);
    return text;
}

}  // namespace kovra::app
