#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/fixed_text.h"
#include "formats/results/output_kinds.h"

// A binary result extraction file, which KV3 writes for the graphs, is made of 4-byte words:
//
//     `ExtractionHead`
//     the item words, by kind:
//         nodes                  the index of each unless `allItems`; then an `ItemDescriptor` for each
//         supernodes             the name of each (8 bytes); then an `ItemDescriptor` for each
//         floors                 the name of each
//         stories                `StoryNames` for each; then `StoryCentres` for each
//         components, eccentricity   `StoryNames` for each
//         modes                  the number of each, from 1, unless `allItems`; for floor shapes the floors' names
//         damage                 the counts of `kDamageKinds` after the beams, whose count is `itemCount`
//         members                the index of each unless `allItems`; then, where `HasDescriptors`, one for each
//         energy                 none
//     with `AddsExtremes`: the values of the maximum record, then those of the minimum record
//     the records: the step number (not in a file of `extremesOnly`), then the floats of item after item
//
// The values of an energy record are `Energies`, with the net input as `input`; those of a damage record `DamageWord`s.
// A mode record has for each mode a `ModeHead` and the shape, or else a `ModeDampingValues`.
namespace kovra {

inline constexpr std::string_view kNodeExtraction = "R_Node.KV0";
inline constexpr std::string_view kElementExtraction = "R_Element.KV0";
inline constexpr std::string_view kFloorExtraction = "R_FloorFM.KV0";
inline constexpr std::string_view kStoryExtraction = "R_StoryFD.KV0";
inline constexpr std::string_view kEnergyExtraction = "R_Energy.KV0";
inline constexpr std::string_view kAnimationExtraction = "R_3D_A.KV0";
inline constexpr std::string_view kModeExtraction = "R_3D_MODE.KV0";
inline constexpr std::string_view kDamageExtraction = "R_Damage.KV0";

/// The instruction for the graphs of one member. `number` counts from 1, and a damper's records as one.
std::string ElementExtractionInstruction(MemberKind kind, std::int32_t number);

struct ExtractionHead {
    std::uint32_t kindWord{};  ///< an `OutputKindWord`
    std::int32_t recordCount{};
    /// With the step number. Of modes: the floats of one shape, or without a shape those of all modes.
    std::int32_t valuesPerRecord{};
    std::int32_t itemCount{};
};

struct StoryNames {
    FixedText<8> upperFloor{};
    FixedText<8> lowerFloor{};
};

struct StoryCentres {
    std::array<float, 2> centre{};
    std::array<float, 2> gravityCentre{};
};

/// The factors go with the shape whose largest value is 1.
struct ModeHead {
    std::array<float, 6> participation{};  ///< TX ... RZ
    float period{};
    float circularFrequency{};
};

struct ModeDampingValues {
    float period{};
    float circularFrequency{};
    float dampingFactor{};
};
static_assert(sizeof(ExtractionHead) == 16 && sizeof(StoryNames) == 16 && sizeof(ModeHead) == 32);

/// The fields of an `ItemDescriptor`. That of a spring repeats the options for force, deformation and ductility.
enum class DescriptorField : std::uint32_t {
    // Nodes: the options for their motion, and three `DofSet`s.
    NodeMotions = 0xF,
    NodeComponents = 0x3FC0,
    NodeReactions = 0x3F0000,
    NodeUnbalances = 0xFF000000,

    // Beams, columns and walls.
    Torsion = 0x7,
    Axial = 0x38,  ///< of a wall with sections: that of the first
    MemberEnergy = 0x80000000,
    BeamEnd1 = 0x1C0,
    BeamEnd2 = 0xE00,
    BeamShear = 0x7000,
    BeamSpanForces = 0x8000,
    End1X = 0x1C0,  ///< a wall has the fields of plane x for its ends and of plane y for the rest
    End1Y = 0xE00,
    End2X = 0x70000,
    End2Y = 0x380000,
    SectionAxial = 0xE000,  ///< of both sections of a column; of the second of a wall
    SectionDuctilities = 0x200800,
    StressDifference = 0x400000,
    ShearX = 0x3800000,
    ShearY = 0x1C000000,
    SpanForcesX = 0x20000000,
    SpanForcesY = 0x40000000,

    // Shear elements.
    ShearOfPairX = 0x7,
    AxialOfPairX = 0x38,
    ShearOfPairZ = 0x1C0,
    AxialOfPairZ = 0xE00,
    MomentsOfPairX = 0xF000,
    MomentsOfPairZ = 0xF0000,
    ShearElementEnergy = 0x100000,

    // Panels.
    PanelX = 0x7,
    PanelEnergyX = 0x8,
    PanelY = 0x70,
    PanelEnergyY = 0x80,

    // Toggles: one of the first three, the mechanism, and the joint of an inner link.
    ToggleDashpot = 0x1F,
    ToggleVoigt = 0x3BF,
    ToggleMaxwell = 0x3DF,
    ToggleMechanism = 0x1FF71C00,
    ToggleJoint = 0xE000,

    // Dampers: the whole word is a code of the type.
    SingleDirectionDamper = 0x400,
    MultiDirectionDamper = 0x7B0,
    CompositeDamper = 0x470,
    CompositeWithOuterSpring = 0x7F0,
    SpringDamper = 0x380,
    DashpotOrMass = 0xF,
    MassWithDashpot = 0xFF,
    MaxwellDamper = 0x3AF,
    VoigtDamper = 0x38F,
};

/// Which values the records hold for one item.
class ItemDescriptor {
public:
    constexpr ItemDescriptor() = default;
    static constexpr ItemDescriptor FromWord(std::uint32_t word) {
        ItemDescriptor descriptor;
        descriptor.word_ = word;
        return descriptor;
    }

    /// Sets the whole field.
    constexpr void Add(DescriptorField field) { word_ |= Mask(field); }
    /// Puts as many of the lowest bits of `bits` into the field as it has room for.
    template <typename Bit>
    constexpr void Add(DescriptorField field, Flags<Bit> bits) {
        word_ |= (std::uint32_t{bits.ToWord()} << std::countr_zero(Mask(field))) & Mask(field);
    }
    constexpr bool HasAny(DescriptorField field) const { return (word_ & Mask(field)) != 0; }
    /// The bits of the field, moved down to the lowest.
    constexpr std::uint32_t Field(DescriptorField field) const {
        return (word_ & Mask(field)) >> std::countr_zero(Mask(field));
    }
    constexpr std::uint32_t ToWord() const { return word_; }

private:
    static constexpr std::uint32_t Mask(DescriptorField field) { return static_cast<std::uint32_t>(field); }

    std::uint32_t word_ = 0;
};

/// Links, cables, springs and isolators have none, for all of them have the same values.
bool HasDescriptors(const OutputKindWord& what);

/// The byte offset of the first record. Nothing for a head that is not complete or not possible. The model's
/// `floorCount` matters to floor shapes alone.
std::optional<std::int64_t> FirstRecordOffset(const ExtractionHead& head, std::int32_t floorCount = 0);

}  // namespace kovra
