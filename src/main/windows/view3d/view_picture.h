#pragma once

#include <QColor>
#include <QPolygonF>
#include <QRect>
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "main/results/damage_grades.h"
#include "main/view3d/view_scene.h"

class QPainter;

namespace kovra::app {

/// The colour of a member part of each grade of damage. What the analysis took out is drawn dashed as well.
inline constexpr EnumArray<DamageGrade, QColor, kDamageGradeCount> kDamageColors{
    {QColor(), QColor(255, 192, 0), QColor(255, 0, 255), QColor(255, 68, 68), QColor(112, 0, 0)}};
inline constexpr Qt::PenStyle kTakenOutStyle = Qt::DashLine;

/// A scene as it lies in a pane, by the angles, the zoom and the pan of the settings. Sizes are in pixels.
class ViewPicture {
public:
    ViewPicture(const ViewScene& shownScene, QSize pane);

    const ViewScene& scene;
    const ViewProjection projection;
    const double pixelScale;

    /// How far a vector in space reaches on the screen.
    QPointF Reach(const Vec3& vector) const {
        return {pixelScale * Dot(projection.right, vector), -pixelScale * Dot(projection.up, vector)};
    }
    /// Of a point relative to the scene's centre.
    QPointF ProjectPoint(const Vec3& point) const { return origin_ + Reach(point); }
    QPolygonF ProjectPoints(std::span<const Vec3> points) const;
    QPointF Node(int node) const { return nodes_[node]; }
    /// About the visible nodes: what the user takes hold of.
    const QRect& Frame() const { return frame_; }
    QPointF Origin() const { return origin_; }

    /// The length of a mean member, by which all else grows with the zoom.
    double MemberPixels() const { return pixelScale * scene.memberLength; }
    double MemberWidth() const { return std::max(1.0, MemberPixels() * 10 / 256); }
    double PanelWidth() const { return std::max(1.0, MemberPixels() * 7 / 256); }
    double DeviceWidth() const { return std::max(1.0, MemberPixels() * 5 / 256); }
    double NodeRadius() const { return std::clamp(MemberPixels() / 16, 1.0, 8.0); }
    int CornerLength() const { return std::max(24, static_cast<int>(MemberPixels() * 3 / 8)); }

private:
    QPointF origin_;
    QPolygonF nodes_;
    QRect frame_;
};

/// A text of the picture, and the box that it takes.
struct PlacedText {
    QPointF point;
    Qt::Alignment alignment;  ///< which edges of the text lie at the point
    std::string text;
    QRectF box;
};

/// "N5", or the node's own name.
std::string NodeLabel(const Model& model, int node);
/// With the fonts of the painter that paints them.
std::vector<PlacedText> PlaceNodeNames(QPainter& painter, const ViewPicture& picture);
std::vector<PlacedText> PlaceFloorNames(QPainter& painter, const ViewPicture& picture);
/// The name of the ground floor, or "GL", beside the ground plane's corner furthest to the right.
PlacedText PlaceGroundName(QPainter& painter, const ViewPicture& picture);

// The layers of the picture, from the bottom up.

void PaintCornerMarks(QPainter& painter, const ViewPicture& picture);
void PaintIsolators(QPainter& painter, const ViewPicture& picture);
void PaintGroundAndNames(QPainter& painter, const ViewPicture& picture);
/// All kinds but isolators. Toggles and joint panels have no picture.
void PaintMembers(QPainter& painter, const ViewPicture& picture);
void PaintNodes(QPainter& painter, const ViewPicture& picture);

}  // namespace kovra::app
