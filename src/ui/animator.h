#pragma once

#include <QTimer>
#include <functional>

namespace kovra::ui {

/// Steps an animation at intervals, until a step returns false.
class Animator {
public:
    explicit Animator(std::function<bool()> step) : step_(std::move(step)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
    }

    void SetInterval(int milliseconds) { timer_.setInterval(milliseconds); }
    void Start() { timer_.start(); }
    void Stop() { timer_.stop(); }
    bool IsRunning() const { return timer_.isActive(); }
    /// What the timer does; tests call it in its place.
    void Step() {
        if (!step_()) Stop();
    }

private:
    std::function<bool()> step_;
    QTimer timer_;
};

}  // namespace kovra::ui
