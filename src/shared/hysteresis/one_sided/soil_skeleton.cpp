/*
 * Builds the virgin skeleton and its degraded copy as four lines each, and finds where reloading
 * should aim and where a degraded line must give way to the virgin curve. Both skeletons are
 * derived afresh from the state, so the origin, the scale and the two factors must be up to date
 * before a target is chosen. The choice depends on how far the soil has been loaded and, if the
 * virgin curve is a bound, on which degraded corners lie above it.
 */
#include "shared/hysteresis/one_sided/soil_skeleton.h"

namespace kovra {
namespace {

using enum Stage;

Stage Next(Stage stage) {
    // Relies on the stages being numbered in loading order. Ultimate has no successor, so callers
    // must stop before it.
    return static_cast<Stage>(static_cast<int>(stage) + 1);
}

// Holds references to the record and the state, so it must not outlive them. Its skeletons are
// snapshots taken at construction.
class TargetChoice {
public:
    TargetChoice(const SgaHd& hd, const SgaState& state)
        : hd_(hd),
          state_(state),
          virgin_(SoilSkeleton::Virgin(hd, state)),
          degraded_(SoilSkeleton::Degraded(hd, state)),
          peak_{state.peakForce, state.maxDeformation} {}

    SoilTarget Free() const {
        if (Reached(Ultimate)) return Corner(Ultimate);
        if (Reached(Yield) || HasCracked()) {
            // Looks for the degraded point that carries the old peak force. With degraded corners
            // at 30 and 80, a peak of 50 falls on the cracked stretch; a peak of 90 is followed up
            // the yield line if that hardens, and otherwise the target is the yield corner.
            if (peak_.force < CornerForce(Crack)) return OnDegraded(Elastic, peak_.force);
            if (peak_.force < CornerForce(Yield)) return OnDegraded(Crack, peak_.force);
            const bool hardened = hd_.postYieldRatio > 0 && peak_.force > CornerForce(Yield);
            return hardened ? OnDegraded(Yield, peak_.force) : Corner(Yield);
        }
        if (hd_.crackForce != 0) {
            // Before cracking the target carries the lower of the degraded and the virgin crack
            // force.
            return CornerForce(Crack) <= hd_.crackForce ? Corner(Crack) : OnDegraded(Elastic, hd_.crackForce);
        }
        return CornerForce(Yield) <= hd_.yieldForce ? Corner(Yield) : OnDegraded(Crack, hd_.yieldForce);
    }

    SoilTarget Bounded() const {
        if (Reached(Ultimate)) return BoundedAfterUltimate();
        if (Reached(Yield)) return BoundedAfterYield();
        if (HasCracked()) return BoundedAfterCrack();
        return hd_.crackForce == 0 ? BoundedBeforeYield() : BoundedBeforeCrack();
    }

private:
    bool Reached(Stage stage) const { return state_.HasReached(stage, Side::Positive); }
    // With a crack force of zero the cracked stretch starts without any load, so having reached it
    // says nothing about earlier loading.
    bool HasCracked() const { return Reached(Crack) && hd_.crackForce != 0; }
    float CornerForce(Stage stage) const { return degraded_.Start(stage).force; }
    float CornerDeformation(Stage stage) const { return degraded_.Start(stage).deformation; }
    /// Whether the degraded corner at which this stretch starts lies above the virgin skeleton.
    bool SticksOut(Stage stage) const { return virgin_.IsBelow(degraded_.Start(stage)); }

    /// The first degraded stretch whose end lies above the virgin skeleton.
    std::optional<Stage> FirstStretchOut() const {
        // Looks at the end corners in loading order, so the result is the stretch on which
        // reloading would first break through the virgin skeleton.
        for (Stage stage : {Elastic, Crack, Yield}) {
            if (SticksOut(Next(stage))) return stage;
        }
        return std::nullopt;
    }

