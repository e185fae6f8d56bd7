#pragma once

#include <array>

#include "formats/hd/hd_state_memory.h"
#include "formats/model.h"

// The elastic stiffness of members whose HD are linked and whose states are set up.

namespace kovra::kv1 {

/// k0 of a uniaxial component; 0 for one without HD.
double InitialStiffness(const Model& model, const ComponentRef& component);

/// EI of two uniaxial end springs. An end without a spring takes that of the other.
std::array<double, 2> SpringRigidities(const Model& model, const std::array<ComponentRef, 2>& springs);

/// EI of two multi-spring sections for bending in a plane, likewise.
std::array<double, 2> SectionRigidities(const Model& model, const std::array<ComponentRef, 2>& sections, int plane);

/// The mean EA of two multi-spring sections.
double SectionAxialRigidity(const Model& model, const std::array<ComponentRef, 2>& sections);

}  // namespace kovra::kv1
