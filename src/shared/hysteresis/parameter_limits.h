#pragma once

#include <optional>

#include "formats/hd/hd_model.h"

// Limits of hysteresis and material parameters that the editing dialogs and the data preparation both apply. Each
// is written once here, so that a value the dialog accepts is read unchanged from the source data file, and a value
// the dialog repairs is repaired there the same way.

namespace kovra {

/// AF1, AM1, AM2: whether the crack force of one side lies inside that side's yield force, as the trilinear
/// skeleton needs. AF1's crack force need only be smaller than the yield force; the N-M crack curve of AM1 and AM2
/// may reach nine tenths of the yield curve. The two forces of a side carry the same sign.
bool CrackInsideYield(HdModel model, float crackForce, float yieldForce);

/// AM1, AM2: whether the axial force of a balance point lies in the middle three fifths of the axial range from
/// `least` (the capacity in tension, negative) to `most` (that in compression).
bool BalanceInsideAxialRange(float balanceForce, float least, float most);

/// CP4, OO4, PO4, KV4: whether an ultimate point at this ductility comes before the descending yield line has
/// reached zero force, at 1 - (A/B)·Y/(Y - (1 - A)·C), with A and B the stiffness ratios after crack and yield and C,
/// Y the crack and yield forces of the side. Only a descending line (B < 0) reaches zero force.
bool UltimateBeforeZeroForce(float ductility, float crackRatio, float yieldRatio, float yield, float crack);

/// Shear springs of a ring: the factor B after yield of the springs' model. A descending branch after yield (CL2,
/// DTN, RO3, the elastic EL2 and EL3, and the models with an ultimate point) keeps its sign; the others read B as a
/// magnitude.
bool RingYieldRatioIsSigned(HdModel model);

/// The least signed B of a ring's springs: -1, a descent no steeper than the initial stiffness, for the hysteretic
/// models; none for EL2 and EL3, whose descending branch ends at zero force and comes back along itself.
std::optional<float> RingLeastYieldRatio(HdModel model);

/// Whether a ring's springs keep a zero B as typed: a flat branch after yield, which the bilinear rules (BL2, CL2,
/// CP2, SB2, SL2) and the elastic EL2 and EL3 follow as they follow any other slope. The trilinear models replace a
/// zero B by a small part of A.
bool RingKeepsZeroYieldRatio(HdModel model);

/// The exponent p1 of the unloading stiffness of the bilinear and trilinear skeleton models is at most this.
inline constexpr float kMostUnloadingExponent = 0.7f;

/// A closed range of a parameter.
struct ParameterRange {
    float least;
    float most;
};

/// RO4 and SR4: the end of the straight segment beyond yield, as a multiple of the yield deformation; the largest
/// magnitude of the segment's stiffness ratio; the end of the hardening curve at most, as a multiple too.
inline constexpr ParameterRange kSegmentEndRange{1.1f, 100};
inline constexpr float kMostSegmentRatio = 0.2f;
inline constexpr float kMostHardeningEnd = 1000;

/// RO4 and the steel skeleton: beyond yield a straight segment with the stiffness ratio `segmentRatio` runs to
/// `segmentEnd` times the yield deformation, where the force is (segmentEnd - 1)·segmentRatio + 1 times the yield
/// force. The skeleton is held in single precision, and so is this ratio, so that the dialog forms the ultimate
/// ratio of a side without a hardening curve to the bit as the data preparation does.
float SegmentEndForceRatio(float segmentEnd, float segmentRatio);

/// Whether a hardening curve to `hardeningEnd` times the yield deformation, reaching `ultimateRatio` times the yield
/// force, stands on that segment: it starts beyond the segment's end and rises. 0 is no curve.
bool HardeningCurveStands(float hardeningEnd, float ultimateRatio, float segmentEnd, float segmentRatio);

/// WP5: the stiffness ratio after the ultimate point, `ratio`, descends less steeply than that after yield,
/// `postYieldRatio`; both are negative. One left out (0), or no less steep, becomes half the ratio after yield.
float LimitedWp5PostUltimateRatio(float ratio, float postYieldRatio);

/// SGA: the unloading stiffness factor "ak", or with the cyclic form the bound "au" of its degradation. 0 is 1
/// (unloading at the initial stiffness), and the factor is at most 10. The degradation runs from 1 towards the limit
/// of the stiffness degradation factor, `stiffnessLimit`, so a bound on the other side of 1 would take hold at the
/// first unloading: the bound is at least 1 when that limit is above 1, and at most 1 when it is below. A limit of 1
/// degrades nothing, and its bound is kept as typed.
float LimitedSgaUnloadingRatio(float ratio, bool cyclic, float stiffnessLimit);

/// BS4, ES2: the stiffness factor of the slip branch. A slip branch as stiff as the initial one is none, so a factor
/// of 1 or more becomes 0; BS4's slip branch is also flatter than its branches after yield (`postYield`, the factors
/// B of the two sides), so a factor that reaches either of them becomes 0 too.
float LimitedSlipRatio(float ratio, float postYield = 1, float postYieldNegative = 1);

/// BS4: the factors B after yield are at most this.
inline constexpr float kMostSlipModelYieldRatio = 0.2f;

/// Steel materials. SE3, SS3, SR3: the strain ratio κ of the yield point from 1 to 100, beyond 10 with a warning
/// that it is large; SS3, SR3: the stiffness ratio β after yield at most 0.2.
inline constexpr ParameterRange kSteelKappaRange{1, 100};
inline constexpr float kLargeSteelKappa = 10;
inline constexpr float kMostSteelBeta = 0.2f;
/// SR3 and SR4: the unloading parameter φ at most 1, the degradation γ from 1 to 20; SR4: the parameter θ of its
/// hardening loops from 1 to 10.
inline constexpr float kMostSteelPhi = 1;
inline constexpr ParameterRange kSteelGammaRange{1, 20};
inline constexpr ParameterRange kSteelThetaRange{1, 10};
/// SS3: its φ is 0 or at least 1, its γ at most 0.5, its θ at most 0.8.
inline constexpr float kLeastSs3Phi = 1;
inline constexpr float kMostSs3Gamma = 0.5f;
inline constexpr float kMostSs3Theta = 0.8f;

/// SG3 and SGA: the initial force F0 is typed as the ratio Fy′ of the yield force, at most 0.8; a greater ratio
/// becomes 0.8.
inline constexpr float kMostSoilInitialForceRatio = 0.8f;

/// Concrete: CE3 and CS3 take Poisson's ratio ν from 0.2 to 0.8; CS2, CS3 and CS4 an unloading γ at most 0.5.
inline constexpr ParameterRange kConcreteNuRange{0.2f, 0.8f};
inline constexpr float kMostConcreteGamma = 0.5f;

/// Concrete: the strain at the end of the tension curve as a multiple of the crack strain, t0. 0 and 1 both end
/// the curve at the crack, and a softening curve ends no earlier than at three times the crack strain, so a t0 below
/// 1 becomes 1 and one between 1 and 3 becomes 3. Only a concrete with a tension strength uses it.
float LimitedConcreteTensionEnd(float t0);

/// FRB, FRS: the exponent of the Ramberg-Osgood curve of unloading lies from 2 to 20; one outside becomes the nearer
/// end, since an exponent below 2 gives no curve that starts at the curve start factor.
float LimitedCurveExponent(float exponent);

/// SLD: whether a constant friction factor lies in the usual range from 0.005 to 0.2; one outside is kept, with a
/// warning that it is extreme.
bool UsualFrictionFactor(float factor);

/// Concrete: the strain at the peak stress lies between 1.25 and 5 times the elastic strain Sc/Ec, so that the
/// secant to the peak is from 20 to 80 % of Ec.
struct PeakStrainRange {
    float least;
    float most;
};
PeakStrainRange ConcretePeakStrainRange(float strength, float youngModulus);

}  // namespace kovra