    SoilTarget Corner(Stage stage) const { return {degraded_.Start(stage), stage}; }
    // The last value marks the target as lying on the virgin skeleton, so that the walk goes on
    // there and not on the degraded copy.
    SoilTarget VirginCorner(Stage stage) const { return {virgin_.Start(stage), stage, true}; }
    SoilTarget OnDegraded(Stage stage, float force) const { return {degraded_.PointAt(stage, force), stage}; }
    SoilTarget OnVirginPlateau(Stage along) const {
        return {degraded_.PointAt(along, hd_.ultimateForce), Ultimate, true};
    }
    SoilTarget OnVirginYieldLine(Stage along) const {
        const auto crossing = degraded_.LineOf(along).Meets(virgin_.LineOf(Yield));
        if (!crossing) return VirginCorner(Ultimate);
        return {{virgin_.LineOf(Yield).ForceAt(*crossing), *crossing}, Yield, true};
    }
    bool PassesBelowUltimatePoint(Stage stage) const {
        return degraded_.LineOf(stage).ForceAt(state_.UltimateDeformation()) < hd_.ultimateForce;
    }

    SoilTarget BoundedAfterUltimate() const {
        const auto out = FirstStretchOut();
        if (!out) return Corner(Ultimate);
        // The stretch crosses the plateau only if it passes under the virgin ultimate corner and
        // ends beyond it. If not, that corner becomes the target.
        const bool meetsPlateau = CornerDeformation(Next(*out)) > state_.UltimateDeformation() &&
                                  (out == Elastic || PassesBelowUltimatePoint(*out));
        return meetsPlateau ? OnVirginPlateau(*out) : VirginCorner(Ultimate);
    }

    SoilTarget BoundedAfterYield() const {
        const auto out = FirstStretchOut();
        if (!out) {
            const float yield = CornerForce(Yield);
            const float ultimate = CornerForce(Ultimate);
            // With no corner outside, a peak above both degraded forces takes the higher corner,
            // one below both takes the ultimate corner, and one in between lies on the yield
            // stretch. Comparing with both ends covers rising and falling yield lines alike.
            if (peak_.force > yield && peak_.force > ultimate) return Corner(ultimate <= yield ? Yield : Ultimate);
            if (peak_.force < yield && peak_.force < ultimate) return Corner(Ultimate);
            return OnDegraded(Yield, peak_.force);
        }
        const bool meetsBeyondPeak =
            CornerDeformation(Next(*out)) > peak_.deformation &&
            (out == Elastic || peak_.force > degraded_.LineOf(*out).ForceAt(peak_.deformation));
        // The stretch would break through at or before the old peak, so the target is the peak
        // itself and reloading does not fall short of it.
        if (!meetsBeyondPeak) return {peak_, Yield, true};
        return PassesBelowUltimatePoint(*out) ? OnVirginPlateau(*out) : OnVirginYieldLine(*out);
    }

    SoilTarget BoundedAfterCrack() const {
        for (Stage stage : {Crack, Yield, Ultimate}) {
            // A corner that is above the virgin curve before the old peak makes the degraded path
            // too early, so reloading heads for the peak.
            if (SticksOut(stage) && CornerDeformation(stage) <= peak_.deformation) return {peak_, Crack, true};
        }
        if (peak_.force < CornerForce(Crack)) return OnDegraded(Elastic, peak_.force);
        // Goes from the top down, so the target is the highest corner that is inside the virgin
        // skeleton and below the peak force.
        for (Stage stage : {Ultimate, Yield}) {
            if (hd_.postYieldRatio >= 0 && !SticksOut(stage) && CornerForce(stage) < peak_.force) return Corner(stage);
        }
        const SoilTarget level = OnDegraded(Crack, peak_.force);
        // With a descending yield line the peak force may lie beyond the degraded yield corner,
        // where the cracked stretch no longer applies. The target then moves to where that
        // stretch, extended, meets the plateau or the virgin yield line.
        if (hd_.postYieldRatio >= 0 || level.point.deformation <= CornerDeformation(Yield)) return level;
        const SoilTarget plateau = OnVirginPlateau(Crack);
        return plateau.point.deformation > state_.UltimateDeformation() ? plateau : OnVirginYieldLine(Crack);
    }

    SoilTarget BoundedBeforeYield() const {
        // The degraded corner comes too early and too high, so the virgin yield corner takes its
        // place.
        if (SticksOut(Yield) && CornerDeformation(Yield) <= state_.yieldDeformation) return VirginCorner(Yield);
        if (CornerForce(Yield) >= hd_.yieldForce) return OnDegraded(Crack, hd_.yieldForce);
        return SticksOut(Yield) ? OnVirginYieldLine(Crack) : Corner(Yield);
    }

    SoilTarget BoundedBeforeCrack() const {
        if (CornerDeformation(Crack) >= state_.crackDeformation && CornerForce(Crack) > hd_.crackForce) {
            return OnDegraded(Elastic, hd_.crackForce);
        }
        return SticksOut(Crack) ? VirginCorner(Crack) : Corner(Crack);
    }

