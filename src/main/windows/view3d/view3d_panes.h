#pragma once

#include <functional>

#include "main/windows/view3d/view_picture.h"
#include "ui/canvas.h"
#include "ui/frame_dragger.h"

namespace kovra::app {

/// The picture of the model, which the user moves and sizes by dragging its frame.
class CView3DDrawPane final : public ui::Canvas {
public:
    /// `onRightClick` opens the settings.
    CView3DDrawPane(const std::optional<ViewScene>& scene, View3DSettings& settings,
                    std::function<void()> onRightClick);

    ViewPicture Picture() const { return {*scene_, size()}; }
    /// Refused when it would take the picture further out of the pane.
    void Scroll(QPoint shift);
    void Zoom(double factor);
    /// Shows the text at once, in place of the picture, while `work` runs.
    void ShowMessageDuring(std::string_view text, const std::function<void()>& work);

protected:
    void Paint(QPainter& painter) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool CanDrag() const { return scene_ && !settings_.flags.Has(View3DFlag::Animating); }

    const std::optional<ViewScene>& scene_;
    View3DSettings& settings_;
    std::function<void()> onRightClick_;
    ui::FrameDragger dragger_;
    std::string message_;
};

/// The axis triad, and the `InfoLines` below it.
class CView3DInfoPane final : public ui::Canvas {
public:
    explicit CView3DInfoPane(const std::optional<ViewScene>& scene);

protected:
    void Paint(QPainter& painter) const override;

private:
    void DrawAxisTriad(QPainter& painter) const;
    void DrawInfoText(QPainter& painter) const;
    void DrawDamageLegend(QPainter& painter, int top, int lineHeight) const;

    const std::optional<ViewScene>& scene_;
};

}  // namespace kovra::app
