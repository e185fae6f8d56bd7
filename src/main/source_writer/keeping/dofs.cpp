#include "main/source_writer/keeping/internal.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "formats/model.h"
#include "shared/geometry/node_dof_lines.h"
#include "shared/geometry/structure_index.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"
#include "shared/text/keyword_search.h"
#include "shared/text/text_edit.h"

namespace kovra::app::keeping {
namespace {

/// What the add, eliminate and prescription lines leave a node: the components it has, and which are prescribed.
struct NodeDofs {
    DofSet present;
    DofSet prescribed;

    bool operator==(const NodeDofs&) const = default;
};

using NodeStates = std::vector<NodeDofs>;

/// The lines of a body, as KV1 takes them, each with the nodes it names in the model.
class DofBody {
public:
    DofBody(const Lines& body, const StructureIndex& index) {
        for (std::size_t at = 0; at < body.size(); ++at) {
            if (IsComment(body[at])) continue;
            const std::string_view data = WithoutComment(Trimmed(body[at]));
            if (!data.empty()) lines_.push_back({at, ParseDofLine(index, data)});
        }
    }

    struct Placed {
        std::size_t at;  ///< its place in the body
        DofLine line;
    };
    const std::vector<Placed>& Lines() const { return lines_; }

private:
    std::vector<Placed> lines_;
};

bool AddsOrEliminates(const DofLine& line) {
    return line.Has(DofKeyword::Add) || line.Has(DofKeyword::Eliminate);
}

/// The components of every node after the lines, read as KV1 reads them: the last default line for all structural
/// nodes, narrowed to what the analysis deforms, then the add and eliminate lines in their order, then each
/// prescription on what the node has. A supernode has the components that the model gives it.
NodeStates StatesOf(const Lines& body, const Model& model, const StructureIndex& index) {
    const DofBody dofs(body, index);
    DofSet defaults = kSixDofSet;
    for (const auto& [at, line] : dofs.Lines()) {
        if (line.kind != DofKeyword::Default) continue;
        const bool saysNone = Contains(line.Behind(DofKeyword::Default), DofSetText({}));
        defaults = line.DofsOr(saysNone ? DofSet() : kSixDofSet);
    }
    defaults &= model.header.DeformationDofs();
    NodeStates states(model.nodes.size());
    for (std::size_t node = 0; node < states.size(); ++node) {
        states[node].present = std::cmp_less(node, model.header.structuralNodeCount)
                                   ? defaults
                                   : model.nodes[node].dofWord.FreeOrPrescribed();
    }
    for (const auto& [at, line] : dofs.Lines()) {
        for (int node : AddsOrEliminates(line) ? line.nodes : NodeSelection()) {
            DofSet& present = states[node].present;
            present = line.Has(DofKeyword::Eliminate) ? present.Without(line.dofs) : present | line.dofs;
        }
    }
    const auto prescribe = [&](int node, DofSet components) {
        states[node].prescribed |= components & states[node].present;
    };
    for (const auto& [at, line] : dofs.Lines()) {
        if (line.Has(DofKeyword::Prescribed)) {
            for (int supernode : SelectSupernodes(index, line.text)) prescribe(supernode, line.dofs);
            for (int node : line.nodes) prescribe(node, line.dofs);
        } else if (line.Has(DofKeyword::BaseFixed)) {
            for (int node = 0; node < std::ssize(model.nodes); ++node) {
                const NodeRecord& record = model.nodes[node];
                if (record.IsOnFloor() && record.floor == std::ssize(model.floors) - 1)
                    prescribe(node, line.DofsOr(kSixDofSet));
            }
        }
    }
    return states;
}

/// What the file, its composition as read and the composition of now give each node, and the nodes of new names.
struct Versions {
    NodeStates file;
    NodeStates base;
    NodeStates now;
    const std::vector<int>& newNodes;
};

/// The nodes that a body gives other components than the composition of now does. A node that the edit did not
/// change is also right where the body gives it what the file gave it: the file is what the model was read from. A
/// node of a new name was not read from it, so what the file's lines give it then is no evidence.
std::vector<int> WrongNodes(const NodeStates& body, const Versions& v) {
    std::vector<int> wrong;
    for (int node = 0; node < std::ssize(body); ++node) {
        if (body[node] == v.now[node]) continue;
        const bool isNew = std::ranges::binary_search(v.newNodes, node);
        if (!isNew && v.base[node] == v.now[node] && body[node] == v.file[node]) continue;
        wrong.push_back(node);
    }
    return wrong;
}

/// The body with the add and eliminate lines of the structural nodes `nodes` (ascending), which it gives other
/// components than `wanted`, moved behind every line that also names them, and composed against what those lines
/// leave them: KV1 reads them in order. The lines moved are those that name one of the nodes alone and that the file
/// does not hold as they stand; a node that no other line names takes its lines in the place of the first of them.
Lines PlacedBehind(Lines body, const std::vector<int>& nodes, const Lines& file, const Model& model,
                   const StructureIndex& index, const NodeStates& wanted) {
    const auto isMoved = [&](int node) { return std::ranges::binary_search(nodes, node); };
    std::map<int, std::size_t> firstOwn;
    {
        const DofBody dofs(body, index);
        std::vector<std::size_t> own;
        for (const auto& [at, line] : dofs.Lines()) {
            if (!AddsOrEliminates(line) || line.nodes.nodes.size() != 1 || !isMoved(line.nodes.nodes.front()) ||
                std::ranges::find(file, body[at]) != file.end()) {
                continue;
            }
            firstOwn.try_emplace(line.nodes.nodes.front(), at - own.size());
            own.push_back(at);
        }
        for (auto at = own.rbegin(); at != own.rend(); ++at)
            body.erase(body.begin() + static_cast<std::ptrdiff_t>(*at));
    }
    const NodeStates left = StatesOf(body, model, index);
    std::map<int, std::size_t> behind;
    const DofBody kept(body, index);
    for (const auto& [at, line] : kept.Lines()) {
        if (!AddsOrEliminates(line)) continue;
        for (int node : line.nodes) {
            if (isMoved(node)) behind[node] = at + 1;
        }
    }
    // From the end, so that each place stays where it was found; of one place, the nodes in their order.
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        std::string name = NodeName(model, *node, NameStyle::SourceLine);
        name.erase(0, name.find_first_not_of('\n'));
        const DofSet has = left[*node].present;
        const DofSet wants = wanted[*node].present;
        Lines own;
        if (const DofSet added = wants.Without(has); added.Any()) own.push_back(name + " add " + DofSetText(added));
        if (const DofSet removed = has.Without(wants); removed.Any())
            own.push_back(name + " eliminate " + DofSetText(removed));
        const auto found = behind.find(*node);
        const auto first = firstOwn.find(*node);
        const std::size_t at = found != behind.end()     ? found->second
                               : first != firstOwn.end() ? first->second
                                                         : body.size();
        body.insert(body.begin() + static_cast<std::ptrdiff_t>(at), own.begin(), own.end());
    }
    return body;
}

/// Whether a line that the merge wrote in place of the typed line `typed` says nothing of its nodes that the typed
/// line does not: an add or eliminate line of some of its nodes, whose own lines are then placed behind it, or a
/// prescription of some of its nodes of components that it prescribes too.
bool IsPieceOf(const DofLine& piece, const DofLine& typed) {
    if (!piece.nodes || !std::ranges::includes(typed.nodes.nodes, piece.nodes.nodes)) return false;
    if (AddsOrEliminates(typed)) return AddsOrEliminates(piece);
    return piece.kind == DofKeyword::Prescribed && !piece.Has(DofKeyword::Add) && !piece.Has(DofKeyword::Eliminate) &&
           typed.dofs.Has(piece.dofs);
}

/// The body with each add, eliminate or prescription line of the file that the merge gave way to lines of its nodes
/// back in the place of the first of them, those lines left out.
Lines WithTypedLinesBack(Lines body, const Lines& file, const StructureIndex& index) {
    const DofBody typed(file, index);
    for (const auto& [at, line] : typed.Lines()) {
        const bool mayStay = AddsOrEliminates(line) || line.kind == DofKeyword::Prescribed;
        if (!mayStay || !line.nodes || std::ranges::find(body, file[at]) != body.end()) continue;
        const DofBody now(body, index);
        std::vector<std::size_t> pieces;
        for (const auto& [place, piece] : now.Lines()) {
            if (std::ranges::find(file, body[place]) == file.end() && IsPieceOf(piece, line)) pieces.push_back(place);
        }
        if (pieces.empty()) continue;
        for (auto place = pieces.rbegin(); place != std::prev(pieces.rend()); ++place)
            body.erase(body.begin() + static_cast<std::ptrdiff_t>(*place));
        body[pieces.front()] = file[at];
    }
    return body;
}

/// How many data lines the body holds that the file does not, and the file that the body does not.
std::size_t ChangedLines(const Lines& body, const Lines& file) {
    const auto missing = [](const Lines& from, const Lines& in) {
        std::vector<std::string> a;
        std::vector<std::string> b;
        std::ranges::copy_if(from, std::back_inserter(a), [](const std::string& line) { return !IsComment(line); });
        std::ranges::copy_if(in, std::back_inserter(b), [](const std::string& line) { return !IsComment(line); });
        std::ranges::sort(a);
        std::ranges::sort(b);
        std::vector<std::string> left;
        std::ranges::set_difference(a, b, std::back_inserter(left));
        return left.size();
    };
    return missing(body, file) + missing(file, body);
}

/// The kinds of lines that give a node more than its components and their prescription: identical components,
/// local systems, limited supports, and freedom from a supernode or coupling to one. Such a line is not replayed
/// here, so it is trusted only where it says what the model holds, kind by kind. A multi-coupled equation also names
/// the nodes of its terms, whose components it leaves as they are; the merge writes it as an item of its own.
constexpr Flags<DofKeyword> kRelationKinds[] = {
    DofKeyword::Identical,
    DofKeyword::Local,
    {DofKeyword::LimitedSupport, DofKeyword::LimitedGap},
    {DofKeyword::Free, DofKeyword::SuperCouple},
};

/// The relation lines of a kind in a body, as they stand.
std::vector<std::string> RelationLines(const Lines& body, const StructureIndex& index, Flags<DofKeyword> kind) {
    std::vector<std::string> lines;
    const DofBody dofs(body, index);
    for (const auto& [at, line] : dofs.Lines()) {
        if (line.keywords.HasAny(kind)) lines.push_back(body[at]);
    }
    std::ranges::sort(lines);
    return lines;
}

/// Whether two relation lines say the same of the same nodes, whatever numbers they give.
bool SameRelation(const DofLine& a, const DofLine& b) {
    return a.keywords == b.keywords && a.dofs == b.dofs && a.nodes.nodes == b.nodes.nodes;
}

/// Whether the relation lines of a kind in a body give every node what the composition of now gives it. Where the edit
/// changed no relation, they must be the file's. Otherwise the components whose relation lines the edit changed are
/// told apart, node by node: a line of the file that stays and is not one of now names none of them (KV1 would take it
/// after, or instead of, what the edit wrote), a line of the file that is left out names only them, so that no other
/// node loses what it names, a line that is neither the file's nor one of now names only them too, and each line of now
/// that names them is there, or in a line of the same relation of the same nodes.
bool HoldsRelations(const Lines& body, const Lines& file, const Lines& base, const Lines& now,
                    const StructureIndex& index, Flags<DofKeyword> kind) {
    const std::vector<std::string> before = RelationLines(base, index, kind);
    const std::vector<std::string> after = RelationLines(now, index, kind);
    const std::vector<std::string> typed = RelationLines(file, index, kind);
    const std::vector<std::string> kept = RelationLines(body, index, kind);
    if (before == after) return kept == typed;
    std::vector<std::string> changed;
    std::ranges::set_symmetric_difference(before, after, std::back_inserter(changed));
    // The components of each node that the changed lines name: a line that names none names them all.
    std::map<int, DofSet> edited;
    const DofBody changes(changed, index);
    for (const auto& [at, line] : changes.Lines()) {
        for (int node : line.nodes) edited[node] |= line.DofsOr(kSixDofSet);
    }
    const auto editedOf = [&](int node) {
        const auto found = edited.find(node);
        return found != edited.end() ? found->second : DofSet();
    };
    const auto namesEdited = [&](const DofLine& line) {
        return std::ranges::any_of(line.nodes,
                                   [&](int node) { return editedOf(node).HasAny(line.DofsOr(kSixDofSet)); });
    };
    const auto namesOnlyEdited = [&](const DofLine& line) {
        return line.nodes &&
               std::ranges::all_of(line.nodes, [&](int node) { return editedOf(node).Has(line.DofsOr(kSixDofSet)); });
    };
    const auto isIn = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::ranges::binary_search(lines, line);
    };
    const DofBody ofBody(kept, index);
    std::vector<const DofLine*> merged;
    for (const auto& [at, line] : ofBody.Lines()) {
        if (isIn(after, kept[at])) continue;
        if (isIn(typed, kept[at]) ? namesEdited(line) : !namesOnlyEdited(line)) return false;
        if (!isIn(typed, kept[at])) merged.push_back(&line);
    }
    const DofBody ofFile(typed, index);
    for (const auto& [at, line] : ofFile.Lines()) {
        if (!isIn(kept, typed[at]) && !namesOnlyEdited(line)) return false;
    }
    const DofBody ofNow(after, index);
    for (const auto& [at, line] : ofNow.Lines()) {
        if (!namesEdited(line) || isIn(kept, after[at])) continue;
        if (std::ranges::none_of(merged, [&](const DofLine* other) { return SameRelation(*other, line); }))
            return false;
    }
    return true;
}

