// moment_frame OUTDIR --stories S --bays-x NX --bays-y NY --steps N
// Writes the benchmark project of a regular 3D moment frame under a two-way ground motion: OUTDIR/frame.DAT,
// frame.OIF, ground_x.txt and ground_y.txt. The project's base path is OUTDIR/frame and its only result file is
// frame/R_Roof.KV3: TX, TY and RZ of the roof's centre, relative to the ground, at every step.
//
// Units are kN, m and s; g = 9.80665. S is the number of stories.
//
// Geometry  NX x NY bays of 6 m, S stories of 3.5 m, Z upwards. A column stands at every grid point and a beam
//           joins neighbouring grid points on every floor above the base. Centre-line dimensions, no rigid zones,
//           no shear deformation. The base is fixed in all six components.
// Floors    Rigid in plan (TX, TY, RZ follow the plan centre); TZ, RX and RY of the joints are free.
// Mass      At the plan centre of each floor: m = 10 kN/m2 * Lx * Ly / g in X and in Y, and m (Lx^2 + Ly^2) / 12
//           about Z. No other mass.
// Columns   Elastic: EI = 8.0e5 about both axes, EA = 1.6e7, GJ = 6.0e5.
// Beams     Bending in the vertical plane only, EI = 3.0e5; no axial, torsional or weak-axis stiffness. Both ends
//           have a BL2 hinge with yield moment My = 30 S, so that frames of any height yield: an elastic beam
//           between two rigid-plastic rotational springs with linear kinematic hardening of
//           0.02 / 0.98 * 6 EI / L = 6122.449 kN m/rad, so that in antisymmetric bending the stiffness after
//           yield is 2 % of the elastic one. No degradation.
// Loads     No gravity load and no P-delta effect.
// Damping   C = 2 * 0.05 * w1 * M, w1 being the first elastic circular frequency (the run extracts three modes to
//           find it).
// Motion    a(t) = min(t / 0.5, 1) * sum(A sin(2 pi f t + phase)) over the waves below, in m/s2, with the X or
//           the Y phase; the records hold it from t = 0 at intervals of 0.01 s, rounded to five decimals. Peaks
//           are about 0.5 g; the beams yield within the first two seconds.
// Solution  Newmark average acceleration (beta 1/4, gamma 1/2) from rest, N steps of 0.01 s. Newton iterations
//           on the tangent stiffness, at most 10 a step, until no unbalanced force exceeds 1 kN and no moment
//           1 kN m.

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "platform/paths.h"

