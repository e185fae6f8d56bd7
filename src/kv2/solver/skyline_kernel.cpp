#include "kv2/solver/skyline_kernel.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "kv2/solver/panel_decomposition.h"

namespace kovra::kv2 {
namespace {

using Vector2 = double __attribute__((vector_size(16)));
using Vector4 = double __attribute__((vector_size(32)));
using Vector8 = double __attribute__((vector_size(64)));

constexpr std::size_t kWidestPanel = PanelDecomposition<Vector8>::kWidth;

// The forward substitution walks through the columns upwards in memory and through each column downwards, which the
// processor does not foresee; the backward one walks the whole matrix downwards. Both fetch the matrix ahead of
// themselves, by this many entries.
constexpr int kForwardLead = 1024;
constexpr int kBackwardLead = 1536;
constexpr int kCacheLine = 64 / sizeof(double);

/// Asks for the entry `ahead` places from `at` to be fetched into the cache, if it lies in `values`.
void Prefetch(std::span<const double> values, const double* at, std::ptrdiff_t ahead) {
    const std::ptrdiff_t index = (at - values.data()) + ahead;
    if (index >= 0 && index < std::ssize(values)) __builtin_prefetch(values.data() + index);
}

/// Sums along the columns of a skyline matrix. A column runs upwards, so the vectors that it meets are held reversed.
template <typename Vector>
struct ColumnSums {
    static constexpr int kLanes = sizeof(Vector) / sizeof(double);

    static void Load(Vector& vector, const double* source) { std::memcpy(&vector, source, sizeof vector); }

    /// a·b, with `a` in `matrix`, which is fetched ahead.
    static double Dot(std::span<const double> matrix, const double* a, const double* b, int count) {
        // From the far end, whose values were finished long ago: the near end waits for the previous column.
        // Four sums, since each addition waits for the one before it in the same sum.
        constexpr int kSums = 4;
        Vector sums[kSums]{};
        int k = count;
        for (; k >= kSums * kLanes + 2; k -= kSums * kLanes) {
            for (int line = 0; line < kSums * kLanes; line += kCacheLine)
                Prefetch(matrix, a, count - k + line + kForwardLead);
            for (int s = 0; s < kSums; ++s) {
                Vector left, right;
                Load(left, a + k - (s + 1) * kLanes);
                Load(right, b + k - (s + 1) * kLanes);
                sums[s] += left * right;
            }
        }
        for (; k >= kLanes + 2; k -= kLanes) {
            Vector left, right;
            Load(left, a + k - kLanes);
            Load(right, b + k - kLanes);
            sums[0] += left * right;
        }
        const Vector total = (sums[0] + sums[1]) + (sums[2] + sums[3]);
        double sum = 0.0;
        for (int lane = 0; lane < kLanes; ++lane) sum += total[lane];
        while (k-- > 0) sum += a[k] * b[k];
        return sum;
    }

    /// y += scale·x, with `x` in `matrix`, which is fetched ahead. From the far end, so that the backward
    /// substitution, which takes the columns from the last, reads the matrix in one downward stream.
    static void AddScaled(std::span<const double> matrix, double scale, const double* x, double* y, int count) {
        int k = count;
        for (; k >= kLanes; k -= kLanes) {
            Vector source, target;
            Load(source, x + k - kLanes);
            Load(target, y + k - kLanes);
            Prefetch(matrix, x, k - kBackwardLead);
            target += scale * source;
            std::memcpy(y + k - kLanes, &target, sizeof target);
        }
        while (k-- > 0) y[k] += scale * x[k];
    }

    /// Solves with `reversed`, the right-hand side, and leaves the solution in `solution`, both held in reverse.
    static void Solve(const SkylineMatrix& factors, double* reversed, double* solution) {
        const int size = factors.Size();
        for (int j = 0; j < size; ++j) {
            double* x = reversed + (size - 1 - j);
            const double* column = &factors.Diagonal(j);
            *x -= Dot(factors.Values(), column + 1, x + 1, factors.Height(j) - 1);
            // Divided by the pivot while the column is at hand; the later columns take the sum undivided.
            solution[size - 1 - j] = *x / *column;
        }
        for (int j = size - 1; j > 0; --j) {
            double* x = solution + (size - 1 - j);
            AddScaled(factors.Values(), -*x, &factors.Diagonal(j) + 1, x + 1, factors.Height(j) - 1);
        }
    }