StructureIndex IndexOf(const Model& model) {
    StructureIndex index(model);
    index.SetNameSystem(model.frames.empty() && std::ranges::any_of(model.StructuralNodes(), &NodeRecord::HasOwnName));
    index.Rebuild();
    return index;
}

/// Whether an add, eliminate or prescription line names nodes that the model as read had and the model of now lacks:
/// KV1 would give none of its nodes what it says.
bool NamesNodesGone(const Lines& body, const StructureIndex& index, const StructureIndex& readIndex) {
    const DofBody dofs(body, index);
    return std::ranges::any_of(dofs.Lines(), [&](const DofBody::Placed& placed) {
        const DofLine& line = placed.line;
        return (AddsOrEliminates(line) || line.Has(DofKeyword::Prescribed)) && line.nodes.error &&
               !ParseDofLine(readIndex, line.text).nodes.error;
    });
}

}  // namespace

std::vector<int> NodesOfNewNames(const Model& read, const Model& now) {
    std::set<std::string> names;
    for (const NodeRecord& node : read.StructuralNodes()) {
        if (node.HasOwnName()) names.insert(node.Name());
    }
    std::vector<int> nodes;
    for (int node = 0; node < now.header.structuralNodeCount; ++node) {
        if (now.nodes[node].HasOwnName() && !names.contains(now.nodes[node].Name())) nodes.push_back(node);
    }
    return nodes;
}

