// What stands around the members: the corner marks, the ground, the nodes and the names.

#include <fmt/format.h>

#include <QPainter>
#include <QPixmap>
#include <cmath>

#include "main/windows/view3d/view_picture.h"
#include "ui/fonts.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

constexpr QColor kCornerColor(200, 255, 200);
constexpr QColor kGroundColor(160, 128, 128);
constexpr QColor kNameColor(0, 128, 64);
constexpr QColor kNodeColor(255, 32, 32);
constexpr QColor kNodeNameColor(248, 64, 0);

void UseNameFont(QPainter& painter, double height) {
    constexpr double kLeastHeight = 11;
    constexpr double kMostHeight = 200;
    QFont font(ui::RomanFontFamily());
    font.setPixelSize(static_cast<int>(std::clamp(height, kLeastHeight, kMostHeight)));
    font.setWeight(QFont::Medium);
    font.setItalic(true);
    painter.setFont(font);
}

/// `alignment` says which edges of the text lie at the point.
void Write(QPainter& painter, QPointF point, Qt::Alignment alignment, std::string_view text, const QColor& color) {
    painter.setPen(color);
    // The rectangle has no size, so the alignment alone decides to which side of the point the
    // text runs; without TextDontClip it would be cut off at that empty rectangle.
    painter.drawText(QRectF(point, QSizeF(0, 0)), static_cast<int>(alignment) | Qt::TextDontClip, ui::ToQt(text));
}

// Measures with the font now set on the painter, so UseNameFont has to come first. The rectangle
// and flags match those in Write, which makes the box the place where the text will really appear.
PlacedText Placed(QPainter& painter, QPointF point, Qt::Alignment alignment, std::string_view text) {
    const QRectF box = painter.boundingRect(QRectF(point, QSizeF(0, 0)), static_cast<int>(alignment) | Qt::TextDontClip,
                                            ui::ToQt(text));
    return {point, alignment, std::string(text), box};
}

// The corners go round the rectangle, so that the polygon does not cross itself. The last is
// `most` as it stands, with its own z, while the others take the z of `least`.
QPolygonF GroundCorners(const ViewPicture& picture) {
    const Vec3& least = picture.scene.ground.least;
    const Vec3& most = picture.scene.ground.most;
    return picture.ProjectPoints(
        std::array{Vec3(most.x, least.y, least.z), least, Vec3(least.x, most.y, least.z), most});
}

