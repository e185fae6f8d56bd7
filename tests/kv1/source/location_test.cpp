/*
 * Checks how a text such as "X1-X3 Y2 3F" is parsed into selected floors and frames, and how that
 * selection then picks or generates nodes. The fixture holds a small regular grid; Parse yields
 * the selector, and Expand feeds it to one LocationExpander enumerator and writes the resulting
 * nodes as three-digit points. The operators between two names carry the meaning: some select a
 * whole range, others just its ends, and the rules passed to Parse decide which of them a caller
 * accepts. Other tests ask whether given nodes fit a location, take nodes away, or look up local
 * coordinate systems.
 */
#include "kv1/source_fixture.h"
#include "shared/geometry/location_expander.h"

namespace kovra::kv1 {
namespace {

using testing::ElementsAre;

/// Floors 3F, 2F, 1F; frames X1 ... X3 (0 ... 2) and Y1, Y2 (3, 4).
class Location : public testing::Test {
protected:
    // Three floors with three X and two Y frames give 18 nodes, one at every crossing.
    Location() { run_.AddGrid(3, 3, 2); }

    Parsed<LocationSelector> Parse(std::string_view text, Flags<LocationRule> rules = {}) const {
        return ParseLocation(run_.index, text, rules);
    }
    /// A grid point is written as three digits: floor, X frame, Y frame.
    int Node(int point) const {
        // Floors count from the top and the Y frames follow the three X frames, so 312 becomes
        // floor 0, X frame 0 and Y frame 4. The result is dereferenced unchecked: the point must
        // still have its node.
        return *run_.index.FindGridNode({3 - point / 100, point / 10 % 10 - 1, point % 10 + 2});
    }
    void Remove(int point) {
        // Erasing shifts the indices of all later nodes, so the index must be rebuilt before the
        // next lookup. Tests therefore keep point numbers and not node indices.
        run_.model.nodes.erase(run_.model.nodes.begin() + Node(point));
        run_.Reindex();
    }
    template <typename Groups>
    std::string Expand(std::string_view text, Groups (LocationExpander::*enumerator)() const) const {
        // The text must parse without any rules, as the result is used unchecked.
        const auto location = Parse(text);
        std::string points;
        for (const auto& group : (LocationExpander(run_.index, *location).*enumerator)()) {
            for (int node : group) {
                const GridPoint point = *run_.index.GridPointOf(node);
                points += fmt::format("{}{}{}-", 3 - point.floor, point.x + 1, point.y - 2);
            }
            // Turns the dash after the group's last point into a blank, so two pairs read "211-221
            // 221-231 ".
            points.back() = ' ';
        }
        return points;
    }

