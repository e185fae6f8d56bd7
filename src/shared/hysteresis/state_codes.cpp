/*
 * Turns the branch flags of a uniaxial component into two kinds of result: a packed four-bit code
 * of crack and yield marks for each side, and the damage classes that the step counts add up. A
 * code starts from the flags, is reshaped according to the query class of the model, and is packed
 * last. The reverse code and the bits code swap the two sides just before packing. The component
 * is only read, never changed.
 */
#include "formats/hd/slip_models.h"
#include "shared/hysteresis/model_table.h"
#include "shared/hysteresis/state_manager.h"
#include "shared/hysteresis/uniaxial_queries.h"

namespace kovra {
namespace {

using enum HdFlag;

/// A state code before it is packed into its four bits.
struct SideMarks {
    // The fields weigh 1, 2, 4 and 8 in this order, and the positional initializers below depend
    // on the order too.
    bool crackPositive{};
    bool crackNegative{};
    bool yieldPositive{};
    bool yieldNegative{};

    // Crack on the negative side with yield on the positive one packs to 2 + 4 = 6; exchanged, it
    // packs to 1 + 8 = 9.
    SideMarks Exchanged() const { return {crackNegative, crackPositive, yieldNegative, yieldPositive}; }
    std::uint8_t Code() const { return crackPositive + 2 * crackNegative + 4 * yieldPositive + 8 * yieldNegative; }
};

// The code has no bit for the ultimate stretch, so a side that is there still counts as yielded.
constexpr Flags<HdFlag> kPastYieldPositive{YieldPositive, UltimatePositive};
constexpr Flags<HdFlag> kPastYieldNegative{YieldNegative, UltimateNegative};

// The marks are independent here: a side may carry crack and yield at once until `SkeletonMarks`
// drops the lesser one.
SideMarks BranchMarks(Flags<HdFlag> flags) {
    return {flags.Has(CrackPositive), flags.Has(CrackNegative), flags.HasAny(kPastYieldPositive),
            flags.HasAny(kPastYieldNegative)};
}

/// For a model whose crack bits stand for a stretch beyond yield.
SideMarks AllAsYielded(SideMarks marks) {
    // The crack marks are left out and so stay false; the code can only become 0, 4, 8 or 12.
    return {.yieldPositive = marks.yieldPositive || marks.crackPositive,
            .yieldNegative = marks.yieldNegative || marks.crackNegative};
}

/// A record too short to hold yield forces has both of its sides. ES2 has a side where it slides.
bool HasSide(const HdRecord& hd, Side side) {
    constexpr std::int32_t kEndOfYieldForces = sizeof(UniaxialHd) + 2 * sizeof(Sided);
    if (RowOf(hd.Model()).queries == QueryClass::ES2) return HdAs<Es2Hd>(hd).slideForce[side] != 0;
    // The length is tested first because a shorter record ends before its yield forces, and
    // reading them would run past it.
    return hd.length < kEndOfYieldForces || HdAs<SkeletonHd>(hd).yieldForce[side] != 0;
}

/// The worst mark of each side that the HD has.
SideMarks SkeletonMarks(const UniaxialComponent& component) {
    const SideMarks marks = BranchMarks(component.state.flags);
    const bool positive = HasSide(component.hd, Side::Positive);
    const bool negative = HasSide(component.hd, Side::Negative);
    // A side gives at most one mark: with both crack and yield set on the positive side the code
    // is 4, not 5. A side that the HD lacks gives none, whatever its flags say.
    return {positive && marks.crackPositive && !marks.yieldPositive,
            negative && marks.crackNegative && !marks.yieldNegative, positive && marks.yieldPositive,
            negative && marks.yieldNegative};
}

// The first match wins and gives a single mark, so yield goes before crack and positive before
// negative. `StrengthLost` belongs to no side and is reported as positive yield.
SideMarks Wp5Marks(Flags<HdFlag> flags) {
    if (flags.HasAny(kPastYieldPositive | StrengthLost)) return {.yieldPositive = true};
    if (flags.HasAny(kPastYieldNegative)) return {.yieldNegative = true};
    if (flags.HasAny({CrackPositive, Wp5CrackPositive})) return {.crackPositive = true};
    return {.crackNegative = flags.HasAny({CrackNegative, Wp5CrackNegative})};
}

QueryClass ClassOf(const UniaxialComponent& component) {
    return RowOf(component.hd.Model()).queries;
}

DamageClasses UniaxialDamage(const UniaxialComponent& component) {
    const auto on = [&](Flags<HdFlag> bits) { return component.state.flags.HasAny(bits); };
    switch (ClassOf(component)) {
        case QueryClass::Spring:
        case QueryClass::Elastic:
        case QueryClass::EFL:
        case QueryClass::VED:
        case QueryClass::Viscous: return {};
        case QueryClass::ET1:
        case QueryClass::EC1:
        case QueryClass::Bilinear:
        case QueryClass::STB:
        case QueryClass::SlipAndYield:
        case QueryClass::PowerLaw: return {.yielded = on(Yield)};
        case QueryClass::CL2:
        case QueryClass::DTN:
        case QueryClass::EL2:
        // Lost strength moves the component from yielded to ultimate, so it is not counted in
        // both.
        case QueryClass::EL3: return {on(Crack), on(Yield) && !on(StrengthLost), on(StrengthLost)};
        case QueryClass::Quadrilinear:
        case QueryClass::OO4:
        case QueryClass::Interaction:
        case QueryClass::EL4:
        case QueryClass::BD4: return {on(Crack), on(Yield), on(Ultimate)};
        case QueryClass::RO4:
        case QueryClass::Bounded: return {false, on(Yield), on(Ultimate)};
        // Only the negative side counts for this class, while AC2 below takes yield from either
        // side and ultimate from the positive one alone.
        case QueryClass::AxialStiffness: return {on(CrackNegative), on(YieldNegative), on(UltimateNegative)};
        case QueryClass::AC2: return {on(CrackNegative), on(Yield), on(UltimatePositive)};
        case QueryClass::BD3: return {on(CrackPositive), on(YieldPositive), on(UltimatePositive)};
        case QueryClass::SBC:
        case QueryClass::WP5: {
            // The classes follow the letter, so the counts agree with the letters shown. SBC, for
            // example, has the letter U on its crack stretch and is counted as ultimate there. At
            // most one class is set.
            const char letter = StateLetter(component);
            return {letter == 'C', letter == 'Y', letter == 'U'};
        }
        // The third class is left false: models that arrive here are never counted as ultimate.
        default: return {on(Crack), on(Yield)};
    }
}

}  // namespace

// For RO4 and SBC a crack bit is packed as yield: `CrackPositive` alone gives 4, where a model of
// the default case would give 1.
std::uint8_t StateCode(const UniaxialComponent& component) {
    switch (ClassOf(component)) {
        case QueryClass::RO4:
        case QueryClass::SBC: return AllAsYielded(BranchMarks(component.state.flags)).Code();
        case QueryClass::WP5: return Wp5Marks(component.state.flags).Code();
        case QueryClass::PowerLaw:
        case QueryClass::EFL:
        case QueryClass::VED:
        case QueryClass::Viscous: return 0;
        default: return SkeletonMarks(component).Code();
    }
}

// For RO4 with `CrackPositive` alone, the mark becomes positive yield and then, exchanged,
// negative yield: 8.
std::uint8_t ReverseStateCode(const UniaxialComponent& component) {
    const bool hardens = ClassOf(component) == QueryClass::RO4;
    return (hardens ? AllAsYielded(BranchMarks(component.state.flags)) : SkeletonMarks(component)).Exchanged().Code();
}

// Unlike `StateCode`, this keeps crack and yield of one side together and does not ask whether the
// HD has the side.
std::uint8_t StateCodeBits(const UniaxialComponent& component) {
    const Flags<HdFlag> flags = component.state.flags;
    SideMarks marks = BranchMarks(flags);
    switch (ClassOf(component)) {
        case QueryClass::Elastic: marks = {}; break;
        case QueryClass::RO4: marks = AllAsYielded(marks); break;
        // After the exchange, bit 4 is set for this class in every state. `CrackNegative` adds 1
        // and `YieldPositive` adds 8, so a state with just `CrackNegative` gives 5.
        case QueryClass::AxialStiffness: marks = {false, marks.crackNegative, flags.Has(YieldPositive), true}; break;
        case QueryClass::AC2:
            marks = {false, marks.crackNegative, marks.yieldPositive, flags.Has(YieldNegative)};
            break;
        default: break;
    }
    return marks.Exchanged().Code();
}

DamageClasses DamageOf(const UniaxialComponent& component) {
    return UniaxialDamage(component);
}

// Built where it is counted: a set of flags returned from another unit is put together in memory byte by byte and
// read back whole, which stalls the loop over every component on its stores.
[[gnu::flatten]] void AddDamage(DamageCounts& counts, const UniaxialComponent& component) {
    counts.Add(UniaxialDamage(component));
}

}  // namespace kovra
