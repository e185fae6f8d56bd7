/*
 * Builds one story of walls from a plan, runs the search that couples the nodes along the wall
 * lines, and checks which motions the coupled model still allows. A WallPlan does all of this work
 * in its constructor, so a test only reads the finished model, log and result.
 * ExpectStraightAndUnstretched does not look at coupling records: it gives arbitrary values to the
 * independent DOFs through CoupledMotion and compares how the nodes of a line move. The later
 * tests pass DOF lines, so that the search meets nodes that are held, coupled or eliminated
 * beforehand.
 */
#include "kv1/dofs/wall_coupling.h"

#include "kv1/dofs/equation_references.h"
#include "kv1/dofs/node_motion.h"
#include "kv1/structure/weights.h"
#include "kv1/structure_fixture.h"

namespace kovra::kv1::test {
namespace {

using namespace testing;
using enum Dof;

using Point = std::array<float, 2>;
/// The points of a wall's base or top: the left corner, the mid nodes, the right corner.
using Side = std::vector<int>;

/// One story of walls. Point k of the plan is node k ("N<k>") at the top, and node k + the count ("NB<k>") at the base.
struct WallPlan : StructureFixture {
    // The base class has to read the text first, as AddWall takes the node positions from the
    // model, and the walls have to be there before the search runs.
    WallPlan(const std::vector<Point>& points, const std::vector<Side>& walls, Flags<WallFlag> kind,
             std::string_view dofLines = "")
        : StructureFixture(Source(points, dofLines)), sides(walls) {
        for (const Side& side : sides) AddWall(side, static_cast<int>(points.size()), kind);
        ComputeSupernodeWeights(context);
        result = SearchWallLineCoupling(context);
        ClearMcEquationRefs(model);
    }

    // Static, since the constructor calls it before the base class and the members exist. Writing
    // the N nodes before the NB nodes is what gives point k the index k at the top.
    static std::string Source(const std::vector<Point>& points, std::string_view dofLines) {
        std::string text = fmt::format("//node DOF\n{}\n//node location\n", dofLines);
        for (const auto& [prefix, z] : {std::pair("N", 3), std::pair("NB", 0)}) {
            for (std::size_t k = 0; k < points.size(); ++k) {
                text += fmt::format("{}{} {} {} {}\n", prefix, k, points[k][0], points[k][1], z);
            }
        }
        // Only plans whose DOF lines name R1 get the supernode.
        return dofLines.find("R1") == dofLines.npos ? text : text + "//supernode\nR1 G(1 5 3)\n";
    }

    Vec3 Span(int from, int to) const { return Vec3(model.nodes[to].position) - model.nodes[from].position; }

    void AddWall(const Side& side, int below, Flags<WallFlag> kind) {
        const Vec3 base = Span(side.front(), side.back());
        // The corners go in as base left, base right, top left, top right; side itself holds the
        // top nodes.
        WallRecord wall{.flags = kind | WallFlag::LocalAxes,
                        .nodes = {side.front() + below, side.back() + below, side.front(), side.back()}};
        // The larger component decides for an oblique wall: (3, 1) is SkewedX and (1, 3) is
        // SkewedY, while a tie goes to X. A component of exactly zero takes precedence below.
        const WallFlag skewed = std::abs(base.x) >= std::abs(base.y) ? WallFlag::SkewedX : WallFlag::SkewedY;
        wall.flags.Set(base.y == 0 ? WallFlag::AlongX : base.x == 0 ? WallFlag::AlongY : skewed);
        WallData data;
        data.localAxes.axes[0] = Narrow(base);
        // The corners are left out: {1, 3, 2} adds node 3 and a count of 1, and a side of two
        // nodes adds nothing and a count of 0.
        for (std::size_t i = 1; i + 1 < side.size(); ++i) {
            data.midNodes[kEnd1].push_back(side[i] + below);
            data.midNodes[kEnd2].push_back(side[i]);
        }
        wall.midNodeCounts.fill(static_cast<int>(side.size()) - 2);
        model.elementData.Append(wall, data);
        model.walls.push_back(wall);
    }

