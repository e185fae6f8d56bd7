#include "kv2/solver/skyline_kernel.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <span>

namespace kovra::kv2 {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::Pointwise;

struct Profile {
    int size;
    int tallest;
    bool ragged;
};

constexpr Profile kProfiles[] = {{1, 1, false},  {5, 1, false},    {23, 23, false}, {97, 3, false},
                                 {97, 40, true}, {130, 61, false}, {211, 211, true}};

/// A random, diagonally dominant matrix with a second array for its factors.
struct System {
    explicit System(const Profile& profile) {
        for (int column = 0; column < profile.size; ++column) {
            const int height = profile.ragged ? 1 + static_cast<int>(random() % profile.tallest) : profile.tallest;
            pointers.push_back(pointers.back() + std::min(height, column + 1));
        }
        values = RandomVector(pointers.back());
        factorValues.resize(values.size());
        matrix = SkylineMatrix(pointers, values);
        factors = SkylineMatrix(pointers, factorValues);
        // Every third pivot is negative, as in a softening structure.
        for (int i = 0; i < profile.size; ++i) matrix.Diagonal(i) = (i % 3 == 2 ? -2.5 : 2.5) * profile.tallest;
        factors.CopyFrom(matrix);
    }

    std::vector<double> RandomVector(std::size_t size) {
        std::vector<double> vector(size);
        for (double& value : vector) value = std::uniform_real_distribution(-1.0, 1.0)(random);
        return vector;
    }

    std::vector<double> Times(const std::vector<double>& x) const {
        std::vector<double> product(x.size());
        for (int i = 0; i < std::ssize(x); ++i) {
            for (int j = 0; j < std::ssize(x); ++j) product[i] += matrix.Entry(i, j) * x[j];
        }
        return product;
    }

