#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

#include "kv1_support/test_project.h"
#include "kv2/solver/mode_extractor.h"
#include "kv2_support/test_run.h"
#include "support/files.h"

namespace kovra::verification {
namespace {

using kv2::DenseMatrix;

/// All eigenvalues of a symmetric matrix, ascending, by cyclic Jacobi rotations.
std::vector<double> SymmetricEigenvalues(DenseMatrix a) {
    const std::size_t n = a.size();
    for (int sweep = 0; sweep < 50; ++sweep) {
        double offDiagonal = 0.0, diagonal = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            diagonal += a[i][i] * a[i][i];
            for (std::size_t j = i + 1; j < n; ++j) offDiagonal += a[i][j] * a[i][j];
        }
        if (offDiagonal <= 1e-32 * diagonal) break;
        for (std::size_t p = 0; p < n; ++p) {
            for (std::size_t q = p + 1; q < n; ++q) {
                if (a[p][q] == 0.0) continue;
                // tan φ of the rotation that zeroes a(p, q), the root of smaller magnitude.
                const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
                const double t = std::copysign(1.0, theta) / (std::abs(theta) + std::hypot(theta, 1.0));
                const double c = 1.0 / std::hypot(t, 1.0), s = t * c;
                for (std::size_t k = 0; k < n; ++k) {
                    const double kp = a[k][p], kq = a[k][q];
                    a[k][p] = c * kp - s * kq;
                    a[k][q] = s * kp + c * kq;
                }
                for (std::size_t k = 0; k < n; ++k) {
                    const double pk = a[p][k], qk = a[q][k];
                    a[p][k] = c * pk - s * qk;
                    a[q][k] = s * pk + c * qk;
                }
            }
        }
    }
    std::vector<double> values(n);
    for (std::size_t i = 0; i < n; ++i) values[i] = a[i][i];
    std::ranges::sort(values);
    return values;
}

/// The eigenvalues of K·φ = λ·M·φ with a diagonal M. K is condensed onto the equations m with mass,
/// K_c = K_mm − K_ms·K_ss⁻¹·K_sm (by the Cholesky factor L of K_ss: K_ms·K_ss⁻¹·K_sm = Yᵀ·Y with L·Y = K_sm),
/// and the problem made standard with M^(-1/2)·K_c·M^(-1/2).
std::vector<double> GeneralizedEigenvalues(const DenseMatrix& k, const std::vector<double>& mass) {
    std::vector<std::size_t> massed, massless;
    for (std::size_t i = 0; i < mass.size(); ++i) (mass[i] > 0.0 ? massed : massless).push_back(i);

    const std::size_t s = massless.size();
    DenseMatrix l(s, std::vector<double>(s));
    for (std::size_t j = 0; j < s; ++j) {
        double pivot = k[massless[j]][massless[j]];
        for (std::size_t r = 0; r < j; ++r) pivot -= l[j][r] * l[j][r];
        l[j][j] = std::sqrt(pivot);
        for (std::size_t i = j + 1; i < s; ++i) {
            double value = k[massless[i]][massless[j]];
            for (std::size_t r = 0; r < j; ++r) value -= l[i][r] * l[j][r];
            l[i][j] = value / l[j][j];
        }
    }
    DenseMatrix y(massed.size(), std::vector<double>(s));
    for (std::size_t c = 0; c < massed.size(); ++c) {
        for (std::size_t i = 0; i < s; ++i) {
            double value = k[massless[i]][massed[c]];
            for (std::size_t r = 0; r < i; ++r) value -= l[i][r] * y[c][r];
            y[c][i] = value / l[i][i];
        }
    }
    DenseMatrix standard(massed.size(), std::vector<double>(massed.size()));
    for (std::size_t a = 0; a < massed.size(); ++a) {
        for (std::size_t b = 0; b < massed.size(); ++b) {
            double value = k[massed[a]][massed[b]];
            for (std::size_t r = 0; r < s; ++r) value -= y[a][r] * y[b][r];
            standard[a][b] = value / std::sqrt(mass[massed[a]] * mass[massed[b]]);
        }
    }
    return SymmetricEigenvalues(std::move(standard));
}

std::string ReadSource(std::string_view relative) {
    std::ostringstream content;
    content << std::ifstream(test::SourcePath(relative), std::ios::binary).rdbuf();
    return content.str();
}

/// The installed 12-story frame-wall building, prepared with another number of modes.
Model PrepareBuilding(int modes) {
    std::string source = ReadSource("data/Sample/Sample_S12.DAT");
    const std::string request = "required modes to extract = ";
    const std::size_t at = source.find(request + "5\n");
    EXPECT_NE(at, source.npos);
    source.replace(at + request.size(), 1, std::to_string(modes));

    kv1::test::TestProject project;
    std::filesystem::copy(test::SourcePath("data/EQ"), project.folder.Path(), std::filesystem::copy_options::recursive);
    EXPECT_EQ(project.Prepare(source), 0) << project.told;
    return std::move(project.model);
}

// Its floors are rigid and its walls point-symmetric about the centre of the plan, so the modes that shift the floors
// and those that turn them do not couple; and every unit start vector falls on a floor's shift, so the turning modes
// have the mass vector alone to start from.
TEST(BuildingModesTest, MatchADenseSolutionAndPassTheSturmCheck) {
    std::optional<std::vector<double>> dense;
    for (int modes : {5, 6, 9}) {
        SCOPED_TRACE(::testing::Message() << modes << " modes");
        kv2::TestRun run(PrepareBuilding(modes));
        run.FormStiffness();
        ASSERT_EQ(run.solver.CheckPivots(), kv2::Kv2Message::NormalEnd) << run.messages;
        const int n = run.model.header.independentDofCount;

        std::vector<double> mass(n);
        for (int k = 0; k < n; ++k) {
            if (run.model.dofFlags[k].Has(DofFlag::Mass)) mass[k] = run.model.equationMass[k];
        }
        if (!dense) {
            DenseMatrix k = run.Stiffness();
            k.resize(n);
            for (auto& row : k) row.resize(n);
            dense = GeneralizedEigenvalues(k, mass);
        }

        kv2::ModeExtractor extractor(run.model, run.memory.matrices, run.solver, run.log);
        std::string report;
        ASSERT_EQ(extractor.ExtractModes([&report](std::string_view text) { report += text; }),
                  kv2::Kv2Message::NormalEnd);
        ASSERT_EQ(extractor.ModeCount(), modes);
        for (int i = 0; i < modes; ++i) {
            const double expected = std::sqrt((*dense)[i]);
            EXPECT_NEAR(extractor.CircularFrequencies()[i], expected, 1e-7 * expected) << "mode " << i + 1;
        }

        std::smatch found;
        ASSERT_TRUE(std::regex_search(report, found, std::regex("Sturm Sequence Check: found the lowest (\\d+) ")))
            << report;
        const int below = std::stoi(found[1]);
        ASSERT_GE(below, modes);
        const double shift = 1.01 * (*dense)[below - 1];
        EXPECT_EQ(std::ranges::count_if(*dense, [shift](double value) { return value < shift; }), below);

        for (int i = 0; i < modes; ++i) {
            for (int j = 0; j <= i; ++j) {
                double product = 0.0;
                for (int k = 0; k < n; ++k) product += extractor.ModeShape(i)[k] * mass[k] * extractor.ModeShape(j)[k];
                EXPECT_NEAR(product, i == j ? 1.0 : 0.0, 1e-9) << "modes " << i + 1 << " and " << j + 1;
            }
        }
    }
}

}  // namespace
}  // namespace kovra::verification
