/*
 * Turns the floors or stories marked by the user, and the item chosen in the settings record, into
 * curves, axis scales and frame rectangles. The selection functions keep the marks and the
 * record's first and last entry in step and replace an item that is no longer offered.
 * `BuildFloorGraph` then picks the values out of the level history and leaves the axis scales in
 * the record. `LayoutFloorFrames` measures the left edge from that y axis, so it belongs after the
 * build.
 */
#include "main/floor_graph/floor_graph_draft.h"

#include <algorithm>
#include <cmath>

#include "main/graphs/element_graph_data.h"
#include "shared/text/axis_scaling.h"
#include "shared/text/number_text.h"

namespace kovra::app {
namespace {

using namespace floor_item;

constexpr int kMostFloorsNamed = 4, kMostStoriesNamed = 3;

struct ItemLayout {
    std::uint32_t bit;
    int yQuantity;
    int xQuantity;  ///< of an X-Y item; -1 for a history
};

// The numbers index the quantities stored for one level, and their meaning depends on the list:
// quantity 0 is the lateral force of a floor but the shear of a story. The X-Y items combine story
// quantities, so kShearDrift draws quantity 0 against quantity 2, the same two that kShear and
// kDrift draw as histories.
constexpr ItemLayout kLayouts[] = {
    {kLateralForce, 0, -1},    {kOverturningMoment, 1, -1}, {kDisplacement, 2, -1},
    {kAcceleration, 3, -1},    {kVelocity, 4, -1},          {kShear, 0, -1},
    {kDrift, 2, -1},           {kShearAngle, 3, -1},        {kRotation, 4, -1},
    {kShearDrift, 0, 2},       {kShearAngleShear, 0, 3},    {kFactorDrift, 1, 2},
    {kFactorShearAngle, 1, 3},
};

const ItemLayout* LayoutOf(std::uint32_t item) {
    const auto found = std::ranges::find(kLayouts, item, &ItemLayout::bit);
    return found != std::end(kLayouts) ? &*found : nullptr;
}

// Depends on the order of the bits: the floor items lie below kShear and the story items from
// kShear upwards. A new item's bit has to keep to this.
bool IsStoryItem(std::uint32_t item) {
    return item >= kShear;
}

std::uint32_t ItemOf(const ResultGraphSettings& record) {
    return record.flags.ToWord() & kItemBits;
}

/// The directions of the results, X first, each with its component bit.
std::vector<std::uint32_t> Directions(const ModelHeader& header) {
    std::vector<std::uint32_t> directions;
    if (header.DeformsInX()) directions.push_back(kX);
    if (header.DeformsInY()) directions.push_back(kY);
    return directions;
}

Flags<AxisOption> Options(std::uint32_t word) {
    return Flags<AxisOption>::FromWord(static_cast<std::uint8_t>(word));
}

std::string WithFactor(std::string text, const AxisScale& axis) {
    if (axis.scaleFactor != 0) text += axis.scaleLabel.Text();
    return text;
}

}  // namespace

// A changed number of floors or stories clears the marks of that list, because the old indices may
// mean other entries. With an equal number the marks stay.
void FloorGraphMarks::Fit(const Model& model) {
    if (floors.size() != model.floors.size()) floors.assign(model.floors.size(), false);
    if (stories.size() != model.stories.size()) stories.assign(model.stories.size(), false);
}

bool IsXYItem(std::uint32_t item) {
    return (item & (kShearDrift | kFactorDrift | kShearAngleShear | kFactorShearAngle)) != 0;
}

std::vector<FloorGraphItem> OfferedItems(const ModelHeader& header, std::uint32_t list, const FloorGraphMarks& marks) {
    if (list == kStoryList) {
        return {{kShear, "Story shear force Q"},      {kDrift, "Interstory horizon D"},
                {kShearAngle, "Interstory shear SD"}, {kRotation, "Interstory Rotation"},
                {kShearDrift, "Story shear Q-D"},     {kShearAngleShear, "Story shear Q-SD"},
                {kFactorDrift, "Shear factor Q-D"},   {kFactorShearAngle, "Shear factor Q-SD"}};
    }
    std::vector<FloorGraphItem> items{{kLateralForce, "Floor lateral force"}};
    // The search starts at the second floor of the list, so marking the first alone does not offer
    // the moment. The `min` keeps the start within an empty list.
    const bool belowTop = std::find(marks.floors.begin() + std::min<std::size_t>(1, marks.floors.size()),
                                    marks.floors.end(), true) != marks.floors.end();
    if (belowTop) items.push_back({kOverturningMoment, "Overtuning moment"});
    items.push_back({kDisplacement, "Floor average D"});
    if (header.IsDynamic()) {
        items.push_back({kAcceleration, "Floor average A"});
        items.push_back({kVelocity, "Floor average V"});
    }
    return items;
}

std::string ListText(const Model& model, std::uint32_t list, int index) {
    if (list == kStoryList) {
        const StoryRecord& story = model.stories[index];
        const auto name = [&model](std::int32_t floor) {
            // A story whose floor index lies outside the model gets an empty name on that side of
            // the hyphen.
            return floor >= 0 && floor < std::ssize(model.floors) ? model.floors[floor].name.Text() : std::string();
        };
        return name(story.upperFloor) + "-" + name(story.lowerFloor) + FormatNumber(" (h=\f)", story.height);
    }
    const FloorRecord& floor = model.floors[index];
    return FormatNumber("%s (Z=\f)", floor.level, floor.name.View());
}

std::string FloorGraphCaption(const Model& model, std::uint32_t list, const FloorGraphMarks& marks) {
    const bool stories = list == kStoryList;
    const std::vector<bool>& marked = marks.Of(list);
    const int most = stories ? kMostStoriesNamed : kMostFloorsNamed;
    std::string names;
    int named = 0;
    bool stopped = false;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        if (!marked[i]) continue;
        // With five of ten floors marked, four are named and the fifth adds ",......" and ends the
        // loop. For stories this happens at the fourth.
        if (named == most) {
            names += ",......";
            stopped = true;
            break;
        }
        names += named == 0 ? " " : ",";
        if (stories) {
            const StoryRecord& story = model.stories[i];
            names += model.floors[story.upperFloor].name.Text() + "-" + model.floors[story.lowerFloor].name.Text();
        } else {
            names += model.floors[i].name.Text();
        }
        ++named;
    }
    if (!stopped && named != 0 && named == std::ssize(marked)) {
        return stories ? "KOVRRA - Graphic presentation of all-story results"
                       : "KOVRRA - Graphic presentation of all-floor results";
    }
    return std::string("KOVRRA - Graphic presenting results of ") + (stories ? "story" : "floor") + names;
}

