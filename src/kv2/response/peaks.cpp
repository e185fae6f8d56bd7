/*
 * Keeps the running extremes of the nodal vectors, reactions, story responses and limited
 * supports. Both entry points run the same pass over the current state and differ just in the rule
 * by which a value enters its slots. `InitializePeaks` has to come first, because the update rules
 * compare with what the slots already hold. Most quantities go through vectorizable loops; the
 * story peaks go one by one, since they also record the other direction's value at the same
 * moment.
 */
#include "kv2/response/peaks.h"

#include <algorithm>
#include <cmath>

#include "kv2/state/ground_motion.h"

namespace kovra::kv2 {

namespace {

/// How a new value enters a pair of peaks.
enum class PeakRule {
    // Overwrites both slots, whatever they held.
    Start,
    LargestMagnitude,  ///< monotonic loading: kept with its sign as the maximum; there is no minimum
    MaxAndMin,
};

// Tells the caller which slots the value went into, so that it can store companion values from the
// same step.
struct Taken {
    bool asMax;
    bool asMin;
};

Taken Take(PeakRule rule, float value, float& max, float& min) {
    const bool start = rule == PeakRule::Start;
    const bool both = rule == PeakRule::MaxAndMin;
    // Under `LargestMagnitude`, after a 3, a -2 changes nothing and a -4 becomes the maximum. The
    // comparisons are strict, so the first of equal peaks stays, along with its companions.
    const Taken taken{start || (both ? value > max : std::abs(value) > std::abs(max)), start || (both && value < min)};
    if (taken.asMax) max = value;
    if (taken.asMin) min = value;
    return taken;
}

/// As `Take` for each value; `min` may be empty. Each rule and each pair of spans has a loop of its own that stores
/// every slot, kept or not, so that the compiler can turn the comparisons into vector instructions.
template <typename ValueOf>
void TakeAll(PeakRule rule, std::span<float> max, std::span<float> min, ValueOf valueOf) {
    // Narrowed before the comparison, so that values are compared in the precision in which they
    // are kept.
    const auto value = [&valueOf](std::size_t i) { return static_cast<float>(valueOf(i)); };
    const std::size_t size = max.size();
    switch (rule) {
        case PeakRule::Start:
            for (std::size_t i = 0; i < size; ++i) max[i] = value(i);
            // Copies the stored maxima, which spares a second evaluation of each value.
            if (!min.empty()) std::copy_n(max.begin(), size, min.begin());
            return;
        case PeakRule::LargestMagnitude:
            // `min` is not touched and keeps what `Start` put there.
            for (std::size_t i = 0; i < size; ++i) {
                const float v = value(i);
                max[i] = std::abs(v) > std::abs(max[i]) ? v : max[i];
            }
            return;
        case PeakRule::MaxAndMin:
            // A quantity kept without minima gets a loop of its own, so that the one below needs
            // no test per slot. There `min` must be as long as `max`.
            if (min.empty()) {
                for (std::size_t i = 0; i < size; ++i) {
                    const float v = value(i);
                    max[i] = v > max[i] ? v : max[i];
                }
                return;
            }
            for (std::size_t i = 0; i < size; ++i) {
                const float v = value(i);
                max[i] = v > max[i] ? v : max[i];
                min[i] = v < min[i] ? v : min[i];
            }
            return;
    }
}

void TakeStoryPeaks(PeakRule rule, const RunContext& run) {
    const ModelHeader& header = run.Header();
    const StoryResponses& results = run.memory.stories;
    const bool turned = header.HasSpecificDirection() && header.Is3D();
    const bool hasX = results.x.IsActive();
    const bool hasY = results.y.IsActive();
    for (std::size_t i = 0; i < run.memory.peaks.stories.size(); ++i) {
        StoryPeak& peak = run.memory.peaks.stories[i];
        // The slots of a direction that does not deform stay 0, those paired with it too.
        if (rule == PeakRule::Start) peak = {};
        const float x = hasX ? results.x.block[i] : 0;
        const float y = hasY ? results.y.block[i] : 0;
        if (hasX) {
            const Taken byX = Take(rule, x, peak.xMax, peak.xMin);
            // This is y at the step in which x peaks, not the peak of y.
            if (byX.asMax) peak.yAtXMax = y;
            if (byX.asMin) peak.yAtXMin = y;
        }
        if (hasY) {
            const Taken byY = Take(rule, y, peak.yMax, peak.yMin);
            if (byY.asMax) peak.xAtYMax = x;
            if (byY.asMin) peak.xAtYMin = x;
        }
        if (!turned) continue;
        // Turns the pair into the specified direction and the one across it: with cos = 0.6, sin =
        // 0.8, x = 3 and y = 4, along is 1.8 + 3.2 = 5 and across is 2.4 - 2.4 = 0.
        Take(rule, header.directionCos * x + header.directionSin * y, peak.alongMax, peak.alongMin);
        Take(rule, header.directionCos * y - header.directionSin * x, peak.acrossMax, peak.acrossMin);
    }
}

void TakePeaks(PeakRule rule, const RunContext& run) {
    const RunPeaks& peaks = run.memory.peaks;
    const RunVectors& vectors = run.vectors;
    for (std::size_t i = 0; i < peaks.unbalance.size(); ++i) {
        // Kept as a magnitude, so one slot per equation is enough under either update rule.
        const auto magnitude = static_cast<float>(std::abs(vectors.unbalance[i]));
        peaks.unbalance[i] = rule == PeakRule::Start ? magnitude : std::max(peaks.unbalance[i], magnitude);
    }
    // The member pointer picks the same quantity from the maxima and the minima, so the two cannot
    // be mismatched. A quantity whose spans are empty costs no loop.
    const auto take = [&](std::span<float> Extremes::*quantity, auto valueOf) {
        TakeAll(rule, peaks.max.*quantity, peaks.min.*quantity, valueOf);
    };
    take(&Extremes::displacement, [&](std::size_t dof) { return vectors.displacement[dof]; });
    take(&Extremes::velocity, [&](std::size_t dof) { return vectors.velocity[dof]; });
    // The ground's component is added to make the peak one of absolute acceleration; displacement
    // and velocity are taken as they stand in the vectors.
    take(&Extremes::acceleration, [&](std::size_t dof) {
        return vectors.acceleration[dof] + GroundComponent(run.model, static_cast<int>(dof), run.Header().groundValues);
    });
    take(&Extremes::reactions, [&](std::size_t i) { return vectors.supportReactions[i]; });
    take(&Extremes::torsion, [&](std::size_t i) { return run.memory.stories.torsion.block[i]; });
    for (LimitedSupportRecord& support : run.model.limitedSupports) {
        Take(rule, support.force, support.maxForce, support.minForce);
    }
    TakeStoryPeaks(rule, run);
}

}  // namespace

void InitializePeaks(const RunContext& run) {
    TakePeaks(PeakRule::Start, run);
}

void UpdatePeaks(const RunContext& run) {
    TakePeaks(run.Header().IsMonotonic() ? PeakRule::LargestMagnitude : PeakRule::MaxAndMin, run);
}

}  // namespace kovra::kv2
