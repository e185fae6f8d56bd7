#include "kv2/solver/skyline_kernel.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>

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
