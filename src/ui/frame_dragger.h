#pragma once

#include <QRect>
#include <optional>
#include <span>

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

/// One of the frames of a picture that a press may take hold of.
struct DraggableFrame {
    QRect rect;
    bool moveOnly = false;  ///< it keeps its size: its edges move it too
};

/// Drags whichever of several frames a press takes hold of: the first, in their order, that the point is on.
class FramesDragger {
public:
    /// False when the point is on none of them.
    bool Press(std::span<const DraggableFrame> frames, QPoint point);
    /// The index of the frame held, among those pressed.
    std::optional<int> Held() const { return held_; }
    /// Moves or resizes the frame held, as `FrameDragger::DragPanelBorder` does; nothing when none is held.
    void Drag(QPoint point, const QRect& bounds, int leastSize);

    struct Drop {
        int frame;
        QRect rect;
    };
    /// Ends the drag: which frame has gone where; nothing when none was held.
    std::optional<Drop> Release();

    /// The frame while it is being dragged.
    const FrameDragger& Dragger() const { return dragger_; }

private:
    FrameDragger dragger_;
    std::optional<int> held_;
};

}  // namespace kovra::ui
