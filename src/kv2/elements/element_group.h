#pragma once

#include <cstddef>
#include <vector>

#include "formats/member_kinds.h"
#include "kv2/elements/element_context.h"
#include "kv2/elements/story_terms.h"
#include "kv2/solver/nodal_forces.h"
#include "kv2/solver/term_sinks.h"

namespace kovra::kv2 {

enum class StiffnessMode {
    /// Adds the whole current tangent to a cleared matrix, and stores the basic stiffness in the record as the
    /// reference for later changes. No state moves.
    Tangent,
    /// Advances every component by its deformation under `increment`, rewrites the record's end forces and pending
    /// corrections, and adds only the change of stiffness, new less stored. An element that has no change adds
    /// nothing, and so marks nothing. [K] stays equal to what `Tangent` would form.
    Update,
    /// As `Tangent` with each component's `SecantStiffness`; `UpdateElasticCoefficients` must follow.
    Secant,
};

/// Whether a pass takes the members that join the structure only after the initial load ("/i0").
enum class LateMembers { Skip, Include };

/// Dampers and toggles take part in the steps of a dynamic analysis alone.
constexpr bool ActsOnlyInMotion(MemberKind kind) {
    return kind == MemberKind::Damper || kind == MemberKind::Toggle;
}

/// When member forces are computed, which decides what becomes of their extremes.
enum class MemberForceStage {
    InitialLoad,  ///< the extremes start at the current values
    Step,         ///< they are widened
    Combination,  ///< beams, columns and walls leave them alone; shear elements start them
};

enum class DamperForces { Total, ChangeSinceLastCall };

/// What the dampers' coefficients are multiplied by: the matrix is damping·[Cd] + mass·[Md].
struct DamperTermFactors {
    double damping = 0.0;
    double mass = 0.0;
};

/// The energies that are read from the states of devices; each goes to the header's total of the same name.
struct DeviceEnergies {
    double damperAsLoad = 0.0;
    double toggle = 0.0;
    double damperInDamping = 0.0;
    double isolator = 0.0;
    double hystereticDamper = 0.0;
};

/// Two nodes whose relative sway, in X and in Y, takes a share of a P-delta coefficient.
struct SwayPair {
    static constexpr int kGround = -1;

    int node = 0;
    int otherNode = kGround;
    double share = 1.0;
};

/// One coefficient of the P-delta effect.
struct PDeltaMember {
    std::size_t index = 0;  ///< of the record
    int part = 0;           ///< the group's own, for a record with more than one axial spring
    std::vector<SwayPair> pairs;
};

/// All members of one kind. The driver runs each pass over all groups, and a kind overrides just the passes that it
/// takes part in. A group is made from an `ElementContext`, where it works out its gradients; no pass allocates.
///
/// Signs. Forces, moments and positions are in global components. A component with the deformation δ = g·u and the
/// force f, positive with positive δ, has the restoring force f·g and the stiffness k·g·gᵀ, so equilibrium is
/// external force = restoring force. Deformations are end 1 less end 2 (`RelativeTranslation`): an axial force is
/// positive in compression.
///
/// Who writes what. KV1 writes the geometry, the flags that describe a member, and the initial forces. The group
/// alone advances its components' states and writes its records' end forces, corrections, stored stiffness, pending
/// and failed flags, damping coefficient and device values, and the results in `MemberForceAreas`. Members that are
/// not `IsActive` are left out of every pass. The results writers read all this directly; only a member's energy needs
/// the group.
class ElementGroup {
public:
    virtual ~ElementGroup() = default;
    virtual MemberKind Kind() const = 0;

    // Stiffness and state. Terms go through `SkylineAssembler::AddStiffness` with the record's damping coefficient.

    /// All kinds but dampers and toggles, which exist only in the dynamic steps.
    virtual void AssembleStiffness(LateMembers, StiffnessMode) {}
    /// Ends a secant pass: `AddStoryShear` takes the stored stiffness again. The pass has left the stored tangent as it
    /// was, so nothing is formed or assembled.
    virtual void UpdateElasticCoefficients() {}
    /// Adds `factor` times the initial axial stiffness of the members that carry the static load downwards. It is the
    /// header's `initialForceFactor` before the initial load, and its negative afterwards. Nothing is stored or damped.
    virtual void AddInitialForceStiffness(double /*factor*/) {}
    /// Sets the damping coefficient 2·h/ω of every record, active or not, whose damping ratio h is not 0.
    virtual void SetElementDampingFromMode(double /*circularFrequency*/) {}

