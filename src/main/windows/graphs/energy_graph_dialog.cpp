/*
 * Shows the energy history of an analysis as curves over time in a dialog, with edits for axes,
 * sizes and options beside the graph. Dialog and panel share one ResultGraphSettings record:
 * option controls write its flags at once, while numbers and units wait in edits_ until OnRedraw
 * applies them. The panel must read the history before anything but an empty picture appears, and
 * that reading also sets the axes from which the edits are first filled. Painting and hit testing
 * both go through Picture(), which is built anew from the record on each call, so a change to the
 * record needs only a repaint.
 */
#include "main/windows/graphs/energy_graph_dialog.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <string_view>

#include "main/app/extraction.h"
#include "main/windows/graphs/result_graph_window.h"
#include "shared/text/number_text.h"
#include "ui/fonts.h"
#include "ui/placement.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

using ui::ToQt;

// Pixels. Gives the panel's minimum size of 512 by 384, and is the limit at or below which a
// resize leaves the plot frame alone.
constexpr int kLeastSide = 256;
constexpr int kArrowStep = 20;

// The pen draws the curve and its end value; the fill is used only for the band of the match.
struct CurveLook {
    QColor pen, fill;
};

// A kind outside the enumerators falls through to the last return, which gives two invalid
// colours.
CurveLook LookOf(EnergyCurveKind kind) {
    switch (kind) {
        case EnergyCurveKind::Input: return {Qt::black, QColor(192, 192, 192)};
        case EnergyCurveKind::Kinematic: return {QColor(0, 204, 0), QColor(160, 228, 160)};
        case EnergyCurveKind::Damping: return {QColor(255, 0, 255), QColor(255, 160, 255)};
        case EnergyCurveKind::Strain: return {QColor(0, 0, 255), QColor(160, 160, 255)};
        case EnergyCurveKind::Damper: return {QColor(255, 0, 0), QColor(255, 160, 160)};
    }
    return {};
}

// The energy graph's own bits live in the same flag word as the general GraphOption bits, so the
// two enumerations must not overlap.
Flags<GraphOption> FlagOf(EnergyGraphFlag flag) {
    return Flags<GraphOption>::FromWord(static_cast<std::uint32_t>(flag));
}

struct Sizes {
    int axis, curve, font;
};

// Automatic sizes follow the plot frame, not the view. A frame 900 wide and 600 high gives s =
// 1500, hence axis 3, curve 5 and font 30; the lower limits 1, 1 and 6 keep a small frame
// drawable.
Sizes SizesOf(const ResultGraphSettings& record) {
    if (!record.flags.Has(GraphOption::AutomaticSizes)) {
        return {record.axisLineWidth, record.graphLineWidth, record.fontSize};
    }
    const int s = record.plotRect.right - record.plotRect.left + record.plotRect.bottom - record.plotRect.top;
    return {std::max(s / 400, 1), std::max(s / 300, 1), std::max(s / 50, 6)};
}

}  // namespace

CEnergyGraphPanel::CEnergyGraphPanel(CKovraApp& app, ResultGraphSettings& record) : app_(app), record_(record) {
    setMinimumSize(2 * kLeastSide, 3 * kLeastSide / 2);
    // Without keyboard focus the arrow keys would never reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
}

// The old history and the DataLoaded flag go first, so a failure leaves nothing stale to draw. A
// refused extraction, an unreadable history and axes that can't be scaled all end in the same
// message and false. DataLoaded is set only once the axes in the record fit the new history.
bool CEnergyGraphPanel::ReadEnergyData() {
    history_.reset();
    record_.flags.Clear(GraphOption::DataLoaded);
    if (RequestResultExtraction(app_, Extraction::Energy)) {
        history_ = ReadEnergyHistory(app_.GetRunBaseName(kEnergyExtraction), app_.Header());
    }
    if (!history_ || !ScaleEnergyAxes(*history_, app_.Header(), record_)) {
        history_.reset();
        app_.prompter.Tell(std::string(kEnergyReadingError), ui::Icon::Information);
        return false;
    }
    record_.flags.Set(GraphOption::DataLoaded);
    update();
    return true;
}

// Each resize sets the plot frame afresh, replacing one that was dragged or moved by keys. A view
// of 800 by 640 gives left 100, top 40, right 700 and bottom 560. The legend follows, as its place
// is kept relative to the frame.
void CEnergyGraphPanel::resizeEvent(QResizeEvent*) {
    if (width() <= kLeastSide || height() <= kLeastSide) return;
    const int w = width(), h = height();
    record_.plotRect = {w / 8, h / 16, w - w / 8, h - h / 8};
}

