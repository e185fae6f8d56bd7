#include <gmock/gmock.h>

#include "main/view3d/device_symbol.h"

namespace kovra::app {
namespace {

using enum DeviceFlag;

MATCHER_P(Near, expected, "") {
    return Length(arg - expected) < 1e-6;
}

void ExpectPolyline(const std::vector<Vec3>& points, const std::vector<Vec3>& expected, std::string_view what) {
    ASSERT_EQ(points.size(), expected.size()) << what;
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_THAT(points[i], Near(expected[i])) << what << ", point " << i;
    }
}

// A symbol in line with its direction has 8, 11 or 16 points of its own and a straight lead to each node; its
// length is the size, or the segment's where that is longer than the size but not twice as long.
TEST(DeviceSymbol, ASymbolInLineWithItsDirectionHasStraightLeads) {
    const DeviceSymbol spring = MakeDeviceSymbol3D(DeviceShape::Spring, {0, 0, 0}, {2, 0, 0}, 1, TX);
    ASSERT_EQ(spring.body.size(), 8u);
    EXPECT_THAT(spring.body[0], Near(Vec3(0.7, 0, 0)));
    EXPECT_THAT(spring.body[1], Near(Vec3(0.75, 0, 0.125)));
    EXPECT_THAT(spring.body[2], Near(Vec3(0.85, 0, -0.125)));
    EXPECT_THAT(spring.body[7], Near(Vec3(1.3, 0, 0)));
    ExpectPolyline(spring.firstLead, {{0, 0, 0}, {0.5, 0, 0}}, "first lead");
    ExpectPolyline(spring.secondLead, {{1.5, 0, 0}, {2, 0, 0}}, "second lead");

    const DeviceSymbol shortSpring = MakeDeviceSymbol3D(DeviceShape::Spring, {0, 0, 0}, {0.8, 0, 0}, 1, TX);
    ExpectPolyline(shortSpring.firstLead, {{0, 0, 0}, {0, 0, 0}}, "the symbol spans the whole segment");
    ASSERT_FALSE(shortSpring.body.empty());
    EXPECT_THAT(shortSpring.body[0], Near(Vec3(0.1, 0, 0))) << "its points keep the size";

    // Along Y the x and y of the outline change places, and from larger to smaller Y every point turns round.
    const DeviceSymbol damper = MakeDeviceSymbol3D(DeviceShape::Damper, {0, 0, 0}, {0, -3, 0}, 1, TY);
    ASSERT_EQ(damper.body.size(), 11u);
    EXPECT_THAT(damper.body[0], Near(Vec3(0, -1.65, -0.15)));
    EXPECT_THAT(damper.body[5], Near(Vec3(0, -1.35, 0))) << "the bottom of the cup";
    EXPECT_EQ(damper.secondLead.size(), 2u);

    // A rotation about Z is a ring in the plane of X and Y.
    const DeviceSymbol ring = MakeDeviceSymbol3D(DeviceShape::Spring, {0, 0, 0}, {0, 0, 3}, 2, RZ);
    ASSERT_EQ(ring.body.size(), 16u);
    EXPECT_THAT(ring.body[0], Near(Vec3(0, 0.3, 1.5)));
    EXPECT_THAT(ring.body[4], Near(Vec3(0.3, 0, 1.5)));
    EXPECT_EQ(ring.firstLead.size(), 2u);
}

// Off its direction's axis a symbol lies along that axis at the middle, and each lead bends round it.
TEST(DeviceSymbol, ASymbolOffItsAxisHasBentLeads) {
    struct Case {
        const char* what;
        Vec3 end;
        std::vector<Vec3> firstLead, secondLead;
    };
    const Case cases[] = {
        {"a long segment bends at the nodes' level",
         {3, 1, 0.2},
         {{0, 0, 0}, {0, 0.5, 0}, {0, 0.5, 0.1}, {1, 0.5, 0.1}},
         {{2, 0.5, 0.1}, {3, 0.5, 0.1}, {3, 0.5, 0.2}, {3, 1, 0.2}}},
        {"a short one steps a quarter size aside",
         {0.5, 2, 0},
         {{0, 0, 0}, {0, 0.75, 0}, {-0.25, 0.75, 0}, {-0.25, 1, 0}},
         {{0.75, 1, 0}, {0.75, 1.25, 0}, {0.5, 1.25, 0}, {0.5, 2, 0}}},
        {"a short one of little offset goes round the symbol's ends",
         {0.5, 0.3, 0},
         {{0, 0, 0}, {-0.25, 0, 0}, {-0.25, 0.15, 0}, {-0.25, 0.15, 0}},
         {{0.75, 0.15, 0}, {0.75, 0.15, 0}, {0.75, 0.3, 0}, {0.5, 0.3, 0}}},
    };
    for (const Case& test : cases) {
        const DeviceSymbol spring = MakeDeviceSymbol3D(DeviceShape::Spring, {0, 0, 0}, test.end, 1, TX);
        ExpectPolyline(spring.firstLead, test.firstLead, test.what);
        ExpectPolyline(spring.secondLead, test.secondLead, test.what);
    }
}

// Turned along the segment, or in a local system, a symbol never needs bent leads.
TEST(DeviceSymbol, ATurnedSymbolFollowsItsSegment) {
    const DeviceSymbol along = MakeDeviceSymbol3D(DeviceShape::Spring, {0, 0, 0}, {3, 4, 0}, 1, AlongLine);
    ASSERT_FALSE(along.body.empty());
    EXPECT_THAT(along.body[0], Near(Vec3(1.32, 1.76, 0)));
    ExpectPolyline(along.firstLead, {{0, 0, 0}, {1.2, 1.6, 0}}, "inclined");

    // Upright, the outline's x goes up and its z to minus X.
    const DeviceSymbol upright = MakeDeviceSymbol3D(DeviceShape::Spring, {0, 0, 0}, {0, 0, 2}, 1, AlongLine);
    ASSERT_GE(upright.body.size(), 2u);
    EXPECT_THAT(upright.body[1], Near(Vec3(-0.125, 0, 0.75)));
    EXPECT_EQ(upright.secondLead.size(), 2u);

    const Axes turned{Vec3(0, 1, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1)};
    const DeviceSymbol local =
        MakeDeviceSymbol3D(DeviceShape::Spring, {0, 0, 0}, {2, 1, 0}, 1, {TX, LocalSystem}, turned);
    ASSERT_FALSE(local.body.empty());
    EXPECT_THAT(local.body[0], Near(Vec3(1, 0.2, 0))) << "along the system's x";
    EXPECT_EQ(local.firstLead.size(), 2u);
}

TEST(DeviceSymbol, AOneNodeSymbolReachesItsSizeTowardsTheGround) {
    const DeviceSymbol plus = MakeDeviceSymbol3D(DeviceShape::Spring, {1, 1, 1}, {1, 1, 1}, 2, {TX, OneNode});
    ExpectPolyline(plus.firstLead, {{1, 1, 1}, {1, 1, 1}}, "plus");
    ExpectPolyline(plus.secondLead, {{3, 1, 1}, {3, 1, 1}}, "plus");
    const DeviceSymbol minus =
        MakeDeviceSymbol3D(DeviceShape::Damper, {1, 1, 1}, {1, 1, 1}, 2, {TZ, OneNode, Reversed});
    ASSERT_FALSE(minus.firstLead.empty() || minus.secondLead.empty());
    EXPECT_THAT(minus.firstLead.front(), Near(Vec3(1, 1, -1)));
    EXPECT_THAT(minus.secondLead.back(), Near(Vec3(1, 1, 1)));
}

TEST(DeviceSymbol, TheSymbolLengthIsThreeQuartersOfTheDevicesOrTheStories) {
    Model model;
    model.header.SetUnits({kKilonewton, kCentimetre});
    EXPECT_FLOAT_EQ(GetSymbolLength(model), 100) << "one metre";

    model.stories.resize(2);
    model.stories[0].height = 300;
    model.stories[1].height = 500;
    EXPECT_FLOAT_EQ(GetSymbolLength(model), 300);

    model.nodes.resize(3);
    model.nodes[1].position = {30, 40, 0};
    model.nodes[2].position = {0, 0, 100};
    model.springs.resize(2);
    model.springs[0].nodes = {0, 1};
    model.springs[1].nodes = {2, 2};
    model.springs[1].flags = OneNode;
    model.dampers.resize(2);
    model.dampers[0].nodes = {0, 2};
    model.dampers[1].nodes = {1, 2};
    model.dampers[1].flags = SubElement;
    EXPECT_FLOAT_EQ(GetSymbolLength(model), 0.75f * (50 + 100) / 2) << "devices of one node or sub-elements count not";
}

}  // namespace
}  // namespace kovra::app
