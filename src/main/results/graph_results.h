#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "formats/model.h"
#include "formats/results/extraction_file.h"
#include "platform/file.h"

// The extraction files of the result graphs, read whole into memory. A file that does not fit the model, or holds
// fewer or more bytes than its head announces, or a step beyond the last one calculated, gives nothing: the window
// that asked shows its message.

namespace kovra::app {

inline constexpr std::string_view kElementReadingError = "Internal error reading element results";
inline constexpr std::string_view kNodeReadingError = "Internal error reading node results";
inline constexpr std::string_view kFloorReadingError = "Internal error reading floor/story results!";
inline constexpr std::string_view kEnergyReadingError = "Energy data reading error";

/// The step records of one extraction file.
class StepHistory {
public:
    int RecordCount() const { return static_cast<int>(steps_.size()); }
    /// Values in a record, without its step number.
    int ValueCount() const { return valueCount_; }
    std::uint32_t Step(int record) const { return steps_[record]; }
    std::span<const float> Values(int record) const {
        return std::span(values_).subspan(static_cast<std::size_t>(record) * valueCount_, valueCount_);
    }
    float Value(int record, int position) const { return Values(record)[position]; }

    /// The records of a file whose head is `head`, from `firstOffset` on. Steps rise and end at `lastStep` at most.
    static std::optional<StepHistory> Read(File& file, const ExtractionHead& head, std::int64_t firstOffset,
                                           std::uint32_t lastStep);

private:
    int valueCount_ = 0;
    std::vector<std::uint32_t> steps_;
    std::vector<float> values_;
};

/// The blocks of a node's records, in their order; each has a value for each of its components, TX to SY.
enum class NodeQuantity { Displacement, Velocity, Acceleration, RelativeAcceleration, Reaction, Unbalance };
inline constexpr std::array kNodeQuantities{NodeQuantity::Displacement, NodeQuantity::Velocity,
                                            NodeQuantity::Acceleration, NodeQuantity::RelativeAcceleration,
                                            NodeQuantity::Reaction,     NodeQuantity::Unbalance};

struct NodeHistory {
    StepHistory records;
    /// Empty for a quantity that the file lacks.
    EnumArray<NodeQuantity, DofSet, 6> components{};
    EnumArray<NodeQuantity, int, 6> firstPositions{};

    /// Where a record holds the component; nothing when it does not.
    std::optional<int> Position(NodeQuantity quantity, Dof dof) const;
};

/// "R_Node.KV0" of the node at `node`, an index among all nodes, structural ones first.
std::optional<NodeHistory> ReadNodeHistory(std::string_view path, const Model& model, int node);

/// "R_Element.KV0" of the member at `index` in the array of its kind. For a damper the index is that of its first
/// record. How the values lie depends on the member; the graph checks their count.
struct ElementHistory {
    StepHistory records;
    ItemDescriptor descriptor;  ///< of a member kind that has none, empty
};
std::optional<ElementHistory> ReadElementHistory(std::string_view path, const Model& model, MemberKind kind, int index);

/// The values that a floor or a story has for each deformed direction, X first.
enum class FloorQuantity { LateralForce, OverturningMoment, Displacement, Acceleration, Velocity };
enum class StoryQuantity { Shear, ShearFactor, Drift, ShearAngle, Rotation };

/// "R_FloorFM.KV0" or "R_StoryFD.KV0": per item, per quantity, a value for each deformed direction.
struct LevelHistory {
    StepHistory records;
    int directions = 0;  ///< 1 or 2
    int quantities = 0;  ///< per item: 3 (floors of a static analysis) or 5
    int ItemValues() const { return directions * quantities; }
    /// `quantity` is a `FloorQuantity` or a `StoryQuantity`; `direction` counts the deformed directions, X first.
    int Position(int item, int quantity, int direction) const {
        return item * ItemValues() + quantity * directions + direction;
    }
};
std::optional<LevelHistory> ReadFloorHistory(std::string_view path, const Model& model);
std::optional<LevelHistory> ReadStoryHistory(std::string_view path, const Model& model);

/// "R_Energy.KV0": `Energies` of each step, with the net input as `input`.
struct EnergyHistory {
    std::vector<std::uint32_t> steps;
    std::vector<Energies> energies;
};
std::optional<EnergyHistory> ReadEnergyHistory(std::string_view path, const ModelHeader& header);

}  // namespace kovra::app
