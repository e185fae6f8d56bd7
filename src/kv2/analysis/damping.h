#pragma once

#include <span>
#include <vector>

#include "kv2/run_context.h"
#include "kv2/solver/mode_extractor.h"
#include "kv2/state/report_file.h"

namespace kovra::kv2 {

/// Turns damping ratios into coefficients and into [C], by the modes of the last successful extraction.
class Damping {
public:
    Damping(const RunContext& run, const ModeExtractor& modes, ReportFile& report)
        : run_(run), modes_(modes), report_(report) {}

    /// Sets the header's coefficients of [K], [M] and [K0] from Rayleigh's damping and from the damping constants;
    /// coefficients that the user gave stay as they are.
    void ComputeProportionalDamping();
    void SetElementDampingFromMode();
    /// Adds to [C] the matrix that gives each mode its ratio from the model. Returns the ratios used.
    std::vector<float> ComputeModalDampingMatrix();
    /// Replaces [C], which holds the elements' damping, by the matrix that damps each mode as much but couples none.
    /// Returns the ratios found.
    std::vector<float> ComputeModeDamping();

private:
    struct Coefficients {
        double stiffness = 0.0;
        double mass = 0.0;
        double initialStiffness = 0.0;
    };

    int DampingMode() const;
    double Frequency(int mode) const { return modes_.CircularFrequencies()[mode]; }
    Coefficients RayleighDamping();
    void AddDampingConstants(Coefficients& coefficients);
    double ModalMass(int mode) const;
    void AddModalDamping(std::span<const double> ratios);
    std::vector<float> ListModeDamping(std::span<const double> ratios, std::string_view fullMatrixNote);

    RunContext run_;
    const ModeExtractor& modes_;
    ReportFile& report_;
};

}  // namespace kovra::kv2
