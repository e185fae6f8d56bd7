#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/bytes.h"
#include "formats/fixed_text.h"
#include "formats/flags.h"
#include "formats/hd/hd_model.h"

// The M-type HD record: a section cut into axial springs. It is a head, the spring groups in force form, the same
// groups in stress form, and the position of every spring, group after group.
//
// COMPRESSION IS POSITIVE. In force form a "force" is stress x spring area and a "deformation" strain x hinge
// length; in stress form they are the stress and the strain themselves.
namespace kovra {

struct MultiSpringHead {
    FixedText<13> name{};  ///< begins with 'M'
    std::uint8_t hdFlags{};
    std::uint16_t groupCount{};
    std::int32_t springCount{};
    std::int32_t length{};
    std::int32_t stateBytes{};     ///< of all springs' states together
    std::int32_t sectionOffset{};  ///< into the section data block
    float hingeLength{};
    float EA{};
    float EIx{};
    float EIy{};
    float yieldedAreaLimit{};  ///< the section has yielded when this much of its steel has
    float steelArea{};         ///< bars and structural steel
    float concreteArea{};
    float compressiveCapacity{};   ///< Nc
    float tensileCapacity{};       ///< Nt, of the steel; negative
    float convergenceTolerance{};  ///< t1: the axial force is iterated until it is this near its target
    float equilibriumTolerance{};  ///< t2: a larger residual is reported
};
static_assert(sizeof(MultiSpringHead) == 76 && offsetof(MultiSpringHead, length) == 20 &&
              offsetof(MultiSpringHead, yieldedAreaLimit) == 48);

enum class SpringGroupFlag : std::uint16_t {
    Concrete = 0x1,
    Steel = 0x2,
    Symmetric = 0x4,  ///< steel whose sides mirror each other
    Confined = 0x8,
    ZeroSofteningTangent = 0x10,  ///< concrete: softening is carried as unbalanced force
    FrozenSoftening = 0x20,       ///< concrete: the force stays where softening in compression begins
};

struct SpringPoint {
    float force;
    float deformation;
};

struct SpringSides {
    float compression;  ///< the positive side
    float tension;      ///< the negative side
};

/// SSC: steel that works on the positive side only. Elastic, plateau, hardening, then the ultimate force.
struct CompressionOnlySpring {
    SpringPoint ultimate;
    std::array<float, 2> unused1;
    SpringPoint yield;
    float unused2;
    float hardeningStart;  ///< deformation at the end of the plateau
    float hardeningStiffness;
    float unused3;
    float slackFactor;  ///< the slack taken up on reloading / the deformation left by unloading
    float unused4;
    float nu;  ///< ultimate force / yield force; 1: no hardening
    float unused5;
    float h;      ///< `hardeningStart` / yield deformation; 1: no plateau
    float kappa;  ///< ultimate deformation / yield deformation
    std::array<float, 2> unused6;
};

/// SST: the mirror of SSC on the negative side, with the same names.
struct TensionOnlySpring {
    SpringPoint yield;
    std::array<float, 2> unused1;
    SpringPoint ultimate;
    float unused2;
    float hardeningStart;
    float unused3;
    float hardeningStiffness;
    float slackFactor;
    float unused4;
    float nu;
    float unused5;
    float h;
    float kappa;
    std::array<float, 2> unused6;
};

struct TrilinearSpringSide {
    SpringPoint yield;
    SpringPoint firstBreak;  ///< force 0: elastic up to the yield point
};

/// SE3, SS3 and SR3.
struct TrilinearSteelSpring {
    TrilinearSpringSide tension;
    TrilinearSpringSide compression;
    SpringSides postYieldRatio;     ///< of the initial stiffness
    float phi;                      ///< SS3: focal factor of unloading. SR3: target shift factor
    float gamma;                    ///< SS3: exponent of the unloading stiffness. SR3: Ramberg-Osgood exponent
    SpringSides unloadingEndForce;  ///< SS3: where an unloading that moves towards that side turns into reloading
    SpringSides breakStiffness;     ///< between the first break and the yield point
    float unused;
    float tolerance;  ///< SR3: of the curve iteration, a deformation
};

struct HardeningSpringSide {
    SpringPoint yield;
    SpringPoint ultimate;  ///< deformation 0: no hardening curve
};

/// SR4: elastic, plateau, then the curve F = Fu - c·|du - d|^p up to the ultimate point (du, Fu).
struct HardeningSteelSpring {
    HardeningSpringSide tension;
    HardeningSpringSide compression;
    SpringSides plateauRatio;  ///< of the initial stiffness
    float targetShiftFactor;
    float curveExponent;               ///< Ramberg-Osgood
    SpringSides hardeningCoefficient;  ///< c
    SpringSides hardeningStart;        ///< deformation at the end of the plateau
    float hardeningExponent;           ///< p
    float tolerance;                   ///< of the curve iteration, a deformation
};

/// CE2 and CS2 rise to the peak along one line, CE3 and CS3 along two, CE4 and CS4 along a power curve.
struct ConcreteSpring {
    SpringPoint residual;  ///< end of the softening in compression
    SpringPoint cracking;  ///< tensile strength, negative; 0: no tension
    SpringPoint peak;      ///< compressive strength
    union {
        SpringPoint firstBreak;  ///< CE3, CS3: end of the linear range
        struct {
            float exponent;    ///< n in F = K0·d·(1 - (d / dPeak)^(n - 1) / n)
            float forceScale;  ///< peak force / (n - 1)
        } curve;               ///< CE4, CS4
    };
    float softeningStiffness;  ///< from the peak to the residual point; 0: none
    float unused1;
    float focalForce;           ///< CS3, CS4: unloading before the peak aims at minus this on the elastic line
    float unloadingExponent;    ///< CS2, CS3, CS4: unloading stiffness = base·(dPeak / d)^exponent
    float unloadingStiffness;   ///< CS3, CS4: that base
    float tensionEnd;           ///< deformation at which tension has fallen to zero; 0: at once on cracking
    float crackResidualFactor;  ///< CS3, CS4: deformation left by a crack / its opening
    float crackResidualLimit;   ///< CS3, CS4: the most that is left, negative; 0: nothing is
    std::array<float, 2> unused2;
};

/// Springs of one material and area. `model` tells which member of the union holds.
struct SpringGroup {
    Flags<SpringGroupFlag> flags{};
    HdModel model{};
    std::uint32_t springCount{};
    float youngModulus{};  ///< in both forms
    float area{};          ///< of one spring
    union {
        TrilinearSteelSpring trilinear{};
        CompressionOnlySpring compressionOnly;
        TensionOnlySpring tensionOnly;
        HardeningSteelSpring hardening;
        ConcreteSpring concrete;
    };