namespace {

constexpr double kBay = 6.0;
constexpr double kStory = 3.5;
constexpr double kFloorLoad = 10.0;             // kN/m2
constexpr double kYieldMomentPerStory = 30.0;   // kN m
constexpr std::string_view kInterval = "0.01";  // s, as the files write it
constexpr double kIntervalSeconds = 0.01;
constexpr double kRampSeconds = 0.5;

struct Wave {
    double frequency;  // Hz
    double amplitude;  // m/s2
    double phase[2];   // rad, in X and in Y
};

constexpr Wave kWaves[] = {
    {0.17, 0.4, {0.0, 2.1}}, {0.29, 0.5, {1.3, 4.4}}, {0.47, 0.7, {5.1, 0.6}},
    {0.79, 0.9, {2.6, 3.7}}, {1.31, 1.1, {4.0, 1.5}}, {2.11, 1.2, {0.8, 5.6}},
    {3.43, 1.1, {3.3, 2.8}}, {5.57, 0.9, {5.8, 0.2}}, {8.93, 0.7, {1.9, 4.9}},
};

struct Frame {
    int stories = 0;
    int baysX = 0;
    int baysY = 0;
    int steps = 0;
};

/// A dimension as the source data file takes it: four decimals at most, without trailing zeros.
std::string Number(double value) {
    std::string text = fmt::format("{:.4f}", value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

/// The ground acceleration in one direction (0 for X, 1 for Y), a value a line after three heading lines.
std::string GroundMotion(int direction, int steps) {
    std::string text = fmt::format("Synthetic ground acceleration\ntime interval = {} sec\nunit: m/sec2\n", kInterval);
    for (int step = 0; step <= steps; ++step) {
        const double t = step * kIntervalSeconds;
        // Summed from the slowest wave up, in this order, so that the rounded records stay the same.
        double wave = 0.0;
        for (const Wave& w : kWaves)
            wave += w.amplitude * std::sin(2.0 * std::numbers::pi * w.frequency * t + w.phase[direction]);
        // Adding zero turns a negative zero at the start of the ramp into a plain one.
        fmt::format_to(std::back_inserter(text), "{:.5f}\n", std::min(t / kRampSeconds, 1.0) * wave + 0.0);
    }
    return text;
}

std::string SourceData(const Frame& frame) {
    const int nx = frame.baysX;
    const int ny = frame.baysY;
    const double lx = nx * kBay;
    const double ly = ny * kBay;
    const double weight = kFloorLoad * lx * ly;
    const double moment = kYieldMomentPerStory * frame.stories;
    // The joints are numbered level by level from the base, row by row in Y, along X within a row.
    const auto node = [&](int i, int j, int level) { return (level * (ny + 1) + j) * (nx + 1) + i + 1; };

    std::string text;
    const auto line = [&text]<typename... Args>(fmt::format_string<Args...> format, Args&&... args) {
        fmt::format_to(std::back_inserter(text), format, std::forward<Args>(args)...);
        text += '\n';
    };
    line("Title=Benchmark frame, {} stories, {} x {} bays", frame.stories, nx, ny);
    line("Unit system: kN m sec");
    line("//analysis control data");
    line("dynamic analysis");
    line("gravity acceleration = 9.80665");
    line("required modes to extract = 3");
    line("output supernode displacement");
    line("output step interval 1");
    line("overall iteration limit = 10");
    line("force tolerance = 1");
    line("moment tolerance = 1");
    line("//Dynamic event");
    line("start time at 0");
    line("end time at {}", Number(frame.steps * kIntervalSeconds));
    line("damping constant 0[K]+0.05[M]+0[K0]");
    line("computation step = 1");
    line("factor 1 TX file = ground_x.txt");
    line("factor 1 TY file = ground_y.txt");
    line("//floor, unit(kN m)");
    for (int k = frame.stories; k >= 0; --k) line("{}F Z={}", k + 1, Number(k * kStory));
    line("//supernode, unit(kN m)");
    // The roof's supernode comes first, so that the output instruction's supernode 1 is the roof.
    for (int k = frame.stories; k >= 1; --k)
        line("R{0}(TXTYRZ) {0}F G({1} {2} {3}) Wx={4} Wy={4} Jz={5}", k + 1, Number(lx / 2), Number(ly / 2),
             Number(k * kStory), Number(weight), Number(weight * (lx * lx + ly * ly) / 12));
    line("//node DOF, unit(kN m)");
    line("default node DOFs: 6DOF");
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) line("node N{} prescribed 6DOF", node(i, j, 0));
    line("//node location, unit(kN m)");
    for (int k = 0; k <= frame.stories; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                line("N{} {} {} {} {}F", node(i, j, k), Number(i * kBay), Number(j * kBay), Number(k * kStory), k + 1);
    line("//beam, unit(kN m)");
    int number = 0;
    for (int k = 1; k <= frame.stories; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                if (i < nx) line("B{} N{} N{} LU1 RU1", ++number, node(i, j, k), node(i + 1, j, k));
                if (j < ny) line("B{} N{} N{} LU1 RU1", ++number, node(i, j, k), node(i, j + 1, k));
            }
    line("//column, unit(kN m)");
    number = 0;
    for (int k = 1; k <= frame.stories; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                line("C{} N{} N{} BU2 TU2 AU3 JU4", ++number, node(i, j, k - 1), node(i, j, k));
    line("//HD, unit(kN m)");
    // Hardening of 2 % after yield on both sides, no degradation.
    line("U1 BL2 300000 Y({0} -{0}) B(0.02 0.02) P(0)", Number(moment));
    line("U2 EL1 800000");
    line("U3 EL1 16000000");
    line("U4 EL1 600000");
    line("//");
    return text;
}

bool Positive(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 1;
}

bool Write(const std::string& path, const std::string& text) {
    kovra::File file(path, kovra::File::Mode::Create);
    return file.IsOpen() && file.WriteText(text) && file.Close();
}

}  // namespace

int main(int argc, char** argv) {
    constexpr std::string_view kUsage = "usage: moment_frame OUTDIR --stories S --bays-x NX --bays-y NY --steps N\n";
    std::string folder;
    Frame frame;
    const std::pair<std::string_view, int*> options[] = {{"--stories", &frame.stories},
                                                         {"--bays-x", &frame.baysX},
                                                         {"--bays-y", &frame.baysY},
                                                         {"--steps", &frame.steps}};
    for (int a = 1; a < argc; ++a) {
        const std::string_view argument = argv[a];
        const auto option = std::find_if(std::begin(options), std::end(options),
                                         [&](const auto& candidate) { return candidate.first == argument; });
        if (option == std::end(options)) {
            if (!folder.empty() || argument.starts_with("-")) {
                fmt::print(stderr, "{}unknown argument: {}\n", kUsage, argument);
                return 64;
            }
            folder = argument;
        } else if (a + 1 == argc || !Positive(argv[++a], *option->second)) {
            fmt::print(stderr, "{}{} needs a whole number of at least 1\n", kUsage, argument);
            return 64;
        }
    }
    if (folder.empty() || std::ranges::any_of(options, [](const auto& option) { return *option.second == 0; })) {
        fmt::print(stderr, "{}", kUsage);
        return 64;
    }
    if (!kovra::MakeFolders(folder)) {
        fmt::print(stderr, "cannot make the folder {}\n", folder);
        return 1;
    }
    const std::pair<const char*, std::string> files[] = {
        {"frame.DAT", SourceData(frame)},
        {"frame.OIF", "R_Roof.KV3/Rd,1\n"},  // supernode 1 is the roof's
        {"ground_x.txt", GroundMotion(0, frame.steps)},
        {"ground_y.txt", GroundMotion(1, frame.steps)},
    };
    for (const auto& [name, text] : files)
        if (!Write(folder + "/" + name, text)) {
            fmt::print(stderr, "cannot write {}/{}\n", folder, name);
            return 1;
        }
    return 0;
}
