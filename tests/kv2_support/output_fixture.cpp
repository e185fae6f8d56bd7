/*
 * Builds a two-node structure whose component states hold recognisable numbers, so that a test can
 * tell from a printed value which field of which component it was read from. The marking methods
 * reserve a state in the model, fill it and return its offsets; the adding methods put those
 * offsets into member records and switch on the matching output kinds. OutputRun then finishes the
 * structure, gives it element groups with a fixed energy and opens a report that collects its text
 * in memory beside a binary results file. Members have to be added before OutputRun is made, since
 * it works on the finished model.
 */
#include "kv2_support/output_fixture.h"

#include <numeric>

#include "shared/hysteresis/initial_state.h"
#include "support/hd_tables.h"

namespace kovra::kv2 {
namespace {

// A state marked 10 has force 11, deformation 12 and energy 13, with peaks (17, 15) and (-14,
// -16). The force is largest on the positive side and the deformation on the negative, so output
// that takes both from one side shows up.
void Mark(HdStateRecord& state, float n) {
    state.force = n + 1;
    state.deformation = n + 2;
    state.energy = n + 3;
    state.SetPeak(Side::Positive, {n + 7, n + 5});
    state.SetPeak(Side::Negative, {-n - 4, -n - 6});
}

ComponentRef Allot(Model& model, const HdRecord& hd) {
    // The state offset is the size before the resize, so the new state starts where the old ones
    // ended.
    const ComponentRef component{model.hdTable.Append(hd), static_cast<std::int32_t>(model.hdStates.size())};
    // Growing the vector can move its contents. References to earlier states are lost then, so
    // components are passed on as offsets.
    model.hdStates.resize(model.hdStates.size() + StateBytes(hd));
    return component;
}

class EnergyGroup final : public ElementGroup {
public:
    explicit EnergyGroup(MemberKind kind) : kind_(kind) {}
    MemberKind Kind() const override { return kind_; }
    // The same energy for any index makes a sum easy to predict: three members of a kind give 1.5.
    double MemberEnergy(std::size_t) const override { return 0.5; }

private:
    MemberKind kind_;
};

ElementGroups MakeEnergyGroups(const ElementContext&) {
    ElementGroups groups;
    // Members of other kinds get no group here, so their energies have to come from their own
    // records or states.
    for (MemberKind kind : {MemberKind::Beam, MemberKind::Column, MemberKind::Wall}) {
        groups.push_back(std::make_unique<EnergyGroup>(kind));
    }
    return groups;
}

// Views each record as floats and writes 0, 1, 2 and so on, starting again at 0 for the next
// record. A printed 5 thus means the sixth word of some record.
template <typename Record>
void NumberWords(std::span<Record> records) {
    for (Record& record : records) {
        // The division by 4 gives the number of floats, so the size of a record must be a multiple
        // of 4 bytes.
        const auto words =
            MutableRecordsAt<float>(std::as_writable_bytes(std::span(&record, 1)), 0, sizeof(Record) / 4);
        std::iota(words.begin(), words.end(), 0.0F);
    }
}

}  // namespace

MarkedStructure::MarkedStructure() {
    AddNode({0, 0, 0}, {}, {Dof::TX, Dof::RY});
    AddNode({0, 0, 3}, {Dof::TX, Dof::TZ});
    for (int node : {0, 1}) {
        model.nodes[node].SetName(node == 0 ? "a" : "b");
        // The names are stored together with the flag that says the node has one of its own.
        model.nodes[node].flags.Set(NodeFlag::OwnName);
    }
    model.header.defaultDofWord.Assign(ModelDofs::AtNodes, {Dof::TX, Dof::TZ, Dof::RY});
    model.header.defaultDofWord.Assign(ModelDofs::AtSupports, {Dof::TX, Dof::RY});
}

ComponentRef MarkedStructure::Marked(float n) {
    const ComponentRef component = Elastic(1);
    // The state is looked up after Elastic() has returned, so the reference belongs to the storage
    // as it is then.
    Mark(State(component.state), n);
    return component;
}

// The initialiser has to run before the springs are visited, as it sets up the state that
// SectionComponent reads. The marks are written afterwards and replace what it put in the same
// fields.
ComponentRef MarkedStructure::MarkedSection(float n, bool bottom) {
    SpringGroup steel = BilinearSteel(0.1F);
    steel.springCount = 2;
    const HdTable table =
        SectionTable({steel}, {{-1, 0}, {1, 0}}, {.steelArea = 2, .compressiveCapacity = 100, .tensileCapacity = -50});
    const ComponentRef section = Allot(model, table.At(kFirstHdOffset));
    Flags<SectionFlag> flags{SectionFlag::Bending1, SectionFlag::StressForm};
    // The flag follows the argument: the section is initialised with reversed signs for a bottom
    // section and without for a top one.
    flags.Set(SectionFlag::ReversedSigns, bottom);
    InitSectionHdState(model.hdTable, model.hdStates, section.hd, section.state, flags);

    auto& head = MutableRecordAt<SectionHead>(model.hdStates, section.state);
    // Scales the present value and both extremes alike: an axial force of (11, 12, -13) gives a
    // strain of (0.11, 0.12, -0.13).
    const auto hundredth = [](const Tracked& force) {
        return Tracked{force.value / 100, force.max / 100, force.min / 100};
    };
    head.axialForce = {n + 1, n + 2, -n - 3};
    head.moment1 = {n + 4, n + 5, -n - 6};
    // The larger extreme is the maximum here, while for the axial force and moment 1 it is the
    // minimum. With n = 10 they are 19 against -18, 12 against -13 and 15 against -16.
    head.moment2 = {n + 7, n + 9, -n - 8};
    head.axialStrain = hundredth(head.axialForce);
    head.curvature1 = hundredth(head.moment1);
    head.curvature2 = hundredth(head.moment2);
    head.yieldCurvature = 0.5F;
    head.yieldedArea = 1;
    head.maxYieldedArea = 2;
    // The steel yields at a strain of 0.1.
    SectionComponent(model.hdTable, model.hdStates, section.state).ForEachSpring([](const SectionSpring& spring) {
        // The springs at x = -1 and x = 1 get forces of -5 and 5 and deformations of -0.05 and
        // 0.05. The assignment passes through the const spring because its state refers to the
        // stored one.
        spring.state.force = 5 * spring.position.x;
        spring.state.deformation = 0.05F * spring.position.x;
        // The extremes are 0.75 and 0.625 of the yield strain, unequal so that the two sides can
        // be told apart.
        spring.state.maxDeformation = 0.075F;
        spring.state.minDeformation = -0.0625F;
    });
    return section;
}

ComponentRef MarkedStructure::MarkedRing(float n, std::array<std::int32_t, 2>& springStates) {
    const ComponentRef ring = Allot(model, BilinearRing(2, {1, 10}, {1, 10}, 0.1F));
    // Must come before IsolatorComponent, which finds its head and springs through the initialised
    // state.
    InitMultiShearHdState(model.hdTable, model.hdStates, ring.hd, ring.state, 1);
    const IsolatorComponent component(model.hdTable, model.hdStates, ring.state);
    component.head.forceX = {n + 1, n + 2, -n - 3};
    component.head.forceY = {n + 4, n + 6, -n - 5};
    component.head.maxResultantForce = n + 7;
    component.head.maxResultantDeformation = n + 8;
    // The spring marks keep clear of the ring's own numbers: a ring marked 20 uses 21 to 28 in its
    // head, and its springs are marked 30 and 40.
    Mark(component.XSpring(), n + 10);
    Mark(component.YSpring(), n + 20);
    // The records that own a ring also keep the offsets of its two springs, so these go back to
    // the caller.
    springStates = {component.SpringOffset(0), component.SpringOffset(1)};
    return ring;
}

BeamRecord& MarkedStructure::AddBeam() {
    model.header.outputKindWord.Set({ComponentKind::BeamAxial, ComponentKind::BeamTorsion});
    // The returned reference lasts until the next beam is added, as the vector may then move. The
    // two end moments, 11 and 21, equal the forces in the states marked 10 and 20.
    return model.beams.emplace_back(BeamRecord{.name = {"B"},
                                               .flags = {BeamFlag::Flexural, BeamFlag::Axial, BeamFlag::Torsion},
                                               .nodes = {0, 1},
                                               .flexural = {Marked(10), Marked(20)},
                                               .axial = Marked(30),
                                               .torsion = Marked(40),
                                               .innerLength = 4,
                                               .forces = {.moment = {11, 21}}});
}

ColumnRecord& MarkedStructure::AddColumn() {
    model.header.outputKindWord.Set(
        {ComponentKind::ColumnUniaxial, ComponentKind::ColumnBendingX, ComponentKind::ColumnTorsion});
    // Built as a local because its components are set through member functions and indices, and
    // copied into the model once complete.
    ColumnRecord column{.name = {"C"}, .nodes = {0, 1}};
    column.flags = {ColumnFlag::FlexuralX, ColumnFlag::UniaxialShear, ColumnFlag::Axial, ColumnFlag::Torsion};
    column.Flexural(kPlaneX, kEnd1) = Marked(10);
    column.Flexural(kPlaneX, kEnd2) = Marked(20);
    column.shear[kPlaneX] = Marked(30);
    column.axial = Marked(40);
    column.torsion = Marked(50);
    return model.columns.emplace_back(column);
}

ColumnRecord& MarkedStructure::AddSectionColumn() {
    model.header.outputKindWord.Set({ComponentKind::ColumnMultiSpring, ComponentKind::ColumnBendingY});
    ColumnRecord column{.name = {"MS"}, .nodes = {0, 1}};
    column.flags = {ColumnFlag::MultiSpring, ColumnFlag::FlexuralY, ColumnFlag::BiaxialShear};
    // The section at end 1 has reversed signs and the one at end 2 has not, so one column covers
    // both cases.
    column.Section(kEnd1) = MarkedSection(10, true);
    column.Section(kEnd2) = MarkedSection(20, false);
    std::array<std::int32_t, 2> springs{};
    column.BiaxialShear() = MarkedRing(30, springs);
    // The ring is marked 30, so its springs are marked 40 and 50, one for each plane.
    for (int plane : kBothPlanes) column.BiaxialSpringState(plane) = springs[plane];
    return model.columns.emplace_back(column);
}

WallRecord& MarkedStructure::AddWall() {
    model.header.outputKindWord.Set(ComponentKind::WallUniaxial);
    // Two nodes serve for four corners: the list names each of them twice.
    return model.walls.emplace_back(WallRecord{.name = {"W"},
                                               .nodes = {0, 0, 1, 1},
                                               .flexural = {Marked(10), Marked(20)},
                                               .shear = Marked(30),
                                               .axial = Marked(40)});
}

WallRecord& MarkedStructure::AddSectionWall() {
    model.header.outputKindWord.Set(ComponentKind::WallMultiSpring);
    return model.walls.emplace_back(WallRecord{.name = {"MW"},
                                               .flags = WallFlag::MultiSpring,
                                               .nodes = {0, 0, 1, 1},
                                               .flexural = {MarkedSection(10, true), MarkedSection(20, false)},
                                               .shear = Marked(30)});
}

void MarkedStructure::AddShearElement() {
    model.header.outputKindWord.Set({ComponentKind::ShearX, ComponentKind::ShearZ, ComponentKind::ShearSecondX,
                                     ComponentKind::ShearBoundaryMembers});
    ShearElementRecord element{.name = {"SE"},
                               .flags = {ShearElementFlag::AxialOfPairX, ShearElementFlag::MemberResults},
                               .nodes = {0, 0, 1, 1},
                               .shear = {Marked(10), Marked(30)},
                               .axialOfPairX = Marked(20)};
    const ShearMemberResults x{{1, 2, -3}, {4, 6, -5}, {7, 8, -8}, {9, 9, 0}};
    // The results of the second pair are those of the first with 10 added to each magnitude, so
    // (4, 6, -5) becomes (14, 16, -15), while the zeros stay zero. A mix-up of the pairs therefore
    // changes the tens.
    const ShearMemberResults z{{11, 12, -13}, {14, 16, -15}, {17, 18, -18}, {19, 19, 0}};
    // Append comes before the push_back, which copies the record, so whatever it sets in the
    // record reaches the model.
    model.elementData.Append(element, {.results = {x, z}});
    model.shearElements.push_back(element);
}

void MarkedStructure::AddLinkCableAndSpring() {
    model.links.push_back({.name = {"L"}, .nodes = {0, 1}, .axial = Marked(10)});
    CableRecord cable{.name = {"A"}, .nodeCount = 3, .axial = Marked(20)};
    // Both lists have three entries to agree with the node count. The first node appears twice.
    model.elementData.Append(cable, {.nodes = {0, 0, 1}, .coefficients = std::vector<Float3>(3)});
    model.cables.push_back(cable);
    model.springs.push_back({.name = {"S"}, .flags = DeviceFlag::TX, .nodes = {0, 1}, .spring = Marked(30)});
}

IsolatorRecord& MarkedStructure::AddIsolator() {
    IsolatorRecord isolator{.name = {"I"}, .nodes = {0, 1}, .axial = Marked(10), .thickness = 0.5F};
    // The spring offsets are written straight into the local record, so this must precede the copy
    // into the model.
    isolator.shear = MarkedRing(20, isolator.shearSpringStates);
    return model.isolators.emplace_back(isolator);
}

void MarkedStructure::AddDamper(DamperType type) {
    // Adds one damper record with the fixed numbers that all types share. The flags are set first
    // because IsSubElement() decides the value: 3 with extremes 6 and -6 for a sub-element,
    // otherwise 1 with 2 and -2.
    const auto add = [&](Flags<DeviceFlag> flags, ComponentRef spring, ComponentRef dashpot) -> DamperRecord& {
        DamperRecord damper{.name = {"D"}, .flags = flags | DeviceFlag::TX, .nodes = {0, 1}};
        damper.spring = spring;
        damper.dashpot = dashpot;
        damper.groupEnergy = 4;
        damper.value = damper.IsSubElement() ? 3 : 1;
        damper.valueMax = 2 * damper.value;
        damper.valueMin = -2 * damper.value;
        return model.dampers.emplace_back(damper);
    };
    using enum DeviceFlag;
    switch (type) {
        case DamperType::Dashpot: add({}, {}, Marked(20)); break;
        case DamperType::Spring: add(SpringType, Marked(10), {}); break;
        case DamperType::Voigt: add(Voigt, Marked(10), Marked(20)); break;
        case DamperType::Maxwell: {
            // The spring gets a statement of its own to fix the order: its state, then the block
            // with the dashpot's extremes, then the dashpot's state. As arguments of one call, the
            // two components could be made in either order.
            const ComponentRef spring = Marked(10);
            AppendRecord(model.hdStates, MaxwellDashpotBlock{.maxDeformation = 8, .minDeformation = -9});
            add(Maxwell, spring, Marked(20));
            break;
        }
        case DamperType::Mass: {
            const MassBlock mass{PlainBlockKind::Mass, 31, 32, 33, {}, 37, 35, -34, -36, 0, {41, 42, -43}};
            const std::int32_t offset = AppendRecord(model.hdStates, mass);
            // The mass block is appended before the dashpot's state, and the record keeps its
            // offset.
            add(MassDamper, {}, Marked(20)).MassState() = offset;
            break;
        }
        case DamperType::Composite:
            // A composite is a run of records: this head, then its two sub-elements. They must
            // stay adjacent in this order.
            add(Composite, Marked(10), {}).SubCount() = 2;
            add({SubElement, Maxwell}, Marked(20), Marked(30));
            add(SubElement, {}, Marked(40));
            break;
        case DamperType::MultiDirection: {
            const MultiDamperBlock block{
                PlainBlockKind::MultiDamper, {31, 32, -33}, {41, 42, -43}, {51, 52, -53}, {61, 63, -62}};
            const std::int32_t offset = AppendRecord(model.hdStates, block);
            // The count is 2 here with just one record following, whereas the composite's 2 stands
            // for two following records.
            add({MultiDirection, SpringType}, Marked(10), {}).SubCount() = 2;
            // The second record, not the first, holds the offset of the shared block.
            add({MultiDirection, SubElement}, Marked(20), {}).MultiDirectionState() = offset;
        }
    }
}

void MarkedStructure::AddToggle() {
    ToggleBlock block{PlainBlockKind::Toggle, 61, -62, 64, -63};
    // The motions count up from 1, while their extremes are 70 and -71 throughout, so a motion is
    // known by its value and an extreme by its sign.
    std::iota(block.motions.begin(), block.motions.end(), 1.0F);
    block.maxMotions.fill(70);
    block.minMotions.fill(-71);
    // The returned offset is not kept. The block is appended before the components are made, so it
    // comes ahead of the states added for them.
    AppendRecord(model.hdStates, block);
    model.toggles.push_back({.name = {"T"},
                             .flags = ToggleFlag::Maxwell,
                             .nodes = {0, 1, 0},
                             .dashpot = Marked(10),
                             .spring = Marked(20),
                             .arm1 = Marked(30),
                             .arm2State = Marked(40).state,
                             .joint = Marked(50),
                             .linkLength = 1,
                             .energy = 99,
                             .damperDeformation = 60});
}

void MarkedStructure::AddPanel() {
    // The faulty panel comes first and has no components, so the usable one has index 1. That one
    // has a component in its second direction only.
    model.panels.push_back({.flags = PanelFlag::Faulty});
    model.panels.push_back({.node = 1, .shear = {ComponentRef{}, Marked(10)}});
}

// The marks start again at 10 for most members, so a number identifies a component within its
// member and the name tells the members apart.
void MarkedStructure::AddEverything() {
    model.header.SetKind(AnalysisFlag::Dynamic);
    model.header.analysisWord.Set(AnalysisFlag::StaticLoads);
    AddBeam();
    AddColumn();
    AddSectionColumn();
    AddWall();
    AddSectionWall();
    AddShearElement();
    AddLinkCableAndSpring();
    AddIsolator();
    using enum DamperType;
    // The seven types make ten damper records, since the composite adds three and the
    // multi-direction damper two.
    for (DamperType type : {Dashpot, Spring, Maxwell, Voigt, Composite, Mass, MultiDirection}) AddDamper(type);
    AddToggle();
    AddPanel();
}

// The order of the members counts: the folder must exist before the default path is formed, and
// the path before the file is opened. On destruction the file goes before the folder that may hold
// it.
OutputRun::OutputRun(const TestStructure& structure, const std::string& binaryPath)
    : TestRun(structure.Finish(), MakeEnergyGroups),
      path(binaryPath.empty() ? folder.Path("run.BRF") : binaryPath),
      report(model.header,
             [this](std::string_view piece) {
                 text += piece;
                 return true;
             }),
      file(path, File::Mode::Create) {
    // Without static loads the force records are left as the run made them.
    if (!model.header.HasStaticLoads()) return;
    NumberWords(memory.memberForces.beams);
    NumberWords(memory.memberForces.columns);
    NumberWords(memory.memberForces.walls);
    NumberWords(memory.memberForces.links);
}

}  // namespace kovra::kv2
