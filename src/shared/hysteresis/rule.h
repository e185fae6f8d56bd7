#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "formats/flags.h"
#include "formats/hd/hd_record.h"
#include "formats/hd/hd_state.h"

// A hysteresis model is two free functions on its own parameter struct and state struct, joined to the library by
// its row in model_table.cpp:
//
//     HdInitBits Init_BL2(const Bl2Hd& hd, Bl2State& state);
//     void Rule_BL2(const Bl2Hd& hd, Bl2State& state, const RuleInput& input);
//
// The initialiser gets a state that is all zeros but for `initialStiffness` and `stiffness` (both k0), and sets the
// model words and, where they differ from that, the flags, the stiffness and the force. It also serves to reset a
// used state, so it must not scale `initialStiffness`: a model that does so gives its row a third function,
//
//     float StiffnessFactor_STB(const StbHd& hd);
//
// which is applied once, before the initialiser. The rule gets a state whose event flags are clear and moves it by
// the increment. Rollback, the extremes, energy and tracing are the dispatchers' business. Rules compute in float.

namespace kovra {

struct RuleInput {
    float increment{};  ///< of deformation, strain or velocity
    bool noRollback{};  ///< monotonic loading: a reversal runs back along the skeleton and opens no loop
    float companion{};  ///< AF1, AM1, AM2: axial force; VED, VH3: deformation increment; SLD: normal force
    float velocity{};   ///< SLD: sliding velocity
};

/// What limits the members that an HD may serve; the member's initialisation turns these into messages.
enum class HdInitBit : std::uint16_t {
    NoPositiveStrength = 0x1,         ///< ET1, or a positive yield force of 0
    NoNegativeStrength = 0x2,         ///< EC1, or a negative yield force of 0
    LosesStiffness = 0x4,             ///< a side may hand out a stiffness of 0 or less
    AxialStiffness = 0x8,             ///< AE1, AS1, AS2, AC2
    AxialBrace = 0x10,                ///< BD3, BD4
    Damping = 0x20,                   ///< EF1, EF2, EFL, VED, VH1, VH2, VH3
    SoilGap = 0x40,                   ///< SG3, SGA
    SteelBrace = 0x80,                ///< STB, SSB
    StrainInput = 0x100,              ///< SHD, SRO
    Gap = 0x400,                      ///< EL0, EM0
    AxialLoadInteraction = 0x800,     ///< AF1
    AxialMomentInteraction = 0x1000,  ///< AM1, AM2
};
using HdInitBits = Flags<HdInitBit>;

// Comparisons that read the same on both sides.

/// Whether `value` lies strictly further towards `side` than `limit`.
constexpr bool Beyond(Side side, float value, float limit) {
    return side == Side::Positive ? value > limit : value < limit;
}
constexpr bool AtOrBeyond(Side side, float value, float limit) {
    return side == Side::Positive ? value >= limit : value <= limit;
}
/// Whether the increment moves towards `side`. Zero moves nowhere.
constexpr bool Towards(Side side, float increment) {
    return Beyond(side, increment, 0);
}
/// The one of two values that lies further towards `side`.
constexpr float Outermost(Side side, float a, float b) {
    return Beyond(side, b, a) ? b : a;
}
constexpr float Innermost(Side side, float a, float b) {
    return Beyond(side, b, a) ? a : b;
}

// Zero divisors have one policy: a line of no length is skipped, a slope that is not finite keeps the previous
// stiffness, and parallel lines never meet. No state ever holds a NaN or an infinity.

inline float FiniteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}
/// The quotient, or `fallback` where it is not finite.
inline float DivideOr(float numerator, float denominator, float fallback = 0) {
    return FiniteOr(numerator / denominator, fallback);
}
/// The slope from one point to another, or `previous` where there is none.
inline float SlopeOr(HdPoint from, HdPoint to, float previous) {
    return DivideOr(to.force - from.force, to.deformation - from.deformation, previous);
}

/// A deformation that no analysis reaches: a state stores it, with the side's sign, for a point that does not exist.
inline constexpr float kNeverReached = 1e30f;

/// A straight line of a force-deformation diagram.
struct Line {
    HdPoint through{};
    float slope{};

    float ForceAt(float deformation) const { return through.force + slope * (deformation - through.deformation); }
    /// Where the line has this force; for a flat line, the deformation of its own point.
    float DeformationAt(float force) const { return through.deformation + DivideOr(force - through.force, slope); }
    /// The deformation at which two lines cross.
    std::optional<float> Meets(const Line& other) const {
        const float gap = other.through.force - ForceAt(other.through.deformation);
        const float deformation = other.through.deformation + gap / (slope - other.slope);
        return std::isfinite(deformation) ? std::optional(deformation) : std::nullopt;
    }
};

/// The stiffness, over k0, that stands in for the slope of a flat or descending line.
inline constexpr float kSoftStiffnessRatio = 0.0001f;

/// Hands out a new tangent and notes the event.
inline void SetStiffness(HdStateRecord& state, float stiffness) {
    state.stiffness = FiniteOr(stiffness, state.stiffness);
    state.flags.Set(HdFlag::StiffnessChanged);
}

/// Starts a branch with its tangent.
template <typename BranchEnum>
void EnterBranch(HdStateRecord& state, BranchEnum branch, float stiffness) {
    state.SetBranch(branch);
    SetStiffness(state, stiffness);
}

inline void MoveTo(HdStateRecord& state, float deformation, float force) {
    state.deformation = deformation;
    state.force = force;
}

/// Moves along the current tangent.
inline void AdvanceLinearly(HdStateRecord& state, float increment) {
    MoveTo(state, state.deformation + increment, state.force + increment * state.stiffness);
}

/// What a rule does with a branch value that it does not know: it goes straight on, and is traced from then on.
inline void AdvanceOnUnknownBranch(HdStateRecord& state, float increment) {
    AdvanceLinearly(state, increment);
    state.flags.Set(HdFlag::Trace);
}

/// Under `noRollback`, a state that is back inside its elastic range forgets all its history.
inline void ResetToElastic(HdStateRecord& state) {
    state.flags = HdFlag::StiffnessChanged;
    state.stiffness = state.initialStiffness;
}

/// The increment, or 0 where it is too small to change the deformation in single precision.
inline float EffectiveIncrement(const HdStateRecord& state, float increment) {
    return state.deformation + increment == state.deformation ? 0.0f : increment;
}

/// What the function of one branch answers: the state has reached its target, or has changed to another branch.
enum class Step { Done, Continue };

/// More than any model needs to close all of its nested loops in one increment.
inline constexpr int kMaxTransitions = 64;

/// Calls `step`, which runs the current branch, until the state has reached the deformation `target`. Two branches
/// that hand a tie back and forth are stopped, and the state then goes on along its current tangent.
template <typename StepFunction>
void RunBranches(HdStateRecord& state, float target, StepFunction step) {
    for (int transition = 0; transition < kMaxTransitions; ++transition) {
        if (step() == Step::Done) return;
    }
    MoveTo(state, target, Line{state.Point(), state.stiffness}.ForceAt(target));
}

}  // namespace kovra
