#pragma once

#include <QWidget>
#include <optional>

#include "main/app/kovra_app.h"
#include "main/story_animation/story_animation.h"
#include "ui/animator.h"
#include "ui/canvas.h"

class QPushButton;

namespace kovra::app {

/// The four panels of the vertical distributions and the ground motions beneath them.
class CStoryAnimationPane final : public ui::Canvas {
public:
    CStoryAnimationPane(const StoryAnimation& animation, const std::string& status, std::function<void(QPoint)> click);

    /// The special curves of a monotonic loading, each a record with its colour.
    std::vector<std::pair<int, ScreenColor>> specials;
    /// The right button asks for the settings.
    std::function<void()> rightClick;

protected:
    void Paint(QPainter& painter) const override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const StoryAnimation& animation_;
    const std::string& status_;
    std::function<void(QPoint)> click_;
};

/// The vertical distribution of floor or story responses, record by record, with their envelope.
class CStoryAnimationWnd final : public QWidget {
public:
    CStoryAnimationWnd(CKovraApp& app, QWidget* parent);

    /// Reads the results and starts the animation from the first record.
    void Open();
    /// What the timer does.
    void AnimateStep();

    StoryAnimation& Animation() { return *animation_; }
    CStoryAnimationPane& Pane() { return *pane_; }
    const std::string& Status() const { return status_; }
    ui::Animator& Timer() { return animator_; }

    void OnExtreme();
    void OnAnimation();
    void OnSetting();
    void OnPriorNext(int direction);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool Prepare();
    std::vector<GroundWave> ReadWaves();
    void ApplySettings();
    void ShowFailure(std::string_view text);
    void ShowRunning();
    void SpecialScan();
    int NameWidth() const;

    CKovraApp& app_;
    StoryAnimationSettings& settings_;
    std::optional<StoryAnimation> animation_;
    std::string status_;
    CStoryAnimationPane* pane_ = nullptr;
    QPushButton* extremeButton_;
    QPushButton* animationButton_;
    ui::Animator animator_;
};

}  // namespace kovra::app
