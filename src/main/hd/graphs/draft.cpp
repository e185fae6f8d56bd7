/*
 * Holds a copy of the record being drawn and keeps its graph layout up to date. SetRecord decides
 * the kind of graph and, for a multi-spring section, computes the section's axes; the setters
 * shown here end in Relayout, and Draw builds the items from the layout it left. The free
 * functions below work out the multi-spring scale and layout and apply the limits a user enters.
 * Both axes of a section share one tick interval and scale factor, led by the axis with the longer
 * data range.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "formats/hd/hd_table.h"
#include "formats/hd/multi_spring_record.h"
#include "main/hd/graphs/graph.h"
#include "shared/text/axis_scaling.h"
#include "shared/text/number_scan.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

MultiSpringView MultiSpringOf(const HdRecord& record) {
    return MultiSpringAt(WholeRecord(record));
}

/// The limits of an axis that follows another's interval: the multiples of it, counted from 0 outwards, that
/// enclose the data within `tolerance` of their range.
void EncloseInSteps(AxisScale& axis, double low, double high, double tolerance) {
    // With u = 100, data from -230 to 402 and a tolerance of 0.01, the slack is 6.32 and the
    // limits become -300 and 400, seven intervals. Without the slack the upper limit would jump to
    // 500 for the sake of 2 units.
    const double u = axis.tickInterval;
    const double slack = tolerance * (high - low);
    axis.axisMax = static_cast<float>(std::ceil((high - slack) / u) * u);
    axis.axisMin = static_cast<float>(std::floor((low + slack) / u) * u);
    axis.tickCount = static_cast<std::int32_t>(std::lround((double(axis.axisMax) - axis.axisMin) / u));
}

/// The axis that does not lead takes the leader's factor, label, interval and decimals.
void Follow(AxisScale& follower, const AxisScale& leader) {
    follower.scaleFactor = leader.scaleFactor;
    follower.scaleLabel = leader.scaleLabel;
    follower.tickInterval = leader.tickInterval;
    follower.decimals = leader.decimals;
}

}  // namespace

// Copies the whole record, so the caller's may go away afterwards. It must not point into the
// draft's own copy, which is cleared before the argument is read. Null leaves an empty graph.
void HdGraphDraft::SetRecord(const HdRecord* record) {
    record_.clear();
    kind_ = HdGraphKind::None;
    if (record != nullptr) {
        const auto whole = WholeRecord(*record);
        record_.assign(whole.begin(), whole.end());
        switch (record->Kind()) {
            case HdKind::MultiSpring: kind_ = HdGraphKind::MultiSpring; break;
            case HdKind::ShearSprings: kind_ = HdGraphKind::ShearSprings; break;
            case HdKind::Uniaxial: kind_ = HdGraphKind::Uniaxial; break;
            // Other kinds drop the copy again, so that Record() is null exactly when the kind is
            // None.
            default: record_.clear();
        }
    }
    if (kind_ == HdGraphKind::MultiSpring) {
        // The chosen group survives a change of record if the new one has that many groups.
        // GroupCount reads the kind and the copy, so both must be set by now.
        if (GroupCount() < groupIndex_) groupIndex_ = 0;
        sectionScaleValid_ = ComputeSectionScale(*Record(), xAxis_, yAxis_);
    }
    Relayout();
}

// The pointer looks into the draft's own bytes and is valid only until the next SetRecord.
const HdRecord* HdGraphDraft::Record() const {
    return record_.empty() ? nullptr : &RecordAt<HdRecord>(record_, 0);
}

int HdGraphDraft::GroupCount() const {
    return kind_ == HdGraphKind::MultiSpring ? MultiSpringOf(*Record()).head.groupCount : 0;
}

void HdGraphDraft::SetGroupIndex(int group) {
    // 0 stands for the whole section and 1 to the count for a single group. With three groups 3 is
    // kept, while 4 and -1 fall back to 0; the other kinds of graph allow only 0.
    groupIndex_ = group >= 0 && group <= GroupCount() ? group : 0;
    Relayout();
}

void HdGraphDraft::SetClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    Relayout();
}

void HdGraphDraft::SetAxes(const AxisScale& x, const AxisScale& y) {
    xAxis_ = x;
    yAxis_ = y;
    Relayout();
}

void HdGraphDraft::Relayout() {
    const HdRecord* record = Record();
    // The record is dereferenced only for kinds other than None, for which SetRecord has stored a
    // copy.
    switch (kind_) {
        case HdGraphKind::Uniaxial: layout_ = LayoutUniaxialGraph(*record, clientWidth_, clientHeight_); break;
        case HdGraphKind::ShearSprings: layout_ = LayoutShearSpringGraph(*record, clientWidth_, clientHeight_); break;
        case HdGraphKind::MultiSpring:
            layout_ =
                LayoutMultiSpringGraph(groupIndex_, sectionScaleValid_, xAxis_, yAxis_, clientWidth_, clientHeight_);
            break;
        case HdGraphKind::None:
            layout_ = HdGraphLayout{};
            layout_.clientWidth = clientWidth_;
            layout_.clientHeight = clientHeight_;
    }
}

HdDrawing HdGraphDraft::Draw() const {
    HdDrawing drawing{kind_, layout_, {}};
    const HdRecord* record = Record();
    switch (kind_) {
        case HdGraphKind::Uniaxial: drawing.items = DrawUniaxialGraph(*record, layout_); break;
        case HdGraphKind::ShearSprings: drawing.items = DrawShearSpringGraph(*record, layout_); break;
        case HdGraphKind::MultiSpring:
            drawing.items = DrawMultiSpringGraph(*record, layout_,
                                                 {groupIndex_, stressStrainMode_, showConcreteNumbers_,
                                                  showSteelNumbers_, sectionScaleValid_, xAxis_, yAxis_, units_});
            break;
        case HdGraphKind::None: break;
    }
    return drawing;
}

// Returns false, leaving both axes untouched, when there are no springs or when they span no width
// or no height.
bool ComputeSectionScale(const HdRecord& record, AxisScale& x, AxisScale& y) {
    const MultiSpringView view = MultiSpringOf(record);
    if (view.positions.empty()) return false;
    float xMin = view.positions[0].x, xMax = xMin, yMin = view.positions[0].y, yMax = yMin;
    for (const SpringPosition& at : view.positions) {
        xMin = std::min(xMin, at.x);
        xMax = std::max(xMax, at.x);
        yMin = std::min(yMin, at.y);
        yMax = std::max(yMax, at.y);
    }
    // The negated comparisons also refuse an extent that is not a number.
    if (!(xMax - xMin > 0) || !(yMax - yMin > 0)) return false;
    x.dataMax = xMax;
    x.dataMin = xMin;
    y.dataMax = yMax;
    y.dataMin = yMin;
    // On equal extents x leads.
    const bool xLeads = xMax - xMin >= yMax - yMin;
    AxisScale& leader = xLeads ? x : y;
    AxisScale& follower = xLeads ? y : x;
    ComputeAxisScale(leader, {});
    if (!(leader.tickInterval > 0)) return false;
    Follow(follower, leader);
    // Axis values are data divided by the scale factor: with a factor of 1000, a coordinate of
    // 2500 becomes 2.5. A factor of 0 counts as 1.
    const double factor = leader.scaleFactor != 0 ? leader.scaleFactor : 1;
    EncloseInSteps(follower, follower.dataMin / factor, follower.dataMax / factor, 0.01);
    return true;
}

HdGraphLayout LayoutMultiSpringGraph(int groupIndex, bool sectionScaleValid, const AxisScale& x, const AxisScale& y,
                                     int clientWidth, int clientHeight) {
    HdGraphLayout layout;
    layout.clientWidth = clientWidth;
    layout.clientHeight = clientHeight;
    layout.scaled = sectionScaleValid;
    if (groupIndex > 0) {
        layout.width = clientWidth < 256 ? 200 : clientWidth - 96;
        layout.height = clientHeight < 228 ? 160 : clientHeight - 128;
        layout.frameLeft = 16;
        layout.frameTop = 16;
        layout.frameRight = clientWidth - 48;
        layout.frameBottom = clientHeight - 56;
    } else {
        layout.width = clientWidth < 328 ? 200 : clientWidth - 128;
        layout.height = clientHeight < 320 ? 160 : clientHeight - 144;
        if (sectionScaleValid) {
            // The smaller of the two scales serves both directions, so the section fits and keeps
            // its proportions. A 600 by 400 plot with x from -200 to 400 and y from -100 to 400
            // gives min(1, 0.8) = 0.8.
            const double s = std::min(layout.width / (double(x.axisMax) - x.axisMin),
                                      layout.height / (double(y.axisMax) - y.axisMin));
            layout.axisPixels = s;
            // Pixels per unit of the record's coordinates, whereas axisPixels counts pixels per
            // axis unit, hence the division by the scale factor.
            layout.coordinatePixels = x.scaleFactor != 0 ? s / x.scaleFactor : s;
            // Shifts the origin so that the middle of the axis range falls on the middle of the
            // plot, 56 pixels in. In the example above, originX is 300 - 80 + 56 = 276 and the
            // frame runs from 116 to 596, centred on 356. Pixels grow downwards, so y takes the
            // opposite sign.
            layout.originX = layout.width / 2 - ui::RoundedPixels((double(x.axisMin) + x.axisMax) * s / 2) + 56;
            layout.originY = layout.height / 2 + ui::RoundedPixels((double(y.axisMin) + y.axisMax) * s / 2) + 56;
            layout.frameLeft = layout.originX + ui::RoundedPixels(s * x.axisMin);
            layout.frameRight = layout.originX + ui::RoundedPixels(s * x.axisMax);
            layout.frameTop = layout.originY - ui::RoundedPixels(s * y.axisMax);
            layout.frameBottom = layout.originY - ui::RoundedPixels(s * y.axisMin);
            layout.scaleX = static_cast<float>(layout.coordinatePixels);
            layout.scaleY = static_cast<float>(layout.coordinatePixels);
        }
    }
    // Integer division throughout: a 600 by 400 plot gives pens of 2 and 5 and a font height of
    // 25.
    const int size = layout.width + layout.height;
    layout.thinPenWidth = size / 400;
    layout.thickPenWidth = size / 200;
    layout.fontHeight = size / 40;
    return layout;
}

std::string SectionTickText(const AxisScale& x) {
    char text[64];
    std::snprintf(text, sizeof text, x.decimals != 0 ? "%.1f" : "%.0f", double(x.tickInterval));
    return text;
}

SectionAxisResult ApplySectionAxisEntry(const SectionAxisEntry& entry, AxisScale& x, AxisScale& y) {
    // The limits may be entered in either order.
    float xMax = std::max(entry.xMax, entry.xMin), xMin = std::min(entry.xMax, entry.xMin);
    float yMax = std::max(entry.yMax, entry.yMin), yMin = std::min(entry.yMax, entry.yMin);
    const std::optional<double> read = ReadNumber<double>(Trim(entry.tickText));
    // One decimal is shown only if a digit follows the point: "100.0" asks for it, "100." does
    // not.
    const auto point = entry.tickText.find('.');
    const bool decimals = point != std::string::npos && point + 1 < entry.tickText.size() &&
                          std::isdigit(static_cast<unsigned char>(entry.tickText[point + 1]));
    if (!read) return SectionAxisResult::Refused;
    const double u = *read;
    if (!std::isfinite(u)) return SectionAxisResult::Refused;
    // The range must hold between 1 and 20 intervals, so an interval of 50 allows ranges from 50
    // to 1000.
    const auto badRange = [u](double range) { return range == 0 || range < u || range > 20 * u; };
    if (badRange(double(xMax) - xMin) || badRange(double(yMax) - yMin) || u < 0.1 || u > 10000 ||
        (xMin >= 0 && x.axisMax <= 0) || (xMax <= 0 && x.axisMin >= 0) || (yMin >= 0 && y.axisMax <= 0) ||
        (yMax <= 0 && y.axisMin >= 0)) {
        return SectionAxisResult::Refused;
    }
    // Set before the comparison below, so the number format can change even when the result is
    // Unchanged.
    x.decimals = decimals ? 1 : 0;
    // Rounded to float first, because the stored interval is a float and a double such as 0.1
    // would never compare equal to it.
    const auto interval = static_cast<float>(u);
    if (xMax == x.axisMax && xMin == x.axisMin && yMax == y.axisMax && yMin == y.axisMin &&
        interval == x.tickInterval) {
        return SectionAxisResult::Unchanged;
    }
    x.axisMax = xMax;
    x.axisMin = xMin;
    y.axisMax = yMax;
    y.axisMin = yMin;
    x.tickInterval = interval;
    y.tickInterval = interval;
    // The leader is chosen by the data, as in ComputeSectionScale, not by the limits just entered.
    const bool xLeads = double(x.dataMax) - x.dataMin >= double(y.dataMax) - y.dataMin;
    AxisScale& leader = xLeads ? x : y;
    AxisScale& follower = xLeads ? y : x;
    AdjustAxisScale(leader, AxisOption::Fine);
    follower.scaleFactor = leader.scaleFactor;
    follower.scaleLabel = leader.scaleLabel;
    // The entered limits stay as they are; only the count ignores 5 % at each end. With u = 100
    // and limits of -120 and 410 the slack is 26.5 and the count is 4 - (-1) = 5.
    const double slack = 0.05 * (double(follower.axisMax) - follower.axisMin);
    follower.tickCount = static_cast<std::int32_t>(std::ceil((follower.axisMax - slack) / u) -
                                                   std::floor((follower.axisMin + slack) / u));
    return SectionAxisResult::Changed;
}

}  // namespace kovra::app