    // Forces.

    /// The nodal forces of the current states, with the members' own loads; "/i0" and failed members included.
    virtual void AddRestoringForces(NodalForces&) const {}
    /// `AssembleStiffness(late, StiffnessMode::Update)`, then `AddRestoringForces`, then, unless `loads` is null,
    /// `AddElementLoads`. Beams and columns, whose forces follow from their own states alone, add each member's forces
    /// right after its update, while its data is still in the cache; each sum takes the same terms in the same order.
    virtual void UpdateWithForces(LateMembers late, NodalForces& forces, NodalForces* loads) {
        AssembleStiffness(late, StiffnessMode::Update);
        AddRestoringForces(forces);
        if (loads) AddElementLoads(*loads);
    }
    /// Beams, columns and walls: the corrections that the last update left pending, as nodal forces. The driver
    /// subtracts them from the unbalanced force; the next update consumes them.
    virtual void AddElementLoads(NodalForces&) const {}
    /// One-node springs and isolators: the negative of their restoring forces, which they pass to the ground.
    virtual void AddReactions(NodalForces&) const {}

    // Stories.

    /// The current forces: into the totals, and into the kind's `StoryComponent`. A group adds to both whatever the
    /// run asks for; the driver picks. Dampers and toggles, asked only in a dynamic analysis, have no part in the
    /// totals.
    virtual void CollectResponses(StoryShearSums&) const {}
    /// The totals that the displacement pattern in `increment` would cause, with the stored (beams, columns, walls,
    /// isolators) or else the secant stiffness. No state moves.
    virtual void AddStoryShear(StoryShearSums&) const {}
    /// The vertical forces that the members now carry.
    virtual void AddStoryWeight(StoryWeightSums&) const {}
    /// Columns and walls.
    virtual void UpdateDriftExtremes(StoryDriftExtremes&) const {}

    // P-delta; `MemberPDelta` runs both passes from these two.

    /// The contributors, in record order. They are asked for once.
    virtual std::vector<PDeltaMember> PDeltaMembers() const { return {}; }
    /// The lateral stiffness -N/h that the current vertical compression N gives over the height h (`SwayStiffness`).
    virtual double PDeltaCoefficient(const PDeltaMember&) const { return 0.0; }

    // The end of a step.

    /// The end force results: of beams, columns and walls in `MemberForceAreas`, of shear elements in their element
    /// data. The first three do nothing in a run without static loads.
    virtual void UpdateMemberForces(MemberForceStage) {}
    /// Columns and walls: whether one has failed. The driver asks only the kinds whose failure is to end the run.
    virtual bool CheckFailure() const { return false; }
    /// Links, springs, isolators, dampers and toggles add their whole energy so far; called after
    /// `HdStateManager::AccumulateEnergy`. Dampers and toggles, asked once in each dynamic step and never otherwise,
    /// first integrate that step's work of their dashpots and masses.
    virtual void AccumulateEnergy(DeviceEnergies&) {}
    /// Beams, columns and walls: the energy stored and dissipated in one member, by record index.
    virtual double MemberEnergy(std::size_t /*index*/) const { return 0.0; }

    // Dampers and toggles, in a dynamic analysis only.

    /// Adds the dampers' spring parts to [K] when it is formed anew before the steps.
    virtual void AssembleInitialStiffness() {}
    /// In every iteration of a step: advances the states by `increment`, `velocity` and `acceleration`, adds changes
    /// of spring stiffness to [K] and marks the DOFs of changed dashpots. `HdStateManager::SetStep` has been called;
    /// `iteration` is 0 for the step's first solution, and later ones only correct it.
    virtual void UpdateStates(int /*iteration*/) {}
    /// Once in a step: the change, since the last call, of the forces that act as loads. The driver adds it to the
    /// external force.
    virtual void AddStepDamperForces(NodalForces&) {}
    /// The forces of the other dampers, with the sign of restoring forces. The driver adds them to the damping force.
    virtual void AddDamperForces(NodalForces&, DamperForces) {}
    /// Hands the dampers' matrix to the sink through `SkylineAssembler::Add`. It is in neither [K] nor [C]: the driver
    /// sends it to the factor matrix with the factors c3 and c0, and to the two product sinks with a factor 1.
    virtual void AddDampingTerms(const TermSink&, const DamperTermFactors&) const {}
    /// Widens the extremes of the devices' own values; once in a step, before the energies.
    virtual void UpdateExtremes() {}
};

}  // namespace kovra::kv2