    std::mt19937 random{7};
    std::vector<std::int32_t> pointers{0};
    std::vector<double> values, factorValues;
    SkylineMatrix matrix, factors;
};

void ExpectNoFailure(int equation, double) {
    ADD_FAILURE() << "failed pivot at " << equation;
}

class SkylineKernelTest : public ::testing::TestWithParam<InstructionSet> {
    void SetUp() override {
        if (GetParam() > WidestInstructionSet()) GTEST_SKIP() << "not on this processor";
    }
};

TEST_P(SkylineKernelTest, SolvesAndMultiplies) {
    for (const Profile& profile : kProfiles) {
        System system(profile);
        SkylineKernel kernel(system.matrix, GetParam());
        const std::vector<double> x = system.RandomVector(profile.size);

        std::vector<double> vector(x.size());
        kernel.AddProduct(system.matrix, 0.25, x, vector);
        kernel.AddProduct(system.matrix, 0.75, x, vector);
        EXPECT_THAT(vector, Pointwise(DoubleNear(1e-11), system.Times(x))) << profile.size;

        kernel.Decompose(system.factors, 0, ExpectNoFailure);
        kernel.Solve(system.factors, vector);
        EXPECT_THAT(vector, Pointwise(DoubleNear(1e-12), x)) << profile.size;
    }
}

TEST_P(SkylineKernelTest, SolvesTheLeadingColumnsOfItsProfileAndLeavesTheRestOfTheVector) {
    // As the run solves with the factor of the independent equations, whose profile leads that of [K].
    System system({130, 61, false});
    SkylineKernel kernel(system.matrix, GetParam());
    const int leading = 83;
    const std::span<const std::int32_t> pointers = std::span(system.pointers).first(leading + 1);
    std::vector<double> values(system.values.begin(), system.values.begin() + pointers.back());
    const SkylineMatrix factors(pointers, values);
    kernel.Decompose(factors, 0, ExpectNoFailure);

    const std::vector<double> x = system.RandomVector(leading);
    std::vector<double> vector(130, -7.0);
    for (int i = 0; i < leading; ++i) {
        vector[i] = 0.0;
        for (int j = 0; j < leading; ++j) vector[i] += system.matrix.Entry(i, j) * x[j];
    }
    kernel.Solve(factors, vector);
    EXPECT_THAT(std::span(vector).first(leading), Pointwise(DoubleNear(1e-12), x));
    EXPECT_THAT(std::span(vector).subspan(leading), ::testing::Each(-7.0));
}

TEST_P(SkylineKernelTest, PartialDecompositionEqualsFullOne) {
    for (const Profile& profile : kProfiles) {
        System system(profile);
        SkylineKernel kernel(system.matrix, GetParam());
        kernel.Decompose(system.factors, 0, ExpectNoFailure);
        for (int first : {profile.size / 2, profile.size - 1, profile.size / 7, profile.size}) {
            for (int column = first; column < profile.size; ++column) {
                for (int row = std::max(first, system.matrix.TopRow(column)); row <= column; ++row) {
                    system.matrix.At(row, column) *= row == column ? 1.1 : -0.9;
                }
            }
            system.factors.CopyFrom(system.matrix, first);
            kernel.Decompose(system.factors, first, ExpectNoFailure);

            std::vector<double> full = system.values;
            kernel.Decompose(SkylineMatrix(system.pointers, full), 0, ExpectNoFailure);
            EXPECT_THAT(system.factorValues, Pointwise(DoubleNear(1e-11), full)) << profile.size << " from " << first;
        }
    }
}

TEST_P(SkylineKernelTest, FindsTheMechanismOfAStiffFreeChainAndDecouplesIt) {
    // Equations 0 to 29 are a free chain of equal springs; 30 to 39 stand on their own, in tall columns.
    std::vector<std::int32_t> pointers{0};
    for (int column = 0; column < 40; ++column) pointers.push_back(pointers.back() + std::min(column + 1, 15));
    std::vector<double> values(pointers.back());
    const SkylineMatrix matrix(pointers, values);
    const double k = 4.9e7;
    for (int i = 0; i < 29; ++i) {
        matrix.Diagonal(i) += k;
        matrix.Diagonal(i + 1) += k;
        matrix.At(i, i + 1) = -k;
    }
    for (int i = 30; i < 40; ++i) {
        matrix.Diagonal(i) = 2.0;
        matrix.At(29, i) = 0.5;
    }

    std::vector<int> failed;
    SkylineKernel kernel(matrix, GetParam());
    kernel.Decompose(matrix, 0, [&](int equation, double) { failed.push_back(equation); });
    EXPECT_THAT(failed, ElementsAre(29));

    std::vector<double> x(40);
    x[0] = k, x[29] = 3.0, x[39] = 1.0;
    kernel.Solve(matrix, x);
    EXPECT_NEAR(x[0], 29.0, 1e-9);
    EXPECT_EQ(x[29], 3.0);
    EXPECT_EQ(x[39], 0.5);
}

/// The active-column decomposition as written in the textbooks: one scalar product at a time.
void DecomposePlainly(const SkylineMatrix& a) {
    for (int j = 0; j < a.Size(); ++j) {
        const int top = a.TopRow(j);
        for (int i = top + 1; i < j; ++i) {
            for (int r = std::max(a.TopRow(i), top); r < i; ++r) a.At(i, j) -= a.At(r, i) * a.At(r, j);
        }
        for (int r = top; r < j; ++r) {
            const double reduced = a.At(r, j);
            a.At(r, j) = reduced / a.Diagonal(r);
            a.Diagonal(j) -= a.At(r, j) * reduced;
        }
    }
}

TEST_P(SkylineKernelTest, AgreesWithThePlainDecompositionOnARaggedProfile) {
    // Columns of every height from 1 to 70 in a random order, so that panels begin and end anywhere in the profile.
    System system({331, 70, true});
    std::vector<double> plain = system.values;
    DecomposePlainly(SkylineMatrix(system.pointers, plain));

    SkylineKernel kernel(system.matrix, GetParam());
    kernel.Decompose(system.factors, 0, ExpectNoFailure);
    for (std::size_t k = 0; k < plain.size(); ++k) {
        ASSERT_NEAR(system.factorValues[k], plain[k], 1e-12 * std::max(1.0, std::abs(plain[k]))) << k;
    }

    std::vector<double> x = system.RandomVector(331), expected = x;
    kernel.Solve(system.factors, x);
    const SkylineMatrix factors(system.pointers, plain);
    for (int i = 0; i < 331; ++i) {
        for (int r = factors.TopRow(i); r < i; ++r) expected[i] -= factors.At(r, i) * expected[r];
    }
    for (int i = 0; i < 331; ++i) expected[i] /= factors.Diagonal(i);
    for (int j = 330; j > 0; --j) {
        for (int r = factors.TopRow(j); r < j; ++r) expected[r] -= factors.At(r, j) * expected[j];
    }
    EXPECT_THAT(x, Pointwise(DoubleNear(1e-12), expected));
}

/// The decomposition and the substitutions in the order in which the kernel adds their terms, one number at a time:
/// each entry subtracts its terms row by row from the top, and a scalar product keeps four sums of `lanes` numbers
/// from the column's far end, as the kernel's vectors do. `fused` rounds each product and its sum once, as the
/// multiply-adds of the wider instruction sets do.
struct ScalarKernel {
    int lanes;
    bool fused;

