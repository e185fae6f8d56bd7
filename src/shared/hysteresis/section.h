#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "shared/hysteresis/components.h"
#include "shared/hysteresis/materials/material.h"

// A multi-spring section: plane sections stay plane, so the spring at (c1, c2) has the strain
// axial strain + curvature1·c1 + curvature2·c2. Strains and forces of its springs are positive in compression.

namespace kovra {

/// The sums of k, k·c and k·c·c over the springs. Those of an axis that does not bend are 0.
struct SectionStiffness {
    double sNN{};
    double sN1{};
    double sN2{};
    double s11{};
    double s12{};
    double s22{};
};
SectionStiffness TangentSectionStiffness(const SectionComponent& section);

/// Forms the head's flexibility from the springs' tangents. False, and the head is left alone, when they are singular.
bool SectionFlexibility(const SectionComponent& section);
/// The flexibility from the springs' secants through the origin; nothing when they are singular.
std::optional<SectionFlexibilityBlock> SecantSectionFlexibility(const SectionComponent& section);
/// The flexibility from the springs' initial stiffnesses, that of the section before anything cracked or yielded;
/// nothing when they are singular.
std::optional<SectionFlexibilityBlock> InitialSectionFlexibility(const SectionComponent& section);

/// One Newton step on all three deformations of the head, from its forces towards these.
void CorrectAllDeformations(SectionHead& head, float axialForce, float moment1, float moment2);

double SectionEnergy(const SectionComponent& section);
/// Adds what one spring contributes to `SectionEnergy`; the springs are taken in their order.
inline void AddSpringEnergy(double& energy, const SectionSpring& spring) {
    energy += double{spring.state.energy} * spring.weight;
}
/// The largest difference in stress between a steel spring of `a` and the first one of `b` that lies within the
/// tolerance of it in both coordinates.
float MaxSpringStressDifference(const SectionComponent& a, const SectionComponent& b, float tolerance);

/// The area of the steel springs that are yielding now.
float YieldedSteelArea(const SectionComponent& section);

/// The sides on which a steel model carries load: SSC only compression, SST only tension.
inline bool CarriesLoad(HdModel model, Side side) {
    return model != BySide(side, HdModel::SST, HdModel::SSC);
}

/// The bars with a plateau use their crack bit for hardening, so that every stretch but the elastic is yielded.
inline bool HasPlateau(HdModel model) {
    return IsOneOf(model, HdModel::SSC, HdModel::SST, HdModel::SR4);
}

/// Whether a steel spring of `model` whose flags are `flags` is yielded on `side`; `bitOf` is `BranchBit` for the
/// current state and `HistoryBit` for the worst. Of a group, the union of its springs' flags tells whether any is.
template <typename BitOf>
bool IsSteelYielded(HdModel model, Flags<HdFlag> flags, Side side, BitOf bitOf) {
    Flags<HdFlag> yielded = bitOf(Stage::Yield, side);
    if (HasPlateau(model)) yielded |= bitOf(Stage::Crack, side) | bitOf(Stage::Ultimate, side);
    return CarriesLoad(model, side) && flags.HasAny(yielded);
}
template <typename BitOf>
bool IsSteelYielded(const SectionSpring& spring, Side side, BitOf bitOf) {
    return IsSteelYielded(spring.group.model, spring.state.flags, side, bitOf);
}

/// Whether a spring counts in `YieldedSteelArea`.
inline bool IsYieldingSteel(const SectionSpring& spring) {
    return spring.group.IsSteel() &&
           (IsSteelYielded(spring, Side::Positive, BranchBit) || IsSteelYielded(spring, Side::Negative, BranchBit));
}

/// Adds what one spring contributes to `DamageOf` its section.
inline void AddSpringDamage(DamageClasses& damage, const SectionSpring& spring) {
    const Flags<HdFlag> flags = spring.state.flags;
    if (spring.group.IsSteel()) {
        damage.yielded |= flags.HasAny(HdFlag::Yield);
        damage.ultimate |= flags.HasAny(HdFlag::Ultimate);
    } else if (spring.group.IsConcrete()) {
        damage.cracked |= flags.Has(HdFlag::CrackNegative);
        damage.ultimate |= flags.HasAny({HdFlag::YieldPositive, HdFlag::UltimatePositive});
    }
}

enum class SectionSummaryBit : std::uint8_t {
    SteelYieldedPositive = 0x1,
    SteelYieldedNegative = 0x2,
    ConcreteCracked = 0x8,
    ConcreteCrushed = 0x10,
    HasSteel = 0x40,
    HasConcrete = 0x80,
};

/// The largest strains over their reference strains.
struct SectionSummary {
    float minSteelRatio{};  ///< tension; not positive
    float maxSteelRatio{};  ///< compression
    float maxConcreteRatio{};
    Flags<SectionSummaryBit> bits{};
};
SectionSummary SectionStateSummary(const SectionComponent& section);
/// The same from the extremes and the history.
SectionSummary SectionPeakSummary(const SectionComponent& section);

/// The flags that make a concrete spring inelastic for `SectionStateBits`.
constexpr Flags<HdFlag> kConcreteCrushed{HdFlag::YieldPositive, HdFlag::UltimatePositive};
constexpr Flags<HdFlag> kConcreteInelastic =
    kConcreteCrushed | Flags{HdFlag::CrackNegative, HdFlag::YieldNegative, HdFlag::MaterialSlack};

/// What the summaries and the state bits read of the springs of one group, gathered spring by spring: the union of
/// their flags and their extreme strains. A ratio is a strain over a positive reference, and such a division keeps
/// the order of the strains, so the largest ratio is that of the largest strain.
struct GroupStrains {
    Flags<HdFlag> flags;
    float largest = -std::numeric_limits<float>::infinity();  ///< of the strains of the positive side
    float smallest = std::numeric_limits<float>::infinity();  ///< of the negative side
    bool hasElastic = false;                                  ///< a spring without `kConcreteInelastic`
    bool hardenedBar = false;                                 ///< see `AddToStateStrains`

