#pragma once

#include <QDialog>
#include <QTimer>
#include <memory>

#include "main/app/kovra_app.h"
#include "main/hd/bench/bench.h"
#include "ui/animator.h"

class QLabel;
class QPushButton;
class QSlider;

namespace kovra::app {

class HdTestGraphPanel;

/// The HD test bench: one model loaded by the buttons, the mouse, the auto-load timer or an input file, with its loop
/// in the graph and its state beside it. It works on a copy of the parameters and writes nothing into the model.
class CHdTestDlg final : public QDialog {
public:
    CHdTestDlg(CKovraApp& app, HdTestCopy copy, std::unique_ptr<HdTracer> tracer, QWidget* parent = nullptr);
    ~CHdTestDlg() override;

    HdTestBench& Bench() { return bench_; }
    HdTestGraphPanel& GraphPanel() { return *graph_; }
    /// The step of the file input, which its timer takes in turn; tests call it in its place.
    ui::Animator& Feed() { return feed_; }

    void StepLoad(bool positive);
    void ResetTest();
    void OnInput();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void ShowStepSize();
    void ShowState();
    void SetFeeding(bool feeding);
    bool FeedTick();
    void StorePlacement();
    QPoint GraphCorner() const;

    CKovraApp& app_;
    HdTestBench bench_;
    HdTestGraphPanel* graph_ = nullptr;
    QWidget* statePanel_ = nullptr;
    QWidget* buttonRow_ = nullptr;
    QPushButton* autoLoad_ = nullptr;
    QPushButton* skeleton_ = nullptr;
    QSlider* stepBar_ = nullptr;
    QLabel* stepText_ = nullptr;
    QTimer autoLoadTimer_;
    ui::Animator feed_;
};

/// Runs the test bench on a copy that the HD data window made, with the loop tracer.
void OpenHdTestBench(CKovraApp& app, const HdTestCopy& copy, QWidget* parent);

}  // namespace kovra::app
