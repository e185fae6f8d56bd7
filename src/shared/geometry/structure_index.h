#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "shared/text/name_table.h"

namespace kovra {

struct Model;

/// The three families of grid lines.
enum class GridAxis { Floor, X, Y };
inline constexpr std::array kGridAxes = {GridAxis::Floor, GridAxis::X, GridAxis::Y};

/// One value for the floors, one for the X frames and one for the Y frames.
template <typename Value>
struct PerGridAxis {
    Value floor{};
    Value x{};
    Value y{};

    Value& operator[](GridAxis axis) { return axis == GridAxis::Floor ? floor : axis == GridAxis::X ? x : y; }
    const Value& operator[](GridAxis axis) const {
        return axis == GridAxis::Floor ? floor : axis == GridAxis::X ? x : y;
    }
};

/// A crossing of the grid: an index into the model's floors and two into its frames.
using GridPoint = PerGridAxis<int>;

/// Finds the floors, frames and nodes of a model by name or by grid point, in constant time. Where several qualify,
/// the first in table order is found. It knows the records that were there at the last `Rebuild`, and added nodes.
class StructureIndex {
public:
    explicit StructureIndex(const Model& model) : model_(model) {}

    /// Takes in the floors, frames, nodes and supernodes that the model holds now.
    void Rebuild();
    /// Takes in one more node or supernode whose name or grid point has been stored.
    void AddNode(int node);

    /// Says that a model without frames calls its nodes by names, not by numbers.
    void SetNameSystem(bool on) { nameSystem_ = on; }
    bool UsesNameSystem() const { return nameSystem_; }
    bool HasFrames() const;
    bool UsesNumberSystem() const { return !HasFrames() && !UsesNameSystem(); }
    int StructuralNodeCount() const { return structuralNodeCount_; }
    const Model& IndexedModel() const { return model_; }

    /// The index of a floor or frame.
    std::optional<int> FindGridLine(GridAxis axis, std::string_view name) const { return Find(lines_[axis], name); }
    /// The structural node with this name of its own.
    std::optional<int> FindNamedNode(std::string_view name) const { return Find(namedNodes_, name); }
    std::optional<int> FindSupernode(std::string_view name) const { return Find(supernodes_, name); }
    std::optional<int> FindGridNode(GridPoint point) const;
    /// Nothing for a supernode, a node with a name of its own, and in a model without frames.
    std::optional<GridPoint> GridPointOf(int node) const;

private:
    using NameIndex = NameTable;
    static std::optional<int> Find(const NameIndex& names, std::string_view name);

    const Model& model_;
    bool nameSystem_ = false;
    int structuralNodeCount_ = 0;
    PerGridAxis<NameIndex> lines_;
    NameIndex namedNodes_;
    NameIndex supernodes_;
    std::unordered_map<std::uint64_t, int> gridNodes_;
};

}  // namespace kovra