// Asks a freshly built picture, so the area that reacts to the mouse is the one painted. Without a
// legend the rectangle is empty, which mousePressEvent tests for.
QRectF CEnergyGraphPanel::LegendRect() const {
    const auto rect = Picture().LegendRect();
    return rect ? *rect : QRectF();
}

ui::GraphPainter CEnergyGraphPanel::Picture() const {
    const Sizes sizes = SizesOf(record_);
    ui::GraphStyle style;
    style.font = QFont(ui::FontFamily());
    style.font.setPixelSize(sizes.font);
    style.font.setWeight(QFont::Medium);
    style.font.setItalic(true);
    style.axisWidth = sizes.axis;
    style.grid = record_.flags.Has(GraphOption::GridLines);
    ui::GraphPainter painter(style);
    // No history means a painter without frame, curves or legend.
    if (!history_) return painter;
    const ModelHeader& header = app_.Header();
    const bool match = record_.flags.HasAny(FlagOf(EnergyGraphFlag::Match));

    ui::GraphFrame frame;
    frame.rect = ToQt(record_.plotRect);
    frame.x.scale = record_.xAxis;
    frame.x.decimals = 1;
    frame.y.scale = record_.yAxis;
    frame.xTitle = "Time duration (sec)";
    frame.yTitle = ToQt(EnergyAxisTitle(header, record_.yAxis));
    frame.zeroLines = false;
    painter.AddFrame(frame);

    const std::vector<EnergyCurve> curves = EnergyCurves(*history_, app_.store.model, match);
    std::vector<double> times;
    // Steps become seconds here. The curves below index this list by position, so no curve may
    // hold more values than the history has steps.
    for (std::uint32_t step : history_->steps) times.push_back(step * header.timeStep);
    // Curve values are unscaled, while axis limits and printed numbers are in the scaled unit.
    // With a factor of 1000, a value of 2500 prints as 2.5 and an axisMax of 3 stands for 3000. A
    // factor of 0 counts as 1, which avoids dividing by zero.
    const double factor = record_.yAxis.scaleFactor != 0 ? record_.yAxis.scaleFactor : 1;
    std::vector<ui::GraphText> endLabels;
    for (const EnergyCurve& curve : curves) {
        const CurveLook look = LookOf(curve.kind);
        std::vector<QPointF> points;
        for (std::size_t i = 0; i < curve.values.size(); ++i) points.emplace_back(times[i], curve.values[i]);
        if (match) painter.AddBand({0, points, {}, look.fill});
        const bool input = curve.kind == EnergyCurveKind::Input;
        ui::GraphSeries series{.points = points, .colour = look.pen, .width = sizes.curve + (input ? 1.0 : 0.0)};
        if (record_.flags.HasAny(FlagOf(EnergyGraphFlag::Legend))) series.legend = ToQt(curve.legend);
        painter.AddSeries(std::move(series));
        if (points.empty()) continue;
        // The last value beside the curve's end, but for the kinematic curve of the match, which is the input's.
        if (match && curve.kind == EnergyCurveKind::Kinematic) continue;
        const QPointF end = frame.Map(points.back().x(), points.back().y());
        // The share of the font height by which the text's top is raised above the curve's end. In
        // the match, at font 20, the input's value starts 15 pixels above its end and the strain's
        // 5 below that height's 20, so 5 above; otherwise it is 10.
        const double rise = match && input ? 0.75 : match && curve.kind == EnergyCurveKind::Strain ? 0.25 : 0.5;
        endLabels.push_back({ToQt(FormatNumber("%.1f", static_cast<float>(points.back().y() / factor))),
                             end + QPointF(4, -rise * sizes.font), look.pen, style.font});
        // Where the input curve stops short of the frame's right edge, a vertical line over the
        // whole energy axis marks the last time.
        if (input && end.x() < frame.rect.right()) {
            painter.AddSeries({.points = {{points.back().x(), record_.yAxis.axisMin * factor},
                                          {points.back().x(), record_.yAxis.axisMax * factor}},
                               .colour = Qt::black,
                               .width = 2});
        }
    }
    // Values that would print over one another, or over the time axis's labels, stand one above the other.
    std::vector<double> tops;
    // The tops are written back by index below, so they must keep the order of endLabels.
    for (const ui::GraphText& label : endLabels) tops.push_back(label.topLeft.y());
    tops = SpreadEndLabels(tops, QFontMetricsF(style.font).height(), frame.rect.top(), frame.rect.bottom());
    for (std::size_t i = 0; i < endLabels.size(); ++i) {
        endLabels[i].topLeft.setY(tops[i]);
        painter.AddText(std::move(endLabels[i]));
    }
    if (record_.flags.HasAny(FlagOf(EnergyGraphFlag::Legend))) {
        // A row of one font height for each curve, and room for "Kinematic", the longest text, at half a font
        // height a letter behind its line of two font heights.
        const int font = sizes.font;
        // Nine letters: at font 20 the legend is 9 * 20 / 2 + 40 + 12 = 142 wide, and four curves
        // make it 88 high.
        const int longest = static_cast<int>(std::string_view("Kinematic").size());
        QFont plain(ui::FontFamily());
        plain.setPixelSize(font);
        plain.setWeight(QFont::Medium);
        painter.SetLegend(
            {.topLeft = frame.rect.topLeft() + QPointF(record_.secondOffset[0], record_.secondOffset[1]),
             .size = QSizeF(longest * font / 2 + 2 * font + 12, static_cast<int>(curves.size()) * font + 8),
             .firstRow = 2,
             .rowHeight = font,
             .lineLength = 2 * font,
             .font = plain});
    }
    return painter;
}

