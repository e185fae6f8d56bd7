/*
 * Turns the head of an HD record into an index into kHdTypeButtons, and writes a chosen index back
 * as kind letter, flags and components.
 */
#include "main/hd/hd_type_select.h"

#include <string>

namespace kovra::app {

HdTypeSelectDraft::HdTypeSelectDraft(const HdRecord& head) {
    switch (head.Kind()) {
        case HdKind::Uniaxial:
            for (int i = 0; i < kFirstShearSpringButton; ++i) {
                // The loop does not stop at a match, so a later one overwrites an earlier: a head
                // with ShearX and Axial first gets 2 and ends with 5.
                if (head.Components().HasAny(kHdTypeButtons[static_cast<std::size_t>(i)].components)) choice = i;
            }
            break;
        case HdKind::ShearSprings:
            choice = head.IsStrainDependent() ? kFirstShearSpringButton : kFirstShearSpringButton + 1;
            break;
        default: break;
    }
}

void HdTypeSelectDraft::Commit(HdRecord& head) const {
    const HdTypeButton chosen = choice >= 0 ? kHdTypeButtons[static_cast<std::size_t>(choice)] : kHdTypeButtons[0];
    std::string name = head.name.Text();
    // An empty name grows to one character, because name[0] takes the kind letter.
    if (name.empty()) name.resize(1);
    name[0] = static_cast<char>(chosen.shearSprings ? HdKind::ShearSprings : HdKind::Uniaxial);
    head.name.Assign(name);
    head.hdFlags = {};
    // An S-type head keeps the component of the default choice, which the new record's defaults replace.
    head.SetComponents(chosen.shearSprings ? kHdTypeButtons[0].components : chosen.components);
    if (chosen.strainDependent) head.hdFlags = HdRecordFlag::StrainDependent;
}

}  // namespace kovra::app
