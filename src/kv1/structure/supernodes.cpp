/*
 * Reads the supernode section into node records placed behind the structural nodes, and later
 * settles their floors and order. A supernode that names a floor takes that floor's nodes as
 * followers at once; others rely on nodes being coupled to them before the floors are assigned.
 * Nodes and coupled DOF terms refer to supernodes by index, so reordering has to rewrite those
 * references and rebuild the name index.
 */
#include "kv1/structure/supernodes.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "kv1/source/keywords.h"
#include "kv1/structure/node_groups.h"
#include "kv1/structure/weight_fields.h"
#include "shared/geometry/directions.h"
#include "shared/geometry/location_selector.h"
#include "shared/names/structure_names.h"
#include "shared/text/blank_words.h"
#include "shared/text/field_pattern.h"

namespace kovra::kv1 {
namespace {

// The header stores the count in 16 bits, so 65535 is the most it can hold.
constexpr std::size_t kMostSupernodes = std::numeric_limits<std::uint16_t>::max();

/// The line from the first "R" that begins an entry; empty without one.
std::string_view AtSupernodeName(std::string_view line) {
    // An "R" inside a longer word is passed over: in "FR2, R1" the first one follows "F", the
    // second follows a blank, and the result is "R1".
    for (std::size_t at = line.find('R'); at != line.npos; at = line.find('R', at + 1)) {
        if (at == 0 || IsOneOf(line[at - 1], " \t(,:;=")) return line.substr(at);
    }
    return {};
}

bool IsValidSupernodeName(std::string_view name) {
    return IsReadableName(StructureItem::Supernode, name);
}

// Rotation about the vertical is always included. A model that deforms only in X thus gets TX and
// RZ.
DofSet DefaultSupernodeDofs(const ModelHeader& header) {
    DofSet dofs = Dof::RZ;
    dofs.Set(Dof::TX, header.DeformsInX());
    dofs.Set(Dof::TY, header.DeformsInY());
    return dofs;
}

/// The common value, overridden by those of the axes, for the components that the supernode has.
Float3 ReadSupernodeWeight(std::string_view text, char letter, const std::array<Dof, 3>& components, DofSet dofs,
                           float toModel) {
    const auto [common, byAxis] = ReadWeightFields(text, letter);
    // Components that the supernode lacks stay 0. With all three present, a common value of 100
    // and an x value of 80 give 80, 100 and 100, before scaling to the model's unit.
    Float3 values{};
    for (int axis = 0; axis < 3; ++axis) {
        if (dofs.Has(components[axis])) values[axis] = toModel * byAxis[axis].value_or(common.value_or(0));
    }
    return values;
}

/// `text` is what follows the name in the line.
NodeRecord ParseSupernode(const StageContext& context, std::string_view line, std::string_view text,
                          UnitScale toModel) {
    const Model& model = context.model;
    NodeRecord supernode{.flags = NodeFlag::Supernode, .floor = static_cast<int>(model.floors.size())};
    // Floor names are blanked so that their characters are not read as DOFs, coordinates or
    // weights. The location below is parsed from the unblanked text, because it needs those names.
    const std::string values = BlankWords(text, IsFloorName);
    DofSet dofs = ParseDofMask(values);
    // The default must already be in the header, which is why ReadSupernodes assigns it before
    // reading any line.
    if (dofs.None()) dofs = model.header.defaultDofWord.Of(ModelDofs::SupernodeDefault);
    supernode.dofWord.Add(DofKind::Free, dofs);

    if (!model.floors.empty()) {
        const auto location = ParseLocation(context.index, text, LocationRule::OneFloor);
        if (location.IsError()) context.log.PrintMessageAt(line, Kv1Message::SupernodeBadFloor);
        // A line that names no floor is no error; the supernode then keeps the "no floor" index,
        // which equals the number of floors.
        if (location) {
            supernode.floor = location->floor.first;
            supernode.flags.Set({NodeFlag::OnFloor, NodeFlag::WholeFloor});
        }
    }

    const std::vector<float> centre = ReadFieldPattern(values, "3G(");
    if (centre.size() == 1) context.log.PrintMessageAt(line, Kv1Message::SupernodeDeficient);
    // Two coordinates fix the plan and a third the level. A single one sets neither flag, so the
    // centre is still taken from the nodes when the weights are computed.
    supernode.flags.Set(NodeFlag::PlanGiven, centre.size() >= 2);
    supernode.flags.Set(NodeFlag::LevelGiven, centre.size() == 3);
    for (std::size_t axis = 0; axis < centre.size(); ++axis) supernode.position[axis] = toModel.length * centre[axis];

    supernode.weight = ReadSupernodeWeight(values, 'W', kTranslations, dofs, toModel.force);
    supernode.inertia = ReadSupernodeWeight(values, 'J', kRotations, dofs, toModel.ForceTimesArea());
    return supernode;
}

// A node that already follows another supernode goes over to this one, so the last supernode to
// name a floor gets its nodes.
void CoupleToSupernode(Model& model, const NodeGroup& nodes, int supernode) {
    for (int node : nodes) {
        model.nodes[node].supernode = supernode;
        model.nodes[node].dofWord.Assign(DofKind::SuperCoupled,
                                         SuperCoupledComponents(model.nodes[supernode].dofWord.Free(), kSixDofSet));
    }
}

void TakeFloorOfNodes(const Model& model, NodeRecord& supernode, const NodeGroup& followers, MessageLog& log) {
    const NodeGroup onFloors = NodesWhere(model, followers, [](const NodeRecord& node) { return node.IsOnFloor(); });
    if (onFloors.empty()) return;
    const int floor = model.nodes[onFloors.front()].floor;
    const bool oneFloor = std::ranges::all_of(onFloors, [&](int node) { return model.nodes[node].floor == floor; });
    // A given level settles the matter even when the nodes span several floors; the floor of the
    // first node that is on one is then used.
    if (oneFloor || supernode.flags.Has(NodeFlag::LevelGiven)) {
        supernode.floor = floor;
        supernode.flags.Set(NodeFlag::OnFloor);
    } else {
        log.PrintMessage(Kv1Message::SupernodeSpansFloors, supernode.Name());
        supernode.floor = static_cast<int>(model.floors.size());
        supernode.flags.Clear({NodeFlag::OnFloor, NodeFlag::WholeFloor});
    }
}

/// Those whose level is not known keep their places.
void OrderSupernodesByLevel(Model& model) {
    const int first = model.header.structuralNodeCount;
    std::vector<int> places;
    for (int index = first; index < std::ssize(model.nodes); ++index) {
        if (model.nodes[index].flags.Has(NodeFlag::LevelGiven)) places.push_back(index);
    }
    // Sorts the indices, not the records. With levels 3, unknown and 9 at indices 10, 11 and 12,
    // places is {10, 12} and ordered is {12, 10}: the records at 10 and 12 change places and 11
    // stays. The stable sort keeps the existing order among equal levels.
    std::vector<int> ordered = places;
    std::ranges::stable_sort(ordered, std::greater(), [&](int index) { return model.nodes[index].position[2]; });

    // The copy is needed because the loop overwrites records that later rounds still have to read.
    const std::vector<NodeRecord> before(model.nodes.begin() + first, model.nodes.end());
    std::vector<int> newIndex(model.nodes.size());
    // Starting from the identity leaves references to unmoved nodes as they are.
    std::iota(newIndex.begin(), newIndex.end(), 0);
    for (std::size_t i = 0; i < places.size(); ++i) {
        model.nodes[places[i]] = before[ordered[i] - first];
        newIndex[ordered[i]] = places[i];
    }
    for (NodeRecord& node : model.StructuralNodes()) node.supernode = newIndex[node.supernode];
    for (CoupledDofRecord& term : model.coupledDofs) term.node = newIndex[term.node];
}

}  // namespace

// Looks only at the character after the "R", so the result can exceed the number of supernodes
// finally kept. It is capped at 65535 so that the conversion cannot wrap round.
std::uint16_t CountSupernodes(const StageContext& context) {
    std::size_t count = 0;
    SectionReader section = context.BeginSection(SourceSection::Supernode);
    while (const auto line = section.ReadDataLine()) count += IsLetterOrDigit(CharAt(AtSupernodeName(*line), 1));
    return static_cast<std::uint16_t>(std::min(count, kMostSupernodes));
}

void ReadSupernodes(const StageContext& context) {
    if (CountSupernodes(context) == 0) return;
    Model& model = context.model;
    model.header.defaultDofWord.Assign(ModelDofs::SupernodeDefault, DefaultSupernodeDofs(model.header));

    // Gathered before the first supernode is appended, while the model holds just the nodes read
    // earlier.
    const std::vector<NodeGroup> floorNodes = NodesByFloor(model);
    SectionReader section = context.BeginSection(SourceSection::Supernode);
    const UnitScale toModel = section.ToModel();
    while (const auto line = section.ReadDataLine()) {
        Scanner scanner(AtSupernodeName(*line));
        const std::string_view name = scanner.TakeWord();
        // The first supernode of a name is kept; a repeated name, an unreadable one or one beyond
        // the limit drops the whole line.
        if (!IsValidSupernodeName(name) || context.index.FindSupernode(name) ||
            model.Supernodes().size() == kMostSupernodes) {
            context.log.PrintMessageAt(*line, Kv1Message::BadSupernodeName);
            continue;
        }
        const int index = static_cast<int>(model.nodes.size());
        // The reference holds until the next append may move the vector; coupling the floor's
        // nodes only writes to existing records.
        NodeRecord& supernode = model.nodes.emplace_back(ParseSupernode(context, *line, scanner.Rest(), toModel));
        supernode.SetName(name);
        context.index.AddNode(index);
        if (supernode.IsOnFloor()) CoupleToSupernode(model, floorNodes[supernode.floor], index);
    }

    // Counted from the records, since rejected lines are in the earlier count but not in the
    // model.
    model.header.supernodeCount = static_cast<std::uint16_t>(model.Supernodes().size());
    model.header.nodeCount = static_cast<std::int32_t>(model.nodes.size());
    if (model.Supernodes().empty()) context.log.PrintMessage(Kv1Message::SupernodeUnreadable);
}

void AssignSupernodeFloors(const StageContext& context) {
    Model& model = context.model;
    if (model.floors.empty() || model.Supernodes().empty()) return;

    const std::vector<NodeGroup> followers = NodesBySupernode(model);
    for (std::size_t i = 0; i < followers.size(); ++i) {
        NodeRecord& supernode = model.Supernodes()[i];
        const DofSet dofs = supernode.dofWord.Present();
        // An empty set would pass as lying within the floor plane, hence the separate test for any
        // DOF.
        if (dofs.Any() && kFloorPlaneSet.Has(dofs)) TakeFloorOfNodes(model, supernode, followers[i], context.log);
        model.header.defaultDofWord.Add(ModelDofs::AtSupernodes, supernode.dofWord.Free());
        if (!supernode.IsOnFloor()) continue;
        model.header.runOptionWord.Set(RunOption::SupernodeOnFloor);
        // Once marked as given, the floor's level lets the supernode take part in the ordering and
        // is not replaced when the centre is computed.
        if (!supernode.flags.Has(NodeFlag::LevelGiven)) supernode.position[2] = model.floors[supernode.floor].level;
        supernode.flags.Set(NodeFlag::LevelGiven);
    }
    // Has to wait for the end of the loop, which pairs followers[i] with the supernode in place i.
    OrderSupernodesByLevel(model);
    context.index.Rebuild();
}

}  // namespace kovra::kv1
