#pragma once

#include <functional>

#include "formats/material_table.h"
#include "main/materials/stress_strain_drawing.h"
#include "ui/canvas.h"

// The two panels of the material table window: the parameters of the material shown, and its stress-strain curve.
// Each paints what its source gives when it paints; the window calls `update` after a change.

namespace kovra::app {

struct MaterialPanelSource {
    char kind = kConcreteLetter;
    /// None shows the empty grid, or the axes only.
    std::function<const MaterialRecord*()> record;
    std::function<UnitPair()> modelUnits;
    std::function<UnitPair()> tableUnits;
};

class CMaterialTextPanel final : public ui::Canvas {
public:
    CMaterialTextPanel(MaterialPanelSource source, QWidget* parent);

    /// Three rows of the text font.
    QSize sizeHint() const override;
    int RowHeight() const;

protected:
    void Paint(QPainter& painter) const override;

private:
    MaterialPanelSource source_;
};

class CStressStrainPanel final : public ui::Canvas {
public:
    CStressStrainPanel(MaterialPanelSource source, QWidget* parent);

    QSize sizeHint() const override { return {720, 400}; }
    /// The graph box and the font from the panel's size.
    CurveBox Layout() const;
    CurveDrawing Drawing() const;

protected:
    void Paint(QPainter& painter) const override;

private:
    MaterialPanelSource source_;
};

/// Draws a curve's drawing with pens and a font scaled to `size` (the sum of the box's right and bottom, less 48).
void PaintCurveDrawing(QPainter& painter, const CurveDrawing& drawing, const CurveBox& box, int size);

}  // namespace kovra::app
