/*
 * Builds hash lookups from a model's tables, so that names and grid points lead to record indices.
 * Rebuild empties the lookups and refills them, lines first and then nodes through AddNode, which
 * also serves nodes appended later. The model is held by reference, so later renames or moves stay
 * unnoticed until the next Rebuild.
 */
#include "shared/geometry/structure_index.h"

#include <algorithm>

#include "formats/model.h"

namespace kovra {
namespace {

/// Floors and frames are counted in 16 bits.
std::uint64_t KeyOf(GridPoint point) {
    // Each frame index gets 20 bits, so floor 0, x 2, y 3 gives 2 · 1048576 + 3 = 2097155.
    constexpr std::uint64_t kLines = 1 << 20;
    return (point.floor * kLines + point.x) * kLines + point.y;
}

}  // namespace

void StructureIndex::Rebuild() {
    lines_ = {};
    namedNodes_.Clear();
    supernodes_.Clear();
    gridNodes_.clear();
    for (int i = 0; i < std::ssize(model_.floors); ++i) lines_.floor.Emplace(model_.floors[i].name.View(), i);
    for (int i = 0; i < std::ssize(model_.frames); ++i) {
        const FrameRecord& frame = model_.frames[i];
        (frame.IsXFrame() ? lines_.x : lines_.y).Emplace(frame.name.View(), i);
    }
    structuralNodeCount_ = 0;
    namedNodes_.Reserve(model_.nodes.size());
    for (int node = 0; node < std::ssize(model_.nodes); ++node) AddNode(node);
}

void StructureIndex::AddNode(int node) {
    const NodeRecord& record = model_.nodes.at(node);
    if (record.IsSupernode()) {
        supernodes_.Emplace(record.Name(), node);
        return;
    }
    // One past the highest structural index seen; supernodes leave it alone.
    structuralNodeCount_ = std::max(structuralNodeCount_, node + 1);
    if (record.HasOwnName()) namedNodes_.Emplace(record.Name(), node);
    if (const auto point = GridPointOf(node)) gridNodes_.emplace(KeyOf(*point), node);
}

bool StructureIndex::HasFrames() const {
    return !model_.frames.empty();
}

std::optional<int> StructureIndex::FindGridNode(GridPoint point) const {
    // A negative index would borrow from its neighbour: (1, 0, -1) has the key of (0, 1048575,
    // 1048575).
    if (point.floor < 0 || point.x < 0 || point.y < 0) return std::nullopt;
    const auto entry = gridNodes_.find(KeyOf(point));
    return entry == gridNodes_.end() ? std::nullopt : std::optional(entry->second);
}

std::optional<GridPoint> StructureIndex::GridPointOf(int node) const {
    const NodeRecord& record = model_.nodes.at(node);
    if (!HasFrames() || !record.IsOnGrid()) return std::nullopt;
    return GridPoint{record.floor, record.xFrame, record.yFrame};
}

std::optional<int> StructureIndex::Find(const NameIndex& names, std::string_view name) {
    return names.Find(name);
}

}  // namespace kovra
