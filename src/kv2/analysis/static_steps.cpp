/*
 * Advances a static analysis by one step: `BeginStep` picks the procedure for the kind of loading,
 * adds load to the external and unbalanced forces, solves and moves the structure, and `Correct`
 * then repeats the solution for what remains unbalanced. Displacement control rests on
 * `unitDisplacement`, the response to the unit load, which has to be solved again whenever the
 * stiffness changes. The mode pushover uses that same vector for the lateral load applied so far.
 * The meaning of the master value also depends on the procedure: a displacement, a load factor or
 * a base shear factor.
 */
#include "kv2/analysis/static_steps.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kv2/analysis/limited_supports.h"
#include "kv2/analysis/mode_load.h"
#include "kv2/analysis/nodal_balance.h"
#include "shared/control/loading_steps.h"

namespace kovra::kv2 {
namespace {

// `ControlDisplacement` divides by the master's movement under the unit load, so a smaller one is
// refused before it gets there.
constexpr double kSmallestMasterDisplacement = 1e-12;

// Each unit of speed halves or doubles the step. With a height of 30 and walls, speed 5 gives 30 ×
// 0.00001 = 0.0003, speed 3 gives 0.0012 and speed 6 gives 0.00015; without walls the steps are
// twice as large. A model without height uses its mean member length.
double PushoverStepSize(const ModelHeader& header) {
    constexpr int kNormalSpeed = 5;
    const double length = header.Height() != 0 ? header.Height() : header.meanMemberLength;
    const double driftPerStep = header.memberCounts.walls != 0 ? 0.00001 : 0.00002;
    return std::ldexp(length * driftPerStep, kNormalSpeed - header.pushoverSpeed);
}

}  // namespace

// Members are initialised in the order of their declaration, and `constants_` and `stepSize_` read
// `header_`, so the class must declare `header_` before them.
StaticSteps::StaticSteps(const RunContext& run, Equilibrium& equilibrium, PDelta& pDelta, InputRecords& input)
    : run_(run),
      header_(run.model.header),
      constants_(header_.integrationConstants),
      stepSize_(header_.loadControl.stepSize),
      equilibrium_(equilibrium),
      pDelta_(pDelta),
      input_(input),
      loads_(run.dofs) {}

// A result that is not empty ends the run; an empty one lets the step go on to its corrections.
// The pseudo-dynamic step is what remains when no other kind applies.
RunEnd StaticSteps::BeginStep() {
    if (header_.IsPushover()) return PushoverStep();
    if (header_.IsModePushover()) return ModePushoverStep();
    if (header_.IsAutomaticLoading()) return AutomaticLoadingStep();
    return header_.IsExternalLoading() ? ExternalLoadingStep() : PseudoDynamicStep();
}

void StaticSteps::UpdateForces() {
    UpdateLimitedSupports(run_);
}

void StaticSteps::Correct(int /*iteration*/) {
    equilibrium_.SolveUnbalance();
    // The step's first `Move` has already made the prescribed movement, so it is cleared before
    // the next one.
    ClearPrescribedIncrement(run_);
    equilibrium_.Move();
    // The correction moves the master too, so its value is read back from the displacements and
    // the next step starts from where it really stands.
    if (UnderDisplacementControl()) constants_.MasterValue() = MasterValueOf(header_, run_.vectors.displacement);
    if (SteersByUnitLoad() && StiffnessChanged()) SolveUnitLoad();
}

// The mode pushover may set the same control letter, but there it selects the load that follows
// the displacements, and it does not count as displacement control.
bool StaticSteps::UnderDisplacementControl() const {
    return header_.IsPushover() ||
           (header_.IsAutomaticLoading() && header_.controlOptionByte == ControlLetter::Displacement);
}

// Solves with the matrix as it is now decomposed and overwrites `unitDisplacement`. It must
// therefore not be called in a mode pushover, which keeps its lateral load there.
void StaticSteps::SolveUnitLoad() {
    const std::span<double> unit = run_.vectors.unitDisplacement;
    std::ranges::copy(run_.vectors.unitLoad, unit.begin());
    for (const LimitedSupportRecord& support : run_.model.limitedSupports) {
        // A limited support that is currently fixed takes no part in the solution, so the unit
        // load on it is dropped.
        if (IsFixed(run_.model, support.dofNumber)) unit[support.dofNumber] = 0.0;
    }
    run_.solver.SolveLduInPlace(unit);
}

/// Of the two master DOFs, the one that the unit load moves more steers the analysis.
void StaticSteps::ChooseMaster() {
    if (!header_.IsPushKind() || header_.MeasuresAlongLoading() || !header_.HasSecondMasterDisp()) return;
    const std::span<const double> unit = run_.vectors.unitDisplacement;
    // Magnitudes are compared: with 0.002 at the first master and -0.003 at the second, the two
    // change places. The swap is made in the header, so it holds for the steps that follow.
    if (std::abs(unit[header_.masterDispDof2]) > std::abs(MasterValueOf(header_, unit))) {
        std::swap(header_.masterDispDof, header_.masterDispDof2);
    }
}

/// False when the unit load does not move the master.
bool StaticSteps::MeasureUnitDisplacement() {
    const double master = MasterValueOf(header_, run_.vectors.unitDisplacement);
    if (!header_.IsPseudoDynamic()) constants_.UnitMasterDisp() = master;
    return std::abs(master) >= kSmallestMasterDisplacement;
}

RunEnd StaticSteps::UpdateUnitDisplacement() {
    // The first step always solves, since no unit displacement exists yet. The order counts: the
    // choice of master reads the solved vector, and the measurement reads the chosen master. Later
    // steps solve again only if the analysis steers by the unit load and the stiffness has
    // changed.
    if (header_.currentStep == 1) {
        SolveUnitLoad();
        ChooseMaster();
        return MeasureUnitDisplacement() ? RunEnd() : Kv2Message::ImproperMasterDisplacement;
    }
    if (!SteersByUnitLoad()) return {};
    if (StiffnessChanged()) SolveUnitLoad();
    return MeasureUnitDisplacement() ? RunEnd() : Kv2Message::DisplacementControlFailed;
}

/// Adds the multiple of the unit load that, with the unbalanced force, moves the master so far. Returns that factor.
double StaticSteps::ControlDisplacement(double movement, Overshoot overshoot) {
    const RunVectors& vectors = run_.vectors;
    // Limited to the independent equations, so that the movement of prescribed ones behind them is
    // left alone.
    const std::span<double> increment = vectors.increment.first(vectors.unitLoad.size());
    // The unbalanced force is solved for only where the stiffness or the P-delta loads may have
    // left some; otherwise the old increment must be wiped, because the unit displacement is added
    // to it below.
    if (StiffnessChanged() || (header_.Has(AnalysisFlag::PDeltaEquivalent) && !run_.model.floors.empty())) {
        equilibrium_.SolveUnbalance();
    } else {
        std::ranges::fill(increment, 0.0);
    }
    const double remaining = movement - MasterValueOf(header_, increment);
    // For a movement of 0.010 where the unbalanced force alone gives 0.004, 0.006 remains. If it
    // gives 0.012, the remainder is -0.002: `Keep` accepts the overshoot and adds no load, while
    // `Correct` goes on and takes load off.
    if (overshoot == Overshoot::Keep && remaining * movement <= 0.0) return 0.0;

    // With 0.006 remaining and a unit displacement of 0.002 at the master, the factor is 3. Load
    // and increment both grow by that multiple, which stands in for a second solution because the
    // step is linear.
    const double factor = remaining / MasterValueOf(header_, vectors.unitDisplacement);
    for (std::size_t i = 0; i < increment.size(); ++i) {
        vectors.externalForce[i] = static_cast<float>(vectors.externalForce[i] + factor * vectors.unitLoad[i]);
        increment[i] += factor * vectors.unitDisplacement[i];
    }
    return factor;
}

void StaticSteps::MoveUnderDisplacementControl() {
    // Comes first, so that these loads are already in the unbalanced force when the control solves
    // for it.
    pDelta_.AddPDeltaFloorLoads();
    ControlDisplacement(stepSize_, header_.IsPushover() ? Overshoot::Keep : Overshoot::Correct);
    equilibrium_.Move();
    constants_.MasterValue() = MasterValueOf(header_, run_.vectors.displacement);
}

// Every load enters the external force, but only a free independent equation can be unbalanced by
// it. On a prescribed equation the load shows up in the support reaction instead.
void StaticSteps::AddLoad(int equation, double load) {
    float& external = run_.vectors.externalForce[equation];
    external = static_cast<float>(external + load);
    if (equation < header_.independentDofCount && !IsFixed(run_.model, equation)) {
        run_.vectors.unbalance[equation] += load;
    }
}

/// A structure that has softened cannot take its unbalanced force: half of the largest is taken off the load.
void StaticSteps::ModifyLoadPattern() {
    const RunVectors& vectors = run_.vectors;
    double largest = 0.0;
    double factor = 0.0;
    for (int i = 0; i < header_.independentDofCount; ++i) {
        // Skipping equations without unit load also avoids dividing by zero. With unbalanced
        // forces 4 and -10 and unit loads 1 and 2, the second governs: the factor is 0.5 × -10 / 2
        // = -2.5, loads of 2.5 and 5 are added, and 6.5 and -5 stay unbalanced. If nothing is
        // unbalanced the factor stays 0.
        if (vectors.unitLoad[i] == 0.0 || IsFixed(run_.model, i) || std::abs(vectors.unbalance[i]) <= largest) continue;
        largest = std::abs(vectors.unbalance[i]);
        factor = 0.5 * vectors.unbalance[i] / vectors.unitLoad[i];
    }
    for (int i = 0; i < header_.independentDofCount; ++i) {
        if (!IsFixed(run_.model, i)) AddLoad(i, -factor * vectors.unitLoad[i]);
    }
}

void StaticSteps::DropUnbalanceOfPattern() {
    for (int i = 0; i < header_.independentDofCount; ++i) {
        // Taking the same amount off the load brings the unbalanced force of the equation to
        // exactly zero; equations outside the pattern keep theirs.
        if (run_.vectors.unitLoad[i] != 0.0 && !IsFixed(run_.model, i)) AddLoad(i, -run_.vectors.unbalance[i]);
    }
}

RunEnd StaticSteps::PushoverStep() {
    if (const RunEnd end = UpdateUnitDisplacement()) return end;
    const double flexibility = std::abs(constants_.UnitMasterDisp());
    if (header_.currentStep == 1) {
        constants_.ReferenceFlexibility() = flexibility;
        // The step takes the sign of the master's movement under the unit load, so that pushing on
        // means a positive load factor even where the master moves in the negative direction.
        stepSize_ = std::copysign(PushoverStepSize(header_), constants_.UnitMasterDisp());
        if (stepSize_ == 0.0) return Kv2Message::ImproperMasterDisplacement;
    }
    if (StiffnessChanged()) {
        // A divisor of 0 trims the load at every change of stiffness. Otherwise the pattern's
        // unbalanced force is dropped only once the structure is softer than the divisor times its
        // first flexibility: with a divisor of 4 and 0.002 at the start, above 0.008.
        if (header_.patternDivisor == 0) {
            ModifyLoadPattern();
        } else if (flexibility > header_.patternDivisor * constants_.ReferenceFlexibility()) {
            DropUnbalanceOfPattern();
        }
    }
    MoveUnderDisplacementControl();
    return {};
}

/// The master value is the base shear factor, and `unitDisplacement` keeps the lateral load applied so far.
RunEnd StaticSteps::ModePushoverStep() {
    // Holds again in every step after `pushoverBe` is passed, which does no harm: the minimum
    // leaves a reduced step as it is, and the control letter changes only once.
    if (HasReached(constants_.MasterValue(), {header_.pushoverBe, static_cast<float>(stepSize_)})) {
        stepSize_ = std::min<double>(stepSize_, header_.pushoverDB);
        if (header_.controlOptionByte == ControlLetter::Mode && header_.pushoverMode != ControlLetter::Mode) {
            header_.controlOptionByte = ControlLetter::Displacement;
        }
    }
    if (header_.controlOptionByte == ControlLetter::Mode) {
        constants_.MasterValue() += stepSize_;
        for (int i = 0; i < header_.independentDofCount; ++i) {
            const double load = constants_.LoadScale() * run_.vectors.unitLoad[i];
            // Stores the whole lateral load while `AddLoad` gets only the step's share. From a
            // factor of 0.05 with a step of 0.01, the vector holds 0.06 of the scaled load and
            // 0.01 of it is added. `FollowDisplacedMasses` needs the whole when it takes over.
            run_.vectors.unitDisplacement[i] = constants_.MasterValue() * load;
            AddLoad(i, stepSize_ * load);
        }
    } else if (!FollowDisplacedMasses()) {
        return Kv2Message::ZeroEffectiveMass;
    }
    equilibrium_.SolveUnbalance();
    equilibrium_.Move();
    return {};
}

/// Replaces the lateral load by one in proportion to mass times displacement, with the next base shear.
bool StaticSteps::FollowDisplacedMasses() {
    const RunVectors& vectors = run_.vectors;
    const Dof direction = ModeLoadDirection(header_);
    // The absolute value keeps the sign of the displacements in the load, so a structure that
    // sways in the negative direction is pushed further that way.
    const double participation = std::abs(Participation(run_.model, vectors.displacement, direction));
    // Tested before the master value is advanced, so a failure leaves the state untouched and the
    // division below never meets zero.
    if (participation == 0.0) return false;

    constants_.MasterValue() += stepSize_;
    // With a weight of 1000, a base shear factor of 0.1 and a participation of 50, the scale is 2,
    // and the loads along the direction add up to 100 in magnitude.
    const double scale = header_.totalWeight[DofAxis(direction)] * constants_.MasterValue() / participation;
    for (int i = 0; i < header_.independentDofCount; ++i) {
        const double load = scale * MassOf(run_.model, i) * vectors.displacement[i];
        // Only the change is added: where the lateral load was 30 and is now 36, the external
        // force grows by 6, and the vector keeps 36 for the next step.
        AddLoad(i, load - std::exchange(vectors.unitDisplacement[i], load));
    }
    return true;
}

RunEnd StaticSteps::AutomaticLoadingStep() {
    if (const RunEnd end = UpdateUnitDisplacement()) return end;
    // Taken before the destination advances, because the step size needs the old one to see a
    // reversal.
    const int previousDestination = header_.destinationIndex / kWordsPerDestination;
    if (const RunEnd end = AdvanceDestination()) return end;
    SetAutomaticStepSize(previousDestination);

    if (UnderDisplacementControl()) {
        if (StiffnessChanged()) ModifyLoadPattern();
        MoveUnderDisplacementControl();
        return {};
    }
    constants_.MasterValue() += stepSize_;
    // Under force control the unit load counts as it stands; other control by load multiplies it
    // by the load scale.
    const double scale = header_.controlOptionByte == ControlLetter::Force ? 1.0 : constants_.LoadScale();
    for (int i = 0; i < header_.independentDofCount; ++i) AddLoad(i, scale * stepSize_ * run_.vectors.unitLoad[i]);
    pDelta_.AddPDeltaFloorLoads();
    equilibrium_.SolveUnbalance();
    equilibrium_.Move();
    return {};
}

RunEnd StaticSteps::AdvanceDestination() {
    std::int32_t& word = header_.destinationIndex;
    // The index counts words, hence the division. The loop passes over every destination that is
    // already reached, and the run ends normally when the list is used up.
    while (HasReached(constants_.MasterValue(), run_.model.destinations.at(word / kWordsPerDestination))) {
        word += kWordsPerDestination;
        if (word >= header_.autoLoadWords) return Kv2Message::NormalEnd;
        if (word != header_.forceDestinationWords) continue;

        // Here the list turns from forces to displacements. The unit load is solved for the
        // present stiffness and the master value changes from a load factor to a displacement, so
        // that the loop compares the next destination with a value of the same kind.
        SolveUnitLoad();
        if (!MeasureUnitDisplacement()) return Kv2Message::DisplacementControlFailed;
        header_.controlOptionByte = ControlLetter::Displacement;
        constants_.MasterValue() = MasterValueOf(header_, run_.vectors.displacement);
    }
    return {};
}

/// The last step of a pair stops at its destination, so that every level that the list names is held.
void StaticSteps::SetAutomaticStepSize(int previousDestination) {
    const int destination = header_.destinationIndex / kWordsPerDestination;
    const Destination target = run_.model.destinations[destination];
    // The sign of the increment is the direction of loading, so differing signs between the old
    // and new destinations mean a reversal.
    const bool reverses = (target.increment < 0) != (run_.model.destinations[previousDestination].increment < 0);
    std::int32_t& reductions = header_.StepReductions();
    if (reverses && !header_.IsMonotonic()) {
        reductions = 1;
    } else if (destination == previousDestination && reductions > 0 && reductions < kReducedLoadingSteps) {
        // After a reversal the count runs from 1 up to `kReducedLoadingSteps` while the
        // destination stays the same, and then falls back to 0. A new destination without a
        // reversal also ends the reduction.
        ++reductions;
    } else {
        reductions = 0;
    }
    stepSize_ = StepTowards(target.value - constants_.MasterValue(), ReducedStepShare(reductions) * target.increment);
}

/// The step size is the fraction of the record's increments that the step applies.
RunEnd StaticSteps::ExternalLoadingStep() {
    // A new interval is read only when the last one has been applied in full. The order of the
    // tests matters: reading earlier would skip the rest of the current increments.
    if (header_.SubStep() == 0 && header_.StepReductions() == 0 && !ReadLoadInterval()) return Kv2Message::NormalEnd;
    header_.loadControl.secondValue = stepSize_ = NextLoadFraction();

    // Movements and loads are summed over the loading points below, so what the last step left
    // must be gone first.
    ClearPrescribedIncrement(run_);
    loads_.Clear();
    const std::span<const float> increments = input_.Increments(InputFile::LD);
    for (std::size_t i = 0; i < increments.size(); ++i) {
        const LoadingPointRecord& point = run_.model.ldPoints[i];
        const double value = stepSize_ * increments[i];
        if (!point.kind.Has(PointFlag::Displacement)) {
            loads_.AddDofLoad(point.dofNumber, value);
            continue;
        }
        for (const auto [equation, share] : run_.dofs.Equations(point.dofNumber)) {
            // A prescribed displacement can act only on prescribed equations; shares that fall on
            // independent ones are ignored.
            if (equation < header_.independentDofCount) continue;
            run_.vectors.increment[equation] += share * value;
            // The movement reaches the free equations only through this column, so leaving it out
            // would move the support without loading the structure.
            SubtractSupportColumn(run_, run_.memory.matrices.stiffness, equation, share * value);
        }
    }
    int equation = 0;
    for (double load : loads_.OnEquations()) AddLoad(equation++, load);
    equilibrium_.SolveUnbalance();
    equilibrium_.Move();
    return {};
}

/// False at the end of the record.
bool StaticSteps::ReadLoadInterval() {
    input_.ReadInputIncrements();
    // Tested after the read, which is what can come to the end of the file.
    if (!header_.HasInput(InputFile::LD) || header_.Has(StatusFlag::LdFileEnded)) return false;
    if (header_.IsMonotonic()) return true;

    const std::span<const float> increments = input_.Increments(InputFile::LD);
    const std::span<float> previous = input_.PreviousIncrements();
    for (std::size_t i = 0; i < increments.size(); ++i) {
        const bool watched = increments.size() == 1 || run_.model.ldPoints[i].kind.Has(PointFlag::MainLoad);
        // Opposite signs mean a reversal: 2 followed by -1.5 gives -3. An increment of zero is no
        // reversal, but becomes the value that the next one is compared with. Multiplying in
        // double keeps tiny increments from vanishing to zero.
        if (watched && double{increments[i]} * previous[i] < 0.0) header_.StepReductions() = 1;
        previous[i] = increments[i];
    }
    return true;
}

double StaticSteps::NextLoadFraction() {
    std::int32_t& reductions = header_.StepReductions();
    // During a reversal the sub-step does not advance, so the same increments are applied again
    // with the next fraction.
    if (reductions > 0 && reductions <= kReducedLoadingSteps) return kReversalFractions[reductions++ - 1];
    header_.AdvanceSubStep();
    // The final part of a reversed interval uses the last fraction and resets the count; without a
    // reversal the whole increment is applied at once.
    return std::exchange(reductions, 0) == 0 ? 1.0 : kReversalFractions.back();
}

/// The structure moves in one mode, whose equation of motion is integrated by central differences with the load factor
/// as its restoring force; the static analysis finds the load that each displacement takes.
/// The equation of motion at the start of the step gives the displacement at its end:
///   x(n+1) = c2·x(n) + c3·x(n-1) + c1·ag(n) + c0·r(n) + c4·r(n-1),
/// so the ground acceleration is taken at the start of the step, with the restoring force r(n), and only then advanced.
RunEnd StaticSteps::PseudoDynamicStep() {
    double& ground = header_.loadControl.secondValue;
    IntegrationConstants& c = constants_;
    const double target = c.c3 * c.PreviousTarget() + c.c2 * c.Target() + c.c1 * ground + c.c0 * c.LoadFactor() +
                          c.c4 * c.PreviousLoadFactor();
    ground += header_.groundIncrements[header_.HasInput(InputFile::TX) ? Dof::TX : Dof::TY];
    // The history is shifted only after the target has been computed from it, and before the load
    // factor changes below; the former target becomes the previous one.
    c.PreviousLoadFactor() = c.LoadFactor();
    c.PreviousTarget() = std::exchange(c.Target(), target);

    if (const RunEnd end = UpdateUnitDisplacement()) return end;
    // The movement is the difference of the two targets: from 0.010 to 0.013 it is 0.003. The
    // returned factor accumulates as the restoring force for the next step's equation of motion.
    c.LoadFactor() += ControlDisplacement(target - c.PreviousTarget(), Overshoot::Correct);
    const int master = header_.masterDispDof;
    // Looks at the displacement before this increment is added, so it must come before `Move`.
    DetectPeak(header_, run_.vectors.displacement[master], run_.vectors.increment[master], stepSize_);
    equilibrium_.Move();
    return {};
}

}  // namespace kovra::kv2
