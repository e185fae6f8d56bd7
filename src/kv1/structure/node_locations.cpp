/*
 * Turns the node location section into an ordered list of node records without touching the model.
 * Each line is tried as a list of nodes with coordinates and, if it is none, as a selection of
 * grid points. The nodes gather in three containers, for numbered, grid and named nodes, and Read
 * joins or checks them at the end. Listed nodes get their final position here, while grid nodes
 * only get an offset. The count of listed nodes is compared with what is kept, to report losses.
 */
#include "kv1/structure/node_locations.h"

#include <algorithm>
#include <map>

#include "kv1/source/checked_line.h"
#include "kv1/source/keywords.h"
#include "shared/geometry/coord_systems.h"
#include "shared/geometry/name_lists.h"
#include "shared/names/structure_names.h"
#include "shared/text/blank_words.h"
#include "shared/text/field_pattern.h"

namespace kovra::kv1 {
namespace {

Flags<NodeFlag> NodeOptions(std::string_view line) {
    Flags<NodeFlag> options;
    options.Set(NodeFlag::NoWeight, Contains(line, "/w0"));
    options.Set(NodeFlag::NoVerticalMass, Contains(line, "/m0"));
    options.Set(NodeFlag::Output, Contains(line, "/o"));
    return options;
}

/// Whether a list of numbers ends inside a coordinate, as in "1 3.5 0 0", which would read as the nodes 1 and 3.
bool EndsInsideNumber(std::string_view line, std::string_view rest) {
    // `rest` must be the tail of `line`, so that the sizes give the character before it. For "1
    // 3.5 0 0" the rest is ".5 0 0", and index 9 - 6 - 1 = 2 is the digit 3.
    return rest.starts_with('.') && IsDigit(CharAt(line, line.size() - rest.size() - 1));
}

std::string NumberedName(int number) {
    return fmt::format("N{}", number);
}

class NodeLocationReader {
public:
    explicit NodeLocationReader(const StageContext& context)
        : model_(context.model),
          index_(context.index),
          log_(context.log),
          flags_(context.flags),
          section_(context.BeginSection(SourceSection::NodeLocation)),
          toModel_(section_.ToModel().length) {}

    std::optional<std::vector<NodeRecord>> Read() {
        // Most lines locate one node; room for them all at once spares the copies of an array that grows by doubling.
        namedNodes_.reserve(section_.LinesLeft());
        while (const auto line = section_.ReadDataLine()) {
            // The list is tried first. A malformed list is reported as such and not tried as a
            // grid line.
            const Parsed<NodeList> list = ParseNodeList(index_, *line);
            if (list) {
                ReadListLine(*line, list);
            } else if (list.IsError()) {
                log_.PrintMessageAt(*line, Kv1Message::BadNodeData);
            } else if (!ReadGridLine(*line)) {
                log_.PrintMessageAt(*line, Kv1Message::BadNodeLocation);
            }
        }
        // Under the number system only the numbered nodes are returned.
        if (index_.UsesNumberSystem()) return NumberedNodes();

        std::vector<NodeRecord> nodes = WithRoomForSupernodes(gridNodes_.size() + namedNodes_.size());
        // The map's key order gives the grid nodes their final order by floor, X frame and Y
        // frame.
        for (const auto& [point, node] : gridNodes_) nodes.push_back(node);
        nodes.insert(nodes.end(), namedNodes_.begin(), namedNodes_.end());
        // Grid nodes are not part of the listed count, so the comparison makes sense only without
        // frames.
        if (!index_.HasFrames()) ReportLostNodes(nodes.size());
        return nodes;
    }

private:
    /// The floor count when the text names no floor.
    int ReadFloor(std::string_view line, std::string_view text) const {
        // One past the last floor index. AssociateFloors recognises this value and looks for the
        // floor by the node's level.
        const int none = static_cast<int>(model_.floors.size());
        if (model_.floors.empty()) return none;
        const auto location = ParseLocation(index_, text, LocationRule::OneFloor);
        if (location.IsError()) log_.PrintMessageAt(line, Kv1Message::BadNodeFloor);
        return location ? location->floor.first : none;
    }

    /// Null for the global system.
    const CoordSystemRecord* ReadSystem(std::string_view line) const {
        const auto system = FindLocalCoord(model_, line);
        if (!system) log_.PrintMessageAt(line, Kv1Message::InvalidCoordSystemReference);
        // Zero means the global system and passes silently, while a failed lookup is reported and
        // then treated as global too.
        return system.value_or(0) > 0 ? &model_.coordSystems[*system] : nullptr;
    }

