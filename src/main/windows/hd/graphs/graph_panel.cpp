/*
 * Paints the HD graphs and provides the panel that shows the graph of one record. The draft holds
 * the record and the view state and makes a drawing in pixels; PaintHdDrawing walks its items in
 * order and turns each into Qt calls, with the pens of PenOf unless the caller brings its own. The
 * panel's setters change the draft and then ask for a repaint, and a resize gives the draft the
 * client size to lay out for. The axis dialog works on copies, which EditSectionAxes hands back to
 * the draft.
 */
#include "main/windows/hd/graphs/graph_panel.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <cmath>
#include <map>
#include <numbers>

#include "ui/fonts.h"
#include "ui/form_dialog.h"
#include "ui/prompter.h"
#include "ui/qt_types.h"
#include "ui/symbols.h"

namespace kovra::app {
namespace {

// 0xRRGGBB is a QRgb without its alpha, which fromRgb leaves opaque, as the tables take their row colours.
QColor ColourOf(ui::Rgb rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

QPen PenOf(HdPen pen, const HdGraphLayout& layout, HdGraphKind kind) {
    switch (pen) {
        case HdPen::Thin: return QPen(Qt::black, 1);
        case HdPen::Axis: return QPen(Qt::black, std::max(layout.thinPenWidth, 1));
        case HdPen::Curve: return QPen(QColor(255, 48, 48), std::max(layout.thickPenWidth, 1));
        case HdPen::Second:
            return kind == HdGraphKind::ShearSprings ? QPen(QColor(0, 0, 255), 2)
                                                     : QPen(QColor(48, 64, 255), std::max(layout.thickPenWidth, 1));
        case HdPen::Guide: {
            QPen guide(Qt::black, 1, Qt::DotLine);
            // A cosmetic pen stays one pixel wide whatever the painter's scale.
            guide.setCosmetic(true);
            return guide;
        }
        case HdPen::Envelope: return QPen(QColor(48, 48, 255), std::max((layout.width + layout.height) / 200, 1));
        case HdPen::Outline: return QPen(Qt::black, 2);
    }
    return QPen(Qt::black, 1);
}

QPoint ToPoint(ui::Pixel pixel) {
    return {pixel.x, pixel.y};
}

/// The angle of a ray on the screen, in degrees counterclockwise from the right, as Qt's arcs count them.
double AngleOf(ui::Pixel centre, ui::Pixel through) {
    // Screen y grows downward, so the difference is taken from the centre: a point straight above
    // it gives 90 degrees, one straight below gives -90. The result lies between -180 and 180.
    return std::atan2(double(centre.y - through.y), double(through.x - centre.x)) * 180 / std::numbers::pi;
}

}  // namespace

QFont HdFaceOfLineHeight(int lineHeight, QFont::Weight weight) {
    // The drawings and the state column are laid out for a face of Arial's widths.
    QFont font(ui::FontFamily());
    font.setWeight(weight);
    // A height of the layout is a whole line, ascent and descent; Qt's pixel size is the em, which is smaller.
    const int height = std::max(lineHeight, 6);
    int pixels = height;
    font.setPixelSize(pixels);
    const int line = QFontMetrics(font).height();
    if (line > height) {
        // Shrinks the em by the ratio in which the line is too high: for a height of 24 and a
        // measured line of 28, 24 * 24 / 28 gives 20. Font metrics do not scale exactly, so the
        // loop below steps down further until the line fits or the size is 1.
        pixels = std::max(1, pixels * height / line);
        font.setPixelSize(pixels);
        while (pixels > 1 && QFontMetrics(font).height() > height) font.setPixelSize(--pixels);
    }
    return font;
}

QFont HdLabelFont(int lineHeight) {
    return HdFaceOfLineHeight(lineHeight, QFont::Medium);
}

QRect HdLabelBox(const HdText& text, const QFontMetrics& metrics, const HdGraphLayout& layout) {
    const int width = metrics.horizontalAdvance(ui::ToQt(text.text));
    int left = text.at.x;
    if (text.anchor == HdAnchor::TopRight) left -= width;
    if (text.anchor == HdAnchor::TopCentre) left -= width / 2;
    QRect box(left, text.at.y, width, metrics.height());
    // Without a client size there is no panel to keep to, and the box stays at its anchor.
    if (layout.clientWidth <= 0 || layout.clientHeight <= 0) return box;
    // A label that would run off the panel is moved in just as far as it must to be read whole.
    const QRect panel(0, 0, layout.clientWidth, layout.clientHeight);
    // The left edge is checked after the right one, so a label wider than the panel keeps its
    // beginning in view; the top wins over the bottom in the same way. In a panel 100 wide, a box
    // at 80 with a width of 30 ends at pixel 109, past 99, and moves to 70.
    if (box.right() > panel.right()) box.moveRight(panel.right());
    if (box.left() < panel.left()) box.moveLeft(panel.left());
    if (box.bottom() > panel.bottom()) box.moveBottom(panel.bottom());
    if (box.top() < panel.top()) box.moveTop(panel.top());
    return box;
}

QRect HdClearOf(QRect box, const std::vector<QRect>& taken) {
    // Each move puts the box below a taken one, and since it never goes up again it cannot meet
    // that one twice. So as many moves as there are taken boxes are enough, and the count bounds
    // the loop.
    for (std::size_t round = 0; round <= taken.size(); ++round) {
        const auto over = std::ranges::find_if(taken, [&](const QRect& other) { return other.intersects(box); });
        if (over == taken.end()) break;
        // QRect's bottom is the last row inside the box, so the first free row is one further
        // down.
        box.moveTop(over->bottom() + 1);
    }
    return box;
}

void PaintHdDrawing(QPainter& painter, const HdDrawing& drawing, const HdPenMap& penOf) {
    const HdGraphLayout& layout = drawing.layout;
    // An empty penOf falls back to the pens above, which also depend on the kind of graph. The
    // lambda hides the function of nearly the same call, hence the app:: in front of it.
    const auto PenOf = [&](HdPen pen, const HdGraphLayout& of, HdGraphKind kind) {
        return penOf ? penOf(pen, of) : app::PenOf(pen, of, kind);
    };
    painter.save();
    // Keeps one font for each line height met in this drawing, since fitting a font takes repeated
    // measuring.
    std::map<int, QFont> fonts;
    std::vector<QRect> labels;
    for (const HdItem& item : drawing.items) {
        if (const auto* line = std::get_if<HdPolyline>(&item)) {
            painter.setPen(PenOf(line->pen, layout, drawing.kind));
            painter.setBrush(Qt::NoBrush);
            QPolygon polygon;
            for (ui::Pixel pixel : line->points) polygon << ToPoint(pixel);
            painter.drawPolyline(polygon);
        } else if (const auto* arc = std::get_if<HdArc>(&item)) {
            painter.setPen(PenOf(arc->pen, layout, drawing.kind));
            painter.setBrush(Qt::NoBrush);
            const double start = AngleOf(arc->centre, arc->from);
            // The arc runs counterclockwise from `from` to `to`, so the span is brought to at
            // least 0 and below 360. From 170 to -170 degrees it is -340, which becomes 20. Two
            // equal angles give an empty arc, not a full circle.
            double span = AngleOf(arc->centre, arc->to) - start;
            while (span < 0) span += 360;
            while (span >= 360) span -= 360;
            const QRect box(arc->centre.x - arc->radius, arc->centre.y - arc->radius, 2 * arc->radius, 2 * arc->radius);
            // Qt counts arc angles in sixteenths of a degree: a span of 20 degrees is passed as
            // 320.
            painter.drawArc(box, int(std::lround(start * 16)), int(std::lround(span * 16)));
        } else if (const auto* text = std::get_if<HdText>(&item)) {
            auto font = fonts.find(text->fontHeight);
            if (font == fonts.end()) font = fonts.emplace(text->fontHeight, HdLabelFont(text->fontHeight)).first;
            painter.setFont(font->second);
            painter.setPen(ColourOf(text->colour));
            const QFontMetrics metrics(font->second);
            // Labels are placed in the order of the items: an earlier one keeps its place and a
            // later one moves down below it.
            const QRect box = HdClearOf(HdLabelBox(*text, metrics, layout), labels);
            labels.push_back(box);
            painter.drawText(QPoint(box.left(), box.top() + metrics.ascent()), ui::ToQt(text->text));
        } else if (const auto* zigzag = std::get_if<HdZigzag>(&item)) {
            painter.setPen(PenOf(zigzag->pen, layout, drawing.kind));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(
                ui::MakeZigzagPoints(QLineF(ToPoint(zigzag->from), ToPoint(zigzag->to)), zigzag->size));
        } else if (const auto* arrow = std::get_if<HdArrowHead>(&item)) {
            const QPen pen = PenOf(arrow->pen, layout, drawing.kind);
            painter.setPen(pen);
            painter.setBrush(pen.color());
            painter.drawPolygon(ui::MakeArrowHead(QLineF(ToPoint(arrow->from), ToPoint(arrow->to)), arrow->size));
        } else if (const auto* mark = std::get_if<HdMark>(&item)) {
            const QRect box(mark->centre.x - mark->radius, mark->centre.y - mark->radius, 2 * mark->radius,
                            2 * mark->radius);
            // This fill serves the square and the disc; the ring sets white instead.
            painter.setBrush(ColourOf(mark->fill));
            if (mark->shape == HdMark::Shape::Ring) {
                painter.setPen(QPen(Qt::black, 1));
                painter.setBrush(Qt::white);
                painter.drawEllipse(box);
            } else if (mark->shape == HdMark::Shape::Square) {
                painter.setPen(QPen(Qt::black, 2));
                painter.drawRect(box);
            } else {
                painter.setPen(Qt::NoPen);
                painter.drawEllipse(box);
            }
        }
    }
    painter.restore();
}

HdGraphPanel::HdGraphPanel(QWidget* parent) : Canvas(parent) {
    setObjectName("hd graph");
    setMinimumSize(120, 100);
}

void HdGraphPanel::SetRecord(const HdRecord* record) {
    draft_.SetRecord(record);
    update();
}

void HdGraphPanel::SetUnits(UnitPair units) {
    draft_.SetUnits(units);
    update();
}

void HdGraphPanel::SetGroupIndex(int group) {
    draft_.SetGroupIndex(group);
    update();
}

void HdGraphPanel::SetStressStrainMode(bool on) {
    draft_.SetStressStrainMode(on);
    update();
}

void HdGraphPanel::SetShowConcreteNumbers(bool on) {
    draft_.SetShowConcreteNumbers(on);
    update();
}

void HdGraphPanel::SetShowSteelNumbers(bool on) {
    draft_.SetShowSteelNumbers(on);
    update();
}

void HdGraphPanel::Paint(QPainter& painter) const {
    PaintHdDrawing(painter, draft_.Draw());
}

void HdGraphPanel::resizeEvent(QResizeEvent* event) {
    draft_.SetClientSize(event->size().width(), event->size().height());
    Canvas::resizeEvent(event);
}

namespace {

/// Dialog 220: the limits of the section image's axes and one tick interval.
class MsAxisScaleDialog final : public ui::FormDialog {
public:
    // The dialog keeps references to both axes and passes them on when it finishes, so they must
    // outlive it. The tick text is taken from the x axis alone.
    MsAxisScaleDialog(AxisScale& x, AxisScale& y, ui::Prompter& prompter, QWidget* parent)
        : FormDialog("KOVRA - MS graph axis scale", parent), x_(x), y_(y), prompter_(prompter) {
        entry_ = {x.axisMax, x.axisMin, y.axisMax, y.axisMin, SectionTickText(x)};
        Body().Row("X maximum").Number(entry_.xMax);
        Body().Row("X minimum").Number(entry_.xMin);
        Body().Row("Y maximum").Number(entry_.yMax);
        Body().Row("Y minimum").Number(entry_.yMin);
        Body().Row("Tick interval").Text(entry_.tickText, 15);
    }

