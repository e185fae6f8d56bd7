#pragma once

#include <span>

#include "kv2/solver/skyline_matrix.h"

// Views into the `WorkMemory`. With D the DOF count, E the equation count and I the number of independent DOFs,
// a vector "by DOF" has D + 1 entries; the last belongs to the absent DOF and must stay 0.
namespace kovra::kv2 {

struct RunMatrices {
    SkylineMatrix stiffness;  ///< [K], E equations
    SkylineMatrix factor;     ///< the matrix that is decomposed, I equations
    SkylineMatrix damping;    ///< [C], E equations; empty unless `ModelHeader::HasDampingMatrix`
};

struct RunVectors {
    std::span<float> displacement;      ///< by DOF: the total
    std::span<double> increment;        ///< by DOF: the last solution, or a displacement pattern
    std::span<float> externalForce;     ///< E
    std::span<float> restoringForce;    ///< E
    std::span<double> unbalance;        ///< I: the right-hand side
    std::span<float> supportReactions;  ///< E - I: the prescribed displacements at first, then the reactions

    // A dynamic analysis. In any other these are all zero.
    std::span<double> dampingForce;       ///< E
    std::span<double> velocity;           ///< by DOF, relative to the ground
    std::span<double> acceleration;       ///< by DOF, relative to the ground
    std::span<double> velocityIncrement;  ///< E; used with `DampingFlag::ForceInTimeHistory`

    // The pushovers, automatic loading and the pseudo-dynamic analysis. In any other these are empty.
    std::span<double> unitLoad;          ///< I
    std::span<double> unitDisplacement;  ///< I: the solution for `unitLoad`
};

}  // namespace kovra::kv2
