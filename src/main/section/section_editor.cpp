/*
 * Keeps a selected row and, in area mode, a selected area, and turns the section window's actions
 * into edits of the store's model. An edit of areas copies the selected section, alters the copy
 * and passes it to Commit, which renews its symmetry bits and computed properties and puts it in
 * the old one's place. Appending, deleting and replacing a head bypass Commit and mark the model
 * changed themselves.
 */
#include "main/section/section_editor.h"

#include <algorithm>

#include "main/model/model_edits.h"
#include "main/model/references.h"
#include "main/model/section_edits.h"
#include "shared/section/confinement.h"
#include "shared/section/section_analysis.h"
#include "shared/section/section_lookup.h"
#include "shared/section/section_summary.h"

namespace kovra::app {

void RecomputeSection(Section& section, const SectionDataHead& head, const MT_table& table, UnitPair units) {
    section.areaCount = static_cast<std::uint16_t>(section.areas.size());
    UpdateSummary(section);
    AnalyzeSection(section, table, units);
    ComputeConfinement(head, table, section);
}

SectionEditor::SectionEditor(ModelStore& store, std::string_view name) : store_(store) {
    if (const Section* named = FindSection(Block(), name)) {
        // The distance from the first element is the row. An unknown name leaves 0, which in an
        // empty list equals Count() and so means the empty row.
        current_ = static_cast<std::size_t>(named - Block().sections.data());
    }
}

std::optional<std::size_t> SectionEditor::Selected() const {
    return current_ < Count() ? std::optional(current_) : std::nullopt;
}

// Points into the model's own list, so the pointer must not be used after an edit has replaced,
// inserted or deleted a section; the editing methods copy the section first.
const Section* SectionEditor::SelectedSection() const {
    return current_ < Count() ? &Block().sections[current_] : nullptr;
}

bool SectionEditor::IsUsed(std::size_t row) const {
    return row < Count() && IsSectionUsed(store_.model, row);
}

bool SectionEditor::SelectRow(std::size_t row) {
    // LeaveAreaMode clears the flag, so its old value is kept: otherwise choosing the selected row
    // in area mode would leave the mode and enter it again at once. Leaving comes before current_
    // moves, as it sums up the old row.
    const bool wasAreaMode = areaMode_;
    if (wasAreaMode) LeaveAreaMode();
    if (row >= Count()) {
        current_ = Count();
        return true;
    }
    // The selected row again enters area mode, or, from area mode, leaves it.
    if (row != current_) {
        current_ = row;
    } else if (!wasAreaMode) {
        EnterAreaMode();
    }
    return false;
}

void SectionEditor::BackFromEmptyRow() {
    if (current_ >= Count() && Count() > 0) current_ = Count() - 1;
}

void SectionEditor::EnterAreaMode() {
    if (!Selected() || Block().sections[current_].areas.empty()) return;
    areaMode_ = true;
    area_ = 0;
}

void SectionEditor::LeaveAreaMode() {
    areaMode_ = false;
    const Section* section = SelectedSection();
    if (section == nullptr) return;
    Section summed = *section;
    UpdateSummary(summed);
    // Committing only on a difference keeps a mere look at the areas from marking the model
    // changed.
    if (summed.options != section->options) Commit(std::move(summed));
}

void SectionEditor::PriorArea() {
    const Section* section = SelectedSection();
    if (!areaMode_ || section == nullptr || section->areas.size() < 2) return;
    // Wraps round: with three areas, 0 goes to 2.
    area_ = area_ == 0 ? section->areas.size() - 1 : area_ - 1;
}

void SectionEditor::NextArea() {
    const Section* section = SelectedSection();
    if (!areaMode_ || section == nullptr || section->areas.size() < 2) return;
    area_ = area_ + 1 >= section->areas.size() ? 0 : area_ + 1;
}

std::optional<std::string> SectionEditor::SectionDeletionRefusal() const {
    if (!Selected()) return std::nullopt;
    if (IsUsed(current_)) return "The section data is in use, cannot delete!";
    return std::nullopt;
}

void SectionEditor::DeleteSection() {
    if (!Selected() || !kovra::app::DeleteSection(store_.model, current_)) return;
    areaMode_ = false;
    store_.MarkChanged(Change::ModelData);
    // The next section moves up into the freed row, and deleting the last one steps back. With row
    // 2 of three deleted, Count() is 2 and min(2, 1) gives 1.
    current_ = Count() > 0 ? std::min(current_, Count() - 1) : 0;
}

void SectionEditor::AppendSection(Section section) {
    areaMode_ = false;
    section.options.Set(DerivedSymmetry(section));
    RecomputeSection(section, Block().head, store_.Table(), store_.model.header.Units());
    InsertSection(store_.model, Count(), std::move(section));
    current_ = Count() - 1;
    store_.MarkChanged(Change::ModelData);
}

bool SectionEditor::AddArea() {
    const Section* section = SelectedSection();
    if (!areaMode_ || section == nullptr) return false;
    const std::optional<BasicArea> area = DefaultArea(store_.Table(), store_.model.header.Units());
    if (!area) return false;
    Section grown = *section;
    grown.areas.push_back(*area);
    area_ = grown.areas.size() - 1;
    Commit(std::move(grown));
    return true;
}

std::optional<std::string> SectionEditor::AreaDeletionRefusal() const {
    const Section* section = SelectedSection();
    if (section != nullptr && section->areas.size() <= 1) return "Cannot delete the last area data!";
    return std::nullopt;
}

void SectionEditor::DeleteArea() {
    const Section* section = SelectedSection();
    if (!areaMode_ || section == nullptr || AreaDeletionRefusal() || area_ >= section->areas.size()) return;
    Section shrunk = *section;
    shrunk.areas.erase(shrunk.areas.begin() + static_cast<std::ptrdiff_t>(area_));
    // The refusal above guarantees that an area remains, so the subtraction cannot wrap. Deleting
    // area 2 of three leaves two, and area_ becomes 1.
    if (area_ >= shrunk.areas.size()) area_ = shrunk.areas.size() - 1;
    Commit(std::move(shrunk));
}

void SectionEditor::ReplaceArea(const BasicArea& area) {
    const Section* section = SelectedSection();
    if (section == nullptr || area_ >= section->areas.size()) return;
    Section edited = *section;
    edited.areas[area_] = area;
    Commit(std::move(edited));
}

void SectionEditor::ApplyAreaEdit(const AreaEdit& edit) {
    const Section* section = SelectedSection();
    if (section == nullptr || area_ >= section->areas.size()) return;
    // A host index out of range drops the whole edit, whereas a hollow out of range is merely
    // skipped below.
    if (edit.host && edit.host->index >= section->areas.size()) return;
    Section edited = *section;
    edited.areas[area_] = edit.area;
    if (edit.host) edited.areas[edit.host->index].areaFlags = edit.host->flags;
    for (const AreaEdit::Hollow& hollow : edit.hollows) {
        if (hollow.index < edited.areas.size()) edited.areas[hollow.index].concreteId = hollow.concreteId;
    }
    Commit(std::move(edited));
}

void SectionEditor::ReplaceHead(const SectionRecord& head, bool analyse) {
    const Section* section = SelectedSection();
    if (section == nullptr) return;
    Section edited{head, section->areas};
    // Without analysis the head's properties are stored as given. Unlike in Commit, the symmetry
    // bits are not derived anew from the areas here.
    if (analyse) {
        RecomputeSection(edited, Block().head, store_.Table(), store_.model.header.Units());
    }
    ReplaceSection(store_.model, current_, std::move(edited));
    store_.MarkChanged(Change::ModelData);
}

namespace {

/// The symmetry that the source states of the section beyond what its areas gave it as read: the areas of a section
/// may give it for a while what the source stated of it, and it stays when they no longer do.
Flags<SectionOption> StatedSymmetry(const ModelStore& store, const Section& section) {
    constexpr Flags<SectionOption> kSymmetry{SectionOption::SymmetricAboutX, SectionOption::SymmetricAboutY,
                                             SectionOption::SameBothAxes};
    if (store.source == nullptr) return {};
    // The lookup goes by name, so a section that the source does not hold under its present name
    // has no stated symmetry.
    const Section* read = FindSection(store.source->model.sectionData, section.name.View());
    return read == nullptr ? Flags<SectionOption>{} : (read->options & kSymmetry).Without(DerivedSymmetry(*read));
}

}  // namespace

void SectionEditor::Commit(Section section) {
    // The symmetry that the areas gave goes with them; what the source stated of other sections stays.
    if (const Section* before = SelectedSection()) {
        // Must run before ReplaceSection, while the old areas can still be read. If the source
        // stated Y beyond its areas and the old areas gave X and Y, derived is X alone; new areas
        // that give neither then drop X and keep Y.
        const Flags<SectionOption> derived = DerivedSymmetry(*before).Without(StatedSymmetry(store_, *before));
        section.options = section.options.Without(derived) | DerivedSymmetry(section);
    }
    RecomputeSection(section, Block().head, store_.Table(), store_.model.header.Units());
    ReplaceSection(store_.model, current_, std::move(section));
    store_.MarkChanged(Change::ModelData);
}

}  // namespace kovra::app
