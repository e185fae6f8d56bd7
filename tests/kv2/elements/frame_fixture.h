#pragma once

#include <array>
#include <ostream>
#include <string>

#include "formats/hd/hd_state_memory.h"
#include "kv2_support/element_checks.h"
#include "kv2_support/test_structure.h"

// Beams and columns of one prismatic section, whose records are filled in as the data preparation does it.
namespace kovra::kv2::frames {

// The section is four equal fibres in the corners of a rectangle. Arrays are by plane.
inline constexpr double kLength = 4;
inline constexpr std::array kHalfDepth{0.5, 0.4};
inline constexpr double kEA = 4000;
inline constexpr std::array kEI{1000.0, 640.0};
inline constexpr double kGA = 1500;
inline constexpr double kGJ = 700;
inline constexpr double kYieldForce = 20;  ///< axial, and the yield moment over the half depth
inline constexpr double kYieldTorque = 3;
inline constexpr double kHingeLength = 0.25;
inline constexpr float kSectionTolerance = 1e-4F;  ///< of the axial force of a multi-spring section

// What the options of a `Spec` stand for. Arrays are by end.
inline constexpr std::array kRigidLengths{0.3, 0.5};
inline constexpr std::array kElasticLengths{0.4, 0.2};
inline constexpr double kBendingConnection = 1 / 3000.0;  ///< at each end
inline constexpr double kShearConnections = 1 / 900.0;    ///< of both ends together, as the next two
inline constexpr double kAxialConnections = 1 / 2500.0;
inline constexpr double kTorsionConnections = 1 / 400.0;

enum class Ends { Springs, SymmetricSprings, CurvatureSprings, Hinges, CurvatureSections };
enum class Shear { Rigid, Springs, Ring };

struct Spec {
    std::string name{};
    MemberKind kind = MemberKind::Column;
    Ends ends = Ends::Springs;
    Shear shear = Shear::Rigid;
    std::array<bool, 2> pinned{};  ///< by end, in plane x
    bool shearRoller = false;      ///< in plane x
    bool rigidZones = false;
    bool elasticZones = false;
    bool connections = false;
    bool axialSpring = false;  ///< between hinges
    bool offsets = false;      ///< to the faces of joint panels
    float postYieldRatio = 0.1F;
    float shearStrength = 1e6F;

    bool HasSections() const { return ends == Ends::Hinges || ends == Ends::CurvatureSections; }
    bool InCurvature() const { return ends == Ends::CurvatureSprings || ends == Ends::CurvatureSections; }
    int PlaneCount() const { return kind == MemberKind::Beam ? 1 : 2; }
    double ClearLength() const { return kLength - rigidZones * (kRigidLengths[0] + kRigidLengths[1]); }
    double InnerLength() const { return ClearLength() - elasticZones * (kElasticLengths[0] + kElasticLengths[1]); }
};

inline std::ostream& operator<<(std::ostream& out, const Spec& spec) {
    return out << spec.name;
}

// The components of such a member, which a wall has as well.
ComponentRef EndSpring(TestStructure& s, const Spec& spec, int plane);
ComponentRef ShearSpring(TestStructure& s, const Spec& spec);
ComponentRef Section(TestStructure& s, const Spec& spec, int end, Flags<SectionFlag> flags = SectionFlag::Biaxial);
ElasticFlexibility BetweenHinges(const Spec& spec, int plane);

/// Where the second node must lie, from the first, for a member of `kLength` in a unit direction.
Vec3 NodeSpan(const Spec& spec, const Vec3& direction);
void AddMember(TestStructure& s, const Spec& spec, int node1, int node2, const Vec3& direction);

/// One member from a support at the origin to a free node.
struct Cantilever : TestStructure {
    static constexpr int kBase = 0;
    static constexpr int kTip = 1;

    explicit Cantilever(const Spec& spec, const Vec3& direction = Vec3::Unit(2), DofSet tipDofs = kSixDofSet);
};

/// The force, or the moment, at a node in a vector by equation.
Vec3 VectorAt(const TestRun& run, const std::vector<double>& values, int node, const std::array<Dof, 3>& components);
/// A vector by equation that holds a translation or force, and a rotation or moment, at one node.
std::vector<double> AtNode(const TestRun& run, int node, const Vec3& linear, const Vec3& angular = {});

}  // namespace kovra::kv2::frames
