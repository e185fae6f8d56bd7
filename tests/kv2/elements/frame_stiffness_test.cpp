/*
 * Builds small structures with one or two frame members and checks their stiffness, restoring
 * forces, stored energy, damping and equation marks, largely against closed formulas. AllSpecs
 * supplies the member variants for the parameterized FrameTest cases; the FrameStiffnessTest cases
 * set springs, sections, flags or loads by hand, one behaviour at a time. A model is changed
 * before Finish hands it to a TestRun, and after that the results are read from the run.
 * Flexibility and Contraflexure work as a pair: the second finds the point of no moment, from
 * which the first gets its moment diagram.
 */
#include <gmock/gmock.h>

#include "kv2/elements/frame_fixture.h"
#include "shared/geometry/member_axes.h"
#include "shared/hysteresis/section.h"

namespace kovra::kv2::frames {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// All are unit vectors; (2, -3, 6)/7 has length 1 because 4 + 9 + 36 = 49. Tests pick entries by
// index: 2 is the vertical one and 3 has a part along each global axis, so a new order would
// change what those tests cover.
constexpr std::array<Vec3, 5> kDirections{
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2.0 / 7, -3.0 / 7, 6.0 / 7}, {-0.6, 0, -0.8}}};

// Gives 36 members: 8 that run only as columns, the kind a Spec has by default, and 14 that run
// both as columns and as beams.
std::vector<Spec> AllSpecs() {
    using enum Ends;
    constexpr Shear kSprings = Shear::Springs;
    // An entry names only what differs from the defaults of Spec. Whatever is added here must make
    // sense for a beam too, since the loop below makes a beam of each entry.
    const std::vector<Spec> ofBothKinds{
        {.name = "Plain"},
        {.name = "Shear", .shear = kSprings, .rigidZones = true, .shearStrength = 3},
        {.name = "Symmetric", .ends = SymmetricSprings, .shear = kSprings, .connections = true},
        {.name = "Curvature", .ends = CurvatureSprings, .shear = kSprings, .rigidZones = true, .connections = true},
        {.name = "Zones", .shear = kSprings, .rigidZones = true, .elasticZones = true, .connections = true},
        {.name = "CurvatureInZones",
         .ends = CurvatureSprings,
         .shear = kSprings,
         .rigidZones = true,
         .elasticZones = true,
         .connections = true},
        {.name = "Offsets", .shear = kSprings, .rigidZones = true, .offsets = true},
        {.name = "Pinned1", .shear = kSprings, .pinned = {true, false}, .rigidZones = true, .connections = true},
        {.name = "Pinned2", .shear = kSprings, .pinned = {false, true}, .elasticZones = true},
        {.name = "PinnedCurvature", .ends = CurvatureSprings, .pinned = {false, true}},
        {.name = "Truss", .pinned = {true, true}},
        {.name = "Roller", .shearRoller = true, .rigidZones = true, .connections = true},
        {.name = "RollerCurvature", .ends = CurvatureSprings, .shearRoller = true},
        {.name = "RollerInZones", .shearRoller = true, .elasticZones = true},
    };
    // Shear rings, hinges and curvature sections occur only in this list, which gets no beam
    // copies.
    std::vector<Spec> specs{
        {.name = "Ring", .shear = Shear::Ring, .rigidZones = true, .connections = true, .shearStrength = 3},
        {.name = "PinnedRing", .shear = Shear::Ring, .pinned = {false, true}, .elasticZones = true, .shearStrength = 3},
        {.name = "Hinges", .ends = Hinges, .shear = kSprings, .rigidZones = true, .elasticZones = true},
        {.name = "HingesAndRing", .ends = Hinges, .shear = Shear::Ring, .connections = true, .axialSpring = true},
        {.name = "PinnedHinges", .ends = Hinges, .pinned = {true, false}, .offsets = true},
        {.name = "PinnedHingesInZones",
         .ends = Hinges,
         .pinned = {false, true},
         .rigidZones = true,
         .elasticZones = true},
        {.name = "PinnedSections", .ends = CurvatureSections, .pinned = {true, false}, .rigidZones = true},
        {.name = "Sections", .ends = CurvatureSections, .shear = kSprings, .rigidZones = true, .connections = true},
    };
    // Taken by value, because the copy is stored once as it stands and then changed and stored
    // again.
    for (Spec spec : ofBothKinds) {
        specs.push_back(spec);
        // The suffix keeps the two members apart by name, as in Plain and PlainBeam.
        spec.name += "Beam";
        spec.kind = MemberKind::Beam;
        specs.push_back(spec);
    }
    return specs;
}

