// Rayleigh's damping takes the place of the [K0], [K] and [M] terms: terms kept beside it, on a line marked off, change
// nothing of the run, dynamic or pseudo-dynamic.

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "verification_support/whole_run.h"

namespace kovra::verification {
namespace {

enum class Run { Dynamic, PseudoDynamic };

/// An elastic column with a mass on top, damped by Rayleigh's damping alone, 5 % of critical in its one mode; as a
/// pseudo-dynamic test it stands between two floors, and its one mode is the oscillator's. `termsLine` goes into the
/// event beside the damping.
std::string OscillatorSource(Run run, std::string_view termsLine) {
    const bool pseudo = run == Run::PseudoDynamic;
    return fmt::format(R"(Title=Oscillator of Rayleigh's damping
Unit system: kN m sec
//analysis control data
{}
2D deformation in X-direction
required modes to extract = 1
output all node displacement
output step interval 1
{}gravity acceleration = 9.80665
//Dynamic event
start time at 0
end time at 3
{}
damping constant 0.05, 0.1
computation step = 5
factor 1 TX file = ground.txt
{}//node DOF, unit(kN m)
default node DOFs: TX
node N1 prescribed TX
//node location, unit(kN m)
N1 0 0 0{}
N2 0 0 3{}
//node weight, unit(kN m)
N2 W=1000
//column, unit(kN m)
C1 N1 N2 BU1 TU1
//HD, unit(kN m)
U1 EL1 36200
//
)",
                       pseudo ? "pseudo danymic analysis" : "dynamic analysis",
                       pseudo ? "master displacement TX at node N2\n" : "", termsLine,
                       pseudo ? "//floor, unit(kN m)\n2F Z=3\n1F Z=0\n" : "", pseudo ? " 1F" : "", pseudo ? " 2F" : "");
}

/// Text with the lines that tell the date, the project's folder and the processor times left out.
std::string Comparable(const std::string& text) {
    std::string kept;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
        const std::string_view line = std::string_view(text).substr(at, end - at);
        const bool varies = line.starts_with("Report at ") || line.starts_with("Project: ") ||
                            line.starts_with("Total CPU time") || line.starts_with("Time of ");
        if (!varies) kept += line;
        at = end;
    }
    return kept;
}

struct Shaken {
    std::vector<double> topDisplacement;
    std::string listing;  ///< of the preparation
    std::string report;   ///< of the analysis
};

/// A short pulse of the ground, then free vibration.
Shaken Shake(const std::string& source) {
    WholeRun run;
    run.WriteRecord("ground.txt", 0.01, 3, [](double t) { return t < 0.1 ? 2.0 : 0.0; });
    run.Run(source);
    return {run.Results("Ndf").History("N2", "D(TX)"), Comparable(run.project.Report()), Comparable(run.Report())};
}

/// The peaks of the free vibration, each the largest displacement of a half cycle that begins after the pulse.
std::vector<double> PositivePeaks(const std::vector<double>& displacements) {
    std::vector<double> peaks;
    // Output every 0.01 s; the pulse ends at 0.1 s.
    for (std::size_t i = 20; i + 1 < displacements.size(); ++i) {
        const double u = displacements[i];
        if (u > 0 && u >= displacements[i - 1] && u > displacements[i + 1]) peaks.push_back(u);
    }
    return peaks;
}

// With one mode Rayleigh's damping is proportional to [K]: the ratio is h1 at the oscillator's frequency, and
// successive peaks of the free vibration fall by exp(-2πh/√(1-h²)). Terms kept beside it, each at a size that would
// double the damping and more if it acted, change nothing of the run.
void ExpectTheRatioAndNothingFromTheKeptTerms(Run run) {
    const Shaken plain = Shake(OscillatorSource(run, ""));
    const std::vector<double> peaks = PositivePeaks(plain.topDisplacement);
    ASSERT_GE(peaks.size(), 4U);
    const double h = 0.05;
    const double decay = std::exp(-2 * std::numbers::pi * h / std::sqrt(1 - h * h));
    for (std::size_t i = 1; i < 4; ++i) EXPECT_NEAR(peaks[i] / peaks[i - 1], decay, 0.01) << i;

    for (const char* terms : {"damping coefficient 0.01[K]+1.2[M]+0.01[K0] /off",
                              "damping coefficient 0[K]+0[M]+0.02[K0] /off", "damping coefficient 0.02[K] /off"}) {
        SCOPED_TRACE(terms);
        const Shaken kept = Shake(OscillatorSource(run, terms));
        EXPECT_EQ(kept.topDisplacement, plain.topDisplacement);
        EXPECT_EQ(kept.report, plain.report);
        EXPECT_EQ(kept.listing, plain.listing);
    }
}

TEST(RayleighDamping, TermsKeptBesideItChangeNothingAndTheOscillatorHasItsRatio) {
    ExpectTheRatioAndNothingFromTheKeptTerms(Run::Dynamic);
}

// A pseudo-dynamic step takes the damping of its one mode from Rayleigh's fit, which the terms kept beside it leave
// alone.
TEST(RayleighDamping, TermsKeptBesideItChangeNothingOfAPseudoDynamicRun) {
    ExpectTheRatioAndNothingFromTheKeptTerms(Run::PseudoDynamic);
}

}  // namespace
}  // namespace kovra::verification
