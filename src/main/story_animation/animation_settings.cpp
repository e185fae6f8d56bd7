/*
 * Translates the animation's settings record into the values its dialog edits and back, and picks
 * round scale limits for the graphs. The kind bits of the flags word select one table row, whose
 * two quantities index the scales that the draft loads and stores. A draft is filled by `Of`,
 * edited, tested by `Check` and written back by `Commit`, which does not test the floor range
 * itself.
 */
#include "main/story_animation/animation_settings.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace kovra::app {
namespace {

using enum AnimatedQuantity;

// Each number is the sum of two bits, one for each quantity at its place in the enum: Q is 1 << 5
// and SD is 1 << 7, so 160 = 32 + 128. The bits don't tell the order of the graphs: 12 joins D and
// A, yet A comes first.
constexpr std::array<AnimationKind, 10> kKinds{{
    {3, "Floor lateral force and overturning moment", LF, OM},
    {5, "Floor lateral force and average displacement", LF, D},
    {12, "Floor average acceleration and displacement", A, D},
    {24, "Floor average acceleration and velocity", A, V},
    {160, "Story shear force-interstory horizontal displacement", Q, SD},
    {288, "Story shear force-interstory shear deformation", Q, SS},
    {192, "Story shear factor-interstory horizontal displacement", SF, SD},
    {320, "Story shear factor-interstory shear deformation", SF, SS},
    {384, "Interstory horiozntal displacement-shear deformation", SD, SS},
    {768, "Interstory shear deformation-interstory rotation", SS, SR},
}};

constexpr std::array<std::string_view, kAnimatedQuantities> kGraphNames{
    "LF-graph", "OM-graph", "D-graph", "A-graph", "V-graph", "Q-graph", "SF-graph", "SD-graph", "SS-graph", "SR-graph"};

/// The round value for the mantissa g in [10, 100) of the data: the first whose bound g stays below. Each bound is
/// the whole number above its value, so a limit may lie up to a tenth below the data (10.9 gives 10).
double RoundMantissa(double g) {
    constexpr std::array<std::array<double, 2>, 10> kSteps{
        {{11, 10}, {13, 12.5}, {16, 15}, {21, 20}, {26, 25}, {31, 30}, {41, 40}, {51, 50}, {61, 60}, {81, 80}}};
    for (const auto& [below, value] : kSteps) {
        if (g < below) return value;
    }
    return 100;
}

}  // namespace

const std::array<AnimationKind, 10>& AnimationKinds() {
    return kKinds;
}

const AnimationKind* KindOf(std::uint32_t flags) {
    const auto found = std::ranges::find(kKinds, flags & anim::kKindBits, &AnimationKind::kind);
    return found != kKinds.end() ? &*found : nullptr;
}

bool IsStoryKind(std::uint32_t kind) {
    return Flags<StoryAnimationFlag>::FromWord(kind).HasAny(StoryAnimationFlag::StoryQuantities);
}

bool IsAccelerationKind(std::uint32_t kind) {
    return kind == 12 || kind == 24;
}

std::string_view GraphName(AnimatedQuantity quantity) {
    return kGraphNames[static_cast<int>(quantity)];
}

// With data from -37 to 20 the larger side is 37: a limit from 33.3 to 74 may be kept, otherwise
// 37 falls below the bound 41 and gives 40.
void RoundScale(StoryAnimationSettings::Scale& scale, bool keep) {
    const double d = std::max(scale.dataMax, -scale.dataMin);
    // The negated test catches NaN together with zero. The old limit then stays, and the loops
    // below, which would not end for zero or infinity, are never entered.
    if (!(d > 0) || !std::isfinite(d)) return;
    if (keep && scale.limit >= 0.9 * d && scale.limit <= 2 * d) return;
    // Apart from rounding, g * power stays equal to d. The first jump only shortens the loops:
    // 2.5e7 becomes 2500 * 1e4, then 25 * 1e6.
    double g = d, power = 1;
    if (g > 1e6) {
        g *= 1e-4;
        power = 1e4;
    } else if (g < 1e-6) {
        g *= 1e7;
        power = 1e-7;
    }
    while (g >= 100) {
        g /= 10;
        power *= 10;
    }
    while (g < 10) {
        g *= 10;
        power /= 10;
    }
    scale.limit = static_cast<float>(RoundMantissa(g) * power);
}

void RoundAllScales(StoryAnimationSettings& settings) {
    for (auto& scale : settings.scale) RoundScale(scale, true);
}

FloorRange RangeOf(const Model& model, std::int32_t belowFloor, std::int32_t aboveFloor) {
    const int count = static_cast<int>(model.floors.size());
    const auto inRange = [count](std::int32_t index) { return index > 0 && index < count ? index : 0; };
    FloorRange range;
    range.top = inRange(belowFloor);
    range.bottom = inRange(aboveFloor) != 0 ? inRange(aboveFloor) : count - 1;
    // Without floors the bottom is -1 here, so no level may be looked up and both stay 0.
    if (count == 0) return range;
    range.topLevel = model.floors[range.top].level;
    range.bottomLevel = model.floors[std::max(range.bottom, 0)].level;
    return range;
}

