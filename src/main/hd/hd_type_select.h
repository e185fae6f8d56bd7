#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "formats/hd/hd_record.h"

namespace kovra::app {

inline constexpr std::string_view kHdTypeSelectCaption = "KOVRA - Select a HD Type to Add New HD Data";

/// A choice of the type selection: a deformation component of a U-type record, or an S-type record.
struct HdTypeButton {
    std::string_view text;
    Flags<HdComponent> components;  ///< for a U-type record
    bool shearSprings = false;
    bool strainDependent = false;
};

/// In the order of the dialog. Where a head names several components, the last of them is its choice.
inline constexpr std::array<HdTypeButton, 13> kHdTypeButtons{{
    {"Flexural rotation in element x-z plane (beam, column, wall)", HdComponent::BendingXz},
    {"Flexural rotation in element y-z plane (column)", HdComponent::BendingYz},
    {"Shear in element x-direction (beam, column, wall)", HdComponent::ShearX},
    {"Shear in element y-direction (column)", HdComponent::ShearY},
    {"Joint-panel shear model", HdComponent::Panel},
    {"Axial deformation (beam, column, wall, link element)", HdComponent::Axial},
    {"Axial torsion (beam, column)", HdComponent::Torsion},
    {"Translational force-displacement (cable, spring, isolator)", HdComponent::Translation},
    {"Rotational force-displacement (spring)", HdComponent::Rotation},
    {"Translational damping force-velocity (damper)", HdComponent::TranslationalDamping},
    {"Rotational damping force-velocity (damper)", HdComponent::RotationalDamping},
    {"S-type HD of strain-dependent model", {}, true, true},
    {"S-type HD of strain non-dependent", {}, true, false},
}};
inline constexpr int kFirstShearSpringButton = 11;

/// The kind of a new record, chosen from the head of the record selected before: its kind letter, flag byte and
/// components. Nothing is chosen (-1) for a head of another kind.
class HdTypeSelectDraft {
public:
    explicit HdTypeSelectDraft(const HdRecord& head);

    int choice = -1;

    /// Writes the choice into the head: a U-type record of the chosen component with no flags, or an S-type record
    /// that is strain-dependent or not. Without a choice, flexure in the x-z plane.
    void Commit(HdRecord& head) const;
};

}  // namespace kovra::app
