#pragma once

#include <QPainter>

#include "main/floor_plan/plan_geometry.h"

namespace kovra::app {

/// The whole plan of the shown floor, as it was last projected, on a white pane of `size`.
void PaintFloorPlan(QPainter& painter, const PlanScene& plan, QSize size);

}  // namespace kovra::app
