/*
 * Checks how floor loads are shared out, first on a single panel and then through whole models.
 * The panel tests build a FloorPanel by hand, pass it to DistributePanelLoad and add up what its
 * edges and corners receive. The model tests feed Floor lines to LoadRun and compare the
 * resultant, the node weights or the warnings. Both halves rest on the same rule: force and first
 * moments must survive the sharing, whatever members, margins or sub-beams there are.
 */
#include "kv1/loads/load_run.h"
#include "kv1/loads/panel_load.h"

namespace kovra::kv1::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A load of -1 on a panel of 6 by 4.
FloorPanel Panel(std::array<float, 4> margins = {}, bool offsets = false, int alongX = 0, int alongY = 0) {
    // Sub-beam counts are stored as digit characters, with none stored as a zero character and not
    // as '0'. This conversion holds for counts up to 9.
    const auto code = [](int count) { return static_cast<char>(count == 0 ? 0 : '0' + count); };
    LoadItem item{.kind = LoadTarget::Floor,
                  .floorLoad = {.xCode = code(alongX), .yCode = code(alongY), .areaLoad = -1, .margins = margins}};
    // The flag is raised only when some margin differs from zero, so a default Panel() is one
    // without margins.
    item.floorLoad.areaFlags.Set(FloorAreaFlag::Margins, margins != std::array<float, 4>{});
    item.floorLoad.areaFlags.Set(FloorAreaFlag::MarginsAreOffsets, offsets);
    return FloorPanel(item, {}, {6, 4});
}

double Sum(const SpanLoad& load) {
    double sum = 0;
    for (const SpanLoad::Force& force : load.AsForces()) sum += force.value;
    return sum;
}

/// The loads on the two edges along X, then on the two along Y.
std::vector<double> EdgeSums(const FloorPanel& panel) {
    // The first index is the direction of the edge and the second its side: edges[0][1] lies along
    // X at y = 4, edges[1][1] along Y at x = 6.
    const auto edges = DistributePanelLoad(panel).edges;
    return {Sum(edges[0][0]), Sum(edges[0][1]), Sum(edges[1][0]), Sum(edges[1][1])};
}

/// The force, and its first moments in x and y.
std::vector<double> HandedOut(const FloorPanel& panel) {
    const PanelReactions reactions = DistributePanelLoad(panel);
    Vec3 sum;
    for (int side : {0, 1}) {
        // Each force is added as (1, x, y) times its value, so one vector gathers the force and
        // both first moments. An edge along X has a fixed y of 0 or 4.
        for (const auto& [x, force] : reactions.edges[0][side].AsForces()) sum += force * Vec3(1, x, 4 * side);
        for (const auto& [y, force] : reactions.edges[1][side].AsForces()) sum += force * Vec3(1, 6 * side, y);
        // Corners are numbered with x running first: 0 and 1 at y = 0, 2 and 3 at y = 4.
        for (int y : {0, 1}) sum += reactions.corners[side + 2 * y] * Vec3(1, 6 * side, 4 * y);
    }
    return {sum.x, sum.y, sum.z};
}

