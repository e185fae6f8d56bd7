#pragma once

// The optional parts of a member, which lie in the element data block.

#include "formats/members/common.h"

namespace kovra {

/// Rigid arms from the nodes to the member's ends, in global components.
struct EndOffsetRecord {
    std::array<Float3, 2> offsets{};
};

/// Where the member's ends meet the faces of the joint panels. The offsets include those of an `EndOffsetRecord`.
struct PanelZoneRecord {
    static constexpr float kVerticalFace = 0.5F;     ///< "P1v("
    static constexpr float kHorizontalFace = -0.5F;  ///< "P1h("

    std::array<Float3, 2> offsets{};
    /// The face turns with the node and by this share of the panel's distortion (SY about X, SX about Y); 0: no panel.
    std::array<float, 2> factors{};
};

/// Elastic lengths e1, e2 between the rigid zones and the end springs. With L the clear length, Li the inner length
/// and K the end springs' flexural rigidity; KV1 derives all but `lengths`.
struct ElasticZoneRecord {
    std::array<float, 2> lengths{};
    std::array<float, 2> clearRatios{};            ///< e / L
    std::array<float, 2> innerRatios{};            ///< e / Li
    std::array<float, 2> rotationFlexibilities{};  ///< e / K
    std::array<float, 2> endFlexibilities{};       ///< added to f11 and f22
    float couplingFlexibility{};                   ///< added to f12
    float firstMoment{};   ///< of the zones' flexibility about the spring at end 2: ∫ x / K dx
    float secondMoment{};  ///< ∫ x² / K dx
};

/// Linear springs at both ends, in series with one bending plane. A stiffness of 0 stands for a rigid connection.
struct FlexuralFactors {
    std::array<float, 2> bending{};    ///< Kb as read; its reciprocal once the member is initialised
    std::array<float, 2> shear{};      ///< Ks
    float shearFlexibility{};          ///< 1/Ks1 + 1/Ks2
    float shearRotationFlexibility{};  ///< that / clear length²
};

/// Linear springs at both ends, in series with the axial or the torsion spring.
struct SeriesFactors {
    std::array<float, 2> stiffness{};  ///< Ka or Kj; 0: rigid
    float flexibility{};               ///< 1/K1 + 1/K2
};

struct BeamStiffnessFactors {
    FlexuralFactors flexural{};
    SeriesFactors axial{};
    SeriesFactors torsion{};
};

struct ColumnStiffnessFactors {
    std::array<FlexuralFactors, 2> flexural{};  ///< by plane
    SeriesFactors axial{};
    SeriesFactors torsion{};
};

/// How the user turns a cross-section about the member's axis.
enum class PrincipalAxisOption : std::uint32_t { None = 0, Angle = 1, VectorX = 2, VectorY = 4 };

struct LocalAxesRecord {
    /// Local x, y and z in global components; z is the member's axis. Of a wall: x along the base, y the normal.
    std::array<Float3, 3> axes{};
    Float3 reference{};  ///< the vector of `VectorX` or `VectorY`
    PrincipalAxisOption option{};