std::uint32_t ListOf(const Model& model, const ResultGraphSettings& record) {
    // A model without stories shows its floors.
    return record.kind == DataKind::Story && !model.stories.empty() ? kStoryList : kFloorList;
}

bool ChooseEntries(ResultGraphSettings& record, FloorGraphMarks& marks, std::uint32_t list,
                   const std::vector<int>& chosen) {
    if (chosen.empty()) return false;
    std::vector<bool>& marked = marks.Of(list);
    std::vector<bool> now(marked.size(), false);
    for (int index : chosen) {
        if (index >= 0 && index < std::ssize(now)) now[index] = true;
    }
    // The record keeps the ends of the selection: choosing 4, 1 and 2 stores 1 and 4. This happens
    // even if the marks turn out unchanged and the function returns false, so false does not mean
    // that the record is untouched.
    record.itemIndex = static_cast<std::uint32_t>(*std::ranges::min_element(chosen));
    record.itemAux = static_cast<std::uint32_t>(*std::ranges::max_element(chosen));
    if (now == marked) return false;
    marked = std::move(now);
    return true;
}

void MarkDefault(ResultGraphSettings& record, FloorGraphMarks& marks, std::uint32_t list) {
    std::vector<bool>& marked = marks.Of(list);
    // Existing marks take precedence. Without them the record's two ends are marked, but not the
    // entries between them, and an end beyond the list falls back to entry 0.
    if (marked.empty() || std::ranges::find(marked, true) != marked.end()) return;
    if (record.itemIndex >= marked.size()) record.itemIndex = 0;
    if (record.itemAux >= marked.size()) record.itemAux = 0;
    marked[record.itemIndex] = marked[record.itemAux] = true;
}

std::uint32_t ChooseItem(ResultGraphSettings& record, const std::vector<FloorGraphItem>& offered) {
    const std::uint32_t item = ItemOf(record);
    const bool isOffered = std::ranges::any_of(offered, [item](const FloorGraphItem& o) { return o.bit == item; });
    // An item can drop out of the offer, as acceleration does for a static analysis; the first one
    // offered then takes its place. `offered` must not be empty, which holds for both lists of
    // `OfferedItems`.
    const std::uint32_t chosen = isOffered ? item : offered.front().bit;
    record.flags = Flags<GraphOption>::FromWord((record.flags.ToWord() & ~kItemBits) | chosen);
    return chosen;
}

int FloorFrameCount(const ResultGraphSettings& record, const ModelHeader& header) {
    const std::uint32_t word = record.flags.ToWord();
    return header.Is3D() && (word & kX) && (word & kY) ? 2 : 1;
}

