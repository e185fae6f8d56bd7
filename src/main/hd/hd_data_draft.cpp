/*
 * Keeps the list of a model's HDs: which row is selected, which record is shown, how a row looks,
 * and how records are edited, added and deleted. Rows 0 to recordCount_ - 1 are records of the
 * table, and row recordCount_ is the empty row that adds one. Edit, Add and Delete change the
 * model through EditModel and then call Refresh, which reads the count again and brings both
 * indices back into range. The free functions ahead of the class code decide what can be tested
 * and how the multi-spring buttons read.
 */
#include "main/hd/hd_data_draft.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "formats/hd/hd_table.h"
#include "formats/hd/multi_spring_record.h"
#include "main/model/model_edits.h"
#include "main/model/references.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/hysteresis/new_hd.h"
#include "shared/units/unit_conversion.h"

namespace kovra::app {

HdRowColours ColoursOf(HdRowKind kind) {
    constexpr ui::Rgb kBlueText = 0x4444FF;
    switch (kind) {
        case HdRowKind::Used: return {0xFFFFFF, 0xFFFF44, kBlueText, kBlueText};
        case HdRowKind::Unused: return {0xE0FFE0, 0xBBFF88, kBlueText, kBlueText};
        case HdRowKind::Generated: return {0xF4F0E0, 0x000000, kBlueText, 0xFFFFFF};
        case HdRowKind::AddRow: break;
    }
    // The add row ends here. It shares its first two colours with a used row but has black for the
    // other two.
    return {0xFFFFFF, 0xFFFF44, 0x000000, 0x000000};
}

// Gives the model to test, or nothing when the record has no testable one. A multi-spring record
// is tested one force group at a time, and groupIndex counts from 1 there: index 1 reads
// forceGroups[0], while index 0, the section, is refused.
std::optional<HdTestTarget> TestTargetOf(const HdRecord& record, int groupIndex, bool sectionScaleValid) {
    HdTestTarget target;
    const HdRecord* head = &record;
    switch (record.Kind()) {
        case HdKind::Uniaxial:
            if (record.Has(HdRecordFlag::Deficient)) return std::nullopt;
            target.model = record.Model();
            break;
        case HdKind::ShearSprings: target.model = record.SpringModel(); break;
        case HdKind::MultiSpring: {
            if (groupIndex < 1 || groupIndex > record.hdComponent || !sectionScaleValid) return std::nullopt;
            const MultiSpringView multi = MultiSpringAt(WholeRecord(record));
            target.model = multi.forceGroups[static_cast<std::size_t>(groupIndex - 1)].model;
            target.offset = SpringGroupOffset(multi.head, groupIndex - 1, SpringForm::Force);
            // Without a head the VED check below cannot find a companion amplitude, so a VED
            // spring group is refused.
            head = nullptr;
            break;
        }
        default: return std::nullopt;
    }
    if (target.model == HdModel::EL1) return std::nullopt;
    if (target.model == HdModel::VED && !(head && head->Has(HdRecordFlag::CompanionAmplitude))) return std::nullopt;
    return target;
}

std::optional<HdTestCopy> TestCopyOf(const HdRecord& record, int groupIndex, bool sectionScaleValid) {
    const std::optional<HdTestTarget> target = TestTargetOf(record, groupIndex, sectionScaleValid);
    if (!target) return std::nullopt;
    if (record.Kind() == HdKind::ShearSprings && !record.IsStrainDependent() && SpringDirections(record).empty()) {
        return std::nullopt;  // no first spring to trace
    }
    const auto bytes = WholeRecord(record);
    HdTestCopy copy{target->model, {}};
    if (record.Kind() == HdKind::MultiSpring) {
        // The copy holds just the bytes of the one group, where the other kinds give the whole
        // record.
        const auto group = bytes.subspan(static_cast<std::size_t>(target->offset), sizeof(SpringGroup));
        copy.parameters.assign(group.begin(), group.end());
    } else {
        copy.parameters.assign(bytes.begin(), bytes.end());
    }
    return copy;
}

MsButtons MsButtonsOf(int groupCount, int groupIndex, bool stressStrainMode) {
    MsButtons buttons;
    // The button names the view that comes next, in the order of NextGroupIndex. With 3 groups,
    // index 1 reads "Group 2" and index 3 reads "Section".
    buttons.group = groupIndex == groupCount ? "Section" : fmt::format("Group {}", groupIndex + 1);
    if (groupIndex != 0) {
        buttons.mode = stressStrainMode ? "R_mode" : "C-mode";
    } else {
        buttons.mode = "C.No.";
        buttons.sectionTools = true;
    }
    return buttons;
}

int NextGroupIndex(int groupCount, int groupIndex) {
    // Steps through the section and the groups in a ring: with 3 groups 0, 1, 2, 3 and back to 0.
    return groupIndex == groupCount ? 0 : groupIndex + 1;
}

HdDataDraft::HdDataDraft(CKovraApp& app, HdEditors editors)
    : app_(app), editors_(std::move(editors)), heads_{{"HD name"}, {"HN"}} {
    Refresh();
    SelectCurrent();
}

std::int32_t HdDataDraft::OffsetOf(int row) const {
    const HdRecord* record = HdByIndex(app_.store.model.hdTable, row);
    return record ? app_.store.model.hdTable.OffsetOf(*record) : kNoHd;
}

void HdDataDraft::Refresh() {
    recordCount_ = static_cast<int>(app_.store.model.hdTable.Offsets().size());
    // The upper bound is recordCount_ itself, so the add row can stay selected, while shown_ has
    // to stop at the last record.
    selected_ = std::clamp(selected_, 0, recordCount_);
    shown_ = std::clamp(shown_, 0, std::max(recordCount_ - 1, 0));
    ShowSelected();
}

void HdDataDraft::SelectCurrent() {
    const int current = HdIndexOf(app_.store.model.hdTable, app_.currentHdName);
    // An index at or past the count falls back to row 0, which is the add row when the table is
    // empty.
    selected_ = current < recordCount_ ? current : 0;
    ShowSelected();
}

void HdDataDraft::Select(int row) {
    selected_ = std::clamp(row, 0, recordCount_);
    ShowSelected();
}

void HdDataDraft::ShowSelected() {
    // On the add row shown_ keeps its value, so the record seen last stays on display and can
    // serve Add as template.
    if (selected_ < recordCount_) shown_ = selected_;
}

const HdRecord* HdDataDraft::ShownRecord() const {
    return shown_ < recordCount_ ? HdByIndex(app_.store.model.hdTable, shown_) : nullptr;
}

UnitPair HdDataDraft::ShownUnits() const {
    const UnitPair model = app_.Header().Units();
    const HdRecord* shown = ShownRecord();
    return shown != nullptr ? HdRecordUnits(*shown, model, app_.Header().hdUnits) : model;
}

const HdRecord* HdDataDraft::SelectedRecord() const {
    return selected_ < recordCount_ ? HdByIndex(app_.store.model.hdTable, selected_) : nullptr;
}

HdRowKind HdDataDraft::KindOf(int row) const {
    if (row < 0 || row >= recordCount_) return HdRowKind::AddRow;
    const HdRecord& record = *HdByIndex(app_.store.model.hdTable, row);
    if (!record.IsUserDefined()) return HdRowKind::Generated;
    // The last argument makes use by sections count as well, as it does in Delete, so a row
    // coloured as unused is one that Delete does not refuse as in use.
    return IsHdUsed(app_.store.model, OffsetOf(row), true) ? HdRowKind::Used : HdRowKind::Unused;
}

std::vector<std::string> HdDataDraft::Cells(int row) const {
    if (row >= recordCount_) return {};
    const HdRecord* record = HdByIndex(app_.store.model.hdTable, row);
    std::string code = record->Kind() == HdKind::MultiSpring ? std::string{} : std::string{HdModelCode(record)};
    return {std::string{record->name.View()}, std::move(code)};
}

std::optional<ui::Rgb> HdDataDraft::Background(int row, int /*column*/) const {
    const HdRowColours colours = ColoursOf(KindOf(row));
    return row == selected_ ? colours.selectedRow : colours.row;
}

std::optional<ui::Rgb> HdDataDraft::Foreground(int row, int /*column*/) const {
    const HdRowColours colours = ColoursOf(KindOf(row));
    return row == selected_ ? colours.selectedText : colours.text;
}

bool HdDataDraft::CanEdit(int row) const {
    if (row < 0 || row >= recordCount_ || !editors_.editRecord) return false;
    const HdRecord& record = *HdByIndex(app_.store.model.hdTable, row);
    return record.IsUserDefined() && record.Kind() != HdKind::MultiSpring;
}

HdDataDraft::Activation HdDataDraft::Activate(int row) {
    if (row < 0) return Activation::None;
    if (row >= recordCount_) return Add() ? Activation::Added : Activation::None;
    // The first activation of a row selects it; activating the selected row again opens the
    // editor.
    if (row != selected_) {
        Select(row);
        return Activation::Selected;
    }
    return Edit() ? Activation::Edited : Activation::None;
}

bool HdDataDraft::Edit() {
    if (!CanEdit(selected_)) return false;
    const std::int32_t offset = OffsetOf(selected_);
    HdRecordBuffer copy = HdRecordBuffer::CopyOf(app_.store.model.hdTable.At(offset));
    // A U-type record learns whether a member uses it; the sections do not count here.
    if (copy.Kind() == HdKind::Uniaxial) {
        if (IsHdUsed(app_.store.model, offset, false)) {
            copy.hdFlags.Set(HdRecordFlag::Referred);
        } else {
            copy.hdFlags.Clear(HdRecordFlag::Referred);
        }
    }
    // Taken after the Referred flag is brought up to date, so that a difference in this flag alone
    // does not count as an edit.
    const HdRecordBuffer given = copy;
    if (!editors_.editRecord(copy)) return false;
    // A record stored as the dialog was given it (an entry put back, or one that the record keeps nothing of) is no
    // change.
    if (copy.length == given.length && std::memcmp(&copy, &given, static_cast<std::size_t>(copy.length)) == 0) {
        return false;
    }
    // The table and every reference behind the record change together, so a longer record cannot be half stored.
    EditModel(app_.store, [&](Model& model) { ReplaceHd(model, offset, copy); });
    Refresh();
    return true;
}

bool HdDataDraft::Add() {
    if (!CanAdd()) return false;
    // While the empty row is selected after an add was cancelled, the record shown before still serves as template.
    const HdRecord* template_ = ShownRecord();
    HdRecordBuffer wanted{};
    // Copies the common record head only, as a starting point for the choice of kind. The
    // parameters come from the template through InitNewHd.
    if (template_) static_cast<HdRecord&>(wanted) = *template_;
    wanted.length = 0;
    if (!editors_.chooseKind(wanted)) return false;
    // Moves to the add row before the editor opens. If the editor is cancelled the selection stays
    // there, and shown_ still points to the template.
    selected_ = recordCount_;
    HdRecordBuffer record = InitNewHd(wanted, template_, app_.store.model.hdTable, app_.Header().Units());
    if (!editors_.editRecord(record)) return false;
    EditModel(app_.store, [&](Model& model) { AddHd(model, record); });
    Refresh();
    // Relies on the new record being the last of the table: after adding to 5 records the count is
    // 6 and row 5 is selected.
    Select(recordCount_ - 1);
    return true;
}

HdDataDraft::Deletion HdDataDraft::Delete() {
    if (recordCount_ == 0) return Deletion::Nothing;
    if (selected_ >= recordCount_) {
        // Nothing is deleted from the add row; the selection just moves up to the last record.
        Select(recordCount_ - 1);
        return Deletion::Nothing;
    }
    const std::int32_t offset = OffsetOf(selected_);
    if (!app_.store.model.hdTable.At(offset).IsUserDefined()) {
        app_.prompter.Tell(std::string{kHdGeneratedMessage});
        return Deletion::Generated;
    }
    if (IsHdUsed(app_.store.model, offset, true)) {
        app_.prompter.Tell(std::string{kHdInUseMessage});
        return Deletion::InUse;
    }
    app_.prompter.Beep(ui::Sound::Warning);
    EditModel(app_.store, [&](Model& model) { DeleteHd(model, offset); });
    Refresh();
    // Deleting row 4 of 5 leaves selected_ at 4, now the add row, so row 3 is selected instead.
    // After the only record is deleted, Select clamps -1 to 0, the add row of an empty table.
    Select(selected_ >= recordCount_ ? recordCount_ - 1 : selected_);
    return Deletion::Deleted;
}

}  // namespace kovra::app