    /// With `Angle`: in degrees.
    float& Angle() { return reference[0]; }
    float Angle() const { return reference[0]; }
    /// The Z component of the member's axis.
    float Steepness() const { return axes[2][2]; }
};

/// The elastic flexibility of one bending plane between two multi-spring sections.
struct ElasticFlexibility {
    float end1;
    float coupling;
    float end2;
};

/// A multi-spring column whose sections stand for hinge zones. E is the plane's inner length.
struct ColumnHingeConstants {
    ElasticFlexibility planeY;
    ElasticFlexibility planeX;
    float axial;         ///< the flexibility of the middle part; with an axial spring, the middle part's length
    float rotationSumY;  ///< end1 - 2·coupling + end2
    float rotationSumX;
    float firstMomentY;  ///< (end1 - coupling)·E
    float firstMomentX;
    float lengthSquaredY;  ///< E²
    float lengthSquaredX;
};

/// A multi-spring column in the moment-curvature relation. L is the mean clear length.
struct ColumnCurvatureConstants {
    float halfLength;
    float sixthLength;
    float twelfthLength;
    float sixthLengthSquared;   ///< L² / 6
    float quarterLengthCubed;   ///< L³ / 4
    float twelfthLengthCubed;   ///< L³ / 12
    float axialFlexibility;     ///< 2 / (EA1 + EA2)
    float bendingFlexibilityY;  ///< 2 / (EI1 + EI2) of plane y
    float bendingFlexibilityX;
};

/// The constants that KV1 derives for a multi-spring column.
struct ColumnMsArea {
    union {
        ColumnHingeConstants hinge{};
        ColumnCurvatureConstants curvature;  ///< with `MomentCurvature`
    };
};

/// A multi-spring wall whose sections stand for hinge zones.
struct WallHingeConstants {
    ElasticFlexibility bending;
    float axial;          ///< the flexibility of the middle part
    float rotationSum;    ///< end1 - 2·coupling + end2
    float lengthSquared;  ///< clear height²
};

/// A multi-spring wall in the moment-curvature relation. L is the clear height.
struct WallCurvatureConstants {
    float sixthLength;
    float sixthLengthSquared;  ///< L² / 6
    float twelfthLength;
    float axialFlexibility;    ///< 2 / (EA1 + EA2)
    float bendingFlexibility;  ///< 2 / (EI1 + EI2)
    float halfLength;
};

/// The constants that KV1 derives for a multi-spring wall, and the forces to which KV2 last drove its sections.
struct WallMsBlock {
    union {
        WallHingeConstants hinge{};
        WallCurvatureConstants curvature;  ///< with `MomentCurvature`
    };
    std::array<float, 2> targetMoment{};
    std::array<float, 2> targetAxial{};
};

/// The unit vectors in a shear element's plane.
struct ShearElementAxes {
    Float3 x{};  ///< along the base
    Float3 z{};  ///< along the left side
};

/// A response with its extremes so far.
struct TrackedValue {
    float current{};
    float max{};
    float min{};
};

/// The moments and rotations on the two sides that one pair of a shear element's springs joins.
struct ShearMemberResults {
    TrackedValue moment1{};
    TrackedValue rotation1{};
    TrackedValue moment2{};
    TrackedValue rotation2{};
};

/// A spring or damper across its line ("SN"). Its deformation is n·(u1 - u2) + a·θ1 + b·θ2.
struct ShearDeviceAxes {
    Float3 direction{};              ///< n
    std::array<Float3, 2> levers{};  ///< a and b: (unit line × n) times each end's distance from the spring
    float splitLength{};             ///< SL: the spring's distance from end 1
};

/// The plane of a multi-direction damper. Its motions are ez·(u1 - u2) and ex·(u1 - u2) + er·(θ1 + θ2).
struct MultiDirectionAxes {
    Float3 across{};  ///< ex: unit vector across the line from end 1 to end 2
    Float3 along{};   ///< ez: unit vector along it; the angles count from here
    Float3 lever{};   ///< er: (ez × ex) times half the length; stored only `WithRotation`
};

static_assert(sizeof(EndOffsetRecord) == 24 && sizeof(PanelZoneRecord) == 32 && sizeof(ElasticZoneRecord) == 52);
static_assert(sizeof(BeamStiffnessFactors) == 48 && sizeof(ColumnStiffnessFactors) == 72);
static_assert(sizeof(LocalAxesRecord) == 52 && sizeof(ColumnMsArea) == 52 && sizeof(WallMsBlock) == 40);
static_assert(sizeof(ShearElementAxes) == 24 && sizeof(ShearMemberResults) == 48 && sizeof(ShearDeviceAxes) == 40);

}  // namespace kovra