    bool decimalsChanged = false;

private:
    ui::CommitResult Finish() override {
        // Read before the entry is applied, because the decimals can change while the result still
        // says Unchanged. The caller learns of that case through decimalsChanged.
        const std::int32_t decimals = x_.decimals;
        const SectionAxisResult result = ApplySectionAxisEntry(entry_, x_, y_);
        decimalsChanged = x_.decimals != decimals;
        switch (result) {
            case SectionAxisResult::Refused:
                prompter_.Tell(std::string(kSectionAxisRefusal));
                return ui::CommitResult::Stay;
            case SectionAxisResult::Unchanged: return ui::CommitResult::Unchanged;
            case SectionAxisResult::Changed: return ui::CommitResult::Written;
        }
        return ui::CommitResult::Stay;
    }

    AxisScale& x_;
    AxisScale& y_;
    ui::Prompter& prompter_;
    SectionAxisEntry entry_;
};

}  // namespace

bool HdGraphPanel::EditSectionAxes(ui::Prompter& prompter) {
    if (draft_.Kind() != HdGraphKind::MultiSpring || draft_.GroupIndex() != 0 || !draft_.SectionScaleValid()) {
        return false;
    }
    // The dialog edits these copies, and they reach the draft through SetAxes below; the early
    // return drops them.
    AxisScale x = draft_.XAxis();
    AxisScale y = draft_.YAxis();
    MsAxisScaleDialog dialog(x, y, prompter, this);
    const bool accepted = dialog.Run();
    if (!accepted && !dialog.decimalsChanged) return false;
    draft_.SetAxes(x, y);
    update();
    return true;
}

}  // namespace kovra::app
