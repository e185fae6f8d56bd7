/*
 * Runs a modal test bench in which one model is loaded step by step or from an input file.
 * Buttons, graph and timers act on the bench object; the graph and the state panel are then
 * repainted from it. Manual loading and file feeding exclude each other: SetFeeding switches the
 * feed timer and the controls together, and the ways that end a run go through it. The dialog also
 * remembers its placement while its graph is shown.
 */
#include "main/windows/hd/bench/dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSlider>
#include <QVBoxLayout>

#include "main/hd/bench/tracer.h"
#include "main/windows/hd/bench/input_dialog.h"
#include "main/windows/hd/bench/state_panel.h"
#include "main/windows/hd/bench/test_graph_panel.h"
#include "shared/text/number_text.h"
#include "ui/placement.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

/// Rows fed per tick of a run without a step time.
constexpr int kRowsPerFastTick = 64;
constexpr int kAutoLoadMs = 100;
/// The client beside and below the graph's corner under which the graph is hidden, and over which it is shown.
constexpr int kGraphHideMargin = 16;
constexpr int kGraphShowWidth = 256;
constexpr int kGraphShowHeight = 128;

}  // namespace

CHdTestDlg::CHdTestDlg(CKovraApp& app, HdTestCopy copy, std::unique_ptr<HdTracer> tracer, QWidget* parent)
    : QDialog(parent), app_(app), bench_(std::move(copy), std::move(tracer)), feed_([this] { return FeedTick(); }) {
    setObjectName("hd test");
    setWindowTitle(ui::ToQt(bench_.Title()));
    setModal(true);

    buttonRow_ = new QWidget;
    auto* buttons = new QHBoxLayout(buttonRow_);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* row = buttons;
    const auto add = [&](const char* text, const char* name) {
        auto* button = new QPushButton(text);
        button->setObjectName(name);
        // Otherwise Enter in the dialog could press one of these buttons.
        button->setAutoDefault(false);
        row->addWidget(button);
        return button;
    };
    QPushButton* plus = add("+Load", "+Load");
    QPushButton* minus = add("-Load", "-Load");
    QPushButton* input = add("Input", "Input");
    autoLoad_ = add("Auto-load", "Auto-load");
    autoLoad_->setCheckable(true);
    QPushButton* reset = add("Reset", "Reset");
    QPushButton* extend = add("D-extend", "D-extend");
    QPushButton* reduce = add("D-reduce", "D-reduce");
    skeleton_ = add("Loop", "Skeleton");
    stepBar_ = new QSlider(Qt::Horizontal);
    stepBar_->setObjectName("step size bar");
    stepBar_->setRange(0, 100);
    // Set before the slider is connected, so the start position is not passed to the bench as a
    // change.
    stepBar_->setValue(kTestStepDefaultPosition);
    stepBar_->setMinimumWidth(120);
    row->addWidget(stepBar_);
    stepText_ = new QLabel;
    stepText_->setObjectName("step size");
    stepText_->setMinimumWidth(80);
    row->addWidget(stepText_);
    row->addStretch();

    statePanel_ = new CHdTestStatePanel(bench_);
    statePanel_->setObjectName("state panel");
    statePanel_->setFixedWidth(CHdTestStatePanel::kWidth);
    graph_ = new HdTestGraphPanel(bench_, [this](bool positive) { StepLoad(positive); });

    auto* panels = new QHBoxLayout;
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(0);
    panels->addWidget(statePanel_);
    panels->addWidget(graph_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(8);
    layout->addWidget(buttonRow_);
    layout->addLayout(panels, 1);
    // The dialog may be shrunk below what its buttons want: the graph then goes away, as the resize rule says.
    layout->setSizeConstraint(QLayout::SetNoConstraint);

    connect(plus, &QPushButton::clicked, this, [this] { StepLoad(true); });
    connect(minus, &QPushButton::clicked, this, [this] { StepLoad(false); });
    connect(input, &QPushButton::clicked, this, [this] { OnInput(); });
    // Listens to the toggle and not the click, because OnInput unchecks the button from code and
    // the caption must follow then too.
    connect(autoLoad_, &QPushButton::toggled, this,
            [this](bool on) { autoLoad_->setText(on ? "Stop auto" : "Auto-load"); });
    connect(reset, &QPushButton::clicked, this, [this] { ResetTest(); });
    connect(extend, &QPushButton::clicked, this, [this] {
        bench_.Zoom(kDeformationExtend);
        graph_->update();
    });
    connect(reduce, &QPushButton::clicked, this, [this] {
        bench_.Zoom(kDeformationReduce);
        graph_->update();
    });
    skeleton_->setEnabled(OffersSkeletonOnly(bench_.Model()));
    connect(skeleton_, &QPushButton::clicked, this, [this] {
        bench_.SetSkeletonOnly(!bench_.SkeletonOnly());
        skeleton_->setText(bench_.SkeletonOnly() ? "Skeleton" : "Loop");
        SetFeeding(false);
        graph_->update();
        ShowState();
    });
    connect(stepBar_, &QSlider::valueChanged, this, [this](int position) {
        bench_.SetStepPosition(position);
        ShowStepSize();
    });

    autoLoadTimer_.setInterval(kAutoLoadMs);
    // The timer ticks for as long as the dialog is open; the button's checked state decides
    // whether a tick reaches the graph.
    connect(&autoLoadTimer_, &QTimer::timeout, this, [this] {
        if (autoLoad_->isChecked() && graph_) graph_->OnAutoLoadTick();
    });
    autoLoadTimer_.start();

    resize(960, 640);
    ui::RestorePlacement(*this, app_.settings.windowRects[WindowKind::HdTestBench]);
    // The step size of the start is taken from the scale of the graph's first fit to its size.
    graph_->fitted = [this] { ShowStepSize(); };
    ShowStepSize();
}

CHdTestDlg::~CHdTestDlg() = default;

void CHdTestDlg::ShowStepSize() {
    stepText_->setText(ui::ToQt(FormatNumber("%5", bench_.StepSize())));
}

void CHdTestDlg::ShowState() {
    statePanel_->update();
}

void CHdTestDlg::StepLoad(bool positive) {
    // The graph also calls this, and disabling the buttons does not stop it, so a running feed is
    // checked here. A step that the bench declines leaves the picture as it is.
    if (bench_.Feeding() || !bench_.StepLoad(positive)) return;
    graph_->update();
    ShowState();
}

void CHdTestDlg::ResetTest() {
    // The feed ends before the bench is reset, or a later tick could put another row into the
    // fresh test.
    SetFeeding(false);
    bench_.Reset();
    graph_->update();
    ShowState();
}

// Once the input is accepted, auto-loading is switched off so that it does not mix with the file's
// rows. The views are repainted even when StartFeed fails, but only a successful start sets the
// timer going and locks the controls.
void CHdTestDlg::OnInput() {
    if (!RunTestInputDialog(bench_, app_.prompter, this)) return;
    autoLoad_->setChecked(false);
    const bool opened = bench_.StartFeed();
    graph_->update();
    ShowState();
    if (!opened) return;
    SetFeeding(true);
}

// Stopping is also called when nothing runs, as by Reset or on closing, so it must stay harmless
// when repeated.
void CHdTestDlg::SetFeeding(bool feeding) {
    if (!feeding) {
        feed_.Stop();
        bench_.StopFeed();
    } else {
        feed_.SetInterval(int(bench_.input.stepTime));
        feed_.Start();
    }
    // While a file runs, only Reset and closing are at hand: they end it.
    for (QPushButton* button : buttonRow_->findChildren<QPushButton*>()) {
        if (button->objectName() != "Reset") button->setEnabled(!feeding);
    }
    stepBar_->setEnabled(!feeding);
    // The loop has just enabled every button, so the skeleton button's own condition has to be
    // applied last.
    if (!feeding) skeleton_->setEnabled(OffersSkeletonOnly(bench_.Model()));
}

// With a step time, one tick feeds one row. With a step time of 0 it feeds up to 64 and repaints
// once, so a file of 150 rows is done in the third tick. When the rows run out, the controls are
// released before false is returned.
bool CHdTestDlg::FeedTick() {
    const int rows = bench_.input.stepTime == 0 ? kRowsPerFastTick : 1;
    bool goOn = bench_.Feeding();
    for (int i = 0; i < rows && goOn; ++i) goOn = bench_.FeedRow();
    graph_->update();
    ShowState();
    if (!goOn) SetFeeding(false);
    return goOn;
}

void CHdTestDlg::StorePlacement() {
    ui::StorePlacement(*this, app_.settings.windowRects[WindowKind::HdTestBench]);
}

// Built from the row's size hint and not its geometry. With margins of 4, spacing of 8 and a
// hinted height of 24, the corner lies at y = 36; the height limits in resizeEvent are then 52 for
// hiding and 164 for showing.
QPoint CHdTestDlg::GraphCorner() const {
    // Where the layout puts the graph when there is room for it; a squeezed layout has already moved it.
    const QMargins margins = layout()->contentsMargins();
    return {margins.left() + CHdTestStatePanel::kWidth,
            margins.top() + buttonRow_->sizeHint().height() + layout()->spacing()};
}

void CHdTestDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A dialog too small for any graph hides it; one with room for a graph shows it again and is remembered. Between
    // the two the graph stays as it is.
    const QSize client = event->size();
    const QPoint corner = GraphCorner();
    // Both sides must be short to hide the graph and both long enough to show it. The gap between
    // the limits keeps it from flickering while the user drags the border.
    if (client.width() < corner.x() + kGraphHideMargin && client.height() < corner.y() + kGraphHideMargin) {
        graph_->hide();
    } else if (client.width() > corner.x() + kGraphShowWidth && client.height() > corner.y() + kGraphShowHeight) {
        graph_->show();
        StorePlacement();
    }
}

void CHdTestDlg::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // A dialog not yet shown or with its graph hidden does not overwrite the remembered placement.
    if (graph_->isVisible()) StorePlacement();
}

void CHdTestDlg::closeEvent(QCloseEvent* event) {
    autoLoadTimer_.stop();
    SetFeeding(false);
    QDialog::closeEvent(event);
}

// Escape ends a dialog through here without a close event, so the timers are stopped here as well
// as in closeEvent.
void CHdTestDlg::done(int result) {
    autoLoadTimer_.stop();
    SetFeeding(false);
    QDialog::done(result);
}

void OpenHdTestBench(CKovraApp& app, const HdTestCopy& copy, QWidget* parent) {
    // The bench lives inside this local dialog, so its loads and settings end with it when exec
    // returns.
    CHdTestDlg dialog(app, copy, MakeLoopTracer(), parent);
    dialog.exec();
}

}  // namespace kovra::app
