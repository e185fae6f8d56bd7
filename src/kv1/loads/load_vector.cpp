/*
 * Collects one static load as three runs of numbers: the direct node loads, the total loads and
 * the fixed-end forces of the members. Node loads are broken into components, which `AddComponent`
 * turns into terms on equations and `AddAtEquation` adds to the runs that the load part names.
 * Prescribed displacements skip that way and are written straight into the total. Member forces
 * are written by callers through `Members()`, and `AddTo` finally adds all three runs to a stored
 * vector.
 */
#include "kv1/loads/load_vector.h"

namespace kovra::kv1 {
namespace {

NodeForce NodalResultant(const NodalLoad& load, UnitScale scale) {
    return {scale.force * Vec3(load[Dof::TX], load[Dof::TY], load[Dof::TZ]),
            scale.Moment() * Vec3(load[Dof::RX], load[Dof::RY], load[Dof::RZ])};
}

/// The points of action are given in global coordinates.
NodeForce EccentricResultant(const EccentricLoad& load, const Vec3& nodePosition, UnitScale scale) {
    NodeForce sum;
    const auto add = [&](const Vec3& force, const Vec3& point) {
        sum.force += scale.force * force;
        sum.moment += CrossProduct(scale.length * point - nodePosition, scale.force * force);
    };
    // Each point leaves its coordinate along the force at 0, since that one does not change the
    // moment. A vertical force of -10 at x = 2 on a node at x = 1.5 has a lever of 0.5 and gives a
    // moment of 5 about y.
    add({load.px, 0, 0}, {0, load.yOfPx, load.zOfPx});
    add({0, load.py, 0}, {load.xOfPy, 0, load.zOfPy});
    add({0, 0, load.pz}, {load.xOfPz, load.yOfPz, 0});
    return sum;
}

}  // namespace

int OwnEquation(const NodeRecord& node, Dof component) {
    return node.SystemOf(component) != 0 ? node.LocalEquation(component) : node.dofNumbers[component];
}

Vec3 TranslationAxis(const Model& model, const NodeRecord& node, Dof translation) {
    if (node.translationSystem == 0) return Vec3::Unit(DofAxis(translation));
    return model.coordSystems.at(node.translationSystem).axes[DofAxis(translation)];
}

NodeForce SpreadLoadResultant(const LoadEntry& entry, UnitScale scale) {
    // An area load holds its two sides and then its centre; a line load its two ends.
    const auto& load = entry.As<NodeSpreadLoad>();
    const bool area = entry.type == LoadType::Area;
    // Size and intensity are both in the section's units, so their product needs the force scale
    // alone; the lever is scaled on its own below. Sides of 2 and 3 with an intensity of -5 give a
    // force of -30.
    const double size = area ? double{load.x1} * load.y1 : load.lineLength;
    const Vec3 first(load.x1, load.y1, 0);
    const Vec3 second(load.x2, load.y2, 0);
    const Vec3 force(0, 0, size * load.intensity * scale.force);
    return {force, CrossProduct(scale.length * (area ? second : (first + second) / 2), force)};
}

// `members_` refers to the storage of `memberValues_`, so that vector must be declared first and
// keep its size.
LoadVector::LoadVector(const Model& model, const DofRelations& dofs)
    : model_(model),
      dofs_(dofs),
      direct_(model.header.equationCount),
      total_(model.header.equationCount),
      memberValues_(model.header.memberCounts.LoadVectorPart()),
      members_(MemberForcesIn(memberValues_, model.header.memberCounts)) {}

void LoadVector::AddNodeForces(LoadPart part, int node, const NodeForce& load) {
    for (int axis = 0; axis < 3; ++axis) {
        AddComponent(part, model_.nodes[node], kTranslations[axis], load.force[axis]);
        AddComponent(part, model_.nodes[node], kRotations[axis], load.moment[axis]);
    }
}

void LoadVector::AddAtMemberEnd(LoadPart part, const MemberEnd& end, const NodeForce& load) {
    const Vec3 moment = load.moment + CrossProduct(end.offset, load.force);
    AddNodeForces(part, end.node, {load.force, moment});
    // The panel takes the part of the moment that does work on its distortion. The pairs are
    // crossed: SY goes with the moment about x, and SX with the one about y. A factor of 0 adds
    // nothing.
    AddComponent(part, model_.nodes[end.node], Dof::SY, end.panelFactor * moment.x);
    AddComponent(part, model_.nodes[end.node], Dof::SX, end.panelFactor * moment.y);
}

void LoadVector::AddNodalItem(const LoadItem& item, UnitScale scale) {
    const NodeRecord& node = model_.nodes[item.index];
    for (const LoadEntry& entry : item.entries) {
        if (entry.type == LoadType::Displacement) {
            SetDisplacements(node, entry.As<NodalLoad>(), scale.length);
        } else if (entry.type == LoadType::Force) {
            AddNodeForces(LoadPart::Both, item.index, NodalResultant(entry.As<NodalLoad>(), scale));
        } else if (entry.type == LoadType::Eccentric) {
            AddNodeForces(LoadPart::Both, item.index,
                          EccentricResultant(entry.As<EccentricLoad>(), node.position, scale));
        } else {
            // Takes every type not named above for a line or area load, so a new nodal type needs
            // its own branch before this one.
            AddNodeForces(LoadPart::Both, item.index, SpreadLoadResultant(entry, scale));
        }
    }
}

void LoadVector::AddComponent(LoadPart part, const NodeRecord& node, Dof component, double value) {
    if (value == 0) return;
    const auto addTerms = [&](std::span<const DofTerm> terms) {
        for (const DofTerm& term : terms) AddAtEquation(part, term.dof, term.coefficient * value);
    };
    // One component can feed several equations, each with its own coefficient. If the node has
    // neither the DOF nor a local system for it, the value is dropped.
    if (node.HasDof(component)) {
        addTerms(dofs_.Equations(node.dofNumbers[component]));
    } else if (node.SystemOf(component) != 0) {
        // A node that slides along an inclined axis also takes forces in a global direction that it has no DOF for.
        addTerms(dofs_.LocalEquations(node, component));
    }
}

void LoadVector::AddAtEquation(LoadPart part, int equation, double value) {
    // The two limits differ because the total holds displacements at the prescribed equations, and
    // a force must not be added to those. With 100 equations of which 90 are independent, a load
    // for both parts at equation 95 reaches the direct run alone.
    if (part != LoadPart::Total && equation < model_.header.equationCount) direct_[equation] += value;
    if (part != LoadPart::Direct && equation < model_.header.independentDofCount) total_[equation] += value;
}

void LoadVector::SetDisplacements(const NodeRecord& node, const NodalLoad& values, double toLength) {
    for (Dof dof : kSixDofs) {
        if (values[dof] == 0 || !node.dofWord.Prescribed().Has(dof)) continue;
        // Assigned and not added, so a later entry for the same DOF replaces an earlier one.
        // Rotations have no length in them and are not scaled.
        total_.at(OwnEquation(node, dof)) = values[dof] * (IsTranslation(dof) ? toLength : 1);
    }
}

Vec3 LoadVector::TotalForceAt(const NodeRecord& node) const {
    Vec3 force;
    for (Dof dof : kTranslations) {
        // Prescribed DOFs are left out, as their places in the total hold displacements and not
        // forces.
        if (node.dofWord.Free().Has(dof))
            force += total_.at(OwnEquation(node, dof)) * TranslationAxis(model_, node, dof);
    }
    return force;
}

void LoadVector::Scale(double factor) {
    for (double& value : direct_) value *= factor;
    // Prescribed displacements are scaled along with the forces.
    for (double& value : total_) value *= factor;
    for (float& value : memberValues_) value = static_cast<float>(value * factor);
}

void LoadVector::AddTo(std::span<float> stored, double factor) const {
    // The order of the three runs is the layout of the stored vector. `stored` must have room for
    // twice the equation count plus the member part, as nothing here checks its end.
    auto sum = stored.begin();
    for (double value : direct_) Accumulate(*sum++, factor * value);
    for (double value : total_) Accumulate(*sum++, factor * value);
    for (double value : memberValues_) Accumulate(*sum++, factor * value);
}

}  // namespace kovra::kv1