std::optional<Lines> PlacedNodeDofs(const Lines& file, const Lines& base, const Lines& merged, const Lines& now,
                                    const Model& model, const Model* readModel) {
    const StructureIndex index = IndexOf(model);
    const std::vector<int> newNodes = readModel != nullptr ? NodesOfNewNames(*readModel, model) : std::vector<int>();
    const Versions v{StatesOf(file, model, index), StatesOf(base, model, index), StatesOf(now, model, index), newNodes};
    const auto placed = [&](Lines body) -> std::optional<Lines> {
        if (readModel != nullptr && NamesNodesGone(body, index, IndexOf(*readModel))) return std::nullopt;
        const std::vector<int> wrong = WrongNodes(StatesOf(body, model, index), v);
        if (wrong.empty()) return body;
        if (wrong.back() >= model.header.structuralNodeCount) return std::nullopt;
        body = PlacedBehind(std::move(body), wrong, file, model, index, v.now);
        // A kept line that prescribes what the model does not is not undone by any line behind it.
        if (!WrongNodes(StatesOf(body, model, index), v).empty()) return std::nullopt;
        return body;
    };
    // The merge cuts a line of many nodes where one of them is edited; an add, eliminate or prescription line may
    // stay whole instead, the edited node's own lines behind it. Of the bodies that hold, the one closer to the file.
    const auto holds = [&](std::optional<Lines> body) -> std::optional<Lines> {
        const auto holdsKind = [&](Flags<DofKeyword> kind) {
            return HoldsRelations(*body, file, base, now, index, kind);
        };
        if (body && !std::ranges::all_of(kRelationKinds, holdsKind)) return std::nullopt;
        return body;
    };
    std::optional<Lines> cut = holds(placed(merged));
    std::optional<Lines> whole = holds(placed(WithTypedLinesBack(merged, file, index)));
    if (whole && (!cut || ChangedLines(*whole, file) < ChangedLines(*cut, file))) return whole;
    return cut;
}

}  // namespace kovra::app::keeping
