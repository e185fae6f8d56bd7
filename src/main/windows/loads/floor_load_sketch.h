#pragma once

#include <functional>
#include <optional>

#include "main/tables/floor_load_draft.h"
#include "ui/canvas.h"

namespace kovra::app {

/// The plan of a floor load's first panel under the floor load dialog: its frames, the loaded area (light green,
/// inset by the floor space or load offset), the secondary beams, and the corner loads of a load at the corner nodes
/// only. An area that is not accepted leaves the picture white.
class CFloorLoadSketch final : public ui::Canvas {
public:
    /// `load` gives the item as the dialog's fields stand.
    CFloorLoadSketch(const Model& model, std::function<LoadItem()> load, UnitPair blockUnits, QWidget* parent);

    QSize sizeHint() const override { return {600, 384}; }
    QSize minimumSizeHint() const override { return {600, 384}; }

protected:
    void Paint(QPainter& painter) const override;

private:
    const Model& model_;
    std::function<LoadItem()> load_;
    UnitPair units_;
};

}  // namespace kovra::app
