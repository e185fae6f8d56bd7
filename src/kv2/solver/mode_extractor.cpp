#include "kv2/solver/mode_extractor.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <random>
#include <utility>

namespace kovra::kv2 {
namespace {

constexpr double kTolerance = 1e-6;
constexpr int kLeastIterations = 3;
constexpr int kIterationLimit = 500;
/// How often the iteration starts again when the Sturm count shows that it missed modes.
constexpr int kRestartLimit = 2;
constexpr std::minstd_rand::result_type kSpreadSeed = 1;
/// Eigenvalues whose bands of this relative half-width overlap are one cluster to the Sturm check.
constexpr double kClusterBand = 0.01;
constexpr std::size_t kPrintedShapeValues = 8;

double Dot(std::span<const double> a, std::span<const double> b) {
    return std::transform_reduce(a.begin(), a.end(), b.begin(), 0.0);
}

}  // namespace

ModeExtractor::ModeExtractor(Model& model, const RunMatrices& matrices, LduSolver& solver, const RunLog& log)
    : model_(model),
      factor_(matrices.factor),
      solver_(solver),
      log_(log),
      size_(factor_.Size()),
      mass_(size_),
      vectors_(size_ * model.header.modeVectorCount),
      solutions_(vectors_.size()),
      frequencies_(std::min(model.header.modeCount, model.header.modeVectorCount)) {}

float ModeExtractor::Period(int mode) const {
    return frequencies_[mode] == 0.0 ? 0.0F : static_cast<float>(2.0 * std::numbers::pi / frequencies_[mode]);
}

Kv2Message ModeExtractor::ExtractModes(const MessageSink& report) {
    if (!report) return ExtractModes([](std::string_view) {});
    report(fmt::format("\n* Number of required modes = {}\n* Number of iteration vectors used = {}",
                       model_.header.modeCount, model_.header.modeVectorCount));
    FillFactorMatrix();
    const bool sameEquations = CollectMasses();
    if (std::exchange(haveModes_, false) && sameEquations) {
        WeighVectors();
    } else {
        MakeStartVectors();
    }
    if (ModeCount() == 0 || VectorCount() < ModeCount()) return Kv2Message::ModesNotPositiveDefinite;
    if (solver_.DecomposeLdu() != Kv2Message::NormalEnd) return Kv2Message::LduFailure;

    // Start vectors that all lie in a part of the space that K⁻¹·M keeps to itself, as those of a symmetric building
    // do, converge to the lowest modes of that part alone. The Sturm count shows it, and the iteration starts again
    // with vectors that reach every mode.
    Iterations iterations;
    int converged = 0;
    std::optional<SturmCount> sturm;
    for (int restart = 0;; ++restart) {
        Iterate(iterations);
        if (!iterations.positiveDefinite) break;
        converged = ConvergedEigenvalues();
        if (converged == 0) break;
        sturm = CountSturmSequence(converged);
        if (!sturm) return Kv2Message::LduFailure;
        if (!sturm->MissesEigenvalues() || !iterations.converged || restart == kRestartLimit) break;
        SpreadUpperVectors();
        FillFactorMatrix();
        if (solver_.DecomposeLdu() != Kv2Message::NormalEnd) return Kv2Message::LduFailure;
    }
    if (!iterations.converged) report("\n!! Subspace iteration not converged, current iteration values are used");
    if (!iterations.positiveDefinite) return Kv2Message::ModesNotPositiveDefinite;
    report(fmt::format("\n* number of subspace iteration performed = {}", iterations.performed));
    if (converged == 0) {
        report("\n!! Sturm Check quited (for no converged eigenvalues)");
    } else if (sturm->negative == sturm->expected) {
        report(fmt::format("\n* Sturm Sequence Check: found the lowest {} eigenvalues", sturm->negative));
    } else {
        report(fmt::format("\n* Sturm Sequence Check: !! {} eigenvalues missing", sturm->negative - sturm->expected));
    }

    haveModes_ = true;
    for (int mode = 0; mode < ModeCount(); ++mode) frequencies_[mode] = std::sqrt(reduced_.Eigenvalues()[mode]);
    PrintModeTable(report);
    return iterations.converged && converged > 0 ? Kv2Message::NormalEnd : Kv2Message::ModesNotConverged;
}

/// Whether the modes are asked of the structure held above its base devices, and this is an equation of one.
bool ModeExtractor::IsHeld(int equation) const {
    return model_.header.ExtractsModesAboveDevices() && model_.dofFlags[equation].Has(DofFlag::Device);
}

void ModeExtractor::FillFactorMatrix() {
    model_.header.firstChangedEquation = 0;
    solver_.CopyStiffnessToFactor();
    for (int equation = 0; equation < factor_.Size(); ++equation) {
        if (IsHeld(equation)) factor_.Decouple(equation);
    }
}

bool ModeExtractor::CollectMasses() {
    // A decoupled equation has the stiffness 1: with its mass it would show up as a mode of its own.
    bool same = true;
    for (int equation = 0; equation < factor_.Size(); ++equation) {
        const DofFlags flags = model_.dofFlags[equation];
        const bool moves = flags.Has(DofFlag::Mass) && !flags.HasAny(DofFlag::Skipped) && !IsHeld(equation);
        const double mass = moves ? model_.equationMass.at(equation) : 0.0;
        same = same && mass == mass_[equation];
        mass_[equation] = mass;
    }
    return same;
}

/// The first vector is the masses themselves; each other excites one equation with a large ratio of mass to
/// stiffness. There can be no more independent vectors than moving masses.
void ModeExtractor::MakeStartVectors() {
    std::vector<double> unused = mass_;
    const auto masses = std::ranges::count_if(mass_, [](double mass) { return mass != 0.0; });
    const int count = static_cast<int>(std::min<std::ptrdiff_t>(model_.header.modeVectorCount, masses));
    errors_.assign(count, 0.0);
    reduced_ = ReducedEigenproblem(count);
    if (count == 0) return;

    std::ranges::fill(vectors_, 0.0);
    std::ranges::copy(mass_, Vector(0).begin());
    for (int index = 1; index < count; ++index) {
        // Among equal ratios the last below this limit wins, which spreads the vectors over a regular structure.
        const int limit = factor_.Size() - index * (factor_.Size() / count);
        int best = 0;
        double bestRatio = 0.0;
        for (int equation = 0; equation < factor_.Size(); ++equation) {
            if (unused[equation] == 0.0) continue;
            const double ratio = unused[equation] / factor_.Diagonal(equation);
            if (ratio > bestRatio || (ratio == bestRatio && equation < limit)) {
                best = equation;
                bestRatio = ratio;
            }
        }
        Vector(index)[best] = std::exchange(unused[best], 0.0);
    }
}

void ModeExtractor::WeighVectors() {
    for (int index = 0; index < VectorCount(); ++index) {
        const std::span<double> vector = Vector(index);
        for (std::size_t k = 0; k < size_; ++k) vector[k] *= mass_[k];
    }
}

/// Each start, the first and any later one, may make the counted passes that the limit allows.
void ModeExtractor::Iterate(Iterations& iterations) {
    bool last = false;
    for (int counted = 0;;) {
        log_.ProgressToCallback(fmt::format("\nMode extraction: subspace iteration {}", iterations.performed));
        iterations.positiveDefinite = IterateOnce();
        if (last || !iterations.positiveDefinite) return;
        WeighVectors();

        const bool accurate =
            std::all_of(errors_.begin(), errors_.begin() + ModeCount(), [](double e) { return e <= kTolerance; });
        if (accurate && (counted >= kLeastIterations || VectorCount() == 1)) {
            last = true;
        } else {
            ++iterations.performed;
            if (++counted == kIterationLimit) {
                iterations.converged = false;
                last = true;
            }
        }
    }
}

/// The modes asked for keep their shapes; the vectors behind them become random shapes over the moving equations,
/// and the last vector does when there are no others.
void ModeExtractor::SpreadUpperVectors() {
    WeighVectors();
    std::minstd_rand random(kSpreadSeed);
    for (int index = std::min(ModeCount(), VectorCount() - 1); index < VectorCount(); ++index) {
        const std::span<double> vector = Vector(index);
        for (std::size_t k = 0; k < size_; ++k) {
            vector[k] = mass_[k] * (2.0 * random() / std::minstd_rand::max() - 1.0);
        }
    }
}

/// Turns M·X into the next shapes: K·Y = M·X; K* = Yᵀ·K·Y and M* = Yᵀ·M·Y; X = Y·Q with the eigenvectors Q of the two.
bool ModeExtractor::IterateOnce() {
    const int count = VectorCount();
    for (int i = 0; i < count; ++i) {
        solver_.SolveLdu(Vector(i), Solution(i));
        for (int j = i; j < count; ++j) reduced_.SetStiffness(i, j, Dot(Solution(i), Vector(j)));
    }
    vectors_ = solutions_;
    WeighVectors();
    for (int i = 0; i < count; ++i) {
        for (int j = i; j < count; ++j) reduced_.SetMass(i, j, Dot(Vector(i), Solution(j)));
    }
    if (!reduced_.SolveReducedProblem()) return false;

    for (int i = 0; i < count; ++i) {
        const std::span<const double> q = reduced_.Eigenvector(i);
        const std::span<double> shape = Vector(i);
        std::ranges::fill(shape, 0.0);
        for (int j = 0; j < count; ++j) {
            const std::span<const double> solution = Solution(j);
            for (std::size_t k = 0; k < size_; ++k) shape[k] += q[j] * solution[k];
        }
        // Once X is M-orthonormal and holds the mode, qᵀ·q = λ².
        const double length = Dot(q, q);
        const double square = reduced_.Eigenvalues()[i] * reduced_.Eigenvalues()[i];
        errors_[i] = std::sqrt(std::abs(length - square) / std::min(length, square));
    }
    return true;
}

/// How many of the lowest eigenvalues count as found; a cluster is not split.
int ModeExtractor::ConvergedEigenvalues() const {
    const std::span<const double> eigenvalues = reduced_.Eigenvalues();
    int count = static_cast<int>(std::ranges::count_if(errors_, [](double error) { return error < kTolerance; }));
    while (count > 0 && count < VectorCount() && errors_[count] <= kTolerance &&
           (1.0 + kClusterBand) * eigenvalues[count - 1] > (1.0 - kClusterBand) * eigenvalues[count]) {
        ++count;
    }
    return count;
}

/// K - μ·M has as many negative pivots as there are eigenvalues below μ.
std::optional<ModeExtractor::SturmCount> ModeExtractor::CountSturmSequence(int expected) {
    const double shift = (1.0 + kClusterBand) * reduced_.Eigenvalues()[expected - 1];
    FillFactorMatrix();
    for (int equation = 0; equation < factor_.Size(); ++equation) factor_.Diagonal(equation) -= shift * mass_[equation];
    if (solver_.DecomposeLdu() != Kv2Message::NormalEnd) return std::nullopt;

    SturmCount count{.expected = expected};
    for (int equation = 0; equation < factor_.Size(); ++equation) count.negative += factor_.Diagonal(equation) < 0.0;
    return count;
}

void ModeExtractor::PrintModeTable(const MessageSink& report) const {
    report("\nMode No., Circular frequency, Period, Eigenvector");
    for (int mode = 0; mode < ModeCount(); ++mode) {
        std::string line = fmt::format("\n{}, {:.4f},{:.4f}", mode + 1, frequencies_[mode], Period(mode));
        for (double value : ModeShape(mode).first(std::min(size_, kPrintedShapeValues))) {
            line += fmt::format(",{:+f}", value);
        }
        report(size_ > kPrintedShapeValues ? line + ",......" : line);
    }
}

}  // namespace kovra::kv2
