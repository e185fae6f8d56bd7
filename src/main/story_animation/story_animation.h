#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "formats/model.h"
#include "main/results/graph_results.h"
#include "main/story_animation/animation_settings.h"

// The floor/story animation as numbers: the results it steps through, the ranges of the ten quantities, the layout
// of its four panels and the pixel positions of one record. The window paints these, and nothing else.

namespace kovra::app {

inline constexpr std::string_view kAnimationCreatingError = "Internal error file-creating of floor/story results";
inline constexpr std::string_view kAnimationHeadError = "Internal error file-initializing of floor/story results";
inline constexpr std::string_view kImproperResults = "Improper floor/story results for animation!";
inline constexpr std::string_view kAnimationReadingError = "Internal error reading floor/story results!";

/// The ground acceleration of one input record, as the animation draws it beneath the graphs.
struct GroundWave {
    Dof dof = Dof::TX;
    std::string path;
    std::vector<float> samples;  ///< scaled by the combined input factor
    float amplitude = 1;         ///< the factor as entered
};

/// Pixel places of the four panels and the wave.
struct AnimationLayout {
    int width = 0, height = 0;
    int left = 16, top = 44, gap = 0, nameColumn = 8, panelWidth = 0, bottom = 0;
    int accHeight = 0, accBottom = 0, accWidth = 0;
    std::array<int, 4> zero{};
    double pxPerLength = 0;
    std::vector<int> floorY;  ///< of every floor
    double valueScale1 = 0, valueScale2 = 0;
    double ampScale = 0, timeScale = 0;
    int font = 0, frameLine = 0, graphLine = 0;

    int PanelLeft(int panel) const { return left + panel * (panelWidth + gap); }
};

/// For each item (floor or story) and panel: the x of the current record, and the largest and smallest so far.
struct ItemPoints {
    std::array<int, 4> current{}, most{}, least{};
};

class StoryAnimation {
public:
    StoryAnimation(const Model& model, StoryAnimationSettings& settings);

    /// Both files read, the ranges of all ten quantities set and rounded. The refusal's text otherwise.
    std::optional<std::string_view> PrepareResults(std::optional<LevelHistory> floors,
                                                   std::optional<LevelHistory> stories);
    /// The records read from the input files, and the acceleration range of them.
    void SetWaves(std::vector<GroundWave> waves);
    /// The floor range of the settings, held within the model's floors, and the stories within it.
    void SetRange();
    /// The file of the kind; the step interval may shrink to an eighth of the records for this result.
    bool ReadHead();
    void ComputeLayout(int width, int height, int nameWidth);
    void ResetEnvelope();
    void ComputePoints(bool track);

    /// Steps through the records as the buttons and the timer do; false at a record that can't be shown.
    bool ReadStep(int direction);
    void StartOver();
    /// The envelope of all records.
    void ExtremeScan();
    /// Monotonic loading: the records at which the drift angles of the settings were first reached.
    std::vector<int> SpecialScan() const;

    bool Has(std::uint32_t bit) const { return (settings_->flags.ToWord() & bit) != 0; }
    void Set(std::uint32_t bit, bool on);

    const Model& GetModel() const { return *model_; }
    const StoryAnimationSettings& Settings() const { return *settings_; }
    const AnimationKind* Kind() const { return KindOf(settings_->flags.ToWord()); }
    bool StoryKind() const { return IsStoryKind(settings_->flags.ToWord() & anim::kKindBits); }
    const LevelHistory* Shown() const;
    int Record() const { return record_; }
    std::uint32_t CurrentStep() const { return currentStep_; }
    int StepInterval() const { return stepInterval_; }
    const FloorRange& Range() const { return range_; }
    bool StoryInRange(int story) const { return story >= 0 && story < std::ssize(inRange_) && inRange_[story]; }
    const std::vector<ItemPoints>& Points() const { return points_; }
    /// The points of another record, as the special curves show them.
    std::vector<ItemPoints> PointsAt(int record) const;
    const AnimationLayout& Layout() const { return layout_; }
    const std::vector<GroundWave>& Waves() const { return waves_; }
    /// The panel of each direction of the results, for the first graph; the second adds 2.
    std::vector<int> DirectionPanels() const;
    /// Whether a graph shows only one side: +1 positive, -1 negative, 0 both.
    int Side(bool first) const;
    double Limit(bool first) const;
    /// The sample that the current step has reached.
    int CurrentSample() const;

    bool dataValid = false;
    bool special = false;

private:
    void PointsOf(int record, std::vector<ItemPoints>& points) const;
    int XOf(double value, int panel, bool first) const;

    const Model* model_;
    StoryAnimationSettings* settings_;
    std::optional<LevelHistory> floors_, stories_;
    std::vector<GroundWave> waves_;
    std::vector<bool> inRange_;
    FloorRange range_;
    AnimationLayout layout_;
    std::vector<ItemPoints> points_;
    int record_ = 0;
    std::uint32_t currentStep_ = 0;
    int stepInterval_ = 1;
};

/// "1/250", "-1/400", or "0" when the value is not above 0.00001 of the limit.
std::string DriftText(double value, double limit);
/// The text of the scale row under a graph: its range in data values. Drift angles count as 0 below 0.00001 of the
/// graph's scale limit.
std::string DataRangeText(AnimatedQuantity quantity, double least, double most, double limit, UnitPair units);
/// The limit at the negative edge of a panel; the positive edge shows it without its first character.
std::string LimitText(AnimatedQuantity quantity, double limit);

}  // namespace kovra::app
