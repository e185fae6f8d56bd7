#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "formats/flags.h"
#include "formats/member_kinds.h"
#include "formats/work_sizes.h"

// What an output of KV3 can hold, with the letters by which an output instruction asks for it.
namespace kovra {

enum class OutputKind {
    Node,
    Supernode,
    Floor,
    Story,
    StoryComponents,
    Eccentricity,
    Mode,
    Beam,
    Column,
    Wall,
    ShearElement,
    Link,
    Cable,
    Spring,
    Isolator,
    Damper,
    Toggle,
    Panel,
    Damage,
    Energy,
};

/// Each kind has a meaning of its own for the ten option bits.
enum class OutputOption : std::uint16_t {
    // Nodes and supernodes.
    NodeDisplacement = 0x1,
    NodeVelocity = 0x2,
    AbsoluteAcceleration = 0x4,
    RelativeAcceleration = 0x8,
    Reactions = 0x10,
    UnbalancedForces = 0x20,

    // Floors.
    FloorLoad = 0x1,
    FloorMoment = 0x2,
    FloorDisplacement = 0x4,
    FloorAcceleration = 0x8,
    FloorVelocity = 0x10,
    FloorTorque = 0x20,
    FloorTwist = 0x40,

    // Stories.
    StoryShear = 0x1,
    ShearOverTotalWeight = 0x2,
    ShearOverWeightAbove = 0x4,
    StoryDrift = 0x8,
    StoryShearAngle = 0x10,
    StoryRotation = 0x20,
    StoryMoment = 0x40,
    MemberDrift = 0x80,
    CentreDrift = 0x100,
    StoryTorsion = 0x200,

    // Story shear components; see also `OptionOf`.
    ComponentsAsForces = 0x1,  ///< clear: as shares of the story shear
    ComponentsAsShares = 0x2,  ///< only as a letter: in a kind word this bit is that of the columns' component

    // Story eccentricity.
    FrameStatus = 0x1,
    Eccentricities = 0x2,  ///< always set
    LoadCases = 0x4,

    // Modes: one of them.
    ModeFactors = 0x1,
    ShapeTranslations = 0x2,
    ShapeSixComponents = 0x4,
    ShapeOfFloors = 0x8,
    ModeDamping = 0x10,

    // Members.
    Force = 0x1,
    Deformation = 0x2,
    Ductility = 0x4,
    SpanForces = 0x8,   ///< beams, columns and walls under static loads
    SideMoments = 0x8,  ///< shear elements
    MemberEnergy = 0x10,
    // The springs of one member. Any of these excludes all other options.
    Section1Springs = 0x20,
    Section2Springs = 0x40,
    ShearSprings = 0x80,
    SubSprings = 0xE0,

    // Toggles: either one gives all values.
    ToggleForces = 0x1,
    ToggleEnergies = 0x2,
};
using OutputOptions = Flags<OutputOption>;

/// The bit that says that an output of story shear components holds this one.
constexpr OutputOption OptionOf(StoryComponent component) {
    return static_cast<OutputOption>(2U << ArrayIndex(component));
}

struct OptionLetter {
    char letter;
    OutputOption option;
};

struct OutputKindInfo {
    OutputKind kind;
    char letter;
    std::uint32_t kindBit;
    std::span<const OptionLetter> options{};
    std::optional<MemberKind> member{};

    std::optional<OutputOption> OptionOfLetter(char optionLetter) const;
};

const OutputKindInfo& InfoOf(OutputKind kind);
std::optional<OutputKind> OutputKindOfLetter(char letter);
OutputKind OutputKindOf(MemberKind member);

/// What one output holds: the first word of an extraction file.
struct OutputKindWord {
    OutputKind kind{};
    OutputOptions options{};
    bool extremesOnly{};   ///< the maxima and the minima in place of the steps
    bool extremesAdded{};  ///< ... besides the steps, where the kind has any
    bool allItems{};

    bool Has(OutputOption option) const { return options.Has(option); }
    /// Whether it holds the springs of one section or ring of one member.
    bool IsSubSprings() const { return InfoOf(kind).member && options.HasAny(OutputOption::SubSprings); }
    /// Whether the results of the kind have extremes.
    bool HasExtremes() const;
    bool AddsExtremes() const { return extremesAdded && !extremesOnly && HasExtremes(); }

    std::uint32_t ToWord() const;
    /// Nothing for a word without exactly one kind.
    static std::optional<OutputKindWord> FromWord(std::uint32_t word);

    friend bool operator==(const OutputKindWord&, const OutputKindWord&) = default;
};

}  // namespace kovra
