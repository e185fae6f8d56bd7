/*
 * Writes the tables of node results, namely displacements, accelerations, velocities and support
 * reactions, for one step or for the peaks of a run. Each quantity is passed as a list of
 * functions that give a node's value in one degree of freedom: one function makes a single cell,
 * two make a maximum and a minimum. The two entry functions choose the result vectors and wrap
 * them, and `NodeTables` prints titles, heads and rows without knowing where the numbers come
 * from. The wrapped functions hold references and spans into the run, so they must not outlive it.
 */
#include <functional>

#include "kv2/output/report_tables.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"

namespace kovra::kv2 {
namespace {

/// The value of one component of a node.
using NodeValue = std::function<float(const NodeRecord&, Dof)>;
/// The cells of each component: one, or its maximum and its minimum.
using NodeValues = std::vector<NodeValue>;

constexpr DofArray<std::string_view> kReactionHeads{{"PX", "PY", "PZ", "MX", "MY", "MZ"}};
constexpr std::string_view kInSupportDirection = " (in support-direction)";

// An index that is negative or past the end reads as 0. Callers can therefore pass equation
// numbers unchecked, and a degree of freedom without a place in the vector prints as zero.
template <typename Value>
double ValueAt(std::span<Value> values, std::ptrdiff_t index) {
    return index >= 0 && index < std::ssize(values) ? values[index] : 0.0;
}

template <typename Value>
NodeValue ByDof(std::span<Value> values) {
    return
        [values](const NodeRecord& node, Dof dof) { return static_cast<float>(ValueAt(values, node.dofNumbers[dof])); };
}

NodeValue AbsoluteAcceleration(const RunContext& run) {
    return [&run](const NodeRecord& node, Dof dof) {
        // The ground's value is added only for the degrees of freedom in `kSixDofSet`; the others
        // show the vector's value alone.
        const double ground = kSixDofSet.Has(dof) ? run.Header().groundValues[dof] : 0.0;
        return static_cast<float>(ValueAt(run.vectors.acceleration, node.dofNumbers[dof]) + ground);
    };
}

// `limited` says which field of a limited support is read, so the same function serves the present
// force and both of its peaks.
NodeValue Reaction(const Model& model, std::span<float> prescribed, float LimitedSupportRecord::*limited) {
    return [&model, prescribed, limited](const NodeRecord& node, Dof dof) {
        // A degree of freedom that is not prescribed must be one of a limited support.
        // `WriteReactions` sees to this by asking only for supported ones; for an index out of
        // range, `at` throws.
        if (!node.dofWord.Prescribed().Has(dof))
            return model.limitedSupports.at(node.LimitedSupportIndex(dof)).*limited;
        // Prescribed equations are numbered after the independent ones, so the difference is the
        // place in the vector: with 100 independent ones, equation 103 reads element 3. Where the
        // node has its own system for this degree of freedom, its local equation number is used.
        const std::int32_t equation = node.SystemOf(dof) != 0 ? node.LocalEquation(dof) : node.dofNumbers[dof];
        return static_cast<float>(ValueAt(prescribed, equation - model.header.independentDofCount));
    };
}

/// Both values, or the one of larger magnitude: on a tie the minimum.
NodeValues InView(TableView view, NodeValue max, NodeValue min) {
    if (view == TableView::MaxMin) return {max, min};
    return {[max, min](const NodeRecord& node, Dof dof) {
        const float high = max(node, dof);
        const float low = min(node, dof);
        // A maximum of 3 and a minimum of -7 give -7, while 5 and 2 give 5. `Response::Of` settles
        // a tie the other way, so the two rules are not interchangeable.
        return -low >= high ? low : high;
    }};
}

class NodeTables {
public:
    NodeTables(const Model& model, TableView view, TableText& text)
        : model_(model), header_(model.header), view_(view), text_(text) {}

    /// The table of the structural nodes and, if there are any, that of the supernodes.
    void WriteMotion(NodeQuantity quantity, const NodeValues& values) {
        const std::string_view words = kNodeQuantityWords[quantity];
        BeginTable(fmt::format("{} {}{}", kNodeTitle, words, NodeTitleEnd(quantity)));
        WriteHead(NodeHeadStart(), ModelDofs::AtNodes);
        for (int node = 0; node < header_.structuralNodeCount; ++node) {
            WriteRow(node, ModelDofs::AtNodes, model_.nodes[node].dofWord.Present(), values);
        }
        // Supernodes stand behind the structural nodes in the node list, so the structural count
        // ends the loop above and starts the one below.
        if (header_.supernodeCount == 0) return;

        BeginTable(fmt::format("{} {}{}", kSupernodeTitle, words, view_ == TableView::MaxMin ? " (max~min)" : ""));
        WriteHead(header_.Has(RunOption::SupernodeOnFloor) ? "\nSupernode,floor" : "\nSupernode",
                  ModelDofs::AtSupernodes);
        for (int node = header_.structuralNodeCount; node < header_.nodeCount; ++node) {
            // A structural node shows each degree of freedom it has, a supernode only those that
            // are free or prescribed. The rest of its columns stay empty.
            WriteRow(node, ModelDofs::AtSupernodes, model_.nodes[node].dofWord.FreeOrPrescribed(), values);
        }
    }