    /// However the independent DOFs move, the nodes keep their distances along the line and stay on a straight line.
    void ExpectStraightAndUnstretched(const Side& line, bool rigid) const {
        const Motion motion = CoupledMotion(model, ArbitraryMotion);
        const Vec3 span = Span(line.front(), line.back());
        // This is the displacement along the line times the line's length, as span is not
        // normalized. Equal values mean that the line does not stretch, to first order.
        const auto along = [&](int node) { return span.x * motion(node, TX) + span.y * motion(node, TY); };
        const auto rise = [&](int node) { return motion(node, TZ) - motion(line.front(), TZ); };
        for (int node : line) {
            EXPECT_NEAR(along(node), along(line.front()), 1e-4) << node;
            // In the row plan, node 1 at x = 4 on the line from 0 to 10 has to rise by 0.4 of what
            // the far end does.
            EXPECT_NEAR(rise(node), rise(line.back()) * Length(Span(line.front(), node)) / Length(span), 1e-5) << node;
            if (!rigid) continue;
            // A rotation (RX, RY) lifts the far end by RX·span.y - RY·span.x above the near one,
            // so the nodes of a rigid line turn with its slope.
            EXPECT_NEAR(motion(node, RX) * span.y - motion(node, RY) * span.x, rise(line.back()), 1e-4) << node;
        }
    }