class FrameTest : public ::testing::TestWithParam<Spec> {};
// PrintToStringParamName names each test by the printed Spec. GoogleTest needs these names to be
// unique and made of letters, digits and underscores only, which limits what an entry may be
// called.
INSTANTIATE_TEST_SUITE_P(Members, FrameTest, ::testing::ValuesIn(AllSpecs()), ::testing::PrintToStringParamName());

TEST_P(FrameTest, IsSoundInEveryDirectionOnARigidFloor) {
    const Spec& spec = GetParam();
    ElementChecks checks{.tolerance = 3e-5};
    // Their stiffness moves with the point of contraflexure, but is formed anew only when a spring changes.
    const bool mayHaveContraflexure = spec.PlaneCount() == 2 || !(spec.pinned[kEnd2] || spec.shearRoller);
    // A pin or a shear roller acts in plane x only, so a member with two planes keeps a point of
    // contraflexure in the other one. PinnedCurvature is therefore included here as a column, but
    // its beam copy, pinned at end 2, is not.
    if (spec.ends == Ends::CurvatureSprings && mayHaveContraflexure) checks.yieldingMovement = 0;
    // A member with sections has one at each end, and the residual allowed is twice the tolerance
    // of one section.
    if (spec.HasSections()) checks.forceResidual = 2 * kSectionTolerance;
    // Each direction gets a structure of its own, so nothing that a member went through in one
    // direction reaches the next.
    for (const Vec3& direction : kDirections) {
        TestStructure s;
        const int first = s.AddNode({}, kAllComponents);
        const int second = s.AddNode(NodeSpan(spec, direction), kAllComponents);
        // The supernode lies 1 and 2 away from the node in plan and on the same level. A turn of
        // the rigid floor therefore moves the node along both X and Y, which brings the coupling
        // of sway and floor rotation into the checks.
        s.CoupleToSupernode(second, s.AddSupernode(NodeSpan(spec, direction) + Vec3(1, 2, 0)));
        AddMember(s, spec, first, second, direction);
        ExpectElementProperties(s.Finish(), checks);
    }
}

// The default axes of a member that is not vertical follow it in plan, so a turn about the vertical turns the member
// with all its springs and sections. Offsets to the faces of joint panels turn with the panels' distortions about the
// global X and Y, which a turn does not move.
TEST_P(FrameTest, TurnsWithTheModelAboutTheVertical) {
    const Spec& spec = GetParam();
    if (spec.offsets) GTEST_SKIP() << "tied to the global axes";
    ElementChecks checks{.tolerance = 3e-5};
    // A turn about the vertical with cosine 0.6 and sine 0.8. ToLocal rewrites a vector in these
    // axes: (1, 0, 0) becomes (0.6, -0.8, 0).
    constexpr Axes kTurn{{0.6, 0.8, 0}, {-0.8, 0.6, 0}, {0, 0, 1}};
    // The vertical direction, index 2, is left out: the turn does not move such a member, so its
    // default axes cannot follow the turn.
    for (const Vec3& direction : {kDirections[0], kDirections[1], kDirections[3], kDirections[4]}) {
        ExpectTurnsWithTheModel(
            [&](const Axes& turn) {
                // The position of the second node and the direction of the member must go through
                // the same turn, or the member would no longer point along the line between its
                // nodes.
                TestStructure s;
                const int first = s.AddNode({}, kSixDofSet);
                const int second = s.AddNode(turn.ToLocal(NodeSpan(spec, direction)), kSixDofSet);
                AddMember(s, spec, first, second, turn.ToLocal(direction));
                return s.Finish();
            },
            kTurn, checks);
    }
}

