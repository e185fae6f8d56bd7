#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/model.h"

// The HD from which a section takes the stiffness of each component, named as its dialogs show them.
namespace kovra::app {

/// In the order of a section's HD references.
enum class StiffnessComponent { Flexural, Shear, Axial, Torsion };
inline constexpr std::array kStiffnessComponents{StiffnessComponent::Flexural, StiffnessComponent::Shear,
                                                 StiffnessComponent::Axial, StiffnessComponent::Torsion};

/// The names of the HD that the section refers to; empty where it refers to none.
std::array<std::string, 4> StiffnessHdNames(const HdTable& table, const SectionRecord& section);

/// Whether the preparation links an HD of this model code to the component of a section: the models that the component
/// can be built from.
bool PreparationLinks(StiffnessComponent component, int code);

/// Whether an HD of this model code may give the component's stiffness.
using StiffnessHdRule = bool (*)(StiffnessComponent component, int code);

/// Follows the component's word when the named HD is an EL1: a component without an HD is elastic already, and the
/// preparation clears the name of one, so a section would show it only until then.
inline constexpr std::string_view kElasticHdRefusal = " stiffness: EL1 not taken, without HD it is elastic!";

/// "Flexural stiffness: undefined HD!" or "Flexural stiffness: invalid HD!" when the named HD cannot serve the
/// component, and the refusal above for an EL1; none for an empty name. Only uniaxial HD serve, of the model codes 17
/// to 54, as the rule allows.
std::optional<std::string> StiffnessHdFault(const HdTable& table, std::string_view name, StiffnessComponent component,
                                            StiffnessHdRule allows);

/// The section's HD references from the names; an empty name refers to none.
void SetStiffnessHds(const HdTable& table, const std::array<std::string, 4>& names, SectionRecord& section);

}  // namespace kovra::app
