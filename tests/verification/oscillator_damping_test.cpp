// The forms of matrix damping on one oscillator, dynamic and pseudo-dynamic: each damps it by the ratio that its terms
// give at the oscillator's frequency, a line marked off damps nothing, and Rayleigh's damping takes the place of the
// [K0], [K] and [M] terms, so that terms kept beside it change nothing of the run.

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "verification_support/whole_run.h"

namespace kovra::verification {
namespace {

enum class Run { Dynamic, PseudoDynamic };

constexpr std::string_view kRayleigh = "damping constant 0.05, 0.1";

/// An elastic column with a mass on top, damped by `dampingLines` alone; as a pseudo-dynamic test it stands between two
/// floors, and its one mode is the oscillator's.
std::string OscillatorSource(Run run, std::string_view dampingLines) {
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
                       pseudo ? "master displacement TX at node N2\n" : "", dampingLines,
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
    const Shaken plain = Shake(OscillatorSource(run, kRayleigh));
    const std::vector<double> peaks = PositivePeaks(plain.topDisplacement);
    ASSERT_GE(peaks.size(), 4U);
    const double h = 0.05;
    const double decay = std::exp(-2 * std::numbers::pi * h / std::sqrt(1 - h * h));
    for (std::size_t i = 1; i < 4; ++i) EXPECT_NEAR(peaks[i] / peaks[i - 1], decay, 0.01) << i;

    for (const char* terms : {"damping coefficient 0.01[K]+1.2[M]+0.01[K0] /off",
                              "damping coefficient 0[K]+0[M]+0.02[K0] /off", "damping coefficient 0.02[K] /off"}) {
        SCOPED_TRACE(terms);
        const Shaken kept = Shake(OscillatorSource(run, fmt::format("{}\n{}", terms, kRayleigh)));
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

/// The damping ratio of a free vibration from the fall of its first peaks: δ = ln(uᵢ/uᵢ₊₁) = 2πh/√(1-h²).
double MeasuredRatio(const std::vector<double>& displacements) {
    const std::vector<double> peaks = PositivePeaks(displacements);
    if (peaks.size() < 4) return std::nan("");
    const double decrement = std::log(peaks[0] / peaks[3]) / 3;
    return decrement / std::sqrt(4 * std::numbers::pi * std::numbers::pi + decrement * decrement);
}

/// ω² = k/m of the oscillator, with k = 12EI/h³ of the column fixed at both ends and m = W/g.
double CircularFrequency() {
    const double ei = 36200, height = 3, weight = 1000, g = 9.80665;
    return std::sqrt(12 * ei / (height * height * height) / (weight / g));
}

struct DampedCase {
    std::string_view lines;
    double ratio;               ///< of critical damping
    bool pseudoDynamic = true;  ///< whether the pseudo-dynamic analysis takes the form too
};

// [C] = a_M·[M] + a_K·[K] + a_K0·[K0] damps the oscillator by h = (a_M/ω + (a_K + a_K0)·ω)/2; the constants of the
// damping mode, Rayleigh's pair and mode damping give their ratio at its one mode, and forms in force together add. A
// pseudo-dynamic step has no [K0] term and no mode damping.
void ExpectEachFormsRatio(Run run) {
    const double w = CircularFrequency();
    const std::vector<DampedCase> cases{
        {"damping coefficient 0.008[K]", 0.008 * w / 2},
        {"damping coefficient 0[K]+1.2[M]", 1.2 / w / 2},
        {"damping coefficient 0.004[K]+0.6[M]", (0.6 / w + 0.004 * w) / 2},
        {"damping coefficient 0[K]+0[M]+0.008[K0]", 0.008 * w / 2, false},
        {"damping constant 0.05[K]", 0.05},
        {"damping constant 0[K]+0.05[M]", 0.05},
        {"damping constant 0[K]+0[M]+0.04[K0]", 0.04, false},
        {std::string_view(kRayleigh), 0.05},
        {"damping constant 0.03[K]\ndamping constant 0.05, 0.1", 0.08},
        {"mode damping 0.04", 0.04, false},
        {"damping coefficient 0.008[K]+1.2[M]+0.008[K0] /off", 0},
        {"damping constant 0.05[K]+0.05[M]+0.05[K0] /off", 0},
        {"damping constant 0.05, 0.1 /off", 0},
        {"mode damping 0.04 /off", 0, false},
        {"damping constant 0.05, 0.1 /off\ndamping coefficient 0.008[K]", 0.008 * w / 2},
        {"damping coefficient 0.008[K] /off\nmode damping 0.04", 0.04, false},
    };
    for (const DampedCase& c : cases) {
        if (run == Run::PseudoDynamic && !c.pseudoDynamic) continue;
        SCOPED_TRACE(c.lines);
        EXPECT_NEAR(MeasuredRatio(Shake(OscillatorSource(run, c.lines)).topDisplacement), c.ratio, 0.001);
    }
}

TEST(OscillatorDamping, EachFormDampsADynamicRunByItsRatioAndALineMarkedOffDampsNothing) {
    ExpectEachFormsRatio(Run::Dynamic);
}

TEST(OscillatorDamping, EachFormDampsAPseudoDynamicRunByItsRatioAndALineMarkedOffDampsNothing) {
    ExpectEachFormsRatio(Run::PseudoDynamic);
}

}  // namespace
}  // namespace kovra::verification
