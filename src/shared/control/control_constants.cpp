/*
 * Fills in the control values of a model header: tolerances and displacement limit, work size, and
 * the constants of time integration. Usable values already in the header are mostly kept, and
 * missing ones are derived from others, so the order matters. Tolerances are stored before the
 * report thresholds that may be derived from them, and the time step is settled before the
 * integration constants that are computed from it. Results pass from one function to the next
 * through the header itself.
 */
#include "shared/control/control_constants.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kovra {
namespace {

constexpr double kDefaultTimeStep = 0.005;

struct ForceAndMoment {
    double force = 0;
    double moment = 0;

    bool IsZero() const { return force == 0 && moment == 0; }
    ForceAndMoment Times(double factor) const { return {force * factor, moment * factor}; }
    /// Fills in a missing one of the two from the other, with the lever arm `length`.
    ForceAndMoment Completed(double length) const {
        // The force is completed first because the moment may be built from it. With length 4, a
        // force of 10 alone gives a moment of 40, and a moment of 40 alone a force of 10; with
        // length 0 nothing is divided and a missing value stays 0.
        const double completedForce = force == 0 && length != 0 ? moment / length : force;
        return {completedForce, moment == 0 ? length * completedForce : moment};
    }
};

/// The smaller of two limits, where 0 means no limit.
double Stricter(double a, double b) {
    // A plain minimum would let 0 win: here 0 and 5 give 5, while 3 and 5 give 3.
    return a == 0 || (b != 0 && b < a) ? b : a;
}

ForceAndMoment Capacities(const ModelHeader& header) {
    return {header.averageForceCapacity, header.averageMomentCapacity};
}

/// What the user asked for; failing that a fraction of the members' capacity; failing that, of the weight.
ForceAndMoment UnbalancedTolerances(const ModelHeader& header) {
    const double length = header.meanMemberLength;
    const double weight = header.StructuralWeight();
    const double relative = header.relTol * weight;
    const ForceAndMoment given{Stricter(header.forceTol, relative), Stricter(header.momentTol, relative * length)};
    if (!given.IsZero()) return given.Completed(length);
    if (header.IsFixedLoad()) return Capacities(header).Times(0.002).Completed(length);
    if (!Capacities(header).IsZero()) return Capacities(header).Times(0.05).Completed(length);
    if (weight != 0) return ForceAndMoment{.force = 0.001 * weight}.Completed(length);
    return {header.unbalancedForceTol, header.unbalancedMomentTol};
}

ForceAndMoment ReportThresholds(const ModelHeader& header) {
    const ForceAndMoment tolerances{header.unbalancedForceTol, header.unbalancedMomentTol};
    if (!Capacities(header).IsZero()) return Capacities(header).Times(0.001).Completed(header.meanMemberLength);
    if (!tolerances.IsZero()) return tolerances.Times(0.1).Completed(header.meanMemberLength);
    return {0.01, 0.01};
}

/// The whole part of a count, held within what the header can store.
std::int32_t WholeCount(double count) {
    constexpr double kLargest = std::numeric_limits<std::int32_t>::max();
    // The clamp comes before the cast, since a double beyond the integer's range must not be
    // converted; NaN and negative counts fail the comparison and give 0.
    return count > 0 ? static_cast<std::int32_t>(std::min(count, kLargest)) : 0;
}

/// Divides the record interval into a whole number of computation steps.
void SetTimeSteps(ModelHeader& header) {
    const double interval = header.ScaledRecordInterval();
    if (!(header.timeStep > 0)) header.timeStep = kDefaultTimeStep;
    // A step count already given wins over the time step. Adding 0.5 rounds to the nearest: an
    // interval of 0.02 with a step of 0.006 gives 3.83, so 3 steps, and the step becomes 0.00667.
    if (header.stepCount <= 0) header.stepCount = std::max(1, WholeCount(interval / header.timeStep + 0.5));
    header.stepTotal = 0;
    if (interval > 0) {
        header.timeStep = interval / header.stepCount;
        const double duration = static_cast<double>(header.endTime) - header.startTime;
        // The 0.1 forgives a duration slightly short of whole intervals: 9.95 intervals count as
        // 10, 9.8 as 9.
        header.stepTotal = WholeCount(static_cast<double>(header.stepCount) * WholeCount(duration / interval + 0.1));
    }
    header.controlOptionByte = ControlLetter::None;
    if (header.outputInterval == 0) header.outputInterval = static_cast<std::uint16_t>(header.stepCount);
}

/// Words for the reduced eigenproblem, or for the modes when the factor matrix cannot hold them.
std::int64_t ModeWorkWords(const ModelHeader& header) {
    const std::int64_t vectors = header.modeVectorCount;
    const std::int64_t modes = header.modeCount;
    std::int64_t doubles = vectors * (2 * vectors + 3);
    if (vectors != 0 && header.Has(DampingFlag::ModeDamping) &&
        header.factorLength < header.independentDofCount * modes) {
        doubles = std::max(doubles, (header.independentDofCount + std::int64_t{2}) * modes);
    }
    // Two words to a double: 10 vectors need 230 doubles, so 460 words.
    return 2 * doubles;
}

}  // namespace