std::optional<FloorGraphPlot> BuildFloorGraph(const Model& model, ResultGraphSettings& record,
                                              const FloorGraphMarks& marks, const LevelHistory& levels) {
    const ModelHeader& header = model.header;
    const std::uint32_t item = ItemOf(record);
    const ItemLayout* layout = LayoutOf(item);
    const std::uint32_t list = IsStoryItem(item) ? kStoryList : kFloorList;
    const std::vector<bool>& marked = marks.Of(list);
    const std::vector<std::uint32_t> directions = Directions(header);
    // The history must have been read for the same list and the same directions as the marks.
    // Otherwise the positions computed below would pick wrong values or run past the end of a
    // record. For a history item `xQuantity` is -1, so the y quantity alone decides.
    if (!layout || levels.quantities <= std::max(layout->yQuantity, layout->xQuantity) ||
        levels.directions != std::ssize(directions) ||
        levels.records.ValueCount() != std::ssize(marked) * levels.ItemValues()) {
        return std::nullopt;
    }
    const bool xy = layout->xQuantity >= 0;
    const bool time = header.IsTimeHistory();
    // A window left from longer results, or one of a single step, is held within these.
    const auto [firstStep, lastStep] = GraphStepWindow(record, header);
    // A last step of 0 leaves the window open up to the current step.
    struct {
        std::uint32_t first, last;
    } window{firstStep, lastStep == 0 ? header.currentStep : lastStep};

    FloorGraphPlot plot;
    plot.frames = FloorFrameCount(record, header);
    plot.sideBySide = xy;
    const std::uint32_t word = record.flags.ToWord();
    const bool several = record.itemIndex < record.itemAux;
    for (int i = 0; i < std::ssize(marked); ++i) {
        if (!marked[i]) continue;
        for (int d = 0; d < std::ssize(directions); ++d) {
            if (!(word & directions[d])) continue;
            FloorCurve curve;
            curve.frame = plot.frames == 2 ? d : 0;
            curve.item = i;
            curve.direction = d;
            // The lowest entry gets colour 0, the highest 1 and those between them 2: entries 1, 2
            // and 4 give 0, 2 and 1. A single entry has colour 0 in both directions.
            curve.colour = !several || static_cast<std::uint32_t>(i) == record.itemIndex ? 0
                           : static_cast<std::uint32_t>(i) == record.itemAux             ? 1
                                                                                         : 2;
            plot.curves.push_back(std::move(curve));
        }
    }

    // The range always includes 0: it starts there.
    double yMin = 0, yMax = 0, xMin = 0, xMax = 0;
    bool first = true;
    for (int r = 0; r < levels.records.RecordCount(); ++r) {
        const std::uint32_t step = levels.records.Step(r);
        if (step < window.first || step > window.last) continue;
        const auto values = levels.records.Values(r);
        for (int i = 0; i < std::ssize(marked); ++i) {
            if (!marked[i]) continue;
            // The range covers the directions that are switched off as well. Two frames therefore
            // share one scale, and the scale does not jump when a direction is switched.
            for (int d = 0; d < std::ssize(directions); ++d) {
                const double y = values[levels.Position(i, layout->yQuantity, d)];
                yMin = std::min(yMin, y);
                yMax = std::max(yMax, y);
                if (!xy) continue;
                const double x = values[levels.Position(i, layout->xQuantity, d)];
                xMin = std::min(xMin, x);
                xMax = std::max(xMax, x);
            }
        }
        plot.steps.push_back(step);
        for (FloorCurve& curve : plot.curves) {
            const int d = curve.direction;
            curve.y.push_back(values[levels.Position(curve.item, layout->yQuantity, d)]);
            curve.x.push_back(xy ? values[levels.Position(curve.item, layout->xQuantity, d)]
                                 : (time ? step * header.timeStep : step));
            // Set only if the very first record lies within the window; a window that starts later
            // gives curves without a line from the origin.
            if (first && r == 0 && !xy && list == kFloorList) curve.fromOrigin = true;
        }
        first = false;
    }

    AxisScale& x = record.xAxis;
    AxisScale& y = record.yAxis;
    if (xy) {
        if (xMin == 0 && xMax == 0) xMin = -1, xMax = 1;
        x.dataMin = static_cast<float>(xMin);
        x.dataMax = static_cast<float>(xMax);
    } else {
        // A window of one step, or none, still spans a step.
        double least = window.first, most = window.last;
        // A window from step 5 to 5 becomes 5 to 6, which at a time step of 0.02 is 0.1 to 0.12 s.
        // The upper end can only be 0 if the time step is 0, and the axis then runs to 10.
        if (most <= least) most = least + 1;
        if (time) least *= header.timeStep, most *= header.timeStep;
        if (most == 0) most = 10;
        x.dataMin = static_cast<float>(least);
        x.dataMax = static_cast<float>(most);
    }
    if (yMin == 0 && yMax == 0) yMin = -1, yMax = 1;
    y.dataMin = static_cast<float>(yMin);
    y.dataMax = static_cast<float>(yMax);
    const bool factor = item == kFactorDrift || item == kFactorShearAngle;
    ComputeAxisScale(y, Options((factor ? 0x48 : 0x40) | (time ? 0x80 : 0)));
    ComputeAxisScale(x, Options(xy ? (time ? 0xC0 : 0x40) : (time ? 1 : 2)));
    // A time axis takes spans below its tolerance for none: it keeps at least one interval.
    if (!(x.axisMax > x.axisMin)) {
        if (!(x.tickInterval > 0)) x.tickInterval = static_cast<float>(x.dataMax - x.dataMin);
        x.axisMin = static_cast<float>(std::floor(x.dataMin / x.tickInterval) * x.tickInterval);
        x.axisMax = x.axisMin + x.tickInterval * static_cast<float>(std::max<double>(
                                                     1.0, std::ceil((x.dataMax - x.axisMin) / x.tickInterval)));
        x.tickCount = static_cast<std::int32_t>(std::lround((x.axisMax - x.axisMin) / x.tickInterval));
    }
    plot.xAxis = x;
    plot.yAxis = y;
    return plot;
}

