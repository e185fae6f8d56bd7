#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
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

/// Whether a steel spring is yielded on `side`; `bitOf` is `BranchBit` for the current state and `HistoryBit` for
/// the worst.
template <typename BitOf>
bool IsSteelYielded(const SectionSpring& spring, Side side, BitOf bitOf) {
    const HdModel model = spring.group.model;
    Flags<HdFlag> yielded = bitOf(Stage::Yield, side);
    if (HasPlateau(model)) yielded |= bitOf(Stage::Crack, side) | bitOf(Stage::Ultimate, side);
    return CarriesLoad(model, side) && spring.state.flags.HasAny(yielded);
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

/// Adds what one spring contributes to a summary of strains `strain`, with `bitOf` as in `IsSteelYielded`.
template <typename BitOf>
void AddToSummary(SectionSummary& summary, const SectionSpring& spring, Sided strain, BitOf bitOf) {
    const auto ratio = [&](Side side) {
        return DivideOr(strain[side], std::abs(ReferencePoint(spring.group, side).deformation));
    };
    const auto note = [&](SectionSummaryBit bit, bool holds) {
        if (holds) summary.bits.Set(bit);
    };
    const Flags<HdFlag> flags = spring.state.flags;
    if (spring.group.model >= HdModel::CE2) {
        summary.maxConcreteRatio = std::max(summary.maxConcreteRatio, ratio(Side::Positive));
        note(SectionSummaryBit::HasConcrete, true);
        note(SectionSummaryBit::ConcreteCracked,
             flags.HasAny(bitOf(Stage::Crack, Side::Negative) | bitOf(Stage::Yield, Side::Negative)));
        note(SectionSummaryBit::ConcreteCrushed,
             flags.HasAny(bitOf(Stage::Yield, Side::Positive) | bitOf(Stage::Ultimate, Side::Positive)));
        return;
    }
    if (CarriesLoad(spring.group.model, Side::Positive)) {
        summary.maxSteelRatio = std::max(summary.maxSteelRatio, ratio(Side::Positive));
    }
    if (CarriesLoad(spring.group.model, Side::Negative)) {
        summary.minSteelRatio = std::min(summary.minSteelRatio, ratio(Side::Negative));
    }
    note(SectionSummaryBit::HasSteel, true);
    note(SectionSummaryBit::SteelYieldedPositive, IsSteelYielded(spring, Side::Positive, bitOf));
    note(SectionSummaryBit::SteelYieldedNegative, IsSteelYielded(spring, Side::Negative, bitOf));
}

/// A one-sided bar that has hardened counts as yielded for as long as it is strained to its own side.
inline void NoteHardenedBar(SectionSummary& summary, const SectionSpring& spring) {
    if (!IsOneOf(spring.group.model, HdModel::SSC, HdModel::SST)) return;
    const Side side = spring.group.model == HdModel::SSC ? Side::Positive : Side::Negative;
    if (Beyond(side, spring.state.deformation, 0) && spring.state.HasReached(Stage::Crack, side)) {
        summary.bits.Set(
            BySide(side, SectionSummaryBit::SteelYieldedPositive, SectionSummaryBit::SteelYieldedNegative));
    }
}

/// Adds what one spring contributes to `SectionStateSummary`.
inline void AddToStateSummary(SectionSummary& summary, const SectionSpring& spring) {
    AddToSummary(summary, spring, Sided::Both(spring.state.deformation),
                 [](Stage stage, Side side) { return BranchBit(stage, side); });
    NoteHardenedBar(summary, spring);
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

/// `SectionStateBits` gathered spring by spring, for a walk that reads the springs for more than the bits. `Finish`
/// reads the head's yielded area and yield curvature, so it comes after they have been kept.
class SectionStateBitsOf {
public:
    void Add(const SectionSpring& spring);
    Flags<SectionStateBit> Finish(const SectionComponent& section);

private:
    void Note(SectionStateBit bit, bool holds) {
        if (holds) bits_.Set(bit);
    }
    Flags<SectionStateBit> bits_;
    bool hasElasticConcrete_ = false;
};

inline void SectionStateBitsOf::Add(const SectionSpring& spring) {
    using enum SectionStateBit;
    constexpr auto branchBit = [](Stage stage, Side side) { return BranchBit(stage, side); };
    constexpr Flags<HdFlag> kCrushed{HdFlag::YieldPositive, HdFlag::UltimatePositive};
    constexpr auto kInelastic = kCrushed | Flags{HdFlag::CrackNegative, HdFlag::YieldNegative, HdFlag::MaterialSlack};
    if (spring.group.IsSteel()) {
        Note(SteelYieldedPositive, IsSteelYielded(spring, Side::Positive, branchBit));
        Note(SteelYieldedNegative, IsSteelYielded(spring, Side::Negative, branchBit));
    } else if (spring.group.IsConcrete()) {
        Note(ConcreteCracked, spring.state.IsOn(Stage::Crack, Side::Negative));
        Note(ConcreteCrushed, spring.state.flags.HasAny(kCrushed));
        hasElasticConcrete_ |= !spring.state.flags.HasAny(kInelastic);
    }
}

/// What the results of a step read of a section, taken in the pass that ends the step.
struct SectionReadout {
    SectionSummary summary;
    Flags<SectionStateBit> bits;
    double energy{};
};

/// Steel that yields or reaches its ultimate point, and concrete that cracks or crushes.
DamageClasses DamageOf(const SectionComponent& section);

}  // namespace kovra
