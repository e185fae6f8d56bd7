#pragma once

#include <memory>
#include <span>
#include <string>

#include "formats/data_kinds.h"
#include "formats/model.h"
#include "main/tables/table_layout.h"

namespace kovra::app {

/// The columns of one kind of data and the text of each of its rows, read from the model whenever they are asked
/// for. A row's text is its cells, each behind a comma but the first; cells missing at its end are empty.
class TableFormat {
public:
    explicit TableFormat(const Model& model) : model_(model) {}
    virtual ~TableFormat() = default;

    virtual int RowCount() const = 0;
    virtual std::string RowText(int row) const = 0;
    /// The columns, as the records were when the format was made.
    const TableLayout& Layout() const { return layout_; }

protected:
    const Model& model_;
    TableLayout layout_;
};

/// The initial load of the DOF table: the external force on each equation, then the independent right-hand side
/// followed by the prescribed displacements. Empty when the model holds no load that belongs to its numbering.
struct DofLoads {
    std::span<const float> nodeLoad;
    std::span<const float> totalLoad;

    bool IsRead() const { return !nodeLoad.empty(); }
};
/// Those of the model when they belong to its numbering: it has not changed since KV1 completed, and is not left in
/// a restartable state (but as an event of several), and it has load cases.
DofLoads DofLoadsOf(const Model& model, bool changedSinceKv1);

/// The table of a kind. Null for the member kinds whose columns are not laid out here.
std::unique_ptr<TableFormat> MakeTableFormat(const Model& model, DataKind kind, const DofLoads& loads);
/// Whether `MakeTableFormat` makes the tables of a kind.
bool HasTableColumns(DataKind kind);

std::unique_ptr<TableFormat> FloorTable(const Model& model);
std::unique_ptr<TableFormat> StoryTable(const Model& model);
std::unique_ptr<TableFormat> SupernodeTable(const Model& model);
std::unique_ptr<TableFormat> NodeTable(const Model& model);
std::unique_ptr<TableFormat> DofTable(const Model& model, const DofLoads& loads);
std::unique_ptr<TableFormat> CoordSystemTable(const Model& model);
std::unique_ptr<TableFormat> FrameTable(const Model& model);
std::unique_ptr<TableFormat> BeamTable(const Model& model);
std::unique_ptr<TableFormat> ColumnTable(const Model& model);

}  // namespace kovra::app
