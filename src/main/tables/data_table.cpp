/*
 * Presents one kind of model data as a table of text. The kind selects a fixed entry with title
 * and abilities, Reload builds the row format and the column heads from the model, and the cells,
 * the status line and the text output draw on that format. Titles, units and fault marks are read
 * from the store at each call, whereas the heads stay as the last Reload left them.
 */
#include "main/tables/data_table.h"

#include <fmt/format.h>

#include <array>

#include "formats/member_kinds.h"
#include "formats/member_records.h"
#include "main/model/member_counts.h"
#include "main/tables/hd_sections.h"

namespace kovra::app {
namespace {

using enum DataKind;

// clang-format off
constexpr std::array kTableKinds{
    TableKind{Floor, "Floor data", true, false, false},
    TableKind{Story, "Story data", false, false, false},
    TableKind{Supernode, "Supernode data", true, true, true},
    TableKind{Node, "Structural node data", true, true, true},
    TableKind{Beam, "Beam element data", true, true, false},
    TableKind{Column, "Column element data", true, true, false},
    TableKind{Wall, "Wall element data", true, true, false},
    TableKind{ShearElement, "Shear element data", true, true, false},
    TableKind{Link, "Link element data", true, true, false},
    TableKind{Cable, "Cable element data", true, true, false},
    TableKind{Spring, "Spring element data", true, true, false},
    TableKind{Isolator, "Isolator data", true, true, false},
    TableKind{Damper, "Damping element data", true, true, false},
    TableKind{Toggle, "Toggle element data", true, true, false},
    TableKind{Panel, "Panel element data", true, true, false},
    TableKind{DofMassLoad, "Node DOFs and initial load data", false, false, false},
    TableKind{CoordSystem, "Coordinate system data", true, false, false},
    TableKind{Frame, "Frame data", true, false, false},
};
// clang-format on

constexpr ui::Rgb kProblemMark = 0xFFC000;

}  // namespace

const TableKind* TableKindOf(DataKind kind) {
    // The result points into a constant array, so it stays valid for the whole run. Null means
    // that the kind has no table.
    const auto found = std::ranges::find(kTableKinds, kind, &TableKind::kind);
    return found != kTableKinds.end() ? &*found : nullptr;
}

std::span<const TableKind> TableKinds() {
    return kTableKinds;
}

bool IsRowFaulty(const Model& model, DataKind kind, int row) {
    const std::optional<MemberKind> member = MemberKindOf(kind);
    if (!member) return false;
    bool faulty = false;
    VisitMemberArray(model, *member, [&](const auto& records) {
        // A row outside the records is not faulty, and neither is any row of a kind that has no
        // members.
        if (row >= 0 && row < std::ssize(records)) faulty = IsFaulty(records[row]);
    });
    return faulty;
}

// The kind must be one of those in kTableKinds, since the entry found is dereferenced without a
// test.
DataTable::DataTable(const ModelStore& store, DataKind kind) : store_(store), kind_(*TableKindOf(kind)) {
    Reload();
}

void DataTable::Reload() {
    const Model& model = store_.model;
    format_ = MakeTableFormat(model, kind_.kind, DofLoadsOf(model, store_.changes.Has(Change::ModelData)));
    // Without a format the heads are emptied too, so none of an earlier load remain.
    heads_ = format_ ? format_->Layout().Heads() : std::vector<ui::TableHead>{};
}

std::string DataTable::Title() const {
    std::string title(kind_.title);
    if (kind_.kind == Story && store_.model.header.Has(DampingFlag::SimpleStories)) title += " (simple story)";
    return title;
}

std::string DataTable::WindowTitle() const {
    return "KOVRA - " + Title() + (kind_.editable ? " for viewing and editing" : "");
}

int DataTable::ElementCount() const {
    // Each story takes two rows, so 12 rows count as 6 elements. Dampers are counted from the
    // header instead of from the rows.
    if (kind_.kind == Story) return RowCount() / 2;
    if (kind_.kind == Damper) return MemberCount(store_.model.header.memberCounts, MemberKind::Damper);
    return RowCount();
}

std::string DataTable::StatusText() const {
    const ModelHeader& header = store_.model.header;
    std::string text = fmt::format("Total {} elements, unit ({}, {})", ElementCount(), header.Units().ForceName(),
                                   header.Units().LengthName());
    // A story's weight and centres are worked out by the preparation, and stand as it left them until the next. A
    // save after an edit forgets that the model was prepared, but not the numbering that the preparation gave it.
    if (kind_.kind == Story) {
        const bool current = header.Has(StatusFlag::Kv1Completed);
        // A DOF count of zero tells a model that was never prepared from one whose completed flag
        // was dropped later. With the flag gone and, say, 120 DOFs, the values are those of the
        // last preparation; with the flag set and no pending model change, nothing is added.
        if (!current && header.dofCount == 0) {
            text += "; values not prepared yet";
        } else if (!current || store_.changes.Has(Change::ModelData)) {
            text += "; values of the last preparation, before the latest edits";
        }
    }
    return text;
}

std::string DataTable::RowText(int row) const {
    // A missing format or a row out of range gives empty text, which callers can use without
    // testing the row first.
    return format_ && row >= 0 && row < format_->RowCount() ? format_->RowText(row) : std::string();
}

std::vector<std::string> DataTable::Cells(int row) const {
    std::vector<std::string> cells;
    const std::string text = RowText(row);
    std::size_t start = 0;
    // Every comma ends a cell, with no quoting. The text "a,,b" gives three cells, the middle one
    // empty.
    for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        cells.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    // The rest after the last comma is a cell as well, so even an empty row yields one empty cell,
    // and a trailing comma yields an empty last one.
    cells.push_back(text.substr(start));
    return cells;
}

std::optional<ui::Rgb> DataTable::Background(int row, int column) const {
    // The mark is limited to the first two columns, and to the frozen ones among them: with one
    // frozen column only column 0 is coloured. The column is tested first, which spares the lookup
    // of the record for the other cells.
    if (column < 2 && column < FrozenColumns() && IsRowFaulty(store_.model, kind_.kind, row)) return kProblemMark;
    return std::nullopt;
}

std::string DataTable::OutputText() const {
    const ModelHeader& header = store_.model.header;
    std::string text = Title() + fmt::format("\nUnit, {}; {}", header.Units().ForceName(), header.Units().LengthName());
    // Without a format the output ends after the title and the units, and the HD sections are left
    // out too.
    if (!format_) return text;
    text += format_->Layout().GroupLine();
    text += format_->Layout().HeadingLine();
    // The line break stands before each row, so the last row leaves none behind it ahead of the HD
    // sections.
    for (int row = 0; row < format_->RowCount(); ++row) text += "\n" + format_->RowText(row);
    return text + HdSectionsText(store_.model, kind_.kind);
}

}  // namespace kovra::app
