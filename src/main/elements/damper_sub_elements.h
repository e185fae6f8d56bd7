#pragma once

#include <string>

#include "main/elements/damper_draft.h"
#include "main/hd/hd_choice.h"
#include "ui/list_editor.h"

namespace kovra::app {

inline constexpr std::string_view kNoMoreSubElement = "No more sub-element can be added!";
inline constexpr std::string_view kOneHdPerSubDamper = "A sub-damper is a spring or a dashpot!";

/// The sub-element dialog's draft: the branches of a composite damper, or the sub-dampers of a multi-direction one,
/// as a list whose current entry shows in a list of spring HDs, a list of dashpot HDs and an angle. What the lists
/// hold is applied to the current entry before the list moves on; every entry applied goes straight into the damper's
/// draft.
class DamperSubElementDraft final : public ui::EntryList {
public:
    explicit DamperSubElementDraft(DamperDraft& damper);

    /// "Element: " and the damper's name as typed.
    std::string ElementText() const;
    /// "Sub-1" for the first entry.
    std::string CurrentText() const;
    bool IsMultiDirection() const { return damper_.IsMultiDirection(); }
    bool HasSeriesSpring() const { return seriesSpring_; }
    const std::vector<DamperSubElement>& Entries() const { return editor_.Entries(); }

    /// A choice in either list, or an edit of the angle.
    void Edited() { entryChanged_ = true; }
    /// OK and the close box: false while the current entry cannot be applied.
    bool Close();

    std::size_t Count() const override { return editor_.Count(); }
    std::string Line(std::size_t index) const override;
    std::optional<std::size_t> Current() const override { return editor_.Current(); }
    bool Select(std::size_t index) override { return Done(editor_.Select(index)); }
    /// Applies the lists to the current entry.
    bool Enter() override { return Done(editor_.Enter()); }
    /// A copy of the current entry behind the last; the first entry is made of what the lists hold.
    bool Add() override;
    bool Insert() override { return false; }
    bool Delete() override { return Done(editor_.Delete()); }
    bool Restore(ui::Prompter&) override { return false; }

    HdChoice springs;
    HdChoice dashpots;
    float angle = 0;
    std::string message;

private:
    /// Apply: the lists into an entry.
    ui::StoreResult Apply(DamperSubElement& entry);
    void Show(const DamperSubElement* entry);
    /// Gives the damper's draft the entries after an action, and passes the action's outcome on.
    bool Done(bool went);

    DamperDraft& damper_;
    bool seriesSpring_;
    bool entryChanged_ = false;
    ui::ListEditor<DamperSubElement> editor_;
};

}  // namespace kovra::app
