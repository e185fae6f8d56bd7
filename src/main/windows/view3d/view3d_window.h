#pragma once

#include <optional>

#include "main/app/kovra_app.h"
#include "main/view3d/view_scene.h"
#include "ui/animator.h"
#include "ui/tool_window.h"

namespace kovra::app {

class CView3DDrawPane;

/// The model in three dimensions: the unloaded frame, its deformation step by step, or its swinging mode shapes.
/// All choices are kept in the program's `View3DSettings`.
class CView3DWnd final : public ui::ToolWindow {
public:
    CView3DWnd(CKovraApp& app, QWidget* parent);

    /// Shows the window with the model as it is now, in one of `View3DFlag::Modes`; a cycle starts at once. False
    /// when memory runs out. Results that cannot be read are reported in the window itself.
    bool Open(View3DFlag mode);
    /// What the timer does while the cycle runs.
    void AnimateStep();
    /// Of an open window.
    const ViewScene& Scene() const { return *scene_; }

    void ShowState() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void AddTools();
    bool Has(View3DFlag flag) const { return settings_.flags.Has(flag); }
    const ModelHeader& Header() const { return scene_->model.header; }
    bool OffersNames() const;
    bool HandleCharacter(char key);

    void AdaptSettings(View3DFlag mode);
    void Refit();
    void Reset();
    void ResetAngles();
    void Rotate(int axis, int direction);
    void ToggleAnimation();
    void StepGroundAndNames();
    /// Here and below, `step` is 1 for the next and -1 for the prior.
    void StepNextPrior(int step);
    /// After the ranges of the settings have changed.
    void ChangeSelection(ViewSelection before);
    void EditSettings();
    void BuildShownCoordinates();

    bool Extract(Extraction kind);
    void OpenDeformation();
    void ShowFirstRecord();
    /// To the step of the settings, or the first after it.
    void SeekAnimationStep();
    void ReadAnimationStep(int step);
    void ShowRecord(std::optional<int> record);
    void ReadModeShape();
    void ReportReadError(std::string_view text);

    CKovraApp& app_;
    View3DSettings& settings_;
    std::optional<ViewScene> scene_;
    ui::Animator animator_;
    CView3DDrawPane* pane_;
    QAction* animateTool_ = nullptr;
    QAction* groundTool_ = nullptr;

    std::optional<DeformationFile> deformationFile_;
    std::optional<DamageHistory> damageHistory_;
    int record_ = 0;
    bool parked_ = false;  ///< the cycle has stopped at the last record, and goes on from the first
    std::uint32_t phase_ = 0;
    bool flipped_ = false;  ///< the still mode shape is drawn to the other side
};

}  // namespace kovra::app