void SetStaticControlDefaults(ModelHeader& header) {
    if (header.IsNonlinear()) {
        const ForceAndMoment tolerances = UnbalancedTolerances(header);
        header.unbalancedForceTol = static_cast<float>(tolerances.force);
        header.unbalancedMomentTol = static_cast<float>(tolerances.moment);
    }
    // Must follow the tolerances above: without member capacities, the thresholds are a tenth of
    // the tolerances now in the header, where those are set.
    const ForceAndMoment thresholds = ReportThresholds(header);
    header.secondaryForceTol = static_cast<float>(thresholds.force);
    header.secondaryMomentTol = static_cast<float>(thresholds.moment);
    header.dispLimit = static_cast<float>(Stricter(header.Height() * header.relDispLimit, header.absDispLimit));
}

void EstimateWorkSize(ModelHeader& header) {
    const auto raise = [&header](std::int64_t words) {
        // The size only ever grows, so the requests below may come in any order and a larger size
        // already in the header stays.
        header.workWords = std::max(header.workWords, WholeCount(static_cast<double>(words)));
    };
    const std::int64_t equations = header.equationCount;
    const std::int64_t floors = header.floorCount;
    const std::int64_t stories = header.storyCount;
    raise(std::max<std::int64_t>(header.dofCount, equations + 30));
    if (header.IsFixedLoad()) {
        const MemberCounts& members = header.memberCounts;
        raise(2 * std::max<std::int64_t>({members.links, members.cables, members.springs, floors, stories}));
        return;
    }
    if ((header.IsDynamic() && header.HasSupportInput()) || header.IsMultiEvent()) {
        raise(std::max<std::int64_t>(2 * equations + 120, 324));
    } else if (header.IsStepByStep() && header.Has(DampingFlag::ForceInTimeHistory)) {
        raise(2 * equations);
    }
    if (floors != 0) {
        // Which term is largest depends on the counts: 10 floors and 10 stories need 420 words by
        // the first, 1 floor and 3 stories 123 by the last.
        raise(std::max({12 * floors + 30 * stories, 3 * floors + 18 * stories + 60, 21 * stories + 60}));
        if (header.Has(AnalysisFlag::PDeltaEquivalent)) raise(equations + 2 * floors);
    }
    raise(ModeWorkWords(header));
}

