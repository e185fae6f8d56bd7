#pragma once

#include <optional>
#include <vector>

#include "kv2/elements/member_p_delta.h"
#include "kv2/response/floor_forces.h"
#include "kv2/run_context.h"

namespace kovra::kv2 {

/// Whether a pass takes the members' coefficients from their current axial forces, or those that are stored. With
/// `AnalysisFlag::PDeltaInitialAxial` it always takes the stored ones.
enum class PDeltaCoefficients { Current, Stored };

/// The P-delta effect of stories and members. It is made for every step-by-step analysis; each operation does nothing
/// unless the header asks for its form of the effect.
class PDelta {
public:
    explicit PDelta(const RunContext& run);

    /// Equilibrium form with the initial axial forces: computes and stores the coefficients, once before the steps.
    void StoreInitialCoefficients();
    /// Equilibrium form: adds the springs to the refilled part of the factor matrix.
    void AssemblePDeltaStiffness(PDeltaCoefficients coefficients);
    /// Equilibrium form: adds the loads of the current `increment` to the external force and to the floors' sums.
    void AssemblePDeltaForces();
    /// Equivalent form: adds the change of the floor loads to the external and to the unbalanced force.
    void AddPDeltaFloorLoads();

private:
    struct StorySpring {
        const StoryRecord& story;
        SwaySpring spring;
    };

    /// The part of a floor's lateral load that one node takes.
    struct LoadShare {
        int floor;
        int node;
        double share;
    };

    void AddFloorLoads(Dof direction, std::span<const float> drift, std::span<float> applied);
    static std::vector<LoadShare> ShareByWeight(const Model& model, Dof direction);

    RunContext run_;
    std::optional<MemberPDelta> members_;
    std::vector<StorySpring> storySprings_;
    DofArray<std::vector<LoadShare>, 2> loadShares_{};
    FloorResultants resultants_;
    NodalForces loads_;
    std::vector<StoryForce> floorLoads_;
    std::vector<double> newLoads_;
};

}  // namespace kovra::kv2
