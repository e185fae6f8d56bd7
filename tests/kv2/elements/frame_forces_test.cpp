/*
 * Imposes displacements on single beams and columns and compares the forces, stiffness, energy and
 * story sums that come back with closed-form beam theory. The usual path is a `Cantilever` built
 * from a `Spec`, whose model records are edited before `Finish`, then a `TestRun` that forms the
 * stiffness and is moved by `Step` or `Iterate`. Data in the run's own memory, such as initial
 * member forces, can be filled in only once the run exists. `Step` applies an increment, and a
 * following `Iterate` with a zero vector lets the correction still pending take effect without
 * moving the nodes. `Overshoots` is the table of member arrangements behind the first test, while
 * the later tests bring their own cases.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "kv2/elements/frame_fixture.h"

namespace kovra::kv2::frames {
namespace {

using ::testing::DoubleNear;
using ::testing::Each;
using ::testing::HasSubstr;
using ::testing::Pointwise;

constexpr int kTip = Cantilever::kTip;
constexpr std::array kBothKinds{MemberKind::Beam, MemberKind::Column};

// Returns a copy, because the span comes from `forces`, which ends with this call. The sums start
// afresh on each call, so that two readings do not add up.
std::vector<double> PendingLoads(const TestRun& run) {
    NodalForces forces(run.dofs);
    run.groups[0]->AddElementLoads(forces);
    const std::span<const double> sums = forces.OnEquations();
    return {sums.begin(), sums.end()};
}

// The force has the sign of the displacement that causes it: a tip pushed towards +X reads
// positive.
double ForceAtTip(const TestRun& run, Dof dof) {
    return run.RestoringForces()[run.Equation(kTip, dof)];
}

/// A linear flexibility in series with one that grows tenfold at the yield force.
double BilinearForce(double deformation, double linear, double yielding, double yieldForce) {
    // Holds only past yield. Up to there both parts share the force, so yield comes at yieldForce
    // · (linear + yielding). With flexibilities 1 and 2 and a yield force of 10 that is at 30, and
    // a deformation of 60 gives 10 + 30 / 21 = 11.43. The factor 10 is the inverse of the default
    // `postYieldRatio` of 0.1, so a spec with another ratio cannot use this.
    return yieldForce + (deformation - yieldForce * (linear + yielding)) / (linear + 10 * yielding);
}

// One member pushed along one degree of freedom at its tip. Its elastic flexibility there is
// `linear` + `yielding`, and `yieldForce` is measured along `dof` too: a moment for a rotation,
// and for a sway the shear at which the ends reach their yield moment.
struct Overshoot {
    Spec spec;
    Dof dof;
    double linear;    ///< the flexibility that stays
    double yielding;  ///< the one that grows
    double yieldForce;
};

// Each case must split the flexibility so that just one part yields within twice the yield
// deformation. What else the member has, such as connections or strong shear springs, goes into
// `linear`.
std::vector<Overshoot> Overshoots() {
    constexpr double kCube = kLength * kLength * kLength;
    constexpr double kShear = kLength / kGA;
    // A sway with both ends held against turning puts the moment V·L/2 on each end. A connection
    // of flexibility f there adds f·(L/2)² to the sway, and the two together f·L²/2.
    // `kShearConnections` already covers both ends and is not doubled.
    constexpr double kConnections = kShearConnections + kBendingConnection * kLength * kLength / 2;
    const auto bending = [](int plane) { return kCube / (12 * kEI[plane]); };
    // The same sum for hinges: each has the flexibility kHingeLength / EI and the moment V·L/2. In
    // plane x this gives 0.25 · 16 / 2000 = 0.002 of the 0.00533 that the whole length bends.
    const auto hinges = [](int plane) { return kHingeLength * kLength * kLength / (2 * kEI[plane]); };
    // From equilibrium, V = 2·M/L with the yield moment M = kYieldForce · half depth. That makes 2
    // · 10 / 4 = 5 in plane x and 2 · 8 / 4 = 4 in plane y.
    const auto swayYield = [](int plane) { return 2 * kYieldForce * kHalfDepth[plane] / kLength; };
    std::vector<Overshoot> cases;
    for (MemberKind kind : kBothKinds) {
        const Spec joined{.name = "connections", .kind = kind, .shear = Shear::Springs, .connections = true};
        const Spec sheared{.name = "shear", .kind = kind, .shear = Shear::Springs};
        const Spec weak{.name = "weak in shear", .kind = kind, .shear = Shear::Springs, .shearStrength = 1};
        const Spec roller{.name = "roller", .kind = kind, .shearRoller = true, .connections = true};
        cases.push_back({joined, Dof::TX, kShear + kConnections, bending(kPlaneX), swayYield(kPlaneX)});
        cases.push_back({sheared, Dof::TX, kShear, bending(kPlaneX), swayYield(kPlaneX)});
        // The shear springs yield at 1, far below the 5 at which the ends would, so bending
        // becomes the part that stays linear.
        cases.push_back({weak, Dof::TX, bending(kPlaneX), kShear, 1});
        cases.push_back({joined, Dof::TZ, kAxialConnections, kLength / kEA, kYieldForce});
        cases.push_back({joined, Dof::RZ, kTorsionConnections, kLength / kGJ, kYieldTorque});
        // A shear roller lets no shear through in plane x, so a turn of the tip bends the member
        // uniformly. Both connections and the full length then carry the same moment, and yield
        // comes at the yield moment itself, 10.
        cases.push_back(
            {roller, Dof::RY, 2 * kBendingConnection, kLength / kEI[kPlaneX], kYieldForce * kHalfDepth[kPlaneX]});
    }
    cases.push_back({{.name = "curvature", .ends = Ends::CurvatureSprings, .shearRoller = true, .connections = true},
                     Dof::RY,
                     2 * kBendingConnection,
                     kLength / kEI[kPlaneX],
                     kYieldForce * kHalfDepth[kPlaneX]});
    const Spec ring{.name = "ring", .shear = Shear::Ring, .connections = true};
    const Spec hinged{.name = "hinges", .ends = Ends::Hinges, .shear = Shear::Springs};
    const Spec sections{
        .name = "sections", .ends = Ends::CurvatureSections, .shear = Shear::Springs, .shearStrength = 1};
    // These specs are columns, which have two planes. Plane y differs in half depth and in EI, so
    // a mix-up of the planes shows in the numbers.
    for (int plane : kBothPlanes) {
        const Dof sway = kTranslations[plane];
        cases.push_back({ring, sway, kShear + kConnections, bending(plane), swayYield(plane)});
        // Only the two hinge lengths yield here. The bending of the rest of the member stays with
        // the shear in the linear part.
        cases.push_back({hinged, sway, kShear + bending(plane) - hinges(plane), hinges(plane), swayYield(plane)});
        cases.push_back({sections, sway, bending(plane), kShear, 1});
    }
    // One end free to turn in plane x leaves a cantilever whose other end alone yields; either end may be the free one.
    const double cantilever = kCube / (3 * kEI[kPlaneX]);
    // With one end pinned, the held end carries the whole V·L rather than half of it. Its hinge
    // alone therefore gives kHingeLength · L² / EI = 0.004, and the yield force drops to 10 / 4 =
    // 2.5.
    const double hinge = kHingeLength * kLength * kLength / kEI[kPlaneX];
    for (const std::array<bool, 2> pinned : {std::array{false, true}, std::array{true, false}}) {
        const double yieldForce = kYieldForce * kHalfDepth[kPlaneX] / kLength;
        const Spec pinnedHinges{.name = "pinned hinges", .ends = Ends::Hinges, .pinned = pinned};
        cases.push_back({pinnedHinges, Dof::TX, cantilever - hinge, hinge, yieldForce});
        const Spec springs{.name = "pinned springs", .pinned = pinned, .connections = true};
        cases.push_back(
            {springs, Dof::TX, kShearConnections + kBendingConnection * kLength * kLength, cantilever, yieldForce});
    }
    // One ring for both planes, which yields before the hinges.
    // Pinned at the inner end of the upper elastic zone, the spring at the inner end of the lower one alone yields.
    {
        // The moment grows with the distance from the pin, which lies 0.2 below the tip. The lower
        // zone reaches from 3.4 to 3.8 below the pin, the upper one 0.2 above it, so the zones
        // contribute 3.8³ - 3.4³ + 0.2³ = 15.576 over 3·EI. The inner length contributes 3.4³ over
        // 3·EI, and its spring yields at 10 / 3.4 = 2.94.
        const double span = kLength - kElasticLengths[kEnd2];
        const double inner = span - kElasticLengths[kEnd1];
        const double zones = span * span * span - inner * inner * inner + std::pow(kElasticLengths[kEnd2], 3);
        const Spec spec{.name = "pinned springs in zones", .pinned = {false, true}, .elasticZones = true};
        cases.push_back({spec, Dof::TX, zones / (3 * kEI[kPlaneX]), inner * inner * inner / (3 * kEI[kPlaneX]),
                         kYieldForce * kHalfDepth[kPlaneX] / inner});
    }
    // Shear that yields before the hinges, in one ring for both planes or in a spring for each.
    const Spec ringHinges{.name = "hinges on a ring", .ends = Ends::Hinges, .shear = Shear::Ring, .shearStrength = 1};
    const Spec shearHinges{.name = "weak shear", .ends = Ends::Hinges, .shear = Shear::Springs, .shearStrength = 1};
    for (int plane : kBothPlanes) {
        for (const Spec& spec : {ringHinges, shearHinges}) {
            cases.push_back({spec, kTranslations[plane], bending(plane), kShear, 1});
        }
    }
    // Along the axis the hinges take 2 · 0.25 of the length and the remaining 3.5 stays elastic.
    cases.push_back({hinged, Dof::TZ, (kLength - 2 * kHingeLength) / kEA, 2 * kHingeLength / kEA, kYieldForce});
    // With a separate axial spring between the hinges, the yielding part is that of the whole
    // length, unlike the hinged case before it.
    cases.push_back({{.name = "axial spring", .ends = Ends::Hinges, .connections = true, .axialSpring = true},
                     Dof::TZ,
                     kAxialConnections,
                     kLength / kEA,
                     kYieldForce});
    return cases;
}

// Pushes each member in a single step to twice its yield deformation. The restoring forces plus
// the pending loads must already equal the bilinear answer. One iteration without displacement
// must then move the pending part into the restoring forces and leave nothing pending. For "weak
// in shear" the step is 2 · 1 · (0.00533 + 0.00267) = 0.016, and the expected force is 1 + 0.008 /
// 0.032 = 1.25, where the elastic stiffness alone would give 2.
TEST(FrameForcesTest, AStepPastYieldIsPutRightByItsCorrection) {
    for (const auto& [spec, dof, linear, yielding, yieldForce] : Overshoots()) {
        SCOPED_TRACE(::testing::Message() << spec << ", " << InfoOf(spec.kind).word << ", " << DofIndex(dof));
        TestRun run(Cantilever(spec).Finish());
        run.FormStiffness();
        const int equation = run.Equation(kTip, dof);
        std::vector<double> increment = run.ZeroVector();
        increment[equation] = 2 * yieldForce * (linear + yielding);
        const double expected = BilinearForce(increment[equation], linear, yielding, yieldForce);

        run.Step(increment);
        std::vector<double> announced = run.RestoringForces();
        const std::vector<double> pending = PendingLoads(run);
        // The sum is taken over all equations, not just the loaded one, so the comparison after
        // the iteration also covers the reactions and moments that go with the force.
        for (std::size_t i = 0; i < announced.size(); ++i) announced[i] += pending[i];
        EXPECT_NEAR(announced[equation], expected, 1e-4);

        run.Iterate(run.ZeroVector(), 1);
        EXPECT_THAT(run.RestoringForces(), Pointwise(DoubleNear(1e-4), announced));
        EXPECT_THAT(PendingLoads(run), Each(DoubleNear(0, 1e-4)));
    }
}

TEST(FrameForcesTest, AColumnPastYieldHoldsTheWorkDoneOnItThoughItsEndsDiffer) {
    // Plane x of a column with end springs k1 = 6EI/L and k2 = k1/2, of which only the top one yields, at m2 = 10 with
    // a tenth of its stiffness after. The tip turns by θ about the bending axis and does not move, so that only m2
    // does work. The member's flexibility is [[2/k1, -c], [-c, 2/k2]], c the mean of 1/k1 and 1/k2, and after yield
    // 2/k2 becomes 11/k2. The energy is the work W = ∫ m2 dθ, and its elastic part couples the ends by the same c as
    // the stiffness does: a coupling of 2/(k1 + k2) would add 0.011.
    constexpr double k1 = 6 * kEI[kPlaneX] / kLength;
    constexpr double k2 = k1 / 2;
    constexpr double c = (1 / k1 + 1 / k2) / 2;
    constexpr double kYieldMoment = 10;
    // The tip's diagonal term of the inverted 2 × 2 flexibility. With k1 = 1500, k2 = 750 and c =
    // 0.001 it is 521.7 before yield and 71.9 after.
    constexpr double elastic = (2 / k1) / ((2 / k1) * (2 / k2) - c * c);  // dm2/dθ
    constexpr double yielded = (2 / k1) / ((2 / k1) * (11 / k2) - c * c);
    constexpr double kYieldTurn = kYieldMoment / elastic;
    // Twice the yield turn of 0.01917, so half of the path is plastic. The moment should end at 10
    // + 71.9 · 0.01917 = 11.38 and the work at about 0.301.
    constexpr double kTurn = 2 * kYieldTurn;
    constexpr double kPlastic = kTurn - kYieldTurn;
    // The area under the moment-turn line: the elastic triangle, the yield moment held over the
    // plastic turn, and the small triangle that hardening adds on top.
    constexpr double kWork =
        kYieldMoment * kYieldTurn / 2 + kYieldMoment * kPlastic + yielded * kPlastic * kPlastic / 2;

    Cantilever s({});
    ColumnRecord& column = s.model.columns[0];
    // The springs are exchanged before `Finish`, so that the run is built with them. The bottom
    // one is elastic, which keeps yielding at the top alone.
    column.Flexural(kPlaneX, kEnd1) = s.Elastic(static_cast<float>(k1));
    column.Flexural(kPlaneX, kEnd2) = s.Bilinear(static_cast<float>(k2), static_cast<float>(kYieldMoment));
    TestRun run(s.Finish());
    run.FormStiffness();
    constexpr int kSteps = 1000;
    // Many small steps keep the overshoot at yield small. It is bounded by one elastic step, here
    // 521.7 · 0.0383 / 1000 = 0.02, which is also the tolerance below.
    for (int step = 0; step < kSteps; ++step) run.Step(AtNode(run, kTip, {}, {0, kTurn / kSteps, 0}));

    // The step that passes the yield point is taken with the elastic stiffness, and the member keeps what it
    // overshoots: at most the moment of one elastic step, and that over the turn in work.
    constexpr double kOvershoot = elastic * kTurn / kSteps;
    EXPECT_NEAR(std::abs(ForceAtTip(run, Dof::RY)), kYieldMoment + yielded * kPlastic, kOvershoot);
    EXPECT_NEAR(run.groups[0]->MemberEnergy(0), kWork, kOvershoot * kTurn);
}

TEST(FrameForcesTest, AMomentCurvatureColumnHoldsTheEnergyOfEachPlaneOverThatPlanesLength) {
    // Plane x has rigid zones and so bends over Lx = 3.2, plane y over the whole L = 4. Turned by θ about the point
    // of its plane's mid-length, the column bends uniformly under m = EI·θ/L' and holds m·θ/2 = EI·θ²/(2·L'). The
    // energy per length of the sections is m²/(2·EI) at both ends, so the length must be the plane's own: the mean
    // (Lx + L)/2 of both planes would give 12.5 % more in plane x and 10 % less in plane y.
    constexpr double kTurn = 1e-4;
    const std::array<double, 2> lengths{kLength - kRigidLengths[kEnd1] - kRigidLengths[kEnd2], kLength};
    for (int plane : kBothPlanes) {
        SCOPED_TRACE(plane);
        Cantilever s({.ends = Ends::CurvatureSprings, .rigidZones = true});
        ColumnRecord& column = s.model.columns[0];
        // The spec gives rigid zones to both planes. They are taken out of plane y here, and its
        // clear and inner lengths must be set to match.
        column.rigidZones[kPlaneY] = {};
        column.clearLength[kPlaneY] = column.innerLength[kPlaneY] = static_cast<float>(kLength);
        TestRun run(s.Finish());
        run.FormStiffness();

        // The pivot is the middle of the part that bends: 0.3 + 1.6 = 1.9 in plane x and 2 in
        // plane y. The tip lies 2.1 or 2 beyond it and moves by that distance times the turn. A
        // move about another point would add shear and spoil the uniform moment.
        const double pivot = plane == kPlaneX ? kRigidLengths[kEnd1] + lengths[kPlaneX] / 2 : kLength / 2;
        Vec3 move;
        Vec3 turn;
        move[plane] = (kLength - pivot) * kTurn;
        turn[1 - plane] = plane == kPlaneX ? kTurn : -kTurn;  // about z × x = y, or z × y = -x
        run.Step(AtNode(run, kTip, move, turn));
        // In numbers, 1000 · 1e-8 / 6.4 = 1.5625e-6 in plane x and 640 · 1e-8 / 8 = 8e-7 in plane
        // y, far above the tolerance.
        EXPECT_NEAR(run.groups[0]->MemberEnergy(0), kEI[plane] * kTurn * kTurn / (2 * lengths[plane]), 1e-9);
    }
}

// Shortens a hinged column by 1.2 times its yield shortening of 0.02, with room for the search for
// the axial force and then with a single pass. The single pass must give the warning, yet after
// one correction both runs must reach the same force: 20 + 0.004 / 0.002125 = 21.88, where the
// elastic stiffness would give 24.
TEST(FrameForcesTest, HingesThatSeekTheirAxialForceGiveTheExtraShorteningBack) {
    constexpr double kMiddle = (kLength - 2 * kHingeLength) / kEA;
    constexpr double kHinges = 2 * kHingeLength / kEA;
    constexpr double kShortening = 1.2 * kYieldForce * kLength / kEA;
    for (int limit : {100, 1}) {
        Cantilever s({.ends = Ends::Hinges});
        s.model.header.msSteps = limit;
        TestRun run(s.Finish());
        run.FormStiffness();
        run.Step(AtNode(run, kTip, {0, 0, -kShortening}));
        EXPECT_EQ(run.messages.starts_with("\n42 Warning!! MS element iteration failed"), limit == 1);
        run.Iterate(run.ZeroVector(), 1);
        EXPECT_NEAR(-ForceAtTip(run, Dof::TZ), BilinearForce(kShortening, kMiddle, kHinges, kYieldForce), 1e-3);
    }
}

TEST(FrameForcesTest, WithoutEquilibrationTheNodesFeelTheMomentsOfTheSections) {
    Cantilever s({.ends = Ends::CurvatureSections});
    // The flag has to be in the header before the run is built. With it the forces are compared
    // straight after the step, with no iteration between.
    s.model.header.dampingWord.Set(DampingFlag::NoMcEquilibration);
    TestRun run(s.Finish());
    run.FormStiffness();
    const double yieldMoment = kYieldForce * kHalfDepth[kPlaneY];
    // Twice the yield curvature, 16 / 640 = 0.025. The imposed move and turn are those of uniform
    // bending, so both end sections have the same moment and there is no shear. At a tenth of the
    // stiffness after yield it is 8 + 0.1 · 8 = 8.8.
    const double curvature = 2 * yieldMoment / kEI[kPlaneY];
    // A positive turn about X carries the tip towards -Y, hence the minus sign on the move.
    run.Step(AtNode(run, kTip, {0, -curvature * kLength * kLength / 2, 0}, {curvature * kLength, 0, 0}));
    EXPECT_NEAR(ForceAtTip(run, Dof::RX), 1.1 * yieldMoment, 1e-4);
}

TEST(FrameForcesTest, YieldedCurvatureSpreadsFromTheEndsToTheContraflexure) {
    TestRun run(Cantilever({.kind = MemberKind::Beam, .ends = Ends::CurvatureSprings}).Finish());
    run.FormStiffness();
    // The sway of 0.1 is well past yield, which comes at 5 · 0.00533 = 0.027, so both ends have
    // the post-yield flexibility when the stiffness is read.
    run.Step(AtNode(run, kTip, {0.1, 0, 0}));
    // The flexibility is (1 + 9·|2ξ - 1|) / EI, and the moment of a unit shear L·(ξ - 1/2).
    const double flexibility = kLength * kLength * kLength / kEI[kPlaneX] * (1.0 / 12 + 9.0 / 16);
    const int sway = run.Equation(kTip, Dof::TX);
    EXPECT_NEAR(run.Stiffness()[sway][sway], 1 / flexibility, 1e-4);
}

TEST(FrameForcesTest, APerfectlyPlasticHingeFlowsAndUnloads) {
    // A ratio of zero leaves a yielded hinge no stiffness at all. `BilinearForce` has no such
    // case, so the strength is written out: 2 · 10 / 4 = 5.
    TestRun run(Cantilever({.kind = MemberKind::Beam, .postYieldRatio = 0}).Finish());
    run.FormStiffness();
    const double strength = 2 * kYieldForce * kHalfDepth[kPlaneX] / kLength;
    for (int step = 0; step < 2; ++step) {
        run.Step(AtNode(run, kTip, {0.1, 0, 0}));
        EXPECT_NEAR(ForceAtTip(run, Dof::TX), strength, 1e-4);
    }
    // Unloading has to regain the full elastic stiffness at once: 0.01 · 187.5 = 1.875 off the
    // strength leaves 3.125.
    run.Step(AtNode(run, kTip, {-0.01, 0, 0}));
    EXPECT_NEAR(ForceAtTip(run, Dof::TX), strength - 0.01 * 12 * kEI[kPlaneX] / 64, 1e-3);
}

TEST(FrameForcesTest, ACantileverUnderItsOwnLoadsIsFreeOfForceAtItsTip) {
    // Uniform loads: `kAcross` in the direction of the plane, 1 downwards, and a torque of 0.1 about +Z.
    constexpr float kAcross = 0.3F;
    constexpr MomentAndShear kEnd1Held{-kAcross * 16 / 12, kAcross * 2};
    constexpr MomentAndShear kEnd2Held{kAcross * 16 / 12, -kAcross * 2};
    // These are the forces with both ends held: moments w·L²/12 = 0.4 and shears w·L/2 = 0.6 at
    // the ends, and w·L²/24 = 0.2 in the middle. The two ends have opposite signs.
    constexpr InitialBending kHeld{kEnd1Held, kEnd1Held, {kAcross * 16 / 24, 0}, kEnd2Held, kEnd2Held};
    for (const Spec& spec : {Spec{.kind = MemberKind::Beam}, Spec{}, Spec{.ends = Ends::Hinges}}) {
        const bool isBeam = spec.kind == MemberKind::Beam;
        const int plane = isBeam ? kPlaneX : kPlaneY;
        // A beam bends in one plane only and has no stiffness along Y or about X here, so the tip
        // gets no such freedoms.
        Cantilever s(spec, {0, 0, 1}, isBeam ? kSixDofSet.Without({Dof::TY, Dof::RX}) : kSixDofSet);
        s.model.header.analysisWord.Set(AnalysisFlag::StaticLoads);
        TestRun run(s.Finish());
        // The member force areas belong to the run's memory, so they are filled after `Finish`,
        // unlike the model records.
        const MemberForceAreas& areas = run.memory.memberForces;
        if (isBeam) {
            areas.beams[0] = {.initialTorsion = {-0.2F, 0.2F}, .initialAxial = {2, -2}, .initialBending = kHeld};
        } else {
            areas.columns[0] = {.initialTorsion = {-0.2F, 0.2F}, .initialAxial = {2, -2}};
            areas.columns[0].initialBending[plane] = kHeld;
        }

        run.FormStiffness();
        const Vec3 across = Vec3::Unit(plane);
        const Vec3 bendingAxis = CrossProduct(Vec3::Unit(2), across);
        // Textbook tip values for a uniformly loaded cantilever, w·L⁴ / (8·EI) and w·L³ / (6·EI).
        // The shortening 8 / kEA and the twist 0.8 / kGJ below are likewise p·L²/2 over the
        // stiffness, for loads of 1 and 0.1 per length.
        const double deflection = kAcross * 256 / (8 * kEI[plane]);
        const double slope = kAcross * 64 / (6 * kEI[plane]);
        // Moving the tip to where the loaded cantilever comes to rest has to cancel the held-end
        // forces there. The base then carries the whole load: 4 along the axis, 1.2 across, a
        // moment of 2.4 and a torque of 0.4.
        run.Iterate(
            AtNode(run, kTip, deflection * across - Vec3(0, 0, 8 / kEA), slope * bendingAxis + Vec3(0, 0, 0.8 / kGJ)));
        run.Iterate(run.ZeroVector(), 1);
        EXPECT_THAT(run.RestoringForces(),
                    Pointwise(DoubleNear(1e-5), AtNode(run, Cantilever::kBase, -4 * kAcross * across + Vec3(0, 0, 4),
                                                       -8 * kAcross * bendingAxis - Vec3(0, 0, 0.4))));

        run.groups[0]->UpdateMemberForces(MemberForceStage::InitialLoad);
        const BendingResults& results = isBeam ? areas.beams[0].results : areas.columns[0].results[plane];
        // The shear falls evenly from 1.2 at the base through 0.6 in the middle to 0 at the tip,
        // and the middle moment is 0.3 · 2² / 2 = 0.6. Checking a minimum of 0.6 also shows that
        // the extremes do not start from zero.
        EXPECT_NEAR(results.endShear[kEnd1].current, 4 * kAcross, 1e-5);
        EXPECT_NEAR(results.endShear[kEnd2].max, 0, 1e-5);
        EXPECT_NEAR(results.middleShear.min, 2 * kAcross, 1e-5);
        EXPECT_NEAR(results.middleMoment.current, -2 * kAcross, 1e-5);
    }
}

/// The springs of a prismatic beam along a global axis take their deformations, and give their forces back to the
/// nodes, with the signs of the beam's fixed axes: a across, b about which it bends, c along it. The spring of end 1
/// carries -M1, that of end 2 +M2, and the axial and torsion springs the shortening and twist of end 1 against end 2.
TEST(FrameForcesTest, AnAlignedBeamKeepsTheSignsOfItsFixedAxes) {
    struct Case {
        Vec3 direction;
        Axes axes;  ///< a, b, c
    };
    const std::array<Case, 3> cases{{{{1, 0, 0}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
                                     {{0, 1, 0}, {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}},
                                     {{0, 0, 1}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}}};
    const Vec3 move{0.001, -0.002, 0.0015};
    const Vec3 turn{0.0004, -0.0003, 0.0005};
    for (const auto& [direction, axes] : cases) {
        SCOPED_TRACE(::testing::Message() << direction.x << ' ' << direction.y << ' ' << direction.z);
        const auto& [a, b, c] = axes;
        TestStructure s;
        s.AddNode({}, kAllComponents);
        s.AddNode(kLength * direction, kAllComponents);
        AddMember(s, {.kind = MemberKind::Beam}, 0, 1, direction);
        TestRun run(s.Finish());
        run.FormStiffness();
        run.Step(AtNode(run, 1, move, turn));

        // End 1 stays where it was.
        const double tj = Dot(b, turn);
        const double w = Dot(a, move);
        const double L = kLength;
        const double m1 = 2 * kEI[kPlaneX] / L * tj - 6 * kEI[kPlaneX] / (L * L) * w;
        const double m2 = 4 * kEI[kPlaneX] / L * tj - 6 * kEI[kPlaneX] / (L * L) * w;
        const double n = kEA / L * -Dot(c, move);
        const double t = kGJ / L * -Dot(c, turn);
        const BeamRecord& beam = run.model.beams[0];
        const auto force = [&](const ComponentRef& spring) { return double{run.hysteresis.State(spring.state).force}; };
        EXPECT_NEAR(force(beam.flexural[kEnd1]), -m1, 1e-6);
        EXPECT_NEAR(force(beam.flexural[kEnd2]), m2, 1e-6);
        EXPECT_NEAR(force(beam.axial), n, 1e-6);
        EXPECT_NEAR(force(beam.torsion), t, 1e-6);

        // The shear that balances the two end moments, 0.3 for the beam along Z.
        const double v = -(m1 + m2) / L;
        const std::vector<double> forces = run.RestoringForces();
        const auto expectNear = [](const Vec3& actual, const Vec3& expected) {
            for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(actual[axis], expected[axis], 1e-6) << axis;
        };
        // The comparison is of whole vectors, so it also requires that the beam gives no force
        // along b and no moment about a.
        expectNear(VectorAt(run, forces, 0, kTranslations), n * c - v * a);
        expectNear(VectorAt(run, forces, 0, kRotations), t * c + m1 * b);
        expectNear(VectorAt(run, forces, 1, kTranslations), -n * c + v * a);
        expectNear(VectorAt(run, forces, 1, kRotations), -t * c + m2 * b);
    }
}

// A beam along X or Y passes on just the load component across its own vertical plane, 2 along Y
// for the first case and 1 along X for the second. An oblique beam passes on all three. Nothing is
// displaced, so the initial node forces are the only source of what is read.
TEST(FrameForcesTest, ABeamHandsLoadsOutsideItsPlaneToItsNodes) {
    const std::pair<Vec3, Vec3> cases[] = {{{1, 0, 0}, {0, 2, 0}}, {{0, 1, 0}, {1, 0, 0}}, {{0.6, 0.8, 0}, {1, 2, 3}}};
    for (const auto& [direction, expected] : cases) {
        Cantilever s({.kind = MemberKind::Beam}, direction);
        s.model.header.analysisWord.Set(AnalysisFlag::StaticLoads);
        TestRun run(s.Finish());
        run.memory.memberForces.beams[0].initialNodeForce[kEnd2] = {1, 2, 3};
        EXPECT_EQ(run.RestoringForces(), AtNode(run, kTip, expected));
    }
}

/// Its members carry an initial axial force but join the structure only after the initial load.
void JoinAfterTheInitialLoad(Cantilever& s) {
    // Has to be called before `Finish`. Both lists are walked so that the same call serves a beam
    // and a column.
    for (BeamRecord& beam : s.model.beams) {
        beam.flags.Set({BeamFlag::CarriesInitialAxialForce, BeamFlag::NoInitialLoad});
    }
    for (ColumnRecord& column : s.model.columns) {
        column.extraFlags.Set({ColumnExtraFlag::CarriesInitialAxialForce, ColumnExtraFlag::NoInitialLoad});
    }
}

TEST(FrameForcesTest, AMemberFeelsTheStiffnessThatTheInitialLoadAddsToIt) {
    for (const Spec& spec : {Spec{.kind = MemberKind::Beam}, Spec{.connections = true}, Spec{.ends = Ends::Hinges}}) {
        Cantilever s(spec, {0.6, 0, 0.8});
        s.model.header.initialForceFactor = 3;
        s.model.header.analysisWord.Set(AnalysisFlag::IncludeI0);
        JoinAfterTheInitialLoad(s);
        TestRun run(s.Finish());
        const int vertical = run.Equation(kTip, Dof::TZ);
        const double own = run.FormStiffness()[vertical][vertical];
        run.groups[0]->AddInitialForceStiffness(3);
        const double stiffened = run.Stiffness()[vertical][vertical];
        // The added stiffness acts along the member, so its vertical share is 0.8² = 0.64 of 3 ·
        // 1000, or 1920. It is the same for all three specs: neither connections nor hinges soften
        // it.
        EXPECT_NEAR(stiffened - own, 3 * 0.64 * kEA / kLength, 1e-3);
        // The iteration feels own and added stiffness together, while the step after it brings
        // only the member's own. The last check thus separates the two ways of moving the nodes.
        run.Iterate(AtNode(run, kTip, {0, 0, -1e-3}));
        EXPECT_NEAR(ForceAtTip(run, Dof::TZ), -1e-3 * stiffened, 1e-5);
        run.Step(AtNode(run, kTip, {0, 0, -1e-3}));
        EXPECT_NEAR(ForceAtTip(run, Dof::TZ), -1e-3 * (stiffened + own), 1e-5);
    }
}

// A member that joins only after the initial load is stiffened by it only when the run includes such members.
TEST(FrameForcesTest, AMemberThatJoinsLateFeelsTheInitialLoadOnlyWhenTheRunIncludesIt) {
    for (const Spec& spec : {Spec{.kind = MemberKind::Beam}, Spec{}}) {
        for (bool includeLate : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "beam " << (spec.kind == MemberKind::Beam) << " late " << includeLate);
            Cantilever s(spec, {0.6, 0, 0.8});
            // The members are marked as late in both runs, and this flag alone decides whether
            // they get the added stiffness.
            s.model.header.analysisWord.Set(AnalysisFlag::IncludeI0, includeLate);
            JoinAfterTheInitialLoad(s);
            TestRun run(s.Finish());
            const int vertical = run.Equation(kTip, Dof::TZ);
            const double own = run.FormStiffness()[vertical][vertical];
            run.groups[0]->AddInitialForceStiffness(3);
            EXPECT_NEAR(run.Stiffness()[vertical][vertical] - own, includeLate ? 3 * 0.64 * kEA / kLength : 0, 1e-3);
        }
    }
}

TEST(FrameForcesTest, AStoryTakesWhatHoldsTheUpperEnd) {
    const Vec3 centre{1, 2, 0};
    for (const Spec& spec : {Spec{.kind = MemberKind::Beam, .rigidZones = true}, Spec{.rigidZones = true},
                             Spec{.ends = Ends::Hinges, .elasticZones = true}}) {
        for (const Vec3& direction : {Vec3(0, 0, 1), Vec3(2, -3, 6) / 7, Vec3(2, 3, -6) / 7}) {
            Cantilever s(spec, direction);
            s.AddStory(3, centre);
            // With a direction that points down, the base is the upper end, and the story must
            // take its forces from there.
            const int upper = direction.z > 0 ? kTip : Cantilever::kBase;
            const Float3 arm = Narrow(Vec3(s.model.nodes[upper].position) - centre);
            for (ColumnRecord& column : s.model.columns) column.planPosition = {arm[0], arm[1]};
            TestRun run(s.Finish());
            const ElementGroup& group = *run.groups[0];
            run.FormStiffness();
            run.Step(AtNode(run, kTip, {1e-3, 2e-3, -3e-3}, {1e-3, -1e-3, 2e-3}));

            const Vec3 force = VectorAt(run, run.RestoringForces(), upper, kTranslations);
            // The torque about the vertical through the story's centre: the node's own moment and
            // the plan forces times their arm.
            const double torque =
                (VectorAt(run, run.RestoringForces(), upper, kRotations) + CrossProduct(arm, force)).z;
            // The two ways of summing must agree because the member was moved in one elastic step
            // from rest, where the increment is also the total.
            for (auto add : {&ElementGroup::CollectResponses, &ElementGroup::AddStoryShear}) {
                StoryShearSums sums(run.model, kHorizontalSet);
                (group.*add)(sums);
                const StoryForce& total = sums.Totals()[0];
                EXPECT_THAT((std::array{total.x, total.y, total.torsion}),
                            Pointwise(DoubleNear(1e-5), {force.x, force.y, torque}));
            }
            StoryWeightSums weights(run.model);
            group.AddStoryWeight(weights);
            // A compressed member pushes its upper node up, which reads as a negative restoring
            // force and so as a positive weight. It is placed at the member's mid-length, hence
            // half of the extent in Y. The P-Delta coefficient divides the same force by the
            // height, not by the length.
            EXPECT_NEAR(weights.Weights()[0].weight, -force.z, 1e-5);
            EXPECT_NEAR(weights.Weights()[0].timesY, -force.z * kLength * direction.y / 2, 1e-5);
            EXPECT_NEAR(group.PDeltaCoefficient({}), force.z / (kLength * std::abs(direction.z)), 1e-5);
        }
    }
}

TEST(FrameForcesTest, ASecantPassReachesTheCurrentForceFromTheOrigin) {
    const std::pair<Spec, double> cases[] = {{{.kind = MemberKind::Beam}, 0.05},
                                             {{.ends = Ends::Hinges}, 0.05},
                                             {{.shear = Shear::Ring, .shearStrength = 0.5F}, 0.03}};
    for (const auto& [spec, move] : cases) {
        Cantilever s(spec);
        s.AddStory(4);
        TestRun run(s.Finish());
        run.FormStiffness();
        run.Step(AtNode(run, kTip, {move, 0, 0}));
        // The iterations add no displacement and let the forces settle, since the secant is
        // compared with the final force. For the beam that is 5 + 0.02333 / 0.05333 = 5.4375 at a
        // sway of 0.05, a secant of 108.75 against 187.5 when elastic.
        for (int iteration = 1; iteration < 4; ++iteration) run.Iterate(run.ZeroVector(), iteration);
        const int sway = run.Equation(kTip, Dof::TX);
        const double force = ForceAtTip(run, Dof::TX);
        EXPECT_NEAR(run.FormStiffness(StiffnessMode::Secant)[sway][sway] * move, force, 1e-4);

        // Puts the whole displacement from the origin in place of the last increment, which was
        // zero. The secant stiffness just formed then has to give the full force as the story
        // shear.
        run.memory.vectors.increment[sway] = move;
        StoryShearSums sums(run.model, kHorizontalSet);
        run.groups[0]->AddStoryShear(sums);
        EXPECT_NEAR(sums.Totals()[0].x, force, 1e-4);
    }
}

TEST(FrameForcesTest, ASingularColumnIsReportedOnceAndLeavesTheMatrix) {
    const std::pair<Spec, std::string> cases[] = {
        {{.ends = Ends::Hinges, .postYieldRatio = 0}, "\n22 Error!! MS element damaged"},
        {{.shear = Shear::Ring, .postYieldRatio = 0, .shearStrength = 0.1F}, "\n23 Error!! MSS element"}};
    for (const auto& [spec, message] : cases) {
        TestRun run(Cantilever(spec).Finish());
        run.FormStiffness();
        EXPECT_FALSE(run.groups[0]->CheckFailure());
        run.Step(AtNode(run, kTip, {0.1, 0, 0}));
        // Taking the messages out empties the buffer, so that the silence of the second step can
        // be checked.
        EXPECT_THAT(std::exchange(run.messages, {}), HasSubstr(message));
        run.Step(AtNode(run, kTip, {0.1, 0, 0}));
        EXPECT_EQ(run.messages, "");
        // The matrix kept up to date through the steps may hold rounding residue, while one formed
        // afresh must be exactly zero.
        EXPECT_THAT(run.Stiffness(), Each(Each(DoubleNear(0, 1e-9))));
        EXPECT_THAT(run.FormStiffness(), Each(Each(0.0)));
        EXPECT_TRUE(run.groups[0]->CheckFailure());
        EXPECT_TRUE(run.model.header.Has(DampingFlag::MsDamage));
    }
}

TEST(FrameForcesTest, AColumnFailsWhenItsShearReachesTheYieldForce) {
    for (Shear shear : {Shear::Springs, Shear::Ring}) {
        TestRun run(Cantilever({.shear = shear, .shearStrength = 1}).Finish());
        run.FormStiffness();
        // Plane y has the flexibility 0.00833 + 0.00267 = 0.011, so this step gives a shear of
        // about 0.45, under the strength of 1. The next one brings the sway to 0.025, well past
        // yield.
        run.Step(AtNode(run, kTip, {0, -0.005, 0}));
        EXPECT_FALSE(run.groups[0]->CheckFailure());
        run.Step(AtNode(run, kTip, {0, -0.02, 0}));
        EXPECT_TRUE(run.groups[0]->CheckFailure());
    }
}

TEST(FrameForcesTest, AColumnGivesItsDriftAndShearToItsStoryWhicheverEndIsUp) {
    for (double up : {1.0, -1.0}) {
        Cantilever s({}, {0, 0, up});
        s.model.header.outputWord = {OutputFlag::Sfc, OutputFlag::Emd};
        s.model.header.outputKindWord = ComponentKind::WallShare;
        s.model.columns[0].extraFlags.Set(ColumnExtraFlag::CountsAsWall);
        s.AddStory(4);
        // The story has to know which node is its lower floor, and that is the tip when the column
        // points down.
        s.model.nodes[up > 0 ? Cantilever::kBase : kTip].floor = s.model.stories[0].lowerFloor;
        TestRun run(s.Finish());
        run.FormStiffness();
        // The tip moves with the sign of `up`, so the upper end goes 0.01 towards +X relative to
        // the lower one either way, and the expected drift and shear are the same.
        run.Step(AtNode(run, kTip, {up * 0.01, 0, 0}));

        const StoryResponses& responses = run.memory.stories;
        StoryDriftExtremes drifts(responses, run.memory.vectors.displacement);
        run.groups[0]->UpdateDriftExtremes(drifts);
        EXPECT_FLOAT_EQ(responses.x.memberDrift[0], 0.01F);
        StoryShearSums sums(run.model, kHorizontalSet);
        run.groups[0]->CollectResponses(sums);
        sums.AddComponentsTo(responses);
        // The flag on the column moves its shear, 0.01 · 187.5 = 1.875, from the column share to
        // the wall share. The column share must stay exactly zero, so that nothing is counted
        // twice.
        EXPECT_NEAR(responses.x.components[StoryComponent::Wall][0], 0.01 * 12 * kEI[kPlaneX] / 64, 1e-5);
        EXPECT_EQ(responses.x.components[StoryComponent::Column][0], 0);
    }
}

}  // namespace
}  // namespace kovra::kv2::frames