    static void Multiply(const SkylineMatrix& matrix, int size, const double* reversedX, double* reversedY) {
        for (int j = 0; j < size; ++j) {
            const int at = size - 1 - j;
            const double* column = &matrix.Diagonal(j);
            reversedY[at] = Dot(matrix.Values(), column, reversedX + at, matrix.Height(j));
            AddScaled(matrix.Values(), reversedX[at], column + 1, reversedY + at + 1, matrix.Height(j) - 1);
        }
    }
};

// `flatten` compiles the whole job into the function, and so for that function's instruction set.
template <typename Job>
[[gnu::flatten]] void RunBaseline(const Job& job) {
    job.template operator()<Vector2>();
}

#if defined(__x86_64__)
template <typename Job>
[[gnu::flatten, gnu::target("avx2,fma")]] void RunAvx2(const Job& job) {
    job.template operator()<Vector4>();
}

template <typename Job>
[[gnu::flatten, gnu::target("avx512f,avx512vl,fma")]] void RunAvx512(const Job& job) {
    job.template operator()<Vector8>();
}
#endif

template <typename Job>
void Run([[maybe_unused]] InstructionSet instructions, const Job& job) {
#if defined(__x86_64__)
    if (instructions == InstructionSet::Avx512) return RunAvx512(job);
    if (instructions == InstructionSet::Avx2) return RunAvx2(job);
#endif
    RunBaseline(job);
}

/// The vectors of the storage, begun at its first place aligned for the widest of them.
template <typename Vector>
std::span<Vector> VectorsIn(std::vector<double>& storage) {
    void* start = storage.data();
    std::size_t room = storage.size() * sizeof(double);
    std::align(sizeof(Vector8), sizeof(double), start, room);  // a vector is loaded whole from a place of its size
    const std::size_t count = room / sizeof(Vector);
    return {new (start) Vector[count], count};
}

}  // namespace

InstructionSet WidestInstructionSet() {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl")) return InstructionSet::Avx512;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return InstructionSet::Avx2;
#endif
    return InstructionSet::Baseline;
}

SkylineKernel::SkylineKernel(const SkylineMatrix& profile, InstructionSet instructions) : instructions_(instructions) {
    std::size_t tallest = 0;
    for (int column = 0; column < profile.Size(); ++column) {
        tallest = std::max(tallest, profile.Column(column).size());
    }
    // The panel and its quotients, each as tall as the tallest column and the panel's width together and as wide as
    // the widest panel, and one row more for the alignment of the first vector.
    panelStorage_.resize((2 * (tallest + kWidestPanel) + 1) * kWidestPanel);
    scratch_.resize(2 * static_cast<std::size_t>(profile.Size()));
}

void SkylineKernel::Decompose(const SkylineMatrix& matrix, int first, const PivotObserver& onFailedPivot) {
    Run(instructions_, [&]<typename Vector>() {
        const std::span<Vector> vectors = VectorsIn<Vector>(panelStorage_);
        const std::size_t half = vectors.size() / 2;
        PanelDecomposition<Vector>(matrix, first, vectors.data(), vectors.data() + half, onFailedPivot).Run();
    });
}

void SkylineKernel::Solve(const SkylineMatrix& factors, std::span<double> vector) {
    double* reversed = scratch_.data();
    double* solution = reversed + factors.Size();
    std::reverse_copy(vector.begin(), vector.begin() + factors.Size(), reversed);
    Run(instructions_, [&]<typename Vector>() { ColumnSums<Vector>::Solve(factors, reversed, solution); });
    std::reverse_copy(solution, solution + factors.Size(), vector.begin());
}

void SkylineKernel::AddProduct(const SkylineMatrix& matrix, double scale, std::span<const double> x,
                               std::span<double> y) {
    const int size = static_cast<int>(x.size());
    double* reversedX = scratch_.data();
    double* reversedY = reversedX + size;
    std::ranges::reverse_copy(x, reversedX);
    Run(instructions_, [&]<typename Vector>() { ColumnSums<Vector>::Multiply(matrix, size, reversedX, reversedY); });
    for (int i = 0; i < size; ++i) y[i] += scale * reversedY[size - 1 - i];
}

}  // namespace kovra::kv2