TEST_P(FrameTest, DampsInProportionToItsStiffness) {
    constexpr float kRatio = 0.05F;
    Cantilever s(GetParam(), kDirections[3]);
    // The cantilever has its member in one of these two lists, depending on the kind in the Spec;
    // the loop over the other list does nothing.
    for (auto& beam : s.model.beams) beam.dampingRatio = kRatio;
    for (auto& column : s.model.columns) column.dampingRatio = kRatio;
    ExpectDampingProportionalToStiffness(s.Finish(), kRatio);
}

/// By virtual work along a prismatic member: the deformation that goes with a force which causes the moment
/// `atStart + slope·x` at the distance x from end 1.
double Flexibility(const Spec& spec, int plane, double atStart, double slope) {
    // The flag counts as 0 or 1, so x1 is the length of the rigid zone at end 1, or 0 without one.
    // Rigid zones do not deform, and the moments that matter are those at the two ends of the
    // clear length.
    const double x1 = spec.rigidZones * kRigidLengths[kEnd1];
    const double m1 = atStart + slope * x1;
    const double m2 = m1 + slope * spec.ClearLength();
    // The integral of M²/EI for a moment that runs straight from m1 to m2. With m1 = -L/2 and m2 =
    // L/2 it gives L³/(12·EI), the familiar flexibility of a member with both ends held against
    // turning. Elastic zones need no term of their own, as they are part of the clear length.
    double sum = spec.ClearLength() * (m1 * m1 + m1 * m2 + m2 * m2) / (3 * kEI[plane]);
    // The slope of the moment is the shear force, so a uniform moment, with slope 0, gets nothing
    // from this term.
    if (spec.shear != Shear::Rigid) sum += slope * slope * spec.ClearLength() / kGA;
    // The bending connections see the moments at the ends of the clear length, one each; the shear
    // term enters once for the whole member.
    if (spec.connections) sum += (m1 * m1 + m2 * m2) * kBendingConnection + slope * slope * kShearConnections;
    return sum;
}

/// Where the moment is 0 when the ends are moved across the member without turning.
double Contraflexure(const Spec& spec, int plane) {
    const double start = spec.rigidZones * kRigidLengths[kEnd1];
    // A pin sits where the flexural spring is, at the inner end of the elastic zone, and the
    // moment must vanish there and not at the end of the clear length.
    const double firstSpring = start + spec.elasticZones * kElasticLengths[kEnd1];
    // With pins at both ends this returns the first one. The choice does not matter then, because
    // the caller expects a stiffness of 0 for both of its motions in that plane.
    if (plane == kPlaneX && spec.pinned[kEnd1]) return firstSpring;
    if (plane == kPlaneX && spec.pinned[kEnd2]) return firstSpring + spec.InnerLength();
    // Without a pin the prismatic member is symmetric about the middle of its clear length, and so
    // is its moment diagram, apart from the sign.
    return start + spec.ClearLength() / 2;
}

