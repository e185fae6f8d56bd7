#pragma once

#include <cstdint>

#include "formats/model.h"

namespace kovra {

/// The order of the data block behind its event part: calls `visit(block, count)` for each block but the last,
/// the mass, which takes what is left of `dataLength`. The count is of records, or of bytes for a block of bytes.
template <typename Block, typename Visitor>
void ForEachModelBlock(const ModelHeader& header, Block& block, Visitor&& visit) {
    const MemberCounts& members = header.memberCounts;
    visit(block.coordSystems, header.coordSystemCount);
    visit(block.nodes, header.nodeCount);
    visit(block.floors, header.floorCount);
    visit(block.frames, header.frameCount);
    visit(block.stories, header.storyCount);
    visit(block.beams, members.beams);
    visit(block.columns, members.columns);
    visit(block.walls, members.walls);
    visit(block.shearElements, members.shearElements);
    visit(block.links, members.links);
    visit(block.cables, members.cables);
    visit(block.springs, members.springs);
    visit(block.isolators, members.isolators);
    visit(block.dampers, members.damperRecords);
    visit(block.toggles, members.toggles);
    visit(block.panels, members.panels);
    visit(block.elementData, header.elementDataLength);
    visit(block.dofFlags, header.dofCount + std::int64_t{1});
    visit(block.dofNodes, header.dofCount);
    visit(block.columnPointers, header.equationCount + std::int64_t{1});
    visit(block.coupledDofs, header.coupledDofRecordCount);
    visit(block.limitedSupports, header.limitedSupportCount);
    visit(block.hdTable, header.hdTableLength);
    visit(block.hdStates, header.hdStateLength);
}

/// What a block is stored as.
template <typename Record>
const std::vector<Record>& StoredRecords(const std::vector<Record>& block) {
    return block;
}
inline const Bytes& StoredRecords(const ElementDataBlock& block) {
    return block.Stored();
}
inline const Bytes& StoredRecords(const HdTable& block) {
    return block.Data();
}

}  // namespace kovra
