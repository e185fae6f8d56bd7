#pragma once

#include <string>
#include <vector>

#include "main/results/result_text.h"
#include "ui/row_source.h"

namespace kovra::app {

/// The rows of one report table as a record table shows them: the rows that the damage filter passes, the name of
/// each item frozen at the left, and the cells of an element table coloured by how far they went.
class ReportRows final : public ui::RowSource {
public:
    /// After the table read another section or kind, or changed its filter; none for an empty grid.
    void Reset(const ReportTable* text);

    const std::vector<ui::TableHead>& Heads() const override { return heads_; }
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    std::vector<std::string> Cells(int row) const override;
    /// The item's name.
    int FrozenColumns() const override { return 1; }
    std::optional<ui::Rgb> Background(int row, int column) const override;
    std::string HeadTip(int column) const override;

private:
    const ReportTable* text_ = nullptr;
    std::vector<ui::TableHead> heads_;
    std::vector<const TableRow*> rows_;
    bool coloured_ = false;
};

}  // namespace kovra::app
