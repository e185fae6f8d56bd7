/*
 * Checks the geometry of two-node devices and of toggle mechanisms on small models whose lengths
 * come out as simple numbers. The device tests look at directions, levers and reported problems;
 * one of them applies a rigid rotation, under which a device across its line must not deform. The
 * toggle tests share the record made by Toggle, which ToggleGeometry completes in place from three
 * nodes, and compare spans in the vertical plane of the mechanism through IsPlaneVec.
 */
#include "geometry_support.h"
#include "shared/geometry/device_geometry.h"
#include "shared/geometry/toggle_geometry.h"

namespace kovra {
namespace {

// Compares by the distance between the two points, so both components share the one tolerance.
MATCHER_P2(IsPlaneVec, horizontal, vertical, "") {
    return std::hypot(arg.horizontal - horizontal, arg.vertical - vertical) < 1e-5;
}

TEST(DeviceGeometry, LineAlongAPositiveAxisBecomesAPlainComponent) {
    Model model = ModelWithNodes({{0, 0, 0}, {2, 0, 0}, {3, 0, 4}});
    const auto flagsOf = [&](DeviceFlags flags, int nodeA, int nodeB) -> Flags<DeviceFlag> {
        Float3 direction;
        TwoNodeDirection(model, nodeA, nodeB, direction);
        SetLineComponents(flags, direction);
        return flags;
    };
    using enum DeviceFlag;
    // Along +x the line flag is dropped for plain TX. Against the axis it stays beside TX, since
    // the component alone would lose the sign, and an oblique line keeps it with each axis that it
    // has a part in, here x and z.
    EXPECT_EQ(flagsOf(AlongLine, 0, 1), TX);
    EXPECT_EQ(flagsOf(AlongLine, 1, 0), Flags<DeviceFlag>({AlongLine, TX}));
    EXPECT_EQ(flagsOf(AboutLine, 0, 2), Flags<DeviceFlag>({AboutLine, RX, RZ}));

    // With all nodes coupled alike, nodes 0 and 1 at the same height count as one rigid body,
    // while node 2, 4 higher, can still move against node 0.
    for (NodeRecord& node : model.nodes) CoupleTo(node, 3);
    Float3 direction;
    EXPECT_EQ(TwoNodeDirection(model, 0, 1, direction).problems, DeviceProblem::InsideRigidBody);
    EXPECT_TRUE(TwoNodeDirection(model, 0, 2, direction).problems.None());
    EXPECT_FALSE(TwoNodeDirection(model, 0, 0, direction).HasDirection());
}

TEST(DeviceGeometry, RigidRotationDeformsNoDeviceAcrossItsLine) {
    const Model model = ModelWithNodes({{0, 0, 0}, {1, 2, 2}});
    const Vec3 rotation(0.3, -0.2, 0.7);
    // The rotation is about node 0, which lies at the origin and so does not move; only node 2 of
    // the device, at the other end, contributes.
    const Vec3 relativeMotion = -CrossProduct(rotation, model.nodes[1].position);  // u1 - u2

    ShearDeviceAxes shear{.direction = {1, 0, 0}, .splitLength = 1};
    EXPECT_EQ(TwoNodeLocalAxes(model, 0, 1, shear).components, kSixDofSet.Without(Dof::RX));
    EXPECT_NEAR(Dot(shear.direction, relativeMotion) + Dot(Vec3(shear.levers[0]) + shear.levers[1], rotation), 0, 1e-6);
    // The line is √(1 + 4 + 4) = 3 long, so a split at 1 from end 1 leaves a lever of 2 at end 2.
    EXPECT_NEAR(Length(shear.levers[kEnd2]), 2, 1e-6);
    EXPECT_GT(shear.direction[0], 0);

    MultiDirectionAxes plane{.across = {1, 0, 0}};
    DamperLocalAxes(model, 0, 1, plane);
    EXPECT_THAT(plane.along, IsVec(1.0 / 3, 2.0 / 3, 2.0 / 3));
    // The lever counts twice because both ends turn by the same rotation.
    EXPECT_NEAR(Dot(plane.across, relativeMotion) + 2 * Dot(plane.lever, rotation), 0, 1e-6);
}

TEST(DeviceGeometry, SplitLengthAndReferenceVectorAreChecked) {
    const Model model = ModelWithNodes({{0, 0, 0}, {0, 0, 4}});
    // The line is 4 long, and a split has to lie strictly inside it. Each of these values ends at
    // the middle, 2, but 0 means that none was given and is not reported as a relocation.
    for (float split : {0.0F, -1.0F, 4.0F}) {
        ShearDeviceAxes axes{.direction = {1, 0, 0}, .splitLength = split};
        EXPECT_EQ(TwoNodeLocalAxes(model, 0, 1, axes).problems.Has(DeviceProblem::SpringRelocated), split != 0);
        EXPECT_EQ(axes.splitLength, 2);
    }
    // A reference vector along the line, in either sense, leaves no part across it from which to
    // take a shear direction.
    ShearDeviceAxes parallel{.direction = {0, 0, -1}};
    EXPECT_EQ(TwoNodeLocalAxes(model, 0, 1, parallel).problems, DeviceProblem::BadVector);
}

// The chord from (0, 0) to (8, 6) has length 10; arms of √26 put the pivot 1 off its middle.
ToggleRecord Toggle() {
    return {.nodes = {0, 1, 2}, .dashpot = {8}, .arm1 = {8}, .armLength = std::sqrt(26.0F)};
}

TEST(ToggleGeometry, TheSameMechanismInEveryPlane) {
    using enum ToggleFlag;
    const std::tuple<Float3, Float3, Flags<ToggleFlag>> planes[] = {{{0, 0, 6}, {8, 0, 6}, PlusX},
                                                                    {{0, 0, 6}, {0, -8, 6}, MinusY},
                                                                    {{0, 0, -6}, {-8, 0, -6}, {MinusX, UpsideDown}},
                                                                    {{0, 0, 6}, {4.8F, 6.4F, 6}, {}}};
    // The middle of the chord is (4, 3), and one unit square to it is (0.6, -0.8), so the pivot
    // lies at (4.6, 2.2). What remains to (8, 6) is arm 2, (3.4, 3.8). The spans are the same in
    // each plane, also upside down.
    for (const auto& [point2, point3, flags] : planes) {
        ToggleRecord toggle = Toggle();
        ASSERT_TRUE(ToggleGeometry(ModelWithNodes({{0, 0, 0}, point2, point3}), toggle).None());
        EXPECT_EQ(toggle.flags, flags);
        // The extra parentheses keep the preprocessor from splitting the macro's argument at the
        // commas inside the braces.
        EXPECT_THAT((Vec3{toggle.planDirection[0], toggle.planDirection[1], 0}),
                    IsVec(point3[0] / 8, point3[1] / 8, 0));
        EXPECT_THAT(toggle.arm1Span, IsPlaneVec(4.6, 2.2));
        EXPECT_THAT(toggle.arm2Span, IsPlaneVec(3.4, 3.8));
        EXPECT_THAT(toggle.damperSpan, IsPlaneVec(4.6, 3.8));
        const double arm = std::sqrt(26);
        const double damper = std::hypot(4.6, 3.8);
        // The three unit vectors point away from the pivot, so arm 1 and the damper, which run
        // back towards the first two nodes, have a negative horizontal part.
        EXPECT_THAT(toggle.arm1Direction, IsPlaneVec(-4.6 / arm, -2.2 / arm));
        EXPECT_THAT(toggle.arm2Direction, IsPlaneVec(3.4 / arm, 3.8 / arm));
        EXPECT_THAT(toggle.damperDirection, IsPlaneVec(-4.6 / damper, 3.8 / damper));
    }
}

TEST(ToggleGeometry, ArchedArmsWithAnInnerLink) {
    ToggleRecord toggle = Toggle();
    toggle.flags = ToggleFlag::Arched;
    toggle.joint.hd = 8;
    toggle.linkLength = toggle.armLength / 10;
    toggle.linkAngle = 90;
    ASSERT_TRUE(ToggleGeometry(ModelWithNodes({{0, 0, 0}, {0, 0, 6}, {8, 0, 6}}), toggle).None());
    // Arched, the pivot lies on the other side of the chord: (4, 3) + (-0.6, 0.8) = (3.4, 3.8).
    // The link is a tenth of arm 1 turned by 90 degrees, (-0.38, 0.34), and the damper ends at its
    // tip.
    EXPECT_THAT(toggle.arm1Span, IsPlaneVec(3.4, 3.8));
    EXPECT_THAT(toggle.lever, IsPlaneVec(-0.38, 0.34));
    EXPECT_NEAR(toggle.damperLength, std::hypot(3.4 - 0.38, 6 - 3.8 - 0.34), 1e-5);
}

TEST(ToggleGeometry, RefusesWhatIsNoMechanism) {
    using enum ToggleProblem;
    // Half the chord is 5, so arms of 5 lie straight and leave no pivot off the line. Arms of 9
    // put it about 7.5 off, below the lower node. In the fourth case point 2 lies on the pivot's
    // side of the chord, and in the last it is 0.1 out of the plane.
    const std::tuple<Float3, float, ToggleProblem> cases[] = {{{0, 0, 6}, 5, ImproperLocation},
                                                              {{0, 0, 6}, 0, ImproperLocation},
                                                              {{0, 0, 6}, 9, ImproperLocation},
                                                              {{6, 0, 1}, 5.1F, ImproperLocation},
                                                              {{0, 0.1F, 6}, 5.1F, NotInVerticalPlane}};
    for (const auto& [point2, armLength, problem] : cases) {
        ToggleRecord toggle = Toggle();
        toggle.armLength = armLength;
        EXPECT_EQ(ToggleGeometry(ModelWithNodes({{0, 0, 0}, point2, {8, 0, 6}}), toggle), problem) << armLength;
        EXPECT_TRUE(IsFaulty(toggle));
    }
}

}  // namespace
}  // namespace kovra