TEST_P(FrameTest, HasTheStiffnessAndEnergyOfAPrismaticMemberHoweverItIsTurned) {
    Spec spec = GetParam();
    // Flexibility has no term for offsets, so the Offsets variants are compared without them.
    spec.offsets = false;
    constexpr double kMove = 1e-4;
    for (const Vec3& direction : kDirections) {
        const Axes axes = DefaultMemberAxes(direction);
        // Moves the tip of a fresh cantilever by kMove times the given unit motion and compares
        // the stiffness against that motion, found once from the forces and once from the energy.
        const auto expectStiffness = [&](const Vec3& move, const Vec3& turn, double expected) {
            TestRun run(Cantilever(spec, direction).Finish());
            run.FormStiffness();
            run.Step(AtNode(run, Cantilever::kTip, kMove * move, kMove * turn));
            const std::vector<double> forces = run.RestoringForces();
            // The forces are multiplied by the unit motion, not by the small one that was applied,
            // so the sum is k·kMove and is divided by kMove once. The energy is k·kMove²/2 and
            // needs kMove² below.
            const double work = Dot(VectorAt(run, forces, Cantilever::kTip, kTranslations), move) +
                                Dot(VectorAt(run, forces, Cantilever::kTip, kRotations), turn);
            // The absolute part of the tolerance is what remains when the expected stiffness is 0,
            // as for a mechanism.
            EXPECT_NEAR(work / kMove, expected, 2e-5 * expected + 1e-4);
            // Whatever the form of its flexural part, a member holds the work done on it.
            EXPECT_NEAR(2 * run.groups[0]->MemberEnergy(0) / (kMove * kMove), expected, 2e-5 * expected + 1e-4);
        };
        // Along the axis and in torsion the member is a chain of its clear length and its
        // connections, so the flexibilities add up and the stiffness is the inverse of their sum.
        expectStiffness(axes.z, {}, 1 / (spec.ClearLength() / kEA + spec.connections * kAxialConnections));
        expectStiffness({}, axes.z, 1 / (spec.ClearLength() / kGJ + spec.connections * kTorsionConnections));
        for (int plane = 0; plane < spec.PlaneCount(); ++plane) {
            SCOPED_TRACE(plane);
            const bool pinned = plane == kPlaneX && (spec.pinned[kEnd1] || spec.pinned[kEnd2]);
            // A roller, or a pin at each end, leaves nothing to resist a sideways movement in
            // plane x. One pin still does, as the other end holds the moment.
            const bool slides = plane == kPlaneX && (spec.shearRoller || (spec.pinned[kEnd1] && spec.pinned[kEnd2]));
            const double middle = Contraflexure(spec, plane);
            // The moment x - middle belongs to a unit shear force and is 0 at the point of
            // contraflexure. The second motion, a turn about that point, goes with a constant
            // moment of 1, which a pin cannot pass on.
            expectStiffness(axes[plane], {}, slides ? 0 : 1 / Flexibility(spec, plane, -middle, 1));
            // Turning the tip about that point bends the member uniformly.
            expectStiffness((kLength - middle) * axes[plane], CrossProduct(axes.z, axes[plane]),
                            pinned ? 0 : 1 / Flexibility(spec, plane, 1, 0));
        }
    }
}

TEST(FrameStiffnessTest, AShearRollerBendsUniformlyThroughItsConnectionsInSeries) {
    // Without shear the moment m is the same all along, so the relative end rotation is m·(1/k + g1 + g2), where the
    // springs stand for the whole length by their mean stiffness k = (k1 + k2) / 2 and g are the connections.
    const struct {
        MemberKind kind;
        std::array<float, 2> springs;
        std::array<float, 2> connections;
        double stiffness;
    } cases[] = {
        {MemberKind::Column, {1000, 1000}, {0, 0}, 1000},
        {MemberKind::Column, {1000, 1000}, {1e-3F, 0}, 500},
        {MemberKind::Column, {1000, 1000}, {0, 1e-3F}, 500},
        {MemberKind::Column, {1000, 1000}, {1e-3F, 1e-3F}, 1000.0 / 3},
        {MemberKind::Column, {1000, 3000}, {1e-3F, 5e-4F}, 500},
        {MemberKind::Beam, {1000, 3000}, {1e-3F, 5e-4F}, 500},
    };
    for (const auto& [kind, springs, connections, stiffness] : cases) {
        SCOPED_TRACE(::testing::Message() << connections[kEnd1] << ", " << connections[kEnd2]);
        Cantilever s({.kind = kind, .shearRoller = true, .connections = true});
        if (kind == MemberKind::Beam) {
            BeamRecord& beam = s.model.beams[0];
            // This is a local copy: the connection factors reach the model only through Write
            // below, while the springs are set directly in the record.
            BeamData data = s.model.elementData.Read(beam);
            for (int end : kBothEnds) beam.flexural[end] = s.Bilinear(springs[end], 1e6F);
            data.factors.flexural.bending = connections;
            s.model.elementData.Write(beam, data);
        } else {
            ColumnRecord& column = s.model.columns[0];
            ColumnData data = s.model.elementData.Read(column);
            // Only plane x gets new springs, because the roller acts in that plane and only its
            // terms are read below.
            for (int end : kBothEnds) column.Flexural(kPlaneX, end) = s.Bilinear(springs[end], 1e6F);
            data.factors.flexural[kPlaneX].bending = connections;
            s.model.elementData.Write(column, data);
        }
        TestRun run(s.Finish());
        run.FormStiffness();
        std::array<double, 3> terms{};
        if (kind == MemberKind::Beam) {
            const BeamBasicStiffness& k = run.model.beams[0].basicStiffness;
            terms = {k.end1, k.coupling, k.end2};
        } else {
            const ColumnBasicStiffness& k = run.model.columns[0].basicStiffness;
            // The rotations of ends 1 and 2 in one plane have neighbouring indices, so end1 + 1 is
            // the rotation of end 2.
            const int end1 = ColumnBasicStiffness::RotationIndex(kPlaneX, kEnd1);
            terms = {k.At(end1, end1), k.At(end1, end1 + 1), k.At(end1 + 1, end1 + 1)};
        }
        // The pattern k, -k, k means that only the relative rotation counts: turning both ends by
        // the same angle causes no moment.
        EXPECT_THAT(terms, ::testing::Pointwise(::testing::DoubleNear(1e-6 * stiffness),
                                                std::array{stiffness, -stiffness, stiffness}));
    }
    // Beside a pin the roller is a mechanism in that plane.
    for (MemberKind kind : {MemberKind::Beam, MemberKind::Column}) {
        // The moment is 0 at the pin and, without shear, the same all along, so the term at end 2
        // must be exactly 0 as well.
        TestRun run(Cantilever({.kind = kind, .pinned = {true, false}, .shearRoller = true}).Finish());
        run.FormStiffness();
        const int end2 = ColumnBasicStiffness::RotationIndex(kPlaneX, kEnd2);
        EXPECT_EQ(kind == MemberKind::Beam ? run.model.beams[0].basicStiffness.end2
                                           : run.model.columns[0].basicStiffness.At(end2, end2),
                  0.0);
    }
}

