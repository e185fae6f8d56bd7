#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/data_kinds.h"
#include "main/model/model_store.h"
#include "main/tables/table_format.h"
#include "ui/prompter.h"
#include "ui/row_source.h"

namespace kovra::app {

/// What the data table does for one kind of data.
struct TableKind {
    DataKind kind;
    std::string_view title;
    bool editable;
    bool inserts;  ///< has the Insert button
    bool nodeDof;  ///< has the Node DOF button
};
/// Null for a value that names no table.
const TableKind* TableKindOf(DataKind kind);
/// The kinds in the order of the Data menu's table.
std::span<const TableKind> TableKinds();

/// The draft of the data table window: the rows of one kind of data, formatted from the model whenever they are
/// asked for. It never changes the model; the window does, through `DeleteRow` and the kind's dialogs.
class DataTable final : public ui::RowSource {
public:
    DataTable(const ModelStore& store, DataKind kind);

    /// After the model changed: the columns are laid out and the rows counted again.
    void Reload();

    const TableKind& Kind() const { return kind_; }
    /// Whether the kind has a column layout yet; a member kind without one shows no table.
    bool HasColumns() const { return format_ != nullptr; }
    /// "Floor data"; the stories of a model of simple stories say so.
    std::string Title() const;
    /// "KOVRA - " and the title, and for an editable kind " for viewing and editing".
    std::string WindowTitle() const;
    /// "Total 5 elements, unit (kN, m)".
    std::string StatusText() const;
    /// The number of items that the status text counts: stories, not their rows; dampers, not their records.
    int ElementCount() const;
    /// The whole table as the text output writes it.
    std::string OutputText() const;
    /// The comma-separated text of one row, as the text output writes it.
    std::string RowText(int row) const;

    // ui::RowSource
    const std::vector<ui::TableHead>& Heads() const override { return heads_; }
    int RowCount() const override { return format_ ? format_->RowCount() : 0; }
    std::vector<std::string> Cells(int row) const override;
    int FrozenColumns() const override { return format_ ? format_->Layout().FrozenColumns() : 0; }
    /// The problem mark of a member: its first two cells orange.
    std::optional<ui::Rgb> Background(int row, int column) const override;

private:
    const ModelStore& store_;
    const TableKind& kind_;
    std::unique_ptr<TableFormat> format_;
    std::vector<ui::TableHead> heads_;
};

/// Whether the member in a row of its table carries its kind's problem mark.
bool IsRowFaulty(const Model& model, DataKind kind, int row);

}  // namespace kovra::app
