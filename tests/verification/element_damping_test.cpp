// The members' own damping acts unless the model says otherwise: a mode damping line that is marked off is no such
// word, and neither replaces nor excludes it.

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>

#include <fmt/format.h>

#include "verification_support/whole_run.h"

namespace kovra::verification {
namespace {

/// An elastic column with a mass on top whose only damping is the column's own, 5 % of critical. `controlLine` goes
/// into the analysis control data, `eventLine` into the event.
std::string OscillatorSource(std::string_view controlLine, std::string_view eventLine) {
    return fmt::format(R"(Title=Oscillator damped by its column
Unit system: kN m sec
//analysis control data
dynamic analysis
2D deformation in X-direction
required modes to extract = 1
output all node displacement
output step interval 5
gravity acceleration = 9.80665
{}
//Dynamic event
start time at 0
end time at 2
damping constant 0[K]+0[M]+0[K0]
{}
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
C1 N1 N2 BU1 TU1 he=0.05
//HD, unit(kN m)
U1 EL1 36200
//
)",
                       controlLine, eventLine);
}

double ReportedEnergy(const std::string& report, const std::string& name) {
    std::smatch match;
    const std::regex line("\n" + name + " energy = (\\S+)");
    EXPECT_TRUE(std::regex_search(report, match, line)) << name;
    return match.empty() ? NAN : std::stod(match[1]);
}

struct Shaken {
    double dampingEnergy = NAN;
    std::vector<double> topDisplacement;
};

Shaken Shake(const std::string& source) {
    WholeRun run;
    // About the oscillator's own period, 0.5 s.
    run.WriteRecord("ground.txt", 0.01, 2, [](double t) { return 2 * std::sin(4 * std::numbers::pi * t); });
    run.Run(source);
    const std::string report = run.Report();
    Shaken shaken{.topDisplacement = run.Results("Ndf").History("N2", "D(TX)")};
    // A run without any damping reports none.
    if (report.find("\ndamping energy = ") != std::string::npos)
        shaken.dampingEnergy = ReportedEnergy(report, "damping");
    return shaken;
}

TEST(ElementDamping, AModeDampingLineMarkedOffLeavesTheMembersDampingActing) {
    const Shaken plain = Shake(OscillatorSource("", ""));
    ASSERT_GT(plain.dampingEnergy, 0) << "the column's damping is the only one";
    const auto peak = [](const std::vector<double>& values) { return std::ranges::max(values, {}, ::fabs); };
    const double undampedPeak =
        std::fabs(peak(Shake(OscillatorSource("", "excluding element damping")).topDisplacement));
    EXPECT_LT(std::fabs(peak(plain.topDisplacement)), 0.9 * undampedPeak) << "near resonance the damping tells";

    const struct {
        const char* name;
        std::string source;
    } cases[] = {
        {"in the event", OscillatorSource("", "mode damping based on element damping data /off")},
        {"in the event, hysteretic", OscillatorSource("", "mode damping based on element damping data /h /off")},
        {"in the control data", OscillatorSource("mode damping based on element damping data /off", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Shaken marked = Shake(c.source);
        EXPECT_EQ(marked.dampingEnergy, plain.dampingEnergy);
        EXPECT_EQ(marked.topDisplacement, plain.topDisplacement);
    }
}

}  // namespace
}  // namespace kovra::verification
