/*
 * Runs the geometry checks of beams, columns, links, cables and joint panels on small models and
 * compares problems, flags, lengths and axes with literal values. A check reads the model and
 * writes its results into the member record, so later assertions depend on the state left by the
 * call before. For beams and columns the order is check, RigidZonesToRatios, a moved node, then
 * the update, which has to recover the zone lengths from the ratios. The joint panel tests share a
 * fixture whose model is built anew for each test.
 */
#include "shared/geometry/line_members.h"

#include "geometry_support.h"
#include "shared/geometry/coord_systems.h"
#include "shared/geometry/joint_panels.h"
#include "shared/geometry/member_axes.h"

namespace kovra {
namespace {

using testing::ElementsAre;
using testing::FloatEq;

// The sections are filled in because UpdateBeamGeometry returns false for a beam with empty
// sections, even where its location is good.
BeamRecord Beam(std::array<float, 2> rigidZones = {}) {
    return {.flags = BeamFlag::Flexural, .nodes = {0, 1}, .sections = {60, 60, 60}, .rigidZones = rigidZones};
}

TEST(BeamGeometry, DefaultAxesAndDirectionFlags) {
    using enum BeamFlag;
    struct Case {
        Float3 end;
        Flags<BeamFlag> flags;
        LineProblems problems;
        Axes axes;
    };
    // The axes of a row are right-handed and the third runs from node 0 to node 1. The beam to (0,
    // 3, 4) is 5 long, so its third axis is (0, 0.6, 0.8), and it gets two direction flags because
    // it has a part along Y and a part along Z. A beam that runs against a global axis is
    // reported, yet keeps the flag of that axis.
    const Case cases[] = {
        {{6, 0, 0}, AlongX, {}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
        {{0, 6, 0}, AlongY, {}, {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}},
        {{0, 0, 6}, AlongZ, {}, Axes()},
        {{-6, 0, 0}, {AlongX, LocalAxes}, LineProblem::NegativeAxis, {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}},
        {{0, 0, -6}, {AlongZ, LocalAxes}, LineProblem::NegativeAxis, {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}},
        {{0, 3, 4}, {AlongY, AlongZ, LocalAxes}, {}, {{0, 0.8, -0.6}, {-1, 0, 0}, {0, 0.6, 0.8}}}};
    for (const Case& c : cases) {
        BeamRecord beam = Beam();
        BeamData data;
        EXPECT_EQ(CheckBeamGeometry(ModelWithNodes({{0, 0, 0}, c.end}), beam, data), c.problems);
        // The mask takes out Flexural, which Beam() sets, but leaves LocalAxes in the comparison.
        EXPECT_EQ(beam.flags & DirectionBits, c.flags);
        const Axes axes = MemberAxes(beam, data);
        for (int i = 0; i < 3; ++i) EXPECT_THAT(axes[i], IsVec(c.axes[i].x, c.axes[i].y, c.axes[i].z));
    }
}

TEST(BeamGeometry, LengthsAndSizeProblems) {
    const Model model = ModelWithNodes({{0, 0, 3}, {6, 0, 3}});
    BeamRecord beam = Beam({0.5, 0.5});
    beam.flags.Set({BeamFlag::EndOffsets, BeamFlag::ElasticZone});
    // The nodes are 6 apart and the first end is moved 0.5 inwards, so the length is 5.5. The
    // rigid zones take 0.5 + 0.5 and leave 4.5 clear, and the elastic zones take 1 + 2 and leave
    // 1.5.
    BeamData data{.endOffsets = {{{{0.5, 0, 0}, {0, 0, 0}}}}, .elasticZone = {.lengths = {1, 2}}};
    EXPECT_TRUE(CheckBeamGeometry(model, beam, data).None());
    EXPECT_THAT((std::array{beam.length, beam.clearLength, beam.innerLength}), ElementsAre(5.5, 4.5, 1.5));

    // Zones of 2 + 0.5 leave 3 clear, which the elastic zones use up exactly; an inner length of
    // zero already counts as a problem.
    beam.rigidZones = {2, 0.5};
    EXPECT_EQ(CheckBeamGeometry(model, beam, data), LineProblem::NoInnerLength);
    beam.rigidZones = {5, 0.5};
    EXPECT_EQ(CheckBeamGeometry(model, beam, data), LineProblem::NoClearLength);
    // This offset puts the first end on node 1. The zones no longer fit either, but just the zero
    // length is reported.
    data.endOffsets.offsets[kEnd1] = {6, 0, 0};
    EXPECT_EQ(CheckBeamGeometry(model, beam, data), LineProblem::ZeroLength);
}

TEST(BeamGeometry, ZonesAndAxisOptionSurviveAnIllLocation) {
    Model model = ModelWithNodes({{0, 0, 0}, {6, 0, 0}});
    BeamRecord beam = Beam({0.5, 1.5});
    BeamData data{.localAxes = {.reference = {90}, .option = PrincipalAxisOption::Angle}};
    CheckBeamGeometry(model, beam, data);
    // From here on the zones are stored as parts of the clear length, so a later update has to
    // turn them back into lengths before it can measure again.
    RigidZonesToRatios(beam);

    // At 2 the zones of 0.5 + 1.5 leave nothing clear, and at 0 the nodes coincide. A failed
    // update leaves lengths in the record, not ratios, and the second failure must not convert
    // them once more.
    for (float x : {2.0F, 0.0F}) {
        model.nodes[1].position[0] = x;
        EXPECT_FALSE(UpdateBeamGeometry(model, beam, data));
        EXPECT_TRUE(beam.flags.Has({BeamFlag::Faulty, BeamFlag::LocalAxes}));
        EXPECT_THAT(beam.rigidZones, ElementsAre(0.5, 1.5));
    }
    // With 12 between the nodes the clear length is 12 - 2 = 10, which gives 0.5 / 10 and 1.5 /
    // 10. The success also shows that an earlier Faulty flag does not block the update.
    model.nodes[1].position[0] = 12;
    EXPECT_TRUE(UpdateBeamGeometry(model, beam, data));
    EXPECT_THAT(beam.rigidZones, ElementsAre(FloatEq(0.05F), FloatEq(0.15F)));

    beam.sections = {};
    EXPECT_FALSE(UpdateBeamGeometry(model, beam, data));
}

TEST(PrincipalAxis, GivesUnitAxesAboutTheMember) {
    const auto oriented = [](PrincipalAxisOption option, Float3 reference) {
        LocalAxesRecord record{Axes().Rows(), reference, option};
        return OrientLocalAxes(record) ? std::optional(record.axes) : std::nullopt;
    };
    // The member runs along Z, and the three ways to give the orientation lead to the same quarter
    // turn. For VectorX the part along the member is dropped, so (0, 2, 5) becomes (0, 1, 0). For
    // VectorY, (-1, 0, -1) becomes (-1, 0, 0), and the first axis follows from the other two.
    const auto quarterTurn = testing::Optional(ElementsAre(IsVec(0, 1, 0), IsVec(-1, 0, 0), IsVec(0, 0, 1)));
    EXPECT_THAT(oriented(PrincipalAxisOption::Angle, {90}), quarterTurn);
    EXPECT_THAT(oriented(PrincipalAxisOption::VectorX, {0, 2, 5}), quarterTurn);
    EXPECT_THAT(oriented(PrincipalAxisOption::VectorY, {-1, 0, -1}), quarterTurn);
    // This vector is about 0.6 degrees off the member, too close to parallel to fix a direction
    // across it.
    EXPECT_FALSE(oriented(PrincipalAxisOption::VectorX, {0.01F, 0, 1}));
    EXPECT_FALSE(oriented(PrincipalAxisOption::VectorY, {}));
}

TEST(ColumnGeometry, DropsElasticZonesThatDoNotFit) {
    using enum ColumnFlag;
    const Flags<ColumnFlag> pinnedX{FlexuralX1, FlexuralY};
    // In the rows with BiaxialShear or MultiSpring the two planes stand or fall together, so both
    // zones are kept or both dropped. In the other rows a plane loses its zone alone:
    // ShearRollerX1 costs X its zone while Y keeps its own.
    const std::pair<Flags<ColumnFlag>, Flags<ColumnFlag>> cases[] = {{{Flexural, MultiSpring}, ElasticZones},
                                                                     {pinnedX | BiaxialShear, ElasticZones},
                                                                     {{Flexural, ShearRollerX1}, ElasticZoneY},
                                                                     {FlexuralX, ElasticZoneX},
                                                                     {pinnedX | FactorsX, ElasticZoneY},
                                                                     {pinnedX | MultiSpring, {}},
                                                                     {{Flexural, MultiSpring, MomentCurvature}, {}},
                                                                     {pinnedX | BiaxialShear | FactorsY, {}}};
    const Model model = ModelWithNodes({{0, 0, 0}, {0, 0, 3}});
    for (const auto& [flags, kept] : cases) {
        ColumnRecord column{.flags = flags | ElasticZones, .nodes = {0, 1}};
        ColumnData data;
        // The column starts with both zone flags set, so the problem has to appear exactly when at
        // least one of them is gone.
        EXPECT_EQ(CheckColumnGeometry(model, column, data).Has(LineProblem::ElasticZoneDropped), kept != ElasticZones);
        EXPECT_EQ(column.flags & ElasticZones, kept) << flags.ToWord();
    }
}

TEST(ColumnGeometry, EachPlaneHasItsOwnLengths) {
    Model model = ModelWithNodes({{0, 0, 0}, {0, 0, 4}});
    // The outer index of rigidZones is the plane and the inner one the end. The first plane has 4
    // - 0 - 1 = 3 clear and the second 4 - 1 - 1 = 2, with a mean of 2.5. The difference is
    // reported but does not make the update fail.
    ColumnRecord column{
        .flags = ColumnFlag::Flexural, .nodes = {0, 1}, .sections = {60}, .rigidZones = {{{0, 1}, {1, 1}}}};
    ColumnData data;
    EXPECT_EQ(CheckColumnGeometry(model, column, data), LineProblem::UnevenZones);
    EXPECT_THAT(column.clearLength, ElementsAre(3, 2));
    EXPECT_EQ(column.meanClearLength, 2.5);

    RigidZonesToRatios(column);
    // At height 6 the clear lengths are 5 and 4, so a zone of 1 becomes 0.2 in one plane and 0.25
    // in the other.
    model.nodes[1].position[2] = 6;
    EXPECT_TRUE(UpdateColumnGeometry(model, column, data));
    EXPECT_THAT(column.rigidZones, ElementsAre(ElementsAre(0, FloatEq(0.2F)), ElementsAre(0.25, 0.25)));
}

TEST(LinkGeometry, DirectionSizeAndRigidFloor) {
    // Node 0 is the far one, so the link runs along -Y; 5 less the two zones of 1 leaves 3.
    Model model = ModelWithNodes({{0, 5, 0}, {0, 0, 0}});
    LinkRecord link{.nodes = {0, 1}, .axial = {8}, .rigidZones = {1, 1}};
    EXPECT_EQ(LinkGeometry(model, link, {}), LinkProblem::NegativeAxis);
    EXPECT_EQ(link.flags, Flags<LinkFlag>({LinkFlag::AlongY, LinkFlag::Skew}));
    EXPECT_THAT(link.axisVector, ElementsAre(0, -1, 0));
    EXPECT_EQ(link.clearLength, 3);

    for (NodeRecord& node : model.nodes) CoupleTo(node, 2);
    EXPECT_TRUE(LinkGeometry(model, link, {}).Has(LinkProblem::InsideRigidBody));
    // Below the floor the link is stretched by the nodes' own rotations.
    link.flags.Set(LinkFlag::EndOffsets);
    const LinkData lowered{.endOffsets = {{{{0, 0, -1}, {0, 0, -1}}}}};
    EXPECT_FALSE(LinkGeometry(model, link, lowered).Has(LinkProblem::InsideRigidBody));

    // The zones use up the whole distance of 5. Both nodes are still coupled to the same
    // supernode, yet Size is the sole problem returned.
    link.rigidZones = {4, 1};
    EXPECT_EQ(LinkGeometry(model, link, {}), LinkProblem::Size);
    EXPECT_TRUE(IsFaulty(link));
}

TEST(CableGeometry, CoefficientsAreTheGradientOfTheShortening) {
    const Model model = ModelWithNodes({{0, 0, 0}, {4, 0, -3}, {8, 0, 0}});
    CableRecord cable{.axial = {8}};
    CableData data{.nodes = {0, 1, 2}};
    EXPECT_TRUE(CableGeometry(model, cable, data));
    EXPECT_EQ(cable.length, 10);
    // With e1 = (0.8, 0, -0.6) and e2 = (0.8, 0, 0.6) along the two segments, the nodes get e1, e2
    // - e1 and -e2. The three add up to zero, so moving the whole cable does not strain it.
    EXPECT_THAT(data.coefficients, ElementsAre(IsVec(0.8, 0, -0.6), IsVec(0, 0, 1.2), IsVec(-0.8, 0, -0.6)));

    // A repeated node leaves a segment without length and therefore without direction.
    data.nodes = {0, 1, 1};
    EXPECT_FALSE(CableGeometry(model, cable, data));
    EXPECT_TRUE(IsFaulty(cable));
}

class JointPanel : public testing::Test {
protected:
    JointPanel() {
        model.nodes[0].dofWord.SetKind(DofKind::Free, Dof::SX);
        model.panels = {{.node = 0, .size = {0.8F, 0.6F, 1}}};
    }

    Model model = ModelWithNodes({{0, 0, 0}, {6, 0, 0}, {0, 0, -4}, {3, 0, 6}});
};

TEST_F(JointPanel, MembersEndAtTheFaceTheyCross) {
    const PanelZoneRecord beam = JointPanelZones(model, 0, 1);
    EXPECT_THAT(beam.offsets, ElementsAre(IsVec(0.4, 0, 0), IsVec(0, 0, 0)));
    EXPECT_THAT(beam.factors, ElementsAre(0.5, 0));
    const PanelZoneRecord column = JointPanelZones(model, 2, 0);
    EXPECT_THAT(column.offsets[kEnd2], IsVec(0, 0, -0.5));
    EXPECT_THAT(column.factors, ElementsAre(0, -0.5));
    // The direction (3, 0, 6) meets the top at z = 0.5 where x = 0.25, before it could reach the
    // side at x = 0.4.
    EXPECT_THAT(JointPanelZones(model, 0, 3).offsets[kEnd1], IsVec(0.25, 0, 0.5));

    // A node with a panel's DOFs but no panel record gives its end no zone.
    model.nodes[1].dofWord.SetKind(DofKind::Free, Dof::SY);
    const PanelZoneRecord withoutPanel = JointPanelZones(model, 0, 1, {{{0, 0, 0}, {-0.5F, 0, 0}}});
    EXPECT_THAT(withoutPanel.offsets[kEnd2], IsVec(-0.5, 0, 0));
    EXPECT_EQ(withoutPanel.factors[kEnd2], 0);
}

TEST_F(JointPanel, KeepsTheUsersOffsets) {
    // An offset inside the panel is carried on to the face: y stays 0.25 and x grows to 0.4. One
    // already beyond the face, like the 1 below, is left alone, but the end still gets its factor.
    const PanelZoneRecord inside = JointPanelZones(model, 0, 1, {{{0, 0.25, 0}, {0, 0.25, 0}}});
    EXPECT_THAT(inside.offsets, ElementsAre(IsVec(0.4, 0.25, 0), IsVec(0, 0.25, 0)));
    const PanelZoneRecord outside = JointPanelZones(model, 0, 1, {{{1, 0, 0}, {0, 0, 0}}});
    EXPECT_THAT(outside.offsets[kEnd1], IsVec(1, 0, 0));
    EXPECT_EQ(outside.factors[kEnd1], 0.5);
    EXPECT_EQ(JointPanelZones(model, 0, 2, {{{0.25, 0, -1}, {0.25, 0, 0}}}).factors[kEnd1], -0.5);
}

TEST_F(JointPanel, TurnsAndMovesWithItsCoordinateSystem) {
    model.coordSystems = {CoordSystemRecord::Global(), {.first = {90}}};
    SetAxesFromAngles(model.coordSystems[1]);
    PanelRecord& panel = model.panels[0];
    panel.coordSystem = 1;
    panel.flags = PanelFlag::OffsetGiven;
    // The quarter turn lays the panel's 0.6 side along X, so the face is 0.3 from the panel's
    // centre, and the offset moves that centre by +0.1 in X.
    panel.offset = {0, -0.1F, 0};  // local y is -X
    EXPECT_THAT(JointPanelZones(model, 0, 1).offsets[kEnd1], IsVec(0.3 + 0.1, 0, 0));
}

}  // namespace
}  // namespace kovra
