/*
 * Turns the loads given for one member into its fixed-end forces and into equivalent loads on its
 * nodes. `AddMemberItem` chooses by kind: beams, columns and links gather their entries in one
 * `LineMemberLoad`, while walls, cables, springs and isolators are worked off entry by entry. An
 * entry that gives a deformation becomes the force that takes it out, found from the initial
 * stiffness, so the member states must be set up before. `WallCornerLoads` and `SpringEnds` hold
 * the geometry that carries member forces to the nodes.
 */
#include "kv1/loads/member_loads.h"

#include "kv1/loads/line_member_load.h"
#include "kv1/loads/member_stiffness.h"
#include "shared/geometry/member_axes.h"

namespace kovra::kv1 {
namespace {

/// The axial line between the faces of a wall.
BendingSpan WallSpan(const Model& model, const WallRecord& wall) {
    BendingSpan span{.clearLength = wall.clearHeight, .pinned = {wall.flags.Has(WallFlag::BasePin), false}};
    span.rigidity = wall.flags.Has(WallFlag::MultiSpring) ? SectionRigidities(model, wall.flexural, kPlaneX)
                                                          : SpringRigidities(model, wall.flexural);
    // The shear spring relates the sum of the end moments to the shear strain: its k0 is GA·H0.
    if (const double shear = InitialStiffness(model, wall.shear); shear != 0) {
        // For equal rigidities EI this is the usual 12·EI / (GA·H0²). With EI = 100 at both ends,
        // H0 = 2 and a k0 of 600, GA is 300 and the ratio is 6·200 / (600·2) = 1. Without shear
        // stiffness the ratio keeps its default, which avoids a division by 0.
        span.shearRatio = 6 * (span.rigidity[kEnd1] + span.rigidity[kEnd2]) / (shear * wall.clearHeight);
    }
    return span;
}

double WallAxialStiffness(const Model& model, const WallRecord& wall) {
    if (!wall.flags.Has(WallFlag::MultiSpring)) return InitialStiffness(model, wall.axial);
    // The section gives a rigidity that still has to be divided by a length, while the axial
    // spring of other walls already gives a stiffness.
    return SectionAxialRigidity(model, wall.flexural) /
           (wall.flags.Has(WallFlag::FullSpan) ? wall.height : wall.clearHeight);
}

void AddWallLoads(const Model& model, int index, const LoadEntry& entry, UnitScale scale, LoadVector& vector) {
    const WallRecord& wall = model.walls[index];
    const auto& given = entry.As<WallEndLoad>();
    BendingPlane plane(WallSpan(model, wall));
    WallEndLoad forces;
    if (entry.type == LoadType::Force) {
        plane.AddEndForces(
            {given.mb * scale.Moment(), given.qb * scale.force, given.mt * scale.Moment(), given.qt * scale.force});
        forces.nb = given.nb * scale.force;
        forces.nt = given.nt * scale.force;
    } else {
        // The fields of a force entry are reused here: the moments hold rotations, which have no
        // length to scale, and the shears hold displacements.
        plane.AddEndDeformations({given.mb, given.qb * scale.length, given.mt, given.qt * scale.length});
        // Both ends get the same force, from the sum of the two deformations: a stiffness of 1000
        // with 0.002 and 0.001 gives -3.
        forces.nb = forces.nt =
            static_cast<float>(-WallAxialStiffness(model, wall) * (given.nb + given.nt) * scale.length);
    }
    // Comes after the end values are entered and before they are read out, so that the stored
    // forces and the corner loads both follow from the released state.
    plane.ReleasePinsAndRollers();
    InitialBending bending;
    plane.AddTo(bending);
    forces = {forces.nb,
              forces.nt,
              bending.spring1.moment,
              bending.spring1.shear,
              bending.spring2.moment,
              bending.spring2.shear};

    WallForceRecord& stored = vector.Members().walls[index];
    // Added and not assigned, because a wall can have several entries.
    for (int end : kBothEnds) {
        stored.initialAxial[end] += end == kEnd1 ? forces.nb : forces.nt;
        stored.initialMoment[end] += bending.AtSpring(end).moment;
        stored.initialShear[end] += bending.AtSpring(end).shear;
    }
    const std::array<Vec3, 4> loads = WallCornerLoads(model, wall, forces);
    for (int corner = 0; corner < 4; ++corner)
        vector.AddNodeForces(LoadPart::Total, wall.nodes[corner], {loads[corner]});
}

/// The force of a single component: the one that is given, or the one that takes out the deformation given.
double ComponentForce(const LoadEntry& entry, double stiffness, double toForce, double toDeformation) {
    const float value = entry.As<SingleLoad>().value;
    // The minus sign makes the force oppose the deformation: 0.01 on a stiffness of 500 gives -5.
    // Rotational springs pass 1 as `toDeformation`.
    return entry.type == LoadType::Force ? value * toForce : -stiffness * value * toDeformation;
}

void AddCableLoads(const Model& model, int index, const LoadEntry& entry, UnitScale scale, LoadVector& vector) {
    const CableRecord& cable = model.cables[index];
    const double force = ComponentForce(entry, InitialStiffness(model, cable.axial), scale.force, scale.length);
    Accumulate(vector.Members().cables[index], force);
    const CableData data = model.elementData.Read(cable);
    for (std::size_t i = 0; i < data.nodes.size(); ++i) {
        // The nodes get the force with its sign reversed, each by its own coefficient, so a cable
        // that runs over several nodes loads all of them.
        vector.AddNodeForces(LoadPart::Total, data.nodes[i], {-force * Vec3(data.coefficients[i])});
    }
}

void AddSpringLoads(const Model& model, int index, const LoadEntry& entry, UnitScale scale, LoadVector& vector) {
    const SpringRecord& spring = model.springs[index];
    const double stiffness = InitialStiffness(model, spring.spring);
    // A rotational spring holds a moment, so it takes the moment scale, and its deformation is an
    // angle.
    const double force = spring.flags.HasAny(SpringFlag::Translational)
                             ? ComponentForce(entry, stiffness, scale.force, scale.length)
                             : ComponentForce(entry, stiffness, scale.Moment(), 1);
    Accumulate(vector.Members().springs[index], force);
    for (const SpringEnd& end : SpringEnds(model, spring)) {
        vector.AddAtMemberEnd(LoadPart::Total, end.attachment, force * end.unitLoad);
    }
}

/// The two shears and the axial force, as x, y and z.
Vec3 IsolatorForces(const Model& model, const IsolatorRecord& isolator, const LoadEntry& entry, UnitScale scale) {
    const auto& given = entry.As<IsolatorLoad>();
    if (entry.type == LoadType::Force) return scale.force * Vec3(given.qx, given.qy, given.f0);
    // The two shear directions are coupled through `xy`, so a displacement along x alone can also
    // give a force along y. The matrix comes from the isolator's state and not from its record.
    const IsolatorMatrix k = RecordAt<IsolatorHead>(model.hdStates, isolator.shear.state).isolatorMatrix;
    return -scale.length * Vec3(k.xx * given.qx + k.xy * given.qy, k.xy * given.qx + k.yy * given.qy,
                                InitialStiffness(model, isolator.axial) * given.f0);
}

void AddIsolatorLoads(const Model& model, int index, const LoadEntry& entry, UnitScale scale, LoadVector& vector) {
    const IsolatorRecord& isolator = model.isolators[index];
    const Vec3 forces = IsolatorForces(model, isolator, entry, scale);
    IsolatorInitialForce& stored = vector.Members().isolators[index];
    Accumulate(stored.axial, forces.z);
    Accumulate(stored.shearX, forces.x);
    Accumulate(stored.shearY, forces.y);

    // The forces act in the shear plane, which lies between the nodes.
    const Vec3 onUpper(-forces.x, -forces.y, forces.z);
    const auto zones = isolator.flags.Has(IsolatorFlag::RigidZones) ? isolator.rigidZones : std::array<float, 2>{};
    // The offsets lead from each node to the shear plane, so the shear also gives the nodes a
    // moment. A shear of 10 along x with an upper zone of 0.5 puts -10 on the upper node and a
    // moment of 5 about y.
    vector.AddAtMemberEnd(LoadPart::Total, {isolator.nodes[kEnd2], {0, 0, -zones[kEnd2]}}, {onUpper});
    // The other side of a one-node isolator has no node to load.
    if (isolator.flags.Has(IsolatorFlag::OneNode)) return;
    vector.AddAtMemberEnd(LoadPart::Total, {isolator.nodes[kEnd1], {0, 0, zones[kEnd1]}}, {-onUpper});
}

/// The axis along or about which a spring acts that does not lie across its line.
Vec3 SpringAxis(const Model& model, const SpringRecord& spring, const DeviceData& data) {
    const int axis = DeviceSystemAxis(spring.flags);
    // These springs follow a direction stored with the element; the others use one axis of a local
    // or of the global system.
    if (spring.flags.HasAny({SpringFlag::AlongLine, SpringFlag::AboutLine})) return data.direction;
    return spring.flags.Has(SpringFlag::LocalSystem) ? Vec3(model.coordSystems.at(data.coordSystem).axes[axis])
                                                     : Vec3::Unit(axis);
}

}  // namespace

void AddMemberItem(const Model& model, MemberKind kind, const LoadItem& item, UnitScale scale, LoadVector& vector) {
    bool active = false;
    VisitMemberArray(model, kind, [&](const auto& members) { active = IsActive(members[item.index]); });
    // A load on an inactive member is dropped without a message.
    if (!active) return;

    if (kind == MemberKind::Beam || kind == MemberKind::Column || kind == MemberKind::Link) {
        LineMemberLoad load(DescribeLineMember(model, kind, item.index));
        for (const LoadEntry& entry : item.entries) load.AddEntry(entry, scale);
        // `Finish` must come after the last entry, since it hands over the loads of all entries at
        // once.
        return load.Finish(vector);
    }
    for (const LoadEntry& entry : item.entries) {
        if (kind == MemberKind::Wall) AddWallLoads(model, item.index, entry, scale, vector);
        if (kind == MemberKind::Cable) AddCableLoads(model, item.index, entry, scale, vector);
        if (kind == MemberKind::Spring) AddSpringLoads(model, item.index, entry, scale, vector);
        if (kind == MemberKind::Isolator) AddIsolatorLoads(model, item.index, entry, scale, vector);
    }
}

std::array<Vec3, 4> WallCornerLoads(const Model& model, const WallRecord& wall, const WallEndLoad& forces) {
    const Axes axes = MemberAxes(wall, model.elementData.Read(wall));
    const Vec3 up = wall.flags.Has(WallFlag::Inclined) ? axes.z : Vec3::Unit(2);
    std::array<Vec3, 4> loads;
    for (int end : kBothEnds) {
        const bool base = end == kEnd1;
        const double shear = base ? forces.qb : forces.qt;
        // The forces at the base and at the top point in opposite directions for values of the
        // same sign, so equal axial forces and shears leave no net force on the wall.
        const Vec3 resultant = base ? shear * axes.x - forces.nb * up : forces.nt * up - shear * axes.x;
        // The moment at the level of the corners, as a pair of forces on them.
        const double couple = (base ? forces.mb : forces.mt) * double{wall.inverseWidths[end]} -
                              shear * wall.rigidZones[end] * wall.clearHeight;
        // The weights split the resultant between the two corners, and the couple adds equal and
        // opposite forces to them. A moment of 20 without shear on a width of 4 gives a couple of
        // 5: 5 against `up` on the left and 5 along it on the right.
        loads[base ? kLowerLeft : kUpperLeft] = wall.cornerWeights[end][0] * resultant - couple * up;
        loads[base ? kLowerRight : kUpperRight] = wall.cornerWeights[end][1] * resultant + couple * up;
    }
    return loads;
}

std::vector<SpringEnd> SpringEnds(const Model& model, const SpringRecord& spring) {
    const DeviceData data = model.elementData.Read(spring);
    // The deformation of the spring is the work of these on the motions of its ends.
    std::array<NodeForce, 2> gradient;
    if (spring.flags.Has(SpringFlag::AcrossLine)) {
        const ShearDeviceAxes& axes = data.acrossLine;
        gradient = {{{axes.direction, axes.levers[kEnd1]}, {-Vec3(axes.direction), axes.levers[kEnd2]}}};
    } else {
        const Vec3 axis = SpringAxis(model, spring, data);
        gradient[kEnd1] = spring.flags.HasAny(SpringFlag::Translational) ? NodeForce{axis} : NodeForce{{}, axis};
        // Moving both ends together does not deform the spring, so the second end is the exact
        // opposite of the first.
        gradient[kEnd2] = -1 * gradient[kEnd1];
    }
    // Without the flag, a positive force pushes the ends apart: for an axis that points up from
    // the first end to the second, the first gets -1 and the second +1 along it.
    const double sign = spring.flags.Has(SpringFlag::Reversed) ? 1 : -1;
    std::vector<SpringEnd> ends;
    for (int end : kBothEnds) {
        ends.push_back({{spring.nodes[end], data.endOffsets.offsets[end]}, sign * gradient[end]});
        // A one-node spring returns its first end alone, and `load_paths.cpp` tells a grounded
        // spring by that size of 1.
        if (spring.flags.Has(SpringFlag::OneNode)) break;
    }
    return ends;
}

}  // namespace kovra::kv1