// Equal force and first moments mean that the edges and corners together are statically the same
// as the area load. The margins go from none to narrow strips, because which edges carry depends
// on them.
TEST(PanelLoad, EveryModeHandsOutTheForceAndTheMomentApplied) {
    const std::vector<std::array<float, 2>> xMargins{{0, 0},   {0.25, 0},   {0, 2.25},   {0, 5.5},
                                                     {4.5, 0}, {0.5, 4.75}, {4.75, 0.5}, {1, 1.25}};
    const std::vector<std::array<float, 2>> yMargins{{0, 0}, {0.25, 0},    {0, 1.25},   {0, 3.5},
                                                     {3, 0}, {0.25, 3.25}, {3.25, 0.25}};
    const std::vector<std::array<int, 2>> subBeams{{0, 0}, {1, 0}, {3, 0}, {0, 1}, {0, 2}, {0, 5}, {1, 1}, {2, 3}};
    for (const auto& [m1, m2] : xMargins) {
        for (const auto& [m3, m4] : yMargins) {
            const double load = -(6.0 - m1 - m2) * (4.0 - m3 - m4);
            // The loaded part runs from m1 to 6 - m2, so its centre is at (6 + m1 - m2) / 2.
            // Margins of 1 and 1.25 leave 1 to 4.75, with the centre at 2.875.
            const std::vector applied{load, load * (6.0 + m1 - m2) / 2, load * (4.0 + m3 - m4) / 2};
            for (const auto& [nx, ny] : subBeams) {
                for (const auto& [offsets, toCorners] : {std::pair(false, false), {true, false}, {false, true}}) {
                    FloorPanel panel = Panel({m1, m2, m3, m4}, offsets, nx, ny);
                    panel.toCorners = toCorners;
                    // Stops at the first combination that fails, so that one fault does not fill
                    // the output.
                    ASSERT_THAT(HandedOut(panel), Near(applied, 1e-7))
                        << m1 << ' ' << m2 << ' ' << m3 << ' ' << m4 << " x" << nx << " y" << ny << ' ' << offsets;
                }
            }
        }
    }
}

TEST(PanelLoad, TheEdgesTakeTheirTributaryAreas) {
    // Four carrying edges divide the panel along its diagonals, not at 45 degrees: both 6 · 2 / 2
    // and 4 · 3 / 2 make 6.
    EXPECT_THAT(EdgeSums(Panel()), Near({-6, -6, -6, -6}));
    // The sub-beam makes two bays of 12, quartered into 3s. An edge along X gets 3 from each bay
    // and 3 from an end of the sub-beam, 9 in all.
    EXPECT_THAT(EdgeSums(Panel({}, false, 0, 1)), Near({-9, -9, -3, -3}));
    // Three edges carry, and the floor is divided at 45 degrees: 2 m deep it reaches the free edge, 3.5 m deep not.
    EXPECT_THAT(EdgeSums(Panel({0, 0, 0, 2})), Near({-8, 0, -2, -2}));
    // The triangle on the 6 m edge is 3 m high and holds 9; the other 12 of the 21 go to the two
    // sides.
    EXPECT_THAT(EdgeSums(Panel({0, 0, 0, 0.5})), Near({-9, 0, -6, -6}));
    EXPECT_THAT(EdgeSums(Panel({0, 2, 0, 1})), Near({-6, 0, -6, 0}));
    EXPECT_THAT(EdgeSums(Panel({1, 1, 0, 0})), Near({-8, -8, 0, 0}));
    // As offsets, the margins leave an area of 8 that goes to the edges by their length: 8 / 20 =
    // 0.4 per metre, so 2.4 on 6 m and 1.6 on 4 m.
    EXPECT_THAT(EdgeSums(Panel({1, 1, 1, 1}, true)), Near({-2.4, -2.4, -1.6, -1.6}));
    // The same margins without the offset flag leave no edge touched, and the 8 goes to the
    // corners.
    EXPECT_THAT(DistributePanelLoad(Panel({1, 1, 1, 1})).corners, Near({-2, -2, -2, -2}));
    // Sub-beams 2 m apart: a strip of 1 m goes to each edge beside them, and the rest to their ends.
    EXPECT_THAT(EdgeSums(Panel({0, 0, 1, 1}, false, 0, 2)), Near({-4, -4, -2, -2}));
}

std::vector<double> Weight(double force, double x, double y) {
    // The moments are those of a downward force about the origin: -force · y about X and force · x
    // about Y.
    return {0, 0, -force, -force * y, force * x, 0};
}

