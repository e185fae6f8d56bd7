/*
 * Turns the motion of an element's four corners into shear and axial spring deformations, and the
 * springs' forces back into forces at the corners. LayoutOf puts either pair in common terms, from
 * which MakePair fixes, once at construction, each spring's weights at the corners and its
 * gradient on the DOFs. After that, Form assembles whole stiffnesses, while Update deforms the
 * springs by the run's increment and adds only the changes in stiffness. Axial springs count
 * shortening and compression as positive.
 */
#include "kv2/elements/shear_element/shear_element.h"

#include <cmath>

#include "shared/geometry/member_axes.h"

namespace kovra::kv2 {
namespace {

using CornerVectors = ShearElement::CornerVectors;

/// The first corner of a side less its second, in one direction.
CornerVectors AlongSide(int side, const Vec3& direction) {
    // Corners off the side stay zero. The two on it cancel, so moving the whole element without
    // turning it strains no spring, and a spring's forces on the corners sum to zero.
    CornerVectors vectors{};
    const auto [first, second] = kShearElementSides[side].corners;
    vectors[first] = direction;
    vectors[second] = -direction;
    return vectors;
}

CornerVectors operator+(CornerVectors a, const CornerVectors& b) {
    for (std::size_t corner = 0; corner < a.size(); ++corner) a[corner] += b[corner];
    return a;
}

/// One pair of springs, in terms that serve both.
struct PairLayout {
    Vec3 along;                      ///< the joined sides
    Vec3 across;                     ///< from the first of them to the second
    std::array<int, 2> joinedSides;  ///< taken as rigid bars
    std::array<int, 2> flanks;       ///< the other two sides
    EndPair flankShares;             ///< of their motions at the springs' point
    EndPair armRatios;               ///< the distance of each joined side from that point, over its length
    EndPair arms;                    ///< those distances
    EndPair flankArms;               ///< the distances of the flanks from that point
    double sign;                     ///< with which both pairs count turns and moments alike, about the normal
};

PairLayout LayoutOf(const ShearElementRecord& element, const Axes& axes, int pair) {
    const ShearElementCoefficients& c = element.coefficients;
    // The second distance is what the first leaves over, so the two sum to the element's size:
    // height 3 with springHeight 1 gives 1 and 2.
    const EndPair heights(element.springHeight, double{element.height} - element.springHeight);
    const EndPair distances(element.springDistance, double{element.length} - element.springDistance);
    if (pair == kPairX) {
        return {axes.x,
                axes.z,
                {kSideBase, kSideTop},
                {kSideLeft, kSideRight},
                {c.oneMinusM, c.m},
                {c.baseRatio, c.topRatio},
                heights,
                distances,
                1.0};
    }
    // Arms and flank arms trade places against the x pair. The sign is negative because a turn
    // that carries x towards z carries z towards minus x.
    return {axes.z,
            axes.x,
            {kSideLeft, kSideRight},
            {kSideBase, kSideTop},
            {c.oneMinusG, c.g},
            {c.leftRatio, c.rightRatio},
            distances,
            heights,
            -1.0};
}

}  // namespace

// Members are initialised in the order of their declaration, and MakePair reads record, context_
// and axes_, so pairs_ must stay declared after them. The initial force is held by reference, so
// Update sees the value current at the time.
ShearElement::ShearElement(const ElementContext& context, const ShearElementRecord& element, const float& initialForce)
    : record(element),
      context_(context),
      initialForce_(initialForce),
      axes_(MemberAxes(element, context.model.elementData.Read(element))),
      pairs_{MakePair(kPairX), MakePair(kPairZ)} {}

/// The shear spring measures the slip between the joined sides less what their turning accounts for, the axial spring
/// their approach.
ShearElement::Pair ShearElement::MakePair(int pair) const {
    const PairLayout layout = LayoutOf(record, axes_, pair);
    CornerVectors slip{};
    CornerVectors approach{};
    std::array<Gradient, 2> sideTurns;
    for (int i : kBothEnds) {
        // The ratio turns a difference between corner motions into rotation times arm. With arm
        // 1.2 on a side of length 4 it is 0.3, so a difference of 0.02 gives 0.006, which is the
        // rotation 0.005 times 1.2.
        const CornerVectors turn = AlongSide(layout.joinedSides[i], layout.sign * layout.armRatios[i] * layout.across);
        sideTurns[i] = GradientOf(turn);
        slip = slip + turn + AlongSide(layout.flanks[i], layout.sign * layout.flankShares[i] * layout.along);
        approach = approach + AlongSide(layout.flanks[i], layout.flankShares[i] * layout.across);
    }
    HdStateManager& hysteresis = context_.hysteresis;
    return {.shear = {{hysteresis, record.shear[pair], record.HasShear(pair)}, slip, GradientOf(slip)},
            .axial = {{hysteresis, record.Axial(pair), record.HasAxial(pair)}, approach, GradientOf(approach)},
            .sideTurns = sideTurns};
}

Gradient ShearElement::GradientOf(const CornerVectors& atCorners) const {
    Gradient gradient;
    for (std::size_t corner = 0; corner < atCorners.size(); ++corner) {
        gradient += MemberEnd(context_.dofs, context_.Node(record.nodes[corner])).Translation(atCorners[corner]);
    }
    return gradient;
}

void ShearElement::AddShearStiffness(const Pair& pair, double stiffness) const {
    context_.assembler.AddStiffness(pair.shear.deformation, stiffness, {.damping = record.dampingCoeff});
}

void ShearElement::AddAxialStiffness(const Pair& pair, double stiffness, double dampingCoefficient) const {
    context_.assembler.AddStiffness(pair.axial.deformation, stiffness, {.damping = dampingCoefficient});
    if (record.flags.Has(ShearElementFlag::LocalAxes)) MarkTurnedAxes(context_, record.nodes, kTranslationSet);
}

void ShearElement::Form(StiffnessMode mode) const {
    for (const Pair& pair : pairs_) {
        if (pair.shear.component.IsPresent()) AddShearStiffness(pair, StiffnessOf(pair.shear.component.State(), mode));
        if (pair.axial.component.IsPresent()) {
            AddAxialStiffness(pair, StiffnessOf(pair.axial.component.State(), mode), record.dampingCoeff);
        }
    }
}

// Works on the axial spring between base and top alone. The extra stiffness goes into the matrix
// without damping and leaves the spring's own state as it is: factor 9 on an initial stiffness of
// 100 adds 900.
void ShearElement::AddInitialForceStiffness(double factor) const {
    const Pair& pair = pairs_[kPairX];
    if (!record.flags.Has(ShearElementFlag::CarriesInitialAxialForce) || !pair.axial.component.IsPresent()) return;
    AddAxialStiffness(pair, factor * pair.axial.component.State().initialStiffness, 0.0);
}

void ShearElement::Update() const {
    for (int index : kBothPairs) {
        const Pair& pair = pairs_[index];
        if (!pair.shear.component.IsPresent()) continue;
        // The axial spring goes first because the shear spring's Deform takes the axial force as
        // an input; without an axial spring that input is 0.
        const double axialForce = pair.axial.component.IsPresent() ? UpdateAxialSpring(index) : 0.0;
        const UniaxialResult result =
            pair.shear.component.Deform(pair.shear.deformation.Of(context_.vectors.increment), axialForce);
        if (result.stiffnessChanged) AddShearStiffness(pair, result.stiffnessChange);
    }
}

double ShearElement::UpdateAxialSpring(int pair) const {
    const Spring& spring = pairs_[pair].axial;
    const HdStateRecord& state = spring.component.State();
    double shortening = spring.deformation.Of(context_.vectors.increment);
    if (pair == kPairX && record.flags.Has(ShearElementFlag::CarriesInitialAxialForce)) {
        // The initial load asks for a force beyond what the corners' motion brings. It is
        // converted to a shortening at the current tangent, so that a single Deform takes up both.
        const double extraForce = InitialLoadForce(context_, state.initialStiffness, shortening, initialForce_);
        shortening += DeformationFor(extraForce, state.stiffness);
    }
    // Computed ahead of Deform, from the force and tangent that the step starts with. The shear
    // spring gets this prediction, not the force reached: 50 + 100 * 0.2 gives 70, even if the
    // axial spring yields at 60.
    const double predicted = state.force + state.stiffness * shortening;
    const UniaxialResult result = spring.component.Deform(shortening, 0.0);
    if (result.stiffnessChanged) AddAxialStiffness(pairs_[pair], result.stiffnessChange, record.dampingCoeff);
    return predicted;
}

void ShearElement::AddForces(NodalForces& forces) const {
    for (const Pair& pair : pairs_) {
        for (const Spring* spring : {&pair.shear, &pair.axial}) {
            if (spring->component.IsPresent()) forces.Add(spring->deformation, spring->component.Force());
        }
    }
}

Vec3 ShearElement::CornerForce(int corner) const {
    Vec3 force;
    for (const Pair& pair : pairs_) {
        for (const Spring* spring : {&pair.shear, &pair.axial})
            force += spring->component.Force() * spring->atCorners[corner];
    }
    return force;
}

Vec3 ShearElement::PatternForce(int corner) const {
    Vec3 force;
    for (const Pair& pair : pairs_) {
        for (const Spring* spring : {&pair.shear, &pair.axial}) {
            if (!spring->component.IsPresent()) continue;
            const double deformation = spring->deformation.Of(context_.vectors.increment);
            force += SecantStiffness(spring->component.State()) * deformation * spring->atCorners[corner];
        }
    }
    return force;
}

// Takes only the vertical part of the axial force, so a pair whose axis lies flat gives 0; the
// absolute value lets an element standing upside down give the same as an upright one. The arms
// sum to the distance between the joined sides: compression of 300 over a height of 3 gives -100.
double ShearElement::PDeltaCoefficient(int pair) const {
    const PairLayout layout = LayoutOf(record, axes_, pair);
    return SwayStiffness(pairs_[pair].axial.component.Force() * std::abs(layout.across.z), layout.arms.Sum());
}

double ShearElement::BoundaryForce(int side) const {
    const std::int32_t state = record.boundaryStates[side];
    if (record.flags.Has(kShearElementSides[side].member)) return context_.hysteresis.State(state).force;
    if (!record.flags.Has(kShearElementSides[side].multiSpringMember)) return 0.0;
    // Only the head of the section is checked on loading, so its HD is not looked up.
    return context_.hysteresis.Block<SectionHead>(state).axialForce.value;
}

void ShearElement::TrackResults(MemberForceStage stage) const {
    for (int index : kBothPairs) {
        if (!record.HasShear(index)) continue;
        const Pair& pair = pairs_[index];
        const PairLayout layout = LayoutOf(record, axes_, index);
        const double shear = pair.shear.component.Force();
        // The flank forces enter one moment with plus and the other with minus, so they drop out
        // of the sum. In the x pair, shear 10 with arms 1 and 2, and flank forces 5 and 3 at
        // distance 2 each, give 4 here and moments of 14 and 16, together 10 * 3.
        const double ofFlanks = layout.sign * (BoundaryForce(layout.flanks[kEnd1]) * layout.flankArms[kEnd1] -
                                               BoundaryForce(layout.flanks[kEnd2]) * layout.flankArms[kEnd2]);
        const auto turn = [&](int side) {
            const double arm = layout.arms[side];
            // The gradient holds rotation times arm, so dividing by the arm recovers the rotation.
            // Springs lying on the side itself make both zero, and the test avoids 0 / 0.
            return arm == 0.0 ? 0.0 : pair.sideTurns[side].Of(context_.vectors.displacement) / arm;
        };
        ShearMemberResults& results = context_.model.elementData.MemberResults(record, index);
        Track(results.moment1, shear * layout.arms[kEnd1] + ofFlanks, stage);
        Track(results.rotation1, turn(kEnd1), stage);
        Track(results.moment2, shear * layout.arms[kEnd2] - ofFlanks, stage);
        Track(results.rotation2, turn(kEnd2), stage);
    }
}

}  // namespace kovra::kv2