// The dragged outline comes last so that it lies over the picture.
void CEnergyGraphPanel::Paint(QPainter& painter) const {
    Picture().Paint(painter);
    PaintDraggedFrame(painter, dragger_);
}

// The legend is tested before the plot frame, since it can lie on top of it and would otherwise
// lose the press. draggingLegend_ remembers which of the two the shared dragger holds until the
// release.
void CEnergyGraphPanel::mousePressEvent(QMouseEvent* event) {
    draggingLegend_ = false;
    if (!history_ || event->button() != Qt::LeftButton) return;
    const QPoint point = event->position().toPoint();
    const QRect legend = LegendRect().toRect();
    // The legend only moves.
    draggingLegend_ = !legend.isEmpty() && dragger_.HitTestPanelBorder(legend, point, true);
    if (!draggingLegend_) dragger_.HitTestPanelBorder(ui::ToQt(record_.plotRect), point);
    update();
}

void CEnergyGraphPanel::mouseMoveEvent(QMouseEvent* event) {
    if (!event->buttons().testFlag(Qt::LeftButton)) return;
    const QPoint point = event->position().toPoint();
    // The limits reach kLeastFrame beyond the view's right and bottom edges, but not beyond the
    // left and top.
    dragger_.DragPanelBorder(point, rect().adjusted(0, 0, kLeastFrame, kLeastFrame), kLeastFrame);
    update();
}

// Only here does a drag reach the record. The legend is stored as an offset from the plot frame's
// corner, as Picture() expects: dropped at (130, 60) with the frame at (100, 40), it becomes (30,
// 20). When the dragger returns nothing, the record stays as it was.
void CEnergyGraphPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const auto dropped = dragger_.Release();
    if (dropped && draggingLegend_) {
        record_.secondOffset = {dropped->left() - record_.plotRect.left, dropped->top() - record_.plotRect.top};
    } else if (dropped) {
        record_.plotRect = ui::FromQt(*dropped);
    }
    draggingLegend_ = false;
    update();
}

// The sum of two opposite edges is twice the frame's centre, so a move is allowed while the centre
// is still short of the view's edge on that side. In a view 800 wide, a frame from 100 to 700 can
// go left 20 times before the sum reaches 0. Other keys pass to the base class.
void CEnergyGraphPanel::keyPressEvent(QKeyEvent* event) {
    ScreenRect& frame = record_.plotRect;
    const auto move = [&](int dx, int dy) {
        frame.left += dx;
        frame.right += dx;
        frame.top += dy;
        frame.bottom += dy;
    };
    switch (event->key()) {
        case Qt::Key_Left:
            if (frame.left + frame.right > 0) move(-kArrowStep, 0);
            break;
        case Qt::Key_Up:
            if (frame.top + frame.bottom > 0) move(0, -kArrowStep);
            break;
        case Qt::Key_Right:
            if (frame.left + frame.right < 2 * width()) move(kArrowStep, 0);
            break;
        case Qt::Key_Down:
            if (frame.top + frame.bottom < 2 * height()) move(0, kArrowStep);
            break;
        default: return ui::Canvas::keyPressEvent(event);
    }
    update();
}