TEST(FloorLoad, TheStructureReceivesTheWholeLoadWhateverLiesAlongTheEdges) {
    const std::string frames[] = {
        kAllBeams,
        "//beam\nX2-X1 Y1|Y2 2F LU1 RU1\nX3-X2 Y1 2F LU1 b2pin\nX1|X3 Y2-Y1 2F LU1 RU1 r(0.5 0.2)",
        "//beam\nX1-X2 Y1 2F LU1 RU1 /e0\nX1-X2 Y2 2F LU1 RU1 /i0\nX1 Y1-Y2 2F LU1 RU1 offset(0 0.7 0) offset(0 -0.4 "
        "0)",
        "//link\nX1~X3 Y1 2F U2 r(0.5 1)",
    };
    // The grid lines lie at x = 0, 6, 10 and y = 0, 4. In the second line the sub-beams add one of
    // 10 m and four of 4 m at 2 per metre, 20 + 32. In the fourth, the offsets leave 1 to 7 by 0.5
    // to 2.5, so 6 · 2 · 5 = 60 about (4, 1.5).
    const std::pair<const char*, std::vector<double>> loads[] = {
        {"Floor(X1~X3 Y1-Y2 2F) -5", Weight(200, 5, 2)},
        {"Floor(X1-X3 Y1-Y2 2F) 5 b(2 x1y4)", Weight(200 + 20 + 32, 5, 2)},
        {"Floor(X1:X2 Y1~Y2 2F&3F) -5 /n", Weight(240, 3, 2)},
        {"Floor(X1-X3 Y1-Y2 2F) -5 offset(1 3, 0.5 1.5)", Weight(60, 4, 1.5)},
        {"Floor(X1-X3 Y1-Y2 2F) -5 b(y2) space(0 3, 1 0)", Weight(105, 3.5, 2.5)},
        {"floor 2F (X2 Y1) (X3 Y1) (X2 Y2) (X3 Y2) 5 space(0 1, 0 0)", Weight(60, 7.5, 2)},
        {"Floor(X2 Y1 2F, X3 Y1 2F, X2 Y2 2F, X3 Y2 2F) -5", Weight(80, 8, 2)},
    };
    for (const std::string& members : frames) {
        for (const auto& [line, expected] : loads) {
            LoadRun run(Grid(members) + "//load A\nload factor 1, 0.5\n" + line);
            ASSERT_THAT(run.LoadMessages(), IsEmpty()) << line;
            EXPECT_THAT(run.Resultant(), Near(expected, 5e-3)) << members << '\n' << line;
            double weight = 0;
            for (const NodeRecord& node : run.model.nodes) weight += node.weight[2];
            // The node weights must add up to the whole force, although the second load factor is
            // 0.5.
            EXPECT_NEAR(weight, -expected[2], 1e-3) << line;
        }
    }
}

TEST(FloorLoad, SubBeamsAreCountedOnToEightAndWeighDownWhateverTheSignOfTheirLoad) {
    struct Case {
        const char* subBeams;
        char xCode;
        char yCode;
        double weight;  // of the floor of 6 by 4 m and of its sub-beams
    };
    // Both signs of the sub-beam load give a downward weight. A count of 9 is held at 8, so the
    // second case is 120 + 96 + 16 = 232.
    const Case cases[] = {
        {"b(-2 x3y0)", '3', 0, 120 + 3 * 6 * 2},
        {"b(2 x9 y2)", '8', '2', 120 + 8 * 6 * 2 + 2 * 4 * 2},
        {"b(1 xa)", '1', 0, 120 + 6},
    };
    for (const auto& [subBeams, xCode, yCode, weight] : cases) {
        LoadRun run(Grid(kAllBeams) + "//load A\nFloor(X1-X2 Y1-Y2 2F) 5 " + subBeams);
        ASSERT_THAT(run.LoadMessages(), IsEmpty()) << subBeams;
        const FloorLoadEntry& load = run.model.loads.blocks[1]->items.at(0).floorLoad;
        EXPECT_EQ(load.xCode, xCode) << subBeams;
        EXPECT_EQ(load.yCode, yCode) << subBeams;
        EXPECT_THAT(run.Resultant(), Near(Weight(weight, 3, 2), 5e-3)) << subBeams;
    }
}

