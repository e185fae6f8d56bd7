#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/fixed_text.h"
#include "formats/flags.h"
#include "formats/hd/hd_model.h"
#include "formats/units.h"

// The table of materials, reinforcing bars and rolled shapes. Compression is positive, so tensile strengths are
// stored negative. In memory the values are in the model's units; the head's units are those of the table's file
// and windows.
namespace kovra {

enum class MaterialFlag : std::uint8_t {
    Symmetric = 0x1,              ///< steel: the compression side mirrors the tension side
    ZeroSofteningTangent = 0x10,  ///< concrete without "/n": softening is carried as unbalanced force
    FrozenSoftening = 0x20,       ///< concrete with "/r": the stress stays where softening begins
    ShearStrengthGiven = 0x40,    ///< steel
    ShearModulusGiven = 0x80,
};

/// The C( or T( group of a steel. With fy the strength and ey = fy / E:
struct SteelSide {
    float strength;  ///< fy; negative in tension
    float nu;        ///< SSC, SST, SR4: ultimate stress / fy. SE3, SS3, SR3: stress at the first break / fy; 0: none
    float kappa;     ///< SSC, SST, SR4: ultimate strain / ey. SE3, SS3, SR3: yield strain / ey
    float beta;      ///< modulus after yielding / E. SSC, SST: the hardening slope itself
};

struct SteelParameters {
    SteelSide compression;
    float shearStrength;  ///< fs
    SteelSide tension;
    float hardeningCompression;  ///< h of SSC and SR4: strain at the start of hardening / ey
    float hardeningTension;      ///< h of SST and SR4
    float phi;                   ///< SSC, SST: slack factor. SS3: focal factor. SR3, SR4: target shift factor
    float gamma;                 ///< SS3: exponent of the unloading stiffness. SR3, SR4: Ramberg-Osgood exponent
    float theta;                 ///< SS3: stress at which unloading ends / fy. SR4: exponent of the hardening curve
};

/// The U( group of a concrete: the end of the descending branch in compression.
struct ConcreteSoftening {
    float lambda;  ///< residual stress / strength; 1: no softening
    float mu;      ///< strain there / strain at the strength
};

struct ConcreteParameters {
    float strength;    ///< Sc
    float peakStrain;  ///< the strain at Sc
    float nu;          ///< CE3, CS3: stress at the end of the linear range / Sc
    ConcreteSoftening unconfined;
    float tensileStrength;  ///< St, negative; 0: no tension
    float t0;               ///< strain at which tension has fallen to zero / cracking strain; 0 or 1: at once
    float tc;               ///< CS3, CS4: residual strain / tensile strain reached
    float tu;               ///< CS3, CS4: limit of the residual strain, as a ratio; 0: none remains
    ConcreteSoftening confined;
    float phi;    ///< CS3, CS4: focal stress of unloading / Sc
    float gamma;  ///< CS2, CS3, CS4: exponent of the unloading modulus
    float unused;
};

inline constexpr char kSteelLetter = 'S';
inline constexpr char kConcreteLetter = 'C';

struct MaterialRecord {
    FixedText<9> name{};  ///< its first letter is the kind
    Flags<MaterialFlag> flags{};
    HdModel model{};  ///< one of the twelve material models
    float youngModulus{};
    float shearModulus{};
    union {
        SteelParameters steel{};
        ConcreteParameters concrete;
    };

    char KindLetter() const { return name.Empty() ? '\0' : name.View()[0]; }
    bool IsSteel() const { return KindLetter() == kSteelLetter; }
    bool IsConcrete() const { return KindLetter() == kConcreteLetter; }
};
static_assert(sizeof(MaterialRecord) == 76 && offsetof(MaterialRecord, model) == 10 &&
              offsetof(MaterialRecord, steel.tension) == 40 && offsetof(MaterialRecord, steel.phi) == 64 &&
              offsetof(MaterialRecord, concrete.tensileStrength) == 40 && offsetof(MaterialRecord, concrete.phi) == 64);

struct RebarRecord {
    FixedText<8> name{};
    float diameter{};
    float area{};
    float unitWeight{};  ///< force per length
};
static_assert(sizeof(RebarRecord) == 20);

/// The second letter of a rolled shape's name.
enum class SteelShapeKind : char {
    Channel = 'C',
    DoubleAngle = 'D',  ///< two angles mirrored about the x axis
    H = 'H',
    I = 'I',
    Angle = 'L',
    QuadAngle = 'Q',  ///< four angles mirrored about both axes
};

struct SteelShapeRecord {
    FixedText<12> name{};
    float B{};   ///< width, along x
    float H{};   ///< height, along y
    float tf{};  ///< flange thickness; of angles, that of both legs
    float tw{};  ///< web thickness; a single angle keeps its centroid's y here
    float filletRadius{};
    float unitWeight{};  ///< force per length
    float area{};
    float Ix{};
    float Iy{};
    float centroidX{};  ///< of channels, single and double angles

    SteelShapeKind Kind() const { return static_cast<SteelShapeKind>(name.View().size() > 1 ? name.View()[1] : '\0'); }
    float CentroidY() const { return Kind() == SteelShapeKind::Angle ? tw : 0; }
};
static_assert(sizeof(SteelShapeRecord) == 52 && offsetof(SteelShapeRecord, area) == 36);

struct MaterialTableHead {
    std::int32_t materialCount{};
    std::int32_t steelCount{};  ///< the steels among them; where they come first, the index of the first concrete
    std::int32_t rebarCount{};
    std::int32_t steelShapeCount{};
    UnitPair units{};
    std::int32_t reserved{};
};
static_assert(sizeof(MaterialTableHead) == 28);

inline constexpr int kMaxMaterials = 500;
inline constexpr int kMaxRebars = 300;
inline constexpr int kMaxSteelShapes = 600;

struct MT_table {
    MaterialTableHead head{};
    std::array<MaterialRecord, kMaxMaterials> materials{};
    std::array<RebarRecord, kMaxRebars> rebars{};
    std::array<SteelShapeRecord, kMaxSteelShapes> steelShapes{};

    /// The records in use.
    std::span<const MaterialRecord> Materials() const { return std::span(materials).first(head.materialCount); }
    std::span<MaterialRecord> Materials() { return std::span(materials).first(head.materialCount); }
    std::span<const RebarRecord> Rebars() const { return std::span(rebars).first(head.rebarCount); }
    std::span<RebarRecord> Rebars() { return std::span(rebars).first(head.rebarCount); }
    std::span<const SteelShapeRecord> SteelShapes() const { return std::span(steelShapes).first(head.steelShapeCount); }
    std::span<SteelShapeRecord> SteelShapes() { return std::span(steelShapes).first(head.steelShapeCount); }
};
static_assert(sizeof(MT_table) == 75228 && offsetof(MT_table, rebars) == 38028 &&
              offsetof(MT_table, steelShapes) == 44028);

/// Whether the counts fit the table and the units exist: to be asked before records are read behind a head.
bool IsValidMaterialTableHead(const MaterialTableHead& head);

/// Whether the head is valid and every material in use has a material model.
bool IsValidMaterialTable(const MT_table& table);

}  // namespace kovra
