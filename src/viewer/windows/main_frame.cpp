/*
 * Builds the main window's menus and toolbar and ties them to the graph set, which holds the
 * graphs and settings. The graph set reports opened and closed graphs by slot, and the same slot
 * indexes the window array here. Commands made by Add end in ShowState, as does each animation
 * step, so their handlers need not refresh the title, the enabled actions or the pictures.
 * Construction wires the callbacks and has to be followed by Open, which shows the window and
 * reopens its graphs.
 */
#include "viewer/windows/main_frame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <utility>

#include "ui/placement.h"
#include "ui/qt_types.h"
#include "viewer/windows/graph_dialogs.h"
#include "viewer/windows/transform_dialogs.h"

namespace kovra::viewer {

// The animator's callback advances the graphs, shows the result and hands back what StepAnimation
// returned.
CMainFrame::CMainFrame(GraphSet& graphs, ui::Prompter& prompter)
    : graphs_(graphs), prompter_(prompter), area_(new QMdiArea), animator_([this] {
          const bool running = graphs_.StepAnimation();
          ShowState();
          return running;
      }) {
    setWindowIcon(ui::IconNamed("virda"));
    setCentralWidget(area_);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The title and the enabled commands depend on the active graph, so they are renewed whenever
    // another window is activated.
    connect(area_, &QMdiArea::subWindowActivated, this, &CMainFrame::ShowState);
    // Both callbacks are set here so that they are in place before Open asks for the graph
    // windows.
    graphs.opened = [this](std::size_t slot) { graphWindows_[slot] = new CChildFrame(graphs_, slot, *area_); };
    // The slot is emptied before the window closes, so a ShowState that runs during the closing no
    // longer finds it. The slot must hold a window.
    graphs.closed = [this](std::size_t slot) { std::exchange(graphWindows_[slot], nullptr)->close(); };
    animator_.SetInterval(static_cast<int>(graphs.settings.animInterval));

    QToolBar& tools = *addToolBar("&Toolbar");
    AddFileCommands(tools);
    // One action serves both the toolbar and the Help menu.
    QAction* about =
        Add({"&About VIRDA...", "about", "Display program information", "About"}, [this] { OnAppAbout(); });
    tools.addSeparator();
    tools.addAction(about);
    // The Edit menu is created before View to stand to its left, although its commands are added
    // later: on the toolbar the view commands come first.
    QMenu& edit = *menuBar()->addMenu("&Edit");
    AddViewCommands(tools, *menuBar()->addMenu("&View"));
    AddEditCommands(tools, edit);
    AddAnimationCommands(tools);
    AddWindowCommands();
    menuBar()->addMenu("&Help")->addAction(about);
    statusBar()->showMessage("Ready");
}

CMainFrame::~CMainFrame() {
    // The area is a child widget and is destroyed by the base class, after this class's members
    // are gone. A window activation at that point would run ShowState on dead members, so the
    // connection is cut first.
    area_->disconnect(this);
}

void CMainFrame::Open() {
    const bool maximized = graphs_.settings.appFlags.Has(ViewerFlag::StartMaximized);
    ui::RestorePlacement(*this, graphs_.settings.mainRect);
    maximized ? showMaximized() : show();
    graphs_.ReopenGraphWindows();
    // Brings the title and the commands into line with the graphs that were reopened.
    ShowState();
}

QAction* CMainFrame::Add(const Command& command, std::function<void()> run) {
    // An empty icon name means no icon. The test reads the first character, so the name may be
    // empty but not null.
    auto* action = new QAction(*command.icon ? ui::IconNamed(command.icon) : QIcon(), command.text, this);
    action->setStatusTip(command.prompt);
    action->setToolTip(command.toolTip);
    connect(action, &QAction::triggered, this, [this, run] {
        run();
        ShowState();
    });
    return action;
}

QAction* CMainFrame::AddForGraph(const Command& command, std::function<void(CChildFrame&)> run) {
    // The action is remembered so that ShowState can disable it while no graph is active. The
    // active window is looked up when the command runs, not when it is added, and with none the
    // command does nothing.
    return graphActions_.emplace_back(Add(command, [this, run] {
        if (CChildFrame* window = ActiveGraph()) run(*window);
    }));
}

void CMainFrame::AddFileCommands(QToolBar& tools) {
    QAction* fresh = Add({"&New", "new", "Open data file to create a new gragh window", "New FIle"},
                         [this] { graphs_.OnFileNew(); });
    QAction* open = Add({"&Open", "open", "Open Virda graphic file", "Open"}, [this] { graphs_.OnFileOpen(); });
    QAction* save =
        AddForGraph({"&Save", "save", "Save Virda graphic data", "Save"}, [this](auto&) { graphs_.OnFileSave(); });
    QAction* saveAs = AddForGraph({"Save &As", "", "Save the graphs under a new name", "Save As"},
                                  [this](auto&) { graphs_.OnFileSaveAs(); });
    QAction* add = Add({"Add Graph", "add_graph", "Open text data file to create new graph", "New graph"},
                       [this] { OnAddGraph(); });
    QAction* closeGraph = AddForGraph({"&Close Graph", "", "Close the active graph widnow", "Close"},
                                      [](CChildFrame& window) { window.close(); });
    fresh->setShortcut(QKeySequence::New);
    open->setShortcut(QKeySequence::Open);
    save->setShortcut(QKeySequence::Save);

    QMenu& menu = *menuBar()->addMenu("&File");
    menu.addActions({fresh, open, save, saveAs});
    menu.addSeparator();
    menu.addActions({add, closeGraph});
    menu.addSeparator();
    menu.addAction(Add({"E&xit", "", "Terminate the application", "Exit"}, [this] { close(); }));
    tools.addActions({fresh, add});
    tools.addSeparator();
    tools.addActions({open, save});
}

void CMainFrame::AddViewCommands(QToolBar& tools, QMenu& menu) {
    // The settings belong to the graph set, so the handlers below can go on using them after this
    // function has returned.
    ViewerSettings& settings = graphs_.settings;
    const QList<QAction*> transforms{
        Add({"Te&xt Transform", "text_transform", "Text-file transformation by keywords", "Text Transform"},
            [&] { CTextTransformDlg(settings.textTransformState, prompter_, graphs_.StartFolder(), this).Run(); }),
        Add({"&Data Transform", "data_transform", "Text data transformation", "Data Transform"},
            [&] { CDataTransformDlg(settings.dataTransformState, prompter_, graphs_.StartFolder(), this).Run(); }),
        Add({"&AVD Transform", "avd_transform", "Frequency-filter aceleration integration", "AVD Transform"},
            [&] { CAvdTransformDlg(settings.avdTransformState, prompter_, graphs_.StartFolder(), this).Run(); }),
    };
    menu.addAction(tools.toggleViewAction());
    // The triggered signal carries the check state to setVisible, so the action has to be
    // checkable. It starts out checked because the status bar is visible at first.
    QAction* status = menu.addAction("&Status Bar", statusBar(), &QWidget::setVisible);
    status->setCheckable(true);
    status->setChecked(true);
    menu.addSeparator();
    menu.addActions(transforms);
    tools.addSeparator();
    tools.addAction(Add({"List", "list", "List text data file", "List"},
                        [this] { CListDataFileDlg(graphs_.listFileName, prompter_, this).Run(); }));
    tools.addActions(transforms);
}

void CMainFrame::AddEditCommands(QToolBar& tools, QMenu& menu) {
    menu.addActions({
        AddForGraph({"Modify", "modify", "Modifying data channel and graph style", "Modify"},
                    [this](CChildFrame& window) { window.OnModifyGraph(prompter_); }),
        AddForGraph({"&Setting", "settings", "Dialog for graph properties", "Setting"}, &CChildFrame::OnGraphSettings),
    });
    tools.addSeparator();
    // The toolbar takes whatever the menu holds at this point, so an action added to the menu
    // earlier would appear on the toolbar too.
    tools.addActions(menu.actions());
}

void CMainFrame::AddAnimationCommands(QToolBar& tools) {
    tools.addSeparator();
    tools.addActions({
        Add({"Interval", "interval", "Animation time interval", "Interval"}, [this] { OnAnimationInterval(); }),
        Add({"Reset", "rewind", "Reset and update graph windows", "Reset"}, [this] { graphs_.ResetAnimation(); }),
        Add({"Backward", "backward", "Animation backward", "Backward"},
            [this] { StartAnimation(Direction::Backward); }),
        Add({"Stop", "stop", "Stop animation", "Stop"}, [this] { graphs_.StopAnimation(); }),
        Add({"Forward", "forward", "Animation forward", "Foreward"}, [this] { StartAnimation(Direction::Forward); }),
    });
}

void CMainFrame::AddWindowCommands() {
    // The arranging commands ignore the window they are given; going through AddForGraph merely
    // disables them when no graph is active.
    menuBar()->addMenu("&Window")->addActions({
        AddForGraph({"&Cascade", "", "Arrange windows so they overlap", "Cascade"},
                    [this](auto&) { area_->cascadeSubWindows(); }),
        AddForGraph({"&Tile", "", "Arrange windows as non-overlapping tiles", "Tile"},
                    [this](auto&) { area_->tileSubWindows(); }),
        AddForGraph({"&Arrange Icons", "", "Arrange icons at the bottom of the window", "Arrange Icons"},
                    [this](auto&) { ArrangeIcons(); }),
    });
}

void CMainFrame::OnAddGraph() {
    // The graph set supplies the record to fill, and the dialog's result goes back to it as the
    // answer. The folder name is appended without a separator, so the start folder has to end with
    // one.
    graphs_.OnAddGraph([this](GraphRecord& record) {
        return COpenGraphDataDlg(record, prompter_, graphs_.StartFolder() + "Sample", this).Run();
    });
}

void CMainFrame::OnAnimationInterval() {
    // The dialog edits a copy, so cancelling leaves the stored interval as it was.
    std::uint32_t interval = graphs_.settings.animInterval;
    ui::FormDialog dialog("Virdalux - Animation time interval", this);
    dialog.Body().Row("Animation time interval").Number(interval, 1, kMaxAnimationInterval);
    // The range in this label is plain text and does not follow kMaxAnimationInterval.
    dialog.Body().Label("(1 ~ 500 milli-second)");
    if (!dialog.Run()) return;
    graphs_.settings.animInterval = interval;
    // The animator does not read the settings itself, so it has to be told as well.
    animator_.SetInterval(static_cast<int>(interval));
}

void CMainFrame::OnAppAbout() {
    ui::FormDialog dialog("About VIRDA", this, QDialogButtonBox::Ok);
    auto* icon = new QLabel;
    icon->setPixmap(windowIcon().pixmap(48));
    dialog.Body().Row().Widget(icon).Label("VIRDA " KOVRA_VERSION "\nThe graph viewer of KOVRA");
    dialog.Run();
}

void CMainFrame::StartAnimation(Direction direction) {
    // The direction is set before the animator starts, so that the first step already finds it.
    graphs_.StartAnimation(direction);
    animator_.Start();
}

void CMainFrame::ArrangeIcons() {
    // The corner is the bottom left of the next icon. Icons fill a row from the left and then go
    // on one row higher: with a viewport 500 wide and icons of 200, two fit at 0 and 200, and the
    // third would end at 600 and so starts the next row.
    QPoint corner(0, area_->viewport()->height());
    for (QMdiSubWindow* window : area_->subWindowList()) {
        if (!window->isMinimized()) continue;
        // An icon wider than the viewport stays at the start of its row, since moving it up would
        // gain nothing.
        if (corner.x() > 0 && corner.x() + window->width() > area_->viewport()->width()) {
            corner = {0, corner.y() - window->height()};
        }
        window->move(corner.x(), corner.y() - window->height());
        corner.rx() += window->width();
    }
}

CChildFrame* CMainFrame::ActiveGraph() const {
    // With no current window the search is for null and may stop at an empty slot, which gives
    // null just as finding nothing does.
    const auto found = std::ranges::find(graphWindows_, area_->currentSubWindow());
    return found != graphWindows_.end() ? *found : nullptr;
}

void CMainFrame::ShowState() {
    const CChildFrame* active = ActiveGraph();
    setWindowTitle(ui::ToQt(graphs_.MainTitle(active ? graphs_[active->Slot()].record.Letter() : '\0')));
    for (QAction* action : graphActions_) action->setEnabled(active != nullptr);
    // Open graphs are repainted whether active or not, since a command or an animation step can
    // change more than one. Calling update merely schedules the painting, so repeated calls cost
    // little.
    for (CChildFrame* window : graphWindows_) {
        if (window) window->widget()->update();
    }
}

void CMainFrame::StoreRect() {
    // Runs on moves and resizes, so the settings already hold the placement when closeEvent writes
    // them.
    ui::StorePlacement(*this, graphs_.settings.mainRect);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // A refusal ignores the event, which keeps the window open and leaves animation and settings
    // untouched.
    if (!graphs_.ConfirmExit()) return event->ignore();
    animator_.Stop();
    // The flag must be set before WriteSettings, or the state at closing would not be stored.
    graphs_.settings.appFlags.Set(ViewerFlag::Maximized, isMaximized());
    graphs_.WriteSettings();
}

}  // namespace kovra::viewer
