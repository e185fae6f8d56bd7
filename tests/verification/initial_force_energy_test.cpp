// A wall that starts with an initial axial force N0 already stores N0²/2k, k = EA/L its axial stiffness. The run's
// strain energy is the whole energy stored, ½·N²/k at any time: it starts from N0²/2k, grows to N²/2k under an initial
// load on top of N0, and does not fall below zero when vertical shaking lengthens the wall and it gives some of that
// energy back.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "verification_support/whole_run.h"

namespace kovra::verification {
namespace {

constexpr double kInitialForce = 1000;         // kN
constexpr double kAxialStiffness = 5e6 / 3.0;  // EA = 5e6 kN over a height of 3 m

/// One elastic wall, 2 m wide and 3 m high, with 1000 kN on top, carried as an initial force, shaken vertically.
const std::string kShakenWall = R"(Title=Wall with an initial axial force shaken vertically
Unit system: kN m sec
//analysis control data
dynamic analysis
2D deformation in X-direction
output all node displacement
output all elements
output step interval 1
gravity acceleration = 9.80665
required modes to extract = 3
//Dynamic event
start time at 0
end time at 1
damping constant 0[K]+0[M]+0[K0]
computation step = 4
factor 1 TZ file = ground.txt
//node DOF, unit(kN m)
default node DOFs: TXTZ
node N1 prescribed TXTZ
node N2 prescribed TXTZ
//node location, unit(kN m)
N1 0 0 0
N2 2 0 0
N3 0 0 3
N4 2 0 3
//node weight, unit(kN m)
N3 W=500
N4 W=500
//wall, unit(kN m)
W1 N1 N2 N3 N4 BU1 TU1 SU2 AU3 /mc
//HD, unit(kN m)
U1 EL1 1000000
U2 EL1 90000
U3 EL1 5000000
//initial force, unit(kN m)
load factor 1.0
wall W1 N=1000
//
)";

/// The initial load of 2 × 250 kN on top: the wall then carries 1500 kN before the ground moves.
constexpr std::string_view kInitialLoad =
    "//load A, unit(kN m)\nload factor 1.0\nnode N3 Pz=-250\nnode N4 Pz=-250\n//\n";

TEST(InitialForceEnergy, StrainEnergyIsWhatTheWallStoresWithItsInitialForce) {
    struct Case {
        std::string_view name;
        std::string_view initialLoad;
        double force;  // kN, before the ground moves
    };
    for (const Case& c : {Case{"initial force alone", "", kInitialForce},
                          Case{"initial force and initial load", kInitialLoad, kInitialForce + 500}}) {
        SCOPED_TRACE(c.name);
        std::string model(kShakenWall);
        model.replace(model.rfind("//\n"), 3, c.initialLoad.empty() ? "//\n" : c.initialLoad);
        WholeRun run;
        // At 2 Hz, far below the wall's vertical frequency √(k/m) / 2π = 20 Hz (m = 1000 kN / g), the axial force
        // swings by about m·a = 153 kN.
        run.WriteRecord("ground.txt", 0.01, 1, [](double t) { return 1.5 * std::sin(2 * std::numbers::pi * 2 * t); });
        run.Run(model);

        const StepResults wall = run.Results("Wfde");
        const StepResults energy = run.Results("Y");
        const std::vector<double>& axial = wall.History("W1", "axial f");
        const std::vector<double>& strain = energy.History("", "Es");
        ASSERT_EQ(strain.size(), axial.size());
        ASSERT_GT(axial.size(), 50U);
        EXPECT_THAT(axial.front(), Within(0.01, c.force));
        EXPECT_THAT(wall.At("W1", "axial d", 0), Within(0.01, c.force / kAxialStiffness));
        const auto [least, most] = std::ranges::minmax(axial);
        ASSERT_LT(least, c.force - 0.05 * kInitialForce) << "the shaking lengthens the wall";
        ASSERT_GT(most, c.force + 0.05 * kInitialForce);

        for (std::size_t step = 0; step < axial.size(); ++step) {
            SCOPED_TRACE(step);
            const double stored = axial[step] * axial[step] / (2 * kAxialStiffness);
            EXPECT_THAT(strain[step], Within(0.1, stored));
            EXPECT_THAT(wall.History("W1", "strain energy")[step], Within(0.1, stored));
        }
        // Without damping, what the ground and the loads put in is stored or moves the masses.
        const double input = energy.History("", "Ei").back();
        EXPECT_THAT(strain.back() + energy.History("", "Ek").back(), Within(0.1, input));
    }
}

}  // namespace
}  // namespace kovra::verification
