/*
 * Gives a uniaxial component the letter of its worst state, now or at its peaks. Each query class
 * maps to a constant set of ladders, and a ladder is searched from the worst state down until one
 * of its flags is set. The four public functions differ only in the ladder they choose and in the
 * deformations by which an absent side is recognised. Ladders for the current state test branch
 * flags, those for peaks test history flags.
 */
#include <array>

#include "formats/hd/soil_models.h"
#include "shared/hysteresis/model_table.h"
#include "shared/hysteresis/uniaxial_queries.h"

namespace kovra {
namespace {

using enum HdFlag;

constexpr char kNoLetter = '\0';
constexpr char kAbsentSide = '-';

/// A letter and the flags of which any earns it.
struct Rung {
    // Rungs that a shorter ladder leaves unfilled keep this value and so can give no letter.
    char letter = kNoLetter;
    Flags<HdFlag> bits{};
};
/// The worst state comes first.
using Ladder = std::array<Rung, 3>;

// An empty ladder is allowed: the query then finds no letter on it.
struct Letters {
    Ladder current{};
    Ladder positivePeak{};
    Ladder negativePeak{};
    Ladder peak{};
    bool mayLackASide = false;  ///< a side whose yield force is 0 earns no letter but `kAbsentSide`
};

/// A ladder for a model whose sides are alike: each letter stands for one stretch of the skeleton.
struct StageLetter {
    char letter = kNoLetter;
    Stage stage = Stage::Elastic;
};

// The order of `stages` is the order of the search, so callers list the worst first.
// `Symmetric({kYielded, kCracked})` gives Y to a state that has the flags of both stages.
constexpr Letters Symmetric(std::array<StageLetter, 3> stages, bool mayLackASide = false) {
    Letters letters{.mayLackASide = mayLackASide};
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const auto [letter, stage] = stages[i];
        letters.current[i] = {letter, BranchBit(stage, Side::Positive) | BranchBit(stage, Side::Negative)};
        letters.positivePeak[i] = {letter, HistoryBit(stage, Side::Positive)};
        letters.negativePeak[i] = {letter, HistoryBit(stage, Side::Negative)};
        // The overall peak accepts the history of either side, so it is built from the two ladders
        // just filled.
        letters.peak[i] = {letter, letters.positivePeak[i].bits | letters.negativePeak[i].bits};
    }
    return letters;
}

constexpr StageLetter kCracked{'C', Stage::Crack};
constexpr StageLetter kYielded{'Y', Stage::Yield};
constexpr StageLetter kUltimate{'U', Stage::Ultimate};
// The same crack stage is read as slipping or hardening in models where that stretch means
// something else; only the letter differs.
constexpr StageLetter kSlipping{'S', Stage::Crack};
constexpr StageLetter kHardening{'H', Stage::Crack};

constexpr Letters kNone{};
constexpr Letters kYieldOnly = Symmetric({kYielded});
constexpr Letters kSlipOnly = Symmetric({kSlipping});
constexpr Letters kSlipAndYield = Symmetric({kYielded, kSlipping});
constexpr Letters kTrilinear = Symmetric({kYielded, kCracked}, true);
constexpr Letters kQuadrilinear = Symmetric({kUltimate, kYielded, kCracked});
constexpr Letters kOneSidedQuadrilinear = Symmetric({kUltimate, kYielded, kCracked}, true);
// Here the crack stage is the worst one: it is searched before yield and earns U.
constexpr Letters kSbc = Symmetric({StageLetter{'U', Stage::Crack}, kYielded});

constexpr Letters kEt1{.current = {{{'Y', YieldPositive}}}, .positivePeak = {{{'Y', ReachedYieldPositive}}}};
constexpr Letters kEc1{.current = {{{'Y', YieldNegative}}},
                       .negativePeak = {{{'Y', ReachedYieldNegative}}},
                       .peak = {{{'Y', ReachedYield}}}};

// The overall peak knows only Y, although the current state and the peaks of single sides can also
// give U.
constexpr Letters kEl2 = [] {
    Letters letters = Symmetric({kUltimate, kYielded}, true);
    letters.peak = kYieldOnly.peak;
    return letters;
}();

// On the positive side hardening outranks yield. With both reached there, the positive peak gives
// H, while the overall peak, which keeps the usual order, gives Y.
constexpr Letters kRo4 = [] {
    Letters letters = Symmetric({kUltimate, kYielded, kHardening});
    letters.positivePeak = Symmetric({kUltimate, kHardening, kYielded}).positivePeak;
    return letters;
}();

// Compression is positive in these three, and to yield in it is to fail.
constexpr Letters kAxialStiffness{
    .current = {{{'U', {UltimateNegative, YieldPositive}}, {'Y', YieldNegative}, {'C', CrackNegative}}},
    .positivePeak = {{{'U', ReachedYieldPositive}}},
    .negativePeak = kQuadrilinear.negativePeak,
    .peak = {
        {{'U', {ReachedUltimateNegative, ReachedYieldPositive}}, {'Y', ReachedYieldNegative}, {'C', ReachedCrack}}}};
// The side decides the letter: `YieldPositive` earns U and `YieldNegative` earns Y. With both set
// the result is U, since that rung comes first.
constexpr Letters kAc2{
    .current = {{{'U', {UltimatePositive, YieldPositive}}, {'Y', YieldNegative}, {'C', CrackNegative}}},
    .positivePeak = {{{'U', {ReachedUltimatePositive, ReachedYieldPositive}}}},
    .negativePeak = kQuadrilinear.negativePeak,
    .peak = {{{'U', {ReachedUltimatePositive, ReachedYieldPositive}},
              {'Y', ReachedYieldNegative},
              {'C', ReachedCrackNegative}}}};

// Only the positive side is judged. The negative ladder stays empty, and the overall peak is the
// positive one.
constexpr Letters kBd3{.current = {{{'U', UltimatePositive}, {'Y', YieldPositive}, {'C', CrackPositive}}},
                       .positivePeak = kQuadrilinear.positivePeak,
                       .peak = kQuadrilinear.positivePeak};
// The absent side of this class is found in `Letter` from the zero deformation of its state, not
// from a yield force, so `mayLackASide` stays false.
constexpr Letters kSoil{.current = {{{'Y', YieldPositive}, {'C', CrackPositive}}},
                        .positivePeak = kTrilinear.positivePeak,
                        .peak = kTrilinear.positivePeak};

// `StrengthLost` has no side and therefore stands in the U rung of all four ladders: once it is
// set, every query answers U. The model's own crack flags count beside the general ones.
constexpr Letters kWp5{
    .current = {{{'U', {Ultimate, StrengthLost}}, {'Y', Yield}, {'C', {Crack, Wp5CrackPositive, Wp5CrackNegative}}}},
    .positivePeak = {{{'U', {ReachedUltimatePositive, StrengthLost}},
                      {'Y', ReachedYieldPositive},
                      {'C', {ReachedCrackPositive, ReachedWp5CrackPositive}}}},
    .negativePeak = {{{'U', {ReachedUltimateNegative, StrengthLost}},
                      {'Y', ReachedYieldNegative},
                      {'C', {ReachedCrackNegative, ReachedWp5CrackNegative}}}},
    .peak = {{{'U', {ReachedUltimate, StrengthLost}},
              {'Y', ReachedYield},
              {'C', {ReachedCrack, ReachedWp5CrackPositive, ReachedWp5CrackNegative}}}}};

const Letters& LettersOf(QueryClass queries) {
    switch (queries) {
        case QueryClass::Bilinear:
        case QueryClass::CL2:
        case QueryClass::Trilinear:
        case QueryClass::OO3: return kTrilinear;
        case QueryClass::DTN:
        case QueryClass::Quadrilinear:
        case QueryClass::Interaction:
        case QueryClass::Bounded:
        case QueryClass::BD4: return kQuadrilinear;
        case QueryClass::OO4:
        case QueryClass::EL3:
        case QueryClass::EL4: return kOneSidedQuadrilinear;
        case QueryClass::STB:
        case QueryClass::PowerLaw: return kYieldOnly;
        case QueryClass::ET1: return kEt1;
        case QueryClass::EC1: return kEc1;
        case QueryClass::EL2: return kEl2;
        case QueryClass::RO4: return kRo4;
        case QueryClass::AxialStiffness: return kAxialStiffness;
        case QueryClass::AC2: return kAc2;
        case QueryClass::SlipAndYield: return kSlipAndYield;
        case QueryClass::ES2: return kSlipOnly;
        case QueryClass::BD3: return kBd3;
        case QueryClass::Soil: return kSoil;
        case QueryClass::SBC: return kSbc;
        case QueryClass::WP5: return kWp5;
        // Classes without a case, such as Elastic, have no letters at all.
        default: return kNone;
    }
}

// Takes in both branch and history bits, so that clearing them silences a side for current and
// peak ladders alike.
Flags<HdFlag> BitsOf(Side side) {
    Flags<HdFlag> bits;
    for (Stage stage : {Stage::Crack, Stage::Yield, Stage::Ultimate}) {
        bits |= BranchBit(stage, side) | HistoryBit(stage, side);
    }
    return bits;
}

/// The letter from one of the model's ladders. `reach` holds the deformations by which the two sides are judged.
char Letter(const UniaxialComponent& component, Ladder Letters::*ladder, Sided reach) {
    const QueryClass queries = RowOf(component.hd.Model()).queries;
    // This class has a fixed letter, whichever ladder is asked for and whatever the flags are.
    if (queries == QueryClass::Masing) return 'R';

    const Letters& letters = LettersOf(queries);
    // A copy, so that clearing the bits of an absent side leaves the state itself untouched.
    Flags<HdFlag> flags = component.state.flags;
    bool onAbsentSide = false;
    for (Side side : kSides) {
        // The yield force is read only if the ladders allow for a missing side; the test order
        // keeps other records from being read as a `SkeletonHd`.
        if (!letters.mayLackASide || HdAs<SkeletonHd>(component.hd).yieldForce[side] != 0) continue;
        flags.Clear(BitsOf(side));
        onAbsentSide |= Beyond(side, reach[side], 0);
    }
    if (queries == QueryClass::Soil)
        onAbsentSide = reach.negative < StateAs<SoilState>(component.state).zeroDeformation;
    // For the current state, being on the absent side overrides the ladder. For a peak the ladder
    // goes first: with no negative side and a range from -0.3 to 0.5, a reached positive yield
    // still gives Y, and '-' is returned only if no rung matches.
    if (onAbsentSide && ladder == &Letters::current) return kAbsentSide;

    for (const Rung& rung : letters.*ladder) {
        if (flags.HasAny(rung.bits)) return rung.letter;
    }
    return onAbsentSide ? kAbsentSide : kNoLetter;
}

}  // namespace

char StateLetter(const UniaxialComponent& component) {
    // There is one deformation now, so both sides are judged by it.
    return Letter(component, &Letters::current, Sided::Both(component.state.deformation));
}

char PeakStateLetter(const UniaxialComponent& component) {
    // Each side is judged by its own extreme, so the answer covers the whole history since the
    // extremes were last reset.
    return Letter(component, &Letters::peak, {component.state.maxDeformation, component.state.minDeformation});
}

char PositivePeakStateLetter(const UniaxialComponent& component) {
    // `kNeverReached` keeps the other side from being taken as entered; the negative query does
    // the same with the sign turned.
    return Letter(component, &Letters::positivePeak, {component.state.maxDeformation, kNeverReached});
}

char NegativePeakStateLetter(const UniaxialComponent& component) {
    return Letter(component, &Letters::negativePeak, {-kNeverReached, component.state.minDeformation});
}

}  // namespace kovra