void SetNewmarkConstants(ModelHeader& header) {
    // The negated range lets NaN take the default too, and its lower bound keeps the divisions by
    // beta defined.
    if (!(header.newmarkBeta >= 0.01 && header.newmarkBeta <= 1)) header.newmarkBeta = 0.25;
    if (!(header.newmarkGamma >= 0.1 && header.newmarkGamma <= 1)) header.newmarkGamma = 0.5;
    SetTimeSteps(header);

    const double beta = header.newmarkBeta;
    const double gamma = header.newmarkGamma;
    const double dt = header.timeStep;
    // Constants of the damping mode, and Rayleigh's damping, become coefficients only when the modes are known.
    const bool coefficients = header.DampsByTerms() && !header.Has(DampingFlag::Constants);
    const DynamicControl damping = coefficients ? header.dynamicControl : DynamicControl{};
    // Assigns the whole struct, so the combined members must be computed afterwards. With beta
    // 0.25, gamma 0.5 and a step of 0.01, c0 is 40000, c1 400, c2 2, c3 200, c4 2 and c5 0.
    header.integrationConstants = {
        .c0 = 1 / (beta * dt * dt),
        .c1 = 1 / (beta * dt),
        .c2 = 0.5 / beta,
        .c3 = gamma / (beta * dt),
        .c4 = gamma / beta,
        .c5 = dt * (0.5 * gamma / beta - 1),
        .aK0 = damping.initialStiffness,
        .aK = damping.stiffness,
        .aM = damping.mass,
    };
    CombineDampingConstants(header.integrationConstants);
}

// Reads only c0 to c5, aK and aM, so it can be run again when these change. Without damping the
// mass factors are c0, c1 and c2, and the stiffness factor is 1.
void CombineDampingConstants(IntegrationConstants& constants) {
    constants.massOnIncrement = constants.c0 + constants.aM * constants.c3;
    constants.massOnVelocity = constants.c1 + constants.aM * constants.c4;
    constants.massOnAcceleration = constants.c2 + constants.aM * constants.c5;
    constants.stiffnessOnIncrement = 1 + constants.aK * constants.c3;
}

bool SetPseudoDynamicConstants(ModelHeader& header, std::span<const FloorRecord> floors) {
    SetTimeSteps(header);
    IntegrationConstants& constants = header.integrationConstants;
    // Keeps c0 to c5 and puts the other members back to their defaults, old damping coefficients
    // included.
    constants = {constants.c0, constants.c1, constants.c2, constants.c3, constants.c4, constants.c5};

    double excitedWeight = 0;
    double modalWeight = 0;
    for (const FloorRecord& floor : floors) {
        if (floor.IsBasement()) continue;
        const double mode = floor.dispFactor;
        // Two floors of weight 100 with mode values 1 and 0.5 give sums of 150 and 125, so a
        // participation of 1.2.
        excitedWeight += floor.weight * mode;
        modalWeight += floor.weight * mode * mode;
        constants.ModalLoad() += floor.loadFactor * mode;
    }
    // Refused before the division; by then the time steps are already set, the step coefficients
    // are not.
    if (std::abs(excitedWeight) < 1e-6) return false;
    constants.Participation() = excitedWeight / modalWeight;
    constants.ModalMass() = modalWeight / header.gravity;
    // Terms kept beside Rayleigh's damping damp nothing: without modes, no damping is known for it.
    const DynamicControl damping = header.DampsByTerms() ? header.dynamicControl : DynamicControl{};
    SetPseudoDynamicStepCoefficients(header, damping.stiffness, damping.mass);
    return true;
}

void SetPseudoDynamicStepCoefficients(ModelHeader& header, double aK, double aM) {
    IntegrationConstants& constants = header.integrationConstants;
    const double dt = header.timeStep;
    const double viscous = 0.5 * aM * dt;
    const double divisor = 1 + viscous;
    const double loadPerMass = constants.ModalLoad() * dt / (constants.ModalMass() * divisor);
    // aK enters c0 and c4 with opposite signs, so their sum is -dt * loadPerMass whatever aK is.
    constants.c0 = -(aK + dt) * loadPerMass;
    constants.c1 = -dt * dt * constants.Participation() / divisor;
    constants.c2 = 2 / divisor;
    // With aM 0, c2 is 2 and c3 is -1; with aM 2 and a step of 0.01, the divisor 1.01 makes them
    // about 1.98 and -0.98.
    constants.c3 = (viscous - 1) / divisor;
    constants.c4 = aK * loadPerMass;
}

}  // namespace kovra
