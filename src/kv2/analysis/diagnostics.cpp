/*
 * Writes out-of-balance forces and the skyline matrices to the results report. Both force listings
 * rest on UnbalancedForce, which chooses for each equation between the stored vector and a force
 * worked out anew. The summary goes by node and applies the header's tolerances, while the full
 * listing goes by equation, applies a fixed limit and adds the terms behind each force. Matrices
 * are printed column by column, with labels that show the state of each equation.
 */
#include "kv2/analysis/diagnostics.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "kv2/analysis/nodal_balance.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"
#include "shared/text/number_text.h"

namespace kovra::kv2 {
namespace {

constexpr double kSmallestListedUnbalance = 1e-6;

std::string SignificantComponents(const RunContext& run, const NodeRecord& node) {
    constexpr DofArray<std::string_view, 8> kLabels{{",Fx=", ",Fy=", ",Fz=", ",Mx=", ",My=", ",Mz=", ",Msx=", ",Msy="}};
    const ModelHeader& header = run.Header();
    std::string text;
    for (Dof component : kEightDofs) {
        // A component without an unbalance of its own counts as zero, so with a tolerance of zero
        // or more it is never listed.
        const auto value = static_cast<float>(UnbalancedForce(run, node, component).value_or(0.0));
        // Components that are not translations are judged by the moment tolerance. The comparison
        // is strict: with a tolerance of 1, a value of exactly 1 is left out.
        const float threshold = IsTranslation(component) ? header.secondaryForceTol : header.secondaryMomentTol;
        if (std::abs(value) > threshold) text += FormatNumber(kLabels[component], value);
    }
    return text;
}

void WriteSummary(const RunContext& run, ReportFile& report) {
    const ModelHeader& header = run.Header();
    // A fixed load analysis gets its numbered title even if no node follows; other analyses get a
    // heading with the first node that has something to list.
    if (header.IsFixedLoad()) report.Write(fmt::format("\n\n({}) Unbalanced Forces", report.NextTable()));
    bool any = false;
    for (int node = 0; node < std::ssize(run.model.nodes); ++node) {
        const std::string components = SignificantComponents(run, run.Node(node));
        if (components.empty()) continue;
        if (!any && !header.IsFixedLoad()) report.Write(fmt::format("\n\nMajor UF at step {}", header.currentStep));
        report.Write(NodeName(run.model, node, NameStyle::Listing) + components);
        any = true;
    }
    // Reached with the flag unset when no node had a significant component, so the report still
    // shows that the check was made.
    if (!any) report.Write(fmt::format("\nSTEP {}: no significant unbalance!!", header.currentStep));
}

std::string ForceTerms(const RunContext& run, int equation) {
    const RunVectors& vectors = run.vectors;
    const std::string forces =
        fmt::format("FL{:f},Fr{:f}", vectors.externalForce[equation], vectors.restoringForce[equation]);
    // Inertia, damping and the motion itself are listed while the structure is in motion;
    // otherwise the external and restoring forces are all there is to show.
    if (!IsInMotion(run.Header())) return forces;
    return fmt::format("Fi{:f},{},DP{:f},DD{:.10f},DA{:f},DV{:f}", InertiaForce(run, equation), forces,
                       vectors.dampingForce[equation], vectors.increment[equation], vectors.acceleration[equation],
                       vectors.velocity[equation]);
}

void WriteFullListing(const RunContext& run, ReportFile& report) {
    const Model& model = run.model;
    report.Write(fmt::format("\nStep {}:\n!! {}", model.header.currentStep,
                             run.solver.NeedsDecomposition() ? "Stiffness change" : "No stiffness change"));
    for (int equation = 0; equation < model.header.independentDofCount; ++equation) {
        const double unbalance = UnbalancedForce(run, equation);
        // This limit is absolute and independent of the header's tolerances, so the full listing
        // can show equations that the summary passes over.
        if (std::abs(unbalance) <= kSmallestListedUnbalance) continue;
        report.Write(
            fmt::format("{}({}{}):UF{:f},{}", NodeName(model, model.dofNodes[equation], NameStyle::BlankFields),
                        DofText(model.dofFlags[equation].Dofs()), equation, unbalance, ForceTerms(run, equation)));
    }
}

std::string MatrixTitle(const ModelHeader& header, PrintedMatrix which) {
    if (which == PrintedMatrix::Damping) {
        return header.Has(DampingFlag::ModeDampingFullMatrix) ? "\n\nFULL TRIANGLE DAMPING MATRIX"
                                                              : "\n\nSKYLINE DAMPING MATRIX";
    }
    // Both counters must be zero for the initial matrix. A later iteration at step 0 gets the
    // title with the step number instead.
    if (header.currentStep == 0 && header.Iteration() == 0) return "\n\nSKYLINE STIFFNESS MATRIX (Initial)";
    return fmt::format("\n\nSKYLINE STIFFNESS MATRIX at step {}", header.currentStep);
}

/// "MTX3" with mass, "|TX3|" on a limited support, "[TX3]" when prescribed.
std::string EquationLabel(const Model& model, int equation) {
    const DofFlags flags = model.dofFlags[equation];
    std::string label = fmt::format("{}{}{}", flags.Has(DofFlag::Mass) ? "M" : "", DofText(flags.Dofs()), equation);
    // The bars are put on before the brackets, so a prescribed equation with this flag would read
    // "[|TX3|]".
    if (flags.Has(DofFlag::LimitedSupport)) label = '|' + label + '|';
    return equation < model.header.independentDofCount ? label : '[' + label + ']';
}

}  // namespace

double UnbalancedForce(const RunContext& run, int equation) {
    // A fixed equation is answered first, whatever the stored vector holds for it.
    if (IsFixed(run.model, equation)) return 0.0;
    // A limited support's own force is a part of the stored value only.
    const bool stored = IsMarked(run.model, equation) || run.model.dofFlags[equation].Has(DofFlag::LimitedSupport);
    return stored ? run.vectors.unbalance[equation] : NetForce(run, equation);
}

std::optional<double> UnbalancedForce(const RunContext& run, const NodeRecord& node, Dof component) {
    if (!node.dofWord.Free().Has(component)) return std::nullopt;
    const int equation = node.OwnEquation(component);
    // Prescribed equations are numbered after the independent ones. With 100 independent
    // equations, 99 is the last that gives a value and 100 the first that gives nothing.
    if (equation >= run.Header().independentDofCount) return std::nullopt;
    return UnbalancedForce(run, equation);
}

void CheckUnbalancedForces(const RunContext& run, ReportFile& report, UnbalanceListing listing) {
    // The conditional serves as a statement here: exactly one of the two listings is written.
    listing == UnbalanceListing::Summary ? WriteSummary(run, report) : WriteFullListing(run, report);
}

void PrintSkylineMatrix(const RunContext& run, ReportFile& report, PrintedMatrix which) {
    const Model& model = run.model;
    const bool isStiffness = which == PrintedMatrix::Stiffness;
    const SkylineMatrix& matrix = isStiffness ? run.memory.matrices.stiffness : run.memory.matrices.damping;
    report.Write(MatrixTitle(model.header, which));
    // Runs over the whole matrix, so prescribed equations are printed too if the matrix has
    // columns for them. The number in square brackets is the index of the column's diagonal term.
    for (int equation = 0; equation < matrix.Size(); ++equation) {
        report.Write(fmt::format("\n{}({})[{}]={:.4e}", EquationLabel(model, equation),
                                 NodeName(model, model.dofNodes[equation]), matrix.DiagonalIndex(equation),
                                 fmt::join(matrix.Column(equation), ",")));
        // The stiffness columns also carry the stored right-hand side, so the system can be read
        // from one listing. It is taken directly from the vector, not through UnbalancedForce, and
        // may therefore differ from the force listings.
        if (isStiffness && equation < model.header.independentDofCount) {
            report.Write(fmt::format(",({:.4e})", run.vectors.unbalance[equation]));
        }
    }
}

}  // namespace kovra::kv2
