// Members that take no part in the calculation: the report shows what they still keep under heads that name it, and
// shows nothing of what they do not have.

#include <cmath>
#include <string>

#include "verification_support/whole_run.h"

namespace kovra::verification {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// Two links carry the loads of N3 and N4 down to the ground, one along each side of the switched-off panel SE1,
/// which works out its side moments from their forces.
constexpr std::string_view kPanel = R"(Title=Side results of a switched-off shear panel
Unit system: kN m sec
//analysis control data
static analysis of fixed load
2D deformation in X-direction
output all elements
combination C1=LA /d
//node DOF, unit(kN m)
default node DOFs: TZ
node N1 prescribed TZ
node N2 prescribed TZ
//node location, unit(kN m)
N1 0 0 0
N2 4 0 0
N3 0 0 3
N4 4 0 3
//link, unit(kN m)
L1 N1 N3 U2
L2 N2 N4 U2
//shear element, unit(kN m)
SE1 N1 N2 N3 N4 x(U1) /mr /e0
//HD, unit(kN m)
U1 BL2 50000 Y(120 -120) B(0.05 0.05) P(0)
U2 EL1 30000
//load A, unit(kN m)
node N3 Pz=-10
node N4 Pz=-30
//
)";

TEST(SwitchedOffMembers, AShearPanelShowsItsSideResultsUnderTheirHeadsWhenNoOtherPanelHasThem) {
    WholeRun run;
    run.Run(kPanel);
    const ReportTable panels = run.Table("Shear element", "Load combination C1");
    EXPECT_THAT(panels.Line("SE1", 1), ElementsAre("", "x-dir", "0", "0", "-40.0", "0", "40.0", "0.0005"));

    // Each link carries its node's load in compression, which its rows show positive: N13 = 10, N24 = 30. The springs
    // stand at mid-width, L0 = L - L0 = 2, and mid-height, H - H0 = 1.5; nothing moves the panel's own spring.
    const double n13 = 10;
    const double n24 = 30;
    EXPECT_DOUBLE_EQ(panels.At("SE1", "M1"), n13 * 2 - n24 * 2);
    EXPECT_DOUBLE_EQ(panels.At("SE1", "M2"), -n13 * 2 + n24 * 2);
    EXPECT_DOUBLE_EQ(panels.At("SE1", "R1"), 0) << "the base does not move";
    // R2 = c2 (w3 - w4) / (H - H0), c2 = (H - H0) / L34; each link shortens by its force over EA/L = 10000.
    EXPECT_NEAR(panels.At("SE1", "R2"), (1.5 / 4) * (-n13 / 10000 + n24 / 10000) / 1.5, 1e-9);
}

/// D2 names an HD that the model lacks, so data preparation switches it off and gives it no states.
constexpr std::string_view kDampers = R"(Title=A damper without its HD
Unit system: kN m sec
//analysis control data
dynamic analysis
2D deformation in X-direction
output all elements
output step interval 5
//Dynamic event
start time at 0
end time at 0.2
damping constant 0[K]+0[M]+0[K0]
computation step = 5
factor 1 TX file = ground.txt
//node DOF, unit(kN m)
default node DOFs: TX
node N1 prescribed TX
//node location, unit(kN m)
N1 0 0 0
N2 0 0 3
//node weight, unit(kN m)
N2 W=1000
//column, unit(kN m)
C1 N1 N2 BU1 TU1
//damper
D1 N1-N2 TX C(U3) S(U4)
D2 N1-N2 TX C(U9)
//HD, unit(kN m)
U1 EL1 36200
U3 EL1 140
U4 EL1 4000
//
)";

TEST(SwitchedOffMembers, ADamperWithoutItsHdHasNoRowInTheReport) {
    WholeRun run;
    run.WriteRecord("ground.txt", 0.01, 0.2, [](double t) { return std::sin(10 * t); });
    ASSERT_EQ(run.project.Prepare(kDampers), 0) << run.project.told;
    EXPECT_THAT(run.project.MessageFile(), HasSubstr("326 Error!! U9: undeclared HD referred by damper D2"));
    run.Analyse();

    const std::string report = run.Report();
    EXPECT_THAT(report, HasSubstr("\nD1,N1-N2,TX,Voigt,"));
    // Its state references would read the first state of the memory, which is the column's.
    EXPECT_THAT(report, Not(HasSubstr("\nD2,")));
}

}  // namespace
}  // namespace kovra::verification
