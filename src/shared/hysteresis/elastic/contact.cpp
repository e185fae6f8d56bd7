/*
 * Turns a deformation increment into a force for springs whose corners are gaps or a change of
 * sign. Each rule forms the target as old deformation plus increment, changes branch if the target
 * has left the present line, and then moves the state there. ET1 and EC1 have their one corner at
 * zero; EL0 and EM0 keep the touching side in the flag `kPositiveContact`. The initialisers of EL0
 * and EM0 must run before their rules, since they store the starting branch and the forces or
 * deformations of the corners. They read `initialStiffness`, which has to be set by then.
 */
#include "shared/hysteresis/elastic/contact.h"

#include <algorithm>

namespace kovra {
namespace {

// A cleared flag reads as the negative side, also while the gap is open, so the answer has a
// meaning only in contact.
Side ContactSide(const HdStateRecord& state) {
    return state.flags.Has(kPositiveContact) ? Side::Positive : Side::Negative;
}

/// The end of the gap that the deformation has passed, if any.
std::optional<Side> SideBeyondGap(Sided gapEnd, float deformation) {
    // A target exactly on a gap end is not past it, so the gap stays open there.
    for (Side side : kSides) {
        if (Beyond(side, deformation, gapEnd[side])) return side;
    }
    return std::nullopt;
}

/// Where the segment that begins at this point begins.
float SegmentStart(const Em0Hd& hd, const Em0State& state, int point, Side side) {
    // The state holds deformations from point 1 on; point 0 is the gap end and comes from the
    // record.
    return point == 0 ? hd.gapEnd[side] : state.PointDeformation(point)[side];
}

// Changes branch, slope and flags but not the deformation. `Continue` asks for another pass, which
// tests the target against the new segment.
Step EnterSegment(const Em0Hd& hd, Em0State& state, int point, Side side) {
    EnterBranch(state, kEm0Segments.at(point), hd.Point(point, side).ratio * state.initialStiffness);
    state.flags.Set(Em0HistoryBit(point, side));
    state.flags.Set(kPositiveContact, side == Side::Positive);
    return Step::Continue;
}

Step OnSegment(const Em0Hd& hd, Em0State& state, int point, float target) {
    const Side side = ContactSide(state);
    // One corner is passed at a time. With corners at 1 and 2 and a target of 2.5, segment 0 hands
    // over to segment 1, that one to segment 2, and only there is the force computed.
    if (hd.HasPoint(point + 1) && Beyond(side, target, SegmentStart(hd, state, point + 1, side))) {
        return EnterSegment(hd, state, point + 1, side);
    }
    const HdPoint start{hd.Point(point, side).force, SegmentStart(hd, state, point, side)};
    // Leaving outwards needs a target strictly past the corner, while staying includes the corner
    // itself. A target on a corner therefore cannot send the state back and forth between two
    // segments.
    if (AtOrBeyond(side, target, start.deformation)) {
        MoveTo(state, target, Line{start, state.stiffness}.ForceAt(target));
        return Step::Done;
    }
    // Unloading steps back one segment at a time. From the first it opens the gap, and the next
    // pass may close it on the opposite side.
    if (point > 0) return EnterSegment(hd, state, point - 1, side);
    EnterBranch(state, Em0Branch::Open, 0);
    state.flags.Clear(kPositiveContact);
    return Step::Continue;
}

}  // namespace

HdInitBits Init_ET1(const UniaxialHd& /*hd*/, HdStateRecord& /*state*/) {
    return HdInitBit::NoPositiveStrength;
}

void Rule_ET1(const UniaxialHd& /*hd*/, HdStateRecord& state, const RuleInput& input) {
    const float target = state.deformation + input.increment;
    const bool open = state.IsOn(Stage::Yield, Side::Positive);
    // Both tests are strict, so a target of exactly 0 keeps the line the state came along.
    if (open ? target < 0 : target > 0) {
        state.SetBranch(open ? Stage::Elastic : Stage::Yield, Side::Positive);
        SetStiffness(state, open ? state.initialStiffness : 0.0f);
    }
    MoveTo(state, target, state.stiffness == 0 ? 0.0f : state.stiffness * target);
}

HdInitBits Init_EC1(const Ec1Hd& hd, HdStateRecord& /*state*/) {
    return hd.negativeRatio == 0 ? HdInitBit::NoNegativeStrength : HdInitBits{};
}

void Rule_EC1(const Ec1Hd& hd, HdStateRecord& state, const RuleInput& input) {
    const float target = state.deformation + input.increment;
    // The side is remembered in a flag because a target of 0 belongs to either line. With k0 = 100
    // and a ratio of 0.5, going from 1 to -2 sets the flag and the stiffness 50, and the force
    // becomes -100.
    if (state.flags.Has(kEc1OnNegativeSide) ? target > 0 : target < 0) {
        const bool negative = target < 0;
        state.flags.Set(kEc1OnNegativeSide, negative);
        state.SetBranch(negative && hd.negativeRatio == 0 ? Stage::Yield : Stage::Elastic, Side::Negative);
        SetStiffness(state, (negative ? hd.negativeRatio : 1.0f) * state.initialStiffness);
    }
    // Zero times a negative target would give -0, so a line without stiffness writes a plain 0.
    MoveTo(state, target, state.stiffness == 0 ? 0.0f : state.stiffness * target);
}

HdInitBits Init_EL0(const El0Hd& hd, El0State& state) {
    if (hd.HasGap()) {
        state.SetBranch(El0Branch::Open);
        state.stiffness = hd.gapRatio * state.initialStiffness;
        // The contact lines start from these forces, which keeps the force continuous at the gap
        // ends. A gap ratio of 0.1, k0 = 100 and a gap end of 0.02 give a force of 0.2.
        for (Side side : kSides) state.gapEndForce[side] = state.stiffness * hd.gapEnd[side];
    } else {
        state.flags = kPositiveContact;
    }
    return hd.gapRatio == 0 ? HdInitBit::Gap : HdInitBits{};
}

void Rule_EL0(const El0Hd& hd, El0State& state, const RuleInput& input) {
    const float target = state.deformation + input.increment;
    const auto isOpen = [&] { return state.Branch<El0Branch>() == El0Branch::Open; };
    // Contact is left first and the gap examined afterwards, so one call can cross the whole gap.
    // With ends at ±0.02, going from 0.05 to -0.05 opens the gap here and closes it on the
    // negative side below.
    if (!isOpen() && !AtOrBeyond(ContactSide(state), target, hd.gapEnd[ContactSide(state)])) {
        EnterBranch(state, El0Branch::Open, hd.gapRatio * state.initialStiffness);
        state.flags.Clear(kPositiveContact);
    }
    if (isOpen()) {
        const auto side = SideBeyondGap(hd.gapEnd, target);
        if (!side) return MoveTo(state, target, hd.gapRatio == 0 ? 0.0f : state.stiffness * target);
        EnterBranch(state, El0Branch::Contact, BySide(*side, 1.0f, hd.negativeRatio) * state.initialStiffness);
        state.flags.Set(kPositiveContact, side == Side::Positive);
    }
    const Side side = ContactSide(state);
    MoveTo(state, target, Line{{state.gapEndForce[side], hd.gapEnd[side]}, state.stiffness}.ForceAt(target));
}

HdInitBits Init_EM0(const Em0Hd& hd, Em0State& state) {
    // The order must be outwards, since each point is found from the deformation of the one
    // before. From a gap end of 0.01 with force 0, a slope of 1000 reaches a force of 20 at 0.03.
    for (int point = 1; hd.HasPoint(point); ++point) {
        for (Side side : kSides) {
            const TurningPoint before = hd.Point(point - 1, side);
            const Line segment{{before.force, SegmentStart(hd, state, point - 1, side)},
                               before.ratio * state.initialStiffness};
            state.PointDeformation(point)[side] = segment.DeformationAt(hd.Point(point, side).force);
        }
    }
    state.SetBranch(hd.HasGap() ? Em0Branch::Open : Em0Branch::Segment1);
    state.flags.Set(kPositiveContact, !hd.HasGap());
    state.stiffness = hd.HasGap() ? 0.0f : hd.initialRatio.positive * state.initialStiffness;
    return HdInitBit::Gap;
}

void Rule_EM0(const Em0Hd& hd, Em0State& state, const RuleInput& input) {
    const float target = state.deformation + input.increment;
    RunBranches(state, target, [&] {
        const auto branch = state.Branch<Em0Branch>();
        if (branch == Em0Branch::Open) {
            if (const auto side = SideBeyondGap(hd.gapEnd, target)) return EnterSegment(hd, state, 0, *side);
            MoveTo(state, target, 0);
        } else if (const auto* found = std::ranges::find(kEm0Segments, branch); found != kEm0Segments.end()) {
            // The position in `kEm0Segments` is also the number of the point where the segment
            // begins.
            return OnSegment(hd, state, static_cast<int>(found - kEm0Segments.begin()), target);
        } else {
            AdvanceOnUnknownBranch(state, input.increment);
        }
        return Step::Done;
    });
}

}  // namespace kovra
