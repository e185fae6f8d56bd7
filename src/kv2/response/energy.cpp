/*
 * Keeps the energy balance of a run: input, kinetic, damping and strain energy from the work of
 * forces over the displacement increment of a step, and the energies that the element groups
 * report for devices. The work is integrated by the trapezoidal rule, so the forces and
 * accelerations of the previous step are held here and replaced once the work of a step has been
 * added. The totals are summed in double, and the model header receives them as float.
 * InitialForceEnergy has to come before InitialLoadEnergy, which needs the restoring forces it
 * stores.
 */
#include "kv2/response/energy.h"

#include <algorithm>

#include "kv2/state/ground_motion.h"

namespace kovra::kv2 {

namespace {

/// By the trapezoidal rule, over as many equations as `movement` has.
template <typename Force>
double Work(std::span<const double> previous, std::span<Force> current, std::span<const double> movement) {
    double work = 0.0;
    // The sum of both forces is halved once at the end. A force that goes from 10 to 14 over a
    // movement of 0.5 adds 24 · 0.5 = 12 here, and so 6 to the work.
    for (std::size_t i = 0; i < movement.size(); ++i) work += (previous[i] + current[i]) * movement[i];
    return work / 2;
}

double MassOf(const Model& model, int equation) {
    // The list of masses may be shorter than the list of equations; an equation beyond its end has
    // no mass, even if its flag is set.
    const bool hasMass = model.dofFlags[equation].Has(DofFlag::Mass) && equation < std::ssize(model.equationMass);
    return hasMass ? model.equationMass[equation] : 0.0;
}

}  // namespace

EnergyBalance::EnergyBalance(const RunContext& run) : run_(run) {
    const RunVectors& vectors = run.vectors;
    // The buffers get their sizes here once, and later copies write into them without a check, so
    // the vectors of the run must not grow afterwards.
    previousExternalForce_.resize(vectors.externalForce.size());
    previousReactions_.resize(vectors.supportReactions.size());
    previousRestoringForce_.resize(vectors.restoringForce.size());
    initialRestoringForce_.resize(vectors.restoringForce.size());
    previousAcceleration_.resize(vectors.acceleration.size());
    previousDampingForce_.resize(vectors.dampingForce.size());
}

void EnergyBalance::ResumeFromCurrentState() {
    TakeCurrentAsPrevious();
    const Energies& energies = run_.Header().energies;
    // The sums go on from the values in the header, which have only float precision.
    totals_ = {
        .input = energies.input, .kinetic = energies.kinetic, .damping = energies.damping, .strain = energies.strain};
}

void EnergyBalance::TakeCurrentAsPrevious() {
    const RunVectors& vectors = run_.vectors;
    std::ranges::copy(vectors.externalForce, previousExternalForce_.begin());
    std::ranges::copy(vectors.supportReactions, previousReactions_.begin());
    std::ranges::copy(vectors.restoringForce, previousRestoringForce_.begin());
    std::ranges::copy(vectors.acceleration, previousAcceleration_.begin());
    std::ranges::copy(vectors.dampingForce, previousDampingForce_.begin());
    // The limited supports keep their previous force in the model's own records, not in a buffer
    // of this class.
    for (LimitedSupportRecord& support : run_.model.limitedSupports) support.previousForce = support.force;
}

void EnergyBalance::InitialForceEnergy() {
    std::ranges::copy(run_.vectors.restoringForce, initialRestoringForce_.begin());
    Energies& energies = run_.model.header.energies;
    // Before any load acts, the energy stored in the members is all there is, so input and strain
    // start out equal.
    energies.strain = energies.input = static_cast<float>(MemberEnergies());
}

void EnergyBalance::InitialLoadEnergy() {
    ModelHeader& header = run_.model.header;
    if (header.IsDynamic()) {
        ResumeFromCurrentState();
        double work = 0.0;
        for (int equation = 0; equation < header.equationCount; ++equation) {
            // The force is taken to change linearly from the initial state to the loaded one. The
            // displacement is the whole one, not an increment, so the mean of the two end forces
            // gives the work.
            const double meanForce = (initialRestoringForce_[equation] + run_.vectors.restoringForce[equation]) / 2;
            work += run_.vectors.displacement[equation] * meanForce;
        }
        header.energies.strain = static_cast<float>(header.energies.strain + work);
        // Nothing moves or dissipates yet, so the whole input is strain energy.
        header.energies.input = header.energies.strain;
    }
    CollectDeviceEnergies(false);
}

void EnergyBalance::AccumulateRunEnergy() {
    if (run_.Header().IsDynamic()) {
        // The work must be added before the current state becomes the previous one; the other way
        // round, both ends of the step would hold the same forces.
        AddWorkOfStep();
        TakeCurrentAsPrevious();
        const Energies& energies = run_.Header().energies;
        // A negative energy is only reported; the run goes on and the value stays in the header.
        if (energies.input < 0) run_.log.ToCallback(MessageText(Kv2Message::NegativeInputEnergy));
        if (energies.damping < 0) run_.log.ToCallback(MessageText(Kv2Message::NegativeDampingEnergy));
        if (energies.strain < 0) run_.log.ToCallback(MessageText(Kv2Message::NegativeStrainEnergy));
    }
    CollectDeviceEnergies(true);
}

double EnergyBalance::MemberEnergies() const {
    const Model& model = run_.model;
    double energy = 0.0;
    for (const auto& group : run_.groups) {
        const MemberKind kind = group->Kind();
        // Groups of other kinds get a count of 0 and add nothing to the sum.
        const std::size_t count = kind == MemberKind::Beam     ? model.beams.size()
                                  : kind == MemberKind::Column ? model.columns.size()
                                  : kind == MemberKind::Wall   ? model.walls.size()
                                                               : 0;
        for (std::size_t index = 0; index < count; ++index) energy += group->MemberEnergy(index);
    }
    return energy;
}

int EnergyBalance::MovingEquations() const {
    const ModelHeader& header = run_.Header();
    // Without support input, only the independent DOFs count. The part of the movement that
    // belongs to the supports is then empty, and their reactions do no work.
    return header.HasSupportInput() ? header.equationCount : header.independentDofCount;
}

/// Of the ground motion on the masses, -m·ag·Δu, of the loads, and of the supports that move.
double EnergyBalance::InputWork() const {
    const Model& model = run_.model;
    const RunVectors& vectors = run_.vectors;
    const std::span<const double> movement = vectors.increment.first(MovingEquations());
    const std::size_t independent = model.header.independentDofCount;

    // The independent equations come first in the increment and the supports after them, while the
    // reactions are counted from the first support. Hence the split at `independent`.
    double work = Work(previousExternalForce_, vectors.externalForce, movement.first(independent)) +
                  Work(previousReactions_, vectors.supportReactions, movement.subspan(independent));
    for (const LimitedSupportRecord& support : model.limitedSupports) {
        work += (double{support.previousForce} + support.force) * vectors.increment[support.dofNumber] / 2;
    }
    for (int equation = 0; equation < std::ssize(movement); ++equation) {
        const double mass = MassOf(model, equation);
        if (mass == 0) continue;
        // The value at the middle of the step: with 120 now and an increment of 20, the step began
        // at 100 and the mean is 110.
        const double meanGround = GroundComponent(model, equation, model.header.groundValues) -
                                  GroundComponent(model, equation, model.header.groundIncrements) / 2;
        work -= mass * meanGround * movement[equation];
    }
    return work;
}

void EnergyBalance::AddWorkOfStep() {
    Model& model = run_.model;
    const RunVectors& vectors = run_.vectors;
    const std::span<const double> movement = vectors.increment.first(MovingEquations());
    const bool dampedEverywhere = model.header.Has(DampingFlag::EquilibriumAtAllDofs);
    double kinetic = 0.0;
    double damping = 0.0;
    for (int i = 0; i < std::ssize(movement); ++i) {
        // The work of the inertia forces, mass times mean acceleration times movement, equals the
        // change of kinetic energy, so no velocities are needed.
        kinetic += MassOf(model, i) * (previousAcceleration_[i] + vectors.acceleration[i]) * movement[i] / 2;
        // A support that moves works against its damping force, with or without mass.
        if (dampedEverywhere || model.dofFlags[i].HasAny({DofFlag::Mass, DofFlag::Prescribed})) {
            damping += (previousDampingForce_[i] + vectors.dampingForce[i]) * movement[i] / 2;
        }
    }
    totals_.input += InputWork();
    totals_.kinetic += kinetic;
    totals_.damping += damping;
    totals_.strain += Work(previousRestoringForce_, vectors.restoringForce, movement);
    Energies& energies = model.header.energies;
    // The header gets rounded copies, while the sums stay in double, so that small steps are not
    // lost against a large total.
    energies.input = static_cast<float>(totals_.input);
    energies.kinetic = static_cast<float>(totals_.kinetic);
    energies.damping = static_cast<float>(totals_.damping);
    energies.strain = static_cast<float>(totals_.strain);
}

/// Links count from the first step on, dampers and toggles in the dynamic steps alone.
void EnergyBalance::CollectDeviceEnergies(bool inStep) {
    const bool inMotion = inStep && run_.Header().IsDynamic();
    DeviceEnergies devices;
    for (const auto& group : run_.groups) {
        const MemberKind kind = group->Kind();
        // Kinds that act only in motion need a dynamic step. Of the others, links are left out of
        // the initial call, and the rest count in both calls.
        if (ActsOnlyInMotion(kind) ? inMotion : inStep || kind != MemberKind::Link) group->AccumulateEnergy(devices);
    }
    Energies& energies = run_.model.header.energies;
    // Replaces the header's values instead of adding to them, as `devices` starts anew at each
    // call.
    energies.isolator = static_cast<float>(devices.isolator);
    energies.hystereticDamper = static_cast<float>(devices.hystereticDamper);
    // Outside the dynamic steps the groups behind the next three energies were skipped, so the
    // header keeps its values for them.
    if (!inMotion) return;
    energies.damperAsLoad = static_cast<float>(devices.damperAsLoad);
    energies.damperInDamping = static_cast<float>(devices.damperInDamping);
    energies.toggle = static_cast<float>(devices.toggle);
}

}  // namespace kovra::kv2