    bool IsConcrete() const { return flags.Has(SpringGroupFlag::Concrete); }
    bool IsSteel() const { return flags.Has(SpringGroupFlag::Steel); }
    /// What capacities and ductilities refer to on the positive side: the yield point, or concrete's peak.
    SpringPoint CompressionReference() const { return trilinear.compression.yield; }
    /// The same on the negative side: the yield point of steel that works in tension.
    SpringPoint TensionReference() const { return trilinear.tension.yield; }
};
static_assert(sizeof(SpringGroup) == 88 && offsetof(SpringGroup, trilinear.tolerance) == 84 &&
              offsetof(SpringGroup, compressionOnly.h) == 72 && offsetof(SpringGroup, tensionOnly.h) == 72 &&
              offsetof(SpringGroup, hardening.hardeningStart) == 72 &&
              offsetof(SpringGroup, concrete.tensionEnd) == 68);

/// Whether every parameter of the group is a finite number.
bool HasFiniteParameters(const SpringGroup& group);

/// In section coordinates, from the centroid.
struct SpringPosition {
    float x{};
    float y{};
};

enum class SpringForm { Force, Stress };

constexpr std::int64_t MultiSpringLength(std::int64_t groupCount, std::int64_t springCount) {
    return std::int64_t{sizeof(MultiSpringHead)} + 2 * groupCount * std::int64_t{sizeof(SpringGroup)} +
           springCount * std::int64_t{sizeof(SpringPosition)};
}

/// The byte offset of a group from the start of its record.
constexpr std::int32_t SpringGroupOffset(const MultiSpringHead& head, int group, SpringForm form) {
    const int place = form == SpringForm::Stress ? head.groupCount + group : group;
    return static_cast<std::int32_t>(sizeof(MultiSpringHead) + place * sizeof(SpringGroup));
}

/// The parts of a stored record.
struct MultiSpringView {
    const MultiSpringHead& head;
    std::span<const SpringGroup> forceGroups;
    std::span<const SpringGroup> stressGroups;
    std::span<const SpringPosition> positions;

    std::span<const SpringGroup> Groups(SpringForm form) const {
        return form == SpringForm::Force ? forceGroups : stressGroups;
    }
};

struct MutableMultiSpringView {
    MultiSpringHead& head;
    std::span<SpringGroup> forceGroups;
    std::span<SpringGroup> stressGroups;
    std::span<SpringPosition> positions;
};

/// The record at a byte offset of a block, such as the HD table.
MultiSpringView MultiSpringAt(std::span<const std::byte> block, std::int64_t offset = 0);
MutableMultiSpringView MutableMultiSpringAt(std::span<std::byte> block, std::int64_t offset = 0);

/// The stored form; the head's counts, length and state bytes are taken from the parts.
Bytes EncodeMultiSpring(const MultiSpringView& record);

/// Whether the bytes are exactly one record whose counts, models and state bytes agree with one another.
bool IsValidMultiSpringRecord(std::span<const std::byte> record);

}  // namespace kovra
