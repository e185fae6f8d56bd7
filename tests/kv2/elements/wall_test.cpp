/*
 * Checks the wall element by moving the top of a single wall and comparing its forces, stiffness
 * and corrections with closed forms of beam theory. A test describes the wall in a Spec, lets
 * OneWall build it, adjusts records and header words, and hands the result of Finish() to a
 * TestRun. The stiffness is formed before the first movement, since the steps build on it. A step
 * past yield leaves a correction pending in the wall record, and a further iteration with a zero
 * vector applies it without moving the nodes. CantileverCorrection works such a correction out
 * independently, from the states that the step left behind.
 */
#include "kv2/elements/quadrilateral_fixture.h"
#include "shared/geometry/wall_geometry.h"
#include "shared/hysteresis/section.h"

namespace kovra::kv2::frames {
namespace {

using ::testing::DoubleNear;
using ::testing::Each;
using ::testing::HasSubstr;

constexpr double kRigidity = kEI[kPlaneX];
// The bending moment at which an end yields. A wall bent in double curvature reaches it at both
// ends under a shear of 2 * kYieldMoment / kLength, one on a pin at its single fixed end under
// half of that.
constexpr double kYieldMoment = kYieldForce * kHalfDepth[kPlaneX];
constexpr std::array kAllEnds{Ends::Springs, Ends::SymmetricSprings, Ends::CurvatureSprings, Ends::Hinges,
                              Ends::CurvatureSections};

/// A wall with the section of the frame members.
struct OneWall : Quadrilateral {
    // Builds the wall in dependent steps: the geometry check sees rigid zones as lengths, and
    // afterwards they are turned into ratios. The springs or sections are then created in the
    // tables of the fixture, and the finished record goes into the model.
    explicit OneWall(const Spec& spec, const Axes& axes = kAlongX, float axialOffset = 0) : Quadrilateral(axes) {
        WallRecord wall{.nodes = kNodes, .shear = ShearSpring(*this, spec), .axialOffset = axialOffset};
        if (spec.rigidZones) wall.rigidZones = EndPairOf(kRigidLengths);
        wall.flags.Set(WallFlag::Symmetric, spec.ends == Ends::SymmetricSprings);
        wall.flags.Set(WallFlag::MomentCurvature, spec.InCurvature());
        wall.flags.Set(WallFlag::MultiSpring, spec.HasSections());
        wall.flags.Set(WallFlag::BasePin, spec.pinned[kEnd1]);
        WallData data;
        EXPECT_FALSE(CheckWallGeometry(model, wall, data).HasAny(WallProblem::Fatal));
        RigidZonesToRatios(wall);
        for (int end : kBothEnds) {
            wall.flexural[end] = spec.HasSections()
                                     ? Section(*this, spec, end, {SectionFlag::Wall, SectionFlag::Bending1})
                                     : EndSpring(*this, spec, kPlaneX);
        }
        // Without sections, one spring over the clear height takes the axial force. With sections
        // there is no such spring: they carry axial force together with the moment, and the block
        // gets the elastic flexibility that they leave out.
        if (!spec.HasSections()) {
            wall.axial = Bilinear(kEA / spec.ClearLength(), kYieldForce, spec.postYieldRatio);
        } else if (spec.InCurvature()) {
            // Flexibilities per unit of length, axial and bending, of the elastic interior.
            // CantileverCorrection reads them back as c3 and c4 and integrates them over the
            // height.
            data.multiSpring.curvature = {0, 0, 0, 1 / kEA, 1 / kRigidity, 0};
        } else {
            data.multiSpring.hinge.bending = BetweenHinges(spec, kPlaneX);
            // The two hinge lengths are taken off because the sections contribute their own axial
            // flexibility there; counting them here too would make the wall too soft.
            data.multiSpring.hinge.axial = (spec.ClearLength() - 2 * kHingeLength) / kEA;
        }
        // The block is stored before the record is copied into the model: a change made to the
        // local record after push_back would not reach the model.
        model.elementData.Append(wall, data);
        model.walls.push_back(wall);
    }

    static std::array<float, 2> EndPairOf(const std::array<double, 2>& values) {
        return {static_cast<float>(values[kEnd1]), static_cast<float>(values[kEnd2])};
    }