    void WriteReactions(const NodeValues& values) {
        if (header_.prescribedDofCount == 0 && header_.limitedSupportCount == 0) return;
        BeginTable(
            fmt::format("{}{}{}", kReactionTitle, view_ == TableView::MaxMin ? "s max min" : "", kInSupportDirection));
        WriteHead(NodeHeadStart(), ModelDofs::AtSupports);
        // Runs over structural nodes and supernodes alike, since the reactions of both share one
        // table. A node without any support gets no row.
        for (int node = 0; node < header_.nodeCount; ++node) {
            const DofSet supported = model_.nodes[node].dofWord.Prescribed() | model_.nodes[node].LimitedDofs();
            if (supported.Any()) WriteRow(node, ModelDofs::AtSupports, supported, values);
        }
    }

private:
    void BeginTable(std::string_view title) { text_.BeginTable(title, view_ == TableView::Step ? "\n" : "\n\n"); }

    std::string_view NodeTitleEnd(NodeQuantity quantity) const {
        if (view_ == TableView::MaxMin) return " (max min) in global coordinate disrection";
        if (view_ == TableView::Extreme) return " (in global coordinate disrection)";
        return quantity == NodeQuantity::Displacement ? " (in global coordinate direction)"
                                                      : " (in global coordinate direciton)";
    }

    std::string_view NodeHeadStart() const {
        return header_.frameCount > 0 ? "\nNode,location" : header_.floorCount > 0 ? "\nNode,floor" : "\nNode";
    }

    void WriteHead(std::string_view start, ModelDofs columns) {
        text_.Add(start);
        for (Dof dof : kEightDofs) {
            if (!header_.defaultDofWord.Has(columns, dof)) continue;
            const std::string head = columns == ModelDofs::AtSupports ? std::string(kReactionHeads[dof]) : DofText(dof);
            text_.Add(',', head);
            // Completes the head begun above, which gives ",PXmax,PXmin" for a reaction.
            if (view_ == TableView::MaxMin) text_.Add("max,", head, "min");
        }
    }

    void WriteRow(int node, ModelDofs columns, DofSet present, const NodeValues& values) {
        text_.BeginRow(NodeName(model_, node, NameStyle::CommaFields));
        for (Dof dof : kEightDofs) {
            // The values are the inner loop, so maximum and minimum of one component stand side by
            // side as in the head, and a missing component leaves one empty cell for each.
            for (const NodeValue& value : values) {
                // The heads follow the model's default word, the cells the node's own set. A
                // component present here but absent from the head would shift the rest of the row,
                // so the set must lie within the columns.
                if (present.Has(dof)) {
                    text_.Cell(value(model_.nodes[node], dof));
                } else if (header_.defaultDofWord.Has(columns, dof)) {
                    text_.EmptyCell();
                }
            }
        }
    }

    const Model& model_;
    const ModelHeader& header_;
    TableView view_;
    TableText& text_;
};

}  // namespace

void WriteStepNodeTables(const RunContext& run, StepNodeValues values, TableText& text) {
    NodeTables tables(run.model, TableView::Step, text);
    // Changes the source of displacements and reactions only; accelerations and velocities are
    // those of the step in any case.
    const bool extremes = values == StepNodeValues::MonotonicExtremes;
    const Extremes& largest = run.memory.peaks.max;
    if (values != StepNodeValues::ReactionsOnly) {
        tables.WriteMotion(NodeQuantity::Displacement,
                           {ByDof(extremes ? largest.displacement : run.vectors.displacement)});
    }
    // Does not depend on `values`: a dynamic run gets both tables at every step but step 0.
    if (run.Header().IsDynamic() && run.Header().currentStep != 0) {
        tables.WriteMotion(NodeQuantity::Acceleration, {AbsoluteAcceleration(run)});
        tables.WriteMotion(NodeQuantity::Velocity, {ByDof(run.vectors.velocity)});
    }
    tables.WriteReactions({extremes ? Reaction(run.model, largest.reactions, &LimitedSupportRecord::maxForce)
                                    : Reaction(run.model, run.vectors.supportReactions, &LimitedSupportRecord::force)});
}

void WritePeakNodeTables(const RunContext& run, TableView view, TableText& text) {
    NodeTables tables(run.model, view, text);
    const Extremes& max = run.memory.peaks.max;
    const Extremes& min = run.memory.peaks.min;
    // The maximum must be passed first, both for the order of the cells and for the comparison in
    // `InView`.
    tables.WriteMotion(NodeQuantity::Displacement, InView(view, ByDof(max.displacement), ByDof(min.displacement)));
    if (run.Header().IsDynamic()) {
        // The recorded peaks are printed as they are; no ground value is added here, unlike in the
        // step's table.
        tables.WriteMotion(NodeQuantity::Acceleration, InView(view, ByDof(max.acceleration), ByDof(min.acceleration)));
        tables.WriteMotion(NodeQuantity::Velocity, InView(view, ByDof(max.velocity), ByDof(min.velocity)));
    }
    tables.WriteReactions(InView(view, Reaction(run.model, max.reactions, &LimitedSupportRecord::maxForce),
                                 Reaction(run.model, min.reactions, &LimitedSupportRecord::minForce)));
}

}  // namespace kovra::kv2
