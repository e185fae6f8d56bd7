/*
 * Keeps the columns of a data table in one list and derives from it the heads for the screen and
 * the two heading lines of the text output. Columns are appended in order, and the reading methods
 * work everything out afresh on each call. A group is nothing but a run of neighbouring columns
 * with the same group name.
 */
#include "main/tables/table_layout.h"

#include <algorithm>

namespace kovra::app {

void TableLayout::Group(std::string_view group, std::initializer_list<std::string_view> subColumns) {
    Group(group, std::vector<std::string_view>(subColumns));
}

void TableLayout::Group(std::string_view group, const std::vector<std::string_view>& subColumns) {
    for (const std::string_view sub : subColumns) columns_.push_back({std::string(sub), {}, std::string(group)});
}

bool TableLayout::IsTwoLevel() const {
    return std::ranges::any_of(columns_,
                               [](const TableColumn& c) { return !c.group.empty() || !c.secondLine.empty(); });
}

// Plain columns A, B and C give 2. For A followed by a group G, A is the first head and G's own
// head the second, so the loop stops before G's first column and gives 1.
int TableLayout::FrozenColumns() const {
    // A group's head comes before its first column.
    int heads = 0;
    int frozen = 0;
    for (std::size_t i = 0; i < columns_.size() && heads < 2; ++i) {
        if (!columns_[i].group.empty() && (i == 0 || columns_[i - 1].group != columns_[i].group)) ++heads;
        if (heads >= 2) break;
        ++frozen;
        ++heads;
    }
    return frozen;
}

std::vector<ui::TableHead> TableLayout::Heads() const {
    std::vector<ui::TableHead> heads;
    for (const TableColumn& column : columns_) {
        heads.push_back({column.secondLine.empty() ? column.head : column.head + "\n" + column.secondLine, column.group,
                         column.continuesHead, column.leftAligned});
    }
    return heads;
}

std::string TableLayout::GroupLine() const {
    if (!IsTwoLevel()) return {};
    std::string line = "\n";
    // Commas fall as in `HeadingLine`, so the cells align: "No", a group "D" of X and Y, and
    // "Axial" over "force" give ",D,,Axial" here and "No,X,Y,force" there.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const TableColumn& column = columns_[i];
        if (i > 0) line += ',';
        if (!column.group.empty()) {
            if (i == 0 || columns_[i - 1].group != column.group) line += column.group;
        } else if (!column.secondLine.empty()) {
            line += column.head;
        }
    }
    return line;
}

std::string TableLayout::HeadingLine() const {
    std::string line = "\n";
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i > 0) line += ',';
        line += columns_[i].secondLine.empty() ? columns_[i].head : columns_[i].secondLine;
    }
    return line;
}

}  // namespace kovra::app
