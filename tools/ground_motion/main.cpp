// ground_motion FOLDER
// Writes the three synthetic ground accelerations that a new working folder starts with: ElCentro.NS,
// ElCentro.EW and ElCentro.UD, 30 s at 0.02 s in cm/s². They are made, not recorded, and their heads say so.
//
// Each is Gaussian white noise, seeded, passed through a soil filter and a low-cut filter and shaped by an
// envelope of strong motion. A base-line correction then brings velocity and displacement back to zero at the end,
// and the record is scaled to its peak. The same seed gives the same file on every machine: the noise comes from
// the raw output of std::mt19937_64, whose sequence the standard fixes, and not from a distribution class.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr double kInterval = 0.02;    // s
constexpr int kValueCount = 1500;     // 30 s
constexpr double kGravity = 980.665;  // cm/s²
constexpr int kFilterSubsteps = 10;

// Exit statuses: the values of sysexits.h.
constexpr int kUsageError = 64;
constexpr int kCannotCreate = 73;

struct Component {
    const char* file;
    const char* direction;
    std::uint64_t seed;
    double peak;           // in g
    double soilFrequency;  // Hz, of the soil filter
    double soilDamping;
};

// Vertical motion is weaker and richer in high frequencies than horizontal motion.
constexpr std::array<Component, 3> kComponents{{
    {"ElCentro.NS", "north-south", 20101, 0.30, 2.5, 0.60},
    {"ElCentro.EW", "east-west", 20102, 0.28, 2.0, 0.60},
    {"ElCentro.UD", "vertical (up-down)", 20103, 0.20, 5.0, 0.60},
}};

constexpr double kLowCutFrequency = 0.25;  // Hz
constexpr double kLowCutDamping = 0.60;

/// Standard normal values from the generator's raw 64-bit output (Box-Muller).
class Noise {
public:
    explicit Noise(std::uint64_t seed) : engine_(seed) {}

    double Next() {
        if (hasSpare_) {
            hasSpare_ = false;
            return spare_;
        }
        const double u1 = 1.0 - Uniform();  // in (0, 1], so the logarithm is finite
        const double u2 = Uniform();
        const double radius = std::sqrt(-2.0 * std::log(u1));
        spare_ = radius * std::sin(2 * std::numbers::pi * u2);
        hasSpare_ = true;
        return radius * std::cos(2 * std::numbers::pi * u2);
    }

private:
    /// In [0, 1), with 53 random bits.
    double Uniform() { return static_cast<double>(engine_() >> 11) * 0x1p-53; }

    std::mt19937_64 engine_;
    double spare_ = 0;
    bool hasSpare_ = false;
};

/// x'' + 2ζω x' + ω² x = input, advanced over one step of constant input by the classical Runge-Kutta rule.
struct Oscillator {
    double omega, damping;
    double x = 0, v = 0;

    void Advance(double input, double step) {
        const auto acceleration = [&](double position, double velocity) {
            return input - 2 * damping * omega * velocity - omega * omega * position;
        };
        const double k1x = v, k1v = acceleration(x, v);
        const double k2x = v + step / 2 * k1v, k2v = acceleration(x + step / 2 * k1x, v + step / 2 * k1v);
        const double k3x = v + step / 2 * k2v, k3v = acceleration(x + step / 2 * k2x, v + step / 2 * k2v);
        const double k4x = v + step * k3v, k4v = acceleration(x + step * k3x, v + step * k3v);
        x += step / 6 * (k1x + 2 * k2x + 2 * k3x + k4x);
        v += step / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
    }

    /// 2ζω x' + ω² x: the force that the spring and dashpot pass on.
    double Transmitted() const { return 2 * damping * omega * v + omega * omega * x; }
};

/// Rises as t² to 2 s, holds to 8 s, then decays to about 2 % at 30 s.
double Envelope(double time) {
    constexpr double kRise = 2.0, kHold = 8.0, kDecay = 0.18;
    if (time < kRise) return (time / kRise) * (time / kRise);
    if (time <= kHold) return 1.0;
    return std::exp(-kDecay * (time - kHold));
}

