#pragma once

#include <QLineF>
#include <QWidget>
#include <optional>

#include "ui/canvas.h"

#include "main/materials/material_table_drafts.h"

// The dialogs of one record of the material table. Each ends with the record to place on OK, none otherwise.

namespace kovra::app {

std::optional<MaterialRecord> EditConcrete(CKovraApp& app, MaterialSlot slot, const MaterialRecord& start,
                                           QWidget* parent);
std::optional<MaterialRecord> EditSteel(CKovraApp& app, MaterialSlot slot, const MaterialRecord& start,
                                        QWidget* parent);
std::optional<RebarRecord> EditRebar(CKovraApp& app, MaterialSlot slot, const RebarRecord& start, QWidget* parent);
/// Shown in `units`.
std::optional<SteelShapeRecord> EditSteelShape(CKovraApp& app, MaterialSlot slot, const SteelShapeRecord& start,
                                               UnitPair units, QWidget* parent);

/// The sketch of a rolled shape beside its dialog's fields, at the scale that fits it in.
class SteelShapeSketch final : public ui::Canvas {
public:
    SteelShapeSketch(const SteelShapeDraft& draft, QWidget* parent);

    struct Text {
        QPointF at;  ///< the left end of its base line
        QString text;
        bool coloured;  ///< in the colour of the axes' names, else black
    };
    /// The names of the axes and of the dimensions; none while the width or the height is 0.
    std::vector<Text> Texts() const;

protected:
    void Paint(QPainter& painter) const override;

private:
    /// Where the shape's own origin lies, and how many pixels a unit is.
    struct Placement {
        char letter;
        double scale = 0;
        double originX = 0;
        double originY = 0;

        QPointF At(double u, double v) const;
        QLineF YAxis(int height) const;
        QLineF XAxis(int width) const;
        /// The pixels that the whole outline covers.
        QRectF Box(const SteelShapeDraft& draft) const;
    };
    std::optional<Placement> Place() const;
    double WebThickness() const;
    QPointF Centroid(const Placement& placement) const;
    /// The height of the dimension of x0, and the dimension of y0 beside the centroid.
    double CentroidXHeight() const;
    QLineF CentroidYLine(const Placement& placement) const;

    const SteelShapeDraft& draft_;
};

}  // namespace kovra::app
