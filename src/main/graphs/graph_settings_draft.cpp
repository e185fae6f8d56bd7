/*
 * Holds a working copy of a graph's settings for the dialog and writes it back on Commit. The
 * constructor copies the record into public fields; Commit orders and checks the typed axes before
 * it stores axes, sizes, step window and colours. StoreAxis and Commit share one change word,
 * whose bits choose how an axis is scaled and at the end become the outcome. Record, header and
 * the two shared intervals are held by reference and must outlive the draft.
 */
#include "main/graphs/graph_settings_draft.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "shared/text/axis_scaling.h"
#include "shared/text/number_text.h"

namespace kovra::app {
namespace {

constexpr std::uint32_t kMostTimeInterval = 500;
constexpr std::uint32_t kMostStepInterval = 50;

// The change word of OK.
constexpr std::uint32_t kNoFactor = 0x08;
constexpr std::uint32_t kStored = 0x10;
constexpr std::uint32_t kNewScales = 0x20;
// StoreAxis hands this bit and kNoFactor on as axis options, so both values have to agree with
// AxisOption and fit in a byte.
constexpr std::uint32_t kNewFactor = 0x40;

// A negative step counts as 0; cast directly, -1 would become 4294967295 and no step would lie
// beyond the end.
std::uint32_t CurrentStep(const ModelHeader& header) {
    return static_cast<std::uint32_t>(std::max(header.currentStep, std::int32_t{0}));
}

std::string IntervalText(const AxisScale& axis) {
    if (axis.decimals == 0) return FormatNumber("%.0f", axis.tickInterval);
    std::string text = FormatNumber("%.4f", axis.tickInterval);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

GraphSettingsDraft::Axis AxisOf(const AxisScale& axis) {
    return {axis.axisMax, axis.axisMin, IntervalText(axis)};
}

/// "%f": 0 when no number can be read; made positive.
double IntervalOf(const std::string& text) {
    return std::abs(std::strtod(text.c_str(), nullptr));
}

bool AsksDecimals(const std::string& text) {
    const std::size_t point = text.find('.');
    return point != std::string::npos && point + 1 < text.size() && text[point + 1] >= '0' && text[point + 1] <= '9';
}

bool IsSound(const AxisScale& stored, const GraphSettingsDraft::Axis& typed) {
    // An axis left as it was needs no check: a graph that has not been scaled yet keeps its zeros.
    if (typed.max == stored.axisMax && typed.min == stored.axisMin && typed.interval == IntervalText(stored))
        return true;
    const double interval = IntervalOf(typed.interval);
    const double range = double{typed.max} - typed.min;
    // The range must exceed one interval and hold at most 100 of them: 0 to 100 passes with 1, but
    // not with 0.5 or 100. Reversed limits fail as well, so Commit swaps them first.
    if (typed.max == typed.min || !(interval < range && range <= 100 * interval)) return false;
    if (interval < 0.0001 || interval > 10000) return false;
    if (stored.axisMax <= 0 && typed.min >= 0) return false;
    if (stored.axisMin >= 0 && typed.max <= 0) return false;
    return true;
}

}  // namespace

// A stored last step of 0 stands for the current step: when that is 200 the dialog shows 200, and
// Commit turns 200 back into 0.
GraphSettingsDraft::GraphSettingsDraft(ResultGraphSettings& record, GraphOf graph, const ModelHeader& header,
                                       std::uint32_t& timeIntervalOfGraphs, std::uint32_t& stepIntervalOfGraphs)
    : x(AxisOf(record.xAxis)),
      second(AxisOf(record.secondAxis)),
      y(AxisOf(record.yAxis)),
      firstStep(record.firstStep >= CurrentStep(header) ? 0 : record.firstStep),
      lastStep(record.lastStep == 0 || record.lastStep > CurrentStep(header) ? CurrentStep(header) : record.lastStep),
      timeInterval(timeIntervalOfGraphs),
      stepInterval(stepIntervalOfGraphs),
      options(record.flags & kGraphDialogOptions),
      fontSize(record.fontSize),
      axisLine(record.axisLineWidth),
      graphLine(record.graphLineWidth),
      fill(record.plotFillColour),
      axisColour(record.axisColour),
      curveColour(record.curveColour),
      record_(record),
      graph_(graph),
      header_(header),
      appTimeInterval_(timeIntervalOfGraphs),
      appStepInterval_(stepIntervalOfGraphs),
      hasSecond_(graph == GraphOf::Element && record.flags.Has(GraphOption::SecondGraph) &&
                 (record.kind == DataKind::Damper || record.flags.Has(GraphOption::ElementEnergy))) {}

std::string GraphSettingsDraft::SecondAxisTitle() const {
    return record_.flags.Has(GraphOption::ElementEnergy) ? "2nd Y-axis" : "2nd X-axis";
}

std::string GraphSettingsDraft::StepRangeNote() const {
    return fmt::format("(0 ~ {} step)", header_.currentStep);
}

bool GraphSettingsDraft::StoreAxis(AxisScale& stored, const Axis& typed, Flags<AxisOption> fixedMode,
                                   std::uint32_t& change) const {
    // Narrowed before the comparison, as it is when stored: the double 0.1 does not equal the
    // float made from it, so an untouched interval would count as changed.
    const auto interval = static_cast<float>(IntervalOf(typed.interval));
    if (typed.max == stored.axisMax && typed.min == stored.axisMin && interval == stored.tickInterval && !rescale &&
        (change & kNoFactor) == 0) {
        return false;
    }
    change |= kNewScales;
    // `noFactor` wins over `rescale`: with its bit set, no new factor is asked for.
    if ((change & kNoFactor) == 0) {
        const double oldRange = double{stored.axisMax} - stored.axisMin;
        const double newRange = double{typed.max} - typed.min;
        // A range more than eight times larger or smaller gets a new factor unasked: after 0 to
        // 100, a typed 0 to 801 or 0 to 12 does, 0 to 800 does not. An axis still at zeros has
        // range 0, so a valid typed range counts as far.
        const bool far = newRange > 8 * oldRange || newRange < oldRange / 8;
        // The bit is cleared as well as set, because `change` may still carry the decision made
        // for the axis stored before.
        change = rescale || far ? change | kNewFactor : change & ~kNewFactor;
    }
    stored.axisMax = typed.max;
    stored.axisMin = typed.min;
    stored.tickInterval = interval;
    const auto mode = fixedMode.Any()
                          ? fixedMode
                          : Flags<AxisOption>::FromWord(static_cast<std::uint8_t>(change & (kNoFactor | kNewFactor)));
    AdjustAxisScale(stored, mode);
    return true;
}

std::string GraphSettingsDraft::Commit(GraphSettingsOutcome& outcome) {
    outcome = {};
    // The two shared intervals are stored before the axes are checked, so they stay even on a
    // refusal.
    appTimeInterval_ = std::min(timeInterval, kMostTimeInterval);
    appStepInterval_ = std::clamp(stepInterval, 1U, kMostStepInterval);

    // Copies, so that swapping the limits leaves the dialog's fields as they were typed.
    Axis typedX = x, typedY = y, typedSecond = second;
    for (Axis* axis : {&typedX, &typedY, &typedSecond}) {
        if (axis->max < axis->min) std::swap(axis->max, axis->min);
    }
    if (!IsSound(record_.xAxis, typedX) || !IsSound(record_.yAxis, typedY) ||
        (hasSecond_ && !IsSound(record_.secondAxis, typedSecond))) {
        return std::string(kAxisScaleMessage);
    }

    std::uint32_t change = noFactor ? kNoFactor : 0;
    const Flags<GraphOption> before = record_.flags;
    record_.flags.Assign(kGraphDialogOptions, options);
    if (record_.flags != before) change |= kStored;
    if (record_.flags.Has(GraphOption::AutomaticSizes) != before.Has(GraphOption::AutomaticSizes)) change |= kNewScales;

    // The x axis of the node graph, and of the floor/story graph without its X-Y items, counts steps or time.
    const bool stepAxis =
        graph_ == GraphOf::Node || (graph_ == GraphOf::FloorStory && !record_.flags.HasAny(GraphOption::FloorXyItems));
    const Flags<AxisOption> xMode = !stepAxis                 ? Flags<AxisOption>{}
                                    : header_.IsTimeHistory() ? AxisOption::Time
                                                              : AxisOption::Steps;
    if (hasSecond_) StoreAxis(record_.secondAxis, typedSecond, {}, change);
    StoreAxis(record_.xAxis, typedX, xMode, change);
    StoreAxis(record_.yAxis, typedY, {}, change);
    record_.xAxis.decimals = AsksDecimals(typedX.interval);
    record_.yAxis.decimals = AsksDecimals(typedY.interval);
    if (hasSecond_) record_.secondAxis.decimals = AsksDecimals(typedSecond.interval);

    if (fontSize != record_.fontSize || axisLine != record_.axisLineWidth || graphLine != record_.graphLineWidth) {
        record_.fontSize = fontSize;
        record_.axisLineWidth = axisLine;
        record_.graphLineWidth = graphLine;
        // With automatic sizes on, the typed sizes are kept in the record but do not by themselves
        // count as a change.
        if (!record_.flags.Has(GraphOption::AutomaticSizes)) change |= kNewScales;
    }
    outcome.newScales = (change & kNewScales) != 0;

    std::uint32_t first = firstStep, last = lastStep;
    // Ordered first, then folded: with the current step at 200, a typed 150 to 40 is stored as 40
    // to 150, and 0 to 200 as 0 to 0.
    if (first > last) std::swap(first, last);
    if (first >= CurrentStep(header_)) first = 0;
    if (last >= CurrentStep(header_)) last = 0;
    if (first != record_.firstStep || last != record_.lastStep) {
        record_.firstStep = first;
        record_.lastStep = last;
        outcome.readAgain = true;
        change |= kStored;
    }
    for (auto [typed, stored] : {std::pair{fill, &record_.plotFillColour},
                                 {axisColour, &record_.axisColour},
                                 {curveColour, &record_.curveColour}}) {
        if (typed == *stored) continue;
        *stored = typed;
        change |= kStored;
    }
    // `noFactor` alone makes this true, as its bit is in `change` from the start.
    outcome.changed = change != 0;
    return {};
}

}  // namespace kovra::app
