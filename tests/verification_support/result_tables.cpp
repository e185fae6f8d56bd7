/*
 * Cuts comma-separated result texts into cells that a test can ask for by name. `StepResults`
 * gathers heading lines until the label line fixes the channels, then adds a value to each channel
 * for each row, so that a row's place in `rows_` is also its place in each history. `ReportTable`
 * takes one table out of a report and keeps its cells as text until `At` turns one into a number.
 * A name that is not found throws with what was sought.
 */
#include "verification_support/result_tables.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kovra::verification {
namespace {

using Cells = std::vector<std::string>;

// Empty cells are kept and there is at least one cell, so `cells[0]` is valid even for an empty
// line: "Step,D," gives "Step", "D" and "".
Cells Split(std::string_view text, char separator) {
    Cells cells(1);
    for (const char c : text) {
        if (c == separator) {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

/// A name stands over the first of its columns and holds for the empty cells behind it.
std::string NameOver(const Cells& heading, std::size_t column) {
    // A heading line may be shorter than the label line, so the search starts no further than its
    // last cell.
    column = std::min(column, heading.size() - 1);
    while (column > 0 && heading[column].empty()) --column;
    return heading[column];
}

/// "B1 (N1-N2)" and "N5(X1 Y1 2F)" are known by what stands before the location.
std::string WithoutLocation(const std::string& name) {
    return name.substr(0, name.find_first_of(" ("));
}

}  // namespace

StepResults::StepResults(std::string_view text) {
    std::vector<Cells> headings;
    for (const std::string& line : Split(text, '\n')) {
        Cells cells = Split(line, ',');
        if (line.starts_with(',')) {
            headings.push_back(std::move(cells));
        } else if (cells[0] == "Step") {
            // The comma that ends the label line leaves an empty cell, which ends the channels.
            // With ",N2,," over "Step,D(TX),D(TY)," both channels belong to N2: the cell over
            // D(TY) is empty, and `NameOver` goes back to N2.
            for (std::size_t c = 1; c < cells.size() && !cells[c].empty(); ++c) {
                const std::string item = headings.empty() ? "" : WithoutLocation(NameOver(headings[0], c));
                channels_.emplace_back(item,
                                       headings.size() > 1 ? NameOver(headings[1], c) + ' ' + cells[c] : cells[c]);
            }
            values_.resize(channels_.size());
        } else if (!channels_.empty() && !line.empty()) {
            // A row holds its step and one value for each channel; without this check a shorter
            // row would be read past its end.
            if (cells.size() != channels_.size() + 1) throw std::runtime_error("row and labels differ: " + line);
            rows_.push_back(cells[0]);
            for (std::size_t c = 0; c < channels_.size(); ++c) values_[c].push_back(std::stod(cells[c + 1]));
        }
    }
    if (rows_.empty()) throw std::runtime_error(fmt::format("no rows in:\n{}", text));
}

const std::vector<double>& StepResults::History(std::string_view item, std::string_view column) const {
    std::string known;
    for (std::size_t c = 0; c < channels_.size(); ++c) {
        if (channels_[c].first == item && channels_[c].second == column) return values_[c];
        known += fmt::format(" [{} {}]", channels_[c].first, channels_[c].second);
    }
    throw std::runtime_error(fmt::format("no channel [{} {}] among{}", item, column, known));
}

double StepResults::At(std::string_view item, std::string_view column, int step) const {
    const auto row = std::ranges::find(rows_, std::to_string(step));
    if (row == rows_.end()) throw std::runtime_error(fmt::format("no step {}; the last is {}", step, rows_.back()));
    return History(item, column)[row - rows_.begin()];
}

double StepResults::Peak(std::string_view item, std::string_view column) const {
    // The projection only ranks the values, and the winner keeps its sign: of {-3, 2} it is -3,
    // which needs the outer `abs`.
    return std::abs(std::ranges::max(History(item, column), {}, [](double value) { return std::abs(value); }));
}

ReportTable::ReportTable(std::string_view report, std::string_view title) {
    const Cells lines = Split(From(report, title), '\n');
    for (std::size_t n = 1; n < lines.size() && !lines[n].empty() && !lines[n].starts_with('('); ++n) {
        lines_.push_back(Split(lines[n], ','));
    }
}

const std::vector<std::string>& ReportTable::Line(std::string_view item, std::size_t below) const {
    for (std::size_t n = 1; n + below < lines_.size(); ++n) {
        if (WithoutLocation(lines_[n][0]) == item) return lines_[n + below];
    }
    throw std::runtime_error(fmt::format("no row {}", item));
}

std::vector<std::string> ReportTable::Row(std::string_view item) const {
    for (std::size_t n = 0; n < lines_.size(); ++n) {
        if (lines_[n][0].empty() || WithoutLocation(lines_[n][0]) != item) continue;
        Cells cells = lines_[n];
        while (++n < lines_.size() && lines_[n][0].empty())
            cells.insert(cells.end(), lines_[n].begin(), lines_[n].end());
        return cells;
    }
    throw std::runtime_error(fmt::format("no row {}", item));
}

double ReportTable::At(std::string_view item, std::string_view column) const {
    // A label in head line n belongs to line n of an item's row: one found in the second head line
    // is read from the line below the item's name, at the same cell.
    for (std::size_t n = 0; n < lines_.size() && (n == 0 || lines_[n][0].empty()); ++n) {
        const auto head = std::ranges::find(lines_[n], column);
        if (head != lines_[n].end()) return std::stod(Line(item, n).at(head - lines_[n].begin()));
    }
    throw std::runtime_error(fmt::format("no column {}", column));
}

std::string_view From(std::string_view text, std::string_view mark) {
    const std::size_t start = text.find(mark);
    if (start == std::string_view::npos) throw std::runtime_error(fmt::format("no \"{}\" in:\n{}", mark, text));
    // The result points into `text`, which has to outlive it.
    return text.substr(start);
}

}  // namespace kovra::verification
