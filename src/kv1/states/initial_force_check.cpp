/*
 * Checks the initial forces of each member that is not faulty against its hysteresis states, and
 * copies the resulting forces into the records of beams and columns and the blocks of multi-spring
 * walls. The walk over the members picks a Check overload by kind, which passes the springs,
 * sections and shear rings to a shared state manager. Their faults gather in one set, which is
 * emptied after each member and printed as a single message. Axial springs go first where bending,
 * shear or torsion depends on them, because the axial force is an input to those checks.
 */
#include <utility>

#include "kv1/members/member_title.h"
#include "kv1/states/state_stages.h"
#include "shared/hysteresis/state_manager.h"

namespace kovra::kv1 {
namespace {

// The order of the tests is the priority: a member with both AxialTension and Unacceptable reports
// the tension. Any fault not named here falls through to InitialForceOverYield, so the set must
// not be empty.
Kv1Message MessageOf(InitialForceFaults faults) {
    if (faults.Has(InitialForceFault::AxialTension)) return Kv1Message::InitialAxialTension;
    if (faults.Has(InitialForceFault::AxialOutOfRange)) return Kv1Message::InitialAxialForceOutOfRange;
    return faults.Has(InitialForceFault::Unacceptable) ? Kv1Message::InitialForceUnbalanced
                                                       : Kv1Message::InitialForceOverYield;
}

class InitialForceCheck {
public:
    InitialForceCheck(Model& model, MessageLog& log) : model_(model), log_(log) {
        states_.Attach(model.hdTable, model.hdStates);
        states_.SetNoRollback(true);
    }

    void Run() {
        ForEachMember(model_, [this](auto& member) {
            if (IsFaulty(member)) return;
            Check(member);
            // Taking the set out leaves it empty, so that no fault is carried over to the next
            // member.
            const InitialForceFaults faults = std::exchange(faults_, {});
            if (faults.Any()) log_.PrintMessage(MessageOf(faults), MemberTitle(model_, member));
        });
    }

private:
    /// Returns the force that the spring carries afterwards.
    float Spring(ComponentRef spring, float axialForce = 0) {
        // A component without HD, such as a pinned end, yields no force and no fault.
        if (spring.hd == kNoHd) return 0;
        faults_ |= states_.CheckInitialForce(spring.state, axialForce);
        return states_.State(spring.state).force;
    }

    const SectionHead& Section(ComponentRef section) {
        faults_ |= states_.CheckSectionInitialForce(section.state);
        return states_.Section(section.state).head;
    }

    void Ring(ComponentRef ring) { faults_ |= states_.CheckMultiShearInitialForce(ring.state); }

    void Check(BeamRecord& beam) {
        BeamEndForces& forces = beam.forces;
        // Without an axial spring, the axial force already in the record goes into the checks
        // below.
        if (beam.flags.Has(BeamFlag::Axial)) forces.axial = Spring(beam.axial);
        for (int end : kBothEnds) {
            if (beam.HasFlexural(end)) forces.moment[end] = Spring(beam.flexural[end], forces.axial);
        }
        if (beam.flags.Has(BeamFlag::Torsion)) forces.torsion = Spring(beam.torsion, forces.axial);
        // The shear force is not kept; the call serves to gather faults.
        if (beam.flags.Has(BeamFlag::Shear)) Spring(beam.shear, forces.axial);
    }

    void CheckEnds(ColumnRecord& column) {
        ColumnEndForces& forces = column.forces;
        // In a multi-spring column this spring is checked for its faults, but the forces come from
        // the sections. Otherwise its force is stored at end 2 alone, as 0 if there is no axial
        // spring.
        const float springForce = column.flags.Has(ColumnFlag::Axial) ? Spring(column.axial) : 0;
        if (column.flags.Has(ColumnFlag::MultiSpring)) {
            for (int end : kBothEnds) {
                const SectionHead& head = Section(column.Section(end));
                forces.axial[end] = head.axialForce.value;
                forces.momentX[end] = head.moment1.value;
                forces.momentY[end] = head.moment2.value;
            }
            return;
        }
        forces.axial[kEnd2] = springForce;
        for (int plane : kBothPlanes) {
            for (int end : kBothEnds) {
                if (!column.HasFlexural(plane, end)) continue;
                forces.Moment(plane)[end] = Spring(column.Flexural(plane, end), springForce);
            }
        }
    }

    void Check(ColumnRecord& column) {
        CheckEnds(column);
        // Both branches of CheckEnds fill end 2, so it has to run before this read.
        const float axialForce = column.forces.axial[kEnd2];
        if (column.flags.Has(ColumnFlag::BiaxialShear)) {
            Ring(column.BiaxialShear());
        } else if (column.flags.Has(ColumnFlag::UniaxialShear)) {
            for (int plane : kBothPlanes) {
                if (column.HasPlane(plane)) Spring(column.shear[plane], axialForce);
            }
        }
        if (column.flags.Has(ColumnFlag::Torsion)) column.forces.torsion = Spring(column.torsion, axialForce);
    }

    void Check(WallRecord& wall) {
        float axialForce = 0;
        if (wall.flags.Has(WallFlag::MultiSpring)) {
            // The block is a reference into the element data, so the targets are stored without a
            // separate write.
            WallMsBlock& block = model_.elementData.MsBlock(wall);
            for (int end : kBothEnds) {
                const SectionHead& head = Section(wall.flexural[end]);
                block.targetAxial[end] = head.axialForce.value;
                block.targetMoment[end] = head.moment1.value;
            }
            axialForce = block.targetAxial[kEnd2];
        } else {
            axialForce = Spring(wall.axial);
            if (!wall.flags.Has(WallFlag::BasePin)) Spring(wall.flexural[kEnd1], axialForce);
            Spring(wall.flexural[kEnd2], axialForce);
        }
        Spring(wall.shear, axialForce);
    }

    void Check(ShearElementRecord& element) {
        for (int pair : kBothPairs) {
            if (element.HasAxial(pair)) Spring(element.Axial(pair));
        }
    }

    void Check(MemberOfKind<LinkRecord, CableRecord> auto& member) { Spring(member.axial); }
    void Check(SpringRecord& spring) { Spring(spring.spring); }

    void Check(IsolatorRecord& isolator) {
        // This message bypasses the gathered faults, so an isolator can print it as well as a
        // fault message.
        const bool unloaded = Spring(isolator.axial) == 0 && !model_.header.HasStaticLoads();
        if (unloaded && isolator.flags.Has(IsolatorFlag::NeedsInitialPressure)) {
            log_.PrintMessage(Kv1Message::SliderNeedsPressure, MemberTitle(model_, isolator));
        }
        Ring(isolator.shear);
    }

    /// These take no initial forces.
    void Check(MemberOfKind<DamperRecord, ToggleRecord, PanelRecord> auto&) {}

    Model& model_;
    MessageLog& log_;
    HdStateManager states_;
    InitialForceFaults faults_;  ///< of the member at hand
};

}  // namespace

void CheckInitialForces(Model& model, MessageLog& log) {
    InitialForceCheck(model, log).Run();
}

}  // namespace kovra::kv1
