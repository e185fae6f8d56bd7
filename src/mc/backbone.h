#pragma once

namespace kovra::mc {

/// A force and its deformation per unit length: moment and curvature, shear force and shear strain, and so on.
struct BackbonePoint {
    double force = 0;
    double deformation = 0;
};

/// One side of a force-deformation curve, in magnitudes. The crack point lies on the elastic line.
struct Backbone {
    double crackForce = 0;
    BackbonePoint yield;
    BackbonePoint ultimate;  ///< the strongest point after yield; all 0 where the theory gives none
};

}  // namespace kovra::mc
