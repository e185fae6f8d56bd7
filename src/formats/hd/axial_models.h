#pragma once

#include "formats/hd/hd_record.h"
#include "formats/hd/hd_state.h"

// Parameters and state of the models whose strength depends on an axial force N, compression positive.
// With `HasCrackPoint` their skeleton is trilinear, without it bilinear.
namespace kovra {

/// The crack and yield forces are those at N = 0; on both sides their magnitudes grow by a shift.
struct Af1Hd : SkeletonHd {
    float shiftPerCompression{};  ///< per unit of N > 0
    float shiftPerTension{};      ///< per unit of N < 0
    float tolerance{};            ///< the change of the shift that calls for a new skeleton
};
static_assert(sizeof(Af1Hd) == 72);

/// What AM1 and AM2 share. `yieldForce` is the peak of the N-M curve, which it has at the balance force and from
/// which it falls to 0 at the two limits: as a parabola, or as a line (`LinearAboveBalance`, `LinearCurves`).
struct InteractionHd : SkeletonHd {
    float tensionLimit{};  ///< negative
    float compressionLimit{};
    Sided balanceForce{};
    Sided yieldAboveBalance{};  ///< coefficients of the yield curve
    Sided yieldBelowBalance{};
    float tolerance{};  ///< the change of N that calls for a new skeleton
};
KOVRA_ASSERT_OFFSET(InteractionHd, tolerance, 92);

/// `crackForce` is the crack force per unit of N above `crackOrigin`.
struct Am1Hd : InteractionHd {
    Sided crackLimit{};  ///< the N from which on the member yields without cracking
    float crackOrigin{};
};
static_assert(sizeof(Am1Hd) == 108);

/// `crackForce` is the peak of a crack curve of the same shape as the yield curve.
struct Am2Hd : InteractionHd {
    Sided crackAboveBalance{};
    Sided crackBelowBalance{};
};
static_assert(sizeof(Am2Hd) == 112);

/// The state of AF1, AM1 and AM2: the skeleton in force, and how far the state has gone along it.
struct InteractionState : TrilinearState {
    float evaluatedFor{};  ///< the shift (AF1) or the axial force of that skeleton
    Sided yieldForce{};
    Sided crackForce{};
    Sided ductility{};  ///< the largest deformation over the yield deformation, negative on the negative side
};
static_assert(sizeof(InteractionState) == 96);
KOVRA_ASSERT_OFFSET(InteractionState, ductility, 88);

/// AM1: the yield deformation last evaluated lies at the end of a crack line.
inline constexpr HdFlag kAm1YieldFollowsCrack{0x10};

}  // namespace kovra
