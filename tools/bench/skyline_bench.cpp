// What the skyline kernel costs against a tuned band solver on one thread: a complete decomposition and one
// solution of the same symmetric positive definite matrix, stored once as our skyline and once as the lower band of
// the reference. Each case prints the best time of its repetitions and the ratio to the reference.
//
//     skyline_bench [--kernel=SSE2|AVX2|AVX-512] [--benchmark_filter=REGEX] [--benchmark_repetitions=N]
//
// The kernel is the widest that the processor has, unless `--kernel` names a narrower one.
//
// `T`, the time of the reference decomposition at n = 3000 and half-band 150, is the unit in which whole runs
// are measured; it is printed last. The reference decomposes the band that encloses the profile, which for the ragged
// profile holds more than the skyline does.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "kv2/solver/skyline_kernel.h"

extern "C" {
void openblas_set_num_threads(int threads);
char* openblas_get_corename();
void dpbtrf_(const char* uplo, const int* n, const int* kd, double* ab, const int* ldab, int* info,
             std::size_t uploLength);
void dpbtrs_(const char* uplo, const int* n, const int* kd, const int* nrhs, const double* ab, const int* ldab,
             double* b, const int* ldb, int* info, std::size_t uploLength);
}

namespace {

using namespace kovra::kv2;

struct Case {
    const char* name;
    int size;
    int halfBand;
    bool ragged;  ///< column heights spread between 1 and the half-band + 1, as in a building's profile
};

constexpr const char* kInstructionSetNames[] = {"SSE2", "AVX2", "AVX-512"};

constexpr Case kCases[] = {
    {"3000/150", 3000, 150, false},
    {"10000/250", 10000, 250, false},
    {"40000/600", 40000, 600, false},
    {"ragged 10000/250", 10000, 250, true},
};

/// A random, diagonally dominant matrix, as skyline and as lower band over the band that encloses the profile.
struct BandSystem {
    explicit BandSystem(const Case& c) : size(c.size), halfBand(c.halfBand) {
        std::mt19937 random(12);
        pointers.push_back(0);
        for (int column = 0; column < size; ++column) {
            int height = halfBand + 1;
            // Floors of a building: a run of joints whose columns reach back by one floor, then a short one.
            if (c.ragged) height = column % 97 < 80 ? 1 + static_cast<int>(random() % (halfBand + 1)) : halfBand / 8;
            pointers.push_back(pointers.back() + std::min(height, column + 1));
        }
        values.resize(pointers.back());
        const SkylineMatrix matrix(pointers, values);
        std::uniform_real_distribution entry(-1.0, 1.0);
        for (double& value : values) value = entry(random);
        for (int column = 0; column < size; ++column) matrix.Diagonal(column) = 2.0 * (halfBand + 1);

        band.assign(static_cast<std::size_t>(halfBand + 1) * size, 0.0);
        for (int column = 0; column < size; ++column) {
            for (int row = matrix.TopRow(column); row <= column; ++row) {
                // The lower band holds (column, row) of column `row` at offset column - row.
                band[static_cast<std::size_t>(row) * (halfBand + 1) + (column - row)] = matrix.At(row, column);
            }
        }
        rightHandSide.resize(size);
        for (double& value : rightHandSide) value = entry(random);
    }

