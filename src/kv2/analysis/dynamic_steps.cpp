/*
 * Advances a dynamic analysis by one time step, solving for the displacement increment and
 * deriving velocity and acceleration from it by Newmark's relations. FormEffectiveMatrix adds mass
 * and damping to a copy of [K] for the solves. BeginStep turns loads, ground and support motions
 * and the known part of the motion into the unbalance, solves and moves the structure. Correct
 * then solves for what is still out of balance and gathers the corrections, and EndStep puts the
 * total of the step back into the increment vector. The run's vectors carry the state between
 * these calls, so their order matters.
 */
#include "kv2/analysis/dynamic_steps.h"

#include <algorithm>

#include "kv2/analysis/effective_damping.h"
#include "kv2/analysis/limited_supports.h"
#include "kv2/analysis/nodal_balance.h"
#include "kv2/state/ground_motion.h"

namespace kovra::kv2 {
namespace {

// An equation without mass gets no velocity or acceleration of its own unless the header asks for
// equilibrium at all of them. The answer changes when a support is freed or fixed.
bool HasOwnMotion(const Model& model, int equation) {
    const DofFlags flags = model.dofFlags[equation];
    return !flags.Has(DofFlag::Fixed) &&
           (flags.Has(DofFlag::Mass) || model.header.Has(DampingFlag::EquilibriumAtAllDofs));
}

}  // namespace

void StartGroundMotion(const RunContext& run, const DofArray<float>& before) {
    const Model& model = run.model;
    if (!model.header.IsDynamic()) return;
    for (int i = 0; i < model.header.independentDofCount; ++i) {
        if (!HasOwnMotion(model, i)) continue;
        // Accelerations are relative to the ground, so a jump of the ground is taken off to keep
        // the absolute value. If the ground goes from 0.2 to 0.5, the relative acceleration falls
        // by 0.3.
        run.vectors.acceleration[i] -=
            GroundComponent(model, i, model.header.groundValues) - GroundComponent(model, i, before);
    }
    run.dofs.ExpandDependentDofs(run.vectors.acceleration);
}

// The work vectors get their size once and are reused in every step. The damper group may be null,
// so each use of it is tested first.
DynamicSteps::DynamicSteps(const RunContext& run, Equilibrium& equilibrium, const InputRecords& input)
    : run_(run),
      header_(run.model.header),
      c_(header_.integrationConstants),
      matrices_(run.memory.matrices),
      equilibrium_(equilibrium),
      input_(input),
      dampers_(FindGroup(run.groups, MemberKind::Damper)),
      forces_(run.dofs),
      motion_(header_.equationCount),
      movingPart_(header_.equationCount),
      product_(header_.equationCount),
      savedIncrement_(header_.equationCount),
      takesPart_(header_.equationCount),
      apartBefore_(header_.equationCount + 1),
      supportMotions_(header_.prescribedDofCount) {}

// Prescribed equations lie after the independent ones and take part in damping while support input
// moves them.
bool DynamicSteps::TakesPart(int equation) const {
    return HasOwnMotion(run_.model, equation) || (equation >= header_.independentDofCount && header_.HasSupportInput());
}

void DynamicSteps::FormEffectiveMatrix() {
    run_.solver.CopyStiffnessToFactor();
    const SkylineMatrix& factor = matrices_.factor;
    // Columns before this one get no mass or damping terms here, so this relies on their earlier
    // contents still being valid.
    const int first = header_.firstChangedEquation;
    if (c_.aK != 0.0 || !matrices_.damping.Empty()) AddMatrixDampingTerms(first);
    for (int column = first; column < factor.Size(); ++column) {
        factor.Diagonal(column) += c_.massOnIncrement * MassOf(run_.model, column);
    }
    // These are the factors that turn a displacement increment into changes of velocity and
    // acceleration, the same as in DynamicStep.
    if (dampers_) dampers_->AddDampingTerms(run_.assembler.Effective(), {.damping = c_.c3, .mass = c_.c0});
}

void DynamicSteps::AddMatrixDampingTerms(int first) {
    const SkylineMatrix& factor = matrices_.factor;
    // The supports may have been freed or fixed since the last call.
    for (int i = first; i < factor.Size(); ++i) takesPart_[i] = TakesPart(i);
    // The constants are read once: a store into the factor could change them, as far as the compiler knows.
    ScaleAndAddDamping(factor, matrices_.damping, takesPart_, apartBefore_, first, c_.stiffnessOnIncrement, c_.c3);
}

void DynamicSteps::AddMatrixDamping(std::span<const double> motion, std::span<double> force) {
    if (c_.aK == 0.0 && matrices_.damping.Empty()) return;
    const int size = static_cast<int>(force.size());
    const std::span<double> moving = std::span(movingPart_).first(size);
    // Equations that take no part are left out on both sides: their motion is zeroed here, and
    // their rows are skipped when the product is added to the force.
    for (int i = 0; i < size; ++i) moving[i] = TakesPart(i) ? motion[i] : 0.0;
    // The solver adds to the product, so what the last call left must go first.
    std::ranges::fill(product_, 0.0);
    if (c_.aK != 0.0) run_.solver.AddProduct(matrices_.stiffness, c_.aK, moving, product_);
    if (!matrices_.damping.Empty()) run_.solver.AddProduct(matrices_.damping, 1.0, moving, product_);
    for (int i = 0; i < size; ++i) {
        if (TakesPart(i)) force[i] += product_[i];
    }
}

RunEnd DynamicSteps::BeginStep() {
    DynamicStep();
    return {};
}

void DynamicSteps::FormDynamicLoad() {
    const RunVectors& vectors = run_.vectors;
    for (Dof direction : kSixDofs) header_.groundValues[direction] += header_.groundIncrements[direction];
    for (int i = 0; i < header_.independentDofCount; ++i) {
        const double mass = MassOf(run_.model, i);
        if (mass == 0.0 || IsFixed(run_.model, i)) continue;
        // The terms are added to the unbalance, so what the last step left out of balance is
        // carried into this solve. The ground enters by its increment, since its earlier
        // acceleration has been accounted for already.
        vectors.unbalance[i] +=
            mass * (c_.massOnAcceleration * vectors.acceleration[i] + c_.massOnVelocity * vectors.velocity[i] -
                    GroundComponent(run_.model, i, header_.groundIncrements));
    }
    AddDampingPredictor();
    AddStepLoads();
    // Comes before the support motions, which write the prescribed increments that a later
    // clearing would lose.
    ClearPrescribedIncrement(run_);
    if (header_.HasSupportInput()) AddSupportMotions();
}

void DynamicSteps::AddDampingPredictor() {
    const RunVectors& vectors = run_.vectors;
    const auto combine = [&](double onVelocity, double onAcceleration) {
        for (int i = 0; i < header_.independentDofCount; ++i) {
            motion_[i] = onVelocity * vectors.velocity[i] + onAcceleration * vectors.acceleration[i];
        }
    };
    // The velocity change is c3·du - (c4·v + c5·a). The bracket is known before the solve, so its
    // damping force moves to the right-hand side with a plus sign.
    combine(c_.c4, c_.c5);
    AddMatrixDamping(motion_, vectors.unbalance);
    if (!dampers_) return;

    const ProductSink sink(run_.model, motion_, vectors.unbalance);
    dampers_->AddDampingTerms(sink, {.damping = 1.0});
    if (!header_.Has(ComponentKind::MassDamper)) return;
    // Refills the same vector with the known part of the acceleration change. The sink is used
    // again afterwards, so this relies on it reading the vector itself and not an earlier copy.
    combine(c_.c1, c_.c2);
    dampers_->AddDampingTerms(sink, {.mass = 1.0});
}

/// The loads of the loading points, and the forces of the devices that act as loads.
void DynamicSteps::AddStepLoads() {
    const std::span<const float> increments = input_.Increments(InputFile::LD);
    // Devices can act as loads without any load record, so the shortcut needs dampers and toggles
    // to be absent too.
    if (increments.empty() && !dampers_ && run_.model.toggles.empty()) return;
    forces_.Clear();
    for (std::size_t i = 0; i < increments.size(); ++i) {
        forces_.AddDofLoad(run_.model.ldPoints[i].dofNumber, increments[i]);
    }
    for (const auto& group : run_.groups) group->AddStepDamperForces(forces_);
    forces_.AddTo(run_.vectors.externalForce);
    const std::span<const double> loads = forces_.OnEquations();
    for (int i = 0; i < header_.independentDofCount; ++i) {
        // The external force above receives the loads in full, but a fixed equation must not bring
        // them into the solve.
        if (!IsFixed(run_.model, i)) run_.vectors.unbalance[i] += loads[i];
    }
}

void DynamicSteps::ReadSupportMotions() {
    std::ranges::fill(supportMotions_, SupportMotion{});
    const auto read = [this](InputFile file, double SupportMotion::*quantity) {
        const std::span<const float> increments = input_.Increments(file);
        for (std::size_t i = 0; i < increments.size(); ++i) {
            // One input point can drive several equations by shares: an increment of 0.02 with a
            // share of 0.5 adds 0.01. Contributions add up, which is why the motions are reset
            // first.
            for (const auto [equation, share] : run_.dofs.Equations(run_.model.multiPoints[i].dofNumber)) {
                const int support = equation - header_.independentDofCount;
                // A negative index means an independent equation, which has no prescribed motion
                // to store.
                if (support >= 0) supportMotions_[support].*quantity += share * increments[i];
            }
        }
    };
    read(InputFile::RD, &SupportMotion::displacement);
    read(InputFile::RV, &SupportMotion::velocity);
    read(InputFile::RA, &SupportMotion::acceleration);
}

/// What no record gives follows by Newmark's relations from the displacement, else the acceleration, else the velocity.
void DynamicSteps::CompleteSupportMotion(int equation, SupportMotion& change) const {
    const double v = run_.vectors.velocity[equation];
    const double a = run_.vectors.acceleration[equation];
    // The displacement is settled first, because the other two are derived from it. With c0 = 100,
    // c1 = 20, c2 = 2, v = 0.03 and a = 0.1, an acceleration change of 0.2 gives (0.2 + 0.6 +
    // 0.2)/100 = 0.01.
    if (!header_.HasInput(InputFile::RD)) {
        change.displacement = header_.HasInput(InputFile::RA) ? (change.acceleration + c_.c1 * v + c_.c2 * a) / c_.c0
                                                              : (change.velocity + c_.c4 * v + c_.c5 * a) / c_.c3;
    }
    if (!header_.HasInput(InputFile::RV)) change.velocity = c_.c3 * change.displacement - c_.c4 * v - c_.c5 * a;
    if (!header_.HasInput(InputFile::RA)) change.acceleration = c_.c0 * change.displacement - c_.c1 * v - c_.c2 * a;
}

void DynamicSteps::AddSupportMotions() {
    const RunVectors& vectors = run_.vectors;
    const int firstSupport = header_.independentDofCount;
    ReadSupportMotions();
    for (int equation = firstSupport; equation < header_.equationCount; ++equation) {
        SupportMotion& change = supportMotions_[equation - firstSupport];
        // Must run before the velocity and acceleration are advanced below, as it needs their
        // values at the start of the step.
        CompleteSupportMotion(equation, change);
        vectors.increment[equation] = change.displacement;
        vectors.velocity[equation] += vectors.velocityIncrement[equation] = change.velocity;
        vectors.acceleration[equation] += change.acceleration;
        SubtractSupportColumn(run_, matrices_.stiffness, equation, change.displacement);
        // The support's velocity change also loads the free rows above it through damping, both
        // the part proportional to [K] and the stored matrix.
        for (int row = matrices_.stiffness.TopRow(equation); row < firstSupport; ++row) {
            if (!TakesPart(row)) continue;
            const double stored = matrices_.damping.Empty() ? 0.0 : matrices_.damping.At(row, equation);
            vectors.unbalance[row] -= change.velocity * (c_.aK * matrices_.stiffness.At(row, equation) + stored);
        }
        // Keeps the acceleration change for the mass terms of the dampers after the loop.
        motion_[equation] = change.acceleration;
    }
    if (!dampers_) return;
    dampers_->AddDampingTerms(SupportProductSink(run_.model, vectors.velocityIncrement, vectors.unbalance),
                              {.damping = 1.0});
    dampers_->AddDampingTerms(SupportProductSink(run_.model, motion_, vectors.unbalance), {.mass = 1.0});
}

void DynamicSteps::DynamicStep() {
    const RunVectors& vectors = run_.vectors;
    FormDynamicLoad();
    equilibrium_.SolveUnbalance();
    for (int i = 0; i < header_.independentDofCount; ++i) {
        vectors.velocityIncrement[i] = 0.0;
        if (!TakesPart(i)) continue;
        // Both values are read before either is advanced, since the acceleration formula needs the
        // old velocity. With du = 0.01, v = 0.03, a = 0.1 and c0 to c5 of 100, 20, 2, 10, 2 and 0,
        // velocity grows by 0.1 - 0.06 = 0.04 and acceleration by 1 - 0.6 - 0.2 = 0.2.
        const double v = vectors.velocity[i];
        const double a = vectors.acceleration[i];
        vectors.velocity[i] += vectors.velocityIncrement[i] = c_.c3 * vectors.increment[i] - c_.c4 * v - c_.c5 * a;
        vectors.acceleration[i] += c_.c0 * vectors.increment[i] - c_.c1 * v - c_.c2 * a;
    }
    ExpandDependentDofsDynamic();
    // Follows the expansion, because a watched displacement may be a dependent one, and precedes
    // the move, so that it sees the displacement from before it.
    DetectPeaks();
    equilibrium_.Move();
}

void DynamicSteps::DetectPeaks() {
    const auto detect = [this](int dof, double& lastIncrement) {
        // A number outside the range means that there is no displacement to watch. The load
        // control fields passed in serve as the memory of the last increment between steps.
        if (dof >= header_.dofCount) return;
        DetectPeak(header_, run_.vectors.displacement[dof], run_.vectors.increment[dof], lastIncrement);
    };
    detect(header_.masterDispDof, header_.loadControl.stepSize);
    detect(header_.masterDispDof2, header_.loadControl.secondValue);
}

void DynamicSteps::ExpandDependentDofsDynamic() {
    run_.dofs.ExpandDependentDofs(run_.vectors.increment);
    run_.dofs.ExpandDependentDofs(run_.vectors.velocity);
    run_.dofs.ExpandDependentDofs(run_.vectors.acceleration);
}

void DynamicSteps::UpdateDevices(int iteration) {
    for (const auto& group : run_.groups) group->UpdateStates(iteration);
}

void DynamicSteps::UpdateForces() {
    // The supports are settled first: whether an equation takes part in damping depends on its
    // being fixed, so the damping forces need the current state.
    UpdateLimitedSupportsDynamic(run_);
    if (AnySupportChanged(run_.model)) ExpandDependentDofsDynamic();
    FormDampingForces();
    UpdateLimitedSupportForces(run_);
}

/// The damping force is that of the whole velocity under the current coefficients or, on request, the sum of its
/// increments, each under the coefficients of its time.
void DynamicSteps::FormDampingForces() {
    const RunVectors& vectors = run_.vectors;
    const bool incremental = header_.Has(DampingFlag::ForceInTimeHistory);
    const std::span<const double> velocity = incremental ? vectors.velocityIncrement : vectors.velocity;
    // Cleared for the total alone; the incremental form builds on the force of the earlier calls.
    if (!incremental) std::ranges::fill(vectors.dampingForce, 0.0);
    AddMatrixDamping(velocity, vectors.dampingForce);
    // The test of the coefficient stands in the loop condition, so nothing runs when there is no
    // damping proportional to mass.
    for (int i = 0; c_.aM != 0.0 && i < header_.equationCount; ++i) {
        vectors.dampingForce[i] += c_.aM * MassOf(run_.model, i) * velocity[i];
    }
    if (!dampers_) return;
    forces_.Clear();
    dampers_->AddDamperForces(forces_, incremental ? DamperForces::ChangeSinceLastCall : DamperForces::Total);
    forces_.AddTo(vectors.dampingForce);
}

void DynamicSteps::Correct(int iteration) {
    const RunVectors& vectors = run_.vectors;
    if (iteration == 1) {
        // The next solve overwrites the increment, so the step's own is saved first. The
        // prescribed part is cleared after the copy, because the supports have already made their
        // full move and must not make it again.
        std::copy_n(vectors.increment.begin(), savedIncrement_.size(), savedIncrement_.begin());
        ClearPrescribedIncrement(run_);
    }
    DynamicIterationStep();
}

void DynamicSteps::DynamicIterationStep() {
    const RunVectors& vectors = run_.vectors;
    equilibrium_.SolveUnbalance();
    // Covers the supports as well: their velocity change belongs to the first solve, and
    // incremental damping forces would otherwise count it twice.
    std::ranges::fill(vectors.velocityIncrement, 0.0);
    for (int i = 0; i < header_.independentDofCount; ++i) {
        // Stands before the test below, since an equation without a part in the dynamics is still
        // displaced.
        savedIncrement_[i] += vectors.increment[i];
        if (!TakesPart(i)) continue;
        // The terms in v and a were used up in DynamicStep, so a correction counts by its
        // displacement alone: 0.001 with c3 = 10 and c0 = 100 adds 0.01 to the velocity and 0.1 to
        // the acceleration.
        vectors.velocity[i] += vectors.velocityIncrement[i] = c_.c3 * vectors.increment[i];
        vectors.acceleration[i] += c_.c0 * vectors.increment[i];
    }
    ExpandDependentDofsDynamic();
    equilibrium_.Move();
}

void DynamicSteps::EndStep(int iteration) {
    for (const auto& group : run_.groups) group->UpdateExtremes();
    // Without corrections the increment vector still holds the whole step, and the saved one
    // belongs to an earlier step.
    if (iteration == 0) return;
    // After corrections the vector holds just the last of them. A first solve of 0.01 and one
    // correction of 0.001 are put back as 0.011, and the dependent displacements are then derived
    // again from the total.
    std::ranges::copy(savedIncrement_, run_.vectors.increment.begin());
    run_.dofs.ExpandDependentDofs(run_.vectors.increment);
}

}  // namespace kovra::kv2
