/*
 * Paints a graph on a canvas and turns drags of the plot frame into new margins. LayOut derives
 * the plot from the record and the widget's size, and painting and mouse handling both ask it
 * again instead of keeping its result. With the Vertical flag, scales, titles and points have to
 * be swapped together, or the curves no longer match their axes. A drag lives in the dragger from
 * press to release; the release writes it to the record's margins and then calls the callback.
 */
#include "viewer/windows/graph_view.h"

#include <QMouseEvent>

#include "ui/fonts.h"
#include "ui/qt_types.h"

namespace kovra::viewer {

namespace {

constexpr int kLeastPlotSize = 80;
constexpr int kLeastFontSize = 9;
constexpr double kMarkRadius = 6;

/// The record's scales as they lie on the screen: the horizontal one, then the vertical one.
std::pair<AxisScale&, AxisScale&> ScreenAxes(GraphRecord& record) {
    // In a vertical graph y runs across the screen and x runs up it. The pair holds references, so
    // a margin written through it lands in the record.
    if (record.Has(GraphFlag::Vertical)) return {record.yScale, record.xScale};
    return {record.xScale, record.yScale};
}

}  // namespace

CGraphView::CGraphView(Graph& graph, std::function<void()> marginsChanged)
    : graph_(graph), marginsChanged_(std::move(marginsChanged)) {
    // Without tracking, Qt reports moves only while a button is held, and the cursor could not
    // change as it passes over the frame's border.
    setMouseTracking(true);
    setMinimumSize(2 * kLeastPlotSize, kLeastPlotSize);
}

CGraphView::Layout CGraphView::LayOut() const {
    const GraphRecord& record = graph_.record;
    const auto [horizontal, vertical] = ScreenAxes(graph_.record);
    // Margins are fractions of the widget's size: at a width of 800, a low margin of 0.1 starts
    // the inner area at pixel 80. A negative margin puts that edge outside the widget.
    const QRectF inner = QRectF(rect()) - QMarginsF(width() * horizontal.marginLow, height() * vertical.marginLow,
                                                    width() * horizontal.marginHigh, height() * vertical.marginHigh);
    // With AutoSize the stored size is ignored and follows the inner area: 600 by 300 pixels gives
    // 900 / 300 = 3 for the frame and 900 / 42 = 21 for the font. The division is between
    // integers, so a small area can yield a width of 0.
    const auto sized = [&](int given, int divisor) {
        return record.Has(GraphFlag::AutoSize) ? static_cast<int>(inner.width() + inner.height()) / divisor : given;
    };
    ui::PlotStyle style{.frame = record.Has(GraphFlag::Frame),
                        .grid = record.Has(GraphFlag::Grid),
                        .axisLines = record.Has(GraphFlag::AxisLines),
                        .tickNumbers = record.Has(GraphFlag::TickNumbers),
                        .titles = record.Has(GraphFlag::AxisTitles),
                        .background = ui::ToQt(record.backColor),
                        .lines = ui::ToQt(record.lineColor),
                        .frameWidth = static_cast<double>(sized(record.frameWidth, 300)),
                        .axisWidth = static_cast<double>(sized(record.axisWidth, 300))};
    // The size is the height of a line, of which the letters take about five sixths.
    style.font.setPixelSize(std::max(sized(record.fontSize, 42) * 5 / 6, kLeastFontSize));
    style.font.setBold(true);
    style.font.setItalic(true);

    QString below = ui::ToQt(graph_.XTitle());
    QString beside = ui::ToQt(graph_.YTitle());
    // The titles follow the scales that ScreenAxes has swapped.
    if (record.Has(GraphFlag::Vertical)) below.swap(beside);
    ui::Plot plot({horizontal, below}, {vertical, beside}, style);
    // The labels take their space out of the inner area. In a tiny window that could leave a zero
    // or negative size, so the frame is kept at least 1 by 1.
    const QRectF frame = inner - plot.LabelSpace();
    plot.SetFrame({frame.topLeft(), frame.size().expandedTo({1, 1})});
    return {plot, sized(record.firstCurveWidth, 240), sized(record.lastCurveWidth, 240),
            sized(record.midCurveWidth, 240)};
}

void CGraphView::Paint(QPainter& painter) const {
    // While the graph is not ready, its error texts replace the whole picture and neither layout
    // nor points are asked for.
    if (!graph_.IsReady()) return PaintNotes(painter, graph_.ErrorTexts());
    const Layout layout = LayOut();
    // The axes come first so that the curves lie over them; a later curve covers an earlier one.
    layout.plot.PaintAxes(painter);
    const std::size_t curves = graph_.record.CurveCount();
    for (std::size_t curve = 0; curve < curves; ++curve) PaintCurve(painter, layout, curve);
    // An animation shows its index and ends here, without marks or a drag frame.
    if (graph_.ShowsAnimation()) return PaintNotes(painter, {std::to_string(graph_.AnimationIndex())});

    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::white);
    for (std::size_t curve = 0; curve < curves; ++curve) {
        // A marked index is a position along the data, so it gets a circle on every curve.
        for (std::size_t index : graph_.MarkedIndices()) {
            painter.drawEllipse(PointOf(layout.plot, curve, index), kMarkRadius, kMarkRadius);
        }
    }
    painter.setPen(QPen(palette().highlight(), 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    if (dragger_.Frame()) painter.drawRect(*dragger_.Frame());
}

QPointF CGraphView::PointOf(const ui::Plot& plot, std::size_t curve, std::size_t index) const {
    const CurvePoint point = graph_.PointOf(curve, index);
    return graph_.record.Has(GraphFlag::Vertical) ? plot.Map(point.y, point.x) : plot.Map(point.x, point.y);
}

/// What an animation has not reached yet is a thin black line.
void CGraphView::PaintCurve(QPainter& painter, const Layout& layout, std::size_t curve) const {
    const GraphRecord& record = graph_.record;
    const auto paint = [&](std::size_t from, std::size_t to, ScreenColor color, int width) {
        const ui::Plot& plot = layout.plot;
        // The outline is told the direction of the graph and gets its points already mapped, with
        // the same swap of x and y as in PointOf.
        ui::CurveOutline outline(record.Has(GraphFlag::Vertical) ? Qt::Vertical : Qt::Horizontal);
        if (record.Has(GraphFlag::Vertical)) {
            graph_.VisitPoints(curve, from, to, [&](double x, double y) { outline.Add(plot.Map(y, x)); });
        } else {
            graph_.VisitPoints(curve, from, to, [&](double x, double y) { outline.Add(plot.Map(x, y)); });
        }
        ui::Plot::PaintCurve(painter, std::move(outline), ui::ToQt(color), width);
    };
    // Steps count from 1 and indices from 0: steps 1 to 500 become indices 0 to 499. A step of 0
    // would wrap to a huge index.
    const std::size_t first = record.firstStep - 1;
    const std::size_t last = record.lastStep - 1;
    // Without an animation the reached index is the last one, so the coloured line gets the whole
    // range.
    const std::size_t reached = graph_.ShowsAnimation() ? graph_.AnimationIndex() : last;
    // The thin line is painted first, so the coloured one lies on top where they meet.
    paint(reached, last, {}, 1);
    // With three curves, 0 takes the first style, 1 the middle and 2 the last. With two the middle
    // style goes unused, and a single curve takes the first.
    if (curve == 0) {
        paint(first, reached, record.firstCurveColor, layout.firstCurveWidth);
    } else if (curve + 1 == record.CurveCount()) {
        paint(first, reached, record.lastCurveColor, layout.lastCurveWidth);
    } else {
        paint(first, reached, record.midCurveColor, layout.midCurveWidth);
    }
}

void CGraphView::PaintNotes(QPainter& painter, const std::vector<std::string>& lines) const {
    QFont large(ui::FontFamily());
    large.setPixelSize(18);
    painter.setFont(large);
    painter.setPen(QColor(248, 64, 0));
    QStringList text;
    for (const std::string& line : lines) text << ui::ToQt(line);
    painter.drawText(rect().adjusted(8, 8, -8, 0), Qt::TextWordWrap, text.join('\n'));
}

void CGraphView::mousePressEvent(QMouseEvent* event) {
    if (!TakesMouse() || event->button() != Qt::LeftButton) return;
    // A hit on the border starts the drag: from then on the dragger has a frame, which the move
    // handler and Paint look for.
    if (dragger_.HitTestPanelBorder(PlotRect(), event->pos())) graph_.ShowWhole();
    update();
}

void CGraphView::mouseMoveEvent(QMouseEvent* event) {
    // With no drag under way, a move merely chooses the cursor.
    if (!dragger_.Frame()) {
        return setCursor(TakesMouse() ? ui::FrameDragger::CursorAt(PlotRect(), event->pos()) : Qt::ArrowCursor);
    }
    dragger_.DragPanelBorder(event->pos(), rect(), kLeastPlotSize);
    update();
}

void CGraphView::mouseReleaseEvent(QMouseEvent*) {
    const auto dragged = dragger_.Release();
    if (!dragged) return;
    // The frame as it was laid out before the margins change, against which the drag is measured.
    const QRect before = PlotRect();
    const auto [horizontal, vertical] = ScreenAxes(graph_.record);
    const auto widen = [](float& margin, int pixels, int size) {
        // Moving the left border 40 pixels inwards in a widget 800 wide adds 0.05 to the margin.
        // The cast keeps the division from being done in integers.
        margin = std::clamp(margin + static_cast<float>(pixels) / size, -1.0F, 1.0F);
    };
    widen(horizontal.marginLow, dragged->left() - before.left(), width());
    // The right and bottom margins grow when their borders move towards smaller coordinates, so
    // the difference is taken the other way round.
    widen(horizontal.marginHigh, before.right() - dragged->right(), width());
    widen(vertical.marginLow, dragged->top() - before.top(), height());
    widen(vertical.marginHigh, before.bottom() - dragged->bottom(), height());
    // Called once the four margins are written, so the callback finds the new values in the
    // record.
    marginsChanged_();
    update();
}

}  // namespace kovra::viewer