void LayoutFloorFrames(ResultGraphSettings& record, const ModelHeader& header, int width, int height, bool reset) {
    const int fontShare = FloorFontShare(record.flags.ToWord() & kItemBits);
    // Comes first because the right and bottom margins are read from the record below.
    if (reset) ResetGraphMargins(record, width, height, fontShare);
    const bool two = FloorFrameCount(record, header) == 2;
    const int gap = record.graphGap;
    ScreenRect& r = record.plotRect;
    r.left = FramesLeft(record, width, height, fontShare, {{record.yAxis}});
    r.top = FramesTop(record, width, height, fontShare);
    if (IsXYItem(record.flags.ToWord() & kItemBits)) {
        int w = width - record.marginRight - r.left;
        if (two) w = (w - gap) / 2;
        r.right = r.left + w;
        const int a = height - record.marginBottom - r.top;
        // An X-Y frame is never higher than it is wide. With 640 of width, two frames and a gap of
        // 40, each is 300 wide; in a height of 400 the top moves down by 50 and the frame becomes
        // a 300 square. If the height is the smaller one, the frame fills it and stays wider than
        // high.
        if (w < a) {
            r.top += (a - w) / 2;
            r.bottom = r.top + w;
        } else {
            r.bottom = r.top + a;
        }
        record.secondOffset = {w + gap, 0};
    } else {
        r.right = width - record.marginRight;
        int h = height - record.marginBottom - r.top;
        if (two) h = (h - gap) / 2;
        // A history frame is at most half as high as it is wide: 800 by 500 gives one frame of
        // 400. Two frames with a gap of 20 get 240 each and stay below that limit.
        h = std::min(h, (r.right - r.left) / 2);
        r.bottom = r.top + h;
        record.secondOffset = {0, h + gap};
    }
}

std::string FloorGraphXTitle(std::uint32_t item, const ModelHeader& header, const AxisScale& axis) {
    if (IsXYItem(item)) {
        const bool shearAngle = item == kShearAngleShear || item == kFactorShearAngle;
        return WithFactor(shearAngle ? "Interstory shear displacement (" : "Interstory displacement (", axis) + "rad)";
    }
    return header.IsTimeHistory() ? "Time duration (sec)" : "Load step";
}

std::string FloorGraphYTitle(std::uint32_t item, const ModelHeader& header, const AxisScale& axis) {
    const std::string force(header.Units().ForceName()), length(header.Units().LengthName());
    // The titles open the bracket, `WithFactor` adds the scale label if there is a factor, and the
    // unit closes it. The X-Y items share the title of kShear because their y axis shows the same
    // quantity, while the two factor items reach the default and carry no scale label.
    switch (item) {
        case kLateralForce: return WithFactor("Lateral force (", axis) + force + ")";
        case kOverturningMoment: return WithFactor("Overturning moment (", axis) + force + "*" + length + ")";
        case kDisplacement: return WithFactor("Average displacement (", axis) + length + ")";
        case kAcceleration: return WithFactor("Average acceleration (", axis) + length + "/sec2)";
        case kVelocity: return WithFactor("Average velocity (", axis) + length + "/sec)";
        case kShear:
        case kShearDrift:
        case kShearAngleShear: return WithFactor("Story shear force (", axis) + force + ")";
        case kDrift: return WithFactor("Interstory horizontal displacement angle (", axis) + "rad)";
        case kShearAngle: return WithFactor("Interstory shear displacement angle (", axis) + "rad)";
        case kRotation: return WithFactor("Interstory rotation (", axis) + "rad)";
        default: return "Story shear factor (/Wi)";
    }
}

}  // namespace kovra::app