void PaintGroundPlane(QPainter& painter, const ViewPicture& picture) {
    painter.setPen(QPen(kGroundColor, 2 * picture.MemberWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(GroundCorners(picture));
    const PlacedText name = PlaceGroundName(painter, picture);
    Write(painter, name.point, name.alignment, name.text, kGroundColor);
}

/// By floor: its visible node that lies furthest to the right.
std::vector<std::optional<QPointF>> FloorAnchors(const ViewPicture& picture) {
    const ViewScene& scene = picture.scene;
    std::vector<std::optional<QPointF>> anchors(scene.model.floors.size());
    for (int node = 0; node < std::ssize(scene.points); ++node) {
        const int floor = scene.model.nodes[node].floor;
        // The range test must come before the floor is used as an index below, as a node may carry
        // a floor number outside the model's floors.
        if (!scene.visible.nodes[node] || !AllFloors(scene.model.header).Contains(floor)) continue;
        // Of nodes equally far to the right the first one stays. A floor without a visible node
        // keeps an empty anchor and gets no name.
        if (!anchors[floor] || picture.Node(node).x() > anchors[floor]->x()) anchors[floor] = picture.Node(node);
    }
    return anchors;
}

void PaintFloorNames(QPainter& painter, const ViewPicture& picture) {
    for (const PlacedText& name : PlaceFloorNames(painter, picture)) {
        Write(painter, name.point, name.alignment, name.text, kNameColor);
    }
}

void PaintFrameNames(QPainter& painter, const ViewPicture& picture, IndexSpan frames, const Vec3& leader) {
    const ViewScene& scene = picture.scene;
    const QPointF shift = picture.Reach(leader);
    Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignTop;
    // A vertical leader has the name centred below its end. Otherwise the name runs on away from
    // the anchor: a shift of (-30, 10) gives right and top, so the text ends at the leader's tip
    // and hangs below it. Less than one pixel upwards still counts as level.
    if (leader.z == 0) {
        alignment =
            (shift.x() < 0 ? Qt::AlignRight : Qt::AlignLeft) | (shift.y() <= -1 ? Qt::AlignBottom : Qt::AlignTop);
    }
    for (int frame = frames.begin; frame < frames.end; ++frame) {
        if (!scene.frameAnchors[frame]) continue;
        const QPointF anchor = picture.Node(*scene.frameAnchors[frame]);
        painter.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
        painter.drawLine(anchor, anchor + shift);
        Write(painter, anchor + shift, alignment, scene.model.frames[frame].name.View(), kNameColor);
    }
}

void PaintFrameNames(QPainter& painter, const ViewPicture& picture) {
    const ViewScene& scene = picture.scene;
    const ModelHeader& header = scene.model.header;
    const double margin = scene.ground.margin;
    // With a single X frame in view only the Y frames are named, and the other way round, on
    // leaders that drop straight down by half the margin. If both tests hold, the X frame decides.
    if (scene.IsOneXFrame() || scene.IsOneYFrame()) {
        PaintFrameNames(painter, picture, scene.IsOneXFrame() ? AllYFrames(header) : AllXFrames(header),
                        {0, 0, -margin / 2});
    } else {
        PaintFrameNames(painter, picture, AllXFrames(header), {0, -margin, 0});
        PaintFrameNames(painter, picture, AllYFrames(header), {-margin, 0, 0});
    }
}

// A single node passes even with the Nodes flag off or with damage shown, just as in PaintNodes,
// but its name still needs both FrameMode and NodeNames.
bool ShowsNodeNames(const ViewScene& scene) {
    const bool nodes = (scene.Has(View3DFlag::Nodes) && scene.damage.empty()) || scene.IsSingleNode();
    return nodes && scene.Has(View3DFlag::FrameMode) && scene.Has(View3DFlag::NodeNames);
}

/// A thousand dots are stamped far faster than they are drawn one by one as curves.
QPixmap NodeDot(double radius, double pixelRatio) {
    // One pixel is left free on each side for the smoothed edge. A radius of 3 gives a side of 8,
    // which at a pixel ratio of 1.5 makes a pixmap of 12 device pixels.
    const double side = 2 * radius + 2;
    QPixmap dot(QSize(1, 1) * static_cast<int>(std::ceil(side * pixelRatio)));
    // Has to precede the painter, which then works in the same logical units as the radius.
    dot.setDevicePixelRatio(pixelRatio);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kNodeColor);
    painter.drawEllipse(QPointF(radius + 1, radius + 1), radius, radius);
    return dot;
}

}  // namespace

void PaintCornerMarks(QPainter& painter, const ViewPicture& picture) {
    const QRectF frame = picture.Frame();
    painter.setPen(QPen(kCornerColor, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPointF& corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()}) {
        const QPointF inward = frame.center() - corner;
        // The signs of `inward` turn both arms into the frame: right and down from the top left
        // corner, left and up from the bottom right one.
        painter.drawPolyline(QPolygonF{corner + QPointF(0, std::copysign(picture.CornerLength(), inward.y())), corner,
                                       corner + QPointF(std::copysign(picture.CornerLength(), inward.x()), 0)});
    }
}

void PaintGroundAndNames(QPainter& painter, const ViewPicture& picture) {
    const ViewScene& scene = picture.scene;
    // PaintFrameNames relies on this font. The calls in between that change it set this same size
    // again before they return.
    UseNameFont(painter, picture.MemberPixels() * 5 / 16);
    if (scene.Has(View3DFlag::GroundLevel) && scene.ground.shown) PaintGroundPlane(painter, picture);
    // An animation still shows the ground plane with its name, but no floor or frame names.
    if (scene.IsAnimation() || !scene.Has(View3DFlag::FloorAndFrameNames)) return;
    PaintFloorNames(painter, picture);
    PaintFrameNames(painter, picture);
}

void PaintNodes(QPainter& painter, const ViewPicture& picture) {
    const ViewScene& scene = picture.scene;
    if (!(scene.Has(View3DFlag::Nodes) && scene.damage.empty()) && !scene.IsSingleNode()) return;
    const double radius = picture.NodeRadius();
    const QPixmap dot = NodeDot(radius, painter.device()->devicePixelRatioF());
    // The dot's centre lies radius + 1 from the pixmap's corner, so this shift puts it right on
    // the node.
    const QPointF toCorner(-radius - 1, -radius - 1);
    for (int node = 0; node < std::ssize(scene.points); ++node) {
        if (scene.visible.nodes[node]) painter.drawPixmap(picture.Node(node) + toCorner, dot);
    }

    // The names follow in a loop of their own, so that no dot covers a name. The list is empty
    // when names are not to be shown.
    for (const PlacedText& name : PlaceNodeNames(painter, picture)) {
        Write(painter, name.point, name.alignment, name.text, kNodeNameColor);
    }
}

