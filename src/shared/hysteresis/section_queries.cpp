/*
 * Answers questions about a section by walking its springs or groups and accumulating into a local
 * result, without writing to the section. The state queries gather the strains of a whole group
 * before they judge it, while the peak query judges spring by spring from recorded extremes. The
 * state bits also rest on the yielded area and yield curvature in the section head, which are not
 * recomputed here and must be current beforehand.
 */
#include <algorithm>
#include <cmath>

#include "shared/hysteresis/materials/material.h"
#include "shared/hysteresis/section.h"

namespace kovra {
namespace {

// In stress form the spring's force is already a stress, so dividing by the area would scale it
// twice.
float StressOf(const SectionComponent& section, const SectionSpring& spring) {
    return section.IsStressForm() ? spring.state.force : DivideOr(spring.state.force, spring.group.area);
}

}  // namespace

double SectionEnergy(const SectionComponent& section) {
    double energy = 0;
    section.ForEachSpring([&](const SectionSpring& spring) { AddSpringEnergy(energy, spring); });
    return energy;
}

// Pairs each steel spring of `a` with the first steel spring of `b` that lies within the tolerance
// on both axes; a bar without a partner is skipped, and the result is 0 if none pairs. Stresses
// keep their signs: 200 against -150 differs by 350.
float MaxSpringStressDifference(const SectionComponent& a, const SectionComponent& b, float tolerance) {
    float largest = 0;
    a.ForEachSpring([&](const SectionSpring& bar) {
        if (!bar.group.IsSteel()) return;
        bool matched = false;
        b.ForEachSpring([&](const SectionSpring& other) {
            // Returning ends just this call of the lambda, so the flag is what keeps later springs
            // from replacing the first match.
            if (matched || !other.group.IsSteel()) return;
            // The comparison is strict, so a tolerance of 0 matches nothing, not even equal
            // positions.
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

SectionSummary SectionStateSummary(const SectionComponent& section) {
    SectionSummary summary;
    section.ForEachGroup([&](const SpringRun& run) {
        GroupStrains strains;
        for (std::uint32_t i = 0; i < run.group.springCount; ++i)
            AddToStateStrains(strains, run.group.model, run.State(i));
        AddToStateSummary(summary, run, strains);
    });
    return summary;
}

SectionSummary SectionPeakSummary(const SectionComponent& section) {
    SectionSummary summary;
    section.ForEachSpring([&](const SectionSpring& spring) {
        GroupStrains one;
        // Takes the largest and smallest deformations so far, judged by history bits, so a spring
        // that has since unloaded still shows its peak.
        one.Add(spring.state.flags, {spring.state.maxDeformation, spring.state.minDeformation});
        AddToSummary(summary, spring.group, one, HistoryBit);
    });
    return summary;
}

// Call it after the groups have been added, as SectionStateBits does.
Flags<SectionStateBit> SectionStateBitsOf::Finish(const SectionComponent& section) {
    using enum SectionStateBit;
    const float yieldedShare = DivideOr(section.head.yieldedArea, section.hd.steelArea);
    // The shares build on each other: 0.8 meets the first two limits, 0.96 also the third, and
    // exactly 0.5 none.
    Note(HalfOfSteelYielded, yieldedShare > 0.5f);
    Note(MostOfSteelYielded, yieldedShare > 0.7f);
    // The area test keeps a section without concrete from counting as exhausted merely because no
    // elastic concrete was found.
    Note(Exhausted, yieldedShare > 0.95f || (section.hd.concreteArea != 0 && !hasElasticConcrete_));
    Note(SectionYielded, section.head.yieldCurvature != 0);
    return bits_;
}

Flags<SectionStateBit> SectionStateBits(const SectionComponent& section) {
    SectionStateBitsOf bits;
    section.ForEachGroup([&](const SpringRun& run) {
        GroupStrains strains;
        for (std::uint32_t i = 0; i < run.group.springCount; ++i)
            AddToStateStrains(strains, run.group.model, run.State(i));
        bits.Add(run.group, strains);
    });
    return bits.Finish(section);
}

}  // namespace kovra
