#pragma once

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <string_view>

#include "kv2/state/report_file.h"
#include "shared/text/number_text.h"
#include "shared/text/quotient.h"

namespace kovra::kv2 {

/// Collects the text of tables and hands it to the report in large pieces, the last on destruction. Every line
/// begins with its line break, and every cell with its comma.
class TableText {
public:
    explicit TableText(ReportFile& report) : report_(report) {}
    ~TableText() { Flush(); }
    TableText(const TableText&) = delete;
    TableText& operator=(const TableText&) = delete;

    /// The title line of the next table.
    void BeginTable(std::string_view title, std::string_view lineBreaks = "\n\n") {
        Format("{}({}) {}", lineBreaks, report_.NextTable(), title);
    }
    /// `name` begins with a line break.
    void BeginRow(std::string_view name) {
        if (text_.size() > kPieceBytes) Flush();
        Add(name);
    }
    /// Goes on with a row on a new line, whose first cell is empty and whose second is the marker.
    void ContinueRow(std::string_view marker) { Add(",\n,", marker); }
    /// Drops empty cells at the end: a reader takes a line that ends with a comma to continue on the next.
    void TrimRow() {
        while (text_.ends_with(',')) text_.pop_back();
    }

    template <typename... Texts>
    void Add(const Texts&... texts) {
        ((text_ += texts), ...);
    }
    template <typename... Values>
    void Format(fmt::format_string<Values...> format, Values&&... values) {
        fmt::format_to(std::back_inserter(text_), format, std::forward<Values>(values)...);
    }
    void Number(float value) { text_ += FormatNumber(value); }
    void Cell(float value) { Add(',', FormatNumber(value)); }
    void EmptyCell() { text_ += ','; }
    /// Begins a cell with a label: ", M1=".
    void Label(std::string_view label) { Add(", ", label, '='); }

private:
    static constexpr std::size_t kPieceBytes = 1 << 16;

    void Flush() {
        if (!text_.empty()) report_.Write(text_);
        text_.clear();
    }

    ReportFile& report_;
    std::string text_;
};

}  // namespace kovra::kv2
