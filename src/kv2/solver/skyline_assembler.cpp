/*
 * Carries element matrices, given as rows of DOF terms with a matrix D, into a skyline matrix or a
 * sink. Each addition refills the one shared block with the terms that pass the component filter,
 * lets it form the products, and then walks its entries. The stiffness path also marks the
 * equations it touches, and the marking methods do that alone.
 */
#include "kv2/solver/skyline_assembler.h"

#include <algorithm>

namespace kovra::kv2 {
namespace {

/// Asks for the entries that a block will add to, so that their reads from memory run beside the sums of its terms:
/// the members of a large model reach entries of the matrix far apart, which are seldom in the cache.
void FetchEntries(const SkylineMatrix& matrix, std::span<const int> equations) {
    for (std::size_t a = 0; a < equations.size(); ++a) {
        for (std::size_t b = 0; b <= a; ++b) {
            const int row = std::min(equations[a], equations[b]);
            const int column = std::max(equations[a], equations[b]);
            // The size is tested first, since TopRow reads the column's pointers. For a row above
            // the profile, At would give a place outside this column, so it is passed over;
            // AddToEntry is what throws for it.
            if (column < matrix.Size() && row >= matrix.TopRow(column)) __builtin_prefetch(&matrix.At(row, column), 1);
        }
    }
}

}  // namespace

DofSet ActiveComponents(const ModelHeader& header) {
    DofSet components = kAllComponents;
    if (!header.DeformsInX()) components.Clear({Dof::TX, Dof::RY, Dof::SX});
    if (!header.DeformsInY()) components.Clear({Dof::TY, Dof::RX, Dof::SY});
    return components;
}

SkylineAssembler::SkylineAssembler(Model& model, const DofMap& dofs, const RunMatrices& matrices)
    : model_(model),
      dofs_(dofs),
      matrices_(matrices),
      target_(matrices.stiffness),
      effective_(model, matrices.factor),
      block_(dofs) {}

void SkylineAssembler::AddStiffness(std::span<const Gradient> b, std::span<const double> d,
                                    const StiffnessOptions& options) {
    BeginBlock(b, options.components);
    FetchEntries(target_, block_.Equations());
    block_.Finish(d);
    for (int equation : block_.Equations()) {
        if (equation < target_.Size()) model_.dofFlags[equation].Set(DofFlag::Changed);
    }
    const bool damped = options.damping != 0.0 && FormsDamping();
    block_.ForEachEntry([&](int row, int column, double value) {
        // Row never exceeds column, so this test covers both. It must come before AddToEntry,
        // which would read pointers past the target's last column.
        if (column >= target_.Size()) return;
        AddToEntry(target_, row, column, value);
        // AddToEntry has already thrown if the row lies above the profile, which [C] shares, so At
        // needs no test here. A value of 200 with a damping of 0.05 adds 10 to [C].
        if (damped) matrices_.damping.At(row, column) += options.damping * value;
    });
}

void SkylineAssembler::Add(const TermSink& sink, std::span<const Gradient> b, std::span<const double> d) {
    BeginBlock(b, kAllComponents);
    block_.Finish(d);
    sink.Add(block_);
}

void SkylineAssembler::BeginBlock(std::span<const Gradient> b, DofSet components) {
    block_.Begin(b.size());
    for (std::size_t row = 0; row < b.size(); ++row) {
        for (const DofTerm& term : b[row].Terms()) {
            // A row that loses all its terms is still counted by Begin, so the other rows keep the
            // numbers that D uses.
            if (components.HasAny(model_.dofFlags[term.dof].Dofs())) block_.AddTerm(row, term);
        }
    }
}

bool SkylineAssembler::FormsDamping() const {
    return model_.header.Has(AnalysisFlag::FormDamping) && !matrices_.damping.Empty() &&
           target_.Values().data() == matrices_.stiffness.Values().data();
}

void SkylineAssembler::MarkDof(int dof, DofFlag mark) {
    for (const DofTerm& term : dofs_.Equations(dof)) {
        if (term.dof < target_.Size()) model_.dofFlags[term.dof].Set(mark);
    }
}

void SkylineAssembler::MarkDofs(const NodeRecord& node, DofSet components, DofFlag mark) {
    const DofSet present = components & node.dofWord.Present();
    for (Dof component : kEightDofs) {
        if (present.Has(component)) MarkDof(node.dofNumbers[component], mark);
    }
}

void SkylineAssembler::MarkDofs(const Gradient& g, DofFlag mark) {
    for (const DofTerm& term : g.Terms()) MarkDof(term.dof, mark);
}

}  // namespace kovra::kv2