TEST(FrameStiffnessTest, AShearRollerHoldsTheWorkOfItsMeanStiffnessThoughItsSpringsDiffer) {
    // Springs of 1000 and 3000 turn the ends against each other by their mean k = 2000: the tip turned by θ holds
    // k·θ²/2. The mean of the springs' own energies, m²/4·(1/k1 + 1/k2) with m = k·θ, would be a third more.
    constexpr double kTurn = 1e-3;
    constexpr std::array<float, 2> kSprings{1000, 3000};
    constexpr double kMean = (kSprings[kEnd1] + kSprings[kEnd2]) / 2.0;
    for (MemberKind kind : {MemberKind::Beam, MemberKind::Column}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Cantilever s({.kind = kind, .shearRoller = true});
        for (int end : kBothEnds) {
            // A reference into the record, so that the assignment below changes the model itself.
            ComponentRef& spring =
                kind == MemberKind::Beam ? s.model.beams[0].flexural[end] : s.model.columns[0].Flexural(kPlaneX, end);
            spring = s.Bilinear(kSprings[end], 1e6F);
        }
        TestRun run(s.Finish());
        run.FormStiffness();
        const Axes axes = DefaultMemberAxes(Vec3::Unit(2));
        // The tip turns in plane x without moving sideways; the springs then take the whole turn
        // between the ends.
        run.Step(AtNode(run, Cantilever::kTip, {}, kTurn * CrossProduct(axes.z, axes.x)));
        // The expected energy is 2000·0.001²/2 = 0.001. The mean of the springs' own energies
        // would be about 0.00133, far outside the tolerance.
        EXPECT_NEAR(run.groups[0]->MemberEnergy(0), kMean * kTurn * kTurn / 2, 1e-9);
    }
}