    double AddProduct(double a, double b, double sum) const { return fused ? std::fma(a, b, sum) : sum + a * b; }
    double SubtractProduct(double a, double b, double sum) const { return fused ? std::fma(-a, b, sum) : sum - a * b; }

    void Decompose(const SkylineMatrix& a, int first) const {
        std::vector<double> g;
        for (int j = first; j < a.Size(); ++j) {
            const int top = a.TopRow(j);
            g.assign(j + 1, 0.0);
            // Rows above the first changed equation keep their multipliers, and rebuild g = l·d from them.
            for (int r = top; r <= j; ++r) g[r] = r < first ? a.At(r, j) * a.Diagonal(r) : a.At(r, j);
            const auto multiplier = [&](int r, int i) {
                return i < j || r < first ? a.At(r, i) : g[r] / a.Diagonal(r);
            };
            for (int i = std::max(top, first); i <= j; ++i) {
                for (int r = std::max(a.TopRow(i), top); r < i; ++r)
                    g[i] = SubtractProduct(multiplier(r, i), g[r], g[i]);
            }
            if (std::abs(g[j]) < kPivotTolerance || !std::isfinite(g[j])) {
                a.Decouple(j);
                continue;
            }
            for (int r = std::max(top, first); r < j; ++r) a.At(r, j) = g[r] / a.Diagonal(r);
            a.Diagonal(j) = g[j];
        }
    }

    double Dot(const double* a, const double* b, int count) const {
        double sums[4][8]{};
        int k = count;
        for (; k >= 4 * lanes + 2; k -= 4 * lanes) {
            for (int s = 0; s < 4; ++s) {
                for (int lane = 0; lane < lanes; ++lane) {
                    const int at = k - (s + 1) * lanes + lane;
                    sums[s][lane] = AddProduct(a[at], b[at], sums[s][lane]);
                }
            }
        }
        for (; k >= lanes + 2; k -= lanes) {
            for (int lane = 0; lane < lanes; ++lane) {
                sums[0][lane] = AddProduct(a[k - lanes + lane], b[k - lanes + lane], sums[0][lane]);
            }
        }
        double sum = 0.0;
        for (int lane = 0; lane < lanes; ++lane)
            sum += (sums[0][lane] + sums[1][lane]) + (sums[2][lane] + sums[3][lane]);
        while (k-- > 0) sum = AddProduct(a[k], b[k], sum);
        return sum;
    }

