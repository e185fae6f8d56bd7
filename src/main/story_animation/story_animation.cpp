/*
 * Steps through the floor and story results and turns one record at a time into pixel positions
 * for four panels, two graphs with two directions each. `PrepareResults` takes the results and
 * sets the data ranges, `ReadHead` fixes the step interval, `ComputeLayout` sets zero lines and
 * scales, and then `ReadStep` moves the current record and `ComputePoints` places it. The kind in
 * the shared settings decides at each call which of the two results is read, so a change of kind
 * or layout calls for a new envelope. The free functions at the end write the range and limit
 * texts.
 */
#include "main/story_animation/story_animation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "shared/text/number_text.h"

namespace kovra::app {
namespace {

using enum AnimatedQuantity;

constexpr int kFirstQuantityOfStories = static_cast<int>(Q);

/// Where each of the ten quantities lies in its file: the quantity's number within an item.
int QuantityInFile(AnimatedQuantity quantity) {
    // The stories' results count their quantities from Q: Q is 5 in the enum but 0 there, and SD
    // is 7 but 2.
    const int index = static_cast<int>(quantity);
    return index < kFirstQuantityOfStories ? index : index - kFirstQuantityOfStories;
}

bool IsDrift(AnimatedQuantity quantity) {
    return quantity == SD || quantity == SS || quantity == SR;
}

int Truncated(double value) {
    constexpr double kMost = 1 << 28;
    // NaN would pass through the clamp, and converting it or a value outside the range of int is
    // undefined. The conversion drops the fraction, so -3.7 gives -3.
    if (!(value == value)) return 0;
    return static_cast<int>(std::clamp(value, -kMost, kMost));
}

/// "-", "-\fK" or "-\fM" by the size, without a ".0" at the end or before the K or M.
std::string Shortened(std::string text) {
    for (const char* tail : {".0K", ".0M"}) {
        if (text.ends_with(tail)) text.erase(text.size() - 3, 2);
    }
    if (text.ends_with(".0")) text.erase(text.size() - 2);
    return text;
}

}  // namespace

// Both are kept by address and must outlive this object. The settings are also written to: flags,
// data ranges, limits and the floor range.
StoryAnimation::StoryAnimation(const Model& model, StoryAnimationSettings& settings)
    : model_(&model), settings_(&settings) {}

void StoryAnimation::Set(std::uint32_t bit, bool on) {
    const std::uint32_t word = settings_->flags.ToWord();
    settings_->flags = Flags<StoryAnimationFlag>::FromWord(on ? word | bit : word & ~bit);
}

std::optional<std::string_view> StoryAnimation::PrepareResults(std::optional<LevelHistory> floors,
                                                               std::optional<LevelHistory> stories) {
    if (!floors || !stories || floors->records.RecordCount() == 0 || stories->records.RecordCount() == 0) {
        return kAnimationCreatingError;
    }
    floors_ = std::move(floors);
    stories_ = std::move(stories);
    const int lowest = static_cast<int>(model_->floors.size()) - 1;
    std::array<bool, kAnimatedQuantities> seen{};
    const auto widen = [&](AnimatedQuantity quantity, float value) {
        auto& scale = settings_->scale[static_cast<int>(quantity)];
        const int k = static_cast<int>(quantity);
        // The first value replaces the range that the settings held from earlier results; widening
        // that one instead would keep its extremes.
        if (!seen[k]) scale.dataMax = scale.dataMin = value;
        scale.dataMax = std::max(scale.dataMax, value);
        scale.dataMin = std::min(scale.dataMin, value);
        seen[k] = true;
    };
    const auto scan = [&](const LevelHistory& levels, int items, bool ofStories) {
        for (int record = 0; record < levels.records.RecordCount(); ++record) {
            const auto values = levels.records.Values(record);
            for (int item = 0; item < items; ++item) {
                for (int q = 0; q < levels.quantities; ++q) {
                    const auto quantity = static_cast<AnimatedQuantity>(q + (ofStories ? kFirstQuantityOfStories : 0));
                    // The lowest floor's lateral force is the base shear, not a floor's load.
                    if (quantity == LF && item == lowest) continue;
                    for (int d = 0; d < levels.directions; ++d) widen(quantity, values[levels.Position(item, q, d)]);
                }
            }
        }
    };
    scan(*floors_, static_cast<int>(model_->floors.size()), false);
    scan(*stories_, static_cast<int>(model_->stories.size()), true);

    // The height test below needs the range, so it is set first.
    SetRange();
    const auto varies = [&](AnimatedQuantity quantity) {
        const auto& scale = settings_->scale[static_cast<int>(quantity)];
        return scale.dataMax - scale.dataMin > 0;
    };
    if (!varies(LF) || !varies(OM) || !varies(Q) || !varies(SF) || !varies(SD) ||
        !(range_.topLevel - range_.bottomLevel > 0)) {
        return kImproperResults;
    }
    // These quantities may be zero throughout. `RoundScale` would leave their limit untouched, so
    // they get a range of -1 to 1, which rounds to a limit of 1 unless the present one may stay.
    for (AnimatedQuantity quantity : {D, A, V, SS, SR}) {
        auto& scale = settings_->scale[static_cast<int>(quantity)];
        if (scale.dataMax == 0 && scale.dataMin == 0) {
            scale.dataMax = 1;
            scale.dataMin = -1;
        }
    }
    RoundAllScales(*settings_);
    // `SetWaves` only adds input bits, so it has to run after this for the bits to match its
    // records.
    Set(anim::kInputBits, false);
    return std::nullopt;
}

// The acceleration range starts at 0 and so includes 0 even if the samples all have one sign. A
// direction other than TX or TY is marked as TZ.
void StoryAnimation::SetWaves(std::vector<GroundWave> waves) {
    waves_ = std::move(waves);
    settings_->accMax = settings_->accMin = 0;
    for (const GroundWave& wave : waves_) {
        for (float value : wave.samples) {
            settings_->accMax = std::max(settings_->accMax, value);
            settings_->accMin = std::min(settings_->accMin, value);
        }
        Set(wave.dof == Dof::TX ? anim::kInputTX : wave.dof == Dof::TY ? anim::kInputTY : anim::kInputTZ, true);
    }
    if (waves_.empty()) Set(anim::kWave, false);
}

void StoryAnimation::SetRange() {
    // A range from the settings file may name floors that this model lacks: they stand for none.
    const int count = static_cast<int>(model_->floors.size());
    if (settings_->belowFloor < 0 || settings_->belowFloor >= count) settings_->belowFloor = 0;
    if (settings_->aboveFloor < 0 || settings_->aboveFloor >= count) settings_->aboveFloor = 0;
    range_ = RangeOf(*model_, settings_->belowFloor, settings_->aboveFloor);
    inRange_.assign(model_->stories.size(), false);
    for (std::size_t s = 0; s < model_->stories.size(); ++s) {
        const StoryRecord& story = model_->stories[s];
        // A story must lie within the range with both its floors. Without an `aboveFloor` the
        // lower end is open, and only the upper floor is tested.
        inRange_[s] =
            story.upperFloor >= range_.top && (settings_->aboveFloor == 0 || story.lowerFloor <= range_.bottom);
    }
}

// Null until results are stored. The pointer leads into the member, so it should be fetched again
// after a change of kind or new results.
const LevelHistory* StoryAnimation::Shown() const {
    const auto& file = StoryKind() ? stories_ : floors_;
    return file ? &*file : nullptr;
}

bool StoryAnimation::ReadHead() {
    if (!StoryKind()) special = false;
    const LevelHistory* shown = Shown();
    if (!shown || !Kind()) {
        Set(anim::kHeadRead | anim::kRunning, false);
        return false;
    }
    // For this result only: the stored interval serves later, longer runs as well.
    const int records = shown->records.RecordCount();
    stepInterval_ = static_cast<int>(std::max<std::uint32_t>(settings_->stepInterval, 1));
    // A run shows about eight pictures or more: with 200 records a stored interval of 50 becomes
    // 25, while 20 stays because 160 is below 200. Fewer than 8 records give 1.
    if (stepInterval_ * 8 >= records) stepInterval_ = std::max(records / 8, 1);
    Set(anim::kHeadRead, true);
    return true;
}

// The index in this list is the direction's number in the results, the value its panel. A model
// that deforms only in Y gives {1}, so direction 0 of the results is drawn in panel 1.
std::vector<int> StoryAnimation::DirectionPanels() const {
    std::vector<int> panels;
    if (model_->header.DeformsInX()) panels.push_back(0);
    if (model_->header.DeformsInY()) panels.push_back(1);
    return panels;
}

int StoryAnimation::Side(bool first) const {
    const std::uint32_t positive = first ? anim::kFirstPositive : anim::kSecondPositive;
    const std::uint32_t negative = first ? anim::kFirstNegative : anim::kSecondNegative;
    // The positive bit wins if both are set.
    return Has(positive) ? 1 : Has(negative) ? -1 : 0;
}

double StoryAnimation::Limit(bool first) const {
    const AnimationKind* kind = Kind();
    return kind ? settings_->scale[static_cast<int>(first ? kind->first : kind->second)].limit : 0;
}

// Goes back to the first record but leaves the points in the pixels of the old layout, so
// `ResetEnvelope` or `StartOver` must follow. It reads the floor range, the waves and their
// acceleration range, which must be set before.
void StoryAnimation::ComputeLayout(int width, int height, int nameWidth) {
    record_ = 0;
    currentStep_ = 0;
    AnimationLayout& l = layout_;
    l = {};
    l.width = width;
    l.height = height;
    const StoryAnimationSettings& s = *settings_;
    if (Has(anim::kAutomatic)) {
        l.font = (width + height) / 72;
        l.frameLine = (width + height) / 700;
        l.graphLine = (width + height) / 450;
    } else {
        l.font = static_cast<int>(s.fontSize);
        l.frameLine = static_cast<int>(s.frameLine);
        l.graphLine = static_cast<int>(s.graphLine);
    }
    l.gap = width / 96;
    l.nameColumn = Has(anim::kFloorNames) ? nameWidth + 4 : 8;
    // The name column takes its width at the right, after the fourth panel. A width of 1440
    // without floor names has a gap of 15, and (1440 - 45 - 16 - 8) / 4 gives panels of 342.
    l.panelWidth = (width - 3 * l.gap - l.left - l.nameColumn) / 4;
    const bool wave = Has(anim::kWave) && !waves_.empty() && model_->header.IsTimeHistory();
    // The 52 pixels are the 44 above the graphs and the 8 below. A height of 900 with a size of 25
    // gives 212; it is taken from the graphs only if the wave is shown.
    l.accHeight = Truncated((height - 52) * static_cast<double>(s.accGraphSize) / 100);
    l.accBottom = height - 8;
    l.accWidth = width - 24;
    if (waves_.size() >= 2) l.accWidth /= static_cast<int>(waves_.size());
    l.bottom = height - 8 - (wave ? l.accHeight + l.gap : 0) - (Has(anim::kScaleRow) ? l.font : 0);
    for (int graph = 0; graph < 2; ++graph) {
        const int side = Side(graph == 0);
        // Zero lies at the right edge for negative values only, at the left edge for positive
        // only, and in the middle for both.
        const int offset = side < 0 ? l.panelWidth : side > 0 ? 0 : l.panelWidth / 2;
        l.zero[2 * graph] = l.PanelLeft(2 * graph) + offset;
        l.zero[2 * graph + 1] = l.zero[2 * graph] + l.panelWidth + l.gap;
    }
    const double height_ = range_.topLevel - range_.bottomLevel;
    // The top of the range lies at y 44 and its lower end at `bottom`. With levels 30 to 0 and a
    // bottom of 644, a unit takes 20 pixels and a floor at level 24 lies at 164. Floors outside
    // the range get places too, above 44 or below the bottom.
    l.pxPerLength = height_ > 0 ? (l.bottom - 44) / height_ : 0;
    for (const FloorRecord& floor : model_->floors) {
        l.floorY.push_back(Truncated(44 + (range_.topLevel - floor.level) * l.pxPerLength));
    }
    const auto scaleOf = [&](bool first) {
        const double limit = Limit(first);
        double scale = Kind() && limit > 0 ? l.panelWidth / limit : l.panelWidth;
        // The limit fills the whole panel if one side is shown and half of it if both are: 342
        // pixels and a limit of 40 give 8.55 or 4.275 pixels per unit.
        if (Side(first) == 0) scale /= 2;
        return scale;
    };
    l.valueScale1 = scaleOf(true);
    l.valueScale2 = scaleOf(false);
    // A record of zeros, or one whose input factor is 0, is drawn flat on its zero line.
    const double amplitude = std::max(s.accMax, -s.accMin);
    l.ampScale = amplitude > 0 ? l.accHeight / (2 * amplitude) : 0;
    const ModelHeader& h = model_->header;
    const double span = h.IsTimeHistory() ? h.timeStep * h.currentStep : h.currentStep;
    l.timeScale = span > 0 ? l.accWidth / span : 0;
}

// A value on the side that isn't shown falls on the zero line. With zero at 187 and 4.275 pixels
// per unit, 20 lands at 272. `first` must fit the panel: true for 0 and 1, false for 2 and 3.
int StoryAnimation::XOf(double value, int panel, bool first) const {
    const int side = Side(first);
    if ((side > 0 && value < 0) || (side < 0 && value > 0)) value = 0;
    return Truncated(layout_.zero[panel] + value * (first ? layout_.valueScale1 : layout_.valueScale2));
}

// Writes only `current`, and only for items in the range and directions with a panel. The rest
// keeps what the caller passed in, so `points` should start from `ResetEnvelope`, where they lie
// on the zero lines.
void StoryAnimation::PointsOf(int record, std::vector<ItemPoints>& points) const {
    const LevelHistory* shown = Shown();
    const AnimationKind* kind = Kind();
    if (!shown || !kind || record < 0 || record >= shown->records.RecordCount()) return;
    const auto values = shown->records.Values(record);
    const int items = StoryKind() ? static_cast<int>(model_->stories.size()) : static_cast<int>(model_->floors.size());
    points.resize(items);
    const std::vector<int> panels = DirectionPanels();
    const int lowest = static_cast<int>(model_->floors.size()) - 1;
    const int firstQ = QuantityInFile(kind->first), secondQ = QuantityInFile(kind->second);
    for (int item = 0; item < items; ++item) {
        if (StoryKind() && !StoryInRange(item)) continue;
        if (!StoryKind() && (item < range_.top || item > range_.bottom)) continue;
        for (int d = 0; d < shown->directions && d < std::ssize(panels); ++d) {
            // The lowest floor's lateral force is the base shear, which was left out of the scale,
            // so its point stays at zero. Floor kinds begin with LF or A, so the test for A
            // singles out LF.
            const bool keepsZero = !StoryKind() && item == lowest && kind->first != A;
            const double first = keepsZero ? 0 : values[shown->Position(item, firstQ, d)];
            const double second = values[shown->Position(item, secondQ, d)];
            points[item].current[panels[d]] = XOf(first, panels[d], true);
            points[item].current[panels[d] + 2] = XOf(second, panels[d] + 2, false);
        }
    }
}

std::vector<ItemPoints> StoryAnimation::PointsAt(int record) const {
    std::vector<ItemPoints> points = points_;
    PointsOf(record, points);
    return points;
}

void StoryAnimation::ResetEnvelope() {
    const int items = StoryKind() ? static_cast<int>(model_->stories.size()) : static_cast<int>(model_->floors.size());
    points_.assign(items, {});
    // The envelope starts on the zero lines, so it includes zero even if the values stay on one
    // side.
    for (ItemPoints& item : points_) item.current = item.most = item.least = layout_.zero;
}

// With `track`, the envelope grows only by the records visited, so those skipped by the step
// interval are missing from it; `ExtremeScan` covers them all.
void StoryAnimation::ComputePoints(bool track) {
    if (points_.empty()) ResetEnvelope();
    PointsOf(record_, points_);
    if (!track) return;
    for (ItemPoints& item : points_) {
        for (int panel = 0; panel < 4; ++panel) {
            item.most[panel] = std::max(item.most[panel], item.current[panel]);
            item.least[panel] = std::min(item.least[panel], item.current[panel]);
        }
    }
}

void StoryAnimation::StartOver() {
    record_ = 0;
    currentStep_ = 0;
    ResetEnvelope();
}

bool StoryAnimation::ReadStep(int direction) {
    const LevelHistory* shown = Shown();
    if (!shown || shown->records.RecordCount() == 0) {
        dataValid = false;
        Set(anim::kRunning, false);
        return false;
    }
    const int count = shown->records.RecordCount();
    const bool running = Has(anim::kRunning);
    if (direction < 0) {
        if (record_ <= 0 || Has(anim::kExtreme)) {
            Set(anim::kExtreme, false);
            // Stepping back from the first record, or out of the extreme view, wraps round: one
            // past the end here becomes the last record below.
            record_ = count;
            ResetEnvelope();
        }
        record_ = std::max(record_ - 1, 0);
    } else if (direction == 0) {
        while (record_ + 1 < count && shown->records.Step(record_) < currentStep_) ++record_;
    } else if (Has(anim::kEndReached) || Has(anim::kExtreme)) {
        Set(anim::kEndReached | anim::kExtreme, false);
        StartOver();
    } else {
        record_ += running ? stepInterval_ : 1;
        if (record_ >= count) {
            if (running) {
                // A run ends on the last record even if the interval passes it: of 100 records
                // with an interval of 12, 96 is followed by 99, not 108. The next step forwards
                // then starts over, as a single step past the end does at once.
                record_ = count - 1;
                Set(anim::kEndReached, true);
                Set(anim::kRunning, false);
            } else {
                StartOver();
            }
        }
    }
    currentStep_ = shown->records.Step(record_);
    return true;
}

void StoryAnimation::ExtremeScan() {
    const LevelHistory* shown = Shown();
    ResetEnvelope();
    if (!shown) return;
    // The copy takes each record in turn, while the current points in `points_` stay on the zero
    // lines. Both have the item count of the same kind, so the indices match.
    std::vector<ItemPoints> points = points_;
    for (int record = 0; record < shown->records.RecordCount(); ++record) {
        PointsOf(record, points);
        for (std::size_t item = 0; item < points.size(); ++item) {
            for (int panel = 0; panel < 4; ++panel) {
                points_[item].most[panel] = std::max(points_[item].most[panel], points[item].current[panel]);
                points_[item].least[panel] = std::min(points_[item].least[panel], points[item].current[panel]);
            }
        }
    }
}

// Reads the story results whatever the kind, and all stories whatever the floor range. The records
// come in rising order, each listed once even if it reaches several angles.
std::vector<int> StoryAnimation::SpecialScan() const {
    std::vector<double> thresholds;
    for (std::uint32_t n : settings_->specialDrift) {
        if (n != 0) thresholds.push_back(1.0 / n);
    }
    std::vector<int> found;
    if (!stories_ || thresholds.empty()) return found;
    std::vector<bool> reached(thresholds.size(), false);
    double most = 0;
    const LevelHistory& stories = *stories_;
    const int drift = QuantityInFile(SD);
    for (int record = 0; record < stories.records.RecordCount(); ++record) {
        const auto values = stories.records.Values(record);
        for (int story = 0; story < std::ssize(model_->stories); ++story) {
            for (int d = 0; d < stories.directions; ++d) {
                most = std::max(most, std::abs(static_cast<double>(values[stories.Position(story, drift, d)])));
            }
        }
        bool newly = false;
        for (std::size_t k = 0; k < thresholds.size(); ++k) {
            // `most` is the largest drift so far, not that of this record. The tolerance of 0.0001
            // counts an angle as reached just before its value: for 1/250 from above 0.0039996.
            if (!reached[k] && thresholds[k] < most + 0.0001 * thresholds[k]) reached[k] = newly = true;
        }
        if (newly) found.push_back(record);
        if (std::ranges::all_of(reached, [](bool r) { return r; })) break;
    }
    return found;
}

int StoryAnimation::CurrentSample() const {
    // The lower bound of 1 prevents a division by zero. With 10 steps for each sample, step 25
    // belongs to sample 2.
    const std::int32_t perSample = std::max(model_->header.stepCount, 1);
    return static_cast<int>(currentStep_ / static_cast<std::uint32_t>(perSample));
}

std::string DriftText(double value, double limit) {
    // This also keeps a value of 0 away from the division below.
    if (!(limit > 0) || std::abs(value) / limit <= 0.00001) return "0";
    const auto n = static_cast<long long>(std::llround(1 / std::abs(value)));
    return fmt::format("{}1/{}", value < 0 ? "-" : "", n);
}

std::string DataRangeText(AnimatedQuantity quantity, double least, double most, double limit, UnitPair units) {
    const std::string force(units.ForceName()), length(units.LengthName());
    const auto number = [](double value) { return FormatNumber(static_cast<float>(value)); };
    const auto range = [&](double f) { return number(least / f) + "~" + number(most / f); };
    // Both ends share one factor, chosen by whichever passes its bound: a shear force from -1500
    // to 2500 is shown as -1.5 to 2.5 with K. LF and A have no M, so 3000000 stays 3000 with K.
    const bool large = least < -2000 || most > 2000;
    const bool huge = least < -2000000 || most > 2000000;
    const double factor = huge ? 1e6 : large ? 1e3 : 1;
    const std::string prefix = huge ? "M" : large ? "K" : "";
    switch (quantity) {
        case LF: return "Lateral force " + range(large ? 1000 : 1) + " (" + (large ? "K" : "") + force + ")";
        case A: return "Average A " + range(large ? 1000 : 1) + " (" + (large ? "K" : "") + length + "/sec2)";
        case Q: return "Shear force " + range(factor) + " (" + prefix + force + ")";
        case OM: return "Overturning moment " + range(factor) + " (" + prefix + force + "*" + length + ")";
        case SF: return "Shear factor " + range(1);
        case D: return "Average D " + range(1) + " (" + length + ")";
        case V: return "Average V " + range(1) + " (" + length + "/sec)";
        case SD: return "Interstory horizon D=" + DriftText(least, limit) + "~" + DriftText(most, limit);
        case SS: return "Interstory shear D=" + DriftText(least, limit) + "~" + DriftText(most, limit);
        case SR: return "Interstory rotation " + DriftText(least, limit) + "~" + DriftText(most, limit);
    }
    return {};
}

std::string LimitText(AnimatedQuantity quantity, double limit) {
    if (IsDrift(quantity)) {
        // A limit of 0.005 gives "-1/200". The zero has a minus as well, because the positive edge
        // drops the first character.
        return limit > 0 ? fmt::format("-1/{}", std::llround(1 / limit)) : "-0";
    }
    const auto value = static_cast<float>(limit);
    if (limit > 2000000) return Shortened(FormatNumber("-\fM", value / 1e6F));
    if (limit > 2000) return Shortened(FormatNumber("-\fK", value / 1e3F));
    return Shortened(FormatNumber("-", value));
}

}  // namespace kovra::app
