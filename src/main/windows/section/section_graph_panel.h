#pragma once

#include <functional>
#include <optional>

#include "main/section/section_view.h"
#include "ui/canvas.h"
#include "ui/frame_dragger.h"

namespace kovra::app {

/// The drawing of a section to scale under its text panel. In the area view it draws every area as a thin
/// outline and the current one filled, and lets the user move or resize the current one with the mouse.
class CSectionGraphPanel final : public ui::Canvas {
public:
    struct Source {
        std::function<const SectionDataBlock*()> block;
        std::function<const MT_table&()> table;
        std::function<UnitPair()> modelUnits;
    };

    CSectionGraphPanel(Source source, QWidget* parent);

    /// The right button has shown or hidden the grid.
    std::function<void()> onGridToggled;
    /// A drag of the current area has ended with it changed; the owner commits it.
    std::function<void(std::size_t area, const BasicArea& changed)> onAreaDragged;

    /// The largest extents again; the grid spacing only the first time.
    void UpdateGridSpacing();
    /// The section view of a section, or of none.
    void SetSection(std::optional<std::size_t> section);
    void SetArea(std::optional<std::size_t> area);
    /// Scale and origin from the section's box, the largest extents and the zoom.
    void FitScale();

    std::optional<std::size_t> Section() const { return section_; }
    std::optional<std::size_t> Area() const { return area_; }
    const SectionView& View() const { return view_; }
    /// Where the current area is taken hold of.
    std::optional<PixelBox> CurrentDragBounds() const;

    double zoom = 100;        ///< percent of the fitted scale
    double rebarScale = 100;  ///< percent by which bars and hoops are drawn thicker
    bool gridShown = true;
    int gridSpacing = 0;  ///< millimetres; 0 until first computed

protected:
    void Paint(QPainter& painter) const override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const kovra::Section* CurrentSection() const;
    const BasicArea* CurrentArea() const;
    void PaintGrid(QPainter& painter) const;
    void PaintAxes(QPainter& painter, const kovra::Section* section) const;
    void PaintConcrete(QPainter& painter, const BasicArea& area) const;
    void PaintSteel(QPainter& painter, const BasicArea& area) const;
    void PaintBars(QPainter& painter, const BasicArea& area) const;
    void PaintOutline(QPainter& painter, const BasicArea& area) const;

    Source source_;
    std::optional<std::size_t> section_;
    std::optional<std::size_t> area_;
    SectionExtents largest_{};
    SectionBounds bounds_{};
    SectionView view_{};
    ui::FrameDragger dragger_;
    std::optional<QPoint> panFrom_;
    bool moveOnly_ = false;
};

}  // namespace kovra::app
