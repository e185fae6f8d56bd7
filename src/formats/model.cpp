/*
 * Recomputes the header's counts and lengths from the blocks, and finds the extent of one equation
 * in the list of coupled DOFs. `UpdateCounts` first runs `UpdateDataBlockCounts`, then adds the
 * lengths of the blocks behind the data block. Within the data block the counts are set first,
 * because the total length is worked out from the header that now holds them.
 */
#include "formats/model.h"

#include <algorithm>
#include <utility>

#include "formats/data_block_layout.h"

namespace kovra {
namespace {

template <typename Count>
void SetCount(Count& count, std::size_t value) {
    count = static_cast<Count>(value);
}

void UpdateStructureCounts(ModelHeader& header, const DataBlock& block) {
    SetCount(header.coordSystemCount, block.coordSystems.size());
    SetCount(header.nodeCount, block.nodes.size());
    // The split of the nodes: 10 nodes with 2 supernodes give `structuralNodeCount` 8, where
    // `Model` divides its list.
    SetCount(header.supernodeCount, std::ranges::count_if(block.nodes, &NodeRecord::IsSupernode));
    header.structuralNodeCount = header.nodeCount - header.supernodeCount;
    SetCount(header.floorCount, block.floors.size());
    SetCount(header.frameCount, block.frames.size());
    SetCount(header.xFrameCount, std::ranges::count_if(block.frames, &FrameRecord::IsXFrame));
    SetCount(header.storyCount, block.stories.size());
    SetCount(header.coupledDofRecordCount, block.coupledDofs.size());
    SetCount(header.limitedSupportCount, block.limitedSupports.size());
}

void UpdateMemberCounts(MemberCounts& counts, const DataBlock& block) {
    SetCount(counts.beams, block.beams.size());
    SetCount(counts.columns, block.columns.size());
    SetCount(counts.walls, block.walls.size());
    SetCount(counts.shearElements, block.shearElements.size());
    SetCount(counts.links, block.links.size());
    SetCount(counts.cables, block.cables.size());
    SetCount(counts.springs, block.springs.size());
    SetCount(counts.isolators, block.isolators.size());
    SetCount(counts.damperRecords, block.dampers.size());
    // Sub-elements count as records but not as dampers: one damper with two sub-element records
    // adds 3 to `damperRecords` and 1 here.
    SetCount(counts.dampers, block.dampers.size() - std::ranges::count_if(block.dampers, &DamperRecord::IsSubElement));
    SetCount(counts.toggles, block.toggles.size());
    SetCount(counts.panels, block.panels.size());
}

}  // namespace

std::span<const CoupledDofRecord> DataBlock::CoupledGroup(std::int32_t first) const {
    // Walks to the record marked as last term: from 4 with the mark at 6, the result is the 3
    // records 4 to 6. `at` throws if the list ends before a mark.
    std::size_t last = first;
    while (!coupledDofs.at(last).IsLastTerm()) ++last;
    return std::span(coupledDofs).subspan(first, last + 1 - first);
}

std::span<CoupledDofRecord> DataBlock::CoupledGroup(std::int32_t first) {
    // `as_const` picks the const overload; without it this function would call itself without end.
    return std::span(coupledDofs).subspan(first, std::as_const(*this).CoupledGroup(first).size());
}

void UpdateDataBlockCounts(ModelHeader& header, const DataBlock& block) {
    UpdateEventCounts(header, block);
    UpdateStructureCounts(header, block);
    UpdateMemberCounts(header.memberCounts, block);
    header.elementDataLength = block.elementData.Length();
    header.hdTableLength = block.hdTable.Length();
    SetCount(header.hdStateLength, block.hdStates.size());

    // `EventPartLength` reads the header, so the counts above must be up to date by now. The
    // masses are added apart from the blocks that the loop visits.
    std::size_t length = EventPartLength(header) + std::span(block.equationMass).size_bytes();
    ForEachModelBlock(header, block, [&length](const auto& records, std::int64_t count) {
        length += count * sizeof(StoredRecords(records)[0]);
    });
    SetCount(header.dataLength, length);
}

void UpdateCounts(ModelHeader& header, const ModelBuffer& buffer) {
    UpdateDataBlockCounts(header, buffer);
    header.sectionDataLength = buffer.sectionData.Length();
    // Without the flag the part is not stored, so its length is 0 even if the buffer holds
    // materials.
    header.materialDataLength = header.Has(StatusFlag::MaterialPart) ? buffer.materialPart.Length() : 0;
    header.loadDataLength = buffer.loads.Length();
    // In bytes, not in floats: 3 values give 12.
    SetCount(header.loadVectorLength, std::span(buffer.loadVectors).size_bytes());
}

}  // namespace kovra
