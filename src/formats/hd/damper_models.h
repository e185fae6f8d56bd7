#pragma once

#include <cstdint>

#include "formats/hd/hd_record.h"
#include "formats/hd/hd_state.h"

// Parameters and states of the damper models. For EF1, EF2 and EFL the "deformation" of the state is a velocity and
// its "stiffness" a damping coefficient. `initialStiffness` is that of their linear range.
namespace kovra {

/// The power law F = referenceForce·(v/referenceVelocity)^exponent of EF1.
struct Ef1Hd : UniaxialHd {
    float linearLimitForce{};
    float linearLimit{};  ///< velocity up to which the force is linear
    float referenceForce{};
    float referenceVelocity{};
    float referenceSecant{};  ///< their quotient
    float exponent{};         ///< 0: a constant force
};
static_assert(sizeof(Ef1Hd) == 52);

/// The same law, which gives way to a straight line beyond the reference velocity.
struct Ef2Hd : UniaxialHd {
    float reliefCoefficient{};  ///< slope of that line
    float linearLimit{};
    float referenceForce{};
    float referenceVelocity{};
    float referenceSecant{};
    float exponent{};
};
static_assert(sizeof(Ef2Hd) == 52);

/// F = coefficient·x^(exponent - exponentDecay·ln x), with x the speed in cm/s.
struct EflHd : UniaxialHd {
    float reserved28{};
    float linearLimit{};
    float exponent{};
    float exponentDecay{};
    float coefficient{};
    float centimetresPerLength{};
};
static_assert(sizeof(EflHd) == 52);

/// A viscoelastic layer whose shear modulus at the strain amplitude s is G(s) = g0 - s·(g1 + g2·s) or, where g0 is
/// 0, G(s) = g1·s^-g2.
struct VedHd : UniaxialHd {
    float lowerStrain{};  ///< up to which the stiffness is K0
    float upperStrain{};  ///< beyond which it is `finalStiffness` for good
    float finalStiffness{};
    float g0{};
    float g1{};
    float area{};
    float g2{};
    float thickness{};
    float temperatureCoefficient{};  ///< or, given alone, the temperature factor itself
    float temperature{};
    float referenceTemperature{};
    float stiffnessPerModulus{};  ///< area/thickness times the temperature factor
};
static_assert(sizeof(VedHd) == 76);
KOVRA_ASSERT_OFFSET(VedHd, thickness, 56);

struct VedState : HdStateRecord {
    float shearDeformation{};
    float amplitude{};  ///< its largest magnitude so far
};
static_assert(sizeof(VedState) == 60);

/// VED: the last advance raised the amplitude between the two strain limits.
inline constexpr HdFlag kVedSoftening{0x10};

/// r(t) = coefficient·t^exponent + constant, for a reversal at the fraction t of the peak amplitude.
struct AmplitudeReduction {
    float coefficient{};
    float exponent{};
    float constant{};
};

/// What VH1, VH2 and VH3 have in common. They hold the area of the layer where other models hold K0.
struct RubberLayerHd : UniaxialHd {
    float thickness{};

    float Area() const { return initialStiffness; }
};

/// How the three react to a reversal inside the largest loop. These words end each of their records.
struct InnerLoopLaw {
    float threshold{};  ///< the peak amplitude that parts the two reductions; 0: no reduction
    AmplitudeReduction small{};
    AmplitudeReduction large{};
};

/// The skeleton is F = stressCoefficient·area·strain^exponent.
struct Vh1Hd : RubberLayerHd {
    float stressCoefficient{};
    float innerForceRatio{};  ///< force at the end of unloading, over the skeleton's force there
    float exponent{};
    float linearLimit{};
    float innerDeformationRatio{};  ///< deformation there, over the peak's; 0: it follows from the peak strain
    float firstLoopFactor{};        ///< on the skeleton until the first unloading is over; 0: none
    float multiplier{};             ///< on the skeleton; 0: none
    InnerLoopLaw innerLoops{};
};
static_assert(sizeof(Vh1Hd) == 88);

struct Vh1State : HdStateRecord {
    float innerDeformation{};  ///< the end of unloading from the peak, as it lies on the positive side
    float innerForce{};
    float anchorDeformation{};  ///< a point of the current line: its target, or an end of an inner line
    float anchorForce{};
    float switchDeformation{};  ///< the end of the first unloading, or the other end of an inner line
    float unloadingStiffness{};
    float crossingStiffness{};     ///< from the inner point to the mirror image of the peak
    float interruptedStiffness{};  ///< of the line that an inner reversal has left
};
static_assert(sizeof(Vh1State) == 84);

enum class Vh1Branch : std::uint32_t {
    Linear = 0,
    SkeletonPositive = 0x20000,
    SkeletonNegative = 0x40000,
    FirstUnloadingPositive = 0x200000,
    FirstUnloadingNegative = 0x400000,
    UnloadingPositive = 0x4000000,
    UnloadingNegative = 0x8000000,
    CrossingToPositive = 0x10000000,
    CrossingToNegative = 0x20000000,
    InnerLine = 0x1000000,
    NarrowedFromPositive = 0x80000000,  ///< an inner line that has left `CrossingToPositive`
    NarrowedFromNegative = 0x800000,
};

inline constexpr HdFlag kVh1PeakIsPositive = HdFlag::ModelMark;
inline constexpr HdFlag kVh1FirstLoopDone = HdFlag::ReachedUltimatePositive;

/// The secant modulus is modulusCoefficient·strain^-decayExponent.
struct Vh2Hd : RubberLayerHd {
    float initialModulus{};
    float decayExponent{};
    float modulusCoefficient{};
    float reserved44{};
    float reserved48{};
    float linearLimit{};
    float multiplier{};  ///< 0: none
    InnerLoopLaw innerLoops{};
};
static_assert(sizeof(Vh2Hd) == 88);

struct Vh2State : HdStateRecord {
    float envelopeStiffness{};
    float peakAmplitude{};  ///< at the last reversal on the envelope
};
static_assert(sizeof(Vh2State) == 60);

/// F = stressCoefficient·area·(velocity/thickness)^exponent.
struct Vh3Hd : RubberLayerHd {
    float stressCoefficient{};
    float exponent{};
    float reserved40{};
    float reserved44{};
    float reserved48{};
    float linearLimit{};
    float multiplier{};  ///< 0: none
    InnerLoopLaw innerLoops{};
};
static_assert(sizeof(Vh3Hd) == 88);

struct Vh3State : HdStateRecord {
    float shearDeformation{};  ///< the sum of the companion values
    float peakAmplitude{};
    float reduction{};  ///< factor on the force inside the envelope; 0: none
};
static_assert(sizeof(Vh3State) == 64);

/// VH2, VH3: where the amplitude is, and which way it moves.
enum class EnvelopeBranch : std::uint32_t {
    Virgin = 0,
    InsideToPositive = 0x20000,
    InsideToNegative = 0x40000,
    EnvelopePositive = 0x80020000,
    EnvelopeNegative = 0x80040000,
};

inline constexpr HdFlag kVh3InLinearRange = HdFlag::ReachedCrackPositive;

}  // namespace kovra
