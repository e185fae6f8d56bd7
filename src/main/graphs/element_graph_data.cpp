#include "main/graphs/element_graph_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "shared/text/axis_scaling.h"

namespace kovra::app {
namespace {

/// With automatic sizes the labels are a fortieth of the frame's width and height together.
constexpr int kElementFontShare = 40;

struct Range {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    void Add(double value) {
        if (!std::isfinite(value)) return;
        low = std::min(low, value);
        high = std::max(high, value);
    }
    /// Nothing seen, or all 0: -1 to 1.
    void Store(AxisScale& axis) const {
        const bool empty = low > high || (low == 0 && high == 0);
        axis.dataMin = empty ? -1.0F : static_cast<float>(low);
        axis.dataMax = empty ? 1.0F : static_cast<float>(high);
    }
};

std::uint32_t CurrentStep(const ModelHeader& header) {
    return static_cast<std::uint32_t>(std::max(header.currentStep, std::int32_t{0}));
}

/// The labels' size with automatic sizes estimated from the view's size, else the record's.
int LabelSize(const ResultGraphSettings& record, int width, int height, int fontShare) {
    return record.flags.Has(GraphOption::AutomaticSizes) ? (width + height) / fontShare : record.fontSize;
}

/// The width of a tick number at this size in the labels' face, or in the wider face that stands in for it where the
/// labels' is missing: a digit is at most 1425 of the face's 2048 units wide, a point 778 and a minus 850. Each is
/// rounded up to whole pixels, as hinted text may be.
int NumberWidth(std::string_view text, int size) {
    int width = 0;
    for (const char c : text) {
        const int units = c == '.' || c == ',' ? 778 : c == '-' ? 850 : 1425;
        width += (units * size + 2047) / 2048;
    }
    return width;
}

Flags<AxisOption> ValueMode(const ModelHeader& header) {
    return header.IsTimeHistory() ? Flags<AxisOption>{AxisOption::Fine, AxisOption::Symmetric}
                                  : Flags<AxisOption>{AxisOption::Fine};
}

}  // namespace

double ElementGraphData::Abscissa(const ModelHeader& header, int record) const {
    const double step = records.Step(record);
    return header.IsTimeHistory() ? step * header.timeStep : step;
}

std::pair<std::uint32_t, std::uint32_t> GraphStepWindow(const ResultGraphSettings& record, const ModelHeader& header) {
    const std::uint32_t current = CurrentStep(header);
    const std::uint32_t first = record.firstStep >= current ? 0 : record.firstStep;
    // A last step below the first is kept: such a window takes no record, and the axes still get a length.
    const std::uint32_t last = record.lastStep > current ? 0 : record.lastStep;
    return {first, last};
}

void ScaleStepAxis(ResultGraphSettings& record, const ModelHeader& header) {
    const auto [first, last] = GraphStepWindow(record, header);
    const bool time = header.IsTimeHistory();
    const double unit = time && header.timeStep > 0 ? double{header.timeStep} : 1.0;
    const double low = first * unit;
    double high = (last == 0 ? CurrentStep(header) : last) * unit;
    if (high == 0) high = 10;
    if (high <= low) high = low + unit;
    record.xAxis.dataMin = static_cast<float>(low);
    record.xAxis.dataMax = static_cast<float>(high);
    ComputeAxisScale(record.xAxis, time ? AxisOption::Time : AxisOption::Steps);
    KeepAxisLength(record.xAxis);
}

std::optional<ElementGraphData> ReadElementGraph(std::string_view path, const Model& model,
                                                 const ResultGraphSettings& record) {
    const auto kind = MemberKindOf(record.kind);
    if (!kind) return std::nullopt;
    ElementGraphData data;
    data.kind = *kind;
    data.index = static_cast<int>(record.itemIndex);
    data.component = static_cast<ElementComponent>(record.flags.ToWord() & kComponentBits);
    data.subElement = static_cast<int>(record.itemAux);
    const auto plot = PlotOf(model, data.kind, data.index, data.component, data.subElement);
    if (!plot) return std::nullopt;
    auto history = ReadElementHistory(path, model, data.kind, data.index);
    if (!history || history->records.ValueCount() != plot->valueCount) return std::nullopt;
    data.plot = *plot;
    data.records = std::move(history->records);

    const auto [first, last] = GraphStepWindow(record, model.header);
    const int count = data.records.RecordCount();
    while (data.first < count && data.records.Step(data.first) < first) ++data.first;
    data.end = data.first;
    while (data.end < count && (last == 0 || data.records.Step(data.end) <= last)) ++data.end;
    return data;
}

void ScaleElementAxes(const ElementGraphData& data, const ModelHeader& header, ResultGraphSettings& record) {
    Range x, y, second;
    const ElementPlot& plot = data.plot;
    for (int r = data.first; r < data.end; ++r) {
        const auto values = data.records.Values(r);
        const auto take = [&](const ElementCurve& curve) {
            (curve.yOnSecond ? second : y).Add(values[curve.y]);
            if (curve.x) (curve.xOnSecond ? second : x).Add(values[*curve.x]);
        };
        take(plot.main);
        if (plot.second) take(*plot.second);
        if (plot.rangeOfSum && plot.main.y + 3 < std::ssize(values)) {
            y.Add(double{values[plot.main.y]} + values[plot.main.y + 3]);
        }
    }
    if (plot.timeHistory) {
        ScaleStepAxis(record, header);
    } else {
        x.Store(record.xAxis);
        const bool strainRatio = data.kind == MemberKind::Isolator && data.component == ElementComponent::Shear;
        ComputeAxisScale(record.xAxis,
                         strainRatio ? Flags<AxisOption>{AxisOption::Fine, AxisOption::NoFactor} : ValueMode(header));
    }
    y.Store(record.yAxis);
    ComputeAxisScale(record.yAxis, ValueMode(header));
    if (data.HasSecondAxis()) {
        second.Store(record.secondAxis);
        ComputeAxisScale(record.secondAxis, AxisOption::Fine);
    }
}

void ResetGraphMargins(ResultGraphSettings& record, int width, int height, int fontShare) {
    const int font = LabelSize(record, width, height, fontShare);
    // A line of the labels' face is 1.117 times its size high. Above the frame the step label's strip and half the
    // top number stand. Under the frame come the numbers and, a line and a
    // gap of 10 below the frame, the title; 4 more keep it off the edge. Four digits are 2.22 times the size wide.
    const int line = (font * 9 + 7) / 8;
    record.marginTop = std::max(width / 30, kStepLabelStrip + line / 2 + 2);
    record.marginRight = std::max(width / 30, font * 5 / 4);
    record.marginBottom = std::max(width / 12, 2 * line + 10 + 4);
}

int FramesLeft(const ResultGraphSettings& record, int width, int height, int fontShare,
               std::initializer_list<LeftNumbers> numbers) {
    // The labels are drawn at least 6 high. The numbers end 8 left of the frame, and the title stands 8 left of the
    // widest of them, a line high: at most 1901 + 483 of 2048 units of the size. 4 more keep it off the edge.
    const int font = std::max(LabelSize(record, width, height, fontShare), 6);
    const int line = (font * 2384 + 2047) / 2048;
    int widest = 0;
    if (record.flags.Has(GraphOption::TickLabels)) {
        for (const LeftNumbers& beside : numbers) {
            ForEachTickValue(beside.axis, [&](double value) {
                widest = std::max(widest, NumberWidth(TickText(beside.axis, beside.decimals, value), font));
            });
        }
    }
    int room = widest > 0 ? 8 + widest : 0;
    if (record.flags.Has(GraphOption::AxisTitles)) room = 8 + widest + 8 + line + 4;
    return std::max(record.marginLeft, room);
}

int FramesTop(const ResultGraphSettings& record, int width, int height, int fontShare) {
    const int line = (LabelSize(record, width, height, fontShare) * 9 + 7) / 8;
    return std::max(record.marginTop, kStepLabelStrip + line / 2 + 2);
}

bool SelectElementComponent(ResultGraphSettings& record, ElementComponent component, bool secondGraph) {
    const auto before = record.flags;
    const bool wasHistory = IsTimeHistory(static_cast<ElementComponent>(before.ToWord() & kComponentBits));
    record.flags =
        Flags<GraphOption>::FromWord((before.ToWord() & ~kComponentBits) | static_cast<std::uint32_t>(component));
    record.flags.Set(GraphOption::SecondGraph, secondGraph);
    return wasHistory != IsTimeHistory(component) || before.Has(GraphOption::SecondGraph) != secondGraph ||
           record.plotRect.right == 0;
}

void LayoutElementFrames(ResultGraphSettings& record, bool timeHistory, int width, int height, bool resetMargins) {
    if (resetMargins) ResetGraphMargins(record, width, height, kElementFontShare);
    const bool two = record.flags.Has(GraphOption::SecondGraph);
    ScreenRect& frame = record.plotRect;
    // Time histories one above the other may have the second axis's numbers beside the lower frame.
    frame.left = timeHistory && two
                     ? FramesLeft(record, width, height, kElementFontShare, {{record.yAxis}, {record.secondAxis, 2}})
                     : FramesLeft(record, width, height, kElementFontShare, {{record.yAxis}});
    frame.top = FramesTop(record, width, height, kElementFontShare);
    const int available = std::max(height - record.marginBottom - frame.top, 1);
    if (timeHistory) {
        frame.right = std::max(width - record.marginRight, frame.left + 1);
        int frameHeight = two ? (available - record.graphGap) / 2 : available;
        const int halfWidth = (frame.right - frame.left) / 2;
        if (halfWidth < frameHeight) {
            frame.top += (frameHeight - halfWidth) / 2;
            frameHeight = halfWidth;
        }
        frame.bottom = frame.top + std::max(frameHeight, 1);
        record.secondOffset = {0, frameHeight + record.graphGap};
    } else {
        int frameWidth = width - record.marginRight - frame.left;
        if (two) frameWidth = (frameWidth - record.graphGap) / 2;
        frameWidth = std::max(frameWidth, 1);
        frame.right = frame.left + frameWidth;
        if (frameWidth < available) {
            frame.top += (available - frameWidth) / 2;
            frame.bottom = frame.top + frameWidth;
        } else {
            frame.bottom = frame.top + available;
        }
        record.secondOffset = {frameWidth + record.graphGap, 0};
    }
}

void TakeMarginsFromFrames(ResultGraphSettings& record, bool timeHistory, int width, int height) {
    const ScreenRect& frame = record.plotRect;
    record.marginLeft = frame.left;
    record.marginTop = frame.top;
    record.marginRight = width - frame.right;
    record.marginBottom = height - frame.bottom;
    if (!record.flags.Has(GraphOption::SecondGraph)) return;
    if (timeHistory) {
        record.marginBottom -= record.secondOffset[1];
        record.graphGap = record.secondOffset[1] - (frame.bottom - frame.top);
    } else {
        record.marginRight -= record.secondOffset[0];
        record.graphGap = record.secondOffset[0] - (frame.right - frame.left);
    }
}

GraphSizes SizesOf(const ResultGraphSettings& record) {
    if (!record.flags.Has(GraphOption::AutomaticSizes)) {
        return {record.fontSize, record.axisLineWidth, record.graphLineWidth};
    }
    const int s = (record.plotRect.right - record.plotRect.left) + (record.plotRect.bottom - record.plotRect.top);
    return {std::max(s / kElementFontShare, 6), std::max(s / 280, 1), std::max(s / 240, 1)};
}

}  // namespace kovra::app
