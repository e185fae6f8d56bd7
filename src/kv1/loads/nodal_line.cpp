/*
 * Reads the loads of one line once and then gives each node the components that its degrees of
 * freedom can take. The constructor parses the text, AddTo is called for each node, and
 * RefusedComponents belongs after the last of these calls. Accepted works on a copy of the entry,
 * so what one node refuses is still offered to the next. The refused sets, in contrast, grow over
 * all the nodes.
 */
#include "kv1/loads/nodal_line.h"

#include <fmt/core.h>

#include <numeric>

#include "formats/load_keywords.h"
#include "kv1/source/keywords.h"

namespace kovra::kv1 {
namespace {

using Key = std::string_view;

// The pairs follow each other from index 3: 3 and 4 for x, 5 and 6 for y, 7 and 8 for z.
std::array<Key, 2> PositionKeysOf(int axis) {
    return {kLoadPositionKeys[3 + 2 * axis], kLoadPositionKeys[4 + 2 * axis]};
}

/// The entry without the values of `components` that lie outside `accepted`, which are added to `refused`.
/// Nothing when no value is left.
std::optional<LoadEntry> Accepted(std::optional<LoadEntry> entry, DofSet components, DofSet accepted, DofSet& refused) {
    if (!entry) return std::nullopt;
    bool any = false;
    for (Dof dof : kSixDofs) {
        float& value = entry->As<NodalLoad>()[dof];
        // A zero is neither a load nor a refusal; an entry of zeros alone yields nothing.
        if (!components.Has(dof) || value == 0) continue;
        any |= accepted.Has(dof);
        if (accepted.Has(dof)) continue;
        refused.Set(dof);
        value = 0;
    }
    return any ? entry : std::nullopt;
}

}  // namespace

NodalLine::NodalLine(const LoadLine& line, Use use)
    : use_(use), force_(ReadEntry(line.values, LoadType::Force, kNodalForceKeys)) {
    // Comes before the return below, because load patterns can hold eccentric forces as well.
    if (line.kind == LoadTarget::Supernode) SplitOffEccentricForces(line.values);
    if (use == Use::LoadPattern) return;
    displacement_ = ReadEntry(line.values, LoadType::Displacement, kNodalDisplacementKeys);
    if (line.kind == LoadTarget::Node) spread_ = ParseNodeDistributedLoads(line.values);
}

/// Where a force is given more than once, as in "Px=5 Px=10(Yx=1)", the position belongs to the last.
void NodalLine::SplitOffEccentricForces(std::string_view text) {
    // Both entries are changed as copies and stored only if some eccentric force is not zero.
    LoadEntry force = force_.value_or(LoadEntry{.type = LoadType::Force});
    LoadEntry eccentric =
        ReadEntry(text, LoadType::Eccentric, kLoadPositionKeys).value_or(LoadEntry{.type = LoadType::Eccentric});
    bool any = false;
    for (int axis = 0; axis < 3; ++axis) {
        const auto [first, second] = PositionKeysOf(axis);
        const std::vector<float> values = FieldValues(text, kNodalForceKeys[axis]);
        // An axis needs both a force and at least one of its position keys to be split.
        if (values.empty() || !(Contains(text, first) || Contains(text, second))) continue;
        eccentric.values[axis] = values.back();
        // "Px=5 Px=10(Yx=1)" gives the values 5 and 10: the 10 becomes eccentric and the 5 stays
        // an ordinary force. A single value leaves 0 here.
        force.values[axis] = std::accumulate(values.begin(), values.end() - 1, 0.0F);
        any |= values.back() != 0;
    }
    if (!any) return;
    eccentric_ = eccentric;
    force_ = force;
}

void NodalLine::AddTo(BlockBuilder& block, const NodeRecord& node, int index) {
    const DofSet prescribed = node.dofWord.Prescribed();
    DofSet loadable = node.IsSupernode() ? node.dofWord.FreeOrPrescribed() : node.dofWord.Present();
    // A pattern loads no support. For ordinary nodes the limited components are excluded as well.
    if (use_ == Use::LoadPattern) loadable.Clear(node.IsSupernode() ? prescribed : prescribed | node.LimitedDofs());

    for (const auto& entry : {Accepted(force_, kSixDofSet, loadable, refusedForces_),
                              Accepted(displacement_, kSixDofSet, prescribed, refusedDisplacements_)}) {
        if (!entry) continue;
        if (node.IsSupernode()) {
            // A supernode gets an item of its own for each entry, while the entries of a node are
            // summed.
            block.AddItem({.kind = LoadTarget::Supernode, .index = index, .entries = {*entry}});
        } else {
            block.Sum(LoadTarget::Node, index, *entry);
        }
    }
    AddEccentric(block, loadable, index);
    for (const LoadEntry& entry : spread_.entries) {
        block.Append(LoadTarget::Node, index, entry);
        // The entry is appended in either case; the flag only makes RefusedComponents report it.
        spreadRefused_ |= !node.HasDof(Dof::TZ);
    }
}

void NodalLine::AddEccentric(BlockBuilder& block, DofSet loadable, int index) {
    // A force does something when the supernode can move along it, or turn about another axis than its own.
    DofSet effective;
    for (int axis = 0; axis < 3; ++axis) {
        // A force along x counts if the supernode can move along x or turn about y or z. Turning
        // about x alone does not suffice.
        effective.Set(kTranslations[axis],
                      loadable.HasAny(kRotationSet.Without(kRotations[axis]) | kTranslations[axis]));
    }
    if (auto entry = Accepted(eccentric_, kTranslationSet, effective, refusedEccentric_)) {
        // Set on the copy, as the loadable components differ from one supernode to the next.
        entry->SetEccentricDofs(loadable);
        block.Append(LoadTarget::Supernode, index, *entry);
    }
}

std::string NodalLine::RefusedComponents() const {
    std::string text;
    for (const auto& [refused, keys] :
         {std::pair(refusedForces_, kNodalForceKeys), std::pair(refusedDisplacements_, kNodalDisplacementKeys)}) {
        for (Dof dof : kSixDofs) {
            if (refused.Has(dof)) text += fmt::format(", {}", keys[DofIndex(dof)]);
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        const auto [first, second] = PositionKeysOf(axis);
        // An eccentric force is reported with its position keys, to tell it from the ordinary
        // force of the same key.
        if (refusedEccentric_.Has(kTranslations[axis]))
            text += fmt::format(", {}({},{})", kNodalForceKeys[axis], first, second);
    }
    if (spreadRefused_) text += ", area() line()";
    return text;
}

}  // namespace kovra::kv1
