// Load combinations on an elastic frame: each combination is the sum of its cases, whatever their order, and each
// case is the direct stiffness solution of the frame.

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "kv1/report/messages.h"
#include "kv1_support/story_sources.h"
#include "verification_support/whole_run.h"

namespace kovra::verification {
namespace {

/// A portal of unequal columns: A pushes the top of C1 sideways, B loads the beam uniformly.
constexpr std::string_view kPortal = R"(Title=Load combinations
Unit system: kN m sec
//analysis control data
static analysis of fixed load
2D deformation in X-direction
output support reactions
output all node displacement
output all elements
combination C1=LA /d
combination C2=LB /d
combination C3=1.2LA+1.6LB /d
combination C4=1.6LB+1.2LA /d
combination C5=LA-LB /d
//node DOF, unit(kN m)
default node DOFs: TXTZRY
node N1 prescribed TXTZRY
node N2 prescribed TXTZRY
//node location, unit(kN m)
N1 0 0 0
N2 6 0 0
N3 0 0 3.5
N4 6 0 3.5
//beam, unit(kN m)
B1 N3 N4 LU5 RU5 AU6
//column, unit(kN m)
C1 N1 N3 BU1 TU1 AU2
C2 N2 N4 BU3 TU3 AU4
//HD, unit(kN m)
U1 EL1 40000
U2 EL1 800000
U3 EL1 70000
U4 EL1 1100000
U5 EL1 90000
U6 EL1 600000
//load A, unit(kN m)
node N3 Px=100
//load B, unit(kN m)
beam B1 LZ(0 -20 0)
//
)";

/// What a combination shows in the report: the free nodes' displacements, the reactions of N1 and N2, and the
/// beam's end moments (positive when they stretch its top).
struct Response {
    std::array<double, 6> displacements;  ///< TX, TZ, RY of N3, then of N4
    std::array<double, 6> reactions;      ///< PX, PZ, MY of N1, then of N2
    std::array<double, 2> beamMoments;    ///< M1, M2
};

// Direct stiffness method with Euler-Bernoulli members that deform axially: six free DOFs at N3 and N4. Case B adds
// the fixed-end forces of the beam, wL/2 = 60 kN and wL^2/12 = 60 kN m, to the joint solution.
constexpr Response kCaseA{{0.00515891, 0.0001072444, 0.0006996398, 0.004599395, -7.79959e-05, 0.0009963068},
                          {-44.0485, -24.513, -85.08075, -55.9515, 24.513, -117.8413},
                          {-69.08899, 77.989}};
constexpr Response kCaseB{{-0.0001955493, -0.0002585911, 0.0007139699, -0.0003573215, -0.0001937519, -0.0006760194},
                          {16.17722, 59.10654, 20.15048, -16.17722, 60.89346, -14.78975},
                          {36.4698, 41.83053}};

/// a·x + b·y
Response Sum(double a, const Response& x, double b, const Response& y) {
    Response sum{};
    const auto add = [a, b](auto& to, const auto& from1, const auto& from2) {
        for (std::size_t i = 0; i < to.size(); ++i) to[i] = a * from1[i] + b * from2[i];
    };
    add(sum.displacements, x.displacements, y.displacements);
    add(sum.reactions, x.reactions, y.reactions);
    add(sum.beamMoments, x.beamMoments, y.beamMoments);
    return sum;
}

Response Shown(const WholeRun& run, const std::string& combination) {
    const std::string section = "Load combination " + combination + "\n";
    const ReportTable nodes = run.Table("Node displacement", section);
    const ReportTable supports = run.Table("Support reaction", section);
    const ReportTable beams = run.Table("Beam element", section);
    Response shown{};
    for (std::size_t n = 0; n < 2; ++n) {
        const std::string free = n == 0 ? "N3" : "N4";
        const std::string fixed = n == 0 ? "N1" : "N2";
        for (std::size_t k = 0; k < 3; ++k) {
            shown.displacements[3 * n + k] = nodes.At(free, std::array{"TX", "TZ", "RY"}[k]);
            shown.reactions[3 * n + k] = supports.At(fixed, std::array{"PX", "PZ", "MY"}[k]);
        }
    }
    shown.beamMoments = {beams.At("B1", "M1"), beams.At("B1", "M2")};
    return shown;
}

/// The report keeps five significant digits.
void ExpectNear(const Response& shown, const Response& expected) {
    const auto near = [](const auto& values, const auto& wanted) {
        for (std::size_t i = 0; i < values.size(); ++i) EXPECT_THAT(values[i], Within(0.05, wanted[i])) << i;
    };
    near(shown.displacements, expected.displacements);
    near(shown.reactions, expected.reactions);
    near(shown.beamMoments, expected.beamMoments);
}

TEST(LoadCombination, EachCombinationIsTheSumOfItsCasesInAnyOrder) {
    WholeRun run;
    run.Run(kPortal);
    const struct {
        std::string combination;
        Response expected;
    } cases[] = {
        {"C1=LA", kCaseA},
        {"C2=LB", kCaseB},
        {"C3=1.2LA+1.6LB", Sum(1.2, kCaseA, 1.6, kCaseB)},
        {"C4=1.6LB+1.2LA", Sum(1.2, kCaseA, 1.6, kCaseB)},
        {"C5=LA-LB", Sum(1, kCaseA, -1, kCaseB)},
    };
    for (const auto& [combination, expected] : cases) {
        SCOPED_TRACE(combination);
        ExpectNear(Shown(run, combination), expected);
    }
}

/// One story on four columns under a rigid floor, with a brace, a spring and a shear panel. A yields C1 and SP1; B
/// pushes the floor far enough for L1 and SE1 to yield as well.
const std::string kYieldingStory = kv1::test::YieldingStory(R"(Title=Combinations of yielding elements
Unit system: kN m sec
//analysis control data
static analysis of fixed load
output support reactions
output all node displacement
output all elements
combination C1=LA /d
combination C2=LB /d
combination C3=LA /d
combination C4=0.5LB+LA /d
combination C5=LA+0.5LB /d
combination C6=LB /d
)",
                                                            R"(//load A, unit(kN m)
node N5 Px=20 Py=-10
//load B, unit(kN m)
node N5 Px=600 Py=400
)");