    std::vector<Side> sides;
};

TEST(WallLines, MoveAsTheirWallsAssumeAndNeverResistRigidBodyMotion) {
    const struct {
        const char* shape;
        std::vector<Point> points;
        std::vector<Side> walls;
        std::vector<Side> lines;
    } plans[] = {
        {"row", {{0, 0}, {4, 0}, {10, 0}, {7, 0}}, {{0, 1}, {1, 3, 2}}, {{0, 1, 3, 2}}},
        {"T", {{3, 5}, {0, 0}, {3, 0}, {8, 0}}, {{2, 0}, {1, 2}, {2, 3}}, {{1, 2, 3}, {2, 0}}},
        {"cross", {{0, 0}, {-2, 0}, {3, 0}, {0, -4}, {0, 1}}, {{1, 0}, {0, 2}, {3, 0}, {0, 4}}, {{1, 0, 2}, {3, 0, 4}}},
        {"box", {{0, 0}, {6, 0}, {0, 4}, {6, 4}}, {{0, 1}, {2, 3}, {0, 2}, {1, 3}}, {{0, 1}, {2, 3}, {0, 2}, {1, 3}}},
        {"oblique", {{0, 0}, {3, 1}, {9, 3}}, {{0, 1}, {1, 2}}, {{0, 1, 2}}},
        {"oblique and X", {{0, 0}, {1, 3}, {6, 0}}, {{0, 1}, {0, 2}}, {{0, 1}, {0, 2}}},
        {"triangle", {{0, 0}, {6, 1}, {2, 5}}, {{0, 1}, {2, 1}, {0, 2}}, {{0, 1}, {2, 1}, {0, 2}}},
        {"diamond",
         {{0, 0}, {4, 3}, {4, -2}, {9, 1}},
         {{0, 1}, {0, 2}, {1, 3}, {2, 3}},
         {{0, 1}, {0, 2}, {1, 3}, {2, 3}}},
    };
    // Walls that go on in one direction form one line: {0, 1} and {1, 3, 2} of the row give {0, 1,
    // 3, 2}. Walls that meet at an angle keep separate lines, as in the diamond.
    for (const auto& [shape, points, walls, lines] : plans) {
        for (WallFlag kind : {WallFlag::Continued, WallFlag::Rigid}) {
            SCOPED_TRACE(shape);
            const WallPlan run(points, walls, kind);
            EXPECT_EQ(run.log.Text(), "");
            ExpectRigidBodyMotionPasses(run.model);
            for (const Side& line : lines) run.ExpectStraightAndUnstretched(line, kind == WallFlag::Rigid);
        }
    }
}

TEST(WallLines, OfPlainWallsCoupleOnlyTheMidNodesVertically) {
    WallPlan run({{0, 0}, {2, 0}, {6, 0}, {9, 0}, {2, 2}, {2, 5}}, {{1, 4, 5}, {0, 1, 2}, {2, 3}}, {});
    EXPECT_EQ(run.log.Text(), "");
    ExpectRigidBodyMotionPasses(run.model);
    // The sides are checked one by one, because the line may bend in elevation at N2, where two
    // walls meet and TZ stays free.
    for (const Side& side : run.sides) run.ExpectStraightAndUnstretched(side, false);
    EXPECT_EQ(run.Node("N2").dofWord.Free(), kSixDofSet.Without(TX));
    // N3 follows node 0 although its own wall begins at node 2, so the coupling along X runs
    // through both walls.
    EXPECT_EQ(run.Node("N3").MasterNode(TX), 0);
}

TEST(WallLines, FollowTheNodesThatAreHeldOrCoupledAlready) {
    const std::vector<Point> row{{0, 0}, {2, 1}, {6, 3}, {8, 4}};
    // The last relation already agrees with a straight line: rises of 0.25 at N1 and 0.75 at N2
    // give 1.5·0.25 - 0.5·0.75 = 0 at N0.
    for (const char* dofLines :
         {"node N1 super-coupled R1", "node N0 N2 super-coupled R1", "node N1 N2 prescribed TDOF",
          "node N2 TDOF limited support 1 2", "multi-coupled TZ(N0)=1.5TZ(N1)-0.5TZ(N2)"}) {
        SCOPED_TRACE(dofLines);
        WallPlan run(row, {{0, 1}, {1, 2}, {2, 3}}, WallFlag::Rigid, dofLines);
        ExpectRigidBodyMotionPasses(run.model);
        for (const NodeRecord& node : run.model.nodes) EXPECT_TRUE(node.dofWord.Free().Has(node.LimitedDofs()));

        const Motion motion = CoupledMotion(run.model, ArbitraryMotion);
        // The second value is the displacement along the direction (2, 1) of the row, up to a
        // constant factor. It has to vary linearly rather than be equal, which leaves room for two
        // nodes prescribed with different motions.
        for (auto value : std::initializer_list<std::function<double(int)>>{
                 [&](int node) { return motion(node, TZ); },
                 [&](int node) { return 2 * motion(node, TX) + motion(node, TY); }}) {
            // The shares are 2/8 = 0.25 for N1 and 6/8 = 0.75 for N2.
            for (int node : {1, 2}) EXPECT_NEAR(value(node), std::lerp(value(0), value(3), row[node][0] / 8.0), 1e-4);
        }
    }
}

TEST(WallLines, ReportWhatTheyCannotCouple) {
    // TY is eliminated too, but it lies across this wall along X, so the message names TZ alone.
    const WallPlan lacking({{0, 0}, {4, 0}}, {{0, 1}}, {}, "node N1 eliminate TYTZ");
    EXPECT_EQ(lacking.result, Kv1Message::Incomplete);
    EXPECT_THAT(lacking.told, EndsWith("wall requires translational DOFs TZ"));

    const WallPlan coupled({{0, 0}, {4, 0}}, {{0, 1}}, {}, "multi-coupled TX(N1)=TX(NB1)");
    EXPECT_THAT(coupled.log.Text(), EndsWith("multi-coupled relation:\nTX(N1)=+TX(NB1)"));

    // N0 and N1 share a point, so their two prescribed rises define no slope that could be carried
    // on to N2. The line is reported by its end nodes and N2 keeps its TZ.
    WallPlan coincident({{0, 0}, {0, 0}, {4, 0}}, {{0, 1, 2}}, WallFlag::Continued, "node N0 N1 prescribed TZ");
    EXPECT_EQ(coincident.log.Text(), "\nWarning!! multi-coupled DOFs failed in wall line N0~N2");
    EXPECT_TRUE(coincident.Node("N2").dofWord.Free().Has(TZ));
}

}  // namespace
}  // namespace kovra::kv1::test
