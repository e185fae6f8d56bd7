#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "formats/flags.h"
#include "formats/hd/hd_record.h"
#include "formats/hd/side.h"

namespace kovra {

/// The flags word of a state. The low half holds events and history, the high half the current branch. Only the
/// bits named here mean the same in all models; a model names its other values in its own `Branch` enum.
enum class HdFlag : std::uint32_t {
    StiffnessChanged = 0x1,  ///< event of the last advance
    Unbalanced = 0x2,        ///< event: the force follows a line whose slope is not the stiffness handed out
    ModelMark = 0x4,         ///< the model's own; mostly "the loop began on the positive side"
    Trace = 0x8,             ///< every advance sends a trace line; set on meeting an unknown branch

    ReachedCrackPositive = 0x400,
    ReachedCrackNegative = 0x800,
    ReachedYieldPositive = 0x1000,
    ReachedYieldNegative = 0x2000,
    ReachedUltimatePositive = 0x4000,
    ReachedUltimateNegative = 0x8000,

    StrengthLost = 0x10000,  ///< with a skeleton branch: its descending line has come down to zero force
    CrackPositive = 0x20000,
    CrackNegative = 0x40000,
    YieldPositive = 0x80000,
    YieldNegative = 0x100000,
    UltimatePositive = 0x200000,
    UltimateNegative = 0x400000,

    SlidingVelocityHigh = 0x400,  // what SLD makes of these bits
    SlidingPressureHigh = 0x1000,
    SlidingPressureLow = 0x2000,
    SlidingBeyondLimit = 0x4000,
    SlidingFloats = 0x10000,

    ReachedWp5CrackPositive = 0x20,  // WP5 has one more stretch on either side that counts as cracked
    ReachedWp5CrackNegative = 0x40,
    Wp5CrackPositive = 0x800000,
    Wp5CrackNegative = 0x2000000,

    MaterialSlack = 0x40000000,  ///< a material spring that carries nothing until it is compressed or stretched again

    Events = 0x3,
    ReachedCrack = 0xC00,
    ReachedYield = 0x3000,
    ReachedUltimate = 0xC000,
    Crack = 0x60000,
    Yield = 0x180000,
    Ultimate = 0x600000,
    Branch = 0xFFFF0000,
};

/// The stretches of a skeleton, from the origin outwards.
enum class Stage { Elastic, Crack, Yield, Ultimate };

/// The bit that says the state is on this stretch now; none for `Elastic`.
constexpr Flags<HdFlag> BranchBit(Stage stage, Side side) {
    if (stage == Stage::Elastic) return {};
    const int shift = 2 * (static_cast<int>(stage) - 1) + static_cast<int>(side);
    return Flags<HdFlag>::FromWord(static_cast<std::uint32_t>(HdFlag::CrackPositive) << shift);
}

/// The bit that says the state has been on this stretch; none for `Elastic`.
constexpr Flags<HdFlag> HistoryBit(Stage stage, Side side) {
    if (stage == Stage::Elastic) return {};
    const int shift = 2 * (static_cast<int>(stage) - 1) + static_cast<int>(side);
    return Flags<HdFlag>::FromWord(static_cast<std::uint32_t>(HdFlag::ReachedCrackPositive) << shift);
}

/// The head that every hysteresis state begins with. For a material spring force is stress and deformation strain.
struct HdStateRecord {
    std::int32_t hdOffset{};  ///< where the parameters lie in the `HdTable`
    Flags<HdFlag> flags{};
    float stiffness{};  ///< current tangent: what the elements assemble
    float initialStiffness{};
    float force{};
    float deformation{};
    float energy{};
    float committedForce{};  ///< at the last accumulation of energy
    float committedDeformation{};
    float maxForce{};
    float maxDeformation{};
    float minForce{};
    float minDeformation{};

    /// The high half of the flags, as a value of the model's `Branch` enum.
    template <typename BranchEnum>
    BranchEnum Branch() const {
        return static_cast<BranchEnum>((flags & HdFlag::Branch).ToWord());
    }
    template <typename BranchEnum>
    requires std::is_enum_v<BranchEnum>
    void SetBranch(BranchEnum branch) {
        flags.Assign(HdFlag::Branch, Flags<HdFlag>::FromWord(static_cast<std::uint32_t>(branch)));
    }
    /// Puts the state on a stretch of the skeleton and notes that it has been there.
    void SetBranch(Stage stage, Side side) {
        flags.Assign(HdFlag::Branch, BranchBit(stage, side));
        flags.Set(HistoryBit(stage, side));
    }
    bool IsOn(Stage stage, Side side) const { return flags.HasAny(BranchBit(stage, side)); }
    bool HasReached(Stage stage, Side side) const { return flags.HasAny(HistoryBit(stage, side)); }

    HdPoint Point() const { return {force, deformation}; }
    float& PeakForce(Side side) { return side == Side::Positive ? maxForce : minForce; }
    float& PeakDeformation(Side side) { return side == Side::Positive ? maxDeformation : minDeformation; }
    float PeakForce(Side side) const { return BySide(side, maxForce, minForce); }
    float PeakDeformation(Side side) const { return BySide(side, maxDeformation, minDeformation); }
    HdPoint Peak(Side side) const { return {PeakForce(side), PeakDeformation(side)}; }
    void SetPeak(Side side, HdPoint point) {
        PeakForce(side) = point.force;
        PeakDeformation(side) = point.deformation;
    }
};
static_assert(sizeof(HdStateRecord) == 52 && offsetof(HdStateRecord, stiffness) == 8 &&
              offsetof(HdStateRecord, maxForce) == 36);

/// What the state of a model with a yield point begins with. Ductility is measured against these words.
struct BilinearState : HdStateRecord {
    Sided yieldDeformation{};
};

/// What the state of a model with a crack point and a yield point begins with.
struct TrilinearState : BilinearState {
    Sided crackDeformation{};
};
static_assert(sizeof(TrilinearState) == 68);

/// What the states of BD3 and BD4 begin with: the corners of the positive skeleton.
struct AxialBraceState : HdStateRecord {
    float ultimateDeformation{};
    float zeroForceDeformation{};  ///< the end of a descending last line; else 0
    float crackDeformation{};
    float yieldDeformation{};
};

/// A state seen as the state struct of its model. It must lie in a state memory or an `HdStateBuffer`.
template <typename State>
const State& StateAs(const HdStateRecord& state) {
    static_assert(std::is_base_of_v<HdStateRecord, State>);
    return static_cast<const State&>(state);
}
template <typename State>
State& StateAs(HdStateRecord& state) {
    static_assert(std::is_base_of_v<HdStateRecord, State>);
    return static_cast<State&>(state);
}

/// Room for the state of any model.
struct HdStateBuffer : HdStateRecord {
    std::array<float, 40> modelWords{};
};
static_assert(sizeof(HdStateBuffer) == 212);

/// The state's 4-byte word at `word` (0 being the HD offset) read as a float, as the model's own numbering of its
/// state words gives it.
inline float StateWord(const HdStateBuffer& state, int word) {
    float value = 0;
    std::memcpy(&value, reinterpret_cast<const std::byte*>(&state) + 4 * word, sizeof value);
    return value;
}

}  // namespace kovra
