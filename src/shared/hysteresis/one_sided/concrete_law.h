#pragma once

#include "formats/hd/multi_spring_record.h"
#include "formats/hd/one_sided_models.h"
#include "shared/hysteresis/rule.h"

namespace kovra {

/// The skeleton of concrete and the parameters of its loops, whichever record they come from. Compression is
/// positive: the force rises to the peak, softens along a line to the residual point and stays there. In tension it
/// is elastic up to cracking and softens along a line to zero.
struct ConcreteLaw {
    enum class Rise { Linear, Bilinear, Curve };

    Rise rise{};
    float initialStiffness{};
    HdPoint firstBreak{};  ///< the end of the elastic line of `Bilinear`; else the origin
    float exponent{};      ///< n of `Curve`: F = k0·d·(1 - (d/dPeak)^(n-1)/n)
    HdPoint peak{};
    float softeningStiffness{};  ///< 0: the residual force follows the peak at once
    HdPoint residual{};
    HdPoint cracking{};
    float tensionEnd{};  ///< where tension softening reaches zero force; 0: at once

    bool zeroSofteningTangent{};  ///< softening hands out the stiffness 0 and reports `Unbalanced`
    bool holdsAtPeak{};           ///< the force does not soften until the next unloading
    float focalForce{};           ///< unloading before the peak aims at minus this force on the elastic line
    float unloadingStiffness{};   ///< beyond the peak it is this times (dPeak/d)^unloadingExponent
    float unloadingExponent{};
    float gapFactor{};  ///< a crack stays open by this part of its largest opening,
    float gapLimit{};   ///< but not beyond this deformation; 0: it closes fully

    static ConcreteLaw Of(const SpringGroup& group, float initialStiffness);
    static ConcreteLaw Of(const Ac2Hd& hd, const Ac2State& state);

    /// The deformation at which the elastic line ends in compression.
    float ElasticLimit() const { return rise == Rise::Linear ? peak.deformation : firstBreak.deformation; }
    /// The tangent at a point between the elastic limit and the peak.
    Line RisingAt(float deformation) const;
    Line SofteningLine() const { return {peak, softeningStiffness}; }
    bool CracksAtOnce() const { return cracking.force == 0 || tensionEnd == 0; }
    Line TensionSofteningLine() const { return {{0, tensionEnd}, SlopeOr({0, tensionEnd}, cracking, 0)}; }
    /// The stiffness handed out on a softening line.
    float HandedOut(float slope) const { return zeroSofteningTangent ? 0.0f : slope; }
};

}  // namespace kovra
