/*
 * Holds the table that ties each output kind to its letter, its bit in the kind word, its option
 * letters and its member kind, and converts between these forms. The lookups by letter, by member
 * and by word all search this one table, while `InfoOf` indexes it directly. `ToWord` and
 * `FromWord` pack and unpack the first word of an extraction file, so a changed bit also changes
 * how existing files are read.
 */
#include "formats/results/output_kinds.h"

#include <algorithm>

namespace kovra {
namespace {

using enum OutputOption;

// A kind word has the options in its lowest ten bits, three flags above them and the kind from bit
// 13 up. These masks must not overlap, since `ToWord` merges the parts with a plain "or".
constexpr std::uint32_t kOptionBits = 0x3FF;
constexpr std::uint32_t kExtremesOnlyBit = 0x400;
constexpr std::uint32_t kExtremesAddedBit = 0x800;
constexpr std::uint32_t kAllItemsBit = 0x1000;
constexpr std::uint32_t kKindBits = 0xFFFFE000;

// clang-format off
constexpr OptionLetter kNodeOptions[]{
    {'d', NodeDisplacement}, {'v', NodeVelocity}, {'a', AbsoluteAcceleration}, {'r', RelativeAcceleration},
    {'f', Reactions}, {'u', UnbalancedForces}};
constexpr OptionLetter kFloorOptions[]{
    {'f', FloorLoad}, {'m', FloorMoment}, {'d', FloorDisplacement}, {'a', FloorAcceleration}, {'v', FloorVelocity},
    {'t', FloorTorque}, {'z', FloorTwist}};
constexpr OptionLetter kStoryOptions[]{
    {'q', StoryShear}, {'b', ShearOverTotalWeight}, {'f', ShearOverWeightAbove}, {'d', StoryDrift},
    {'s', StoryShearAngle}, {'r', StoryRotation}, {'m', StoryMoment}, {'x', MemberDrift}, {'n', CentreDrift},
    {'z', StoryTorsion}};
constexpr OptionLetter kComponentOptions[]{{'c', ComponentsAsForces}, {'p', ComponentsAsShares}};
// `Eccentricities` has no letter, so whoever builds the options from letters has to set it
// separately.
constexpr OptionLetter kEccentricityOptions[]{{'s', FrameStatus}, {'q', LoadCases}};
constexpr OptionLetter kModeOptions[]{
    {'t', ModeFactors}, {'d', ShapeTranslations}, {'n', ShapeSixComponents}, {'f', ShapeOfFloors}, {'h', ModeDamping}};
// Shared by links, cables, springs and panels; a letter added here is accepted for all four.
constexpr OptionLetter kSpringOptions[]{{'f', Force}, {'d', Deformation}, {'u', Ductility}, {'e', MemberEnergy}};
constexpr OptionLetter kBeamOptions[]{
    {'f', Force}, {'d', Deformation}, {'u', Ductility}, {'q', SpanForces}, {'e', MemberEnergy}};
constexpr OptionLetter kColumnOptions[]{
    {'f', Force}, {'d', Deformation}, {'u', Ductility}, {'q', SpanForces}, {'e', MemberEnergy},
    {'a', Section1Springs}, {'b', Section2Springs}, {'s', ShearSprings}};
// The letter 'b' means the first section here but the second one for columns, so the two tables
// cannot be merged.
constexpr OptionLetter kWallOptions[]{
    {'f', Force}, {'d', Deformation}, {'u', Ductility}, {'q', SpanForces}, {'e', MemberEnergy},
    {'b', Section1Springs}, {'t', Section2Springs}};
constexpr OptionLetter kShearElementOptions[]{
    {'f', Force}, {'d', Deformation}, {'u', Ductility}, {'m', SideMoments}, {'e', MemberEnergy}};
constexpr OptionLetter kIsolatorOptions[]{
    {'f', Force}, {'d', Deformation}, {'u', Ductility}, {'e', MemberEnergy}, {'s', ShearSprings}};
constexpr OptionLetter kToggleOptions[]{{'c', ToggleForces}, {'n', ToggleEnergies}};

/// In the order of `OutputKind`. Of two kinds that share a bit, one always has options and the other never.
constexpr std::array<OutputKindInfo, 20> kOutputKinds{{
    {OutputKind::Node,            'N', 0x8000,     kNodeOptions},
    {OutputKind::Supernode,       'R', 0x10000,    kNodeOptions},
    {OutputKind::Floor,           'F', 0x20000,    kFloorOptions},
    {OutputKind::Story,           'Q', 0x40000,    kStoryOptions},
    {OutputKind::StoryComponents, 'V', 0x80000,    kComponentOptions},
    {OutputKind::Eccentricity,    'E', 0x2000,     kEccentricityOptions},
    {OutputKind::Mode,            'M', 0x4000,     kModeOptions},
    {OutputKind::Beam,            'B', 0x100000,   kBeamOptions,         MemberKind::Beam},
    {OutputKind::Column,          'C', 0x200000,   kColumnOptions,       MemberKind::Column},
    {OutputKind::Wall,            'W', 0x400000,   kWallOptions,         MemberKind::Wall},
    {OutputKind::ShearElement,    'Z', 0x800000,   kShearElementOptions, MemberKind::ShearElement},
    {OutputKind::Link,            'L', 0x1000000,  kSpringOptions,       MemberKind::Link},
    {OutputKind::Cable,           'A', 0x2000000,  kSpringOptions,       MemberKind::Cable},
    {OutputKind::Spring,          'S', 0x4000000,  kSpringOptions,       MemberKind::Spring},
    {OutputKind::Isolator,        'I', 0x8000000,  kIsolatorOptions,     MemberKind::Isolator},
    {OutputKind::Damper,          'D', 0x10000000, {},                   MemberKind::Damper},
    {OutputKind::Toggle,          'T', 0x10000000, kToggleOptions,       MemberKind::Toggle},
    {OutputKind::Panel,           'P', 0x40000000, kSpringOptions,       MemberKind::Panel},
    {OutputKind::Damage,          'X', 0x80000000},
    {OutputKind::Energy,          'Y', 0x2000},
}};
// clang-format on

}  // namespace

// A kind with an empty table, such as `Damper`, knows no option letter. `SplitOutputInstruction`
// then ends the run of letters at the first character that is not a blank.
std::optional<OutputOption> OutputKindInfo::OptionOfLetter(char optionLetter) const {
    const auto found = std::ranges::find(options, optionLetter, &OptionLetter::letter);
    return found == options.end() ? std::nullopt : std::optional(found->option);
}

// The kind is used as the position in the table, so a row out of the enum's order would give
// another kind's data. `at` throws for a value beyond the table.
const OutputKindInfo& InfoOf(OutputKind kind) {
    return kOutputKinds.at(ArrayIndex(kind));
}

// Upper and lower case differ, and each letter may occur in one row only, because the first match
// wins.
std::optional<OutputKind> OutputKindOfLetter(char letter) {
    const auto found = std::ranges::find(kOutputKinds, letter, &OutputKindInfo::letter);
    return found == kOutputKinds.end() ? std::nullopt : std::optional(found->kind);
}

// The member kind must have a row: the result of the search is dereferenced unchecked. Rows
// without a member hold an empty optional, which never equals the one sought.
OutputKind OutputKindOf(MemberKind member) {
    return std::ranges::find(kOutputKinds, std::optional(member), &OutputKindInfo::member)->kind;
}

// For these four kinds `AddsExtremes` stays false even if `extremesAdded` is set, and
// `FirstRecordOffset` then counts no extreme records.
bool OutputKindWord::HasExtremes() const {
    return kind != OutputKind::Damage && kind != OutputKind::Mode && kind != OutputKind::Eccentricity &&
           kind != OutputKind::Energy;
}

// Beams with force and deformation for all items give 0x100000 | 0x3 | 0x1000 = 0x101003. The
// options must suit the kind: `Eccentricity` without any would give 0x2000, which reads back as
// `Energy`.
std::uint32_t OutputKindWord::ToWord() const {
    return InfoOf(kind).kindBit | options.ToWord() | (extremesOnly ? kExtremesOnlyBit : 0) |
           (extremesAdded ? kExtremesAddedBit : 0) | (allItems ? kAllItemsBit : 0);
}

std::optional<OutputKindWord> OutputKindWord::FromWord(std::uint32_t word) {
    // Option bits are not checked against the letters of the kind, because some valid ones, such
    // as those of `OptionOf`, have no letter.
    const auto chosen = OutputOptions::FromWord(static_cast<std::uint16_t>(word & kOptionBits));
    for (const OutputKindInfo& info : kOutputKinds) {
        // Comparing all the kind bits at once rejects a word with two of them. The second test
        // settles shared bits: 0x2001 is `Eccentricity` and 0x2000 is `Energy`. It also rejects a
        // beam word without options, such as 0x100000.
        if (info.kindBit != (word & kKindBits) || info.options.empty() != chosen.None()) continue;
        return OutputKindWord{info.kind, chosen, (word & kExtremesOnlyBit) != 0, (word & kExtremesAddedBit) != 0,
                              (word & kAllItemsBit) != 0};
    }
    return std::nullopt;
}

}  // namespace kovra