TEST(FrameStiffnessTest, SectionsOffTheAxisCoupleBendingWithAxialForce) {
    constexpr float kEccentricity = 0.2F;
    for (int plane : kBothPlanes) {
        Cantilever s({.ends = Ends::CurvatureSections});
        for (int end : kBothEnds) {
            const ComponentRef section = s.model.columns[0].Section(end);
            // Shifts every spring of the section by the same distance, so its stiffness about its
            // own centroid stays as it was and only the centroid leaves the axis.
            for (SpringPosition& position : MutableMultiSpringAt(s.model.hdTable.Data(), section.hd).positions) {
                (plane == kPlaneX ? position.x : position.y) += kEccentricity;
            }
            // Comes after the loop, so that it works on the positions of this end when all of them
            // have been shifted.
            SectionFlexibility({s.model.hdTable, s.model.hdStates, section.state});
        }
        // A push on the axis bends the column away from the centroid, under the uniform moment N·e.
        TestRun run(s.Finish());
        const std::vector<double> loads = AtNode(run, Cantilever::kTip, {0, 0, -1});
        const Vec3 tip = VectorAt(run, run.StepByLoads(loads), Cantilever::kTip, kTranslations);
        // A uniform moment e bends a cantilever by e·L²/(2·EI) at its tip. The same curvature at
        // the distance e from the centroid adds e²·L/EI to the shortening of the axis.
        EXPECT_NEAR(tip[plane], -kEccentricity * kLength * kLength / (2 * kEI[plane]), 1e-8);
        EXPECT_NEAR(tip.z, -kLength * (1 / kEA + kEccentricity * kEccentricity / kEI[plane]), 1e-8);
        for (int end : kBothEnds) {
            // Compression is positive here, so the push of 1 reads as +1. The moments are taken
            // about the axis of the member, where the push acts, and so are 0 although the shifted
            // springs are bent.
            const SectionHead& head = run.hysteresis.Section(run.model.columns[0].Section(end).state).head;
            EXPECT_NEAR(head.axialForce.value, 1, 1e-5);
            EXPECT_NEAR(plane == kPlaneX ? head.moment1.value : head.moment2.value, 0, 1e-5);
        }
    }
}

std::vector<int> TipEquations(const TestRun& run, DofSet components) {
    std::vector<int> equations;
    for (Dof dof : kSixDofs) {
        if (components.Has(dof)) equations.push_back(run.Equation(Cantilever::kTip, dof));
    }
    return equations;
}

std::vector<int> MarkedAtTip(const TestRun& run) {
    std::vector<int> marked = run.Marked();
    // dofNodes gives the node of each equation; marks at any other node are dropped, so that the
    // cases need to list components of the tip only.
    std::erase_if(marked, [&](int equation) { return run.model.dofNodes[equation] != Cantilever::kTip; });
    return marked;
}

TEST(FrameStiffnessTest, AnInactiveDirectionTakesNoTermsFromAlignedMembers) {
    using enum Dof;
    const struct {
        MemberKind kind;
        Vec3 direction;
        // The components of the tip whose diagonal term must differ from 0; the others must be
        // exactly 0. The beam along Y loses its axial and bending terms and keeps TZ and RY, while
        // the slanted column keeps all six.
        DofSet stiffened;
    } cases[] = {{MemberKind::Beam, {1, 0, 0}, {TX, TZ, RX, RY}},
                 {MemberKind::Beam, {0, 1, 0}, {TZ, RY}},
                 {MemberKind::Column, {0, 0, 1}, {TX, TZ, RY, RZ}},
                 {MemberKind::Column, {1, 0, 0}, {TX, TZ, RY, RZ}},
                 {MemberKind::Column, kDirections[3], kSixDofSet}};
    for (const auto& [kind, direction, stiffened] : cases) {
        Cantilever s({.kind = kind}, direction);
        s.model.header.analysisWord.Clear(AnalysisFlag::DeformY);
        TestRun run(s.Finish());
        const DenseMatrix k = run.FormStiffness();
        for (Dof dof : kSixDofs) {
            const int equation = run.Equation(Cantilever::kTip, dof);
            EXPECT_EQ(k[equation][equation] != 0, stiffened.Has(dof)) << DofIndex(dof);
        }
    }
}

TEST(FrameStiffnessTest, AnUpdateMarksOnlyWhatItsChangeReaches) {
    using enum Dof;
    const struct {
        MemberKind kind;
        Vec3 move;
        Vec3 turn;
        // The small motions of 1e-4 stay elastic and mark nothing. A large axial movement marks
        // five components of a column, since its bending changes with it, but only TZ of the beam.
        DofSet marked;
    } cases[] = {{MemberKind::Beam, {1e-4, 0, 1e-4}, {0, 0, 1e-4}, {}},
                 {MemberKind::Beam, {1, 0, 0}, {}, {TX, RY}},
                 {MemberKind::Beam, {0, 0, 1}, {}, TZ},
                 {MemberKind::Column, {1e-4, 1e-4, 1e-4}, {0, 0, 1e-4}, {}},
                 {MemberKind::Column, {0, 0, 1}, {}, kFiveDofSet},
                 {MemberKind::Column, {}, {0, 0, 1}, RZ}};
    for (const auto& [kind, move, turn, marked] : cases) {
        TestRun run(Cantilever({.kind = kind}).Finish());
        run.FormStiffness();
        // Called for its effect on the marks, as the result is not used: the cases that expect
        // none hold only if no mark from forming the stiffness is left when the step begins.
        run.solver.FindFirstChangedEquation();
        run.Step(AtNode(run, Cantilever::kTip, move, turn));
        EXPECT_THAT(MarkedAtTip(run), UnorderedElementsAreArray(TipEquations(run, marked)));
    }
}

