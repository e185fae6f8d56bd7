#pragma once

#include <array>

#include "shared/hysteresis/rule.h"

// The piecewise linear skeleton that most uniaxial models share: its corner deformations, and the walk along it.

namespace kovra {

/// The fit of a skeleton whose last line has the stiffness ratios `lastRatio`.
HdInitBits SkeletonInitBits(const SkeletonHd& hd, Sided lastRatio);
inline HdInitBits SkeletonInitBits(const SkeletonHd& hd) {
    return SkeletonInitBits(hd, hd.postYieldRatio);
}
/// Whether a line of this stiffness ratio hands out a stiffness of 0 or less: it is flat, or it descends without the
/// option "/s", which has it descend softly.
bool HandsOutNoStiffness(const HdRecord& hd, float ratio);
/// Whether the line beyond an ultimate point hands out a stiffness of 0 or less.
bool LosesStiffnessBeyondUltimate(const QuadrilinearHd& hd);

/// dy = Fy/k0 on both sides. Returns `SkeletonInitBits`.
HdInitBits InitBilinear(const SkeletonHd& hd, BilinearState& state);
/// dc = Fc/k0 and dy = dc + (Fy - Fc)/(A·k0) on both sides. Returns `SkeletonInitBits`.
HdInitBits InitTrilinear(const SkeletonHd& hd, TrilinearState& state);
/// Where a line of slope ratio·k0 from `start` comes down to zero force; 0 unless it descends.
float ZeroForceDeformation(HdPoint start, float ratio, float initialStiffness);

/// One stretch of a skeleton. Its line goes through the corner at which the stretch begins.
struct SkeletonSegment {
    Stage stage{};
    Line line{};
};

/// One side of a skeleton: the elastic line, and up to three stretches beyond it. It is cheap to build for each call.
/// A corner belongs to the stretch inside it. A descending last stretch ends where its force is 0: from there on,
/// that point included, the strength is lost.
class SkeletonSide {
public:
    /// With `softDescent` a descending stretch hands out `kSoftStiffnessRatio`·k0 and reports `Unbalanced`.
    SkeletonSide(Side side, float initialStiffness, bool softDescent = false);

    /// Adds the next stretch outwards, with the slope ratio·k0.
    SkeletonSide& Add(Stage stage, HdPoint corner, float ratio);

    /// Elastic, then yielded. A side whose yield force is 0 yields at the origin.
    static SkeletonSide Bilinear(const SkeletonHd& hd, const BilinearState& state, Side side);
    /// Elastic, cracked, then yielded.
    static SkeletonSide Trilinear(const SkeletonHd& hd, const TrilinearState& state, Side side);

    /// The stretch that holds the deformation.
    const SkeletonSegment& SegmentAt(float deformation) const;
    bool IsStrengthLostAt(float deformation) const;
    float ForceAt(float deformation) const;

    /// Puts the state on the skeleton at `deformation`: its force, stiffness and branch, and the history of every
    /// stretch up to there. `StiffnessChanged` is set when the branch or the stiffness is a new one.
    void Walk(HdStateRecord& state, float deformation) const;

private:
    Side side_;
    float initialStiffness_;
    bool softDescent_;
    int count_ = 1;
    std::array<SkeletonSegment, 4> segments_{};
};

}  // namespace kovra
