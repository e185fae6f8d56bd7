/*
 * Works out where a scene lands in a pane: scale and origin are set first, because projecting the
 * nodes uses both, and the frame is then laid around the visible nodes.
 */
#include "main/windows/view3d/view_picture.h"

namespace kovra::app {

ViewPicture::ViewPicture(const ViewScene& shownScene, QSize pane)
    : scene(shownScene),
      projection(ViewProjection::FromAngles(scene.settings.angles)),
      pixelScale(scene.baseScale * scene.settings.zoom),
      origin_(pane.width() / 2.0 - scene.middleRight * pixelScale + scene.settings.panX,
              pane.height() / 2.0 + scene.middleUp * pixelScale + scene.settings.panY),
      nodes_(ProjectPoints(scene.points)) {
    // The origin seeds the polygon, so a scene without visible nodes still has a box, reaching at
    // least 24 pixels from the origin on each side before clipping.
    QPolygonF shown{origin_};
    for (int node = 0; node < nodes_.size(); ++node) {
        if (scene.visible.nodes[node]) shown << nodes_[node];
    }
    // A run that has diverged may put nodes further away than whole numbers reach.
    constexpr double kFar = 1e8;
    const double margin = CornerLength();
    const QRectF box = shown.boundingRect().adjusted(-margin, -margin, margin, margin);
    frame_ = (box & QRectF(-kFar, -kFar, 2 * kFar, 2 * kFar)).toRect();
}

QPolygonF ViewPicture::ProjectPoints(std::span<const Vec3> points) const {
    QPolygonF projected;
    projected.reserve(std::ssize(points));
    for (const Vec3& point : points) projected << ProjectPoint(point);
    return projected;
}

}  // namespace kovra::app
