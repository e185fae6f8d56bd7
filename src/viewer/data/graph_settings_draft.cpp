/*
 * Turns a graph's record into an editable copy with text fields, and stores it back only after its
 * axes and steps have passed their checks. The constructor writes tick intervals and marked steps
 * as text; Commit parses them into a second copy, checks that against the record still in the
 * graph, and then replaces the latter. The graph is held by reference, so it must outlive the
 * draft.
 */
#include "viewer/data/graph_settings_draft.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>

#include "shared/text/axis_scaling.h"
#include "shared/text/characters.h"
#include "shared/text/number_scan.h"
#include "shared/text/text_edit.h"
#include "viewer/data/text_data_file.h"

namespace kovra::viewer {

namespace {

constexpr float kLeastInterval = 0.0001F;
constexpr float kMostInterval = 10000;

std::string UnitText(const AxisScale& scale) {
    if (scale.decimals == 0) return fmt::format("{:.0f}", scale.tickInterval);
    // Zeros are cut back to one decimal, 2.5000 to 2.5 and 2.0000 to 2.0, because ReadAxis takes a
    // digit after the point as the wish for decimals.
    std::string text = fmt::format("{:.4f}", scale.tickInterval);
    while (text.ends_with('0') && !text.ends_with(".0")) text.pop_back();
    return text;
}

void ReadAxis(AxisScale& scale, std::string_view unitText) {
    if (scale.axisMax < scale.axisMin) std::swap(scale.axisMax, scale.axisMin);
    // Text that is no number gives 0, which HasSoundTicks rejects: no range is both above 0 and at
    // most 0.
    scale.tickInterval = std::abs(ReadNumber<float>(Trim(unitText)).value_or(0));
    const std::size_t point = unitText.find('.');
    scale.decimals = point != std::string_view::npos && IsDigit(CharAt(unitText, point + 1));
}

float Range(const AxisScale& scale) {
    return scale.axisMax - scale.axisMin;
}

bool HasSoundTicks(const AxisScale& scale, int mostTicks) {
    // With at most 40 ticks, a range of 100 passes at interval 5 (100 <= 200) and fails at 2 (100
    // > 80).
    return Range(scale) > scale.tickInterval && Range(scale) <= scale.tickInterval * mostTicks &&
           scale.tickInterval <= kMostInterval;
}

/// An axis that lay wholly on one side of zero must still reach that side.
bool AreSoundAxes(const GraphRecord& now, const GraphRecord& before) {
    const AxisScale& x = now.xScale;
    const AxisScale& y = now.yScale;
    return HasSoundTicks(x, now.Kind() == GraphKind::XyChart ? 24 : 200) && x.tickInterval >= kLeastInterval &&
           (before.xScale.axisMax >= 0 || x.axisMin < 0) && (before.xScale.axisMin <= 0 || x.axisMax > 0) &&
           HasSoundTicks(y, 40) && (before.yScale.axisMax > 0 || y.axisMin < 0) &&
           (before.yScale.axisMin < 0 || y.axisMax > 0);
}

bool LimitsDiffer(const AxisScale& a, const AxisScale& b) {
    return a.axisMax != b.axisMax || a.axisMin != b.axisMin || a.tickInterval != b.tickInterval;
}

/// A range so different from the old one means another power of ten.
bool IsOtherMagnitude(const AxisScale& now, const AxisScale& before) {
    // From a range of 10, a new one of 90 counts as different and 80 does not; downwards the bound
    // is 1.25.
    return Range(now) > 8 * Range(before) || Range(now) < Range(before) / 8;
}

void AdjustAxes(GraphRecord& record, bool rescale) {
    Flags<AxisOption> options;
    options.Set(AxisOption::Fine, rescale);
    AdjustAxisScale(record.yScale, options);
    // Set only after the y axis is done, so that Steps and Time act on the x axis alone.
    options.Set(AxisOption::Steps, record.Kind() == GraphKind::LoadStep);
    options.Set(AxisOption::Time, record.Kind() == GraphKind::TimeHistory);
    AdjustAxisScale(record.xScale, options);
}

}  // namespace

GraphSettingsDraft::GraphSettingsDraft(Graph& graph)
    : record(graph.record), xUnit(UnitText(record.xScale)), yUnit(UnitText(record.yScale)), graph_(graph) {
    std::vector<std::uint32_t> marks(record.markSteps.begin(), record.markSteps.end());
    std::erase(marks, 0U);
    markList = fmt::format("{}", fmt::join(marks, ","));
}

void GraphSettingsDraft::ReadSteps(GraphRecord& result) const {
    // A last step below 2 becomes the last record further down, so 0 must not be swapped to the
    // front; 50 to 20 becomes 20 to 50.
    if (result.lastStep != 0 && result.firstStep > result.lastStep) std::swap(result.firstStep, result.lastStep);
    result.firstStep = std::max(result.firstStep, 1U);
    if (result.lastStep < 2 || result.lastStep > result.recordCount) result.lastStep = result.recordCount;

    result.markSteps = {};
    NumberStream numbers(markList);
    for (std::size_t count = 0; count < result.markSteps.size();) {
        const auto step = numbers.Next();
        if (!step) break;
        // The count moves on only for a step within the shown range, so a rejected number takes up
        // no place. A fraction is cut off: 10.7 is stored as 10.
        if (result.firstStep <= *step && std::floor(*step) <= result.lastStep) result.markSteps[count++] = *step;
    }
}

std::string GraphSettingsDraft::Commit() {
    // Kept because the comparisons at the end run after the graph's record has been replaced.
    const GraphRecord before = graph_.record;
    GraphRecord now = record;
    ReadAxis(now.xScale, xUnit);
    ReadAxis(now.yScale, yUnit);
    if (now.Kind() == GraphKind::LoadStep) now.xScale.decimals = 0;
    if (!AreSoundAxes(now, before)) return "Invalid axis scale unit!";
    if (now.firstStep == now.lastStep || now.firstStep >= now.recordCount) return "Invalid data steps to show!";
    ReadSteps(now);
    now.xLabel.Assign(Trim(record.xLabel.View()));
    now.yLabel.Assign(Trim(record.yLabel.View()));

    graph_.record = now;
    graph_.ShowWhole();
    // Changed steps take precedence: Rescale runs and AdjustAxes does not, whatever limits were
    // typed.
    if (now.firstStep != before.firstStep || now.lastStep != before.lastStep) {
        graph_.Rescale();
    } else if (rescale || LimitsDiffer(now.xScale, before.xScale) || LimitsDiffer(now.yScale, before.yScale)) {
        AdjustAxes(graph_.record, rescale || IsOtherMagnitude(now.xScale, before.xScale) ||
                                      IsOtherMagnitude(now.yScale, before.yScale));
    }
    return {};
}

}  // namespace kovra::viewer
