#pragma once

#include <optional>
#include <vector>

#include "kv2/response/floor_forces.h"
#include "kv2/response/plan_motion.h"
#include "kv2/run_context.h"

// The stiffness of a story, (QX, QY, MZ) = K·(DX, DY, RZ), and what follows from it.
namespace kovra::kv2 {

/// A story under the X-load, the Y-load and the MZ-load, which are the columns.
struct StoryResponse {
    SmallMatrix<3> forces;  ///< rows QX, QY, MZ
    SmallMatrix<3> drifts;  ///< rows DX, DY, RZ

    /// Where the lines of the two story shears cross, from the story's centre.
    PlanPoint ShearCentre() const;
    /// Q·D⁻¹; nothing when the three drifts are not independent.
    std::optional<SmallMatrix<3>> Stiffness() const;
};

struct Eccentricity {
    PlanPoint rigidityCentre;  ///< a shear through it does not turn the story; from the story's centre
    double ex = 0.0;           ///< from the shear centre to the centre of rigidity
    double ey = 0.0;
    double rx = 0.0;  ///< the elastic radii sqrt(Kθ/Kyy) and sqrt(Kθ/Kxx), with Kθ about the centre of rigidity
    double ry = 0.0;
    double erx = 0.0;  ///< ex / rx
    double ery = 0.0;
};

/// What has no value, for a zero divisor or a negative stiffness, is 0.
Eccentricity EccentricityOf(const SmallMatrix<3>& stiffness, PlanPoint shearCentre);

/// Loads and moves the structure to find its stories' stiffness. No state moves; `increment` is used up.
class StoryProbe {
public:
    explicit StoryProbe(const RunContext& run);

    /// The members' story forces under the lateral load pattern times (fx, fy), solved with the factor matrix.
    std::span<const StoryForce> ShearsUnderFloorLoad(double fx, double fy);
    /// Solved with the factor matrix. With a specific direction, X lies along it in loads and results alike.
    std::vector<StoryResponse> ResponsesToThreeLoads();
    /// The columns are the story forces under a unit drift in X, one in Y, and a unit rotation.
    std::vector<SmallMatrix<3>> UnitDisplacementStiffness();

private:
    void ClearIncrement() const;
    void Solve() const;
    std::span<const StoryForce> MemberShears();
    void FormFloorTorsionLoad() const;
    /// The story forces under the load in `increment`, whose share on each floor is its load factor times `unit`.
    std::vector<StoryForce> StoryForces(const StoryForce& unit);
    std::vector<StoryForce> UnitStoryDriftForces(Dof direction);
    std::vector<StoryForce> UnitStoryRotationForces();

    RunContext run_;
    const Model& model_;
    PlanKinematics kinematics_;
    std::vector<std::vector<int>> floorNodes_;
    StoryShearSums shears_;
};

}  // namespace kovra::kv2
