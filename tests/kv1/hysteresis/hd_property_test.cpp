/*
 * Drives hysteresis models through deformations and checks their force and stored state.
 * HdCycleTest compares them with points worked out by hand, while HdPropertyTest runs seeded
 * random histories through a Trial and checks rules such as continuity, mirror symmetry and the
 * absence of negative work, with exemptions set by the sample. A step is first iterated and then
 * committed; unless rollback is off or the model is exempt from it, a try that was not committed
 * must leave nothing behind. A linear model is instantiated at the end.
 */
#include <algorithm>
#include <cmath>
#include <random>

#include "kv1/hysteresis/hd_fixture.h"

// What every hysteresis model has to do, whatever its history.

namespace kovra::kv1 {
namespace {

constexpr unsigned kHistories = 40;
// The closed-cycle test reads history[21], and legs that do not move are dropped from a history,
// so this has to stay well above 22.
constexpr int kLegs = 40;

// A sample's table function takes precedence over its line, which then is not parsed here. A
// template because both HdCycle and HdSample have these two members.
template <typename Case>
DrivenHd Virgin(const Case& testCase) {
    return DrivenHd(testCase.table ? testCase.table() : TableOf(testCase.line));
}

/// Random deformations on a grid of powers of two, so that their sums and differences are exact. The range widens
/// as the history goes on, and half of the legs are short, which nests the loops.
std::vector<float> RandomHistory(float amplitude, unsigned seed) {
    std::mt19937 random(seed);
    // An amplitude of 12 has floor(log2) = 3, so the grid is 2^-7 = 1/128, between 1/1024 and
    // 1/2048 of the amplitude.
    const float grid = std::exp2(std::floor(std::log2(amplitude)) - 10);
    // Uniform in -1 to 1 by steps of 0.0001. The standard fixes the sequence of mt19937 but not
    // the algorithms of its distributions, so plain arithmetic gives the same draws with any
    // library.
    const auto uniform = [&] { return static_cast<float>(random() % 20001) / 10000 - 1; };
    std::vector<float> history;
    float last = 0;
    for (int leg = 0; leg < kLegs; ++leg) {
        // With seed 0 the range grows from 1/30 of the amplitude to all of it at leg 29; with seed
        // 19 it starts at 20/30 and is full from leg 10.
        const float range = amplitude * std::min(1.0f, static_cast<float>(leg + 1 + seed % 20) / 30);
        const float wanted = random() % 2 ? range * uniform() : last + 0.2f * range * uniform();
        const float next = std::round(std::clamp(wanted, -amplitude, amplitude) / grid) * grid;
        if (next != last) history.push_back(last = next);
    }
    return history;
}

// One model under test together with its sample. It keeps a reference to the sample, which must
// outlive it, but holds the DrivenHd by value, so the tests can copy a Trial to follow two paths
// from one state.
class Trial {
public:
    explicit Trial(const HdSample& sample) : sample_(sample), hd_(Virgin(sample)) {}

    float Deformation() const { return hd_.State().deformation; }
    float Force() const { return hd_.Force(); }
    DrivenHd& Hd() { return hd_; }
    /// What differences in force are measured against.
    float ForceScale() const { return std::max({hd_.State().maxForce, -hd_.State().minForce, 1e-20f}); }

