#include <algorithm>
#include <cmath>

#include "shared/hysteresis/materials/material.h"
#include "shared/hysteresis/section.h"

namespace kovra {
namespace {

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
void NoteHardenedBar(SectionSummary& summary, const SectionSpring& spring) {
    if (!IsOneOf(spring.group.model, HdModel::SSC, HdModel::SST)) return;
    const Side side = spring.group.model == HdModel::SSC ? Side::Positive : Side::Negative;
    if (Beyond(side, spring.state.deformation, 0) && spring.state.HasReached(Stage::Crack, side)) {
        summary.bits.Set(
            BySide(side, SectionSummaryBit::SteelYieldedPositive, SectionSummaryBit::SteelYieldedNegative));
    }
}

float StressOf(const SectionComponent& section, const SectionSpring& spring) {
    return section.IsStressForm() ? spring.state.force : DivideOr(spring.state.force, spring.group.area);
}

}  // namespace

double SectionEnergy(const SectionComponent& section) {
    double energy = 0;
    section.ForEachSpring([&](const SectionSpring& spring) { AddSpringEnergy(energy, spring); });
    return energy;
}

float MaxSpringStressDifference(const SectionComponent& a, const SectionComponent& b, float tolerance) {
    float largest = 0;
    a.ForEachSpring([&](const SectionSpring& bar) {
        if (!bar.group.IsSteel()) return;
        bool matched = false;
        b.ForEachSpring([&](const SectionSpring& other) {
            if (matched || !other.group.IsSteel()) return;
            matched = std::abs(other.position.x - bar.position.x) < tolerance &&
                      std::abs(other.position.y - bar.position.y) < tolerance;
            if (matched) largest = std::max(largest, std::abs(StressOf(a, bar) - StressOf(b, other)));
        });
    });
    return largest;
}

float YieldedSteelArea(const SectionComponent& section) {
    double area = 0;
    section.ForEachSpring([&](const SectionSpring& spring) {
        if (IsYieldingSteel(spring)) area += spring.group.area;
    });
    return static_cast<float>(area);
}

void AddToStateSummary(SectionSummary& summary, const SectionSpring& spring) {
    AddToSummary(summary, spring, Sided::Both(spring.state.deformation), BranchBit);
    NoteHardenedBar(summary, spring);
}

SectionSummary SectionStateSummary(const SectionComponent& section) {
    SectionSummary summary;
    section.ForEachSpring([&](const SectionSpring& spring) { AddToStateSummary(summary, spring); });
    return summary;
}

SectionSummary SectionPeakSummary(const SectionComponent& section) {
    SectionSummary summary;
    section.ForEachSpring([&](const SectionSpring& spring) {
        AddToSummary(summary, spring, {spring.state.maxDeformation, spring.state.minDeformation}, HistoryBit);
    });
    return summary;
}

void SectionStateBitsOf::Add(const SectionSpring& spring) {
    using enum SectionStateBit;
    constexpr Flags<HdFlag> kCrushed{HdFlag::YieldPositive, HdFlag::UltimatePositive};
    constexpr auto kInelastic = kCrushed | Flags{HdFlag::CrackNegative, HdFlag::YieldNegative, HdFlag::MaterialSlack};
    if (spring.group.IsSteel()) {
        Note(SteelYieldedPositive, IsSteelYielded(spring, Side::Positive, BranchBit));
        Note(SteelYieldedNegative, IsSteelYielded(spring, Side::Negative, BranchBit));
    } else if (spring.group.IsConcrete()) {
        Note(ConcreteCracked, spring.state.IsOn(Stage::Crack, Side::Negative));
        Note(ConcreteCrushed, spring.state.flags.HasAny(kCrushed));
        hasElasticConcrete_ |= !spring.state.flags.HasAny(kInelastic);
    }
}

Flags<SectionStateBit> SectionStateBitsOf::Finish(const SectionComponent& section) {
    using enum SectionStateBit;
    const float yieldedShare = DivideOr(section.head.yieldedArea, section.hd.steelArea);
    Note(HalfOfSteelYielded, yieldedShare > 0.5f);
    Note(MostOfSteelYielded, yieldedShare > 0.7f);
    Note(Exhausted, yieldedShare > 0.95f || (section.hd.concreteArea != 0 && !hasElasticConcrete_));
    Note(SectionYielded, section.head.yieldCurvature != 0);
    return bits_;
}

Flags<SectionStateBit> SectionStateBits(const SectionComponent& section) {
    SectionStateBitsOf bits;
    section.ForEachSpring([&](const SectionSpring& spring) { bits.Add(spring); });
    return bits.Finish(section);
}

}  // namespace kovra
