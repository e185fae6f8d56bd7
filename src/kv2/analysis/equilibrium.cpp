/*
 * Turns an unbalanced force into a displacement step, and that step into the next unbalanced
 * force, through passes that hand on their results in the run's shared vectors. `unbalance` is
 * solved into `increment`, which moves the displacements and advances the members, whose restoring
 * forces then enter the new `unbalance`. The order matters, because each pass reads what an
 * earlier one stored. `IterateUnderStaticLoad` runs the chain once with separate member passes,
 * while `UpdateMembersWithForces` merges two of them and leaves its gathered corrections for
 * `FormUnbalance`.
 */
#include "kv2/analysis/equilibrium.h"

#include <algorithm>
#include <cmath>

#include "kv2/analysis/limited_supports.h"
#include "kv2/analysis/nodal_balance.h"
#include "kv2/analysis/timer.h"

namespace kovra::kv2 {

void Equilibrium::FormStructureStiffness(LateMembers late) {
    run_.assembler.ClearStiffness();
    for (const auto& group : run_.groups) group->AssembleStiffness(late, StiffnessMode::Tangent);
    AddLimitedSupportStiffness(run_, run_.memory.matrices.stiffness);
}

void Equilibrium::AddInitialForceStiffness(int sign) {
    const double factor = run_.Header().initialForceFactor;
    if (factor == 0.0) return;
    for (const auto& group : run_.groups) group->AddInitialForceStiffness(sign * factor);
}

Kv2Message Equilibrium::CheckFormation() {
    if (const Kv2Message result = run_.solver.CheckPivots(); result != Kv2Message::NormalEnd) return result;
    // A matrix formed anew has to count as changed from equation 0 on; any other answer is
    // reported as a failure.
    return run_.solver.FindFirstChangedEquation() == 0 ? Kv2Message::NormalEnd : Kv2Message::StiffnessNotEstablished;
}

Kv2Message Equilibrium::DecomposeStiffness() {
    if (!run_.solver.NeedsDecomposition()) return Kv2Message::NormalEnd;
    const Timer timer(run_.model.header.cpuTimes.decomposition);
    run_.solver.CopyStiffnessToFactor();
    return run_.solver.DecomposeLdu();
}

void Equilibrium::SolveUnbalance() {
    run_.solver.SolveLdu(run_.vectors.unbalance, run_.vectors.increment);
}

void Equilibrium::Move() {
    const RunVectors& vectors = run_.vectors;
    // The constrained DOFs must be filled in first, because the loop runs over all `dofCount` DOFs
    // and not just the solved equations.
    run_.dofs.ExpandDependentDofs(vectors.increment);
    for (int dof = 0; dof < run_.Header().dofCount; ++dof) {
        vectors.displacement[dof] = static_cast<float>(vectors.displacement[dof] + vectors.increment[dof]);
    }
}

void Equilibrium::UpdateMemberStates(LateMembers late) {
    for (const auto& group : run_.groups) group->AssembleStiffness(late, StiffnessMode::Update);
}

void Equilibrium::AssembleRestoringForces() {
    forces_.Clear();
    for (const auto& group : run_.groups) group->AddRestoringForces(forces_);
    forces_.StoreIn(run_.vectors.restoringForce);
}

bool Equilibrium::UpdatesMembersWithForces() const {
    return std::ranges::all_of(run_.groups, [](const auto& group) {
        switch (group->Kind()) {
            case MemberKind::Beam:
            case MemberKind::Column:
            case MemberKind::Damper:
            case MemberKind::Toggle: return true;
            default: return false;
        }
    });
}

void Equilibrium::UpdateMembersWithForces(LateMembers late) {
    forces_.Clear();
    loadsGathered_ = run_.Header().IsNonlinear();
    if (loadsGathered_) loads_.Clear();
    for (const auto& group : run_.groups) group->UpdateWithForces(late, forces_, loadsGathered_ ? &loads_ : nullptr);
    forces_.StoreIn(run_.vectors.restoringForce);
}

void Equilibrium::FormUnbalance() {
    for (int equation = 0; equation < run_.Header().independentDofCount; ++equation) {
        run_.vectors.unbalance[equation] = IsMarked(run_.model, equation) ? NetForce(run_, equation) : 0.0;
    }
    // This comes after the loop, so that a pending correction also reaches an equation that the
    // loop has set to 0 for want of a mark.
    if (run_.Header().IsNonlinear()) AssembleLoadVector();
    ApplyLimitedSupportForces(run_);
}

void Equilibrium::AssembleLoadVector() {
    if (!loadsGathered_) {
        loads_.Clear();
        for (const auto& group : run_.groups) group->AddElementLoads(loads_);
    }
    // Gathered corrections serve one unbalance only: with the flag down, another call without a
    // merged update in between collects them from the groups again.
    loadsGathered_ = false;
    loads_.AddTo(run_.vectors.unbalance, -1.0);
}

Kv2Message Equilibrium::IterateUnderStaticLoad() {
    if (const Kv2Message result = DecomposeStiffness(); result != Kv2Message::NormalEnd) return result;
    CpuTimes& times = run_.model.header.cpuTimes;
    {
        const Timer timer(times.substitution);
        SolveUnbalance();
        Move();
    }
    const Timer timer(times.elements);
    UpdateMemberStates(UnderStaticLoad(run_.Header()));
    AssembleRestoringForces();
    UpdateLimitedSupports(run_);
    ClearPrescribedIncrement(run_);
    FormUnbalance();
    return IsFinite() ? Kv2Message::NormalEnd : Kv2Message::ExcessiveUnbalance;
}

void Equilibrium::ScaleUnbalance(double factor) {
    for (int equation = 0; equation < run_.Header().independentDofCount; ++equation) {
        double& unbalance = run_.vectors.unbalance[equation];
        // The mark makes the next `FormUnbalance` compute the net force here instead of 0, or the
        // part held back would be lost. Of an unbalance of 200 with a factor of 0.001, 0.2 is
        // solved now and the other 199.8 has to come back that way.
        if (unbalance != 0.0) run_.model.dofFlags[equation].Set(DofFlag::ElementMark);
        unbalance *= factor;
    }
}

ForceAndMoment Equilibrium::LargestUnbalance() const {
    ForceAndMoment largest;
    for (int equation = 0; equation < run_.Header().independentDofCount; ++equation) {
        if (IsFixed(run_.model, equation)) continue;
        double& value = IsTranslation(run_.model.dofFlags[equation].Component()) ? largest.force : largest.moment;
        // `std::max` keeps its first argument when the second is NaN, so a NaN does not show in
        // the result; `IsFinite` is the test that finds it.
        value = std::max(value, std::abs(run_.vectors.unbalance[equation]));
    }
    return largest;
}

bool Equilibrium::IsBalanced(ForceAndMoment tolerances) const {
    const ForceAndMoment largest = LargestUnbalance();
    // With tolerances of 10 for force and 0 for moment, a largest force of 10 and a moment of 500
    // still pass, provided that no support has changed.
    return !largest.ForceExceeds(tolerances) && !largest.MomentExceeds(tolerances) && !AnySupportChanged(run_.model);
}

bool Equilibrium::IsFinite() const {
    const auto finite = [](auto values) {
        return std::ranges::all_of(values, [](auto value) { return std::isfinite(value); });
    };
    return finite(run_.vectors.displacement) && finite(run_.vectors.restoringForce) && finite(run_.vectors.unbalance);
}

void Equilibrium::UpdateMemberForces(MemberForceStage stage) {
    for (const auto& group : run_.groups) group->UpdateMemberForces(stage);
}

}  // namespace kovra::kv2