    /// On the right-hand side held in reverse, as the kernel holds it, so that a column and the part of the vector
    /// that it meets run the same way.
    void Solve(const SkylineMatrix& factors, std::vector<double>& x) const {
        const int size = factors.Size();
        std::vector<double> reversed(x.rbegin(), x.rend());
        for (int j = 0; j < size; ++j) {
            const std::span<const double> above = factors.Column(j).subspan(1);
            double* at = reversed.data() + (size - 1 - j);
            *at -= Dot(above.data(), at + 1, std::ssize(above));
        }
        for (int j = 0; j < size; ++j) reversed[size - 1 - j] /= factors.Diagonal(j);
        for (int j = size - 1; j > 0; --j) {
            const std::span<const double> above = factors.Column(j).subspan(1);
            const int at = size - 1 - j;
            for (std::size_t k = 0; k < above.size(); ++k) {
                reversed[at + 1 + k] = AddProduct(-reversed[at], above[k], reversed[at + 1 + k]);
            }
        }
        x.assign(reversed.rbegin(), reversed.rend());
    }
};

ScalarKernel ScalarKernelLike(InstructionSet instructions) {
    switch (instructions) {
        case InstructionSet::Baseline: return {2, false};
        case InstructionSet::Avx2: return {4, true};
        case InstructionSet::Avx512: return {8, true};
    }
    return {};
}

TEST_P(SkylineKernelTest, GivesTheFactorsAndSolutionsOfTheScalarOrderBitForBit) {
    // Sizes on both sides of the panel widths (6, 12 and 24 columns), one-column bands, full and ragged profiles, and
    // bands whose full rows above a panel's diagonal block are and are not a multiple of four.
    constexpr Profile kCases[] = {{1, 1, false},    {2, 2, false},   {3, 2, true},     {5, 1, false},
                                  {11, 11, false},  {13, 4, false},  {25, 25, false},  {47, 9, true},
                                  {49, 30, false},  {97, 40, true},  {130, 61, false}, {160, 37, false},
                                  {211, 211, true}, {331, 70, true}, {400, 150, false}};
    const ScalarKernel scalar = ScalarKernelLike(GetParam());
    for (const Profile& profile : kCases) {
        System system(profile);
        // An equation without stiffness, when the matrix has room for one: its pivot fails and it is decoupled.
        const int loose = profile.size > 8 ? profile.size / 3 : -1;
        if (loose >= 0) {
            for (double& value : system.matrix.Column(loose)) value = 0.0;
            for (int column = loose + 1; column < profile.size; ++column) {
                if (system.matrix.TopRow(column) <= loose) system.matrix.At(loose, column) = 0.0;
            }
            system.factors.CopyFrom(system.matrix);
        }
        SkylineKernel kernel(system.matrix, GetParam());
        // The last equation of a matrix of NaNs decomposed first, over factors of NaNs: the rows of its panel,
        // which go as high as its column, are NaNs in every lane, so that an entry of the next panel that is read
        // before it is written spoils the factors below. (Later panels find what the one before them left.)
        std::vector<double> spoiled(system.values.size(), std::numeric_limits<double>::quiet_NaN());
        kernel.Decompose(SkylineMatrix(system.pointers, spoiled), profile.size - 1, [](int, double) {});
        int failures = 0;
        kernel.Decompose(system.factors, 0, [&](int, double) { ++failures; });
        EXPECT_EQ(failures, loose >= 0 ? 1 : 0) << profile.size;

        std::vector<double> expected = system.values;
        const SkylineMatrix reference(system.pointers, expected);
        scalar.Decompose(reference, 0);
        ASSERT_EQ(system.factorValues, expected) << profile.size << " / " << profile.tallest;

        std::vector<double> x = system.RandomVector(profile.size), y = x;
        kernel.Solve(system.factors, x);
        scalar.Solve(reference, y);
        if (scalar.fused) {
            // Whether the products of a scalar product's last few terms are fused is the compiler's choice there.
            const double largest = std::abs(std::ranges::max(y, {}, [](double value) { return std::abs(value); }));
            EXPECT_THAT(x, Pointwise(DoubleNear(1e-13 * largest), y)) << profile.size << " / " << profile.tallest;
        } else {
            ASSERT_EQ(x, y) << profile.size << " / " << profile.tallest;
        }

        // Again from a changed equation on, over the factors that the kernel has just given.
        for (int first : {profile.size / 2, profile.size / 7, profile.size - 1}) {
            for (int column = first; column < profile.size; ++column) {
                for (int row = std::max(first, system.matrix.TopRow(column)); row <= column; ++row) {
                    if (row != loose && column != loose) system.matrix.At(row, column) *= row == column ? 1.1 : -0.9;
                }
            }
            system.factors.CopyFrom(system.matrix, first);
            reference.CopyFrom(system.matrix, first);
            kernel.Decompose(system.factors, first, [](int, double) {});
            scalar.Decompose(reference, first);
            ASSERT_EQ(system.factorValues, expected) << profile.size << " from " << first;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(InstructionSets, SkylineKernelTest,
                         ::testing::Values(InstructionSet::Baseline, InstructionSet::Avx2, InstructionSet::Avx512));

TEST(SkylineProfileTest, RefusesEmptyAndOverTallColumns) {
    using Pointers = std::vector<std::int32_t>;
    EXPECT_TRUE(IsSkylineProfile(Pointers{0, 1, 3, 4}));
    for (const Pointers& bad : {Pointers{}, Pointers{1, 2}, Pointers{0, 1, 1}, Pointers{0, 1, 4}, Pointers{0, 1, 0}}) {
        EXPECT_FALSE(IsSkylineProfile(bad));
    }
}

}  // namespace
}  // namespace kovra::kv2
