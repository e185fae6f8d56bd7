/*
 * Builds by hand a small prepared model whose tables agree with each other: two floors, three
 * nodes, one column, a composite damper and one load block. SampleModel fills the tables group by
 * group and calls UpdateCounts last, when they are complete. Rows refer to each other by index,
 * and HD records by offset, so a new or moved row needs its references adjusted, as do the sizes
 * and indices that the tests expect.
 */
#include "formats/model/sample_model.h"

#include "formats/hd/hd_state.h"

namespace kovra::test {
namespace {

constexpr std::int32_t kDofCount = 3;

NodeRecord Node(std::int32_t floor, DofKind kind, std::int32_t dofNumber) {
    NodeRecord node{.flags = NodeFlag::OnFloor, .floor = floor, .yFrame = 1};
    node.dofWord.Add(kind, Dof::TX);
    // A DOF that the node lacks has the number dofCount, 3, one past the last; dofFlags has an
    // empty fourth row for it.
    node.dofNumbers.fill(kDofCount);
    node.dofNumbers[Dof::TX] = dofNumber;
    return node;
}

void AddStructure(Model& model) {
    model.coordSystems = {CoordSystemRecord::Global(), {.name = {"LC1"}}};
    model.floors = {{.name = {"2F"}, .level = 3}, {.name = {"1F"}}};
    model.frames = {{.name = {"X1"}}, {.name = {"Y1"}}};
    model.stories = {{.upperFloor = 0, .lowerFloor = 1, .height = 3}};
    // Node 0 is the column's top and follows node 2, the supernode, with coefficient 1; node 1 is
    // the prescribed base.
    model.nodes = {Node(0, DofKind::MultiCoupled, 2), Node(1, DofKind::Prescribed, 1), Node(0, DofKind::Free, 0)};
    model.nodes[2].flags.Set(NodeFlag::Supernode);
    // The one limited DOF here needs the one row in limitedSupports below.
    model.nodes[2].flags.SetDofs(Dof::TX);
    model.nodes[2].SetName("R1");
    model.coupledDofs = {{.flags = {Dof::TX, {}}, .node = 2, .coefficient = 1}};
    model.limitedSupports = {{.flags = {Dof::TX, SupportFlag::UpperLimit}, .node = 2, .upperForce = 9}};
}

void AddNumbering(Model& model) {
    model.header.dofCount = kDofCount;
    model.header.independentDofCount = model.header.prescribedDofCount = model.header.factorLength = 1;
    // One equation for the free and one for the prescribed DOF; the coupled third has none.
    model.header.equationCount = 2;
    model.header.skylineLength = 3;
    model.dofFlags = {{Dof::TX, DofFlag::Mass}, {Dof::TX, DofFlag::Prescribed}, {Dof::TX, DofFlag::MultiCoupled}, {}};
    model.dofNodes = {2, 1, 0};
    // Skyline columns of 1 and 2 entries; the last pointer equals skylineLength.
    model.columnPointers = {0, 1, 3};
    model.equationMass = {10, 0};
}

void AddMembers(Model& model) {
    UniaxialHdBuffer hd = UniaxialHdBuffer::Of(HdModel::EL1);
    hd.name.Assign("U1");
    // State, section and column all name this HD by the offset that Append returns, so it comes
    // first.
    const std::int32_t hdOffset = model.hdTable.Append(hd);
    AppendRecord(model.hdStates, HdStateRecord{.hdOffset = hdOffset});
    model.sectionData.sections.emplace_back().hdAxial = hdOffset;

    ColumnRecord& column = model.columns.emplace_back();
    column.flags = {ColumnFlag::Axial, ColumnFlag::EndOffsets};
    column.nodes = {1, 0};
    column.axial.hd = hdOffset;
    column.sections.fill(kFirstSectionOffset);
    model.elementData.Append(column, {});

    model.dampers.resize(2);
    model.dampers[0].flags = DeviceFlag::Composite;
    // The sub-element counted here is the record right behind this one.
    model.dampers[0].SubCount() = 1;
    model.dampers[1].flags = DeviceFlag::SubElement;
}

void AddLoads(Model& model) {
    model.inputFileNames[InputFile::TX] = "EQ/record.txt";
    model.combinations = {{CombinationOption::InitialForce, "C1", "1.2LA-Lb"}};
    model.destinations = {{0.5F, 0.125F}};
    model.modeDampingRatios = {0.05F};
    model.ldPoints = {{2, {Dof::TX, PointFlag::Load}, 0}, {0, {Dof::TX, PointFlag::Displacement}, 2}};
    model.multiPoints = {{1, {Dof::TX, {}}, 1}};

    LoadBlock& block = model.loads.blocks[1].emplace(LoadBlock::Empty(1, {}));
    // The order of these three items is their index in the block: tests reach the column's as
    // items[0] and the floor's as items[2].
    block.ItemFor(LoadTarget::Column, 0).entries.push_back({LoadType::Point, 'X', 0, {1, 5}});
    block.ItemFor(LoadTarget::Supernode, 2).entries.push_back({LoadType::Force, 0, 0, {7}});
    block.ItemFor(LoadTarget::Floor, 0).floorLoad = {.firstYFrame = 1, .lastYFrame = 1, .areaLoad = -10};
    model.loadVectors = {1};
}

}  // namespace

Model SampleModel() {
    Model model;
    model.header.statusWord = {StatusFlag::Kv1Completed, StatusFlag::PreparedData, StatusFlag::MaterialPart};
    model.header.analysisWord = {AnalysisFlag::Dynamic, AnalysisFlag::DeformX};
    model.materialPart.materials.emplace_back().name.Assign("S1");
    model.materialPart.rebars.push_back({.name = {"D13"}});
    AddStructure(model);
    AddNumbering(model);
    AddMembers(model);
    AddLoads(model);
    UpdateCounts(model);
    return model;
}

}  // namespace kovra::test
