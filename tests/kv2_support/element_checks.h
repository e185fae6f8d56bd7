#pragma once

#include "kv2_support/test_run.h"

// The properties that every kind of element has. Each check works on its own copy of the model.
namespace kovra::kv2 {

struct ElementChecks {
    /// A movement of one equation that leaves every component on its first line.
    double elasticMovement = 1e-6;
    /// The amplitude of the cyclic movements, large enough to change some component's stiffness; 0 for a model that
    /// stays linear.
    double yieldingMovement = 0.1;
    /// Of an entry of [K], relative to the two diagonals in its row and column. Records and states are floats.
    double tolerance = 1e-5;
    /// What the forces may lack of balance, per unit of rigid motion: a multi-spring section iterates its axial force
    /// only to its convergence tolerance, so a member between two of them balances to twice that.
    double forceResidual = 0;
    /// The rigid motions that must be free of force. Grounded elements have none, and a spring that spans a distance
    /// across its own line resists some rotations.
    DofSet rigidMotions = kSixDofSet;
    GroupMaker makeGroups = MakeElementGroups;
};

void ExpectMatricesNear(const DenseMatrix& actual, const DenseMatrix& expected, double tolerance = 1e-5);

/// Every component that the rigid motions move must exist, as a free, prescribed or coupled one.
void ExpectNoForceUnderRigidMotion(const Model& model, const ElementChecks& checks = {});

/// Each column of [K] is the restoring force under a movement of that equation alone. As [K] is stored symmetric,
/// this also shows that the forces are reciprocal.
void ExpectStiffnessIsForceDerivative(const Model& model, const ElementChecks& checks = {});

/// Through cycles of growing movement, the sum of all updates equals a fresh formation, each changed entry has
/// its equations marked, and a secant pass leaves no trace.
void ExpectAccumulatedStiffnessIsFresh(const Model& model, const ElementChecks& checks = {});

/// Through cycles of yielding, the restoring forces do no work on the rigid motions: the forces on the prescribed
/// components, the reactions, balance those on the free ones, the loads that hold the structure where it is.
void ExpectForcesInBalance(const Model& model, const ElementChecks& checks = {});

/// All four.
void ExpectElementProperties(const Model& model, const ElementChecks& checks = {});

/// In a dynamic run that forms element damping, elements whose records hold the damping ratio `ratio` put
/// 2·ratio/ω·[K] into [C], ω being the circular frequency of the damping mode.
void ExpectDampingProportionalToStiffness(Model model, double ratio);

/// The same model as it stands (`turn` the identity) and turned by `turn` about the origin, with every position,
/// offset and direction of its data turned alike.
using TurnedModel = std::function<Model(const Axes& turn)>;

/// Turning the model turns its [K] and, through cycles of yielding, its restoring forces. A node must have all three
/// translations as equations or none, and so for the rotations; its other components must be free of terms.
void ExpectTurnsWithTheModel(const TurnedModel& build, const Axes& turn, const ElementChecks& checks = {});

}  // namespace kovra::kv2
