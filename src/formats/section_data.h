#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/basic_area.h"
#include "formats/bytes.h"
#include "formats/fixed_text.h"
#include "formats/flags.h"
#include "formats/units.h"

// The member sections of a model. In a file the block is its head, then each section's record followed by its
// areas. Members and HD records refer to a section by the byte offset it has there; 0 means none.
namespace kovra {

struct MT_table;

/// The standard by which shear strengths are computed; at most one is set.
enum class ShearCode : std::uint32_t { Chinese = 0x1, Canadian = 0x2, Aij = 0x4, Jbdpa = 0x8, Aci = 0x10 };

/// How a lateral confining stress q = ps·Swy changes concrete of strength Sc.
struct ConfinementCoefficients {
    float alpha = 3.8f;       ///< Scc = Sc + alpha·q
    float beta = 0.033f;      ///< ecc = ec + beta·q / Sc
    float gamma = 11.2f;      ///< Edes = -gamma·Sc² / q
    float maxRatio = 0.018f;  ///< upper limit of the steel volume ratio ps
};

inline constexpr float kDefaultJbdpaFactor = 0.0679f;

struct SectionDataHead {
    std::int32_t sectionCount{};  ///< as stored; in memory ask SectionDataBlock::sections
    Flags<ShearCode> codeFlags = ShearCode::Chinese;
    UnitPair units{};  ///< those in which the source data file gives the sections; the values are in the model's
    std::int32_t reserved1{};
    float stressFactor = 1;  ///< N/mm² in one stress unit of the model
    ConfinementCoefficients confinement{};
    float mcDepthRatioRc = 0.5f;  ///< default `sr` of reinforced-concrete sections
    float mcDepthRatioSteel = 0.85f;
    std::array<std::int32_t, 2> reserved2{};
    float jbdpaFactor = kDefaultJbdpaFactor;
};
static_assert(sizeof(SectionDataHead) == 60 && offsetof(SectionDataHead, confinement) == 24);

enum class SectionOption : std::uint32_t {
    CountRebar = 0x1,        ///< "+b": bars count in the stiffness
    CountSteel = 0x2,        ///< "+s": structural steel counts in a concrete section
    ReduceConcrete = 0x4,    ///< "+r": the concrete is reduced by the steel in it
    AboutCentroid = 0x8,     ///< "+c": stiffness about the centroid, not the origin
    SymmetricAboutX = 0x10,  ///< "+x": the centroid's y is 0
    SymmetricAboutY = 0x20,  ///< "+y": the centroid's x is 0
    SameBothAxes = 0x40,     ///< "=xy": the centroid is the origin, and one HD serves both axes
    AxesExchanged = 0x80,    ///< ">c": the section stands in its member turned by 90 degrees
    InUse = 0x100,           ///< a member refers to it
    UnitWeightGiven = 0x400,
    PzIsRatio = 0x800,  ///< `pz` is the default factor of the member's length
    EIGiven = 0x1000,
    GAGiven = 0x2000,
    EAGiven = 0x4000,
    GJGiven = 0x8000,
    FlexuralHdSectionWide = 0x10000,  ///< the flexural HD (AM1, AM2) needs no member's axial force
    ShearHdSectionWide = 0x20000,     ///< nor does the shear HD (AF1)
    SrGiven = 0x8000000,
    HasSteel = 0x10000000,  ///< structural steel
    HasRebar = 0x20000000,
    HasConcrete = 0x40000000,
    HasHollow = 0x80000000,
};

inline constexpr int kDefaultSpringCount = 50;
inline constexpr int kMaxSpringCount = 4096;
inline constexpr int kDefaultShearHdPoints = 4;
inline constexpr int kMaxShearHdPoints = 20;

/// EIx is the stiffness about the x axis, the integral of E·y². A factor of 0 stands for 1.
struct SectionRecord {
    FixedText<10> name{};
    std::uint16_t areaCount{};  ///< as stored; in memory ask Section::areas
    Flags<SectionOption> options{};
    float concreteArea{};
    float steelArea{};
    float rebarArea{};
    float unitWeight{};  ///< per length
    float totalEA{};     ///< of all materials, whether they count or not
    float totalEIx{};
    float totalEIy{};
    float EA{};
    float EIx{};
    float EIy{};
    float GAx{};
    float GAy{};
    float GJ{};
    float centroidX{};
    float centroidY{};
    float netAreaFactor{};
    float rw{};                 ///< factor on the shear stiffness of wall and slab areas
    float ra{};                 ///< factor on the axial stiffness of wall areas
    float kf{};                 ///< factor on the flexural stiffness
    float ks{};                 ///< on the shear stiffness
    float ka{};                 ///< on the axial stiffness
    float kj{};                 ///< on the torsional stiffness
    float pz{};                 ///< hinge length of a multi-spring HD; a ratio with SectionOption::PzIsRatio
    float sr{};                 ///< share of the steel that has yielded when the section counts as yielded
    std::int32_t hdFlexural{};  ///< offsets into the HD table; 0: elastic
    std::int32_t hdShear{};
    std::int32_t hdAxial{};
    std::int32_t hdTorsion{};
    std::uint16_t concreteSpringCount{};
    std::uint16_t steelSpringCount{};
    std::uint16_t shearHdPoints{};  ///< springs of a multiple-shear-spring HD
    std::uint16_t reserved{};