    int size, halfBand;
    std::vector<std::int32_t> pointers;
    std::vector<double> values, band, rightHandSide;
};

void Fail(benchmark::State& state, int equation) {
    state.SkipWithError(fmt::format("pivot {} failed", equation).c_str());
}

/// One case for one solver.
struct Work {
    const BandSystem& system;
    bool decompose;  ///< else solve
    InstructionSet kernel;
};

void Skyline(benchmark::State& state, const Work& work) {
    const auto& [system, decompose, instructions] = work;
    std::vector<double> factors = system.values;
    const SkylineMatrix matrix(system.pointers, factors);
    SkylineKernel kernel(matrix, instructions);
    const PivotObserver onFailedPivot = [&state](int equation, double) { Fail(state, equation); };
    if (!decompose) kernel.Decompose(matrix, 0, onFailedPivot);
    std::vector<double> x;
    for (auto _ : state) {
        if (decompose) {
            state.PauseTiming();
            std::ranges::copy(system.values, factors.begin());
            state.ResumeTiming();
            kernel.Decompose(matrix, 0, onFailedPivot);
        } else {
            state.PauseTiming();
            x = system.rightHandSide;
            state.ResumeTiming();
            kernel.Solve(matrix, x);
        }
        benchmark::DoNotOptimize(factors.data());
        benchmark::DoNotOptimize(x.data());
    }
}

void Band(benchmark::State& state, const Work& work) {
    const auto& [system, decompose, instructions] = work;
    const char lower = 'L';
    const int n = system.size, kd = system.halfBand, ldab = kd + 1, one = 1;
    std::vector<double> factors = system.band;
    int info = 0;
    if (!decompose) dpbtrf_(&lower, &n, &kd, factors.data(), &ldab, &info, 1);
    std::vector<double> x;
    for (auto _ : state) {
        if (decompose) {
            state.PauseTiming();
            std::ranges::copy(system.band, factors.begin());
            state.ResumeTiming();
            dpbtrf_(&lower, &n, &kd, factors.data(), &ldab, &info, 1);
        } else {
            state.PauseTiming();
            x = system.rightHandSide;
            state.ResumeTiming();
            dpbtrs_(&lower, &n, &kd, &one, factors.data(), &ldab, x.data(), &n, &info, 1);
        }
        if (info != 0) Fail(state, info);
        benchmark::DoNotOptimize(factors.data());
        benchmark::DoNotOptimize(x.data());
    }
}

/// The largest difference between the two solvers' solutions, relative to the largest entry, with the kernel that is
/// timed: a ratio of times means nothing unless both solve the same equations.
double SolutionDifference(const BandSystem& system, InstructionSet instructions) {
    std::vector<double> factors = system.values, ours = system.rightHandSide;
    const SkylineMatrix matrix(system.pointers, factors);
    SkylineKernel kernel(matrix, instructions);
    kernel.Decompose(matrix, 0, [](int, double) {});
    kernel.Solve(matrix, ours);

    const char lower = 'L';
    const int n = system.size, kd = system.halfBand, ldab = kd + 1, one = 1;
    std::vector<double> band = system.band, theirs = system.rightHandSide;
    int info = 0;
    dpbtrf_(&lower, &n, &kd, band.data(), &ldab, &info, 1);
    dpbtrs_(&lower, &n, &kd, &one, band.data(), &ldab, theirs.data(), &n, &info, 1);

    double difference = 0.0, largest = 0.0;
    for (int i = 0; i < n; ++i) {
        difference = std::max(difference, std::abs(ours[i] - theirs[i]));
        largest = std::max(largest, std::abs(theirs[i]));
    }
    return info == 0 ? difference / largest : std::numeric_limits<double>::infinity();
}

/// Keeps the best time of every case and prints the ratios when all have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(InstructionSet kernel) : kernel_(kernel) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "best") {
                best_[run.run_name.function_name] = run.GetAdjustedRealTime();  // in the unit, milliseconds
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        fmt::print("\n{:<28}{:>12}{:>12}{:>8}\n", "best of the repetitions", "skyline ms", "band ms", "ratio");
        for (const Case& c : kCases) {
            for (const char* work : {"decomposition", "solution"}) {
                const std::string name = fmt::format("{} {}", work, c.name);
                const auto ours = best_.find("skyline " + name), theirs = best_.find("band " + name);
                if (ours == best_.end() || theirs == best_.end()) continue;
                fmt::print("{:<28}{:>12.3f}{:>12.3f}{:>8.2f}\n", name, ours->second, theirs->second,
                           ours->second / theirs->second);
            }
        }
        if (const auto t = best_.find("band decomposition 3000/150"); t != best_.end()) {
            fmt::print("\nT = {:.3f} ms\n", t->second);
        }
        fmt::print("kernel for {}, reference tuned for {}\n", kInstructionSetNames[static_cast<int>(kernel_)],
                   openblas_get_corename());
    }

private:
    InstructionSet kernel_;
    std::map<std::string, double> best_;
};

/// The kernel that `--kernel=NAME` asks for, or the widest; takes the argument out of the list.
std::optional<InstructionSet> ChosenKernel(std::vector<char*>& arguments) {
    constexpr std::string_view kOption = "--kernel=";
    const auto given =
        std::ranges::find_if(arguments, [&](const char* a) { return std::string_view(a).starts_with(kOption); });
    if (given == arguments.end()) return WidestInstructionSet();
    const std::string_view name = std::string_view(*given).substr(kOption.size());
    arguments.erase(given);
    for (int set = 0; set <= static_cast<int>(WidestInstructionSet()); ++set) {
        if (name == kInstructionSetNames[set]) return static_cast<InstructionSet>(set);
    }
    fmt::print(stderr, "This processor has no kernel {}\n", name);
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::vector<char*> arguments(argv, argv + argc);
    const std::optional<InstructionSet> kernel = ChosenKernel(arguments);
    if (!kernel) return 1;
    openblas_set_num_threads(1);
    std::vector<BandSystem> systems;
    for (const Case& c : kCases) {
        systems.emplace_back(c);
        if (const double difference = SolutionDifference(systems.back(), *kernel); !(difference < 1e-12)) {
            fmt::print(stderr, "The solutions of {} differ by {:.1e} of the largest entry\n", c.name, difference);
            return 1;
        }
    }
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        for (const bool decompose : {true, false}) {
            const std::string name = fmt::format("{} {}", decompose ? "decomposition" : "solution", kCases[i].name);
            const Work work{systems[i], decompose, *kernel};
            for (const auto& [solver, run] : {std::pair{"skyline ", &Skyline}, std::pair{"band ", &Band}}) {
                benchmark::RegisterBenchmark((solver + name).c_str(),
                                             [run, work](benchmark::State& state) { run(state, work); })
                    ->Unit(benchmark::kMillisecond)
                    ->Repetitions(7)
                    ->ReportAggregatesOnly()
                    ->ComputeStatistics(
                        "best", [](const std::vector<double>& times) { return *std::ranges::min_element(times); });
            }
        }
    }
    // Repetitions of all cases in a random order, so that a spell of load on the machine hits both solvers alike.
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleaving.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    RatioReporter reporter(*kernel);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
