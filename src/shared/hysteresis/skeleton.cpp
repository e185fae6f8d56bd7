/*
 * Computes the corner deformations of a skeleton from its forces and stiffness ratios, and
 * evaluates one side of it at a given deformation. The Init functions need the initial stiffness
 * in the state and must run before Bilinear or Trilinear, which read the corners they store. Each
 * evaluation starts from SegmentAt, so the force, the loss of strength and the walk agree on which
 * stretch applies. Walk alone writes to a spring's state.
 */
#include "shared/hysteresis/skeleton.h"

namespace kovra {

bool HandsOutNoStiffness(const HdRecord& hd, float ratio) {
    return ratio == 0 || (ratio < 0 && !hd.Has(HdRecordFlag::SoftDescent));
}

HdInitBits SkeletonInitBits(const SkeletonHd& hd, Sided lastRatio) {
    HdInitBits bits;
    for (Side side : kSides) {
        if (hd.yieldForce[side] == 0) {
            // A side without strength is not examined for stiffness loss as well; the other side
            // still is.
            bits.Set(BySide(side, HdInitBit::NoPositiveStrength, HdInitBit::NoNegativeStrength));
        } else if (HandsOutNoStiffness(hd, lastRatio[side])) {
            bits.Set(HdInitBit::LosesStiffness);
        }
    }
    return bits;
}

bool LosesStiffnessBeyondUltimate(const QuadrilinearHd& hd) {
    const auto loses = [&](Side side) {
        // An ultimate value of 0 means that the side has no such point, so its ratio does not
        // count.
        return hd.ultimate[side] != 0 && HandsOutNoStiffness(hd, hd.postUltimateRatio[side]);
    };
    return loses(Side::Positive) || loses(Side::Negative);
}

HdInitBits InitBilinear(const SkeletonHd& hd, BilinearState& state) {
    for (Side side : kSides) state.yieldDeformation[side] = DivideOr(hd.yieldForce[side], state.initialStiffness);
    return SkeletonInitBits(hd);
}

HdInitBits InitTrilinear(const SkeletonHd& hd, TrilinearState& state) {
    const float k0 = state.initialStiffness;
    for (Side side : kSides) {
        state.crackDeformation[side] = DivideOr(hd.crackForce[side], k0);
        // With Fc = 100, Fy = 180, k0 = 100 and a post-crack ratio of 0.4, the crack lies at 1 and
        // the yield point at 1 + 80/40 = 3.
        state.yieldDeformation[side] =
            state.crackDeformation[side] +
            DivideOr(hd.yieldForce[side] - hd.crackForce[side], hd.postCrackRatio[side] * k0);
    }
    return SkeletonInitBits(hd);
}

float ZeroForceDeformation(HdPoint start, float ratio, float initialStiffness) {
    // From a force of 50 at deformation 2, with ratio -0.1 and k0 = 100, the slope is -10 and the
    // line reaches zero at 7.
    return ratio < 0 ? Line{start, ratio * initialStiffness}.DeformationAt(0) : 0.0f;
}

SkeletonSide::SkeletonSide(Side side, float initialStiffness, bool softDescent)
    : side_(side), initialStiffness_(initialStiffness), softDescent_(softDescent) {
    segments_[0] = {Stage::Elastic, {{}, initialStiffness}};
}

SkeletonSide& SkeletonSide::Add(Stage stage, HdPoint corner, float ratio) {
    // Stretches must be added from the origin outwards, as SegmentAt relies on that order. The
    // array holds four with the elastic one, so a fourth call makes `at` throw.
    segments_.at(count_++) = {stage, {corner, ratio * initialStiffness_}};
    return *this;
}

SkeletonSide SkeletonSide::Bilinear(const SkeletonHd& hd, const BilinearState& state, Side side) {
    return SkeletonSide(side, state.initialStiffness, hd.Has(HdRecordFlag::SoftDescent))
        .Add(Stage::Yield, {hd.yieldForce[side], state.yieldDeformation[side]}, hd.postYieldRatio[side]);
}

SkeletonSide SkeletonSide::Trilinear(const SkeletonHd& hd, const TrilinearState& state, Side side) {
    return SkeletonSide(side, state.initialStiffness, hd.Has(HdRecordFlag::SoftDescent))
        .Add(Stage::Crack, {hd.crackForce[side], state.crackDeformation[side]}, hd.postCrackRatio[side])
        .Add(Stage::Yield, {hd.yieldForce[side], state.yieldDeformation[side]}, hd.postYieldRatio[side]);
}

const SkeletonSegment& SkeletonSide::SegmentAt(float deformation) const {
    // Searches from the outermost stretch inwards and falls back to the elastic one untested,
    // which therefore also serves deformations on the opposite side. With positive corners at 1
    // and 3, a deformation of 3 is still cracked, 3.5 is yielded and -2 is elastic.
    int index = count_ - 1;
    while (index > 0 && !Beyond(side_, deformation, segments_[index].line.through.deformation)) --index;
    return segments_[index];
}

bool SkeletonSide::IsStrengthLostAt(float deformation) const {
    const Line& line = SegmentAt(deformation).line;
    // The slope test comes first, so a flat line is never asked where it crosses zero force.
    return line.slope < 0 && AtOrBeyond(side_, deformation, line.DeformationAt(0));
}

float SkeletonSide::ForceAt(float deformation) const {
    return IsStrengthLostAt(deformation) ? 0.0f : SegmentAt(deformation).line.ForceAt(deformation);
}

void SkeletonSide::Walk(HdStateRecord& state, float deformation) const {
    const SkeletonSegment& segment = SegmentAt(deformation);
    // One large increment can skip stretches, so the history of every stretch passed is set, not
    // just the last. The pointer comparison holds because `segment` refers into the same array.
    for (const SkeletonSegment* passed = segments_.data(); passed <= &segment; ++passed) {
        state.flags.Set(HistoryBit(passed->stage, side_));
    }

    Flags<HdFlag> branch = BranchBit(segment.stage, side_);
    float stiffness = segment.line.slope;
    float force = segment.line.ForceAt(deformation);
    if (IsStrengthLostAt(deformation)) {
        branch.Set(HdFlag::StrengthLost);
        // Past its zero the descending line would give a force of the opposite sign, so the force
        // is cut off together with the stiffness.
        stiffness = force = 0;
    } else if (stiffness < 0 && softDescent_) {
        // Just the stiffness handed out is replaced; the force stays on the descending line.
        // Unbalanced reports that the two do not match.
        stiffness = kSoftStiffnessRatio * initialStiffness_;
        state.flags.Set(HdFlag::Unbalanced);
    }

    // Must precede the assignment of the branch below, since it compares with the old one.
    if (branch != (state.flags & HdFlag::Branch) || stiffness != state.stiffness) SetStiffness(state, stiffness);
    state.flags.Assign(HdFlag::Branch, branch);
    MoveTo(state, deformation, force);
}

}  // namespace kovra
