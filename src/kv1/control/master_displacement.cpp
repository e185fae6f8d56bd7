/*
 * Chooses the one or two degrees of freedom whose displacement steers the analysis, from the
 * master displacement lines of the control data. The first node with a usable component wins and
 * ends the search.
 */
#include "kv1/control/control_data.h"
#include "kv1/control/control_line.h"
#include "shared/control/loading_point_check.h"
#include "shared/geometry/name_lists.h"

namespace kovra::kv1 {
namespace {

/// A floor lateral load is steered by the horizontal displacement, whatever the line says.
DofSet MasterComponents(std::string_view line, const ModelHeader& header) {
    if ((header.IsPushover() || header.IsAutomaticLoading()) && header.Has(AnalysisFlag::FloorLateralLoad)) {
        return header.DeformationDofs() & kHorizontalSet;
    }
    return ParseDofMask(line);
}

// Changes nothing when the node has no usable component. Otherwise the first two numbers found are
// stored, any further ones are ignored, and their directions are added to `masterDof`.
bool TakeMaster(Model& model, NodeRecord& node, DofSet components) {
    ModelHeader& header = model.header;
    const std::vector<int> numbers = UsableMasterDofs(model, node, components);
    if (numbers.empty()) return false;
    node.flags.Set(NodeFlag::MasterDisplacement);
    header.masterDispDof = numbers[0];
    header.masterDof |= model.dofFlags[numbers[0]].Dofs() & kSixDofSet;
    if (numbers.size() > 1) {
        header.masterDispDof2 = numbers[1];
        header.masterDof |= model.dofFlags[numbers[1]].Dofs() & kSixDofSet;
    }
    return true;
}

}  // namespace

void ReadMasterDisplacement(const StageContext& context) {
    Model& model = context.model;
    // `dofCount` stands for no master and stays if no line yields one, so the degrees of freedom
    // must be numbered before this call.
    model.header.masterDispDof = model.header.masterDispDof2 = model.header.dofCount;
    SectionReader section = context.BeginSection(SourceSection::Control);
    while (const auto line = ReadControlLine(section)) {
        if (!FindText(line->text, kMasterDisplacementKeyword)) continue;
        const DofSet components = MasterComponents(line->text, model.header);
        for (int node : SelectNodesAndSupernodes(context.index, line->text)) {
            if (TakeMaster(model, model.nodes[node], components)) return;
        }
        // Reached only when none of the selected nodes would do; the next line is still tried.
        context.log.PrintMessageAt(line->text, Kv1Message::InvalidMasterDisplacementLine);
    }
}

}  // namespace kovra::kv1
