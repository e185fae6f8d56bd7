#pragma once

#include "kv2/run_context.h"
#include "kv2/solver/nodal_forces.h"

namespace kovra::kv2 {

/// The largest magnitudes of an unbalanced force, or the limits for them, where 0 means that there is none.
struct ForceAndMoment {
    double force = 0.0;
    double moment = 0.0;

    bool ForceExceeds(ForceAndMoment limits) const { return limits.force != 0.0 && force > limits.force; }
    bool MomentExceeds(ForceAndMoment limits) const { return limits.moment != 0.0 && moment > limits.moment; }
};

inline ForceAndMoment TolerancesOf(const ModelHeader& header) {
    return {header.unbalancedForceTol, header.unbalancedMomentTol};
}

/// Which members carry the static load.
inline LateMembers UnderStaticLoad(const ModelHeader& header) {
    return header.Has(AnalysisFlag::IncludeI0) ? LateMembers::Include : LateMembers::Skip;
}

/// The passes over the whole structure of which every analysis is made.
///
/// An equation that no element has marked is linear, and the last solution has balanced it: its unbalanced force
/// counts as 0, which keeps the rounding of the stored forces out of the solution.
class Equilibrium {
public:
    explicit Equilibrium(const RunContext& run) : run_(run), forces_(run.dofs), loads_(run.dofs) {}

    /// Forms [K] anew from the members and the limited supports.
    void FormStructureStiffness(LateMembers late);
    /// Stiffens (+1) or relaxes again (-1) the members that carry the static load downwards.
    void AddInitialForceStiffness(int sign);
    /// Checks a newly formed [K], and asks for a complete decomposition.
    Kv2Message CheckFormation();
    /// Brings the factor matrix up to date with [K].
    Kv2Message DecomposeStiffness();

    /// `increment` = the solution for `unbalance`.
    void SolveUnbalance();
    /// Completes `increment` with the constrained DOFs, and adds it to `displacement`.
    void Move();
    /// Advances the members, without dampers and toggles, by `increment`.
    void UpdateMemberStates(LateMembers late);
    void AssembleRestoringForces();
    /// Whether `UpdateMembersWithForces` may stand for `UpdateMemberStates` followed by `AssembleRestoringForces`,
    /// with the dampers' and toggles' updates and the P-delta forces in between: true when only beams and columns
    /// have restoring forces or pending corrections, and so no member's forces depend on another's state.
    bool UpdatesMembersWithForces() const;
    /// The two passes in one, each member's forces added right after its update. The corrections that the update
    /// leaves pending are gathered on the way too, for the next `FormUnbalance`.
    void UpdateMembersWithForces(LateMembers late);
    /// Forms `unbalance` from the current forces. `MoveChangedSupports` must follow before it is solved.
    void FormUnbalance();
    /// All of the above, for one iteration under a static load. Returns `LduFailure` or `ExcessiveUnbalance` when the
    /// numbers have left the range of the finite.
    Kv2Message IterateUnderStaticLoad();
    /// Lets the next solution take only a part of the unbalanced force. The rest returns with the next
    /// `FormUnbalance`, so this must come after the marks have been cleared.
    void ScaleUnbalance(double factor);

    /// Over the equations that are not fixed.
    ForceAndMoment LargestUnbalance() const;
    bool IsBalanced(ForceAndMoment tolerances) const;
    bool IsFinite() const;

    void UpdateMemberForces(MemberForceStage stage);

private:
    void AssembleLoadVector();

    RunContext run_;
    NodalForces forces_;
    NodalForces loads_;
    bool loadsGathered_ = false;  ///< `loads_` holds the corrections of the last update
};

}  // namespace kovra::kv2
