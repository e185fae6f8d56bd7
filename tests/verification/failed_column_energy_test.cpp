// The strain energy total is the work of the restoring forces. A column whose multi-spring section has lost its
// stiffness is taken out of [K] but keeps its last end forces in the restoring forces, so from then on it acts on its
// nodes as a constant force, and the total is a function of where the nodes are: it falls below zero as soon as the
// mass has come back further than the stored work over that force.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "verification_support/box_column_source.h"
#include "verification_support/whole_run.h"

namespace kovra::verification {
namespace {

/// A steel box cantilever, 3 m, under 200 kN: its base section reaches the full plastic moment of the box
/// (Z = (200³ − 182³)/4 mm³, M = 325 N/mm² · Z = 160.2 kNm) under the shaking, and its flexibility becomes singular.
const std::string kFailingColumn = ShakenBoxColumnSource(
    "Failing multi-spring column",
    "output support reactions\noutput all node displacement\noutput all elements\noutput step interval 1\n", 200);

double ReportedEnergy(const std::string& report, const std::string& name) {
    std::smatch match;
    const std::regex line("\n" + name + " energy = (\\S+)");
    EXPECT_TRUE(std::regex_search(report, match, line)) << name;
    return match.empty() ? NAN : std::stod(match[1]);
}

TEST(FailedColumnEnergy, StrainEnergyIsTheStoredWorkPlusTheWorkOfTheHeldForce) {
    WholeRun run;
    run.WriteRecord("ground.txt", 0.01, 1.5, [](double t) { return 4 * std::sin(2 * std::numbers::pi * t / 1.4); });
    run.Run(kFailingColumn);
    const std::string report = run.Report();
    const StepResults nodes = run.Results("Ndf");

    // The top rotation stops where the column fails; the column's energy (its sections' work) stops with it.
    const std::vector<double>& rotation = nodes.History("N2", "D(RY)");
    const std::vector<double>& sway = nodes.History("N2", "D(TX)");
    ASSERT_FALSE(rotation.empty());
    ASSERT_EQ(sway.size(), rotation.size());
    const auto failure = std::ranges::find(rotation, rotation.back());
    ASSERT_LT(failure - rotation.begin() + 10, std::ssize(rotation)) << "the column fails well before the end";
    const double failedAt = sway[failure - rotation.begin()];
    const double storedWork = std::stod(ReportTable(report, "Column element extreme results").Line("C1").at(2));
    // The base shear held from then on: the plastic moment over the height.
    const double heldShear = ReportTable(report, "Support reaction").At("N1", "PX");
    EXPECT_THAT(heldShear, Within(1, 325 * (std::pow(200, 3) - std::pow(182, 3)) / 4 * 1e-6 / 3));

    const double strain = ReportedEnergy(report, "strain");
    EXPECT_LT(strain, 0);
    // The restoring force at the top is −heldShear whichever way the mass moves.
    EXPECT_THAT(strain, Within(0.5, storedWork - heldShear * (sway.back() - failedAt)));
    // The balance holds through the failure, and the kinetic energy is the mass's own.
    const double input = ReportedEnergy(report, "input");
    EXPECT_THAT(ReportedEnergy(report, "Kinematic") + ReportedEnergy(report, "damping") + strain, Within(0.1, input));
}

}  // namespace
}  // namespace kovra::verification
