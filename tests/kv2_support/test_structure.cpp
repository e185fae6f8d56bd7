/*
 * Collects nodes, couplings, axes, stories and hysteresis records in a model, and turns a copy of
 * it into a numbered one with profile and counts. The Add methods return indices that later calls
 * use, so a node must exist before it is coupled or given axes. DOF numbers come into being in
 * Finish: first those that components own, in blocks by kind, then those they share with another
 * node. Masses are set afterwards, on the finished model.
 */
#include "kv2_support/test_structure.h"

#include <algorithm>
#include <string>

#include "formats/hd/kinematic_models.h"
#include "formats/member_kinds.h"
#include "formats/work_sizes.h"
#include "shared/hysteresis/initial_state.h"

namespace kovra::kv2 {
namespace {

/// Gives the next numbers to those components of each node that `select` picks.
template <typename Select>
void NumberComponents(Model& model, Flags<DofFlag> kind, Select select) {
    // A number is the position in dofFlags at which the component's entry is appended, so the
    // order of the calls decides the order of the blocks.
    for (int index = 0; index < std::ssize(model.nodes); ++index) {
        NodeRecord& node = model.nodes[index];
        for (Dof component : kEightDofs) {
            if (!select(node, component)) continue;
            DofFlags flags(component, kind);
            flags.Set(DofFlag::Supernode, node.IsSupernode());
            flags.Set(DofFlag::LocalAxes, node.SystemOf(component) != 0);
            // Saves the equation before the next line replaces it. For a single node with six free
            // components along local axes, the first one has equation 0; afterwards LocalEquation
            // holds 0 and dofNumbers holds 6.
            if (kind.Has(DofFlag::LocalAxes)) node.LocalEquation(component) = node.dofNumbers[component];
            node.dofNumbers[component] = static_cast<int>(model.dofFlags.size());
            model.dofFlags.push_back(flags);
            model.dofNodes.push_back(index);
        }
    }
}

void NumberOwnDofs(Model& model) {
    const auto ofKind = [](DofKind kind, DofSet among = kSixDofSet | kShearDofSet) {
        return [=](const NodeRecord& node, Dof dof) { return among.Has(dof) && node.dofWord.Has(kind, dof); };
    };
    ModelHeader& header = model.header;
    // Numbering counts from the size of this list, so it has to start empty.
    model.dofFlags.clear();
    // Free components come first and prescribed ones next. Together they are the equations, and
    // the independent ones are a leading block that can be factored alone. The dependent DOFs
    // follow behind equationCount.
    NumberComponents(model, {}, ofKind(DofKind::Free));
    header.independentDofCount = static_cast<int>(model.dofFlags.size());
    NumberComponents(model, DofFlag::Prescribed, ofKind(DofKind::Prescribed, kSixDofSet));
    header.equationCount = static_cast<int>(model.dofFlags.size());
    header.prescribedDofCount = header.equationCount - header.independentDofCount;
    NumberComponents(model, DofFlag::MultiCoupled, ofKind(DofKind::MultiCoupled, kSixDofSet));
    // Translations get numbers of their own, as they also depend on the offset from the supernode.
    // Coupled rotations equal the supernode's and take over its number in NumberSharedDofs.
    NumberComponents(model, DofFlag::SuperCoupled, ofKind(DofKind::SuperCoupled, kTranslationSet));
    NumberComponents(model, DofFlag::LocalAxes, [](const NodeRecord& node, Dof dof) {
        return node.SystemOf(dof) != 0 && node.dofWord.FreeOrPrescribed().Has(dof);
    });
    header.dofCount = static_cast<int>(model.dofFlags.size());
    // One entry more than dofCount: components that do not exist get the number dofCount, which
    // thus still has flags to read.
    model.dofFlags.emplace_back();
}

// Needs the numbers from NumberOwnDofs. Nodes are handled by rising index and a master's number is
// read as it stands, so a master that itself shares a number must have the lower index.
void NumberSharedDofs(Model& model) {
    for (NodeRecord& node : model.nodes) {
        for (Dof component : kEightDofs) {
            std::int32_t& number = node.dofNumbers[component];
            if (!node.HasDof(component)) {
                number = model.header.dofCount;
            } else if (node.dofWord.Identical().Has(component)) {
                number = model.nodes[node.MasterNode(component)].dofNumbers[component];
            } else if (IsRotation(component) && node.dofWord.SuperCoupled().Has(component)) {
                number = model.nodes[node.supernode].dofNumbers[component];
            }
        }
    }
    // Comes last, since a term may refer to a component whose number was only just taken over from
    // another node.
    for (CoupledDofRecord& term : model.coupledDofs) {
        term.dofNumber = model.nodes[term.node].dofNumbers[term.flags.Component()];
    }
}

template <typename Parameters>
Parameters UniaxialRecord(HdModel model, float stiffness) {
    Parameters hd;
    hd.name.Assign("U1");
    hd.SetModel(model);
    // The record is passed on as a plain HdRecord, so the length has to tell the size of the full
    // type.
    hd.length = sizeof hd;
    hd.initialStiffness = stiffness;
    return hd;
}

}  // namespace

TestStructure::TestStructure() {
    model.header.analysisWord = {AnalysisFlag::Deform3D, AnalysisFlag::ExternalLoading};
    model.header.dampingWord = DampingFlag::Nonlinear;
}

int TestStructure::AddNode(const Vec3& position, DofSet free, DofSet prescribed) {
    NodeRecord& node = model.nodes.emplace_back();
    node.position = Narrow(position);
    node.dofWord.SetKind(DofKind::Free, free);
    node.dofWord.SetKind(DofKind::Prescribed, prescribed);
    // Names count from one and indices from zero: the first node is N1 and has index 0.
    node.SetName("N" + std::to_string(model.nodes.size()));
    return static_cast<int>(model.nodes.size()) - 1;
}

int TestStructure::AddSupernode(const Vec3& position, DofSet free) {
    const int index = AddNode(position, free);
    model.nodes[index].flags.Set(NodeFlag::Supernode);
    return index;
}

void TestStructure::CoupleToSupernode(int node, int supernode, DofSet components) {
    NodeRecord& slave = model.nodes[node];
    slave.dofWord.SetKind(DofKind::SuperCoupled, components);
    slave.supernode = supernode;
    // Taken from the positions at the time of the call. A node at (3, 4, 0) with its supernode at
    // (1, 1, 0) gets (2, 3, 0).
    slave.offset = Narrow(Vec3(slave.position) - model.nodes[supernode].position);
}

// Writes the terms as one run in coupledDofs, which begins at the component's first record and
// ends at the record without MoreFollow. With two masters the flag is set on the first and clear
// on the second. At least one master is required.
void TestStructure::CoupleToMasters(int node, Dof component, const std::vector<Master>& masters) {
    model.nodes[node].dofWord.SetKind(DofKind::MultiCoupled, component);
    model.nodes[node].FirstCoupledRecord(component) = static_cast<int>(model.coupledDofs.size());
    for (const Master& master : masters) {
        model.coupledDofs.push_back({.flags = {master.component, CoupledFlag::MoreFollow},
                                     .node = master.node,
                                     .coefficient = master.coefficient});
    }
    model.coupledDofs.back().flags.Clear(CoupledFlag::MoreFollow);
}

void TestStructure::MakeIdentical(int node, Dof component, int masterNode) {
    model.nodes[node].dofWord.SetKind(DofKind::Identical, component);
    model.nodes[node].MasterNode(component) = masterNode;
}

void TestStructure::SetLocalAxes(int node, const Axes& axes) {
    const auto system = static_cast<std::uint16_t>(AddCoordSystem(axes));
    model.nodes[node].translationSystem = model.nodes[node].rotationSystem = system;
    model.header.dampingWord.Set(DampingFlag::LocalDofs);
}

int TestStructure::AddCoordSystem(const Axes& axes) {
    // Index 0 is kept for the global system, because a node whose system is 0 counts as having no
    // local axes. The first system added is therefore 1.
    if (model.coordSystems.empty()) model.coordSystems.push_back(CoordSystemRecord::Global());
    model.coordSystems.push_back({.axes = axes.Rows()});
    return static_cast<int>(model.coordSystems.size()) - 1;
}

int TestStructure::AddStory(float height, const Vec3& centre) {
    // Stories do not share floors: the first has floors 0 and 1, the second 2 and 3, with the
    // upper floor first.
    const int upper = static_cast<int>(model.floors.size());
    const Float3 stored = Narrow(centre);
    model.floors.resize(upper + 2);
    model.stories.push_back(
        {.upperFloor = upper, .lowerFloor = upper + 1, .height = height, .centre = {stored[0], stored[1]}});
    return static_cast<int>(model.stories.size()) - 1;
}

ComponentRef TestStructure::Uniaxial(const HdRecord& hd, float divisor) {
    // The state's offset is the size of hdStates before it grows, which is where the new state
    // begins. The space has to exist before InitMemberHdState writes to it.
    const ComponentRef component{model.hdTable.Append(hd), static_cast<std::int32_t>(model.hdStates.size())};
    model.hdStates.resize(model.hdStates.size() + StateBytes(hd));
    InitMemberHdState(model.hdTable, model.hdStates, component.hd, component.state, divisor);
    return component;
}

ComponentRef TestStructure::Elastic(float stiffness) {
    return Uniaxial(UniaxialRecord<UniaxialHd>(HdModel::EL1, stiffness));
}

ComponentRef TestStructure::Bilinear(float stiffness, float yieldForce, float postYieldRatio) {
    auto hd = UniaxialRecord<DegradingBilinearHd>(HdModel::BL2, stiffness);
    hd.yieldForce = Sided::Mirrored(yieldForce);
    // A ratio of 1 keeps the initial stiffness beyond cracking, which leaves yielding as the one
    // bend. With stiffness 100, yield force 2 and ratio 0.1, the line bends at 0.02 and goes on
    // with stiffness 10.
    hd.postCrackRatio = Sided::Both(1);
    hd.postYieldRatio = Sided::Both(postYieldRatio);
    return Uniaxial(hd);
}

Model TestStructure::Finish() const {
    // Works on a copy, so a test can change the structure and finish it again.
    Model finished = model;
    ModelHeader& header = finished.header;
    NumberOwnDofs(finished);
    NumberSharedDofs(finished);
    for (int column = 0; column < header.equationCount; ++column) {
        // In a full profile, column n adds n + 1 entries. Three equations give the pointers 0, 1,
        // 3, 6 when the list starts from 0.
        finished.columnPointers.push_back(finished.columnPointers.back() + column + 1);
    }
    finished.equationMass.resize(header.equationCount);
    // The load vector part below is computed from the member counts, so these are updated first.
    UpdateCounts(finished);
    header.skylineLength = finished.columnPointers.back();
    // The prescribed columns are the last ones, so the factor ends where they begin. With two free
    // equations and one prescribed, the skyline has 6 entries and the factor 3.
    header.factorLength = finished.columnPointers[header.independentDofCount];
    header.loadVectorPart = header.memberCounts.LoadVectorPart();
    header.floorStoryLayout = ComputeFloorStoryLayout(header);
    // A shear element may have two coefficients; spare ones do no harm.
    ForEachMember(finished, [&](const auto& member) { header.pDeltaMemberCount += 2 * IsPDeltaContributor(member); });
    return finished;
}

// Needs a finished model, in which both lists have an entry for the equation. The value and the
// flag are set together, so that the two agree.
void SetMass(Model& model, int equation, float mass) {
    model.equationMass[equation] = mass;
    model.dofFlags[equation].Set(DofFlag::Mass);
}

}  // namespace kovra::kv2