/// The text of a combination's section, without its heading.
std::string SectionOf(const std::string& report, const std::string& combination) {
    const std::string heading = "Load combination " + combination + "\n";
    const std::size_t start = report.find(heading);
    EXPECT_NE(start, std::string::npos) << combination;
    // Up to the heading of the next section, whatever that is.
    const std::size_t next = std::min(report.find("Load combination ", start + heading.size()),
                                      report.find("COMPUTATION TIME", start + heading.size()));
    const std::size_t end = report.rfind("\n\n", next);
    return report.substr(start + heading.size(), end - start - heading.size());
}

TEST(LoadCombination, OfYieldingElementsOfEveryKindEachStartsFromTheUnloadedStructureWhateverTheOrder) {
    WholeRun run;
    run.Run(kYieldingStory);
    const std::string report = run.Report();
    EXPECT_EQ(SectionOf(report, "C3=LA"), SectionOf(report, "C1=LA"));
    EXPECT_EQ(SectionOf(report, "C5=LA+0.5LB"), SectionOf(report, "C4=0.5LB+LA"));
    EXPECT_EQ(SectionOf(report, "C6=LB"), SectionOf(report, "C2=LB"));
    EXPECT_NE(SectionOf(report, "C2=LB"), SectionOf(report, "C1=LA"));

    // The reactions balance the loads at the origin, where they act: forces and the moment about Z.
    const struct {
        std::string combination;
        double a, b;
    } combinations[] = {{"C1=LA", 1, 0}, {"C2=LB", 0, 1}, {"C4=0.5LB+LA", 1, 0.5}};
    for (const auto& [combination, a, b] : combinations) {
        SCOPED_TRACE(combination);
        const ReportTable reactions = run.Table("Support reaction", "Load combination " + combination + "\n");
        double px = 0, py = 0, mz = 0;
        for (const auto& [node, x, y] : {std::tuple{"N1", 0, 0}, {"N2", 8, 0}, {"N3", 0, 6}, {"N4", 8, 6}}) {
            px += reactions.At(node, "PX");
            py += reactions.At(node, "PY");
            mz += x * reactions.At(node, "PY") - y * reactions.At(node, "PX");
        }
        EXPECT_THAT(px, Within(0.05, -(20 * a + 600 * b)));
        EXPECT_THAT(py, Within(0.05, -(-10 * a + 400 * b)));
        EXPECT_THAT(mz, Within(0.05, 0, 1e3));
    }
}

/// A story's torsion is the moment of the loads above it about the story's centre, whether the run takes it from the
/// floor forces or sums it over the members. Both cases load N5 at the origin, so the moment is y0·Px − x0·Py. With
/// its weight on R2 the floor 2F has its centre at R2, G(3, 2), and the line of case B runs through it. Without weight
/// the centre is the mean of the floor's nodes, the middle of the plan (4, 3), which is also the centre of 1F.
TEST(LoadCombination, StoryTorsionIsTheMomentOfTheLoadsAboutTheStoryCentreWithOrWithoutFloorWeight) {
    std::string weightless(kYieldingStory);
    const std::string weights = " Wx=800 Wy=800 Jz=6000";
    weightless.erase(weightless.find(weights), weights.size());
    const struct {
        std::string source;
        double x0, y0;
        std::vector<int> messages;
    } models[] = {
        {std::string(kYieldingStory), 3, 2, {}},
        {weightless, 4, 3, {static_cast<int>(kv1::Kv1Message::StoryWithoutWeight)}},
    };
    const struct {
        std::string combination;
        double a, b;
    } combinations[] = {{"C1=LA", 1, 0},         {"C2=LB", 0, 1},         {"C3=LA", 1, 0},
                        {"C4=0.5LB+LA", 1, 0.5}, {"C5=LA+0.5LB", 1, 0.5}, {"C6=LB", 0, 1}};
    for (const auto& [source, x0, y0, messages] : models) {
        for (const Kv2Options options : {Kv2Options{}, Kv2Options{Kv2Option::StoryShearFromMembers}}) {
            SCOPED_TRACE(testing::Message() << "centre (" << x0 << ", " << y0 << ") "
                                            << (options.Any() ? "over the members" : "from the floor forces"));
            WholeRun run;
            ASSERT_EQ(run.project.Prepare(source), 0) << run.project.told;
            EXPECT_THAT(run.project.Messages(), testing::ElementsAreArray(messages));
            run.Analyse(options);
            for (const auto& [combination, a, b] : combinations) {
                SCOPED_TRACE(combination);
                const std::string section = "Load combination " + combination + "\n";
                const double px = 20 * a + 600 * b;
                const double py = -10 * a + 400 * b;
                const ReportTable floors =
                    run.Table("Floor lateral force overturning moment and displacement", section);
                EXPECT_THAT(run.Table("Story shear force and interstory", section).At("1F-2F", "Mz"),
                            Within(0.05, y0 * px - x0 * py, 100));
                EXPECT_THAT(floors.At("2F", "Mz"), Within(0.05, y0 * px - x0 * py, 100));
                EXPECT_THAT(floors.At("1F", "Mz"), Within(0.05, -(3 * px - 4 * py), 100));
            }
        }
    }
}

}  // namespace
}  // namespace kovra::verification