    UniaxialResult IterateTo(float deformation) {
        // The companion value depends on where the step starts and where it ends, so it is
        // evaluated before the state moves. Nothing is committed here; MoveTo does that.
        return hd_.IterateTo(deformation, sample_.companion ? sample_.companion(Deformation(), deformation) : 0.0f);
    }
    UniaxialResult MoveTo(float deformation) {
        const UniaxialResult result = IterateTo(deformation);
        hd_.Commit();
        return result;
    }
    /// Moves in equal steps and returns the work done.
    double SweepTo(float deformation, int steps) {
        const float start = Deformation();
        double work = 0;
        for (int i = 1; i <= steps; ++i) {
            const HdPoint before = hd_.State().Point();
            MoveTo(i == steps ? deformation : std::lerp(start, deformation, static_cast<float>(i) / steps));
            // Trapezoid rule: with a stiffness of 100, one step from 0 to 2 adds 0.5·(0 + 200)·2 =
            // 200. It is exact while the step stays on one straight line.
            work += 0.5 * (before.force + Force()) * (Deformation() - before.deformation);
        }
        return work;
    }

private:
    const HdSample& sample_;
    DrivenHd hd_;
};

/// A step of nothing, of next to nothing, or onto one of the deformations that the state has stored.
float AwkwardTarget(Trial& trial, float amplitude, std::mt19937& random) {
    const float now = trial.Deformation();
    const float direction = random() % 2 ? 1.0f : -1.0f;
    switch (random() % 5) {
        case 0: return now;
        // Aiming at twice the amplitude keeps the bound beyond any deformation in range, so the
        // result is the neighbouring float in the chosen direction.
        case 1: return std::nextafter(now, direction * 2 * amplitude);
        case 2: return now + direction * 1e-6f * amplitude;
        default: {
            const std::vector<float> words = trial.Hd().Words();
            const float word = words[random() % words.size()];
            // The words include forces and stiffnesses as well as deformations. One beyond the
            // amplitude, or one that is not a number, becomes a step to zero.
            return std::abs(word) <= amplitude ? word : 0.0f;
        }
    }
}

testing::AssertionResult IsSound(const DrivenHd& hd) {
    if (hd.State().flags.Has(HdFlag::Trace)) return testing::AssertionFailure() << "unknown branch";
    const std::vector<float> words = hd.Words();
    const auto bad = std::ranges::find_if_not(words, [](float word) { return std::isfinite(word); });
    if (bad == words.end()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << *bad << " at byte " << 8 + 4 * (bad - words.begin());
}

std::string Where(unsigned seed, const Trial& trial) {
    return "history " + std::to_string(seed) + " at " + std::to_string(trial.Deformation());
}

TEST_P(HdCycleTest, PassesThroughTheHandWorkedPoints) {
    const HdCycle& cycle = GetParam();
    DrivenHd hd = Virgin(cycle);
    hd.Manager().SetNoRollback(cycle.noRollback);
    // The tolerance is relative to the largest force of the cycle, because points with zero force
    // would otherwise allow no deviation at all.
    float largest = 0;
    for (const CyclePoint& point : cycle.points) largest = std::max(largest, std::abs(point.force));
    for (std::size_t i = 0; i < cycle.points.size(); ++i) {
        const CyclePoint& point = cycle.points[i];
        hd.MoveTo(point.deformation, point.companion);
        ASSERT_NEAR(hd.Force(), point.force, cycle.tolerance * largest) << "point " << i << ": " << point.deformation;
        ASSERT_TRUE(IsSound(hd)) << "point " << i;
    }
}

TEST_P(HdPropertyTest, StaysSoundAndReportsEveryChangeOfStiffness) {
    const HdSample& sample = GetParam();
    for (unsigned seed = 0; seed < 2 * kHistories; ++seed) {
        std::mt19937 random(seed);
        Trial trial(sample);
        // Every fourth seed, 3, 7, 11 and so on, runs with rollback switched off.
        trial.Hd().Manager().SetNoRollback(seed % 4 == 3);
        double assembled = trial.Hd().State().stiffness;
        for (float next : RandomHistory(sample.amplitude, seed)) {
            for (int i = 0; i < 3; ++i) {
                const float target = i == 0 ? next : AwkwardTarget(trial, sample.amplitude, random);
                const UniaxialResult result = trial.IterateTo(target);
                if (random() % 2) trial.Hd().Commit();
                // The sum stands for a member that adds up the reported changes. It counts
                // uncommitted tries too, so a later try must report its change from the stiffness
                // last handed out, not from the committed one.
                if (result.stiffnessChanged) assembled += result.stiffnessChange;
                const HdStateRecord& state = trial.Hd().State();
                ASSERT_TRUE(IsSound(trial.Hd())) << Where(seed, trial);
                ASSERT_NEAR(state.deformation, target, 1e-5 * sample.amplitude) << Where(seed, trial);
                // EXPECT_FLOAT_EQ and its ASSERT twin allow four units in the last place, which is
                // next to nothing around zero. Adding 1 turns that into an absolute tolerance of a
                // few 1e-7.
                ASSERT_FLOAT_EQ(1 + static_cast<float>(assembled - state.stiffness), 1) << Where(seed, trial);
            }
        }
    }
}

TEST_P(HdPropertyTest, AnIncrementTooSmallToMoveTheDeformationKeepsTheForce) {
    const HdSample& sample = GetParam();
    // The dispatch below is the uniaxial one, so HDs of another kind are passed over, as are
    // samples exempt from continuity.
    if (sample.exempt.Has(Exempt::Continuity) || Virgin(sample).Manager().Hd(0).Kind() != HdKind::Uniaxial) return;
    for (unsigned seed = 0; seed < kHistories; ++seed) {
        Trial trial(sample);
        for (float next : RandomHistory(sample.amplitude, seed)) {
            trial.MoveTo(next);
            const HdPoint before = trial.Hd().State().Point();
            // A quarter of the spacing of floats there, in either direction: the deformation cannot tell it.
            const double lost = std::ldexp(std::abs(double{next}), -26) * (seed % 2 ? 1 : -1);
            const float companion = sample.companion ? sample.companion(next, next) : 0.0f;
            // IterateTo takes a target as a float, which cannot express so small an increment. The
            // rule is therefore called directly with the increment as a double.
            trial.Hd().Manager().UniaxialRuleDispatch(0, lost, companion);
            ASSERT_TRUE(IsSound(trial.Hd())) << Where(seed, trial);
            ASSERT_EQ(trial.Deformation(), before.deformation) << Where(seed, trial);
            ASSERT_NEAR(trial.Force(), before.force, 1e-5f * trial.ForceScale()) << Where(seed, trial);
        }
    }
}

TEST_P(HdPropertyTest, AnOvershootWithinAStepLeavesNoTrace) {
    const HdSample& sample = GetParam();
    if (RowOf(Virgin(sample).Model()).rollback == Rollback::Exempt) return;
    for (unsigned seed = 0; seed < kHistories; ++seed) {
        Trial direct(sample);
        for (float next : RandomHistory(sample.amplitude, seed)) {
            Trial overshot = direct;
            // Overshoots by half the leg: on the way from 2 to 6 it first tries 8. The copy is
            // never committed, yet its words must then equal those of the direct path exactly,
            // without a tolerance.
            overshot.IterateTo(next + (next - direct.Deformation()) / 2);
            overshot.IterateTo(next);
            direct.MoveTo(next);
            ASSERT_EQ(overshot.Hd().Words(), direct.Hd().Words()) << Where(seed, direct);
        }
    }
}

TEST_P(HdPropertyTest, TheForceIsContinuous) {
    const HdSample& sample = GetParam();
    if (sample.exempt.Has(Exempt::Continuity)) return;
    for (unsigned seed = 0; seed < kHistories; ++seed) {
        Trial trial(sample);
        const HdStateRecord& state = trial.Hd().State();
        // Taken once from the virgin state. The larger stiffness counts because the first branch
        // need not have the initial stiffness, as with a gap that starts soft.
        const float steepest = sample.steepest * std::max(state.initialStiffness, state.stiffness);
        for (float next : RandomHistory(sample.amplitude, seed)) {
            const float start = trial.Deformation();
            // The first step of a leg is tiny, because jumps lurk at reversals.
            for (int i = 0; i <= 64; ++i) {
                const HdPoint before = state.Point();
                trial.MoveTo(std::lerp(start, next, i == 0 ? 1.0f / 1024 : static_cast<float>(i) / 64));
                const float allowed = steepest * std::abs(state.deformation - before.deformation);
                ASSERT_NEAR(state.force, before.force, allowed + 1e-3f * trial.ForceScale()) << Where(seed, trial);
            }
        }
    }
}

TEST_P(HdPropertyTest, SplittingALegKeepsTheForce) {
    const HdSample& sample = GetParam();
    if (sample.exempt.Has(Exempt::Splitting)) return;
    for (unsigned seed = 0; seed < kHistories; ++seed) {
        Trial whole(sample);
        for (float next : RandomHistory(sample.amplitude, seed)) {
            // The copy has to be made before the whole leg moves, so that one step and eight steps
            // start from the same committed state.
            Trial split = whole;
            whole.MoveTo(next);
            split.SweepTo(next, 8);
            ASSERT_NEAR(split.Force(), whole.Force(), 1e-3f * whole.ForceScale()) << Where(seed, whole);
        }
    }
}

TEST_P(HdPropertyTest, AClosedCycleDoesNoNegativeWork) {
    const HdSample& sample = GetParam();
    if (sample.exempt.Has(Exempt::Work)) return;
    constexpr int kSteps = 128;
    for (unsigned seed = 0; seed < kHistories; ++seed) {
        Trial trial(sample);
        const std::vector<float> history = RandomHistory(sample.amplitude, seed);
        // Between 0 and 19 legs of prior history, depending on the seed, so the cycle between a
        // and b is also tried on worn states.
        for (unsigned i = 0; i < seed % 20; ++i) trial.MoveTo(history[i]);
        const float a = history[20];
        const float b = history[21];
        // Two cycles let the loop settle, so that the third closes in force as well.
        for (float next : {a, b, a, b, a}) trial.MoveTo(next);
        const float forceBefore = trial.Force();
        double work = trial.SweepTo(b, kSteps);
        work += trial.SweepTo(a, kSteps);
        // A loop that misses closing by some force can show about that force times its width as
        // spurious negative work, so the gap is added to the allowance.
        const float slack = std::abs(trial.Force() - forceBefore) + 1e-3f * trial.ForceScale();
        ASSERT_GE(work, -slack * std::abs(a - b)) << Where(seed, trial);
    }
}

TEST_P(HdPropertyTest, AMirroredHistoryGivesAMirroredResponse) {
    const HdSample& sample = GetParam();
    // An asymmetric sample can still be tested if it supplies a line with its sides exchanged; the
    // mirrored trial then uses that line.
    if (sample.exempt.Has(Exempt::Mirror) && sample.swapped.empty()) return;
    HdSample mirror = sample;
    if (!sample.swapped.empty()) mirror.line = sample.swapped;
    for (unsigned seed = 0; seed < kHistories; ++seed) {
        Trial trial(sample);
        Trial mirrored(mirror);
        for (float next : RandomHistory(sample.amplitude, seed)) {
            trial.MoveTo(next);
            mirrored.MoveTo(-next);
            ASSERT_NEAR(mirrored.Force(), -trial.Force(), 1e-3f * trial.ForceScale()) << Where(seed, trial);
        }
    }
}

// The stiffness is the product 20·5 = 100, hence 200 at 2 and -100 at -1.
INSTANTIATE_TEST_SUITE_P(Linear, HdCycleTest, testing::Values(HdCycle{"U1 EL1 20 5", {{2, 200}, {-1, -100}}}),
                         NameByModel{});
INSTANTIATE_TEST_SUITE_P(Linear, HdPropertyTest, testing::Values(HdSample{"U1 EL1 100"}), NameByModel{});

}  // namespace
}  // namespace kovra::kv1
