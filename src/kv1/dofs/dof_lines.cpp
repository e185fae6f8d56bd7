/*
 * Reads the DOF lines of the source and warns of those that lack the components, nodes, supernode
 * or equals sign that their kind calls for. A line is stored first and checked then, and it stays
 * in the result even if it has problems, so code that applies the lines has to expect missing
 * parts.
 */
#include "kv1/dofs/dof_lines.h"

#include <algorithm>

#include "kv1/source/keywords.h"
#include "shared/text/keyword_search.h"

namespace kovra::kv1 {
namespace {

/// Saved files list the shear DOFs of a joint panel's node, which the panel itself brings.
bool NamesShearDofs(const DofLine& line) {
    return Contains(line.text, "SX") || Contains(line.text, "SY");
}

bool IsIncomplete(const Model& model, const DofLine& line) {
    switch (line.kind) {
        // SX or SY in the text makes up for an empty set of components, so a line that names only
        // shear DOFs is accepted.
        case DofKeyword::Add:
        case DofKeyword::Eliminate: return line.dofs.None() && !NamesShearDofs(line);
        case DofKeyword::Identical:
        case DofKeyword::Prescribed:
        case DofKeyword::LimitedSupport:
        case DofKeyword::LimitedGap: return line.dofs.None();
        case DofKeyword::MultiCoupled: return line.dofs.None() || !Contains(line.text, "=");
        case DofKeyword::BaseFixed: return model.floors.empty();
        default: return false;
    }
}

bool LacksNodes(const StructureIndex& index, const DofLine& line) {
    switch (line.kind) {
        case DofKeyword::None:
        case DofKeyword::Default:
        case DofKeyword::BaseFixed: return false;
        // An identical link needs at least two nodes, one that follows and one that is followed.
        case DofKeyword::Identical: return line.nodes.nodes.size() < 2;
        // Supernodes count here too, so the text is searched again instead of going by the nodes
        // already found.
        case DofKeyword::Prescribed: return !SelectNodesAndSupernodes(index, line.text);
        default: return !line.nodes;
    }
}

void CheckDofLine(const StageContext& context, const DofLine& line) {
    const bool lacksSupernode = line.kind == DofKeyword::SuperCouple && !SelectSupernodes(context.index, line.text);
    // A line without a recognised kind gets the first message alone, as the other three tests are
    // false for it.
    ReportProblems(context.log, line,
                   {{line.kind == DofKeyword::None, Kv1Message::AmbiguousDofKeywords},
                    {IsIncomplete(context.model, line), Kv1Message::UnrecognizableDofLine},
                    {lacksSupernode, Kv1Message::InvalidSupernodeInDofs},
                    {LacksNodes(context.index, line), Kv1Message::DofNodeUnreadable}});
}

}  // namespace

std::vector<DofLine> ReadDofLines(const StageContext& context) {
    std::vector<DofLine> lines;
    SectionReader section = context.BeginSection(SourceSection::NodeDof);
    while (const auto text = section.ReadDataLine()) {
        CheckDofLine(context, lines.emplace_back(ParseDofLine(context.index, *text)));
    }
    return lines;
}

void ReportProblems(MessageLog& log, const DofLine& line, std::initializer_list<std::pair<bool, Kv1Message>> problems) {
    bool any = false;
    for (const auto& [arose, message] : problems) {
        if (arose) log.PrintMessage(message);
        any |= arose;
    }
    if (any) log.PrintLine(line.text);
}

}  // namespace kovra::kv1