    void ReadListLine(std::string_view line, const Parsed<NodeList>& list) {
        // Counted before the coordinates are checked, so the nodes of a rejected line show up as
        // lost.
        listedCount_ += list->Count();
        const CoordSystemRecord* system = ReadSystem(line);
        NodeRecord node{.flags = NodeOptions(line), .floor = ReadFloor(line, list.rest)};

        // Keeps the digits of a floor name from being read as coordinates.
        const std::string text = BlankWords(list.rest, IsFloorName);
        const CheckedLine values(text, line, flags_);
        const std::vector<float> given = values.Fields("3\t");
        if (given.size() < 3 || EndsInsideNumber(line, list.rest)) {
            log_.PrintMessageAt(line, Kv1Message::BadNodeData);
            return;
        }
        const Vec3 start(given[0], given[1], given[2]);
        const Vec3 increment(values.Field("\tXi").value_or(0), values.Field("\tYi").value_or(0),
                             values.Field("\tZi").value_or(0));

        for (int k = 0; k < list->Count(); ++k) {
            // Start and increment are in the section's units and the axes of the named system;
            // scaling comes first, then the transformation. A start at x = 0 with Xi = 2 puts
            // three nodes at 0, 2 and 4.
            node.position = Narrow(TransformPoint(toModel_ * (start + k * increment), system, nullptr));
            if (list->names.empty()) {
                node.SetName(NumberedName(list->numbers[k]));
                // A number given again replaces the earlier node. The listed count has grown for
                // both, so the repetition is reported at the end.
                numberedNodes_[list->numbers[k]] = node;
            } else {
                node.SetName(list->names[k]);
                node.flags.Set(NodeFlag::OwnName);
                namedNodes_.push_back(node);
            }
        }
    }

    bool ReadGridLine(std::string_view line) {
        const auto location = ParseLocation(index_, line, {LocationRule::GridPoints, LocationRule::AllParts});
        if (!location) return false;
        // Components that the line leaves out stay zero.
        Float3 offset{};
        const std::string text = BlankWords(line, IsFloorName);
        CheckedLine(text, line, flags_).Fields("3\aoffset", {&offset[0], &offset[1], &offset[2]});
        const Flags<NodeFlag> options = NodeOptions(line);
        for (int floor : location->floor.selected) {
            for (int x : location->x.selected) {
                for (int y : location->y.selected) {
                    const NodeRecord fresh{.floor = floor, .xFrame = x, .yFrame = y};
                    // An existing node is kept and not replaced, so several lines may select the
                    // same grid point. Their offsets add up: 0.5 and then 0.25 give 0.75 in the
                    // section's units.
                    NodeRecord& node = gridNodes_.try_emplace({floor, x, y}, fresh).first->second;
                    node.flags.Set(options);
                    node.position = Narrow(node.position + toModel_ * Vec3(offset));
                }
            }
        }
        return true;
    }

    /// A node's number is its place in the model, so the numbers must run from 1 without a gap. Those beyond the
    /// count of the nodes have no place.
    std::optional<std::vector<NodeRecord>> NumberedNodes() {
        const int count = static_cast<int>(numberedNodes_.size());
        // Numbers 1, 2, 3 and 7 make a count of 4: node 7 is dropped and reported as lost, and
        // three nodes remain. Numbers 1, 3 and 4 lose node 4 and then fail for want of N2.
        numberedNodes_.erase(numberedNodes_.upper_bound(count), numberedNodes_.end());
        ReportLostNodes(numberedNodes_.size());

        std::vector<NodeRecord> nodes = WithRoomForSupernodes(numberedNodes_.size());
        for (const auto& [number, node] : numberedNodes_) {
            // The map runs in ascending order, so the first mismatch is the lowest missing number.
            if (number != std::ssize(nodes) + 1) {
                log_.PrintMessage(Kv1Message::NodeNotLocated, NumberedName(static_cast<int>(nodes.size()) + 1));
                return std::nullopt;
            }
            nodes.push_back(node);
        }
        return nodes;
    }

    /// The supernodes follow the structural nodes.
    std::vector<NodeRecord> WithRoomForSupernodes(std::size_t structuralNodeCount) const {
        std::vector<NodeRecord> nodes;
        // Only capacity is reserved; the size stays zero. It needs the header's supernode count,
        // and the capacity survives moving the vector into the model, so that many supernodes can
        // be appended without reallocation.
        nodes.reserve(structuralNodeCount + model_.header.supernodeCount);
        return nodes;
    }

    void ReportLostNodes(std::size_t keptCount) const {
        if (keptCount != listedCount_) log_.PrintMessage(Kv1Message::NodeDataMisread);
    }

    const Model& model_;
    const StructureIndex& index_;
    MessageLog& log_;
    RunFlags& flags_;
    // Must stay declared before `toModel_`, which is initialised from it; members are initialised
    // in order of declaration.
    SectionReader section_;
    double toModel_;
    // Nodes named by list lines, including repeated and rejected ones.
    std::size_t listedCount_ = 0;
    std::map<int, NodeRecord> numberedNodes_;
    std::map<std::array<int, 3>, NodeRecord> gridNodes_;  ///< by floor, X frame and Y frame
    std::vector<NodeRecord> namedNodes_;
};

}  // namespace

std::optional<std::vector<NodeRecord>> ReadNodeLocations(const StageContext& context) {
    return NodeLocationReader(context).Read();
}

}  // namespace kovra::kv1
