#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "main/model/model_store.h"
#include "main/section/basic_area_draft.h"

namespace kovra::app {

/// What the section window does to the model, without a display: a list of the sections with an empty row after
/// the last, and, in area mode, one area of the selected section. Every edit goes through the model edits, which
/// keep the references to later sections in step, and marks the model changed.
class SectionEditor {
public:
    /// Opens on the section of this name, else on the first.
    SectionEditor(ModelStore& store, std::string_view name);

    std::size_t Count() const { return Block().sections.size(); }
    /// The selected row; `Count()` while the empty row is.
    std::size_t Current() const { return current_; }
    /// The selected section; none on the empty row.
    std::optional<std::size_t> Selected() const;
    const Section* SelectedSection() const;
    bool AreaMode() const { return areaMode_; }
    std::size_t AreaIndex() const { return area_; }
    bool IsUsed(std::size_t row) const;

    /// A click on a row or Enter: another section is selected, the selected one enters or leaves area mode. Returns
    /// true when the empty row is chosen, where a new section is to be added.
    bool SelectRow(std::size_t row);
    /// Esc in section mode: from the empty row back to the last section.
    void BackFromEmptyRow();
    void EnterAreaMode();
    /// Sums up the areas in the section's options; the properties were computed with each area change.
    void LeaveAreaMode();
    void PriorArea();
    void NextArea();

    /// The message that refuses a deletion of the selected section, if any.
    std::optional<std::string> SectionDeletionRefusal() const;
    /// Deletes the selected section, which must be unused.
    void DeleteSection();
    /// Appends a section; it becomes the selected one.
    void AppendSection(Section section);

    /// Adds the default rectangle behind the areas and makes it current. False when the material table lacks a
    /// concrete, a steel or a bar for it.
    bool AddArea();
    std::optional<std::string> AreaDeletionRefusal() const;
    void DeleteArea();
    /// Puts an edited area in the place of the current one, and computes the section again.
    void ReplaceArea(const BasicArea& area);
    /// An accepted basic area dialog: the edited area in the place of the current one, the host of a hollow area
    /// with its new flags, and the section computed again.
    void ApplyAreaEdit(const AreaEdit& edit);
    /// The selected section's head from a dialog, with its properties computed again when `analyse`.
    void ReplaceHead(const SectionRecord& head, bool analyse);

private:
    const SectionDataBlock& Block() const { return store_.model.sectionData; }
    void Commit(Section section);

    ModelStore& store_;
    std::size_t current_ = 0;
    bool areaMode_ = false;
    std::size_t area_ = 0;
};

/// Sets a section's area count, summary bits, properties and confinement from its areas, as the reader does.
void RecomputeSection(Section& section, const SectionDataHead& head, const MT_table& table, UnitPair units);

}  // namespace kovra::app
