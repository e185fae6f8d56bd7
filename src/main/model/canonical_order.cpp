#include "main/model/canonical_order.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "main/model/references.h"

namespace kovra::app {
namespace {

/// `order[k]` is the index of the record that goes to place k.
using Order = std::vector<std::int32_t>;

Order Identity(std::size_t count) {
    Order order(count);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

/// Selection by exchange from `first` on: each place takes the best of what lies at it and behind it, a later record
/// winning only when it is strictly better. Returns where the selection stopped, at the first place for which
/// `eligible` rejects the best.
template <typename Better, typename Eligible>
std::size_t SelectInto(Order& order, std::size_t first, Better&& better, Eligible&& eligible) {
    for (std::size_t place = first; place < order.size(); ++place) {
        std::size_t best = place;
        for (std::size_t k = place + 1; k < order.size(); ++k) {
            if (better(order[k], order[best])) best = k;
        }
        if (!eligible(order[best])) return place;
        std::swap(order[place], order[best]);
    }
    return order.size();
}

/// Puts the records in their new places and renames every reference, one that names no record of them aside.
template <typename Record, typename ForEachRef>
void Reorder(std::vector<Record>& records, const Order& order, ForEachRef&& forEachRef) {
    std::vector<std::int32_t> placeOf(order.size());
    for (std::size_t place = 0; place < order.size(); ++place) placeOf[order[place]] = static_cast<std::int32_t>(place);
    forEachRef([&](std::int32_t& ref, RefUse = RefUse::Counts) {
        if (ref >= 0 && ref < std::ssize(placeOf)) ref = placeOf[ref];
    });
    std::vector<Record> before = std::move(records);
    records.clear();
    for (std::int32_t index : order) records.push_back(before[index]);
}

template <typename Visit>
void ForEachFloorLoad(Model& model, Visit&& visit) {
    for (auto& block : model.loads.blocks) {
        if (!block) continue;
        for (LoadItem& item : block->items) {
            if (item.IsFloorLoad()) visit(item);
        }
    }
}

void PutInOrder(std::int32_t& first, std::int32_t& last) {
    if (last < first) std::swap(first, last);
}

}  // namespace

bool SortFloorsByLevel(Model& model) {
    if (model.floors.size() < 2) return false;
    Order order = Identity(model.floors.size());
    const auto higher = [&](std::int32_t a, std::int32_t b) { return model.floors[a].level > model.floors[b].level; };
    SelectInto(order, 0, higher, [](std::int32_t) { return true; });
    if (std::ranges::is_sorted(order)) return false;

    // A load on one floor names it twice, so that both names move together.
    ForEachFloorLoad(model, [](LoadItem& item) {
        if (item.floorLoad.lastFloor < item.index) item.floorLoad.lastFloor = item.index;
    });
    Reorder(model.floors, order, [&](auto visit) { ForEachFloorRef(model, visit); });
    ForEachFloorLoad(model, [](LoadItem& item) { PutInOrder(item.index, item.floorLoad.lastFloor); });
    UpdateCounts(model);
    return true;
}

bool SortFrames(Model& model) {
    if (model.frames.size() < 2) return false;
    const auto isX = [&](std::int32_t frame) { return model.frames[frame].IsXFrame(); };
    const auto position = [&](std::int32_t frame) { return model.frames[frame].position; };
    Order order = Identity(model.frames.size());
    const std::size_t xFrames = SelectInto(
        order, 0, [&](std::int32_t a, std::int32_t b) { return isX(a) && (!isX(b) || position(a) < position(b)); },
        isX);
    SelectInto(
        order, xFrames, [&](std::int32_t a, std::int32_t b) { return position(a) < position(b); },
        [](std::int32_t) { return true; });
    if (std::ranges::is_sorted(order)) return false;

    Reorder(model.frames, order, [&](auto visit) { ForEachFrameRef(model, visit); });
    ForEachFloorLoad(model, [](LoadItem& item) {
        FloorLoadEntry& load = item.floorLoad;
        if (load.IsByCornerNodes()) return;
        PutInOrder(load.firstXFrame, load.lastXFrame);
        PutInOrder(load.firstYFrame, load.lastYFrame);
    });
    UpdateCounts(model);
    return true;
}

}  // namespace kovra::app