/// Filtered noise: the soil filter's transmitted motion (Kanai-Tajimi), with its long periods cut by a second-order
/// high-pass filter s²/(s² + 2ζω s + ω²) (Clough-Penzien). Both filters start at rest.
std::vector<double> FilteredNoise(const Component& component) {
    Noise noise(component.seed);
    Oscillator soil{2 * std::numbers::pi * component.soilFrequency, component.soilDamping};
    Oscillator lowCut{2 * std::numbers::pi * kLowCutFrequency, kLowCutDamping};
    std::vector<double> values(kValueCount);
    const double step = kInterval / kFilterSubsteps;
    for (int i = 0; i < kValueCount; ++i) {
        const double input = noise.Next();
        double soilMotion = 0;
        for (int s = 0; s < kFilterSubsteps; ++s) {
            soil.Advance(input, step);
            soilMotion = soil.Transmitted();
            lowCut.Advance(soilMotion, step);
        }
        values[i] = (soilMotion - lowCut.Transmitted()) * Envelope(i * kInterval);
    }
    return values;
}

struct EndState {
    double velocity = 0, displacement = 0;
};

/// Velocity and displacement at the end of a record that starts at rest and whose acceleration is linear between
/// values, as the analysis takes it: v += (a₀ + a₁)·h/2, d += v₀·h + (2a₀ + a₁)·h²/6.
EndState Integrate(std::span<const double> accelerations) {
    EndState state;
    for (std::size_t i = 1; i < accelerations.size(); ++i) {
        const double a0 = accelerations[i - 1], a1 = accelerations[i];
        state.displacement += state.velocity * kInterval + (2 * a0 + a1) * kInterval * kInterval / 6;
        state.velocity += (a0 + a1) * kInterval / 2;
    }
    return state;
}

/// Subtracts e(t)·(p₀ + p₁·t/T), with e the envelope, chosen so that velocity and displacement end at zero. The
/// correction follows the envelope, so it leaves the quiet start and end of the record quiet.
void CorrectBaseLine(std::vector<double>& accelerations) {
    const double duration = (kValueCount - 1) * kInterval;
    std::vector<double> constant(kValueCount), linear(kValueCount);
    for (int i = 0; i < kValueCount; ++i) {
        constant[i] = Envelope(i * kInterval);
        linear[i] = constant[i] * i * kInterval / duration;
    }
    const EndState record = Integrate(accelerations), c = Integrate(constant), l = Integrate(linear);
    // Cramer's rule for p₀·c + p₁·l = record, in velocity and in displacement.
    const double determinant = c.velocity * l.displacement - l.velocity * c.displacement;
    const double p0 = (record.velocity * l.displacement - l.velocity * record.displacement) / determinant;
    const double p1 = (c.velocity * record.displacement - record.velocity * c.displacement) / determinant;
    for (int i = 0; i < kValueCount; ++i) accelerations[i] -= p0 * constant[i] + p1 * linear[i];
}

std::vector<double> Accelerations(const Component& component) {
    std::vector<double> values = FilteredNoise(component);
    CorrectBaseLine(values);
    const double largest = std::ranges::max(values, {}, [](double a) { return std::abs(a); });
    const double scale = component.peak * kGravity / std::abs(largest);
    for (double& value : values) value *= scale;
    return values;
}

/// Every head line starts with a letter, so that none reads as a value. The interval, the units and the peak have the
/// last three lines to themselves: a reader takes any line that holds the word for units as the one that gives them.
std::string FileText(const Component& component) {
    const std::vector<double> values = Accelerations(component);
    const double peak = std::ranges::max(values, {}, [](double a) { return std::abs(a); });
    std::string text = fmt::format(
        "SYNTHETIC ground acceleration, {} component: this is not a recorded earthquake.\n"
        "Made by tools/ground_motion from filtered random noise (seed {}) under an envelope of strong motion,\n"
        "then base-line corrected so that velocity and displacement return to zero at the end.\n"
        "Duration 30 sec, {} values, peak {:.2f} g.\n"
        "time interval = {} sec\n"
        "unit: cm/sec2\n"
        "PA = {:.3f}\n",
        component.direction, component.seed, kValueCount, std::abs(peak) / kGravity, kInterval, std::abs(peak));
    for (double value : values) text += fmt::format("{:.3f}\n", value);
    return text;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: ground_motion FOLDER\n", stderr);
        return kUsageError;
    }
    for (const Component& component : kComponents) {
        const std::string path = fmt::format("{}/{}", argv[1], component.file);
        if (!WriteFile(path, FileText(component))) {
            fmt::print(stderr, "{} cannot be written\n", path);
            return kCannotCreate;
        }
    }
    return 0;
}