    const SgaHd& hd_;
    const SgaState& state_;
    const SoilSkeleton virgin_;
    const SoilSkeleton degraded_;
    const HdPoint peak_;
};

/// Where the line crosses one stretch of the skeleton, between that stretch's ends.
std::optional<SoilTarget> CrossingWith(const SoilSkeleton& virgin, Stage stage, const Line& line) {
    const auto crossing = line.Meets(virgin.LineOf(stage));
    if (!crossing || *crossing < virgin.Start(stage).deformation) return std::nullopt;
    // The plateau has no far end to check.
    if (stage != Ultimate && *crossing > virgin.Start(Next(stage)).deformation) return std::nullopt;
    return SoilTarget{{virgin.LineOf(stage).ForceAt(*crossing), *crossing}, stage, true};
}

}  // namespace

SoilSkeleton SoilSkeleton::Virgin(const SgaHd& hd, const SgaState& state) {
    const float k0 = state.initialStiffness;
    SoilSkeleton skeleton;
    // The elastic line is anchored at zero force, the others at the corner where they start; Start
    // and the scaling in Degraded build on these points.
    skeleton.lines_ = {Line{{0, state.zeroDeformation}, k0},
                       Line{{hd.crackForce, state.crackDeformation}, hd.postCrackRatio * k0},
                       Line{{hd.yieldForce, state.yieldDeformation}, hd.postYieldRatio * k0},
                       Line{{hd.ultimateForce, state.UltimateDeformation()}, 0}};
    return skeleton;
}

SoilSkeleton SoilSkeleton::Degraded(const SgaHd& hd, const SgaState& state) {
    const float scale = state.skeletonScale * state.strengthFactor;
    SoilSkeleton skeleton = Virgin(hd, state);
    for (Line& line : skeleton.lines_) {
        // Forces shrink by `scale` and deformations by scale / stiffnessFactor, which keeps
        // corners and slopes consistent. With scale 0.6 and stiffnessFactor 0.5, a corner at force
        // 100 and deformation 10 moves to 60 above gapForce and 12 past the origin, and the slope
        // falls from 10 to 5.
        const float reach = DivideOr((line.through.deformation - state.zeroDeformation) * scale, state.stiffnessFactor);
        line = {{hd.gapForce + scale * line.through.force, state.origin + reach}, state.stiffnessFactor * line.slope};
    }
    return skeleton;
}

float SoilSkeleton::ForceAt(float deformation) const {
    // A deformation right at a corner belongs to the stretch before it. Below the crack corner the
    // elastic line goes on without a lower bound.
    for (Stage stage : {Ultimate, Yield, Crack}) {
        if (deformation > Start(stage).deformation) return LineOf(stage).ForceAt(deformation);
    }
    return LineOf(Elastic).ForceAt(deformation);
}

std::optional<SoilTarget> ClipToVirginSkeleton(const SoilSkeleton& virgin, const Line& line, float start) {
    // A falling line is checked against the virgin yield stretch alone, and the crossing counts
    // only between the start and the end of the line. If there is none, the result is empty
    // whichever way the test goes.
    if (line.slope < 0) {
        const auto crossing = CrossingWith(virgin, Yield, line);
        const float x = crossing ? crossing->point.deformation : 0.0f;
        return x >= start && x <= line.through.deformation ? crossing : std::nullopt;
    }
    std::optional<SoilTarget> clipped;
    for (Stage stage : {Ultimate, Yield, Crack, Elastic}) {
        // Works back from the plateau, and each crossing found becomes the new end of the line.
        // Stretches that begin beyond that end, or that it does not rise to, are skipped, so what
        // remains is the earliest crossing found.
        const HdPoint end = clipped ? clipped->point : line.through;
        if (end.deformation < virgin.Start(stage).deformation) continue;
        if (end.force < virgin.LineOf(stage).ForceAt(end.deformation)) continue;
        if (const auto crossing = CrossingWith(virgin, stage, line)) clipped = crossing;
    }
    return clipped;
}

SoilTarget ChooseSoilTarget(const SgaHd& hd, const SgaState& state) {
    const TargetChoice choice(hd, state);
    return hd.Has(HdRecordFlag::BoundedByVirginCurve) ? choice.Bounded() : choice.Free();
}

}  // namespace kovra