StoryAnimationDraft StoryAnimationDraft::Of(const StoryAnimationSettings& settings) {
    StoryAnimationDraft draft;
    draft.values = settings;
    const std::uint32_t flags = settings.flags.ToWord();
    draft.symmetric = (flags & anim::kSideBits) == 0;
    draft.firstSide = (flags & anim::kFirstNegative) ? 1 : 0;
    draft.secondSide = (flags & anim::kSecondNegative) ? 1 : 0;
    draft.LoadScales();
    return draft;
}

void StoryAnimationDraft::LoadScales() {
    const AnimationKind* kind = KindOf(values.flags.ToWord());
    if (!kind) return;
    firstScale = values.scale[static_cast<int>(kind->first)].limit;
    secondScale = values.scale[static_cast<int>(kind->second)].limit;
}

void StoryAnimationDraft::StoreScales() {
    const AnimationKind* kind = KindOf(values.flags.ToWord());
    if (!kind) return;
    for (auto [typed, quantity] : {std::pair{firstScale, kind->first}, std::pair{secondScale, kind->second}}) {
        StoryAnimationSettings::Scale& scale = values.scale[static_cast<int>(quantity)];
        const float value = std::abs(typed);
        if (value != scale.limit) scaleChanged = true;
        if (value > 0) {
            scale.limit = value;
        } else {
            // Typing 0 asks for a limit from the data. If the data are all zero, `RoundScale`
            // returns early and this 0 remains.
            scale.limit = 0;
            RoundScale(scale, false);
        }
    }
}

// The typed limits belong to the old kind and must be stored before the flags change, since
// storing and loading both find their quantities through the flags. `kind` is or-ed in unmasked,
// so it must lie within `kKindBits`.
void StoryAnimationDraft::ChangeKind(std::uint32_t kind) {
    if (kind == (values.flags.ToWord() & anim::kKindBits)) return;
    StoreScales();
    values.flags = Flags<StoryAnimationFlag>::FromWord((values.flags.ToWord() & ~anim::kKindBits) | kind);
    LoadScales();
}

std::optional<std::string_view> StoryAnimationDraft::Check(const Model& model) const {
    const std::int32_t below = values.belowFloor, above = values.aboveFloor;
    // Indices grow downwards, and an `aboveFloor` of 0 means the lowest floor, so it passes here.
    // Of 5 floors, 4 and 0 pass, but both ends become floor 4 and the height test below refuses
    // them.
    if (below >= above && above != 0) return kInvalidFloorRange;
    // A range of one floor has no height to draw over.
    const FloorRange range = RangeOf(model, below, above);
    if (!(range.topLevel - range.bottomLevel > 0)) return kInvalidFloorRange;
    return std::nullopt;
}

bool StoryAnimationDraft::Commit(StoryAnimationSettings& settings, bool monotonic, bool inputsRead) {
    StoreScales();
    settings.stepInterval = values.stepInterval;
    settings.timeInterval = values.timeInterval;

    const std::uint32_t old = settings.flags.ToWord();
    std::uint32_t flags = values.flags.ToWord();
    // These bits are taken from the record as it is now, so the draft's older copy can't undo a
    // change made since it was filled.
    constexpr std::uint32_t kKept =
        anim::kInputBits | Flags<StoryAnimationFlag>(StoryAnimationFlag::Unassigned).ToWord() | anim::kStateBits;
    flags = (flags & ~(kKept | anim::kSideBits)) | (old & kKept);
    if (!symmetric) {
        flags |= firstSide == 1 ? anim::kFirstNegative : anim::kFirstPositive;
        flags |= secondSide == 1 ? anim::kSecondNegative : anim::kSecondPositive;
    }
    // Without an input record the box is disabled, and the bit stays as it was.
    if (!inputsRead) flags = (flags & ~anim::kWave) | (old & anim::kWave);
    const StoryAnimationSettings& v = values;
    // The automatic layout ignores the typed sizes, so a difference in them alone is no change and
    // is not stored.
    const bool sizesSame =
        (flags & anim::kAutomatic) || std::tie(v.fontSize, v.frameLine, v.graphLine) ==
                                          std::tie(settings.fontSize, settings.frameLine, settings.graphLine);
    const bool specialSame =
        !monotonic || (v.specialColour == settings.specialColour && v.specialDrift == settings.specialDrift);
    // `scaleChanged` also carries edits made under an earlier kind, as a change of kind doesn't
    // reset it.
    const bool unchanged = !scaleChanged && flags == old && v.belowFloor == settings.belowFloor &&
                           v.aboveFloor == settings.aboveFloor && v.currentColour == settings.currentColour &&
                           v.extremeColour == settings.extremeColour && sizesSame &&
                           v.accGraphSize == settings.accGraphSize && specialSame;
    if (unchanged) return false;
    settings.flags = Flags<StoryAnimationFlag>::FromWord(flags);
    settings.scale = v.scale;
    settings.belowFloor = v.belowFloor;
    settings.aboveFloor = v.aboveFloor;
    settings.currentColour = v.currentColour;
    settings.extremeColour = v.extremeColour;
    settings.specialColour = v.specialColour;
    settings.specialDrift = v.specialDrift;
    settings.accGraphSize = v.accGraphSize;
    settings.fontSize = v.fontSize;
    settings.frameLine = v.frameLine;
    settings.graphLine = v.graphLine;
    return true;
}

}  // namespace kovra::app