    void Add(Flags<HdFlag> springFlags, Sided strain) {
        flags |= springFlags;
        largest = std::max(largest, strain[Side::Positive]);
        smallest = std::min(smallest, strain[Side::Negative]);
        hasElastic |= !springFlags.HasAny(kConcreteInelastic);
    }
};

/// Gathers a spring for `SectionStateSummary` and `SectionStateBits`. A one-sided bar that has hardened counts as
/// yielded for as long as it is strained to its own side.
inline void AddToStateStrains(GroupStrains& strains, HdModel model, const HdStateRecord& state) {
    strains.Add(state.flags, Sided::Both(state.deformation));
    if (IsOneOf(model, HdModel::SSC, HdModel::SST)) {
        const Side side = model == HdModel::SSC ? Side::Positive : Side::Negative;
        strains.hardenedBar |= Beyond(side, state.deformation, 0) && state.HasReached(Stage::Crack, side);
    }
}

/// The strain ratio of a group's extreme strain on `side`; a ratio that is not finite counts as 0.
inline float StrainRatio(const SpringGroup& group, const GroupStrains& strains, Side side) {
    const float strain = side == Side::Positive ? strains.largest : strains.smallest;
    return DivideOr(strain, std::abs(ReferencePoint(group, side).deformation));
}

/// Whether the ratios of a group's extreme strains are finite, so that they are the extreme ratios of its springs.
/// Where one is not, as of an infinite strain, the springs are to be added one by one.
inline bool HasFiniteRatios(const SpringGroup& group, const GroupStrains& strains) {
    const auto finite = [&](Side side) {
        const float strain = side == Side::Positive ? strains.largest : strains.smallest;
        return std::isfinite(strain / std::abs(ReferencePoint(group, side).deformation));
    };
    if (group.model >= HdModel::CE2) return finite(Side::Positive);
    return (!CarriesLoad(group.model, Side::Positive) || finite(Side::Positive)) &&
           (!CarriesLoad(group.model, Side::Negative) || finite(Side::Negative));
}

/// Adds the springs of a group, or a single spring, gathered in `strains` with `bitOf` as in `IsSteelYielded`.
template <typename BitOf>
void AddToSummary(SectionSummary& summary, const SpringGroup& group, const GroupStrains& strains, BitOf bitOf) {
    const auto note = [&](SectionSummaryBit bit, bool holds) {
        if (holds) summary.bits.Set(bit);
    };
    const Flags<HdFlag> flags = strains.flags;
    if (group.model >= HdModel::CE2) {
        summary.maxConcreteRatio = std::max(summary.maxConcreteRatio, StrainRatio(group, strains, Side::Positive));
        note(SectionSummaryBit::HasConcrete, true);
        note(SectionSummaryBit::ConcreteCracked,
             flags.HasAny(bitOf(Stage::Crack, Side::Negative) | bitOf(Stage::Yield, Side::Negative)));
        note(SectionSummaryBit::ConcreteCrushed,
             flags.HasAny(bitOf(Stage::Yield, Side::Positive) | bitOf(Stage::Ultimate, Side::Positive)));
        return;
    }
    if (CarriesLoad(group.model, Side::Positive)) {
        summary.maxSteelRatio = std::max(summary.maxSteelRatio, StrainRatio(group, strains, Side::Positive));
    }
    if (CarriesLoad(group.model, Side::Negative)) {
        summary.minSteelRatio = std::min(summary.minSteelRatio, StrainRatio(group, strains, Side::Negative));
    }
    note(SectionSummaryBit::HasSteel, true);
    note(SectionSummaryBit::SteelYieldedPositive, IsSteelYielded(group.model, flags, Side::Positive, bitOf));
    note(SectionSummaryBit::SteelYieldedNegative, IsSteelYielded(group.model, flags, Side::Negative, bitOf));
    if (strains.hardenedBar) {
        note(group.model == HdModel::SSC ? SectionSummaryBit::SteelYieldedPositive
                                         : SectionSummaryBit::SteelYieldedNegative,
             true);
    }
}

/// Adds a group gathered by `AddToStateStrains` to the current summary; `run` gives its springs again where its
/// ratios are not finite.
inline void AddToStateSummary(SectionSummary& summary, const SpringRun& run, const GroupStrains& strains) {
    constexpr auto branchBit = [](Stage stage, Side side) { return BranchBit(stage, side); };
    if (run.group.springCount == 0) return;
    if (HasFiniteRatios(run.group, strains)) return AddToSummary(summary, run.group, strains, branchBit);
    for (std::uint32_t i = 0; i < run.group.springCount; ++i) {
        GroupStrains one;
        AddToStateStrains(one, run.group.model, run.State(i));
        AddToSummary(summary, run.group, one, branchBit);
    }
}

enum class SectionStateBit : std::uint8_t {
    ConcreteCracked = 0x1,
    ConcreteCrushed = 0x2,
    SteelYieldedPositive = 0x4,
    SteelYieldedNegative = 0x8,
    HalfOfSteelYielded = 0x10,
    MostOfSteelYielded = 0x20,  ///< more than 70 %
    Exhausted = 0x40,           ///< more than 95 %, or no concrete spring is elastic any more
    SectionYielded = 0x80,
};
/// For the binary results file.
Flags<SectionStateBit> SectionStateBits(const SectionComponent& section);

/// `SectionStateBits` gathered group by group, for a walk that reads the springs for more than the bits. `Finish`
/// reads the head's yielded area and yield curvature, so it comes after they have been kept.
class SectionStateBitsOf {
public:
    /// The group's springs gathered by `AddToStateStrains`.
    void Add(const SpringGroup& group, const GroupStrains& strains) {
        using enum SectionStateBit;
        constexpr auto branchBit = [](Stage stage, Side side) { return BranchBit(stage, side); };
        if (group.springCount == 0) return;
        if (group.IsSteel()) {
            Note(SteelYieldedPositive, IsSteelYielded(group.model, strains.flags, Side::Positive, branchBit));
            Note(SteelYieldedNegative, IsSteelYielded(group.model, strains.flags, Side::Negative, branchBit));
        } else if (group.IsConcrete()) {
            Note(ConcreteCracked, strains.flags.HasAny(BranchBit(Stage::Crack, Side::Negative)));
            Note(ConcreteCrushed, strains.flags.HasAny(kConcreteCrushed));
            hasElasticConcrete_ |= strains.hasElastic;
        }
    }
    Flags<SectionStateBit> Finish(const SectionComponent& section);

private:
    void Note(SectionStateBit bit, bool holds) {
        if (holds) bits_.Set(bit);
    }
    Flags<SectionStateBit> bits_;
    bool hasElasticConcrete_ = false;
};

/// What the results of a step read of a section, taken in the pass that ends the step.
struct SectionReadout {
    SectionSummary summary;
    Flags<SectionStateBit> bits;
    double energy{};
};

/// Steel that yields or reaches its ultimate point, and concrete that cracks or crushes.
DamageClasses DamageOf(const SectionComponent& section);

}  // namespace kovra