TEST(FrameStiffnessTest, SectionsInTheCurvatureRelationShortenAloneWhateverTheAxialSpring) {
    // Between hinges the spring is the middle part; sections in the curvature relation already span the length.
    const std::pair<Ends, double> cases[] = {
        {Ends::Hinges, 2 * kHingeLength / kEA + (kLength - 2 * kHingeLength) / kEA},
        {Ends::CurvatureSections, kLength / kEA},
    };
    for (const auto& [ends, flexibility] : cases) {
        TestRun run(Cantilever({.ends = ends, .axialSpring = true}).Finish());
        const std::vector<double> loads = AtNode(run, Cantilever::kTip, {0, 0, -1});
        const Vec3 tip = VectorAt(run, run.StepByLoads(loads), Cantilever::kTip, kTranslations);
        EXPECT_NEAR(tip.z, -flexibility, 1e-8);
        EXPECT_NEAR(VectorAt(run, run.RestoringForces(), Cantilever::kTip, kTranslations).z, -1, 1e-6);
    }
}

TEST(FrameStiffnessTest, LateAndSwitchedOffMembersStayOut) {
    for (const bool lateBeam : {true, false}) {
        SCOPED_TRACE(lateBeam ? "late beam" : "late column");
        Cantilever s({});
        AddMember(s, {.kind = MemberKind::Beam}, Cantilever::kBase, Cantilever::kTip, {0, 0, 1});
        // The two members join the same nodes and swap roles between the rounds: one is late, the
        // other switched off. Whatever appears in the late member's directions can then come from
        // no working third member.
        s.model.columns[0].extraFlags.Set(lateBeam ? ColumnExtraFlag::SwitchedOff : ColumnExtraFlag::NoInitialLoad);
        s.model.beams[0].flags.Set(lateBeam ? BeamFlag::NoInitialLoad : BeamFlag::SwitchedOff);
        // The records arrive with the working values of the data preparation in their stiffness words.
        s.model.beams[0].basicStiffness = {1, 2, 3, {}};
        std::ranges::fill(s.model.columns[0].basicStiffness.terms, 4.0);
        TestRun run(s.Finish());
        for (const auto& group : run.groups) group->AssembleStiffness(LateMembers::Skip, StiffnessMode::Tangent);
        EXPECT_THAT(run.Marked(), IsEmpty());
        // What a member keeps of its stiffness is what it has put into [K]: nothing yet.
        const auto& [end1, coupling, end2, unused] = run.model.beams[0].basicStiffness;
        if (lateBeam) {
            EXPECT_THAT((std::array{end1, coupling, end2}), ::testing::Each(0.0));
        } else {
            EXPECT_THAT(run.model.columns[0].basicStiffness.terms, ::testing::Each(0.0));
        }
        const int axial = run.Equation(Cantilever::kTip, Dof::TZ);

        // Under the initial load a late member neither resists nor loads its nodes, whatever moves them.
        run.memory.vectors.increment[axial] = -1e-4;
        for (const auto& group : run.groups) group->AssembleStiffness(LateMembers::Skip, StiffnessMode::Update);
        EXPECT_THAT(run.RestoringForces(), ::testing::Each(0.0));
        EXPECT_THAT(run.Marked(), IsEmpty());
        // Forming the full stiffness brings in the late member alone. If the switched-off one took
        // part too, the axial term would be twice as large.
        EXPECT_DOUBLE_EQ(run.FormStiffness()[axial][axial], kEA / kLength);
    }
}

}  // namespace
}  // namespace kovra::kv2::frames
