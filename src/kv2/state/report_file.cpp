#include "kv2/state/report_file.h"

#include <fmt/format.h>

namespace kovra::kv2 {

void ReportFile::Write(std::string_view text) {
    if (!output_(text)) failed_ = true;
}

void ReportFile::BeginSection(std::string_view title) {
    Write(fmt::format("\n\n{}. {}", NextSection(), title));
}

}  // namespace kovra::kv2
