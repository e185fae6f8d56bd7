/*
 * Checks links, springs, cables and isolators on structures of a few nodes. The helpers add a
 * record with its geometry and data to a TestStructure; a TestRun built from Finish forms the
 * stiffness and applies displacement increments, and forces, damping, story sums and messages are
 * then read from it. General properties go through shared checks such as ExpectElementProperties
 * and ExpectTurnsWithTheModel, while the other tests compare with values worked out by hand.
 * Increments add up within a run, so the order of the steps in a test decides its expected
 * numbers.
 */
#include <gmock/gmock.h>

#include "formats/hd/bearing_record.h"
#include "kv2_support/element_checks.h"
#include "kv2_support/test_structure.h"
#include "shared/geometry/device_geometry.h"
#include "shared/geometry/line_members.h"
#include "shared/hysteresis/initial_state.h"
#include "support/hd_tables.h"

namespace kovra::kv2 {
namespace {

using ::testing::DoubleNear;
using ::testing::Pointwise;

// The components of an arm are all non-zero and differ in size, and the two arms differ from each
// other, so a swapped axis, a lost sign or exchanged ends changes the results.
constexpr std::array<Float3, 2> kArms{{{0.2F, -0.3F, 0.4F}, {-0.5F, 0.1F, -0.25F}}};
// A right-handed orthonormal set with no axis along a global one. Its cosines are thirds, so
// stiffness terms come out in ninths, such as 1000 · 2/3 · 2/3 = 4000/9.
constexpr Axes kSkewAxes{{1.0 / 3, 2.0 / 3, 2.0 / 3}, {2.0 / 3, 1.0 / 3, -2.0 / 3}, {-2.0 / 3, 2.0 / 3, -1.0 / 3}};

/// A vector of the model turned by `turn` about the origin.
Float3 TurnedBy(const Axes& turn, const Vec3& vector) {
    return Narrow(turn.ToLocal(vector));
}

std::array<Float3, 2> ArmsTurnedBy(const Axes& turn) {
    return {TurnedBy(turn, kArms[kEnd1]), TurnedBy(turn, kArms[kEnd2])};
}

// `turn` acts on the end offsets alone: the caller turns the nodes, and the panel zone data stay
// in the global axes. Use the returned reference before adding another link, since a growing list
// may move its records.
LinkRecord& AddLink(TestStructure& s, int node1, int node2, Flags<LinkFlag> flags = {}, const Axes& turn = {}) {
    LinkRecord link{.flags = flags, .nodes = {node1, node2}, .axial = s.Bilinear(1000, 5)};
    const LinkData data{.panelZones = {kArms, {0.5F, -0.5F}}, .endOffsets = {ArmsTurnedBy(turn)}};
    // The geometry sees the arms only when a flag asks for them; otherwise it gets empty data.
    // This call and the next come before the copy into the model, so whatever they set in the
    // record is kept.
    LinkGeometry(s.model, link, flags.HasAny(LinkFlag::Offsets) ? data : LinkData{});
    s.model.elementData.Append(link, data);
    return s.model.links.emplace_back(link);
}

// The direction comes from a local system, from the line between the nodes, or, with none of these
// flags, from the global component named in `flags`. `flags` is a copy that the line branches
// complete before it goes into the record, so a caller's own flags stay as they were.
SpringRecord& AddSpring(TestStructure& s, int node1, int node2, DeviceFlags flags, const Axes& turn = {}) {
    DeviceData data;
    // The arms are filled in first because both line branches below pass them on to the geometry.
    if (flags.Has(DeviceFlag::EndOffsets)) data.endOffsets.offsets = ArmsTurnedBy(turn);
    if (flags.Has(DeviceFlag::LocalSystem)) {
        const Axes axes{turn.ToLocal(kSkewAxes.x), turn.ToLocal(kSkewAxes.y), turn.ToLocal(kSkewAxes.z)};
        data.coordSystem = s.AddCoordSystem(axes);
        // The component in the flags picks the axis: TY takes the y axis of the system, which is
        // (2, 1, -2) / 3 as long as nothing is turned.
        data.direction = Narrow(axes[DeviceSystemAxis(flags)]);
    } else if (flags.Has(DeviceFlag::AcrossLine)) {
        data.acrossLine = {.direction = TurnedBy(turn, {1, 0, 0}), .splitLength = 1};
        // The components are known only after the geometry has been worked out, and they must be
        // in the flags before the record is built from them.
        flags.SetDofs(TwoNodeLocalAxes(s.model, node1, node2, data.acrossLine, data.endOffsets.offsets).components);
    } else if (flags.HasAny(DeviceFlag::LineDirections)) {
        TwoNodeDirection(s.model, node1, node2, data.direction, data.endOffsets.offsets);
        SetLineComponents(flags, data.direction);
    }
    SpringRecord spring{.flags = flags, .nodes = {node1, node2}, .spring = s.Bilinear(1000, 5)};
    s.model.elementData.Append(spring, data);
    return s.model.springs.emplace_back(spring);
}

IsolatorRecord& AddIsolator(TestStructure& s, int node1, int node2, Flags<IsolatorFlag> flags, const HdRecord& hd) {
    constexpr float kThickness = 0.2F;
    IsolatorRecord isolator{.flags = flags, .nodes = {node1, node2}, .axial = s.Bilinear(1000, 50)};
    // The state index is the size of hdStates before it grows, so the new state starts right
    // behind the existing ones. The bytes are added next, and only then can the state be
    // initialised in them.
    isolator.shear = {s.model.hdTable.Append(hd), static_cast<std::int32_t>(s.model.hdStates.size())};
    isolator.thickness = kThickness;
    // Between nodes at heights 0 and 3 these zones of 1 and 2 fill the whole height and meet in
    // one shear plane at height 1.
    isolator.rigidZones = {1, 2};
    s.model.hdStates.resize(s.model.hdStates.size() + StateBytes(hd));
    InitMultiShearHdState(s.model.hdTable, s.model.hdStates, isolator.shear.hd, isolator.shear.state, kThickness);
    return s.model.isolators.emplace_back(isolator);
}

/// Over the thickness of 0.2 its stiffness is 1000.
HdRecordBuffer RubberRing(int springs = 8) {
    return BilinearRing(springs, {200, 5}, {200, 5}, 0.1F);
}

/// Two sliding springs, the first along x and the second along y, each on a rubber of stiffness 100; their friction is
/// half the normal force unless a law is given. Their sines are 0 and 1, so each spring takes the whole friction.
HdRecordBuffer SlidingRing(Flags<HdRecordFlag> law = {}, const std::array<float, 7>& friction = {0.5F, -1}) {
    HdRecordBuffer record;
    record.name.Assign("S1");
    record.hdFlags = law | HdRecordFlag::StrainDependent;
    record.SetSpringModel(HdModel::SLD);
    record.SetSpringCount(2);
    // The length and the angle table are derived from the record itself, so the model and the
    // spring count have to be set before them.
    record.length = ShearSpringRecordLength(record);
    FillSpringAngleTable(SpringDirections(record));
    auto& hd = HdAs<SlidingBearingHd>(record);
    hd.springStiffness = 100;
    hd.limit = 0.04F;
    hd.slidingArea = 1;
    hd.springShare = 1;
    hd.friction = friction;
    return record;
}

// Values are placed by equation number, so a test does not depend on the order in which nodes and
// components were numbered.
std::vector<double> Moved(const TestRun& run, int node, std::initializer_list<std::pair<Dof, double>> motions) {
    std::vector<double> increment = run.ZeroVector();
    for (const auto& [dof, value] : motions) increment[run.Equation(node, dof)] = value;
    return increment;
}

/// The story forces of the current state, or of the last increment as a pattern.
std::vector<double> StoryTotals(const TestRun& run, bool ofPattern = false) {
    StoryShearSums sums(run.model, kHorizontalSet);
    // Both calls fill the same sums: CollectResponses from the forces that the elements hold,
    // AddStoryShear from the last increment times the stiffness coefficient in use. The two agree
    // after a single elastic step from rest and part once an element has yielded.
    for (const auto& group : run.groups) ofPattern ? group->AddStoryShear(sums) : group->CollectResponses(sums);
    const StoryForce total = sums.Totals()[0];
    return {total.x, total.y, total.torsion};
}

double StoryWeightOf(const TestRun& run) {
    StoryWeightSums sums(run.model);
    // Compression counts as positive weight, so an isolator pressed with 8 gives 8.
    for (const auto& group : run.groups) group->AddStoryWeight(sums);
    return sums.Weights()[0].weight;
}

TEST(LinkTest, IsSoundInEveryOrientationOnArmsAndPanels) {
    // Three tips lie along the global axes, one of them on the negative side, where a direction
    // has two zero components. The fourth is skew, with a length of exactly 7.
    for (const Vec3& tip : {Vec3{3, 0, 0}, Vec3{0, -3, 0}, Vec3{0, 0, 3}, Vec3{2, -3, 6}}) {
        for (Flags<LinkFlag> ends : {Flags<LinkFlag>{}, {LinkFlag::EndOffsets}, {LinkFlag::PanelZones}}) {
            SCOPED_TRACE(::testing::Message() << tip.x << ' ' << tip.y << ' ' << tip.z << " ends " << ends.ToWord());
            TestStructure s;
            const int base = s.AddNode({}, kAllComponents);
            AddLink(s, base, s.AddNode(tip, kAllComponents), ends);
            ExpectElementProperties(s.Finish());
        }
    }
}

TEST(LinkTest, TakesUpItsInitialForceAndTheExtraStiffnessOfTheInitialLoad) {
    TestStructure s;
    s.model.header.analysisWord.Set(AnalysisFlag::StaticLoads);
    s.model.header.initialForceFactor = 3;
    // Both nodes keep their TZ, so the forces at the two ends show up separately, the base in
    // equation 0 and the tip in equation 1.
    const int base = s.AddNode({}, Dof::TZ);
    AddLink(s, base, s.AddNode({0, 0, 2}, Dof::TZ)).flags.Set(LinkFlag::PDelta);
    TestRun run(s.Finish());
    run.memory.memberForces.links[0].axial = {1.5F, 0.5F};
    run.FormStiffness();
    run.groups[0]->AddInitialForceStiffness(3);
    // The extra stiffness is the factor 3 times the link's own 1000, on top of that 1000.
    EXPECT_NEAR(run.Stiffness()[1][1], 4000, 1e-9);

    run.Iterate({0, -0.0005});
    run.Iterate({0, 0}, 1);
    // The shortening of 0.0005 against 4000 gives a force of 2. The given end forces of 1.5 and
    // 0.5 add to it, which makes 3.5 at the base and 2.5 at the tip.
    EXPECT_THAT(run.RestoringForces(), Pointwise(DoubleNear(1e-5), {3.5, -2.5}));
    // The mean compression of 3 over the length of 2, with a minus because compression softens the
    // structure sideways.
    EXPECT_NEAR(run.groups[0]->PDeltaCoefficient({}), -1.5, 1e-6);
}

TEST(LinkTest, AnOpenGapTakesNoInitialForce) {
    TestStructure s;
    const int base = s.AddNode({}, Dof::TZ);
    // The gap is represented by a spring without stiffness. A division by that zero would give a
    // NaN, which Each(0.0) rejects as well.
    AddLink(s, base, s.AddNode({0, 0, 2}, Dof::TZ)).axial = s.Elastic(0);
    TestRun run(s.Finish());
    run.Iterate({0, 0.001});
    EXPECT_THAT(run.RestoringForces(), ::testing::Each(0.0));
}

TEST(CableTest, RunsOverItsMiddleNodeWithOneForce) {
    TestStructure s;
    s.model.header.analysisWord.Set(AnalysisFlag::StaticLoads);
    CableRecord cable{.axial = s.Bilinear(1000, 5)};
    // Braced lists are evaluated from left to right, so the middle node is number 1, as the calls
    // of Equation below expect. Both legs are 5 long with a vertical cosine of 0.8.
    CableData data{.nodes = {s.AddSupport({-3, 0, 4}), s.AddNode({}), s.AddSupport({0, 3, 4})}};
    CableGeometry(s.model, cable, data);
    s.model.elementData.Append(cable, data);
    s.model.cables.push_back(cable);
    ExpectElementProperties(s.Finish());

    // A prestress of 2, and both legs stretched by 0.8 mm.
    TestRun run(s.Finish());
    run.memory.memberForces.cables[0] = -2;
    run.Iterate(Moved(run, 1, {{Dof::TZ, -0.001}}));
    // The stretch of the two legs adds up to 0.0016, so the single force is 2 + 1.6 = 3.6. Each
    // leg passes 0.8 of it to the node, 1.6 · 3.6 in total, with the sign of the displacement.
    EXPECT_NEAR(run.RestoringForces()[run.Equation(1, Dof::TZ)], -1.6 * 3.6, 1e-5);
}

TEST(CableTest, OfTwoNodesIsAnAxialSpringThatJoinsLateButAlwaysLoadsItsNodes) {
    TestStructure s;
    CableRecord cable{.flags = CableFlag::NoInitialLoad, .axial = s.Elastic(1000)};
    CableData data{.nodes = {s.AddSupport({}), s.AddNode({3, 0, 4}, {Dof::TX, Dof::TZ})}};
    CableGeometry(s.model, cable, data);
    s.model.elementData.Append(cable, data);
    s.model.cables.push_back(cable);
    TestRun run(s.Finish());
    ElementGroup& group = *run.groups[0];

    // NoInitialLoad makes the cable a late member. Skipping it must leave the matrix untouched, so
    // no entry may be marked yet.
    group.AssembleStiffness(LateMembers::Skip, StiffnessMode::Tangent);
    EXPECT_THAT(run.Marked(), ::testing::IsEmpty());
    group.AssembleStiffness(LateMembers::Include, StiffnessMode::Tangent);
    // 1000 times the products of the direction cosines 0.6 and 0.8.
    const DenseMatrix k = run.Stiffness();
    EXPECT_THAT((std::array{k[0][0], k[0][1], k[1][1]}), Pointwise(DoubleNear(1e-3), {360.0, 480.0, 640.0}));

    // A compression of 5 pushes the free node away from the support, whether or not the cable is in [K].
    run.hysteresis.State(cable.axial.state).force = 5;
    const std::vector<double> forces = run.RestoringForces();
    EXPECT_NEAR(forces[run.Equation(1, Dof::TX)], -3, 1e-6);
    EXPECT_NEAR(forces[run.Equation(1, Dof::TZ)], -4, 1e-6);
}

TEST(SpringTest, IsSoundInEveryKindOfDirection) {
    using enum DeviceFlag;
    struct Case {
        DeviceFlags flags;
        DofSet rigidMotions;
    };
    // `rigidMotions` names the motions of the whole model that leave the spring without force. A
    // spring along a fixed axis is strained when its two separate nodes turn together, so it has
    // the translations alone; a rotational spring or one that follows its line has all six. A
    // spring to the ground resists its node's motion, so it has none.
    const std::vector<Case> cases{
        {TY, kTranslationSet},
        {RX, kSixDofSet},
        {AlongLine, kSixDofSet},
        {AboutLine, kSixDofSet},
        {AcrossLine, kSixDofSet},
        {{TY, LocalSystem}, kTranslationSet},
        {{RZ, LocalSystem}, kSixDofSet},
        {{TZ, OneNode, Reversed}, {}},
        {{TX, OneNode, LocalSystem}, {}},
    };
    // The case is copied because the arm flag is switched on and off in it.
    for (Case c : cases) {
        for (bool onArms : {false, true}) {
            c.flags.Set(EndOffsets, onArms);
            SCOPED_TRACE(c.flags.ToWord());
            TestStructure s;
            const int first = s.AddNode({1, 1, 1});
            // A spring on the ground names its one node at both ends.
            AddSpring(s, first, c.flags.Has(OneNode) ? first : s.AddNode({3, -2, 7}), c.flags);
            ExpectElementProperties(s.Finish(), {.rigidMotions = c.rigidMotions});
        }
    }
}

TEST(SpringTest, OnTheGroundFollowsItsLocalAxisAndSenseAndDampsLikeItsStiffness) {
    using enum DeviceFlag;
    TestStructure s;
    s.model.header.analysisWord = {AnalysisFlag::Deform3D, AnalysisFlag::Dynamic, AnalysisFlag::FormDamping};
    s.model.header.dampingWord.Set(DampingFlag::IncludeElementDamping);
    const int node = s.AddNode({}, kTranslationSet);
    AddSpring(s, node, node, {TY, LocalSystem, OneNode, Reversed}).dampingRatio = 0.05F;
    TestRun run(s.Finish());
    // The coefficients must be set before FormStiffness, which fills the damping matrix as well.
    run.groups[0]->SetElementDampingFromMode(10);
    EXPECT_THAT(run.FormStiffness()[0], Pointwise(DoubleNear(1e-3), {4000.0 / 9, 2000.0 / 9, -4000.0 / 9}));
    // The factor is 2 · 0.05 / 10 = 0.01, applied to the stiffness term of -4000/9.
    EXPECT_NEAR(run.memory.matrices.damping.Entry(0, 2), -40.0 / 9, 1e-5);

    run.Step({0.003, 0, 0});
    // A motion of 0.003 along X has a part of 0.002 on the local axis, which makes a force of 2;
    // the reversed sense turns its sign.
    EXPECT_NEAR(run.hysteresis.State(0).force, -2, 1e-5);
    NodalForces reactions(run.dofs);
    run.groups[0]->AddReactions(reactions);
    // The reaction is 2 · 2/3 against the motion. The sense enters twice, in the force and in its
    // direction, and so drops out of it.
    EXPECT_NEAR(reactions.OnEquations()[0], -4.0 / 3, 1e-5);
}

// A unit on the ground at the end of an arm e deforms by its component of u + θ × e.
TEST(SpringTest, OnTheGroundAtAnArmCouplesItsComponentWithTheTurnOfTheNode) {
    using enum DeviceFlag;
    const auto [ex, ey, ez] = kArms[kEnd1];
    struct Case {
        Dof dof;
        std::array<double, 6> gradient;  // TX, TY, TZ, RX, RY, RZ
    };
    const std::vector<Case> cases{
        {Dof::TX, {1, 0, 0, 0, ez, -ey}},
        {Dof::TY, {0, 1, 0, -ez, 0, ex}},
        {Dof::TZ, {0, 0, 1, ey, -ex, 0}},
    };
    for (const auto& [dof, gradient] : cases) {
        SCOPED_TRACE(static_cast<int>(dof));
        TestStructure s;
        s.model.header.analysisWord = AnalysisFlag::Deform3D;
        const int node = s.AddNode({1, 1, 1});
        DeviceFlags flags{OneNode, EndOffsets};
        flags.SetDofs(dof);
        AddSpring(s, node, node, flags);
        TestRun run(s.Finish());
        const DenseMatrix stiffness = run.FormStiffness();
        for (std::size_t row = 0; row < kSixDofs.size(); ++row) {
            for (std::size_t column = 0; column < kSixDofs.size(); ++column) {
                // A single spring gives k · g · gᵀ. For TX the arm has ez = 0.4, so the term of TX
                // with RY is 1000 · 0.4 = 400 and that of RY with itself is 160. The gradients are
                // written in the order of kSixDofs, which this indexing relies on.
                EXPECT_NEAR(stiffness[run.Equation(node, kSixDofs[row])][run.Equation(node, kSixDofs[column])],
                            1000 * gradient[row] * gradient[column], 1e-3)
                    << row << ", " << column;
            }
        }
    }
}

// Whatever takes its direction from its nodes, its arms or its own axes turns with the model. Fixed to the global
// axes by their definition, and so not turned here: a spring along a global component, the faces of panel zones, which
// turn by the panel distortions about X and Y, and isolators, whose shear plane is the floor plane.
TEST(TurnedModelTest, TurnsTheStiffnessAndForcesOfLinksSpringsAndCables) {
    using enum DeviceFlag;
    const auto link = [](Flags<LinkFlag> ends) {
        // The capture is by value because the builder outlives the call that made it, and with it
        // the parameter `ends`.
        return [=](const Axes& turn) {
            TestStructure s;
            // The two AddNode calls may run in either order, so the node numbers may differ, but
            // the first end still lies at the turned (1, 1, 1).
            AddLink(s, s.AddNode(turn.ToLocal({1, 1, 1})), s.AddNode(turn.ToLocal({3, -2, 7})), ends, turn);
            return s.Finish();
        };
    };
    const auto spring = [](DeviceFlags flags) {
        return [=](const Axes& turn) {
            TestStructure s;
            AddSpring(s, s.AddNode(turn.ToLocal({1, 1, 1})), s.AddNode(turn.ToLocal({3, -2, 7})), flags, turn);
            return s.Finish();
        };
    };
    const auto cable = [](const Axes& turn) {
        TestStructure s;
        CableRecord record{.axial = s.Bilinear(1000, 5)};
        // The middle node sits at the origin, which no turn moves; the supports carry the turn.
        CableData data{.nodes = {s.AddSupport(turn.ToLocal({-3, 0, 4})), s.AddNode(turn.ToLocal({0, 0, 0})),
                                 s.AddSupport(turn.ToLocal({0, 3, 4}))}};
        CableGeometry(s.model, record, data);
        s.model.elementData.Append(record, data);
        s.model.cables.push_back(record);
        return s.Finish();
    };
    const std::vector<std::pair<std::string, TurnedModel>> cases{
        {"link", link({})},
        {"link on arms", link(LinkFlag::EndOffsets)},
        {"spring along", spring(AlongLine)},
        {"spring about", spring(AboutLine)},
        {"spring across", spring(AcrossLine)},
        {"spring on arms", spring({AlongLine, EndOffsets})},
        {"spring in its system", spring({TY, LocalSystem})},
        {"spring about its axis", spring({RZ, LocalSystem, EndOffsets})},
        {"cable", cable},
    };
    for (const auto& [name, build] : cases) {
        SCOPED_TRACE(name);
        ExpectTurnsWithTheModel(build, kSkewAxes);
    }
}

TEST(ElementDampingTest, FollowsTheStiffnessOfLinksCablesSpringsAndIsolators) {
    constexpr float kRatio = 0.05F;
    using enum DeviceFlag;
    {
        SCOPED_TRACE("link");
        TestStructure s;
        AddLink(s, s.AddNode({1, 1, 1}), s.AddNode({3, -2, 7}), LinkFlag::EndOffsets).dampingRatio = kRatio;
        ExpectDampingProportionalToStiffness(s.Finish(), kRatio);
    }
    {
        SCOPED_TRACE("cable");
        TestStructure s;
        CableRecord cable{.axial = s.Bilinear(1000, 5), .dampingRatio = kRatio};
        CableData data{.nodes = {s.AddSupport({-3, 0, 4}), s.AddNode({}), s.AddSupport({0, 3, 4})}};
        CableGeometry(s.model, cable, data);
        s.model.elementData.Append(cable, data);
        s.model.cables.push_back(cable);
        ExpectDampingProportionalToStiffness(s.Finish(), kRatio);
    }
    // The three kinds are a spring along its line on arms, one across its line, and a rotational
    // one about a global axis, so the check meets coupled translations and turns as well as a
    // plain rotation.
    for (const DeviceFlags flags : {DeviceFlags{AlongLine, EndOffsets}, DeviceFlags{AcrossLine}, DeviceFlags{RZ}}) {
        SCOPED_TRACE(flags.ToWord());
        TestStructure s;
        AddSpring(s, s.AddNode({1, 1, 1}), s.AddNode({3, -2, 7}), flags).dampingRatio = kRatio;
        ExpectDampingProportionalToStiffness(s.Finish(), kRatio);
    }
    {
        SCOPED_TRACE("isolator");
        TestStructure s;
        const int top = s.AddNode({1, 2, 3});
        // Shear and axial spring get the same ratio, because the check compares the whole damping
        // matrix with a single one.
        AddIsolator(s, s.AddNode({1, 2, 0}), top, IsolatorFlag::RigidZones, RubberRing()).dampingRatio = {kRatio,
                                                                                                          kRatio};
        ExpectDampingProportionalToStiffness(s.Finish(), kRatio);
    }
}

TEST(StoryTermsTest, AreTheForcesAtTheUpperFloorWhicheverEndComesFirst) {
    using enum DeviceFlag;
    using Add = std::function<void(TestStructure&, int, int)>;
    const auto spring = [](DeviceFlags flags) -> Add {
        // The plan position is the point where the story force acts, so a force Fx there has a
        // torsion of -2 · Fx about the origin.
        return [=](TestStructure& s, int a, int b) { AddSpring(s, a, b, flags).planPosition = {0, 2}; };
    };
    struct Case {
        const char* name;
        Add add;
        Vec3 base;
        std::vector<double> expected;  // X, Y, torsion
        double weight;
    };
    // The top, at (0, 2, 4), moves by (1, 0, -2) mm and turns by 0.003; the brace shortens by 1 mm.
    const std::vector<Case> cases{
        {"link",
         [](TestStructure& s, int a, int b) {
             // The brace has the direction (0.6, 0, 0.8), so the motion changes its length by 0.6
             // - 1.6 = -1 mm. Its compression of 1 gives -0.6 along X, a torsion of 1.2 and a
             // weight of 0.8.
             AddLink(s, a, b).planPosition = {0, 2};
         },
         {-3, 2, 0},
         {-0.6, 0, 1.2},
         0.8},
        {"along", spring(AlongLine), {-3, 2, 0}, {-0.6, 0, 1.2}, 0.8},
        {"TX", spring(TX), {0, 2, 0}, {1, 0, -2}, 0},
        {"across", spring(AcrossLine), {0, 2, 0}, {1, 0, -2}, 0},
        {"TZ", spring(TZ), {0, 2, 0}, {0, 0, 0}, 2},
        {"RZ", spring(RZ), {0, 2, 0}, {0, 0, 3}, 0},
    };
    for (const Case& c : cases) {
        for (bool topFirst : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.name << topFirst);
            TestStructure s;
            s.AddStory(4);
            const int base = s.AddSupport(c.base);
            const int top = s.AddNode({0, 2, 4});
            // Exchanging the ends reverses the direction of the element, yet the expected values
            // are the same for both rounds.
            c.add(s, topFirst ? top : base, topFirst ? base : top);
            TestRun run(s.Finish());
            run.Step(Moved(run, top, {{Dof::TX, 0.001}, {Dof::TZ, -0.002}, {Dof::RZ, 0.003}}));
            EXPECT_THAT(StoryTotals(run), Pointwise(DoubleNear(1e-5), c.expected));
            // The pattern equals the current forces because this is the first step and the forces,
            // at most 3, stay below the yield force of 5.
            EXPECT_THAT(StoryTotals(run, true), Pointwise(DoubleNear(1e-5), c.expected));
            EXPECT_NEAR(StoryWeightOf(run), c.weight, 1e-5);
        }
    }
}

TEST(IsolatorTest, IsSoundBetweenNodesAndOnTheGround) {
    using enum IsolatorFlag;
    // Without rigid zones a tilt shifts the upper node sideways and shears the isolator, so only
    // translations and the turn about the vertical are free. With them both arms end in the same
    // plane, and any rigid motion leaves it unstrained.
    const std::vector<std::pair<Flags<IsolatorFlag>, DofSet>> cases{
        {{}, kTranslationSet | Dof::RZ}, {RigidZones, kSixDofSet}, {{OneNode, RigidZones}, {}}};
    for (const auto& [flags, rigidMotions] : cases) {
        SCOPED_TRACE(flags.ToWord());
        TestStructure s;
        const int top = s.AddNode({1, 2, 3});
        AddIsolator(s, flags.Has(OneNode) ? top : s.AddNode({1, 2, 0}), top, flags, RubberRing());
        ExpectElementProperties(s.Finish(), {.rigidMotions = rigidMotions});
    }
}

// The shear plane is the floor plane, so only a turn about Z turns an isolator; a quarter turn maps its ring of eight
// springs onto itself.
TEST(IsolatorTest, TurnsWithTheModelAboutTheVertical) {
    // ToLocal with these axes takes the node at (1, 2, 3) to (2, -1, 3): the height is kept, as a
    // floor plane needs.
    constexpr Axes kQuarterTurn{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    using enum IsolatorFlag;
    for (const Flags<IsolatorFlag> flags : {Flags<IsolatorFlag>{}, {RigidZones}, {OneNode, RigidZones}}) {
        SCOPED_TRACE(flags.ToWord());
        ExpectTurnsWithTheModel(
            [&](const Axes& turn) {
                TestStructure s;
                const int top = s.AddNode(turn.ToLocal({1, 2, 3}));
                const int base = flags.Has(OneNode) ? top : s.AddNode(turn.ToLocal({1, 2, 0}));
                AddIsolator(s, base, top, flags, RubberRing());
                return s.Finish();
            },
            kQuarterTurn);
    }
}

TEST(IsolatorTest, OnTheGroundPassesItsForcesAndTheirMomentsOnTheArmToTheGround) {
    TestStructure s;
    const int node = s.AddNode({1, 2, 3});
    AddIsolator(s, node, node, {IsolatorFlag::OneNode, IsolatorFlag::RigidZones}, RubberRing());
    TestRun run(s.Finish());
    // The shear plane lies 2 below the node, so the turns move it too: 0.0005 + 2·0.001 along X, -0.003 + 2·0.001
    // along Y; the ring's 1000 makes that 2.5 and -1, the axial spring's 1000 a compression of 3.
    run.Step(Moved(run, node,
                   {{Dof::TX, 0.0005}, {Dof::TY, -0.003}, {Dof::TZ, -0.003}, {Dof::RX, 0.001}, {Dof::RY, -0.001}}));
    // The values are listed as three forces and then the moments about X and Y. From a plane 2
    // below the node, the force of -1 along Y gives a moment of -2 about X, and the 2.5 along X
    // gives -5 about Y.
    const auto atNode = [&](const std::vector<double>& forces) {
        std::vector<double> values;
        for (Dof dof : {Dof::TX, Dof::TY, Dof::TZ, Dof::RX, Dof::RY}) values.push_back(forces[run.Equation(node, dof)]);
        return values;
    };
    // On the node: the forces, the compression pushing it up, and their moments about it from the plane below.
    EXPECT_THAT(atNode(run.RestoringForces()), Pointwise(DoubleNear(1e-6), {2.5, -1.0, -3.0, -2.0, -5.0}));
    NodalForces reactions(run.dofs);
    run.groups[0]->AddReactions(reactions);
    const std::span<const double> onEquations = reactions.OnEquations();
    EXPECT_THAT(atNode({onEquations.begin(), onEquations.end()}),
                Pointwise(DoubleNear(1e-6), {-2.5, 1.0, 3.0, 2.0, 5.0}));
}

// Each part is damped by its own ratio h: [C] = 2·h/ω·[K] of that part.
TEST(IsolatorTest, DampsItsShearAndItsAxialSpringEachByItsOwnRatio) {
    TestStructure s;
    s.model.header.analysisWord = {AnalysisFlag::Deform3D, AnalysisFlag::Dynamic, AnalysisFlag::FormDamping};
    s.model.header.dampingWord.Set(DampingFlag::IncludeElementDamping);
    const int top = s.AddNode({1, 2, 3}, kTranslationSet);
    // Both parts have a stiffness of 1000, so the two damping terms can differ only through the
    // ratios: 2 · 0.02 / 10 = 0.004 and 2 · 0.05 / 10 = 0.01. Exchanged ratios would therefore be
    // noticed.
    AddIsolator(s, s.AddSupport({1, 2, 0}), top, {}, RubberRing()).dampingRatio = {.shear = 0.02F, .axial = 0.05F};
    TestRun run(s.Finish());
    run.groups[0]->SetElementDampingFromMode(10);
    const DenseMatrix k = run.FormStiffness();
    const int sway = run.Equation(top, Dof::TX);
    const int rise = run.Equation(top, Dof::TZ);
    // The coefficients are stored as floats.
    EXPECT_NEAR(k[sway][sway], 1000, 1e-3);
    EXPECT_NEAR(k[rise][rise], 1000, 1e-3);
    EXPECT_NEAR(run.memory.matrices.damping.Entry(sway, sway), 0.004 * 1000, 1e-5);
    EXPECT_NEAR(run.memory.matrices.damping.Entry(rise, rise), 0.01 * 1000, 1e-5);
}

TEST(IsolatorTest, WorksOnTheShearStrainFromItsInitialForcesToYield) {
    TestStructure s;
    s.model.header.analysisWord.Set(AnalysisFlag::StaticLoads);
    s.AddStory(4);
    const int base = s.AddSupport({0, 2, 0});
    const int top = s.AddNode({0, 2, 4}, kTranslationSet);
    AddIsolator(s, base, top, IsolatorFlag::PDelta, RubberRing(2));
    TestRun run(s.Finish());
    ElementGroup& group = *run.groups[0];
    run.memory.memberForces.isolators[0] = {.axial = 8, .shearX = 2};
    // An iteration without displacement brings in the given member forces alone, so the checks
    // that follow see nothing else.
    run.Iterate(run.ZeroVector());
    run.hysteresis.AccumulateEnergy(EnergyOf::InitialLoad);
    // The isolator stands at y = 2, so its shear of 2 along X has a torsion of -4 about the
    // origin.
    EXPECT_THAT(StoryTotals(run), Pointwise(DoubleNear(1e-5), {2.0, 0.0, -4.0}));
    EXPECT_NEAR(StoryWeightOf(run), 8, 1e-5);
    // The axial force of 8 over the height of 4, negative for compression.
    EXPECT_NEAR(group.PDeltaCoefficient({}), -2, 1e-5);
    DeviceEnergies energies;
    group.AccumulateEnergy(energies);
    // The energy of a spring is F² / 2k, with 1000 as the stiffness of both the axial spring and
    // the ring. It is read before the step, while both are still elastic.
    EXPECT_NEAR(energies.isolator, (8 * 8 + 2 * 2) / 2000.0, 1e-7);

    // At 15 mm the force is 5 + 1, so the secant is 400 and the tangent 100.
    run.Step(Moved(run, top, {{Dof::TX, 0.013}}));
    // The initial shear of 2 already stands for 0.002, so this step of 0.013 ends at 0.015. The
    // ring yields at 0.005 and keeps a tenth of its stiffness, which makes 6 / 0.015 = 400.
    EXPECT_NEAR(run.FormStiffness(StiffnessMode::Secant)[0][0], 400, 1e-2);
    EXPECT_NEAR(StoryTotals(run, true)[0], 400 * 0.013, 1e-4);
    // The pattern uses the coefficient formed last. The secant was formed just above; this call
    // puts the tangent in its place without a new step.
    group.UpdateElasticCoefficients();
    EXPECT_NEAR(StoryTotals(run, true)[0], 100 * 0.013, 1e-4);
}

TEST(IsolatorTest, SlidesAtTheFrictionOfItsNormalForceOnDisplacementsAndSticksAgainOnReversal) {
    TestStructure s;
    const int base = s.AddSupport({0, 0, 0});
    const int top = s.AddNode({0, 0, 1}, kTranslationSet);
    // The name is given because the warnings checked below must carry it.
    AddIsolator(s, base, top, IsolatorFlag::Sliding, SlidingRing()).name.Assign("I1");
    TestRun run(s.Finish());
    const int along = run.Equation(top, Dof::TX);
    const int down = run.Equation(top, Dof::TZ);
    run.FormStiffness();
    EXPECT_NEAR(run.Stiffness()[along][along], 100, 1e-9);

    // A shortening of 0.02 gives a normal force of 20 and a friction of 10; the rubber sticks at 100·0.05. The ring is
    // neither divided by the isolator's height of 0.2 nor driven by strains.
    run.Step(Moved(run, top, {{Dof::TX, 0.05}, {Dof::TZ, -0.02}}));
    std::vector<double> forces = run.RestoringForces();
    EXPECT_NEAR(forces[along], 5, 1e-5);
    EXPECT_NEAR(forces[down], -20, 1e-5);
    EXPECT_NEAR(run.Stiffness()[along][along], 100, 1e-9);
    EXPECT_EQ(run.messages, "");

    // At 0.15 the rubber would carry 15: it slides 0.05, past the largest distance 0.04, at the friction of 10 and
    // without stiffness.
    run.Step(Moved(run, top, {{Dof::TX, 0.1}}));
    EXPECT_NEAR(run.RestoringForces()[along], 10, 1e-5);
    EXPECT_NEAR(run.Stiffness()[along][along], 0, 1e-9);
    // The exchange empties the messages, so that the later check for an empty text sees only what
    // the next step adds.
    EXPECT_THAT(std::exchange(run.messages, {}),
                ::testing::MatchesRegex("\n54 Warning!! .*I1.*: sliding isolator over maximum sliding distance"));

    // Turning back it sticks at once, on the rubber's (0.13 - 0.05)·100; it stays beyond the distance, so it tells
    // nothing more.
    run.Step(Moved(run, top, {{Dof::TX, -0.02}}));
    EXPECT_NEAR(run.RestoringForces()[along], 8, 1e-5);
    EXPECT_NEAR(run.Stiffness()[along][along], 100, 1e-9);
    EXPECT_EQ(run.messages, "");
    const DenseMatrix secant = run.FormStiffness(StiffnessMode::Secant);
    // The secant is taken from the origin, with the slide included: 8 over the whole displacement
    // of 0.13.
    EXPECT_NEAR(secant[along][along], 8 / 0.13, 1e-3);
    EXPECT_NEAR(secant[down][down], 1000, 1e-2);
}

TEST(IsolatorTest, SlidesAtTheVelocityOfTheShearPlaneAndReportsEveryLimitPassedInTurn) {
    // μ = 0.1·v for pressures up to 25 and velocities up to 5.
    TestStructure s;
    const int base = s.AddSupport({0, 0, 0});
    const int top = s.AddNode({0, 0, 1}, kTranslationSet);
    // The sliding area is 1, so pressure and normal force have the same number, and the normal
    // force of 20 in the first step stays below the pressure limit of 25.
    AddIsolator(s, base, top, IsolatorFlag::Sliding, SlidingRing(HdRecordFlag::FrictionBs, {0.1F, 0, 1, 0, 25, 0, 5}))
        .name.Assign("I1");
    TestRun run(s.Finish());
    const int along = run.Equation(top, Dof::TX);
    // The span is a view of the run's own vector, so what is written here reaches the element. It
    // has to be set before the step that is to use it.
    const std::span<double> velocity = run.memory.vectors.velocity;
    run.FormStiffness();

    // The velocity (3, 4) is 5, so the friction of the normal force 20 is 10 and the rubber sticks at 8.
    velocity[along] = 3;
    // The component across is what keeps the spring from sliding: with 3 alone the friction would
    // be 0.3 · 20 = 6, less than the rubber's 8.
    velocity[run.Equation(top, Dof::TY)] = 4;
    run.Step(Moved(run, top, {{Dof::TX, 0.08}, {Dof::TZ, -0.02}}));
    EXPECT_NEAR(run.RestoringForces()[along], 8, 1e-5);
    EXPECT_EQ(run.messages, "");

    // The further shortening of 0.04 yields the axial spring at 50, but the tangent's 20 + 40 makes the friction
    // 0.5·60 at the highest velocity: it slides (48 - 30) / 100 and passes three limits at once.
    velocity[along] = 6;
    // The velocity is now 10. If the coefficient were not held at its value for 5, it would be 1,
    // and a friction of 60 would keep the rubber's 48 from sliding.
    velocity[run.Equation(top, Dof::TY)] = 8;
    run.Step(Moved(run, top, {{Dof::TX, 0.4}, {Dof::TZ, -0.04}}));
    std::vector<double> forces = run.RestoringForces();
    EXPECT_NEAR(forces[along], 30, 1e-4);
    // The total shortening of 0.06 passes yield at 0.05, and the last 0.01 works on a tenth of the
    // stiffness, so the spring holds 51. The friction was taken from the 60 of the tangent, not
    // from this.
    EXPECT_NEAR(forces[run.Equation(top, Dof::TZ)], -(50 + 0.1 * 1000 * 0.01), 1e-4);
    // The pattern must match the whole text, so it fixes the order of the three warnings as well:
    // distance, pressure, velocity.
    EXPECT_THAT(run.messages,
                ::testing::MatchesRegex("\n54 Warning!! .*I1.*: sliding isolator over maximum sliding "
                                        "distance\n55 Warning!! .*I1.*: sliding isolator overflow normal "
                                        "pressure\n57 Warning!! .*I1.*: sliding isolator overflow velocity"));
}

}  // namespace
}  // namespace kovra::kv2