    test::SourceFixture run_;
};

TEST_F(Location, OperatorsSelectTheirLines) {
    // The words before the location and the opening bracket are passed over. A dash selects just
    // its two ends: selected is in rising order, 0 and 2, while first and second keep the order as
    // written, 2 and 0.
    const auto location = Parse("B1 (X3 - X1, Y2 1F~3F) LU1");
    ASSERT_TRUE(location);
    EXPECT_THAT(location->x.selected, ElementsAre(0, 2));
    EXPECT_EQ(std::pair(location->x.first, location->x.second), std::pair(2, 0));
    EXPECT_TRUE(location->x.JoinsEnds() && location->y.IsSingle());
    EXPECT_THAT(location->floor.selected, ElementsAre(0, 1, 2));
    EXPECT_EQ(location.rest, ") LU1");

    // With & the frames named are taken, with | those between them as well.
    EXPECT_THAT(Parse("X1&X3")->x.selected, ElementsAre(0, 2));
    EXPECT_THAT(Parse("X1|X3")->x.selected, ElementsAre(0, 1, 2));
    EXPECT_TRUE(Parse("3F:3F")->floor.IsSingle());
    // A dash that no floor follows is left in the rest, where a node name may use it.
    EXPECT_EQ(Parse("X1 Y1 2F-N5").rest, "-N5");
}

TEST_F(Location, RangesGoByNameOrByPosition) {
    // The floors are now 3F, MF, 1F. By name, MF does not lie between 1F and 3F and is left out;
    // by position it does. A range by name to MF is an error, since the two names are not alike.
    run_.model.floors[1].name.Assign("MF");
    // X2 moves to another coordinate system, so X1:X3 passes over it, but it is still taken where
    // it is named as an end.
    run_.model.frames[1].coordSystem = 1;
    run_.Reindex();
    EXPECT_THAT(Parse("1F~3F")->floor.selected, ElementsAre(0, 2));
    EXPECT_THAT(Parse("1F:3F")->floor.selected, ElementsAre(0, 1, 2));
    EXPECT_TRUE(Parse("1F~MF").IsError());
    EXPECT_THAT(Parse("X1:X3")->x.selected, ElementsAre(0, 2));
    EXPECT_THAT(Parse("X1:X2")->x.selected, ElementsAre(0, 1));
}

TEST_F(Location, TellsErrorsFromAbsence) {
    using enum LocationRule;
    using enum Parsed<LocationSelector>::Status;
    // Absent means that the text holds no such location, so that a caller can try another reading;
    // Error means that there is one that cannot be used. A rule also narrows what is looked at:
    // under OneFloor the unknown X9 does no harm, nor does 9F under FramesOnly.
    const std::tuple<const char*, Flags<LocationRule>, Parsed<LocationSelector>::Status> cases[] = {
        {"N1 5DOF F X", {}, Absent},
        {"9F", {}, Error},
        {"X1234567", {}, Error},
        {"1F X1 2F", {}, Error},
        {"X1~Y2", {}, Error},
        {"X9 2F", OneFloor, Found},
        {"X1 Y1", OneFloor, Absent},
        {"1F~2F", OneFloor, Error},
        {"9F X1 Y1", FramesOnly, Found},
        {"X1", FramesOnly, Error},
        {"1F", AllParts, Absent},
        {"1F Y1", AllParts, Error},
        {"1F X1-X2 Y1", GridPoints, Error},
        {"1F X1~X2 Y1", OneGridPoint, Error},
        {"1F X1-X2 Y1", SeveralFloors, Error},
        {"1F X1-X2 Y1&Y2", SpanBothFrames, Error},
        {"1F X1-X2 Y1:Y2", SpanBothFrames, Found},
        {"1F&2F X1-X2 Y1", SpanVerticalPlane, Error},
        {"1F~2F X1|X2 Y1", SpanVerticalPlane, Error},
        {"1F~2F X1|X2 Y1", SpanLine, Found},
        {"1F&2F X1|X2 Y1", SpanLine, Error},
    };
    for (const auto& [text, rules, status] : cases) EXPECT_EQ(Parse(text, rules).status, status) << text;
}

TEST_F(Location, MembersMustFitTheOperators) {
    const auto hasPair = [&](const char* text, int a, int b) {
        return PairInLocation(run_.index, *Parse(text, LocationRule::SpanLine), {Node(a), Node(b)});
    };
    // X1-X3 joins the two ends, so a member that stops at X2 does not fit. With ~ in both
    // directions, as in the fifth case, even a diagonal across the range does.
    EXPECT_TRUE(hasPair("X1-X3 Y2 3F", 312, 332));
    EXPECT_FALSE(hasPair("X1-X3 Y2 3F", 312, 322));
    EXPECT_FALSE(hasPair("X1-X3 Y1~Y2 3F", 311, 312));
    EXPECT_FALSE(hasPair("X1-X3 Y1~Y2 3F", 311, 332));
    EXPECT_TRUE(hasPair("X1~X3 Y1~Y2 3F", 311, 332));
    EXPECT_FALSE(hasPair("X1~X3 Y1 1F|3F", 111, 211));

    const auto wall = Parse("X1-X2 Y1~Y2 1F-2F", LocationRule::SpanVerticalPlane);
    // The corners are given as the lower pair and then the upper pair, each in the same direction.
    // A wall that runs diagonally in plan, or four nodes on one floor, must be refused.
    EXPECT_TRUE(QuadInLocation(run_.index, *wall, {Node(111), Node(121), Node(211), Node(221)}));
    EXPECT_FALSE(QuadInLocation(run_.index, *wall, {Node(111), Node(122), Node(211), Node(222)}));
    EXPECT_FALSE(QuadInLocation(run_.index, *wall, {Node(111), Node(121), Node(112), Node(122)}));
}

TEST_F(Location, EnumeratorsKeepTheirOrder) {
    using E = LocationExpander;
    // Floors are numbered from the top, so the groups of 2F come before those of 1F however the
    // range is written. The order is checked because generated members would be numbered by it.
    EXPECT_EQ(Expand("X1~X3 Y1 1F~2F", &E::PairsAcrossXFrames), "211-221 221-231 111-121 121-131 ");
    EXPECT_EQ(Expand("X1~X2 Y1~Y2 1F~2F", &E::PairsAcrossYFrames), "211-212 111-112 221-222 121-122 ");
    EXPECT_EQ(Expand("X1 Y1 1F~3F", &E::PairsAcrossFloors), "211-311 111-211 ");
    // A dash keeps its direction: X3-X1 with Y1-Y2 starts at X3 Y1 and ends at X1 Y2.
    EXPECT_EQ(Expand("X3-X1 Y1-Y2 1F~2F", &E::PairsOnEachFloor), "231-212 131-112 ");
    EXPECT_EQ(Expand("X3-X1 Y1~Y2 1F~2F", &E::PairsBetweenXFrames), "231-211 131-111 232-212 132-112 ");
    EXPECT_EQ(Expand("X1~X2 Y2-Y1 1F", &E::PairsBetweenYFrames), "112-111 122-121 ");
    EXPECT_EQ(Expand("X1~X2 Y1~Y2 1F-3F", &E::PairsBetweenFloors), "111-311 112-312 121-321 122-322 ");
    EXPECT_EQ(Expand("X1-X2 Y1~Y2 1F-2F", &E::DiagonalPairsInYFrames), "111-221 112-222 ");
    EXPECT_EQ(Expand("X1&X3 Y1-Y2 1F-2F", &E::DiagonalPairsInXFrames), "111-212 131-232 ");
    EXPECT_EQ(Expand("X1-X2 Y2-Y1 3F-1F", &E::SingleGridPair), "312-121 ");
    EXPECT_EQ(Expand("X2-X1 Y1-Y2 1F~3F", &E::QuadsBetweenGridPoints), "221-212-321-312 121-112-221-212 ");
    EXPECT_EQ(Expand("X1~X3 Y1 1F~2F", &E::QuadsInYFrames), "111-121-211-221 121-131-221-231 ");
    // The floors named with & are neighbours here, so the quad reaches from 1F to 3F past 2F.
    EXPECT_EQ(Expand("X3 Y1~Y2 1F&3F", &E::QuadsInXFrames), "131-132-331-332 ");
    EXPECT_EQ(Expand("X1~X3 Y1~Y2 2F", &E::QuadsOnFloors), "211-221-212-222 221-231-222-232 ");
    // Without a Y frame there is no grid point, and the result is empty and not an error.
    EXPECT_EQ(Expand("X1-X2 1F-2F", &E::SingleGridPair), "");
}

TEST_F(Location, MissingNodesAreBridgedByChainsAndByStories) {
    using E = LocationExpander;
    Remove(221);
    // A chain joins the nodes that are left, 211 to 231, while a pair between fixed ends is
    // dropped when one end is missing.
    EXPECT_EQ(Expand("X1~X3 Y1 2F", &E::PairsAcrossXFrames), "211-231 ");
    EXPECT_EQ(Expand("X1-X2 Y1~Y2 2F", &E::PairsBetweenXFrames), "212-222 ");
    // The wall skips 2F and spans two stories, but a floor quad without one of its corners is not
    // made at all.
    EXPECT_EQ(Expand("X1~X2 Y1 1F~3F", &E::QuadsInYFrames), "111-121-311-321 ");
    EXPECT_EQ(Expand("X1~X3 Y1~Y2 2F", &E::QuadsOnFloors), "");
    Remove(222);
    // The sloping quad from X1 on 2F to X2 on 1F needs neither removed node and remains; the
    // opposite slope would need both.
    EXPECT_EQ(Expand("X1-X2 Y1-Y2 1F-2F", &E::QuadsBetweenFloors), "211-121-212-122 ");
}

TEST_F(Location, LocalCoordinateSystems) {
    // With no coordinate systems in the model, even an unknown LC9 gives 0, the global one.
    EXPECT_EQ(FindLocalCoord(run_.model, "N1 LC9"), 0);
    run_.model.coordSystems = {CoordSystemRecord::Global(), {.name = {"LC1"}}, {.name = {"LC12"}}};
    // The whole name must match, so LC12 is not taken for LC1, and the first name in the text
    // counts. A text without such a name gives 0, but a name that the model lacks gives no value.
    EXPECT_EQ(FindLocalCoord(run_.model, "X1(LC12) LC1"), 2);
    EXPECT_EQ(FindLocalCoord(run_.model, "LC ALC1"), 0);
    EXPECT_FALSE(FindLocalCoord(run_.model, "N1 LC9"));
}

}  // namespace
}  // namespace kovra::kv1
