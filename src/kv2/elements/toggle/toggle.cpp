#include "kv2/elements/toggle/toggle.h"

#include <cmath>
#include <optional>

#include "formats/results/element_rows.h"
#include "kv2/elements/member_end.h"

namespace kovra::kv2 {
namespace {

// Vectors in the toggle's plane are held as (horizontal, vertical, 0).
Vec3 InPlane(const PlaneVector& vector) {
    return {vector.horizontal, vector.vertical, 0.0};
}

PlaneVector Stored(const Vec3& vector) {
    return {static_cast<float>(vector.x), static_cast<float>(vector.y)};
}

Vec3 Horizontal(const ToggleRecord& toggle) {
    return OnPlan(toggle.planDirection);
}

double UpwardSense(const ToggleRecord& toggle) {
    return toggle.flags.Has(ToggleFlag::UpsideDown) ? -1.0 : 1.0;
}

double Dot3(const SmallVector<3>& a, const SmallVector<3>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

}  // namespace

Toggle::Toggle(const ElementContext& context, ToggleRecord& record)
    : context_(context),
      record_(record),
      block_(context.hysteresis.Block<ToggleBlock>(BlockBefore<ToggleBlock>(record.dashpot.state))),
      arm1_(context.hysteresis, record.arm1, true),
      arm2_(context.hysteresis, {record.arm1.hd, record.arm2State}, true),
      joint_(context.hysteresis, record.joint, record.HasInnerLink()),
      damper_(context.hysteresis, record.flags.HasAny(ToggleFlag::Spring) ? record.spring : ComponentRef{},
              record.dashpot, record.flags.Has(ToggleFlag::Maxwell)) {
    for (std::size_t point = 0; point < record.nodes.size(); ++point) {
        const MemberEnd end(context.dofs, context.Node(record.nodes[point]), record.offsets[point]);
        points_[ToggleHorizontal(point)] = end.Translation(Horizontal(record));
        points_[ToggleVertical(point)] = end.Translation({0.0, 0.0, UpwardSense(record)});
    }
}

Toggle::Frame Toggle::StoredFrame() const {
    return {InPlane(record_.arm1Direction), InPlane(record_.damperDirection), InPlane(record_.arm2Direction),
            InPlane(record_.lever)};
}

Toggle::Frame Toggle::FollowedFrame() const {
    const auto aim = [&](Vec3& direction, const Vec3& span, double length, double shortening, ToggleFlag fixed) {
        if (!record_.flags.Has(fixed)) length -= shortening;
        if (length > 0.0) direction = span / length;
    };
    Motions motions{};
    std::ranges::copy(block_.motions, motions.begin());
    const Shape shape = ShapeAfter(motions);
    Frame frame = StoredFrame();
    frame.lever = shape.lever;
    const double ofSpring = damper_.inSeries ? damper_.spring.State().deformation : 0.0;
    aim(frame.damper, shape.damper, record_.damperLength, record_.damperDeformation + ofSpring,
        ToggleFlag::FixedDamperLength);
    aim(frame.arm1, shape.arm1, record_.armLength, arm1_.State().deformation, ToggleFlag::FixedArmLength);
    aim(frame.arm2, shape.arm2, record_.armLength, arm2_.State().deformation, ToggleFlag::FixedArmLength);
    return frame;
}

/// The joint spring turns by the rotation of arm 1 less that of the inner link, whose own angle counts the other way.
std::array<Toggle::Row, 4> Toggle::Rows(const Frame& frame) const {
    const auto& [arm1, damper, arm2, lever] = frame;
    const Vec3 turn = Vec3(arm1.y, -arm1.x, 0.0) / record_.armLength;
    const double tip = damper.x * lever.y - damper.y * lever.x;
    return {{{{arm1.x, arm1.y, 0.0}, 0, {arm1.x, arm1.y}},
             {{damper.x, damper.y, tip}, 1, {damper.x, damper.y}},
             {{arm2.x, arm2.y, 0.0}, 2, {arm2.x, arm2.y}},
             {{turn.x, turn.y, 1.0}, 0, {turn.x, turn.y}}}};
}

void Toggle::UpdateStates(const StepClock& clock) {
    const PointValues motions = Deformations(points_, context_.vectors.increment);
    const std::array lines{LineOf(arm1_), damper_.Linearise(clock), LineOf(arm2_), LineOf(joint_)};
    Components deformations;
    std::optional<SmallVector<3>> onTheGeometry;
    if (!record_.flags.Has(ToggleFlag::NoGeometricNonlinearity)) {
        onTheGeometry = BalanceOnTheGeometry(motions, lines, deformations);
    }
    const SmallVector<3> inner = onTheGeometry ? *onTheGeometry : BalanceLinearly(motions, lines, deformations);

    Accumulate(record_.damperDeformation, damper_.Advance(deformations[kDamper], clock).dashpotDeformation);
    arm1_.Deform(deformations[kArm1], 0.0);
    arm2_.Deform(deformations[kArm2], 0.0);
    if (joint_.IsPresent()) joint_.Deform(deformations[kJoint], 0.0);

    for (std::size_t i = 0; i < motions.size(); ++i) Accumulate(block_.motions[i], motions[i]);
    // The pivot's motions and the joint's rotation, in this order.
    for (std::size_t i = 0; i < inner.size(); ++i)
        Accumulate(block_.motions[ToggleHorizontal(kTogglePivot) + i], inner[i]);
}

// With the pivot held the components would deform by d and carry f; it moves by q where Σ (f + k·b·q)·b = 0.
SmallVector<3> Toggle::BalanceLinearly(const PointValues& motions, const std::array<ForceLine, 4>& lines,
                                       Components& deformations) const {
    const std::array<Row, 4> rows = Rows(StoredFrame());
    SmallMatrix<3> stiffness;
    SmallVector<3> unbalance{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& [b, point, outward] = rows[i];
        deformations[i] =
            -(outward[0] * motions[ToggleHorizontal(point)] + outward[1] * motions[ToggleVertical(point)]);
        for (std::size_t row = 0; row < b.size(); ++row) {
            unbalance[row] -= b[row] * lines[i].At(deformations[i]);
            for (std::size_t column = 0; column < b.size(); ++column) {
                stiffness(row, column) += b[row] * lines[i].stiffness * b[column];
            }
        }
    }
    const SmallVector<3> inner = InverseOn(stiffness, {true, true, joint_.IsPresent()}) * unbalance;
    for (std::size_t i = 0; i < rows.size(); ++i) deformations[i] += Dot3(rows[i].inner, inner);
    return inner;
}

/// The components' deformations are the changes of their lengths, and of the joint's angle, between the mechanism
/// as it stood and as it stands after the motions: summed linearised motions would lengthen the arms by the square
/// of each turn, with no force in them. The pivot is balanced by Newton's method, with the stiffness of
/// `AddTensionAcross`: a few passes while the arms are bent, some thirty where they are pulled straight. Nothing when
/// it does not settle; the caller then balances the pivot on the present directions, so that no pass that wanders
/// off reaches the states.
std::optional<SmallVector<3>> Toggle::BalanceOnTheGeometry(const PointValues& motions,
                                                           const std::array<ForceLine, 4>& lines,
                                                           Components& deformations) const {
    constexpr int kMostPasses = 40;
    // Of the arm's length: the motions are kept in single precision, to some 6e-8 of their size.
    constexpr double kSettled = 1e-9;
    const std::array active{true, true, joint_.IsPresent()};
    SmallVector<3> inner{};
    for (int pass = 0; pass < kMostPasses; ++pass) {
        const Trial trial = Try(motions, inner);
        SmallMatrix<3> stiffness;
        SmallVector<3> unbalance{};
        for (std::size_t i = 0; i < trial.gradients.size(); ++i) {
            const SmallVector<3>& b = trial.gradients[i];
            for (std::size_t row = 0; row < b.size(); ++row) {
                unbalance[row] -= b[row] * lines[i].At(trial.deformations[i]);
                for (std::size_t column = 0; column < b.size(); ++column) {
                    stiffness(row, column) += b[row] * lines[i].stiffness * b[column];
                }
            }
        }
        AddTensionAcross(trial, lines, stiffness);
        const SmallVector<3> change = InverseOn(stiffness, active) * unbalance;
        for (std::size_t i = 0; i < inner.size(); ++i) inner[i] += change[i];
        // A change that is not a number is never settled.
        if (std::hypot(change[0], change[1]) <= kSettled * record_.armLength && std::abs(change[2]) <= kSettled) {
            deformations = Try(motions, inner).deformations;
            return inner;
        }
    }
    return std::nullopt;
}

/// Besides k·b·bᵀ of each component, a component in tension, f < 0, holds the pivot across its line by
/// -f/length·(I - u·uᵀ), u its direction, as a taut string does; without it the passes overshoot where the arms are
/// pulled straight and their tension is large. Compression, which would soften the pivot across the line, is left
/// out, so that the stiffness stays positive; it only slows the passes a little while the arms are bent.
void Toggle::AddTensionAcross(const Trial& trial, const std::array<ForceLine, 4>& lines, SmallMatrix<3>& stiffness) {
    for (const std::size_t i : {kArm1, kDamper, kArm2}) {
        const double force = lines[i].At(trial.deformations[i]);
        if (force >= 0.0) continue;
        const double across = -force / trial.lengths[i];
        const SmallVector<3>& along = trial.gradients[i];
        for (std::size_t row = 0; row < 2; ++row) {
            for (std::size_t column = 0; column < 2; ++column) {
                stiffness(row, column) += across * ((row == column ? 1.0 : 0.0) - along[row] * along[column]);
            }
        }
    }
}

Toggle::Trial Toggle::Try(const PointValues& motions, const SmallVector<3>& inner) const {
    Motions before{};
    std::ranges::copy(block_.motions, before.begin());
    Motions after = before;
    for (std::size_t i = 0; i < motions.size(); ++i) after[i] += motions[i];
    for (std::size_t i = 0; i < inner.size(); ++i) after[ToggleHorizontal(kTogglePivot) + i] += inner[i];
    const Shape from = ShapeAfter(before);
    const Shape to = ShapeAfter(after);

    Trial trial;
    trial.deformations[kArm1] = Length(from.arm1) - Length(to.arm1);
    trial.deformations[kDamper] = Length(from.damper) - Length(to.damper);
    trial.deformations[kArm2] = Length(from.arm2) - Length(to.arm2);
    // Arm 1 turns anticlockwise by the angle from its old span to its new one.
    const double turn = std::atan2(CrossProduct(from.arm1, to.arm1).z, Dot(from.arm1, to.arm1));
    trial.deformations[kJoint] = inner[2] + turn;

    trial.lengths = {Length(to.arm1), Length(to.damper), Length(to.arm2), 0.0};
    const double length1 = Length(to.arm1);
    const Vec3 arm1 = to.arm1 / length1;
    const Vec3 damper = to.damper / Length(to.damper);
    const Vec3 arm2 = to.arm2 / Length(to.arm2);
    trial.gradients = {{{arm1.x, arm1.y, 0.0},
                        {damper.x, damper.y, damper.x * to.lever.y - damper.y * to.lever.x},
                        {arm2.x, arm2.y, 0.0},
                        {arm1.y / length1, -arm1.x / length1, 1.0}}};
    return trial;
}

Toggle::Shape Toggle::ShapeAfter(const Motions& motions) const {
    const auto pastPivot = [&](std::size_t point) {
        return Vec3(motions[ToggleHorizontal(point)] - motions[ToggleHorizontal(kTogglePivot)],
                    motions[ToggleVertical(point)] - motions[ToggleVertical(kTogglePivot)], 0.0);
    };
    const Vec3 link = InPlane(record_.linkSpan);
    const double angle = motions[kToggleJointRotation];
    const Vec3 lever = std::cos(angle) * link + std::sin(angle) * Vec3(link.y, -link.x, 0.0);
    const Vec3 damperAtRest(-record_.damperSpan.horizontal, record_.damperSpan.vertical, 0.0);
    return {pastPivot(0) - InPlane(record_.arm1Span), damperAtRest + pastPivot(1) - (lever - link),
            pastPivot(2) + InPlane(record_.arm2Span), lever};
}

Toggle::Components Toggle::Forces() const {
    const double damper = damper_.inSeries ? damper_.dashpot.Force() : damper_.Force();
    return {arm1_.Force(), damper, arm2_.Force(), joint_.Force()};
}

Toggle::Components Toggle::AppliedForces() const {
    return {record_.lastArm1Force, damper_.dashpot.AppliedForce(), record_.lastArm2Force,
            double{record_.lastJointForce} * record_.armLength};
}

Toggle::PointValues Toggle::Loads(const Components& forces) const {
    PointValues loads{};
    const std::array<Row, 4> rows = Rows(StoredFrame());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        loads[ToggleHorizontal(rows[i].point)] += forces[i] * rows[i].outward[0];
        loads[ToggleVertical(rows[i].point)] += forces[i] * rows[i].outward[1];
    }
    return loads;
}

/// The directions change here and nowhere else, so that the old loads can be taken off just as they were put on.
void Toggle::AddStepDamperForces(NodalForces& loads) {
    const PointValues before = Loads(AppliedForces());
    if (!record_.flags.Has(ToggleFlag::NoGeometricNonlinearity)) FollowGeometry();

    const Components forces = Forces();
    record_.lastArm1Force = static_cast<float>(forces[kArm1]);
    damper_.dashpot.AppliedForce() = static_cast<float>(forces[kDamper]);
    record_.lastArm2Force = static_cast<float>(forces[kArm2]);
    record_.lastJointForce = static_cast<float>(forces[kJoint] / record_.armLength);

    const PointValues after = Loads(AppliedForces());
    for (std::size_t i = 0; i < after.size(); ++i) loads.Add(points_[i], after[i] - before[i]);
}

void Toggle::FollowGeometry() {
    const Frame frame = FollowedFrame();
    record_.arm1Direction = Stored(frame.arm1);
    record_.damperDirection = Stored(frame.damper);
    record_.arm2Direction = Stored(frame.arm2);
    record_.lever = Stored(frame.lever);
}

void Toggle::UpdateExtremes() {
    for (std::size_t i = 0; i < block_.motions.size(); ++i) {
        Widen(block_.motions[i], block_.maxMotions[i], block_.minMotions[i]);
    }
    const HdStateRecord spring = damper_.spring.IsPresent() ? damper_.spring.State() : HdStateRecord{};
    Widen(ToggleResponse(record_, damper_.dashpot.State(), spring), block_.maxResponse, block_.minResponse);
    if (record_.flags.Has(ToggleFlag::Voigt)) return;
    Widen(record_.damperDeformation, block_.maxDashpotDeformation, block_.minDashpotDeformation);
}

double Toggle::AccumulateEnergy() {
    record_.energy = static_cast<float>(damper_.dashpot.AccumulateWorkOver(context_.Header().timeStep) +
                                        damper_.spring.Energy() + arm1_.Energy() + arm2_.Energy() + joint_.Energy());
    return record_.energy;
}

SmallVector<2> Toggle::LoadOnFirstFloor() const {
    const auto level = [&](int point) { return Vec3(context_.Node(record_.nodes[point]).position).z; };
    const PointValues loads = Loads(Forces());
    const bool withPoint3 = std::abs(level(2) - level(0)) < std::abs(level(2) - level(1));
    const SmallVector<2> ofPoint1{loads[ToggleHorizontal(0)], loads[ToggleVertical(0)]};
    if (!withPoint3) return ofPoint1;
    return {ofPoint1[0] + loads[ToggleHorizontal(2)], ofPoint1[1] + loads[ToggleVertical(2)]};
}

Vec3 Toggle::UpperForce() const {
    return UpwardSense(record_) * LoadOnFirstFloor()[0] * Horizontal(record_);
}

/// Compression pushes point 1 away from point 2, whichever of them is the upper one.
double Toggle::PDeltaCoefficient() const {
    const Vec3 side = Vec3(context_.Node(record_.nodes[1]).position) - context_.Node(record_.nodes[0]).position;
    return SwayStiffness(-LoadOnFirstFloor()[1], std::abs(side.z));
}

}  // namespace kovra::kv2
