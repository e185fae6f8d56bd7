#pragma once

#include "formats/hd/hd_model.h"

// The models whose HD a section's stiffness component can refer to, as the preparation links them: the dialogs that
// name a section's HD and the preparation both take them from here. EL1 stands for no HD: the component stays
// elastic, as one without an HD does.

namespace kovra {

/// Flexure: the uniaxial models from BL2 to EL4 but AF1, whose force is a shear.
constexpr bool ServesSectionFlexure(HdModel model) {
    return model >= HdModel::BL2 && model <= HdModel::EL4 && model != HdModel::AF1;
}

/// Shear and torsion: the uniaxial models from BL2 to AF1.
constexpr bool ServesSectionShear(HdModel model) {
    return model >= HdModel::BL2 && model <= HdModel::AF1;
}

/// Axial deformation: the models from BL2 to ST3 and from LY2 to STB, not those of the N-M interaction (AM1, AM2),
/// of the shear with axial force (AF1), of the ultimate-force skeletons SD4, SD5, EL4 nor RO4.
constexpr bool ServesSectionAxial(HdModel model) {
    return (model >= HdModel::BL2 && model <= HdModel::ST3) || (model >= HdModel::LY2 && model <= HdModel::STB);
}

}  // namespace kovra
