/*
 * Answers whether an item of the model is still referred to, and renumbers load items after an
 * insertion or deletion. Most checks run a ForEach...Ref visitor with a Names functor through
 * AnyNames; loads on members are looked up in the load blocks directly.
 */
#include "main/model/references.h"

namespace kovra::app {
namespace {

template <typename ForEach>
bool AnyNames(std::int32_t item, ForEach&& forEach) {
    bool found = false;
    // Names holds `found` by reference, so the copies of the functor passed on by value still
    // report to this one flag. The walk does not stop at the first hit.
    forEach(Names{item, found});
    return found;
}

}  // namespace

bool IsCoordSystemUsed(Model& model, std::int32_t system) {
    return AnyNames(system, [&](auto visit) { ForEachCoordSystemRef(model, visit); });
}

bool IsFloorUsed(Model& model, std::int32_t floor) {
    return AnyNames(floor, [&](auto visit) { ForEachFloorRef(model, visit); });
}

bool IsFrameUsed(Model& model, std::int32_t frame) {
    return AnyNames(frame, [&](auto visit) { ForEachFrameRef(model, visit); });
}

bool IsNodeUsed(Model& model, std::int32_t node) {
    if (model.nodes.at(node).flags.Has(NodeFlag::MasterDisplacement)) return true;
    return AnyNames(node, [&](auto visit) { ForEachNodeRef(model, visit); });
}

bool IsSectionUsed(Model& model, std::size_t section) {
    if (section >= model.sectionData.sections.size()) return false;
    // References store byte offsets, so the index has to be translated before the comparison.
    const std::int32_t offset = model.sectionData.OffsetOf(section);
    return AnyNames(offset, [&](auto visit) { ForEachSectionRef(model, visit); });
}

bool IsHdUsed(Model& model, std::int32_t hd, bool withSections) {
    if (hd < kFirstHdOffset) return false;
    return AnyNames(hd, [&](auto visit) { ForEachHdRef(model, withSections, visit); });
}

bool IsMemberLoaded(const Model& model, MemberKind kind, std::int32_t member) {
    const char letter = InfoOf(kind).loadLetter;
    if (letter == 0) return false;
    for (const auto& block : model.loads.blocks) {
        if (block && block->FindItem(static_cast<LoadTarget>(letter), member) != nullptr) return true;
    }
    return false;
}

void RenumberLoadedItem(Model& model, LoadTarget kind, std::int32_t from, std::int32_t to) {
    // After an insertion at 2 the call has from 2 and to 3: index 1 stays and 2 becomes 3. After a
    // deletion of 2 it has from 3 and to 2, and 5 becomes 4.
    const Shift shift{from, to};
    for (LoadCaseSlot slot = 0; slot < kLoadSlotCount; ++slot) {
        auto& block = model.loads.blocks[slot];
        // Supernodes carry no initial forces.
        if (!block || (kind == LoadTarget::Supernode && slot == kInitialForceSlot)) continue;
        for (LoadItem& item : block->items) {
            if (item.kind == kind) shift(item.index);
        }
    }
}

}  // namespace kovra::app
