/*
 * Presents the filtered rows of a ReportTable to a grid without copying them. Reset takes the
 * heads, the row pointers and the colouring once, and the other methods answer from these.
 */
#include "main/results/report_rows.h"

#include "main/results/table_heads.h"

namespace kovra::app {

void ReportRows::Reset(const ReportTable* text) {
    // A table object that has no table counts as none, so a set text_ means there is one to show.
    text_ = text != nullptr && text->HasTable() ? text : nullptr;
    heads_.clear();
    rows_.clear();
    coloured_ = false;
    if (text_ == nullptr) return;
    for (const ColumnHead& head : text_->Heads()) heads_.push_back({.text = head.name, .group = head.group});
    // These pointers lead into the ReportTable's own rows, so Reset must follow whenever that
    // table is read again.
    rows_ = text_->Rows();
    coloured_ = MembersOf(static_cast<ResultTextKind>(text_->Kind())).has_value();
}

std::vector<std::string> ReportRows::Cells(int row) const {
    return rows_.at(static_cast<std::size_t>(row))->cells;
}

std::optional<ui::Rgb> ReportRows::Background(int row, int column) const {
    // Only Reset sets coloured_, and only with text_ set, so text_ needs no test below.
    if (!coloured_) return std::nullopt;
    const std::vector<std::string>& cells = rows_.at(static_cast<std::size_t>(row))->cells;
    if (column < 0 || column >= std::ssize(cells)) return std::nullopt;
    return CellColour(text_->Heads()[static_cast<std::size_t>(column)].name, cells[static_cast<std::size_t>(column)]);
}

std::string ReportRows::HeadTip(int column) const {
    if (text_ == nullptr || column < 0 || column >= std::ssize(heads_)) return {};
    return HeadMeaning(text_->Heads(), static_cast<std::size_t>(column));
}

}  // namespace kovra::app