/// Each corner weighs what the lever rule gives it of the loaded part, whose centre lies 2 m from X1 and 1.5 m from
/// Y1: of 5 · 4 · 3 = 60, X1 takes 4/6 and Y1 2.5/4. The sub-beam of 6 m weighs 2 · 6, a quarter at each corner.
TEST(FloorLoad, EachCornerWeighsItsLeverShare) {
    const double y1 = 2.5 / 4;
    // These are 25, 12.5, 15 and 7.5, in the order in which the nodes are read below.
    const std::vector<double> shares{60 * 4 / 6.0 * y1, 60 * 2 / 6.0 * y1, 60 * 4 / 6.0 * (1 - y1),
                                     60 * 2 / 6.0 * (1 - y1)};
    for (const char* line : {"Floor(X1-X2 Y1-Y2 2F) 5 space(0 2, 0 1) b(2 x1)",
                             "floor 2F (X1 Y1) (X2 Y1) (X1 Y2) (X2 Y2) 5 space(0 2, 0 1) b(2 x1)"}) {
        LoadRun run(Grid("") + "//load A\nload factor 1, 0.5\n" + line);
        ASSERT_THAT(run.LoadMessages(), IsEmpty()) << line;
        std::vector<double> weights;
        for (const char* node : {"X1 Y1 2F", "X2 Y1 2F", "X1 Y2 2F", "X2 Y2 2F"}) {
            weights.push_back(run.Node(node).weight[2]);
        }
        EXPECT_THAT(weights, Near({shares[0] + 3, shares[1] + 3, shares[2] + 3, shares[3] + 3})) << line;
    }
}

TEST(FloorLoad, ATriangleIsCutAtTheNodeBetweenTwoBeams) {
    // The edge of 10 m carries a triangle 10 high; beyond X2 it falls from 8 to 0 over 4 m.
    LoadRun run(Grid("//beam\nX2-X3 Y1 2F LU1 RU1") + "//load A\nFloor(X1-X3 Y1-Y2 2F) -5");
    ASSERT_GE(run.Forces().beams.size(), 1U);
    const InitialBending bending = run.Forces().beams[0].initialBending;
    // The beam has the heavy end of the triangle at X2, so wL²/20 = 6.4 acts there and wL²/30 =
    // 4.27 at X3.
    EXPECT_NEAR(bending.spring1.moment, -8 * 16 / 20.0, 1e-4);
    EXPECT_NEAR(bending.spring2.moment, 8 * 16 / 30.0, 1e-4);
}

TEST(FloorLoad, BadLinesAreWarnedOf) {
    // The corners must be listed row by row: going round the panel gives the same warning as three
    // nodes. In the last line margins of 2 + 2 m use up the 4 m bay from X2 to X3.
    const std::pair<const char*, int> cases[] = {
        {"Floor(X1-X2 Y1-Y2) 5", 363},
        {"Floor(X1-X2 Y1-Y2 2F) 0", 366},
        {"floor 2F (X1 Y1) (X2 Y1) (X1 Y2) 5", 368},
        {"floor 2F (X1 Y1) (X2 Y1) (X2 Y2) (X1 Y2) 5", 368},
        {"Floor(X1~X3 Y1-Y2 2F) 5 space(2 2, 0 0)", 370},
    };
    for (const auto& [line, message] : cases) {
        EXPECT_THAT(LoadRun(Grid("") + "//load A\n" + line).LoadMessages(), ElementsAre(message)) << line;
    }
}

TEST(FloorLoad, ASetbackLeavesOutThePanelsAndFloorsThatAreNotThere) {
    std::string source = Grid("") + "//load A\nFloor(X1~X3 Y1~Y2 2F~3F) 5 /n\nFloor(X1-X2 Y1-Y2 2F~3F) 1 /n";
    const std::string all = "X1~X3 Y1~Y2 1F~3F\n";
    // Relies on the exact node line that Grid writes; if that text changes, find returns npos and
    // replace throws.
    source.replace(source.find(all), all.size(), "X1~X3 Y1~Y2 1F~2F\nX2~X3 Y1~Y2 3F\n");
    LoadRun run(source);
    EXPECT_THAT(run.LoadMessages(), ElementsAre(369));
    // The second floor carries 200 at x = 5, the third 80 at x = 8 for its one remaining bay, and
    // the second line adds 24 at x = 3.
    EXPECT_THAT(run.Resultant(), Near(Weight(304, (200 * 5 + 80 * 8 + 24 * 3) / 304.0, 2)));
}

}  // namespace
}  // namespace kovra::kv1::test
