/*
 * Paints the picture of the model and the information beside it, and turns mouse actions into
 * changes of the shared settings. Neither pane owns the scene: both refer to one optional that may
 * still be empty, so painting checks it first. The draw pane works out its picture afresh from the
 * scene and its own size whenever it needs one, so moving or zooming just changes the settings and
 * asks for a repaint. A drag runs from press through move to release, with the frame dragger
 * holding its state between them.
 */
#include "main/windows/view3d/view3d_panes.h"

#include <QMouseEvent>

#include "ui/fonts.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

constexpr int kTextMargin = 12;
constexpr int kInfoWidth = 180;
constexpr int kTriadHeight = 180;
/// So much of the picture stays within reach of the mouse.
constexpr int kLeastGrip = 80;

constexpr QColor kTitleColor(255, 68, 68);
constexpr QColor kMessageColor(255, 64, 96);
constexpr QColor kAxisColor(0, 0, 255);
constexpr QColor kInfoColor(68, 68, 255);
constexpr QColor kInfoBackground(250, 249, 244);

/// The application's text font, of the pane's information and the letters of its axes.
constexpr int kTextFont = 22;
/// The heavy fonts of the picture's messages and of its title.
constexpr int kMessageFont = 28;
constexpr int kTitleFont = 36;

QFont TextFont(int pixels, QFont::Weight weight) {
    QFont font(ui::FontFamily());
    // Sized in pixels, the unit of the margins and heights that the panes lay their text out with.
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

/// Writes a heavy line of text, `pixels` high, and takes its room off the top of `area`.
void WriteHeadline(QPainter& painter, QRect& area, std::string_view text, const QColor& color, int pixels) {
    // An empty text takes no room, so the next headline moves up into its place.
    if (text.empty()) return;
    painter.setFont(TextFont(pixels, QFont::Black));
    painter.setPen(color);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, ui::ToQt(text));
    // The metrics are those of the font set above, so a large title pushes the next line down by
    // its own height.
    area.setTop(area.top() + painter.fontMetrics().lineSpacing());
}

}  // namespace

CView3DDrawPane::CView3DDrawPane(const std::optional<ViewScene>& scene, View3DSettings& settings,
                                 std::function<void()> onRightClick)
    : scene_(scene), settings_(settings), onRightClick_(std::move(onRightClick)) {
    setObjectName("picture");
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is down, and the cursor would not
    // change on passing over the frame.
    setMouseTracking(true);
}

void CView3DDrawPane::Scroll(QPoint shift) {
    const ViewPicture picture = Picture();
    const QRect& frame = picture.Frame();
    // Tells whether a step along one axis would carry the picture too far out. In a pane 800 wide,
    // a step to the left is refused when the origin is at -20 and the frame ends at 700, as 700 +
    // 80 is below 800; with the end at 750 it is allowed. A step of 0 is not refused.
    const auto leaves = [](int step, double origin, int first, int last, int size) {
        return step < 0 ? origin < 0 && last + kLeastGrip < size : step > 0 && origin > size && first > kLeastGrip;
    };
    // A refusal along one axis drops the whole shift, so a diagonal move does not slide along the
    // edge.
    if (leaves(shift.x(), picture.Origin().x(), frame.left(), frame.right(), width())) return;
    if (leaves(shift.y(), picture.Origin().y(), frame.top(), frame.bottom(), height())) return;
    settings_.panX += shift.x();
    settings_.panY += shift.y();
    update();
}

void CView3DDrawPane::Zoom(double factor) {
    constexpr double kMostZoom = 1000;
    // Zooms multiply and are held between 0.001 and 1000: from 900, a factor of 1.25 gives 1000
    // and not 1125.
    settings_.zoom = static_cast<float>(std::clamp(settings_.zoom * factor, 1 / kMostZoom, kMostZoom));
    update();
}

void CView3DDrawPane::ShowMessageDuring(std::string_view text, const std::function<void()>& work) {
    message_ = text;
    // Paints at once. An update() would wait for the event loop, which gets no turn while the work
    // keeps this thread busy.
    repaint();
    work();
    message_.clear();
    update();
}

