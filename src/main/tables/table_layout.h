#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "ui/row_source.h"

namespace kovra::app {

/// One column of a data table, named as the screen and the text output name it.
struct TableColumn {
    std::string head;        ///< the only line, or the first of two
    std::string secondLine;  ///< of a head of two lines
    std::string group;       ///< of a column under a group head; its neighbours of the same group share it
    /// Its head is its own in the text output; on screen the head before it spans both.
    bool continuesHead = false;
    bool leftAligned = false;
};

/// The columns of a data table in their order.
class TableLayout {
public:
    void Single(std::string head, bool leftAligned = false) {
        columns_.push_back({std::move(head), {}, {}, false, leftAligned});
    }
    void TwoLines(std::string first, std::string second) { columns_.push_back({std::move(first), std::move(second)}); }
    void Group(std::string_view group, std::initializer_list<std::string_view> subColumns);
    void Group(std::string_view group, const std::vector<std::string_view>& subColumns);
    /// A column without a head of its own on screen.
    void Continuation(std::string head) { columns_.push_back({std::move(head), {}, {}, true}); }

    const std::vector<TableColumn>& Columns() const { return columns_; }
    /// Whether the heads take two lines: some column is under a group or has two lines of its own.
    bool IsTwoLevel() const;
    /// The columns whose heads lie among the first two heads, a group's counted with its first column.
    int FrozenColumns() const;
    std::vector<ui::TableHead> Heads() const;

    /// For the text output: "\n" and, above each column, its group over the first column of the group, or the
    /// first line of a head of two lines; empty for a table whose heads take one line.
    std::string GroupLine() const;
    /// "\n" and the head of each column, the second line of a head of two lines.
    std::string HeadingLine() const;

private:
    std::vector<TableColumn> columns_;
};

}  // namespace kovra::app
