#pragma once

#include <QAbstractScrollArea>
#include <QElapsedTimer>

#include "main/app/message_text.h"

namespace kovra::app {

/// The main window's log. It follows the end of the text as it grows, unless a listing asks to show its head.
class CMessageWnd final : public QAbstractScrollArea {
public:
    explicit CMessageWnd(MessageText& text, QWidget* parent = nullptr);
    ~CMessageWnd() override;

    /// While a module runs the text changes with every step: it is painted at once, but not more often than the eye
    /// can follow, nor so often that painting takes more than a twentieth of the run.
    void SetRunning(bool running);
    /// During a run: paints what has changed, if the time for that has come.
    void PaintWhenDue();
    /// The least time in nanoseconds from one paint of a run to the next, after a paint that took `paintNanoseconds`.
    static qint64 RunPaintInterval(qint64 paintNanoseconds);
    /// The lines that fit the window.
    int VisibleLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PaintPending();
    /// The scroll bar covers the lines that do not fit.
    void FitScrollRange();
    void Follow();
    int LineHeight() const;

    MessageText& text_;
    bool running_ = false;
    bool pending_ = false;
    QElapsedTimer sincePaint_;
    qint64 paintInterval_ = RunPaintInterval(0);
};

}  // namespace kovra::app