// The panel's constructor receives record_, so record_ must be declared before panel_ in the
// class.
CEnergyGraphDlg::CEnergyGraphDlg(CKovraApp& app, QWidget* parent)
    : FormDialog("KOVRA - Energy graph", parent, QDialogButtonBox::Close),
      app_(app),
      record_(app.settings.graphSettings.energy),
      panel_(new CEnergyGraphPanel(app, record_)) {
    record_.flags.Clear(GraphOption::DataLoaded);
    const auto flag = [this](EnergyGraphFlag bit) {
        return ui::Binding<bool>([this, bit] { return record_.flags.HasAny(FlagOf(bit)); },
                                 [this, bit](bool on) { record_.flags.Set(FlagOf(bit), on); });
    };
    // Binds one button of the exclusive pair. Being switched off is ignored, because the button
    // switched on clears both bits and sets its own; thus the order in which the two report
    // doesn't matter.
    const auto mode = [this](EnergyGraphFlag bit) {
        return ui::Binding<bool>(
            [this, bit] { return record_.flags.HasAny(FlagOf(bit)); },
            [this, bit](bool on) {
                if (!on) return;
                record_.flags.Clear(FlagOf(EnergyGraphFlag::Match) | FlagOf(EnergyGraphFlag::Graph));
                record_.flags.Set(FlagOf(bit));
            });
    };
    const auto repaint = [this] { panel_->update(); };
    ui::Form column = Body().Row().Box();
    column.Row().Radio("Energy graph", mode(EnergyGraphFlag::Graph)).OnChange(repaint);
    column.Row().Radio("Energy match", mode(EnergyGraphFlag::Match)).OnChange(repaint);
    ui::Form time = column.Row().Group("Time axis");
    time.Row("Max.").Number(edits_.timeMax).Width(10).Named("Time Max.");
    time.Row("Min.").Number(edits_.timeMin).Width(10).Named("Time Min.");
    time.Row("Unit").Text(edits_.timeUnit, 15).Width(10).Named("Time Unit");
    ui::Form energy = column.Row().Group("Energy axis");
    energy.Row("Max.").Number(edits_.energyMax).Width(10).Named("Energy Max.");
    energy.Row("Min.").Number(edits_.energyMin).Width(10).Named("Energy Min.");
    energy.Row("Unit").Text(edits_.energyUnit, 15).Width(10).Named("Energy Unit");
    ui::Form sizes = column.Row().Group("Sizes");
    // The flag changes at once, but the manual sizes still sit in edits_, so switching automatic
    // off runs OnRedraw to apply them. That passes all the edits, including axis values typed but
    // not yet redrawn.
    sizes.Row().Check("Automatic", edits_.automatic).OnChange([this] {
        record_.flags.Set(GraphOption::AutomaticSizes, edits_.automatic);
        if (!edits_.automatic) OnRedraw();
        panel_->update();
    });
    const auto manual = [this] { return !edits_.automatic; };
    sizes.Row("Font size").Number(edits_.fontSize).Width(4).EnabledWhen(manual);
    sizes.Row("Graph line").Number(edits_.graphLine).Width(4).EnabledWhen(manual);
    sizes.Row("Axis line").Number(edits_.axisLine).Width(4).EnabledWhen(manual);
    column.Row().Check("Grid line", ui::Bit(record_.flags, GraphOption::GridLines)).OnChange(repaint);
    column.Row().Check("Graph mark", flag(EnergyGraphFlag::Legend)).OnChange(repaint);
    Body().Widget(panel_, true);
    // The graph takes the room that the column of edits leaves.
    if (auto* grid = qobject_cast<QGridLayout*>(panel_->parentWidget()->layout())) {
        int row = 0, at = 0, rows = 0, columns = 0;
        // The form chose the panel's cell, so it is looked up rather than assumed.
        grid->getItemPosition(grid->indexOf(panel_), &row, &at, &rows, &columns);
        grid->setColumnStretch(at, 1);
        grid->setRowStretch(row, 1);
    }
    AddButton(
        "Redraw", [this] { OnRedraw(); }, true);
    ui::RestorePlacement(*this, app_.settings.windowRects[WindowKind::EnergyGraph]);

    // The edits are taken after the reading because it is what fits the axes in the record. If it
    // fails, they keep their initial values.
    if (panel_->ReadEnergyData()) edits_ = EnergyEdits::Of(record_);
    Refresh();
}

// An empty refusal means the edits were accepted. Otherwise the text is shown and the fields keep
// what was typed, without a repaint. After success Refresh brings the controls in line with
// edits_.
void CEnergyGraphDlg::OnRedraw() {
    EnergyRedraw outcome;
    const std::string refusal = ApplyEnergyEdits(edits_, record_, outcome);
    if (!refusal.empty()) return app_.prompter.Tell(refusal);
    Refresh();
    if (outcome.redraw) panel_->update();
}

// Together with moveEvent this keeps the stored placement current, so closing the dialog needs no
// saving of its own.
void CEnergyGraphDlg::resizeEvent(QResizeEvent* event) {
    FormDialog::resizeEvent(event);
    ui::StorePlacement(*this, app_.settings.windowRects[WindowKind::EnergyGraph]);
}

void CEnergyGraphDlg::moveEvent(QMoveEvent* event) {
    FormDialog::moveEvent(event);
    ui::StorePlacement(*this, app_.settings.windowRects[WindowKind::EnergyGraph]);
}

}  // namespace kovra::app
