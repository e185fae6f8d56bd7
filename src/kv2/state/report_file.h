#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "formats/model_header.h"
#include "kv2/state/messages.h"
#include "platform/messages.h"

namespace kovra::kv2 {

/// The text results report: numbered sections that hold numbered tables.
class ReportFile {
public:
    /// Takes a text and tells whether it was stored.
    using Output = std::function<bool(std::string_view text)>;

    /// The header keeps the section number, so that a continued run goes on counting.
    ReportFile(ModelHeader& header, Output output) : header_(header), output_(std::move(output)) {}

    void Write(std::string_view text);
    /// Writes "\n\n<number>. <title>".
    void BeginSection(std::string_view title);
    /// Counts a section whose head the caller writes.
    std::uint16_t NextSection() { return ++header_.reportSection; }
    /// The number of the table that is about to be written; 1 after `RestartTables`.
    std::int16_t NextTable() { return ++tableCounter_; }
    void RestartTables() { tableCounter_ = 0; }

    /// `OutputError` once any write has failed.
    Kv2Message Result() const { return failed_ ? Kv2Message::OutputError : Kv2Message::NormalEnd; }

private:
    ModelHeader& header_;
    Output output_;
    std::int16_t tableCounter_ = 0;
    bool failed_ = false;
};

/// The title of the section that a line of the message file announces: without its line break, in upper case.
std::string TitleOf(std::string_view line);

}  // namespace kovra::kv2
