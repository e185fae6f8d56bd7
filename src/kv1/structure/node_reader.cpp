/*
 * Fills the model with its structural nodes and completes them step by step. ReadNodes takes the
 * records from ReadNodeLocations, stores them, rebuilds the index, adds the weights, links nodes
 * to floors and finally moves grid nodes to their frame crossings. The order matters: weights are
 * assigned through the index, and until the last step a grid node's position is merely an offset.
 * UsesNodeNames stands apart and only scans the source text.
 */
#include "kv1/structure/node_reader.h"

#include <algorithm>
#include <cmath>

#include "kv1/structure/node_locations.h"
#include "kv1/structure/weight_fields.h"
#include "shared/geometry/floor_levels.h"
#include "shared/geometry/frame_grid.h"
#include "shared/geometry/name_lists.h"
#include "shared/names/node_names.h"

namespace kovra::kv1 {
namespace {

/// A common value other than zero stands for all three axes.
Vec3 ReadNodeWeight(std::string_view line, char letter) {
    const auto [common, byAxis] = ReadWeightFields(line, letter);
    // A common value of 0 is treated like a missing one, so the values by axis then apply.
    if (common.value_or(0) != 0) return {*common, *common, *common};
    return {byAxis[0].value_or(0), byAxis[1].value_or(0), byAxis[2].value_or(0)};
}

void ReadNodeWeights(const StageContext& context) {
    SectionReader section = context.BeginSection(SourceSection::NodeWeight);
    const UnitScale toModel = section.ToModel();
    while (const auto line = section.ReadDataLine()) {
        const NodeSelection selection = SelectNodes(context.index, *line);
        const Vec3 weight = toModel.force * ReadNodeWeight(*line, 'W');
        // Weight moments of inertia scale with force times length squared, unlike the plain
        // weights above.
        const Vec3 inertia = toModel.ForceTimesArea() * ReadNodeWeight(*line, 'J');
        if (!selection) {
            context.log.PrintMessage(Kv1Message::BadNodeWeightLocation, *line);
        } else if (weight == Vec3() && inertia == Vec3()) {
            context.log.PrintMessage(Kv1Message::BadNodeWeight, *line);
        }
        for (int index : selection) {
            NodeRecord& node = context.model.nodes[index];
            // Lines add up: a node selected with 10 and again with 5 ends at 15.
            node.weight = Narrow(node.weight + weight);
            node.inertia = Narrow(node.inertia + inertia);
        }
    }
}

/// The floor at the node's level.
std::optional<int> FloorAtLevel(const Model& model, int node, MessageLog& log) {
    const auto [floor, several] =
        FindFloorAtLevel(model.floors, model.nodes[node].position[2], model.header.LengthTolerance());
    if (!floor) {
        // Reported only in a model without frames; elsewhere a node off every floor passes
        // silently.
        if (model.frames.empty()) log.PrintMessage(Kv1Message::NodeWithoutFloor, NodeName(model, node));
        return std::nullopt;
    }
    // Only a warning: the floor that was found is used all the same.
    if (several) log.PrintMessage(Kv1Message::NodeFloorUncertain, NodeName(model, node));
    return *floor;
}

void AssociateFloors(Model& model, MessageLog& log) {
    for (int index = 0; index < std::ssize(model.nodes); ++index) {
        NodeRecord& node = model.nodes[index];
        // The floor count marks a node whose line named no floor. Grid nodes already have one from
        // their selection, so the level search never sees their unfinished positions.
        if (node.floor == std::ssize(model.floors)) {
            const auto found = FloorAtLevel(model, index, log);
            // The node keeps the floor count as its floor and gets no floor flag; NodesByFloor
            // later leaves it out.
            if (!found) continue;
            node.floor = *found;
        }
        const FloorRecord& floor = model.floors[node.floor];
        node.flags.Set(floor.IsFalse() ? NodeFlag::OnFalseFloor : NodeFlag::OnFloor);
        node.flags.Set(NodeFlag::HasMasterFloor, floor.flags.Has(FloorFlag::HasMasterFloor));
    }
}

void ReportIsolatedFrames(const Model& model, MessageLog& log) {
    std::vector<bool> used(model.frames.size());
    for (const NodeRecord& node : model.nodes) {
        // X and Y frames share one array, so a single list of marks serves both indices.
        if (node.IsOnGrid()) used[node.xFrame] = used[node.yFrame] = true;
    }
    for (std::size_t frame = 0; frame < used.size(); ++frame) {
        if (!used[frame]) log.PrintMessage(Kv1Message::IsolatedFrame, model.frames[frame].name.View());
    }
}

/// False when the frames of some node do not cross.
bool LocateGridNodes(Model& model, MessageLog& log) {
    bool allLocated = true;
    for (int index = 0; index < std::ssize(model.nodes); ++index) {
        NodeRecord& node = model.nodes[index];
        // Other nodes received their final position when their line was read.
        if (!node.IsOnGrid()) continue;
        if (const auto crossing = FrameNodePosition(model, node)) {
            // Replaces the offset by the final position, so a second run would add the crossing
            // again.
            node.position = Narrow(*crossing + node.position);
        } else {
            log.PrintMessage(Kv1Message::NodeNotLocated, NodeName(model, index, NameStyle::Parenthesised));
            // The loop goes on, so that every node that cannot be located is reported in one run.
            allLocated = false;
        }
    }
    return allLocated;
}

}  // namespace

bool UsesNodeNames(const StageContext& context) {
    // With frames the answer is settled without reading the section.
    if (context.model.header.frameCount > 0) return false;
    SectionReader section = context.BeginSection(SourceSection::NodeLocation);
    while (const auto line = section.ReadDataLine()) {
        // An N followed by a letter or digit anywhere in a line, as in "N1", is enough, and the
        // first such pair ends the scan.
        const auto beginsName = [](char first, char second) { return first == 'N' && IsLetterOrDigit(second); };
        if (std::ranges::adjacent_find(*line, beginsName) != line->end()) return true;
    }
    return false;
}

Kv1Message ReadNodes(const StageContext& context) {
    Model& model = context.model;
    auto nodes = ReadNodeLocations(context);
    // These three checks come before the first change to the model, so a failure here leaves its
    // nodes as they were.
    if (!nodes) return Kv1Message::Incomplete;
    if (nodes->empty()) return Kv1Message::NoNodeLocation;
    if (!model.frames.empty() && model.floors.empty()) return Kv1Message::NoFloorLevel;

    model.nodes = std::move(*nodes);
    // Both counts agree at this point because no supernodes have been added yet.
    model.header.nodeCount = model.header.structuralNodeCount = static_cast<std::int32_t>(model.nodes.size());
    // ReadNodeWeights selects nodes through the index, which must therefore know the new ones
    // first.
    context.index.Rebuild();

    ReadNodeWeights(context);
    if (!model.floors.empty()) AssociateFloors(model, context.log);
    if (model.frames.empty()) return Kv1Message::None;
    ReportIsolatedFrames(model, context.log);
    // On failure the nodes stay in the model, those without a crossing still holding their
    // offsets.
    return LocateGridNodes(model, context.log) ? Kv1Message::None : Kv1Message::Incomplete;
}

}  // namespace kovra::kv1
