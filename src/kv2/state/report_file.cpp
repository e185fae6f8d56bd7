/*
 * Passes report text to the caller's output and numbers the sections through the header's counter.
 */
#include "kv2/state/report_file.h"

#include <fmt/format.h>

#include <algorithm>

#include "shared/text/characters.h"

namespace kovra::kv2 {

void ReportFile::Write(std::string_view text) {
    // A later successful write does not clear the failure.
    if (!output_(text)) failed_ = true;
}

void ReportFile::BeginSection(std::string_view title) {
    Write(fmt::format("\n\n{}. {}", NextSection(), title));
}

std::string TitleOf(std::string_view line) {
    // The line must not be empty: `substr(1)` would throw.
    std::string title(line.substr(1));
    std::ranges::transform(title, title.begin(), ToUpper);
    return title;
}

}  // namespace kovra::kv2
