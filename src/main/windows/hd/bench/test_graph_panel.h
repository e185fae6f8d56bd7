#pragma once

#include <QPolygon>
#include <functional>

#include "main/hd/bench/bench.h"
#include "ui/canvas.h"

namespace kovra::app {

/// The graph of the HD test bench: the skeleton of the tested model, and the loop traced so far in black with its
/// newest segment in red. A left click loads in the positive direction, a right click in the negative one, until the
/// loop has left the panel on that side.
class HdTestGraphPanel final : public ui::Canvas {
public:
    HdTestGraphPanel(HdTestBench& bench, std::function<void(bool positive)> stepLoad, QWidget* parent = nullptr);

    /// The pixel of the point before the newest one, or the loop's start: where the mouse's loading stops.
    ui::Pixel LastTrailPoint() const;
    /// One tick of auto-load: a step toward the mouse's quadrant.
    void OnAutoLoadTick();
    /// Runs after every new fit to the panel's size.
    std::function<void()> fitted;

    QSize sizeHint() const override { return {720, 560}; }

protected:
    void Paint(QPainter& painter) const override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    /// The loop's pixels from its start, kept between paints: a step adds its points to it, and only a new fit or a
    /// reset draws it anew.
    const QPolygon& Trail() const;

    HdTestBench& bench_;
    mutable QPolygon trail_;
    mutable std::size_t trailFloats_ = 0;
    mutable std::uint32_t trailResets_ = 0;
    mutable ui::PixelMap trailMap_{};
    mutable ui::Pixel trailStart_{};
    std::function<void(bool)> stepLoad_;
    ui::Pixel mouse_{};
};

}  // namespace kovra::app
