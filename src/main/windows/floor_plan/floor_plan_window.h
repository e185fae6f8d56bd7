#pragma once

#include <QPointer>
#include <QWidget>

#include "main/app/kovra_app.h"
#include "main/floor_plan/plan_geometry.h"
#include "ui/canvas.h"
#include "ui/form_dialog.h"
#include "ui/frame_dragger.h"

class QListWidget;
class QPushButton;

namespace kovra::app {

/// The plan itself. It takes the mouse: a drag of the plan's frame moves the plan, or of its edge zooms it.
class CFloorPlanPane final : public ui::Canvas {
public:
    CFloorPlanPane(PlanScene& plan, std::function<bool()> canDrag, std::function<void()> changed);

    void Project() { plan_.ProjectNodes(width(), height()); }

protected:
    void Paint(QPainter& painter) const override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PlanScene& plan_;
    std::function<bool()> canDrag_;
    std::function<void()> changed_;
    ui::FrameDragger dragger_;
};

/// One floor of the model seen from above, with a column of buttons and the list of floors. Every choice is kept in
/// the program's `FloorPlanSettings`.
class CFloorPlanWnd final : public QWidget {
public:
    CFloorPlanWnd(CKovraApp& app, QWidget* parent);

    /// Shows the window on the model as it is now.
    void Create();
    /// After the model was edited or replaced: the floors, the marks and the scale anew.
    void ModelChanged();

    PlanScene& Plan() { return plan_; }
    CFloorPlanPane& Pane() { return *pane_; }

    void OnSetting();
    void OnReset();
    void OnZoom(double factor);
    void OnGridLine();
    void OnGridPlus();
    void OnGridMinus();
    void StepFloor(bool forward);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillFloorList();
    void OnFloorSelect(int row);
    /// After a change of floor: the marks, the points and the picture.
    void ShowFloor();
    /// After a change of scale: the points and the picture.
    void Redraw();
    bool BigEnough() const;

    CKovraApp& app_;
    FloorPlanSettings& settings_;
    PlanScene plan_;
    CFloorPlanPane* pane_;
    QPushButton* gridButton_;
    QListWidget* floors_;
};

/// What the plan shows, and how large.
class CFloorPlanSettingsDlg final : public ui::FormDialog {
public:
    CFloorPlanSettingsDlg(const Model& model, FloorPlanSettings& settings, QWidget* parent);

    /// Accepted only when something changed.
    FloorPlanSettingsDraft::Outcome Run();

protected:
    bool Commit() override;

private:
    void DisplayAll();

    FloorPlanSettings& settings_;
    FloorPlanSettingsDraft draft_;
    FloorPlanSettingsDraft::Outcome outcome_{};
};

}  // namespace kovra::app
