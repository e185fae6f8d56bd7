/*
 * Converts damping ratios into factors of [K], [M] and [K0], or into a modal matrix, from the
 * frequencies and shapes of the extracted modes. Proportional damping collects its factors in a
 * local set, which Rayleigh's fit fills and the damping constants add to, before they reach the
 * header or the pseudo-dynamic coefficients. Modal damping writes into the run's shared damping
 * matrix instead, with ratios that are either given or measured from what the matrix holds. The
 * modes must be extracted first, since frequencies serve as divisors.
 */
#include "kv2/analysis/damping.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "kv2/analysis/diagnostics.h"
#include "kv2/analysis/nodal_balance.h"
#include "shared/control/control_constants.h"
#include "shared/text/number_text.h"

namespace kovra::kv2 {
namespace {

/// Of ω²: two modes that are closer cannot have different damping ratios.
constexpr double kLeastModeSeparation = 0.001;

}  // namespace

// The header counts modes from one, the result from zero. With 5 modes, 0 gives index 0 and 9
// gives index 4. At least one mode must exist, or the bounds of the clamp would cross.
int Damping::DampingMode() const {
    return std::clamp<int>(run_.Header().dampingMode1, 1, modes_.ModeCount()) - 1;
}

void Damping::ComputeProportionalDamping() {
    ModelHeader& header = run_.model.header;
    if (!header.dampingWord.HasAny({DampingFlag::Rayleigh, DampingFlag::Constants})) return;
    Coefficients coefficients = header.Has(DampingFlag::Rayleigh) ? RayleighDamping() : Coefficients{};
    if (header.Has(DampingFlag::Constants)) AddDampingConstants(coefficients);

    if (header.IsPseudoDynamic()) {
        return SetPseudoDynamicStepCoefficients(header, coefficients.stiffness, coefficients.mass);
    }
    IntegrationConstants& constants = header.integrationConstants;
    // Set at step 0 alone: later calls leave the local [K0] factor at zero, and storing that would
    // wipe out the initial one.
    if (header.currentStep == 0) constants.aK0 = coefficients.initialStiffness;
    constants.aK = coefficients.stiffness;
    constants.aM = coefficients.mass;
    CombineDampingConstants(constants);
}

/// Solves h = (aK·ω + aM/ω)/2 for two modes.
Damping::Coefficients Damping::RayleighDamping() {
    const ModelHeader& header = run_.Header();
    const double h1 = header.dynamicControl.h1;
    const double h2 = header.dynamicControl.h2;
    const double w1 = Frequency(DampingMode());
    report_.Write(fmt::format("\nRayleigh's damping (h1={:.3f}, w1={:.4f}", h1, w1));

    // Modes 1 and 3 give index 2. A second mode that is not above the first is replaced by the one
    // after the first, so 2 and 2 also give index 2.
    const int second = header.dampingMode2 > header.dampingMode1 ? header.dampingMode2 - 1 : DampingMode() + 1;
    for (int mode = second; mode < modes_.ModeCount(); ++mode) {
        const double w2 = Frequency(mode);
        const double separation = w2 * w2 - w1 * w1;
        // Moves on to a higher mode until the frequencies differ enough, which also keeps the
        // divisor below from being zero or negative.
        if (separation <= kLeastModeSeparation) continue;
        // With h1 = h2 = 0.05, w1 = 10 and w2 = 30 the separation is 800, the factor of [K] 0.0025
        // and that of [M] 0.75. Check at w1: (0.0025·10 + 0.75/10)/2 = 0.05.
        const Coefficients fitted{2 * (h2 * w2 - h1 * w1) / separation, 2 * w1 * w2 * (h1 * w2 - h2 * w1) / separation};
        report_.Write(
            fmt::format(", h2={:.3f}, w2={:.4f}), [C]={:f}[K]+{:f}[M]", h2, w2, fitted.stiffness, fitted.mass));
        return fitted;
    }
    // With one usable mode the whole ratio goes to [K]: h1 = 0.05 at w1 = 10 gives 0.01. This also
    // happens when the second mode lies beyond the extracted ones.
    report_.Write(fmt::format(") failed to find two different modes, [C]={:f}[K] assumed", 2 * h1 / w1));
    return {.stiffness = 2 * h1 / w1};
}

void Damping::AddDampingConstants(Coefficients& coefficients) {
    const ModelHeader& header = run_.Header();
    const DynamicControl& ratios = header.dynamicControl;
    const double w = Frequency(DampingMode());
    std::string terms;
    const auto add = [&terms](double& sum, float ratio, double coefficient, std::string_view pattern) {
        if (ratio == 0) return;
        sum += coefficient;
        terms += FormatNumber(terms.empty() ? "" : "+", static_cast<float>(coefficient)) + FormatNumber(pattern, ratio);
    };
    // Each ratio is inverted on its own from h = (aK·ω + aM/ω)/2 and added to what Rayleigh's fit
    // left. A ratio of 0.02 at w = 10 gives 0.004 for [K] and 0.4 for [M].
    add(coefficients.stiffness, ratios.stiffness, 2.0 * ratios.stiffness / w, "[K](h=\f)");
    add(coefficients.mass, ratios.mass, 2.0 * ratios.mass * w, "[M](h=\f)");
    if (header.IsDynamic() && header.currentStep == 0) {
        add(coefficients.initialStiffness, ratios.initialStiffness, 2.0 * ratios.initialStiffness / w, "[K0](h=\f)");
    }
    report_.Write(fmt::format("\nProportional damping (mode {0}, w{0}={1:.4f}) [C]={2}", DampingMode() + 1, w, terms));
}

void Damping::SetElementDampingFromMode() {
    for (const auto& group : run_.groups) group->SetElementDampingFromMode(Frequency(DampingMode()));
}

// The shape need not be normalised, because users of this value divide by it.
double Damping::ModalMass(int mode) const {
    const std::span<const double> shape = modes_.ModeShape(mode);
    double sum = 0.0;
    for (int i = 0; i < std::ssize(shape); ++i) sum += MassOf(run_.model, i) * shape[i] * shape[i];
    return sum;
}

/// [C] += Σ 2·h·ω/m · (M·φ)·(M·φ)ᵀ, as far as the profile of [K] has room. The supports have no part in the modes.
void Damping::AddModalDamping(std::span<const double> ratios) {
    const SkylineMatrix& damping = run_.memory.matrices.damping;
    std::vector<double> inertia(run_.Header().independentDofCount);
    for (int mode = 0; mode < std::ssize(ratios); ++mode) {
        const std::span<const double> shape = modes_.ModeShape(mode);
        for (int i = 0; i < std::ssize(inertia); ++i) inertia[i] = MassOf(run_.model, i) * shape[i];
        // Projecting the added matrix on its own mode gives scale·m². With h = 0.05, ω = 10 and m
        // = 2 the scale is 0.5 and the projection 2, which is 2·h·ω·m.
        const double scale = 2 * ratios[mode] * Frequency(mode) / ModalMass(mode);
        for (int column = 0; column < std::ssize(inertia); ++column) {
            if (inertia[column] == 0.0) continue;
            for (int row = damping.TopRow(column); row <= column; ++row) {
                damping.At(row, column) += scale * inertia[column] * inertia[row];
            }
        }
    }
}

std::vector<float> Damping::ListModeDamping(std::span<const double> ratios, std::string_view fullMatrixNote) {
    report_.Write(fmt::format("\nMode damping{}\nMode,frequency,damping factor",
                              run_.Header().Has(DampingFlag::ModeDampingFullMatrix) ? fullMatrixNote : ""));
    const std::vector<float> listed(ratios.begin(), ratios.end());
    for (int mode = 0; mode < std::ssize(listed); ++mode) {
        report_.Write(fmt::format("\n{}{}{}", mode + 1, FormatCommaNumber(static_cast<float>(Frequency(mode))),
                                  FormatCommaNumber(listed[mode])));
    }
    if (run_.Has(Kv2Option::PrintDampingMatrix)) PrintSkylineMatrix(run_, report_, PrintedMatrix::Damping);
    return listed;
}

std::vector<float> Damping::ComputeModalDampingMatrix() {
    const std::vector<float>& given = run_.model.modeDampingRatios;
    // Ratios beyond the extracted modes are ignored, and modes beyond the given ratios get no
    // damping here.
    const std::vector<double> ratios(given.begin(), given.begin() + std::min<int>(given.size(), modes_.ModeCount()));
    AddModalDamping(ratios);
    return ListModeDamping(ratios, " (full matrix)");
}

std::vector<float> Damping::ComputeModeDamping() {
    const SkylineMatrix& damping = run_.memory.matrices.damping;
    std::vector<double> ratios;
    for (int mode = 0; mode < modes_.ModeCount(); ++mode) {
        const std::span<const double> shape = modes_.ModeShape(mode);
        // Starts from zero for each mode, since the product is added to it.
        std::vector<double> forces(shape.size());
        run_.solver.AddProduct(damping, 1.0, shape, forces);
        const double modalDamping = std::inner_product(shape.begin(), shape.end(), forces.begin(), 0.0);
        // Scaling lowers the ratio in proportion to frequency: with 10 for the first mode and 30
        // for this one, a third of the measured ratio remains.
        const double scale = run_.Header().Has(DampingFlag::ModeDampingScaled) ? Frequency(0) / Frequency(mode) : 1.0;
        ratios.push_back(scale * modalDamping / (2 * Frequency(mode) * ModalMass(mode)));
    }
    // Cleared after the loop, because every mode is measured against the elements' damping that
    // the matrix still holds there.
    damping.Clear();
    AddModalDamping(ratios);
    return ListModeDamping(ratios, " (in full matrix)");
}

}  // namespace kovra::kv2
