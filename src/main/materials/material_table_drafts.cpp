#include "main/materials/material_table_drafts.h"

#include <fmt/format.h>

#include <algorithm>

#include "main/materials/material_files.h"
#include "shared/section/material_lookup.h"
#include "shared/text/characters.h"
#include "shared/text/number_text.h"
#include "shared/units/exact_scale.h"

namespace kovra::app {
namespace {

constexpr ui::Rgb kBlack = 0x000000;
constexpr ui::Rgb kWhite = 0xFFFFFF;

template <typename Record>
Record WithNameCut(Record record, std::size_t keep) {
    record.name.Assign(record.name.View().substr(0, keep), keep);
    return record;
}

}  // namespace

TableListDraft::TableListDraft(CKovraApp& app, char kind) : app_(app), kind_(kind) {}

bool TableListDraft::IsUserTable() const {
    return app_.Header().Has(StatusFlag::MaterialPart);
}

std::optional<ui::Rgb> TableListDraft::Background(int row, int /*column*/) const {
    if (!IsReservedRow(row)) return std::nullopt;
    return row == selected_ ? kBlack : kReservedRow;
}

std::optional<ui::Rgb> TableListDraft::Foreground(int row, int /*column*/) const {
    if (IsReservedRow(row) && row == selected_) return kWhite;
    return std::nullopt;
}

std::string TableListDraft::UnitText() const {
    const UnitPair units = Units();
    return fmt::format("({}, {})", units.ForceName(), units.LengthName());
}

void TableListDraft::Select(int row) {
    selected_ = std::clamp(row, 0, Count());
}

void TableListDraft::Activate(int row) {
    if (row >= Count()) return Append();
    if (row != selected_) return Select(row);
    if (!IsLockedRow(row)) Edit();
}

void TableListDraft::ChangeUnits(UnitPair units) {
    if (units == Units()) return;
    if (fileUnits_) {
        *fileUnits_ = units;
    } else {
        Table().head.units = units;
    }
    MarkChange();
}

bool TableListDraft::Close() {
    app_.lastMaterialRecords[kind_] = RememberedIndex();
    return !modified_ || WriteMaterialTable(app_, fileUnits_);
}

void TableListDraft::MarkChange() {
    if (IsUserTable()) {
        MarkModelChanged();
    } else {
        modified_ = true;
    }
}

void TableListDraft::MarkModelChanged() {
    Model& model = app_.store.model;
    // The model carries its own materials and bars as the table now has them.
    if (model.header.Has(StatusFlag::MaterialPart)) model.materialPart = MaterialPart::Of(Table());
    app_.store.MarkChanged(Change::ModelData);
}

MaterialTableDraft::MaterialTableDraft(CKovraApp& app, char kind, RecordEditor<MaterialRecord> editor)
    : TableListDraft(app, kind),
      editor_(std::move(editor)),
      heads_{{.text = "Item"}, {.text = "Material ID"}, {.text = "HN"}} {
    int record = app.lastMaterialRecords[kind];
    if (record > Table().head.materialCount) record = 0;
    selected_ = record < Table().head.materialCount && Table().materials[record].KindLetter() == kind
                    ? CountMaterials(Table(), record, kind)
                    : 0;
}

int MaterialTableDraft::Count() const {
    return CountMaterials(Table(), Table().head.materialCount, kind_);
}

std::string MaterialTableDraft::Title() const {
    return fmt::format("KOVRA - {}: {}", IsUserTable() ? "User-Material Table" : "System Material Table",
                       kind_ == kSteelLetter ? "Steel Materials" : "Concrete Materials");
}

bool MaterialTableDraft::IsReservedRow(int row) const {
    return !IsUserTable() && row < Reserved() && row < Count();
}

std::string MaterialTableDraft::CountText() const {
    return fmt::format("Total {}-item", Count());
}

std::vector<std::string> MaterialTableDraft::Cells(int row) const {
    std::vector<std::string> cells{fmt::format("{}", row + 1)};
    const MaterialRecord& record = Table().materials[MaterialIndex(Table(), row, kind_)];
    if (record.name.View().size() >= 2) {
        cells.push_back(record.name.Text());
        cells.emplace_back(IsMaterialModel(record.model) ? CatalogueEntry(record.model).code : "");
    }
    return cells;
}

std::optional<int> MaterialTableDraft::CurrentRecord() const {
    if (selected_ >= Count()) return std::nullopt;
    return MaterialIndex(Table(), selected_, kind_);
}

const MaterialRecord* MaterialTableDraft::ShownRecord() const {
    const auto record = CurrentRecord();
    return record ? &Table().materials[*record] : nullptr;
}

int MaterialTableDraft::RememberedIndex() const {
    return CurrentRecord().value_or(Table().head.materialCount);
}

MaterialRecord MaterialTableDraft::Copy(int recordIndex) const {
    if (recordIndex < Table().head.materialCount) return WithNameCut(Table().materials[recordIndex], 1);
    MaterialRecord empty;
    empty.name.Assign(std::string(1, kind_), 1);
    return empty;
}

void MaterialTableDraft::Edit() {
    const auto record = CurrentRecord();
    if (!record || IsLockedRow(selected_)) return;
    const auto edited = editor_({*record, SlotMode::Edit}, Table().materials[*record]);
    if (!edited) return;
    Table().materials[*record] = *edited;
    MarkChange();
    if (!IsUserTable() && MaterialInUse(app_.store.model.sectionData, *record)) MarkModelChanged();
}

void MaterialTableDraft::Insert() {
    if (Table().head.materialCount >= kMaxMaterials) return app_.prompter.Tell("No more material can be added!");
    if (IsLockedRow(selected_)) selected_ = Reserved();
    if (selected_ >= Count()) return Append();
    const int index = MaterialIndex(Table(), selected_, kind_);
    const auto added = editor_({index, SlotMode::Insert}, Copy(index));
    if (!added) return;
    InsertMaterialRecord(Table(), index, *added);
    if (RenumberMaterialRefs(app_.store.model.sectionData, index, TableEdit::Inserted)) MarkModelChanged();
    MarkChange();
}

void MaterialTableDraft::Append() {
    if (Table().head.materialCount >= kMaxMaterials) return app_.prompter.Tell("No more material can be added!");
    const int end = Table().head.materialCount;
    const MaterialRecord start = Copy(CurrentRecord().value_or(end));
    // The empty row stays selected while the new record is edited.
    selected_ = Count();
    const auto added = editor_({end, SlotMode::Append}, start);
    if (!added) return;
    InsertMaterialRecord(Table(), end, *added);
    MarkChange();
}

void MaterialTableDraft::Delete() {
    const int count = Count();
    if (count == 0) return;
    if (selected_ >= count) return Select(count - 1);
    if (IsLockedRow(selected_)) {
        return app_.prompter.Tell(kind_ == kSteelLetter
                                      ? "The first three steel material are reserved\nfor system use and cannot be "
                                        "removed!"
                                      : "The first concrete material are reserved\nfor system use and cannot be "
                                        "removed!");
    }
    const int index = *CurrentRecord();
    SectionDataBlock& sections = app_.store.model.sectionData;
    if (MaterialInUse(sections, index)) return app_.prompter.Tell("The material data is in use, cannot be removed!");
    const bool last = index == Table().head.materialCount - 1;
    RemoveMaterialRecord(Table(), index);
    if (!last && RenumberMaterialRefs(sections, index + 1, TableEdit::Deleted)) MarkModelChanged();
    MarkChange();
    if (selected_ >= Count() && Count() > 0) selected_ = Count() - 1;
}

BarTableDraft::BarTableDraft(CKovraApp& app, char kind, Editors editors)
    : TableListDraft(app, kind), editors_(std::move(editors)) {
    if (Rebars()) {
        heads_ = {
            {.text = "Item"}, {.text = "Rebar ID"}, {.text = "Diameter"}, {.text = "Area"}, {.text = "Unit weight"}};
    } else {
        heads_ = {{.text = "Item"}, {.text = "S.Steel Name"}, {.text = "Area"},
                  {.text = "Ix"},   {.text = "Iy"},           {.text = "B"},
                  {.text = "H"},    {.text = "tf"},           {.text = "tw"}};
    }
    const int remembered = app.lastMaterialRecords[kind];
    selected_ = remembered < Count() ? remembered : 0;
    if (!Rebars() && TableListDraft::IsUserTable()) fileUnits_ = MaterialTableFileUnits(app);
}

int BarTableDraft::Count() const {
    return Rebars() ? Table().head.rebarCount : Table().head.steelShapeCount;
}

bool BarTableDraft::IsUserTable() const {
    return Rebars() && TableListDraft::IsUserTable();
}

std::string BarTableDraft::Title() const {
    if (!Rebars()) return "KOVRA - System Material Table: Structural Steel";
    return fmt::format("KOVRA - {}: Reinforcing bar", IsUserTable() ? "User-Material Table" : "System Material Table");
}

std::string BarTableDraft::HeadText() const {
    return fmt::format("{}  {}-item", UnitText(), Count());
}

std::vector<std::string> BarTableDraft::Cells(int row) const {
    std::vector<std::string> cells{fmt::format("{}", row + 1)};
    const ExactUnitScale scale = ExactUnitScale::Between(app_.Header().Units(), Units());
    const auto number = [](double value) { return FormatNumber(static_cast<float>(value)); };
    if (Rebars()) {
        const RebarRecord& bar = Table().rebars[row];
        if (bar.name.View().size() < 3) return cells;
        return {cells[0], bar.name.Text(), number(bar.diameter * scale.length), number(bar.area * scale.Area()),
                number(bar.unitWeight * scale.ForcePerLength())};
    }
    const SteelShapeRecord& shape = Table().steelShapes[row];
    if (shape.name.View().size() < 3) return cells;
    const bool web = IsOneOf(static_cast<char>(shape.Kind()), "CHI");
    return {cells[0],
            shape.name.Text(),
            number(shape.area * scale.Area()),
            number(shape.Ix * scale.SecondMoment()),
            number(shape.Iy * scale.SecondMoment()),
            number(shape.B * scale.length),
            number(shape.H * scale.length),
            number(shape.tf * scale.length),
            web ? number(shape.tw * scale.length) : ""};
}

bool BarTableDraft::InUse(int index) const {
    const SectionDataBlock& sections = app_.store.model.sectionData;
    return Rebars() ? RebarInUse(sections, index) : SteelShapeInUse(sections, index);
}

bool BarTableDraft::RunEditor(MaterialSlot slot, int copyOf) {
    MT_table& table = Table();
    const bool exists = copyOf < Count();
    const bool cut = slot.mode != SlotMode::Edit;
    if (Rebars()) {
        RebarRecord start = exists ? table.rebars[copyOf] : RebarRecord{};
        if (cut && exists) start = WithNameCut(start, 2);
        const auto edited = editors_.rebar(slot, start);
        if (!edited) return false;
        if (slot.mode == SlotMode::Edit) {
            table.rebars[slot.index] = *edited;
        } else {
            InsertRebarRecord(table, slot.index, *edited);
        }
    } else {
        SteelShapeRecord start = exists ? table.steelShapes[copyOf] : SteelShapeRecord{};
        if (cut && exists) start = WithNameCut(start, 2);
        const auto edited = editors_.steelShape(slot, start);
        if (!edited) return false;
        if (slot.mode == SlotMode::Edit) {
            table.steelShapes[slot.index] = *edited;
        } else {
            InsertSteelShapeRecord(table, slot.index, *edited);
        }
    }
    MarkChange();
    if (slot.mode == SlotMode::Edit && !IsUserTable() && InUse(slot.index)) MarkModelChanged();
    return true;
}

void BarTableDraft::Edit() {
    if (selected_ >= Count() || IsLockedRow(selected_)) return;
    RunEditor({selected_, SlotMode::Edit}, selected_);
}

void BarTableDraft::Insert() {
    if (Count() >= (Rebars() ? kMaxRebars : kMaxSteelShapes)) return app_.prompter.Tell("No more item can be added!");
    if (Rebars() && !IsUserTable() && selected_ < kReservedRebars) selected_ = kReservedRebars;
    if (selected_ >= Count()) return Append();
    const int index = selected_;
    if (!RunEditor({index, SlotMode::Insert}, index)) return;
    SectionDataBlock& sections = app_.store.model.sectionData;
    const bool moved = Rebars() ? RenumberRebarRefs(sections, index, TableEdit::Inserted)
                                : RenumberSteelShapeRefs(sections, index, TableEdit::Inserted);
    if (moved) MarkModelChanged();
}

void BarTableDraft::Append() {
    if (Count() >= (Rebars() ? kMaxRebars : kMaxSteelShapes)) return app_.prompter.Tell("No more item can be added!");
    const int end = Count();
    const int copyOf = selected_;
    selected_ = end;
    RunEditor({end, SlotMode::Append}, copyOf);
}

void BarTableDraft::Delete() {
    const int count = Count();
    if (count == 0) return;
    if (selected_ >= count) return Select(count - 1);
    if (Rebars() && IsLockedRow(selected_)) {
        return app_.prompter.Tell("The first three rebars are reserved\nfor system use and cannot be removed!");
    }
    if (InUse(selected_)) {
        return app_.prompter.Tell(Rebars() ? "The rebar data is in use, cannot be removed!"
                                           : "The structural steel data is in use,\ncannot be removed!");
    }
    const int index = selected_;
    const bool last = index == count - 1;
    SectionDataBlock& sections = app_.store.model.sectionData;
    if (Rebars()) {
        RemoveRebarRecord(Table(), index);
        if (!last && RenumberRebarRefs(sections, index + 1, TableEdit::Deleted)) MarkModelChanged();
    } else {
        RemoveSteelShapeRecord(Table(), index);
        if (!last && RenumberSteelShapeRefs(sections, index + 1, TableEdit::Deleted)) MarkModelChanged();
    }
    MarkChange();
    if (selected_ >= Count() && Count() > 0) selected_ = Count() - 1;
}

}  // namespace kovra::app