void CView3DDrawPane::Paint(QPainter& painter) const {
    QRect textArea = rect().adjusted(kTextMargin, kTextMargin, 0, 0);
    // Has to come first, since Picture() dereferences the scene. With neither scene nor message
    // the pane stays blank.
    if (!message_.empty() || !scene_) return WriteHeadline(painter, textArea, message_, kMessageColor, kMessageFont);

    if (scene_->isValid || scene_->IsSingleNode()) {
        const ViewPicture picture = Picture();
        if (CanDrag()) PaintCornerMarks(painter, picture);
        // Later calls paint over earlier ones, so nodes lie on top of members, and members on top
        // of the ground and the names.
        PaintIsolators(painter, picture);
        PaintGroundAndNames(painter, picture);
        PaintMembers(painter, picture);
        PaintNodes(painter, picture);
        WriteHeadline(painter, textArea, scene_->Title(), kTitleColor, kTitleFont);
    } else {
        WriteHeadline(painter, textArea, "No objects!", kMessageColor, kMessageFont);
    }
    // Stands below the title or "No objects!", because each headline has moved the top of the area
    // down.
    WriteHeadline(painter, textArea, scene_->notice, kMessageColor, kMessageFont);

    if (!dragger_.Frame()) return;
    painter.setPen(QPen(Qt::gray, 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(*dragger_.Frame());
}

void CView3DDrawPane::mousePressEvent(QMouseEvent* event) {
    // Answered before the test for dragging, so the settings can be opened while an animation
    // runs.
    if (event->button() == Qt::RightButton) return onRightClick_();
    if (event->button() != Qt::LeftButton || !CanDrag()) return;
    // The dragger has a frame only after a press that hit the border; the move and release
    // handlers go by that.
    if (dragger_.HitTestPanelBorder(Picture().Frame(), event->pos())) update();
}

void CView3DDrawPane::mouseMoveEvent(QMouseEvent* event) {
    // No drag can begin during an animation, so the cursor must not promise one.
    if (!CanDrag()) return unsetCursor();
    const QRect frame = Picture().Frame();
    if (!dragger_.Frame()) return setCursor(ui::FrameDragger::CursorAt(frame, event->pos()));

    // A picture that is larger than the pane may reach beyond it on either side.
    const int spareX = std::max(0, frame.width() + kLeastGrip - width());
    const int spareY = std::max(0, frame.height() + kLeastGrip - height());
    dragger_.DragPanelBorder(event->pos(), rect().adjusted(-spareX, -spareY, spareX, spareY), kLeastGrip, true);
    update();
}

void CView3DDrawPane::mouseReleaseEvent(QMouseEvent* event) {
    constexpr int kLeastWidth = 24;
    if (event->button() != Qt::LeftButton) return;
    // Ends the drag and yields its last frame, or nothing if none was under way. Picture() may be
    // used after that test, since a drag needs a scene to begin.
    const std::optional<QRect> dragged = dragger_.Release();
    if (!dragged) return;
    const QRect frame = Picture().Frame();
    // An unchanged size means that the frame was moved, otherwise that it was resized. The widths
    // alone give the zoom: from 400 to 600 is a factor of 1.5. A frame under 24 pixels wide is
    // dropped without effect.
    if (dragged->size() == frame.size()) {
        Scroll(dragged->topLeft() - frame.topLeft());
    } else if (dragged->width() >= kLeastWidth) {
        Zoom(static_cast<double>(dragged->width()) / frame.width());
    }
    // Needed even when nothing else changed, to remove the dashed frame.
    update();
}

CView3DInfoPane::CView3DInfoPane(const std::optional<ViewScene>& scene) : scene_(scene) {
    setObjectName("information");
    setFont(TextFont(kTextFont, QFont::Normal));
    // Wide enough for a long sample line in the font just set, which is why setFont comes first.
    setFixedWidth(std::max(kInfoWidth, fontMetrics().horizontalAdvance("Dx=1.2345e-10inch") + 3 * kTextMargin));
}

void CView3DInfoPane::Paint(QPainter& painter) const {
    painter.fillRect(rect(), kInfoBackground);
    if (!scene_) return;
    DrawAxisTriad(painter);
    DrawInfoText(painter);
}

void CView3DInfoPane::DrawAxisTriad(QPainter& painter) const {
    constexpr double kLength = 80;
    constexpr double kLetterGap = 11;
    const auto projection = ViewProjection::FromAngles(scene_->settings.angles);
    // The sign of the upward part is turned because y grows downward on the screen.
    const auto reach = [&](int axis) { return kLength * QPointF(projection.right[axis], -projection.up[axis]); };
    // Centres the box around the three arms, not their origin, so the triad stays in the middle at
    // any angle. With tips at (80, 0), (0, -80) and (0, 0) the box's centre is (40, -40), and the
    // origin moves 40 left and 40 down.
    const QPointF middle = QPolygonF{QPointF(), reach(0), reach(1), reach(2)}.boundingRect().center();
    const QPointF origin = QPointF(width() / 2.0, kTriadHeight / 2.0) - middle;

    for (int axis = 0; axis < 3; ++axis) {
        const QLineF line(origin, origin + reach(axis));
        painter.setPen(QPen(kAxisColor, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(line);
        // The letter of an axis that points at the viewer stands below the origin.
        const QPointF outward = line.length() > 1 ? reach(axis) / line.length() : QPointF(0, 1);
        painter.setPen(Qt::black);
        // The rectangle has no size; centring without clipping puts the letter's middle on that
        // point.
        painter.drawText(QRectF(line.p2() + kLetterGap * outward, QSizeF(0, 0)), Qt::AlignCenter | Qt::TextDontClip,
                         QString(QChar("XYZ"[axis])));
    }
}

void CView3DInfoPane::DrawInfoText(QPainter& painter) const {
    painter.setPen(QColor(Qt::lightGray));
    // The half pixel puts the thin line on one row of pixels; on a whole number it would straddle
    // two when antialiased.
    painter.drawLine(QLineF(kTextMargin, kTriadHeight + 0.5, width() - kTextMargin, kTriadHeight + 0.5));

    painter.setFont(font());
    painter.setPen(kInfoColor);
    const int lineHeight = painter.fontMetrics().height() + 4;
    int baseLine = kTriadHeight + kTextMargin;
    for (const std::string& line : InfoLines(*scene_))
        painter.drawText(kTextMargin, baseLine += lineHeight, ui::ToQt(line));
    // baseLine is that of the last text line. The legend moves down once more before its first
    // row, which leaves one line empty.
    if (!scene_->damage.empty()) DrawDamageLegend(painter, baseLine + lineHeight, lineHeight);
}

void CView3DInfoPane::DrawDamageLegend(QPainter& painter, int top, int lineHeight) const {
    constexpr std::array kGrades{std::pair{DamageGrade::Cracked, "Cracked"}, std::pair{DamageGrade::Yielded, "Yielded"},
                                 std::pair{DamageGrade::Severe, "Severe"},
                                 std::pair{DamageGrade::TakenOut, "Taken out"}};
    const int swatch = painter.fontMetrics().ascent();
    int baseLine = top;
    for (const auto& [grade, name] : kGrades) {
        baseLine += lineHeight;
        // The box stands on the text's baseline. With an ascent of 20 it is 40 wide and 20 high,
        // and the name begins 60 from the margin, leaving a gap of 20.
        const QRect box(kTextMargin, baseLine - swatch, 2 * swatch, swatch);
        if (grade == DamageGrade::TakenOut) {
            // As the members are drawn: a dashed line, thin enough for its dashes to show.
            painter.setPen(QPen(kDamageColors[grade], swatch / 5.0, kTakenOutStyle, Qt::FlatCap));
            painter.drawLine(QLineF(box.left(), box.center().y(), box.right(), box.center().y()));
        } else {
            painter.fillRect(box, kDamageColors[grade]);
        }
        painter.setPen(Qt::black);
        painter.drawText(kTextMargin + 3 * swatch, baseLine, name);
    }
}

}  // namespace kovra::app
