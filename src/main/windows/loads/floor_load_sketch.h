#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <optional>
#include <vector>

#include "main/loads/floor_load_draft.h"
#include "ui/canvas.h"

namespace kovra::app {

/// How a floor load reaches its supports, as the sketch shows it: tributary triangles, each on a supporting line
/// with its apex towards the load, and the points where the load comes down as end arrows.
struct FloorLoadPath {
    std::vector<QLineF> bases;
    std::vector<QPointF> apexes;  ///< one for each base; the arrow runs from it to the middle of its base
    std::vector<QPointF> ends;    ///< where an end arrow comes down
};
/// `panel` and `area` (the loaded part) in pixels; the first Y side is the bottom edge.
FloorLoadPath LoadPathOf(const FloorLoadEntry& load, const QRectF& panel, const QRectF& area);

/// The plan of a floor load's first panel under the floor load dialog: its frames, the loaded area (light green,
/// inset by the floor space or load offset), the secondary beams, the corner loads of a load at the corner nodes
/// only, and otherwise the path of the load to the beams and edges that carry it. An area that is not accepted leaves
/// the picture white.
class CFloorLoadSketch final : public ui::Canvas {
public:
    /// `load` gives the item as the dialog's fields stand.
    CFloorLoadSketch(const Model& model, std::function<LoadItem()> load, UnitPair blockUnits, QWidget* parent);

    QSize sizeHint() const override { return {600, 384}; }
    QSize minimumSizeHint() const override { return {600, 384}; }

protected:
    void Paint(QPainter& painter) const override;

private:
    StructureIndex index_;
    std::function<LoadItem()> load_;
    UnitPair units_;
};

}  // namespace kovra::app
