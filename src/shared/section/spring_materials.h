#pragma once

#include "formats/hd/multi_spring_record.h"
#include "formats/material_table.h"
#include "formats/section_data.h"
#include "shared/section/fibre_layout.h"

namespace kovra {

/// What stresses and strains are multiplied by: the spring's area and the hinge length in force form, and by
/// default nothing, which is the stress form.
struct SpringScale {
    float area = 1;
    float length = 1;
};

/// Gives a group, whose flags say what kind of springs it holds, the model and skeleton of its material.
/// `confinement` is the lateral stress on a confined group. Compression is positive.
void SetMsSpringMaterials(SpringGroup& group, const MaterialRecord& material, float confinement,
                          const ConfinementCoefficients& coefficients, SpringScale scale = {});

/// The complete spring group of a group of fibres: by default their stress-strain curve.
SpringGroup SpringGroupOf(const FibreGroup& fibres, const MT_table& table, const ConfinementCoefficients& coefficients,
                          SpringScale scale = {});

}  // namespace kovra