std::string NodeLabel(const Model& model, int index) {
    const NodeRecord& node = model.nodes[index];
    // In a model with frames, a node without a name of its own gets its number counted from one:
    // index 4 reads "N5". An own name that is empty falls back to the number too.
    const std::string name = node.HasOwnName() || model.frames.empty() ? node.Name() : "";
    return name.empty() ? fmt::format("N{}", index + 1) : name;
}

std::vector<PlacedText> PlaceNodeNames(QPainter& painter, const ViewPicture& picture) {
    const ViewScene& scene = picture.scene;
    std::vector<PlacedText> names;
    if (!ShowsNodeNames(scene)) return names;
    UseNameFont(painter, picture.MemberPixels() / 4);
    for (int node = 0; node < std::ssize(scene.points); ++node) {
        if (scene.visible.nodes[node]) {
            // PlaceFloorNames finds a node's name again by this very point, so the offset here and
            // the one compared there must change together.
            names.push_back(Placed(painter, picture.Node(node) + QPointF(picture.NodeRadius(), 0),
                                   Qt::AlignLeft | Qt::AlignBottom, NodeLabel(scene.model, node)));
        }
    }
    return names;
}

PlacedText PlaceGroundName(QPainter& painter, const ViewPicture& picture) {
    const ViewScene& scene = picture.scene;
    const QPolygonF corners = GroundCorners(picture);
    const QPointF rightmost = *std::ranges::max_element(corners, {}, &QPointF::x);
    UseNameFont(painter, picture.MemberPixels() * 5 / 16);
    return Placed(painter, rightmost + QPointF(4 + picture.MemberWidth(), 0), Qt::AlignLeft | Qt::AlignVCenter,
                  scene.model.floors.empty() ? "GL" : scene.model.floors[scene.ground.floor].name.View());
}

std::vector<PlacedText> PlaceFloorNames(QPainter& painter, const ViewPicture& picture) {
    constexpr double kLeastGap = 16;
    const ViewScene& scene = picture.scene;
    const bool alongX = !scene.selection.xFrames.IsSingle() && AllXFrames(scene.model.header).IsSeveral();
    QPointF shift = picture.Reach(scene.ground.margin / 2 * (alongX ? Vec3::Unit(0) : -Vec3::Unit(1)));
    // The whole shift is turned round, so that names stand to the right from any side of the view,
    // and then kept at least 16 wide: (-6, 2) becomes (6, -2) and then (16, -2).
    if (shift.x() < 0) shift = -shift;
    shift.setX(std::max(shift.x(), kLeastGap));

    // A floor's name stands beside its furthest node to the right, beyond that node's own name.
    std::vector<std::optional<double>> nodeNameEnds(scene.model.floors.size());
    const auto anchors = FloorAnchors(picture);
    for (const PlacedText& name : PlaceNodeNames(painter, picture)) {
        for (int floor = 0; floor < std::ssize(anchors); ++floor) {
            // Exact comparison works because both sides add the same offset to the same projected
            // point. What is kept is the distance from the anchor to the right edge of the node's
            // name.
            if (anchors[floor] && name.point == *anchors[floor] + QPointF(picture.NodeRadius(), 0))
                nodeNameEnds[floor] = name.box.right() - anchors[floor]->x();
        }
    }
    std::vector<PlacedText> names;
    // PlaceNodeNames may have left its smaller font on the painter, and the boxes below are
    // measured with the current one.
    UseNameFont(painter, picture.MemberPixels() * 5 / 16);
    for (int floor = 0; floor < std::ssize(anchors); ++floor) {
        // Under GroundLevel this floor is left to PaintGroundPlane, which writes its name beside
        // the plane.
        if (!anchors[floor] || (floor == scene.ground.floor && scene.Has(View3DFlag::GroundLevel))) continue;
        QPointF floorShift = shift;
        // If the node's name ends 50 beyond the anchor and the shift is 16, the floor's name
        // starts at 58.
        if (nodeNameEnds[floor]) floorShift.setX(std::max(shift.x(), *nodeNameEnds[floor] + kLeastGap / 2));
        names.push_back(Placed(painter, *anchors[floor] + floorShift, Qt::AlignLeft | Qt::AlignVCenter,
                               scene.model.floors[floor].name.View()));
    }
    return names;
}

}  // namespace kovra::app