    // Meant for adjustments before Finish(). The reference points into a vector, so it must not be
    // kept across a push_back to the walls.
    WallRecord& Record() { return model.walls[0]; }
};

/// Every kind of end, fixed and pinned, in every plane.
template <typename Check>
void ForEachWall(Check check) {
    // Five kinds of end, fixed and pinned, less the skipped pair, make nine walls in a plane.
    for (Ends ends : kAllEnds) {
        for (bool pinned : {false, true}) {
            // The pin is put at the bottom alone, so the two ends would differ, which does not go
            // with springs that are symmetric.
            if (pinned && ends == Ends::SymmetricSprings) continue;
            for (std::size_t plane = 0; plane < kUprightPlanes.size(); ++plane) {
                SCOPED_TRACE(::testing::Message()
                             << "ends " << static_cast<int>(ends) << ", pinned " << pinned << ", plane " << plane);
                check(Spec{.ends = ends, .pinned = {pinned, false}, .rigidZones = true, .shearStrength = 8},
                      kUprightPlanes[plane]);
            }
        }
    }
}

// The forces that the wall announces before its correction is applied: what it resists with now
// plus the loads it puts on the nodes for the pending correction. Once an iteration has applied
// the correction, the restoring forces by themselves should equal this sum.
std::vector<double> WithPendingLoads(const TestRun& run) {
    NodalForces forces(run.dofs);
    run.groups[0]->AddRestoringForces(forces);
    run.groups[0]->AddElementLoads(forces);
    const std::span<const double> sums = forces.OnEquations();
    // The span looks into the local forces object, so the values are copied out before it goes.
    return {sums.begin(), sums.end()};
}

TEST(WallTest, HasThePropertiesOfAnElement) {
    ForEachWall([](const Spec& spec, const Axes& axes) {
        OneWall s(spec, axes, 0.3F);
        // Otherwise a fresh formation finds the point of contraflexure somewhere else than the last change did.
        s.Record().flags.Set(WallFlag::LinearFlexibility);
        ExpectElementProperties(s.Finish(), {.yieldingMovement = 0.05});
    });
}

// A wall stands in the floor plan, so it turns with any turn about the vertical.
TEST(WallTest, TurnsWithTheModelAboutTheVertical) {
    ForEachWall([](const Spec& spec, const Axes& axes) {
        // The lambda builds a new wall for the turn it is given, so no yielded state passes from
        // one orientation to another.
        ExpectTurnsWithTheModel([&](const Axes& turn) { return OneWall(spec, TurnedAxes(turn, axes), 0.3F).Finish(); },
                                kSkewed, {.yieldingMovement = 0.05});
    });
}

TEST(WallTest, DampsInProportionToItsStiffness) {
    ForEachWall([](const Spec& spec, const Axes& axes) {
        OneWall s(spec, axes);
        s.Record().dampingRatio = 0.05F;
        ExpectDampingProportionalToStiffness(s.Finish(), 0.05);
    });
}

TEST(WallTest, DeformsAsABeamWithShearInEveryPlane) {
    constexpr double kShear = 1.5;
    constexpr double kTension = -5;
    ForEachWall([](const Spec& spec, const Axes& axes) {
        TestRun run(OneWall(spec, axes).Finish());
        run.FormStiffness();
        const double l = spec.ClearLength();
        const double r = kRigidLengths[kEnd2];
        // A cantilever under a load at its tip; on a pin, the top is kept from turning.
        const bool pinned = spec.pinned[kEnd1];
        // The rigid zone r on top lengthens the lever of the load, so the flexible part also bends
        // under a top moment of V * r. With l = 3 and r = 0.5 the turn is (4.5 + 1.5) * V / EI = 6
        // * V / EI.
        const double turn = pinned ? 0 : kShear * (l * l / 2 + r * l) / kRigidity;
        // The sway at the node is that of the flexible top plus the turn times r. With l = 3 and r
        // = 0.5 it is 11.25 + 6 * 0.5 = 14.25, the same as 27 / 3 + 0.5 * 3 * 3.5, times V / EI.
        // On a pin the top does not turn, so the term with r falls away. Shear adds l / GA in both
        // cases.
        const double sway = kShear * ((l * l * l / 3 + (pinned ? 0 : r * l * (l + r))) / kRigidity + l / kGA);
        const double moment = pinned ? -kShear * (l + r) : 0;
        run.Step(TopMotion(run, axes, sway, kTension * l / kEA, turn));

        EXPECT_THAT(OnTop(run, axes, run.RestoringForces()), IsResultant(kShear, kTension, moment));
        ExpectStoryCarriesTopForces(run);
        // The work done on it, in every form of its bending part.
        EXPECT_NEAR(run.groups[0]->MemberEnergy(0), (kShear * sway + kTension * kTension * l / kEA) / 2, 1e-6);
    });
}

TEST(WallTest, AStepPastYieldIsPutRightByItsCorrection) {
    constexpr double kShear = kLength / kGA;
    // Sway per unit of shear in double curvature, with both ends kept from turning. On a pin it is
    // four times as much, L³ / (3 * EI), hence the factor in the second case.
    constexpr double kBending = kLength * kLength * kLength / (12 * kRigidity);
    // The part of the bending sway that comes from the two hinge lengths. A unit shear gives an
    // end moment of L / 2, so a hinge adds h * (L / 2)² / EI, and two of them h * L² / (2 * EI).
    constexpr double kHinges = kHingeLength * kLength * kLength / (2 * kRigidity);
    constexpr double kAxialHinges = 2 * kHingeLength / kEA;
    // A case splits the flexibility into a part that stays elastic and a part that yields. Their
    // sum rules up to the yield force, and linear + 10 * yielding beyond it.
    const struct {
        Spec spec;
        bool axial;
        double linear;    ///< the flexibility that stays
        double yielding;  ///< the one that grows tenfold
        double yieldForce;
    } cases[] = {
        {{.name = "springs"}, false, kShear, kBending, 2 * kYieldMoment / kLength},
        {{.name = "pin", .pinned = {true, false}}, false, kShear, 4 * kBending, kYieldMoment / kLength},
        {{.name = "shear", .shearStrength = 1}, false, kBending, kShear, 1},
        {{.name = "axial"}, true, 0, kLength / kEA, kYieldForce},
        {{.name = "hinges", .ends = Ends::Hinges},
         false,
         kShear + kBending - kHinges,
         kHinges,
         2 * kYieldMoment / kLength},
        {{.name = "axial hinges", .ends = Ends::Hinges}, true, kLength / kEA - kAxialHinges, kAxialHinges, kYieldForce},
        {{.name = "sections", .ends = Ends::CurvatureSections, .shearStrength = 1}, false, kBending, kShear, 1}};
    for (const auto& [spec, axial, linear, yielding, yieldForce] : cases) {
        SCOPED_TRACE(spec);
        TestRun run(OneWall(spec).Finish());
        run.FormStiffness();
        // Twice the movement at first yield, so half of the step is elastic and half lies beyond
        // yield. With linear = 1, yielding = 3 and a yield force of 2 the movement is 16, and the
        // force should end at 2 + 8 / 31, about 2.26, rather than at the 4 of the initial
        // stiffness.
        const double movement = 2 * yieldForce * (linear + yielding);
        run.Step(TopMotion(run, kAlongX, axial ? 0 : movement, axial ? movement : 0));

        const std::vector<double> announced = WithPendingLoads(run);
        // The bool serves as an index: 0 reads the shear, 1 the axial force.
        EXPECT_NEAR(OnTop(run, kAlongX, announced)[axial], yieldForce + movement / 2 / (linear + 10 * yielding), 1e-4);
        // The nodes stay where they are, so the forces change by the correction alone. The
        // announced forces had to be read before this, while the correction was still pending.
        run.Iterate(run.ZeroVector(), 1);
        EXPECT_THAT(run.RestoringForces(), ::testing::Pointwise(DoubleNear(1e-4), announced));
    }
}

/// The forces of one section in the wall's terms, with its tangent flexibility in plane x.
struct SectionState {
    double moment;
    double axialForce;
    double fMM;
    double fMN;  ///< as the section has it, whose moment at the base is the negative of the wall's
    double fNN;
};

// The values are listed in the order of the struct's fields, and CantileverCorrection unpacks them
// by position. As they are all doubles, a changed order would still compile but mix up moments and
// flexibilities.
SectionState StateOf(const TestRun& run, const ComponentRef& section) {
    const SectionHead& head = run.hysteresis.Section(section.state).head;
    return {head.moment1.value, head.axialForce.value, head.flexibility.f11, head.flexibility.fN1,
            head.flexibility.fNN};
}

/// Bottom moment, top moment, shear, and the axial forces at the bottom and the top.
using WallCorrection = std::array<double, 5>;

/// The inverse of a symmetric 3x3 matrix times a vector.
std::array<double, 3> Solve(const std::array<double, 6>& g, const std::array<double, 3>& b) {
    // The matrix is given by its upper triangle, row by row, and inverted through its cofactors.
    // It must be regular, since the determinant divides the result. For the diagonal 2, 4, 5 and b
    // = {0, 1, 0}, c22 is 10 and det is 40, which gives 0.25 in the middle.
    const auto& [g11, g12, g13, g22, g23, g33] = g;
    const double c11 = g22 * g33 - g23 * g23, c12 = g13 * g23 - g12 * g33, c13 = g12 * g23 - g13 * g22;
    const double c22 = g11 * g33 - g13 * g13, c23 = g12 * g13 - g11 * g23, c33 = g11 * g22 - g12 * g12;
    const double det = g11 * c11 + g12 * c12 + g13 * c13;
    return {(c11 * b[0] + c12 * b[1] + c13 * b[2]) / det, (c12 * b[0] + c22 * b[1] + c23 * b[2]) / det,
            (c13 * b[0] + c23 * b[1] + c33 * b[2]) / det};
}

/// By the closed forms of a cantilever under its top moment, shear and axial force, fixed at its base, or at its top
/// on a pin: the forces that take up what the sections and the shear spring owe, from the states that an update left.
WallCorrection CantileverCorrection(const TestRun& run) {
    const WallRecord& wall = run.model.walls[0];
    const WallMsBlock& block = run.model.elementData.MsBlock(wall);
    const double l = wall.clearHeight;
    const auto [mb, nb, fb, nbf, sb] = StateOf(run, wall.flexural[kEnd1]);
    const auto [mt, nt, ft, ntf, st] = StateOf(run, wall.flexural[kEnd2]);
    const bool pin = wall.flags.Has(WallFlag::BasePin);
    // A pinned base carries no moment, whatever its section holds.
    const double tmb = pin ? 0 : block.targetMoment[kEnd1], tmt = block.targetMoment[kEnd2];
    const double tnb = block.targetAxial[kEnd1], tnt = block.targetAxial[kEnd2];
    const HdStateRecord& shear = run.hysteresis.State(wall.shear.state);
    double corrMb = 0, corrMt = 0, corrV = 0, corrNb = 0, corrNt = 0;

    if (wall.flags.Has(WallFlag::MomentCurvature)) {
        const bool unequilibrated = run.model.header.Has(DampingFlag::NoMcEquilibration);
        // The shear that follows from the end moments, -(Mb + Mt) / l, less the shear that the
        // spring holds. With both moments -3, l = 3 and a spring force of 1.5 the remainder is 2 -
        // 1.5 = 0.5. Without equilibration the moments that the sections carry take the place of
        // the targets, and a pin leaves out the one at the base.
        const double rv = -shear.force - (unequilibrated ? mt + (pin ? 0 : mb) : tmb + tmt) / l;
        // The sway per unit of shear from the spring. The division of l² means that the stored
        // stiffness relates the moment V * l to the angle of shear.
        const double q = l * l / shear.stiffness;
        const double e = q * rv;
        const double c1 = l * l / 6, c3 = block.curvature.axialFlexibility;
        const double c4 = block.curvature.bendingFlexibility, c5 = l / 2;
        const bool same = tmb * tmt > 0;
        // The height of the contraflexure as a share of l from the base: end moments of -3 and -1
        // give a = 0.75 and g = 0.25. With equal signs the sum cannot be zero, so the division is
        // defined; otherwise a is 0 and the forms without a contraflexure apply.
        const double a = same ? tmb / (tmb + tmt) : 0, g = 1 - a;
        if (pin) {
            // With no moment at the base the two never share a sign: the flexibility runs straight from end to end.
            const double g22 = q + c5 * c1 * (fb + 3 * ft);
            const double g23 = c1 * (2 * ntf + nbf);
            const double g33 = c5 * (sb + st);
            const double d = g33 * g22 - g23 * g23;
            corrV = -e * g33 / d;
            corrNb = -e * g23 / d;
            corrMt = -corrV * l;
        } else {
            // Integrals of the flexibility along the height, for a top moment, a shear and an
            // axial force. In the first form it runs from the base value to the elastic one at the
            // contraflexure and on to the top value; in the second straight from base to top.
            // There, l = 3, fb = 3 and ft = 1 give a first term of 1.5 * 4 = 6, the mean of 2
            // times the height.
            const std::array<double, 6> gm =
                same ? std::array{c5 * (a * fb + g * ft + c4),
                                  c1 * ((2 - a) * c4 + a * (3 - a) * fb + g * g * ft),
                                  -c5 * (a * nbf + g * ntf),
                                  q + c1 * c5 * (a * (6 - a * (4 - a)) * fb + (3 - a * (3 - a)) * c4 + g * g * g * ft),
                                  -c1 * (a * (3 - a) * nbf + g * g * ntf),
                                  c5 * (a * sb + g * st + c3)}
                     : std::array{c5 * (fb + ft),        c1 * (2 * fb + ft),
                                  -c5 * (nbf + ntf),     q + c1 * c5 * (3 * fb + ft),
                                  -c1 * (2 * nbf + ntf), c5 * (sb + st)};
            // Here the shear spring alone owes a movement. The system is therefore solved for a
            // unit sway, and the answer is scaled by e, the sway that is owed.
            const std::array<double, 3> h2 = Solve(gm, {0, 1, 0});
            corrMt = -h2[0] * e;
            corrV = -h2[1] * e;
            corrNb = h2[2] * e;
            // Keeps the corrections in equilibrium, Mb + Mt = -V * l. With l = 3, a shear of 1 and
            // a top moment of -1 the base gets -2.
            corrMb = -corrMt - corrV * l;
        }
        return {corrMb, corrMt, corrV, corrNb, corrNb};
    }

    const ElasticFlexibility& elastic = block.hinge.bending;
    const double c0 = elastic.end1, c1 = elastic.coupling, c2 = elastic.end2, c3 = block.hinge.axial;
    // Bending flexibility under a moment that is constant over the height. A uniform beam of
    // length 6 with EI = 1 has end terms of 2 and a coupling of -1, which gives 2 + 2 + 2 = 6.
    const double c4 = c0 - 2 * c1 + c2, c5 = l * l;
    // What the sections fall short of their targets. Times the flexibilities of the sections,
    // these become the movements owed. Bottom and top moments are subtracted the opposite way
    // round because the base section counts its moment with the other sign than the wall.
    const double eMb = pin ? 0 : mb - tmb, eMt = tmt - mt, eNb = tnb - nb, eNt = tnt - nt;
    const double rv = -(tmb + tmt) / l - shear.force;
    const double q = c5 / shear.stiffness, r = q * rv;
    if (pin) {
        const double b2 = (eMt * ft + eNt * ntf) * l - r;
        const double b3 = eMb * nbf + eNt * st + eNb * sb + eMt * ntf;
        const double g22 = (c2 + ft) * c5 + q, g23 = l * ntf, g33 = c3 + sb + st;
        const double d = g33 * g22 - g23 * g23;
        corrV = (g33 * b2 - g23 * b3) / d;
        corrNb = -(g22 * b3 - g23 * b2) / d;
        corrMt = -corrV * l;
    } else {
        // The turn owed by the base section. It tilts the whole clear height, so it enters the
        // sway as h * l, while the turn owed by the top section enters the rotation alone.
        const double h = eNb * nbf + eMb * fb;
        const std::array<double, 3> b{h + eMt * ft + eNt * ntf, h * l + r,
                                      -eMb * nbf - eNb * sb - eMt * ntf - eNt * st};
        const std::array<double, 3> hb =
            Solve({c4 + ft + fb, (c0 + fb - c1) * l, -nbf - ntf, (c0 + fb) * c5 + q, -l * nbf, c3 + sb + st}, b);
        corrMt = -hb[0];
        corrV = -hb[1];
        corrNb = hb[2];
        corrMb = -corrMt - corrV * l;
    }
    corrNt = -corrNb;
    // The axial iteration of the sections moved them by x along the axis on their own.
    const SectionHead& bottom = run.hysteresis.Section(wall.flexural[kEnd1].state).head;
    const SectionHead& top = run.hysteresis.Section(wall.flexural[kEnd2].state).head;
    // Widened to double before the addition, so that the sum is not rounded to single precision.
    const double x = double{bottom.axialStrainCorrection} + top.axialStrainCorrection;
    const auto& [k13, k23, k33] = wall.assembled.axialTerms;
    corrMb += k13 * x;
    corrMt += k23 * x;
    // The shear follows the two moments that were just changed, so that Mb + Mt = -V * l still
    // holds after the shift.
    corrV -= (k13 + k23) * x / l;
    corrNb += k33 * x;
    corrNt -= k33 * x;
    // Within this branch the top axial force has the opposite sign of the bottom one. Turning it
    // back makes the last two entries equal, as in the curvature branch.
    return {corrMb, corrMt, corrV, corrNb, -corrNt};
}

TEST(WallTest, ASectionWallCorrectsAsItsCantileverWould) {
    constexpr Ends kHinges = Ends::Hinges;
    constexpr Ends kCurvature = Ends::CurvatureSections;
    const struct {
        Spec spec;
        double rise = 0;  ///< of the top in each step, besides a sway of 0.01
        bool linear = false;
        bool unequilibrated = false;
    } cases[] = {
        {.spec = {.name = "hinges", .ends = kHinges, .shearStrength = 6}, .rise = -2e-3},
        {.spec = {.name = "squeezed hinges", .ends = kHinges}, .rise = -8e-3},
        {.spec = {.name = "hinges on a pin", .ends = kHinges, .pinned = {true, false}, .shearStrength = 3},
         .rise = -2e-3},
        {.spec = {.name = "curvature", .ends = kCurvature, .shearStrength = 6}},
        {.spec = {.name = "linear curvature", .ends = kCurvature, .shearStrength = 6}, .linear = true},
        {.spec = {.name = "unequilibrated", .ends = kCurvature, .shearStrength = 6}, .unequilibrated = true},
        {.spec = {.name = "curvature on a pin", .ends = kCurvature, .pinned = {true, false}, .shearStrength = 1.5F},
         .rise = -2e-3},
    };
    for (const auto& [spec, rise, linear, unequilibrated] : cases) {
        SCOPED_TRACE(spec);
        OneWall s(spec);
        s.Record().flags.Set(WallFlag::LinearFlexibility, linear);
        s.model.header.dampingWord.Set(DampingFlag::NoMcEquilibration, unequilibrated);
        // Hinges then seek their axial force too.
        s.model.header.msSteps = 20;
        // Off the axis, the base section couples its moment with the axial force, and on a pin it drifts from 0.
        if (spec.ends == Ends::Hinges) {
            const ComponentRef section = s.Record().flexural[kEnd1];
            for (SpringPosition& position : MutableMultiSpringAt(s.model.hdTable.Data(), section.hd).positions)
                position.x += 0.2F;
            // The section was built with the old spring positions, so its flexibility is formed
            // again before the wall's stiffness uses it.
            SectionFlexibility({s.model.hdTable, s.model.hdStates, section.state});
        }
        TestRun run(s.Finish());
        run.FormStiffness();
        double largestShear = 0;
        for (int step = 0; step < 12; ++step) {
            run.Step(TopMotion(run, kAlongX, 0.01, rise));
            const WallRecord& wall = run.model.walls[0];
            // A step that leaves nothing pending has no correction to compare. The check on
            // largestShear after the loop makes sure that the case did not pass by skipping its
            // steps or by comparing mere zeros.
            if (!wall.flags.Has(WallFlag::CorrectionPending)) continue;
            const WallCorrection expected = CantileverCorrection(run);
            const WallForceCorrection& c = wall.correction;
            const WallCorrection actual{c.moment[kEnd1], c.moment[kEnd2], c.shear, c.axial[kEnd1], c.axial[kEnd2]};
            // The same forms in other terms, but for the rounding of the stored corrections to single precision.
            const double scale = std::max({std::abs(expected[0]), std::abs(expected[1]), std::abs(expected[3])});
            EXPECT_THAT(actual, ::testing::Pointwise(DoubleNear(1e-6 * scale + 1e-9), expected)) << "step " << step;
            largestShear = std::max(largestShear, std::abs(expected[2]));
        }
        EXPECT_GT(largestShear, 0.01);
    }
}

TEST(WallTest, APendingCorrectionIsAimedFromTheTargetsOrWithoutEquilibrationFromWhatTheSectionsCarry) {
    for (bool unequilibrated : {false, true}) {
        SCOPED_TRACE(unequilibrated);
        OneWall s({.ends = Ends::CurvatureSections, .shearStrength = 1});
        s.model.header.dampingWord.Set(DampingFlag::NoMcEquilibration, unequilibrated);
        TestRun run(s.Finish());
        run.FormStiffness();
        const WallRecord& wall = run.model.walls[0];
        while (!wall.flags.Has(WallFlag::CorrectionPending)) run.Step(TopMotion(run, kAlongX, 0.01, -2e-3));
        const WallMsBlock& block = run.model.elementData.MsBlock(wall);
        // Copies, because block and wall refer to live records whose targets the iteration below
        // moves. Read afterwards, the old targets would be gone.
        const auto [moments, axial] = std::pair(block.targetMoment, block.targetAxial);
        const WallForceCorrection correction = wall.correction;
        // As if the sections had fallen short of their moments.
        std::array<float, 2> carried{};
        for (int end : kBothEnds) {
            Tracked& moment = run.hysteresis.Section(wall.flexural[end].state).head.moment1;
            // Makes the carried moments differ from the targets by 0.5, far more than the
            // tolerance of 1e-5, so that a correction aimed from the wrong one of the two shows
            // up.
            moment.value -= 0.5F;
            carried[end] = moment.value;
        }

        run.Iterate(run.ZeroVector(), 1);
        for (int end : kBothEnds) {
            EXPECT_NEAR(block.targetMoment[end], (unequilibrated ? carried : moments)[end] + correction.moment[end],
                        1e-5);
            EXPECT_NEAR(block.targetAxial[end], axial[end] + correction.axial[end], 1e-5);
        }
    }
}

TEST(WallTest, YieldedCurvatureSpreadsToTheContraflexureUnlessTheFlexibilityIsLinear) {
    for (Ends ends : {Ends::CurvatureSprings, Ends::CurvatureSections}) {
        for (bool linear : {false, true}) {
            OneWall s({.ends = ends});
            s.model.header.dampingWord.Set(DampingFlag::NoMcEquilibration);
            s.Record().flags.Set(WallFlag::LinearFlexibility, linear);
            TestRun run(s.Finish());
            run.FormStiffness();
            run.Step(TopMotion(run, kAlongX, 0.1, 0));
            // The flexibility is (1 + 9·|2ξ - 1|) / EI, or 10 / EI, and the moment of a unit shear L·(ξ - 1/2).
            const double bending = kLength * kLength * kLength / kRigidity * (linear ? 10.0 / 12 : 1.0 / 12 + 9.0 / 16);
            const int sway = run.Equation(kUpperLeft, Dof::TX);
            // Moving one of the two upper corners gives the wall half the sway, and that corner
            // takes half the force. Its diagonal term is thus a quarter of the wall's stiffness.
            EXPECT_NEAR(4 * run.Stiffness()[sway][sway], 1 / (bending + kLength / kGA), 1e-3);
        }
    }
}

TEST(WallTest, APerfectlyPlasticShearSpringFlowsAndEndsTheRun) {
    OneWall s({.postYieldRatio = 0, .shearStrength = 1});
    // The indices lie far beyond the springs of this model, so the failure check has to pass over
    // a faulty wall before it looks up its spring.
    s.model.walls.push_back({.flags = WallFlag::Faulty, .shear = {1 << 20, 1 << 20}});
    s.model.walls.push_back({.flags = WallFlag::SwitchedOff, .nodes = s.Record().nodes, .shear = s.Record().shear});
    TestRun run(s.Finish());
    run.FormStiffness();
    run.Step(TopMotion(run, kAlongX, -0.005, 0));
    EXPECT_FALSE(run.groups[0]->CheckFailure());
    for (int step = 0; step < 2; ++step) {
        run.Step(TopMotion(run, kAlongX, -0.02, 0));
        run.Iterate(run.ZeroVector(), 1);
        // The shear stays at its strength of 1 however far the top moves on, and double curvature
        // puts half of V * L at the top.
        EXPECT_THAT(OnTop(run, kAlongX, run.RestoringForces()), IsResultant(-1, 0, kLength / 2));
    }
    EXPECT_TRUE(run.groups[0]->CheckFailure());

    // A switched-off wall has its shear spring read like any other: here it shares the yielded one.
    run.model.walls[0].flags.Set(WallFlag::Faulty);
    EXPECT_TRUE(run.groups[0]->CheckFailure());
    run.model.walls[2].flags.Clear(WallFlag::SwitchedOff);
    run.model.walls[2].flags.Set(WallFlag::Faulty);
    // Now the three walls are faulty, so the yielded spring is no longer read through any of them.
    EXPECT_FALSE(run.groups[0]->CheckFailure());
}

TEST(WallTest, ASingularWallIsReportedOnceAndLeavesTheMatrix) {
    TestRun run(OneWall({.ends = Ends::Hinges, .postYieldRatio = 0}).Finish());
    run.FormStiffness();
    run.Step(TopMotion(run, kAlongX, 0.1, 0));
    // The exchange empties the messages while reading them, so the check after the second step
    // sees new ones alone.
    EXPECT_THAT(std::exchange(run.messages, {}), HasSubstr("\n22 Error!! MS element damaged"));
    run.Step(TopMotion(run, kAlongX, 0.1, 0));
    EXPECT_EQ(run.messages, "");
    // The updated matrix may keep some round-off from taking the wall out, hence the tolerance.
    // The one formed anew on the next line has to be exactly zero.
    EXPECT_THAT(run.Stiffness(), Each(Each(DoubleNear(0, 1e-9))));
    EXPECT_THAT(run.FormStiffness(), Each(Each(0.0)));
    EXPECT_TRUE(run.groups[0]->CheckFailure());
    EXPECT_TRUE(run.model.header.Has(DampingFlag::MsDamage));
}

TEST(WallTest, ACantileverUnderItsOwnLoadsIsFreeOfForceAtItsTop) {
    // Uniform loads on the clear height: `kAcross` along the base, and 1 downwards. The initial force factor takes
    // three quarters off the shortening.
    constexpr float kAcross = 0.3F;
    for (Ends ends : {Ends::Springs, Ends::Hinges}) {
        const Spec spec{.ends = ends, .rigidZones = true};
        const auto l = static_cast<float>(spec.ClearLength());
        OneWall s(spec, kSkewed);
        s.model.header.analysisWord.Set(AnalysisFlag::StaticLoads);
        s.model.header.initialForceFactor = 3;
        TestRun run(s.Finish());
        WallForceRecord& loads = run.memory.memberForces.walls[0];
        // End forces of a clamped beam under the uniform loads: w * l² / 12 as moments, w * l / 2
        // as shears, and half of the downward load at either end.
        loads = {.initialMoment = {-kAcross * l * l / 12, kAcross * l * l / 12},
                 .initialShear = {kAcross * l / 2, -kAcross * l / 2},
                 .initialAxial = {l / 2, -l / 2}};

        const int rise = run.Equation(kUpperLeft, Dof::TZ);
        const double unstiffened = run.FormStiffness()[rise][rise];
        run.groups[0]->AddInitialForceStiffness(3);
        // The initial force factor adds 3 * EA / l to the wall, of which one upper corner shows a
        // quarter. Together with the wall's own EA / l the axial stiffness is fourfold, so the
        // shortening l² / (2 * EA) is divided by 4 below.
        EXPECT_NEAR(run.Stiffness()[rise][rise] - unstiffened, 3 * kEA / l / 4, 1e-3);

        const double turn = kAcross * l * l * l / (6 * kRigidity);
        // Tip sway of a cantilever under a uniform load, from bending and shear, plus what the
        // top's turn adds over the rigid zone above it.
        const double sway = kAcross * l * l * (l * l / (8 * kRigidity) + 1 / (2 * kGA)) + turn * kRigidLengths[kEnd2];
        run.Iterate(TopMotion(run, kSkewed, sway, -l * l / (2 * kEA) / 4, turn));
        run.Iterate(run.ZeroVector(), 1);
        EXPECT_THAT(OnTop(run, kSkewed, run.RestoringForces()), IsResultant(0, 0, 0));

        run.groups[0]->UpdateMemberForces(MemberForceStage::InitialLoad);
        // The base carries the whole load across the wall and the free top none of it.
        EXPECT_NEAR(loads.shear[kEnd1].min, kAcross * l, 1e-4);
        EXPECT_NEAR(loads.shear[kEnd2].max, 0, 1e-4);
    }
}

TEST(WallTest, GivesItsDriftAndItsPDeltaEffectToItsCorners) {
    OneWall s({.rigidZones = true}, kAlongX, 0.5F);
    s.model.header.outputWord = OutputFlag::Emd;
    s.Record().flags.Set(WallFlag::PDelta);
    TestRun run(s.Finish());
    run.FormStiffness();
    std::vector<double> motion = TopMotion(run, kAlongX, 0.001, -0.002);
    motion[run.Equation(kLowerRight, Dof::TX)] = 0.004;
    run.Step(motion);

    StoryDriftExtremes drifts(run.memory.stories, run.memory.vectors.displacement);
    run.groups[0]->UpdateDriftExtremes(drifts);
    // The right edge moves by 0.001 at its top and 0.004 at its bottom, a drift of -0.003. The
    // left edge has 0.001, so the larger of the two in size is reported, with its sign.
    EXPECT_FLOAT_EQ(run.memory.stories.x.memberDrift[0], -0.003F);

    const PDeltaMember member = run.groups[0]->PDeltaMembers().at(0);
    // The axial offset of 0.5 moves the load towards the right-hand corners: the shares are 0.25
    // and 0.75 and add up to 1.
    EXPECT_THAT(member.pairs, ::testing::ElementsAre(::testing::FieldsAre(kUpperLeft, kLowerLeft, 0.25),
                                                     ::testing::FieldsAre(kUpperRight, kLowerRight, 0.75)));
    // The axial force is the rise of -0.002 times EA over the clear height of 3.2. The coefficient
    // divides it by the full height between the nodes.
    EXPECT_NEAR(run.groups[0]->PDeltaCoefficient(member), -0.002 * kEA / 3.2 / kHeight, 1e-5);
}

}  // namespace
}  // namespace kovra::kv2::frames
