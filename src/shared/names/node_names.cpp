/*
 * Builds the text of a node, of the place between two nodes and of a coupling equation. NodeName
 * joins a lead, chosen by the style, to a body that goes by grid location when the model has
 * frames and the node is no supernode, and by the node's own name otherwise. FormatCoupledDofs
 * writes the node of each term through NodeName, while FormatFrameLocation works from the frame
 * and floor names directly.
 */
#include "shared/names/node_names.h"

#include <fmt/format.h>

#include "shared/names/dof_names.h"
#include "shared/text/number_text.h"

namespace kovra {
namespace {

/// Empty for the index that means "none".
template <typename Record>
std::string NameAt(const std::vector<Record>& records, std::int32_t index) {
    return index >= 0 && index < std::ssize(records) ? records[index].name.Text() : std::string();
}

std::string GridName(const Model& model, const NodeRecord& node) {
    if (!node.IsOnGrid()) return node.Name();
    return fmt::format("{} {} {}", NameAt(model.frames, node.xFrame), NameAt(model.frames, node.yFrame),
                       NameAt(model.floors, node.floor));
}

std::string Lead(const NodeRecord& node, NameStyle style) {
    const std::string word = node.IsSupernode() ? "supernode " : "node ";
    switch (style) {
        case NameStyle::Plain:
        case NameStyle::Located:
        case NameStyle::Parenthesised: return {};
        case NameStyle::Described: return word;
        case NameStyle::SourceLine: return '\n' + word;
        case NameStyle::Listing:
        case NameStyle::CommaFields: return "\n";
        // BlankFields comes here too: its value 10 is the newline character, so the cast gives the
        // line break itself.
        default: return std::string(1, static_cast<char>(style));
    }
}

std::string NameWithFrames(const Model& model, std::int32_t index, NameStyle style) {
    const std::string name = GridName(model, model.nodes[index]);
    switch (style) {
        case NameStyle::Described:
        case NameStyle::Located:
        case NameStyle::Listing: return fmt::format("N{} ({})", index + 1, name);
        case NameStyle::CommaFields: return fmt::format("N{}, {}", index + 1, name);
        // Styles from the space up to 127 put the location in parentheses; Plain, BlankFields and
        // SourceLine lie below the space and leave it bare.
        default: return style >= NameStyle{' '} && style <= NameStyle{127} ? '(' + name + ')' : name;
    }
}

std::string NameWithoutFrames(const Model& model, const NodeRecord& node, NameStyle style) {
    const std::string name = node.Name();
    const std::string floor = NameAt(model.floors, node.floor);
    switch (style) {
        case NameStyle::Parenthesised: return '(' + name + ')';
        case NameStyle::Listing: return node.IsTiedToFloor() ? fmt::format("{} ({})", name, floor) : name;
        case NameStyle::CommaFields: {
            if (node.IsTiedToFloor()) return name + ',' + floor;
            // A node tied to no floor still ends in a comma when the table has a floor column, so
            // that the field is there but empty.
            const bool tableHasFloors =
                node.IsSupernode() ? model.header.Has(RunOption::SupernodeOnFloor) : !model.floors.empty();
            return tableHasFloors ? name + ',' : name;
        }
        case NameStyle::Located: {
            const auto& [x, y, z] = node.position;
            return fmt::format("{} ({},{},{}){}", name, FormatNumber(x), FormatNumber(y), FormatNumber(z),
                               node.IsOnFloor() ? floor : "");
        }
        default: return name;
    }
}

template <typename Record>
std::string RangeText(const std::vector<Record>& records, std::int32_t from, std::int32_t to) {
    return from == to ? NameAt(records, from) : NameAt(records, from) + '-' + NameAt(records, to);
}

}  // namespace

std::string NodeName(const Model& model, std::int32_t node, NameStyle style) {
    // The call of at throws for an index outside the nodes. NameWithFrames relies on this, since
    // it indexes without a check.
    const NodeRecord& record = model.nodes.at(node);
    const bool byFrames = !model.frames.empty() && !record.IsSupernode();
    return Lead(record, style) +
           (byFrames ? NameWithFrames(model, node, style) : NameWithoutFrames(model, record, style));
}

std::string FormatFrameLocation(const Model& model, std::int32_t nodeA, std::int32_t nodeB, bool parenthesised) {
    const NodeRecord& a = model.nodes.at(nodeA);
    const NodeRecord& b = model.nodes.at(nodeB);
    std::string text = GridName(model, a);
    // Nodes on the grid are joined frame by frame and floor by floor: X1 Y1 2F and X2 Y1 2F give
    // "X1-X2 Y1 2F". If either is off the grid, whole names are joined instead, as in "X1 Y1
    // 2F-N5".
    if (a.IsOnGrid() && b.IsOnGrid()) {
        text = fmt::format("{} {} {}", RangeText(model.frames, a.xFrame, b.xFrame),
                           RangeText(model.frames, a.yFrame, b.yFrame), RangeText(model.floors, a.floor, b.floor));
    } else if (nodeA != nodeB) {
        text += '-' + GridName(model, b);
    }
    return parenthesised ? '(' + text + ')' : text;
}

std::string FormatCoupledDofs(const Model& model, std::int32_t firstRecord, bool withDofNumbers) {
    std::string text = "=";
    for (const CoupledDofRecord& term : model.CoupledGroup(firstRecord)) {
        const std::string factor = FormatNumber(withDofNumbers ? "%+.8f" : "%7%+.8f", term.coefficient);
        // The test is on the formatted text, so a coefficient that prints as one keeps only its
        // sign, which also separates the terms: 1 and -0.5 give "+TX(N3)-0.5TY(N4)".
        text += factor == "+1.0" || factor == "-1.0" ? factor.substr(0, 1) : factor;
        text += DofText(term.flags.Dofs());
        if (withDofNumbers) text += std::to_string(term.dofNumber);
        text += NodeName(model, term.node, NameStyle::Parenthesised);
    }
    return text;
}

}  // namespace kovra
