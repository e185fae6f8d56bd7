#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/model.h"
#include "formats/view_settings.h"

// The kinds of the floor/story animation, its scale rounding and the values that its settings dialog edits.

namespace kovra::app {

/// The ten quantities, in the order of `StoryAnimationSettings::scale`.
enum class AnimatedQuantity { LF, OM, D, A, V, Q, SF, SD, SS, SR };
inline constexpr int kAnimatedQuantities = 10;

/// The bits of `StoryAnimationSettings::flags` besides the kind.
namespace anim {
inline constexpr std::uint32_t kKindBits = 0xFFF, kInputBits = 0xE000, kInputTX = 0x2000, kInputTY = 0x4000,
                               kInputTZ = 0x8000, kWave = 0x10000, kGrid = 0x20000, kFloorNames = 0x40000,
                               kScaleRow = 0x80000, kDataValues = 0x100000, kComponentNames = 0x200000,
                               kAutomatic = 0x400000, kFirstPositive = 0x1000000, kFirstNegative = 0x2000000,
                               kSecondPositive = 0x4000000, kSecondNegative = 0x8000000, kSideBits = 0xF000000,
                               kRunning = 0x10000000, kEndReached = 0x20000000, kExtreme = 0x40000000,
                               kHeadRead = 0x80000000, kStateBits = 0xF0000000;
}  // namespace anim

struct AnimationKind {
    std::uint32_t kind;
    std::string_view text;
    AnimatedQuantity first, second;
};
/// The ten kinds in the order of the dialog's list.
const std::array<AnimationKind, 10>& AnimationKinds();
/// Of the kind in the flags; nothing for a kind outside the ten.
const AnimationKind* KindOf(std::uint32_t flags);
/// A story kind reads the story results.
bool IsStoryKind(std::uint32_t kind);
/// The kinds of acceleration exist only in dynamic analyses.
bool IsAccelerationKind(std::uint32_t kind);
/// "LF-graph" and so on.
std::string_view GraphName(AnimatedQuantity quantity);

/// The scale limit rounded up or down to 10, 12.5, 15, 20, 25, 30, 40, 50, 60, 80 or 100 times a power of ten of
/// the larger side of the data; with `keep`, a limit between 0.9 and 2 times that side stays.
void RoundScale(StoryAnimationSettings::Scale& scale, bool keep);
void RoundAllScales(StoryAnimationSettings& settings);

/// Levels of the two ends of the floor range; the lower end 0 stands for the lowest floor.
struct FloorRange {
    int top = 0, bottom = 0;  ///< floor indices: the top floor is 0
    double topLevel = 0, bottomLevel = 0;
};
/// Indices beyond the model's floors stand for none (0).
FloorRange RangeOf(const Model& model, std::int32_t belowFloor, std::int32_t aboveFloor);

inline constexpr std::string_view kInvalidFloorRange =
    "Invalid floor range!\nBelow-floor must be higher than Above-floor.";

/// The values of the settings dialog. `Commit` stores them and says whether the picture changes.
struct StoryAnimationDraft {
    StoryAnimationSettings values;  ///< a copy: Cancel leaves the record as it was
    /// Typed into the two scale fields; stored into the kind's triples on a change of kind and on OK.
    float firstScale = 0, secondScale = 0;
    bool symmetric = true;
    int firstSide = 0, secondSide = 0;  ///< 0 positive only, 1 negative only
    bool scaleChanged = false;

    static StoryAnimationDraft Of(const StoryAnimationSettings& settings);
    void LoadScales();
    void StoreScales();
    void ChangeKind(std::uint32_t kind);

    /// The refusal of the floor range, if any.
    std::optional<std::string_view> Check(const Model& model) const;
    /// Whether the dialog ends with OK. The step and time intervals are stored whichever it is.
    bool Commit(StoryAnimationSettings& settings, bool monotonic, bool inputsRead);
};

}  // namespace kovra::app