    int ConcreteSpringCount() const { return concreteSpringCount != 0 ? concreteSpringCount : kDefaultSpringCount; }
    int SteelSpringCount() const { return steelSpringCount != 0 ? steelSpringCount : kDefaultSpringCount; }
    int ShearHdPoints() const { return shearHdPoints != 0 ? shearHdPoints : kDefaultShearHdPoints; }
    /// Flexural, shear, axial, torsion.
    std::array<std::int32_t, 4> HdReferences() const { return {hdFlexural, hdShear, hdAxial, hdTorsion}; }
    std::array<std::int32_t*, 4> MutableHdReferences() { return {&hdFlexural, &hdShear, &hdAxial, &hdTorsion}; }
};
static_assert(sizeof(SectionRecord) == 136 && offsetof(SectionRecord, EA) == 44 && offsetof(SectionRecord, pz) == 104 &&
              offsetof(SectionRecord, concreteSpringCount) == 128);

struct Section : SectionRecord {
    std::vector<BasicArea> areas{};

    /// Its bytes in the block.
    std::int32_t Length() const {
        return static_cast<std::int32_t>(sizeof(SectionRecord) + areas.size() * sizeof(BasicArea));
    }
};

inline constexpr std::int32_t kFirstSectionOffset = sizeof(SectionDataHead);

/// Adding or removing a section or an area changes the offsets of the sections behind it.
struct SectionDataBlock {
    SectionDataHead head{};
    std::vector<Section> sections{};

    /// The header's `sectionDataLength`: 0 without sections, for then no block is stored.
    std::int32_t Length() const;
    /// The offset of a section; with the number of sections, the offset that the next one will get.
    std::int32_t OffsetOf(std::size_t index) const;
    /// The index of the section that begins at an offset, if one does.
    std::optional<std::size_t> IndexAt(std::int32_t offset) const;
    /// The section that begins at an offset; throws when none does.
    const Section& At(std::int32_t offset) const { return sections[IndexAt(offset).value()]; }
    Section& At(std::int32_t offset) { return sections[IndexAt(offset).value()]; }
};

/// The block as it is stored: Length() bytes.
Bytes EncodeSectionData(const SectionDataBlock& block);

/// Reads and checks a stored block (no bytes: no sections). Nothing is returned when its counts do not fill it
/// exactly, a unit or shape is unknown, or an index lies beyond what any material table holds.
std::optional<SectionDataBlock> DecodeSectionData(std::span<const std::byte> bytes);

/// Whether every material, bar and rolled shape that the sections refer to is in use in the table.
bool SectionsFitMaterialTable(const SectionDataBlock& block, const MT_table& table);

}  // namespace kovra
