#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "formats/bytes.h"
#include "formats/carried_materials.h"
#include "formats/dofs.h"
#include "formats/element_data.h"
#include "formats/event_data.h"
#include "formats/hd/hd_table.h"
#include "formats/load_blocks.h"
#include "formats/member_records.h"
#include "formats/model_header.h"
#include "formats/section_data.h"
#include "formats/structure_records.h"
#include "formats/undeclared_hds.h"

namespace kovra {

/// The blocks that follow the header in a project's file and in an event's, in file order.
struct DataBlock : EventData {
    std::vector<CoordSystemRecord> coordSystems;
    std::vector<NodeRecord> nodes;  ///< the structural nodes, then the supernodes
    std::vector<FloorRecord> floors;
    std::vector<FrameRecord> frames;  ///< the X frames, then the Y frames
    std::vector<StoryRecord> stories;

    std::vector<BeamRecord> beams;
    std::vector<ColumnRecord> columns;
    std::vector<WallRecord> walls;
    std::vector<ShearElementRecord> shearElements;
    std::vector<LinkRecord> links;
    std::vector<CableRecord> cables;
    std::vector<SpringRecord> springs;
    std::vector<IsolatorRecord> isolators;
    std::vector<DamperRecord> dampers;  ///< with the records of their sub-elements
    std::vector<ToggleRecord> toggles;
    std::vector<PanelRecord> panels;
    ElementDataBlock elementData;

    /// One for each DOF number, and one, which stays clear, for the number that means "none".
    std::vector<DofFlags> dofFlags = std::vector<DofFlags>(1);
    std::vector<std::int32_t> dofNodes;  ///< the `DofNodeMap`: the node that owns each DOF
    /// Where the diagonal of each equation's column lies in a skyline matrix, then the length of that matrix.
    std::vector<std::int32_t> columnPointers = std::vector<std::int32_t>(1);
    std::vector<CoupledDofRecord> coupledDofs;
    std::vector<LimitedSupportRecord> limitedSupports;

    HdTable hdTable;
    Bytes hdStates;                   ///< the `HdStateMemory`
    std::vector<float> equationMass;  ///< the lumped mass; none in a static analysis of fixed load

    /// The terms of the equation that begins at a record of `coupledDofs`.
    std::span<const CoupledDofRecord> CoupledGroup(std::int32_t first) const;
    std::span<CoupledDofRecord> CoupledGroup(std::int32_t first);
};

/// All blocks of a model. Those behind the data block are stored in the project's file only.
struct ModelBuffer : DataBlock {
    SectionDataBlock sectionData;
    MaterialPart materialPart;  ///< stored only with `StatusFlag::MaterialPart`
    LoadData loads;
    std::vector<float> loadVectors;  ///< see load_vectors.h
};

struct Model : ModelBuffer {
    ModelHeader header;
    /// Held in memory only: KV1 leaves their members out.
    std::vector<UndeclaredHd> undeclaredHds;

    /// These two divide `nodes` by the header's `structuralNodeCount`.
    std::span<const NodeRecord> StructuralNodes() const { return std::span(nodes).first(header.structuralNodeCount); }
    std::span<NodeRecord> StructuralNodes() { return std::span(nodes).first(header.structuralNodeCount); }
    std::span<const NodeRecord> Supernodes() const { return std::span(nodes).subspan(header.structuralNodeCount); }
    std::span<NodeRecord> Supernodes() { return std::span(nodes).subspan(header.structuralNodeCount); }
};

/// Derives every count and length of the header from the blocks. To be called after records were added or
/// removed; the writers do so for the header they store.
void UpdateCounts(ModelHeader& header, const ModelBuffer& buffer);
inline void UpdateCounts(Model& model) {
    UpdateCounts(model.header, model);
}

/// As `UpdateCounts`, but leaves the lengths of the blocks behind the data block: an event's header repeats
/// those of the project's file.
void UpdateDataBlockCounts(ModelHeader& header, const DataBlock& block);

}  // namespace kovra
