/*
 * Runs KV3 for one instruction and turns the comma-separated text it leaves into numbers found by
 * step, item and label. The table's constructor maps headings to cell positions and files the rows
 * by step; At joins the two. Text without a heading line below an item line leaves the table
 * empty.
 */
#include "main_support/kv3_text_table.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "main/app/modules.h"
#include "platform/file.h"

namespace kovra::test {
namespace {

std::vector<std::string> Cells(std::string_view line) {
    std::vector<std::string> cells;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        cells.emplace_back(line.substr(start, comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // A comma at the end of the line opens one empty cell, dropped here: "1,2," gives two cells,
    // while the blank in "1,,2" stays.
    if (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

}  // namespace

std::string Kv3TextOutput(TestApp& app, std::string_view instruction) {
    EXPECT_TRUE(ReplaceWholeFile(app->projectPath + ".OIF", fmt::format("R_Graph.KV3/{}\n", instruction)));
    EXPECT_TRUE(app::CallKv3(*app)) << app.Log();
    return ReadWholeFile(app->GetRunBaseName("R_Graph.KV3")).value_or("");
}

Kv3TextTable::Kv3TextTable(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::size_t head = 0;
    while (head < lines.size() && !lines[head].starts_with("Step,")) ++head;
    if (head == 0 || head >= lines.size()) return;
    const auto items = Cells(lines[head - 1]);
    const auto labels = Cells(lines[head]);
    std::string item;
    for (std::size_t i = 1; i < labels.size(); ++i) {
        // A blank item carries on the last one named: ",N1,,N2" above "Step,TX,TZ,TX" puts N1 TX
        // at 1, N1 TZ at 2, N2 TX at 3.
        if (i < items.size() && !items[i].empty()) item = items[i];
        std::string label = labels[i];
        for (int seen = 2; columns_.contains({item, label}); ++seen) label = fmt::format("{}#{}", labels[i], seen);
        columns_[{item, label}] = i;
    }
    for (std::size_t i = head + 1; i < lines.size() && !lines[i].empty() && std::isdigit(lines[i][0]); ++i) {
        const auto cells = Cells(lines[i]);
        std::vector<double>& row = rows_[static_cast<std::uint32_t>(std::stoul(cells[0]))];
        // The step stays in the row as cell 0, so the positions in columns_ index it directly; a
        // blank cell reads as 0.
        for (const std::string& cell : cells) row.push_back(cell.empty() ? 0 : std::stod(cell));
    }
}

std::optional<double> Kv3TextTable::At(std::uint32_t step, const std::string& item, const std::string& label) const {
    const auto row = rows_.find(step);
    const auto at = columns_.find({item, label});
    if (row == rows_.end() || at == columns_.end() || at->second >= row->second.size()) return std::nullopt;
    return row->second[at->second];
}

}  // namespace kovra::test
