/*
 * Measures story stiffness by experiment, either loading the floors and solving, or imposing
 * displacements without a solve, and then reads the story forces. `StoryProbe` runs both kinds
 * with the shared increment vector as its scratch space, which each experiment clears and refills.
 * Solving relies on a factor matrix that has been decomposed beforehand; imposing does not touch
 * it. `StoryResponse` derives shear centre and stiffness from the three solved loads, and
 * `EccentricityOf` reduces a stiffness matrix to rigidity centre, radii and ratios.
 */
#include "kv2/response/story_stiffness.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "kv2/analysis/floor_loads.h"

namespace kovra::kv2 {

namespace {

// Serves for rows, columns and loads alike. Z is the turn about the vertical axis, a torque or a
// rotation, not a vertical force. It is unscoped so that it converts to a matrix index.
enum Index : std::size_t { X, Y, Z };

// Guards against an exact zero only; a tiny divisor still gives a huge quotient.
double Ratio(double dividend, double divisor) {
    return divisor == 0.0 ? 0.0 : dividend / divisor;
}

// A negative quotient, as from a negative torsional stiffness, becomes 0 rather than NaN.
double RootOfRatio(double dividend, double divisor) {
    return std::sqrt(std::max(Ratio(dividend, divisor), 0.0));
}

/// Whether a principal minor vanishes against its own two terms, and so whatever the units.
bool IsSingularPair(const SmallMatrix<3>& matrix, Index i, Index j) {
    // Terms of 4 and 4 cancel and count as singular; 4 and 3.9 do not. Two zero terms also count,
    // since the comparison includes equality.
    const double diagonal = matrix(i, i) * matrix(j, j);
    const double cross = matrix(i, j) * matrix(j, i);
    return std::abs(diagonal - cross) <= 1e-12 * (std::abs(diagonal) + std::abs(cross));
}

void SetColumn(SmallMatrix<3>& matrix, std::size_t column, double x, double y, double z) {
    matrix(X, column) = x;
    matrix(Y, column) = y;
    matrix(Z, column) = z;
}

}  // namespace

// A Y shear of 50 with a torque of 100 acts at x = 2; an X shear of 40 with a torque of 120 acts
// at y = -3, since a positive X force above the centre turns the negative way. Without shear the
// coordinate is 0.
PlanPoint StoryResponse::ShearCentre() const {
    return {Ratio(forces(Z, Y), forces(Y, Y)), -Ratio(forces(Z, X), forces(X, X))};
}

// Forces equal stiffness times drifts, with one load per column, so the stiffness is forces times
// inverse drifts. Empty when two directions drift in proportion or the inversion fails; the caller
// has to handle that.
std::optional<SmallMatrix<3>> StoryResponse::Stiffness() const {
    if (IsSingularPair(drifts, Y, Z) || IsSingularPair(drifts, X, Z) || IsSingularPair(drifts, X, Y)) return {};
    const auto inverse = Inverse(drifts);
    return inverse ? std::optional(forces * *inverse) : std::nullopt;
}

// The rigidity centre is the point about which a rotation causes no shear. With X and Y stiffness
// 100, no coupling but k(Y,Z) = 200, and k(Z,Z) = 1300, it lies at x = 2; the torsional stiffness
// there is 1300 - 2 * 200 = 900 and `rx` is 3. A shear centre at x = 0.5 then gives `ex` = 1.5 and
// `erx` = 0.5. A zero determinant returns an empty result.
Eccentricity EccentricityOf(const SmallMatrix<3>& k, PlanPoint shearCentre) {
    const double determinant = k(X, X) * k(Y, Y) - k(X, Y) * k(X, Y);
    if (determinant == 0.0) return {};
    Eccentricity result;
    PlanPoint& centre = result.rigidityCentre;
    centre.x = (k(X, X) * k(Y, Z) - k(X, Z) * k(Y, X)) / determinant;
    centre.y = (k(X, Y) * k(Y, Z) - k(X, Z) * k(Y, Y)) / determinant;
    const double torsional = k(Z, Z) + centre.y * k(Z, X) - centre.x * k(Z, Y);
    result.ex = centre.x - shearCentre.x;
    result.ey = centre.y - shearCentre.y;
    result.rx = RootOfRatio(torsional, k(Y, Y));
    result.ry = RootOfRatio(torsional, k(X, X));
    result.erx = Ratio(result.ex, result.rx);
    result.ery = Ratio(result.ey, result.ry);
    return result;
}

// The later members are built from `model_`, so it has to be declared ahead of them in the class.
StoryProbe::StoryProbe(const RunContext& run)
    : run_(run),
      model_(run.model),
      kinematics_(model_),
      floorNodes_(NodesByFloor(model_, model_.nodes.size())),
      shears_(model_, kHorizontalSet) {}

void StoryProbe::ClearIncrement() const {
    std::ranges::fill(run_.vectors.increment, 0.0);
}

// Solves in place, turning the load into displacements. Dependent degrees of freedom are filled in
// afterwards, because they follow from the solved ones.
void StoryProbe::Solve() const {
    run_.solver.SolveLduInPlace(run_.vectors.increment);
    run_.dofs.ExpandDependentDofs(run_.vectors.increment);
}

// The sums accumulate over the groups and must start from zero. The returned span is overwritten
// by the next call, so a caller that needs the values longer has to copy them.
std::span<const StoryForce> StoryProbe::MemberShears() {
    shears_.Clear();
    for (const auto& group : run_.groups) group->AddStoryShear(shears_);
    return shears_.Totals();
}

std::span<const StoryForce> StoryProbe::ShearsUnderFloorLoad(double fx, double fy) {
    ClearIncrement();
    // The load covers the independent equations alone; clearing the whole vector first keeps old
    // values out of the rest.
    FormFloorWeightLoad(model_, run_.vectors.increment.first(model_.header.independentDofCount), fx, fy);
    Solve();
    return MemberShears();
}

/// A floor's load factor as a torque: on its master node, or as two couples of forces that grow with a node's weight
/// and its distance from the centre.
void StoryProbe::FormFloorTorsionLoad() const {
    NodalForces loads(run_.dofs);
    for (std::size_t index = 0; index < model_.floors.size(); ++index) {
        const FloorRecord& floor = model_.floors[index];
        if (floor.flags.HasAny(FloorFlag::MovesWithMaster)) {
            loads.AddNodeLoad(model_.nodes[floor.masterNode], Dof::RZ, floor.loadFactor);
            continue;
        }
        for (Dof direction : {Dof::TX, Dof::TY}) {
            // The arm is signed so that force times arm is a positive torque in both directions. A
            // node without this degree of freedom has arm 0 and takes no force.
            const auto armOf = [&](const NodeRecord& node) -> double {
                if (!node.HasDof(direction)) return 0.0;
                return direction == Dof::TX ? floor.centre[1] - node.position[1] : node.position[0] - floor.centre[0];
            };
            double inertia = 0.0;
            for (int node : floorNodes_[index]) {
                inertia += model_.nodes[node].weight[DofAxis(direction)] * std::pow(armOf(model_.nodes[node]), 2);
            }
            for (int node : floorNodes_[index]) {
                const NodeRecord& record = model_.nodes[node];
                // Dividing by the sum of weight times arm squared makes the torque of each
                // direction equal the load factor. For two nodes of weight 1 at arms 3 and -3 and
                // a factor of 6, the sum is 18 and the forces are 1 and -1, giving 3 + 3 = 6.
                loads.AddNodeLoad(record, direction,
                                  Ratio(floor.loadFactor * record.weight[DofAxis(direction)] * armOf(record), inertia));
            }
        }
    }
    const std::span<const double> onEquations = loads.OnEquations();
    for (int equation = 0; equation < model_.header.independentDofCount; ++equation) {
        // Equations marked as limited supports get no load, whatever the nodes contributed.
        const bool supported = model_.dofFlags[equation].Has(DofFlag::LimitedSupport);
        run_.vectors.increment[equation] = supported ? 0.0 : onEquations[equation];
    }
}

std::vector<StoryForce> StoryProbe::StoryForces(const StoryForce& unit) {
    // Simple stories get their forces by statics, carrying the floor loads down. A torque
    // qualifies only if all floors move with a master node, where it is applied as one moment;
    // otherwise the members' shears are summed, which needs the solved increment still in place.
    const bool torqueOnMasters = std::ranges::all_of(
        model_.floors, [](const FloorRecord& floor) { return floor.flags.HasAny(FloorFlag::MovesWithMaster); });
    if (!model_.header.Has(DampingFlag::SimpleStories) || (unit.torsion != 0 && !torqueOnMasters)) {
        const std::span<const StoryForce> totals = MemberShears();
        return {totals.begin(), totals.end()};
    }
    std::vector<StoryForce> floors;
    for (const FloorRecord& floor : model_.floors) {
        floors.push_back({unit.x * floor.loadFactor, unit.y * floor.loadFactor, unit.torsion * floor.loadFactor});
    }
    std::vector<StoryForce> stories(model_.stories.size());
    CarryFloorForcesDown(model_, StoriesByFloor(model_), floors, stories);
    return stories;
}

std::vector<StoryResponse> StoryProbe::ResponsesToThreeLoads() {
    const ModelHeader& header = model_.header;
    const double c = header.HasSpecificDirection() ? header.directionCos : 1.0;
    const double s = header.HasSpecificDirection() ? header.directionSin : 0.0;
    // The first two loads run along and across the loading direction, or along X and Y if there is
    // none.
    const std::array<StoryForce, 3> unitLoads{{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};

    std::vector<StoryResponse> responses(model_.stories.size());
    for (Index load : {X, Y, Z}) {
        const StoryForce& unit = unitLoads[load];
        ClearIncrement();
        if (load == Z) {
            FormFloorTorsionLoad();
        } else {
            FormFloorWeightLoad(model_, run_.vectors.increment.first(header.independentDofCount), unit.x, unit.y);
        }
        Solve();
        const std::vector<StoryForce> forces = StoryForces(unit);
        for (int story = 0; story < std::ssize(responses); ++story) {
            const StoryForce& q = forces[story];
            const PlanMotion d = kinematics_.OfStory<double>(story, run_.vectors.increment).Drift();
            // Projects global results onto the load axes. With (c, s) = (0, 1), a shear of (0, 5)
            // becomes 5 along and 0 across. Torque and rotation are the same in both systems.
            SetColumn(responses[story].forces, load, c * q.x + s * q.y, c * q.y - s * q.x, q.torsion);
            SetColumn(responses[story].drifts, load, c * d.x + s * d.y, c * d.y - s * d.x, d.rz);
        }
    }
    return responses;
}

/// Every floor is moved one unit further than the next one down, except those that cannot move.
std::vector<StoryForce> StoryProbe::UnitStoryDriftForces(Dof direction) {
    ClearIncrement();
    const int floorCount = static_cast<int>(model_.floors.size());
    // Floors are numbered from the top down: four movable floors get 3, 2, 1 and 0.
    const auto movementOf = [&](int floor) {
        return model_.floors[floor].flags.Has(FloorFlag::NoHorizontalDof) ? 0 : floorCount - 1 - floor;
    };
    for (int floor = 0; floor < floorCount; ++floor) {
        for (int node : kinematics_.StructuralNodesOf(floor)) {
            const NodeRecord& record = model_.nodes[node];
            if (record.HasDof(direction)) run_.vectors.increment[record.dofNumbers[direction]] = movementOf(floor);
        }
    }
    std::vector<StoryForce> forces;
    for (const StoryForce& total : MemberShears()) {
        // One entry is added per pass, so the current size is the index of the story in hand.
        const StoryRecord& story = model_.stories[forces.size()];
        // A story that spans two floor steps has drifted by 2, so its forces are halved. Without
        // relative movement the factor, and with it the forces, is 0.
        const double perDrift = Ratio(1, movementOf(story.upperFloor) - movementOf(story.lowerFloor));
        forces.push_back({total.x * perDrift, total.y * perDrift, total.torsion * perDrift});
    }
    return forces;
}

/// Each round turns the upper floors of stories that share no floor, about their own centres.
std::vector<StoryForce> StoryProbe::UnitStoryRotationForces() {
    std::vector<StoryForce> forces(model_.stories.size());
    std::vector<int> waiting(forces.size());
    std::iota(waiting.begin(), waiting.end(), 0);
    while (!waiting.empty()) {
        ClearIncrement();
        std::vector<bool> taken(model_.floors.size());
        std::vector<int> turned;
        // The predicate also marks floors and records its picks. Of three stacked stories the
        // first and third go in one round and the second in the next. A round starts with no floor
        // taken, so it accepts at least the first story waiting and the loop ends.
        std::erase_if(waiting, [&](int index) {
            const StoryRecord& story = model_.stories[index];
            if (taken[story.upperFloor] || taken[story.lowerFloor]) return false;
            taken[story.upperFloor] = taken[story.lowerFloor] = true;
            turned.push_back(index);
            return true;
        });
        for (int index : turned) {
            const StoryRecord& story = model_.stories[index];
            for (int node : floorNodes_[story.upperFloor]) {
                const NodeRecord& record = model_.nodes[node];
                // The lower floor stays at zero, so the story's relative rotation is exactly 1 and
                // the forces need no scaling.
                const PlanMotion motion = PlanMotion{.rz = 1, .at = story.centre}.At(record.position);
                for (const auto& [dof, value] : {std::pair{Dof::TX, motion.x}, {Dof::TY, motion.y}, {Dof::RZ, 1.0}}) {
                    if (record.HasDof(dof)) run_.vectors.increment[record.dofNumbers[dof]] = value;
                }
            }
        }
        const std::span<const StoryForce> totals = MemberShears();
        // Other stories attached to a turned floor are strained as well, but not by a unit
        // rotation of their own, so their totals are ignored here.
        for (int index : turned) forces[index] = totals[index];
    }
    return forces;
}

// Each column holds the forces for one unit displacement: X drift, Y drift, rotation. The
// experiments clear the increment at their start; the clearing here removes the last imposed
// displacements.
std::vector<SmallMatrix<3>> StoryProbe::UnitDisplacementStiffness() {
    const std::array columns{UnitStoryDriftForces(Dof::TX), UnitStoryDriftForces(Dof::TY), UnitStoryRotationForces()};
    ClearIncrement();
    std::vector<SmallMatrix<3>> matrices(model_.stories.size());
    for (std::size_t story = 0; story < matrices.size(); ++story) {
        for (Index column : {X, Y, Z}) {
            const StoryForce& force = columns[column][story];
            SetColumn(matrices[story], column, force.x, force.y, force.torsion);
        }
    }
    return matrices;
}

}  // namespace kovra::kv2
