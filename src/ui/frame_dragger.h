#pragma once

#include <QRect>
#include <optional>

namespace kovra::ui {

/// Moves a rectangle that is taken hold of inside, and resizes one that is taken by an edge or a corner.
class FrameDragger {
public:
    /// Begins a drag when the point is on or near the frame. A frame that may only move is moved from its edges too.
    bool HitTestPanelBorder(const QRect& frame, QPoint point, bool moveOnly = false);
    /// The frame stays within `bounds`, and no side becomes shorter than `leastSize`.
    void DragPanelBorder(QPoint point, const QRect& bounds, int leastSize, bool keepProportion = false);
    /// Ends the drag and returns where the frame has gone; nothing when there was no drag.
    std::optional<QRect> Release();

    /// The frame while it is being dragged.
    const std::optional<QRect>& Frame() const { return frame_; }
    /// What shows the user what a press at the point would do.
    static Qt::CursorShape CursorAt(const QRect& frame, QPoint point);

private:
    std::optional<QRect> frame_;
    QRect start_;
    QPoint anchor_;
    Qt::Edges edges_;  ///< none: the frame moves
};

}  // namespace kovra::ui
