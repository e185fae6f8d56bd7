/*
 * Builds the menus and the toolbar from the command tables and turns a chosen command into a call
 * on the application, a dialog or a child window. AddAction makes the action and HandlerOf picks
 * its code; after each run ShowState enables or disables the actions to suit the model. Child
 * windows are held in pointers that are tested before use, and a command either reuses its window
 * or replaces it. While a module runs, SetModuleRunning and the event filter hold back the user's
 * input, and EscapePressed lets the windows paint and reports ESC.
 */
#include "main/windows/main_window/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <QWhatsThis>

#include "main/app/commands.h"
#include "main/app/runs.h"
#include "main/app/workspace.h"
#include "main/main_window/result_commands.h"
#include "main/windows/control/case_control.h"
#include "main/windows/control/general_control_dialog.h"
#include "main/windows/control/run_options_dialog.h"
#include "main/windows/dialogs/frame_gen_dialog.h"
#include "main/windows/dialogs/import_dialog.h"
#include "main/windows/dialogs/list_file_dialog.h"
#include "main/windows/events/multi_event_dialog.h"
#include "main/windows/graphs/energy_graph_dialog.h"
#include "main/windows/hd/bench/dialog.h"
#include "main/windows/main_window/message_window.h"
#include "main/windows/output/text_output_dialog.h"
#include "main/windows/view3d/view3d_window.h"
#include "platform/paths.h"
#include "ui/form_dialog.h"
#include "ui/placement.h"
#include "ui/qt_types.h"
#include "ui/splash_window.h"

namespace kovra::app {
namespace {

using enum Command;

/// While a module runs, the windows take in no input but ESC, which can stop the run.
bool IsUserInput(const QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Drop: return true;
        // A close asked for through the window system counts as input; one that the program makes
        // with close() is not spontaneous and passes.
        case QEvent::Close: return event.spontaneous();
        default: return false;
    }
}

/// How often a running module lets the windows paint and hear ESC.
constexpr qint64 kEventMilliseconds = 40;

}  // namespace

CMainFrame::CMainFrame(ui::Prompter& prompter)
    : app_(prompter, *this), host_(*this), messages_(new CMessageWnd(app_.messageText)) {
    setObjectName("main");
    setWindowIcon(ui::IconNamed("kovra"));
    setCentralWidget(messages_);
    toolBar_ = addToolBar("Toolbar");
    toolBar_->setObjectName("toolbar");
    // Buttons of this size, packed, fit the window's first width.
    toolBar_->setIconSize({16, 16});
    toolBar_->layout()->setSpacing(0);
    // The order matters: the toggles need toolBar_, and AddToolbar only looks up actions that
    // AddMenus has made.
    AddMenus();
    AddToolbar();
    statusBar()->showMessage("Ready");
    // OnModelChanged walks the actions and sets the title, so the subscription waits until these
    // are built.
    modelChanges_ = app_.store.Subscribe([this] { OnModelChanged(); });
    // EscapePressed measures from here; a QElapsedTimer gives no meaningful time before it is
    // started.
    sinceEvents_.start();
    UpdateTitle();
}

CMainFrame::~CMainFrame() {
    // The windows use the program's data, which goes before the base class deletes its children.
    delete view3d_;
    delete floorPlan_;
    delete storyAnimation_;
    delete floorGraph_;
    delete nodeGraph_;
    delete resultText_;
    delete dataTable_;
    delete hdData_;
    delete staticLoad_;
    delete messages_;
}

CView3DWnd* CMainFrame::View3D() const {
    return view3d_;
}

bool CMainFrame::Start(const QStringList& arguments) {
    show();
    ui::CSplashWindow::ShowSplash(*this, "kovra_splash", arguments);
    if (!InitInstance(app_)) {
        // started_ is still false, so closeEvent accepts at once, without a question and without
        // closing a workspace.
        close();
        return false;
    }
    // From here on closeEvent asks before it ends the program, and StoreRect writes moves and
    // sizes into the settings.
    started_ = true;
    ui::RestorePlacement(*this, app_.settings.windowRects[WindowKind::Main]);
    OpenFirstModel(app_);
    ShowState();
    return true;
}

void CMainFrame::ShowState() {
    UpdateTitle();
    const CommandState state{app_.Header(), app_.IsNamed()};
    for (const auto& [info, action] : actions_) {
        if (info) action->setEnabled(IsEnabled(*info, state));
    }
}

// One table entry packs several texts. The part of `text` after a tab is the shortcut, so
// "&Save\tCtrl+S" gives the label "&Save" and the key Ctrl+S. The prompt's first line is the
// status tip and the rest is the tool tip. Without a tab or a line break, the whole string is the
// label or the status tip.
QAction* CMainFrame::AddAction(const CommandInfo& info) {
    const std::string_view prompt = info.prompt;
    const std::size_t tip = prompt.find('\n');
    const std::size_t tab = info.text.find('\t');
    auto* action =
        new QAction(info.icon.empty() ? QIcon() : ui::IconNamed(info.icon), ui::ToQt(info.text.substr(0, tab)), this);
    if (tab != std::string_view::npos) action->setShortcut(QKeySequence(ui::ToQt(info.text.substr(tab + 1))));
    // The keys of the menu serve in the tool windows too, which have no menu of their own.
    action->setShortcutContext(Qt::ApplicationShortcut);
    // setShortcut replaces what was set before, so for the two help commands the platform's
    // standard key wins over one given in the text.
    if (info.command == HelpTopics) action->setShortcut(QKeySequence::HelpContents);
    if (info.command == ContextHelp) action->setShortcut(QKeySequence::WhatsThis);
    action->setStatusTip(ui::ToQt(prompt.substr(0, tip)));
    if (tip != std::string_view::npos) action->setToolTip(ui::ToQt(prompt.substr(tip + 1)).trimmed());
    action->setWhatsThis(action->statusTip());
    // A command without a handler still gets its action, but triggering it does nothing.
    if (auto run = HandlerOf(info)) {
        connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
            run();
            // Run after the handler, since a command may change what the others need, such as
            // whether the project has a name.
            ShowState();
        });
    }
    // The address of `info` is the key by which ActionOf finds the action and from which ShowState
    // reads the command. The tables must therefore stay at fixed addresses as long as this window
    // lives; a copy of an entry would not be found.
    actions_.push_back({&info, action});
    return action;
}

std::function<void()> CMainFrame::HandlerOf(const CommandInfo& info) {
    switch (info.command) {
        case FileNew: return [this] { OnFileNew(); };
        case FileOpen: return [this] { OnFileOpen(app_); };
        case FileMultiOpen: return [this] { OnFileMultiOpen(app_); };
        case FileSave: return [this] { OnFileSave(app_); };
        case FileSaveAs: return [this] { OnFileSaveAs(app_); };
        case Exit: return [this] { close(); };
        case Import: return [this] { OnImport(app_); };
        case MultiEvent: return [this] { OnMultiEvent(app_); };
        case Command::GeneralControl: return [this] { CGeneralControlDlg(app_, this).Run(); };
        case CaseControl: return [this] { RunCaseControl(app_, this); };
        case Preprocessing: return [this] { OnPreprocessing(app_); };
        case Calculation: return [this] { OnCalculation(app_); };
        case ResultsOutput: return [this] { OnResultsOutput(app_); };
        case Frame3D: return [this] { OnView3D(View3DFlag::FrameMode); };
        case Deformation3D: return [this] { OnView3D(View3DFlag::AnimationMode); };
        case ModeShape3D: return [this] { OnView3D(View3DFlag::ModeShapeMode); };
        case FloorPlan: return [this] { OnFloorPlan(); };
        case LoadData: return [this] { OnLoadData(); };
        case Command::StoryAnimation: return [this] { OnStoryAnimation(); };
        case FloorGraph: return [this] { OnFloorGraph(1); };
        case StoryGraph: return [this] { OnFloorGraph(2); };
        case FloorStoryGraph: return [this] { OnFloorGraph(0); };
        // The kind is captured by value, so one command can stand in the tables several times with
        // different kinds.
        case NodeGraph: return [this, kind = info.kind] { OnNodeGraph(static_cast<DataKind>(kind)); };
        case ResultText: return [this, kind = info.kind] { OnResultText(kind); };
        case Command::DataTable: return [this, kind = info.kind] { OnDataTable(static_cast<DataKind>(kind)); };
        case HdData: return [this] { OnHdData(); };
        case SectionData: return [this] { OnSectionData(); };
        case ConcreteMaterial: return [this] { OnMaterialTable(kConcreteLetter); };
        case SteelMaterial: return [this] { OnMaterialTable(kSteelLetter); };
        case RebarTable: return [this] { OnBarTable('B'); };
        case StructuralSteel: return [this] { OnBarTable('X'); };
        case Command::ElementGraph: return [this, kind = info.kind] { OnElementGraph(static_cast<DataKind>(kind)); };
        case AnyElementGraph: return [this] { OnElementGraph({}); };
        case EnergyGraph:
            return [this] {
                if (PrepareResultText(app_)) CEnergyGraphDlg(app_, this).Run();
            };
        case ListDatFile: return [this] { OnListDatFile(app_); };
        case ListTmfFile: return [this] { OnListTmfFile(app_); };
        case HelpTopics: return [this] { OnHelpTopics(); };
        case ContextHelp: return [] { QWhatsThis::enterWhatsThisMode(); };
        case About: return [this] { OnAppAbout(); };
        // An empty function tells AddAction to connect nothing.
        default: return {};
    }
}

void CMainFrame::AddMenus() {
    for (const Menu& menu : MainMenus()) {
        QMenu& items = *menuBar()->addMenu(ui::ToQt(menu.title));
        for (const CommandInfo& info : menu.items) {
            if (info.command == Exit || info.command == RecentFile || info.command == Print) items.addSeparator();
            // The submenu is put in just ahead of the item that lists the DAT file; its entries
            // come from a table of their own.
            if (info.command == ListDatFile) {
                QMenu& frames = *items.addMenu("&3D-frame");
                for (const CommandInfo& frame : Frame3DMenu()) frames.addAction(AddAction(frame));
            }
            if (info.command == ToggleToolbar || info.command == ToggleStatusBar) {
                // Toggles do not enter actions_, so ShowState never disables them and ActionOf
                // does not find them.
                items.addAction(AddToggle(info));
                continue;
            }
            items.addAction(AddAction(info));
        }
    }
    // These have no menu item; they are made here so that AddToolbar can find them.
    for (const CommandInfo& info : ToolbarOnlyCommands()) AddAction(info);
}

QAction* CMainFrame::AddToggle(const CommandInfo& info) {
    // The tool bar's own action follows it also when the user hides it from its context menu.
    QAction* toggle = info.command == ToggleToolbar ? toolBar_->toggleViewAction() : new QAction(this);
    toggle->setText(ui::ToQt(info.text));
    toggle->setStatusTip(ui::ToQt(info.prompt.substr(0, info.prompt.find('\n'))));
    // Only the status bar needs this wiring: the action that Qt supplies for a tool bar is already
    // checkable and connected to it.
    if (info.command == ToggleStatusBar) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
        connect(toggle, &QAction::toggled, statusBar(), &QWidget::setVisible);
    }
    return toggle;
}

// Compares addresses, not contents, so `info` must point into the same tables that AddAction was
// given.
QAction* CMainFrame::ActionOf(const CommandInfo* info) const {
    const auto found = std::ranges::find(actions_, info, &CommandAction::info);
    return found != actions_.end() ? found->action : nullptr;
}

void CMainFrame::AddToolbar() {
    for (const CommandInfo* info : ToolbarItems()) {
        // A null entry in the toolbar's list stands for a separator, while a command without an
        // action is passed over.
        if (!info) {
            toolBar_->addSeparator();
        } else if (QAction* action = ActionOf(info)) {
            toolBar_->addAction(action);
        }
    }
}

void CMainFrame::OnFileNew() {
    // The qualifier is needed: inside the class the plain name finds this method and hides the
    // function of the namespace.
    if (app::OnFileNew(app_)) OpenView3D(View3DFlag::FrameMode);
}

void CMainFrame::OnView3D(View3DFlag mode) {
    using enum View3DFlag;
    // Every check comes before OpenView3D, so a refused command leaves an open 3D window as it
    // was. FrameMode needs no results and goes from this check straight to the window.
    if (const auto refusal = View3DRefusal(app_.Header(), mode)) return app_.prompter.Tell(*refusal, ui::Icon::None);
    // The deformation shows the members' damage too.
    if (mode == AnimationMode && !PrepareMovedItems(app_, DataKindBits{DataKind::Node} | DataKind::AllMembers)) return;
    if (mode == ModeShapeMode && !PrepareMovedItems(app_, DataKind::Node)) return;
    if (mode == AnimationMode && !PrepareDeformation(app_)) return;
    if (mode == ModeShapeMode && !PrepareModeShapes(app_)) return;
    OpenView3D(mode);
}

void CMainFrame::OnResultText(std::uint32_t kind) {
    if (!PrepareResultText(app_)) return;
    delete resultText_;
    resultText_ = new CResultTextWnd(app_, this);
    // Kind 0 asks for the kind kept in the settings.
    resultText_->ShowKind(kind != 0 ? kind : static_cast<std::uint32_t>(app_.settings.textResultKind));
}

void CMainFrame::OnDataTable(DataKind kind) {
    delete dataTable_;
    dataTable_ = new CDataTableWnd(app_, kind, this);
    dataTable_->onItemsMoved = [this](DataKind moved) { OnItemsMoved(moved); };
    CloseGraphicWindowsForKind(kind);
    dataTable_->ShowKind();
}

// A graph opened since the table would now show another item under the name of its own, or one that is gone; and
// what it extracted would show another item in the graph opened next.
void CMainFrame::OnItemsMoved(DataKind kind) {
    CloseGraphicWindowsForKind(kind);
    app_.ForgetExtractionsOf(kind);
}

void CMainFrame::OnHdData() {
    delete hdData_;
    // The editors get a function instead of a pointer because hdData_ is not assigned until the
    // constructor has returned. Asked later, the function gives the finished window as the parent.
    hdData_ = new CHdDataWnd(app_, WindowHdEditors(app_, [this]() -> QWidget* { return hdData_; }), this);
    hdData_->openTestBench = [this](const HdTestCopy& copy) { OpenHdTestBench(app_, copy, hdData_); };
    hdData_->show();
}

void CMainFrame::OnMaterialTable(char kind) {
    // Closing writes what the open one changed of the system table.
    if (materialTable_) materialTable_->close();
    delete materialTable_;
    materialTable_ = new CMaterialTableWnd(app_, kind, this);
    materialTable_->show();
}

void CMainFrame::OnSectionData() {
    // Closing remembers the section that it showed, on which the new one opens.
    if (section_) section_->close();
    delete section_;
    section_ = new CSectionWnd(app_, app_.currentSectionName, {}, this);
    section_->show();
}

void CMainFrame::OnBarTable(char kind) {
    // Deleting a widget sends it no close event, so what a window does on closing happens only if
    // close() is called first.
    if (barTable_) barTable_->close();
    delete barTable_;
    barTable_ = new CBarTableWnd(app_, kind, this);
    barTable_->show();
}

// A window that shows items of the kind by their index would show another item once the table removes one.
void CMainFrame::CloseGraphicWindowsForKind(DataKind kind) {
    // Floor closes the story animation, the floor graph and the 3D view; Node closes the 3D view
    // and the node graph; Supernode closes the node graph alone. A member kind closes the element
    // graph.
    if (kind == DataKind::Floor) {
        delete storyAnimation_;
        delete floorGraph_;
    }
    if (kind == DataKind::Floor || kind == DataKind::Node) delete view3d_;
    // The node graph lists structural nodes and supernodes alike.
    if (kind == DataKind::Supernode || kind == DataKind::Node) delete nodeGraph_;
    if (DataKindBits(kind).HasAny(DataKind::AllMembers)) delete elementGraph_;
}

bool CMainFrame::OpenView3D(View3DFlag mode) {
    // Other methods delete view3d_ without assigning null, so this test needs a pointer that
    // clears itself when its object goes, as QPointer does. The same holds for the other child
    // windows.
    if (!view3d_) view3d_ = new CView3DWnd(app_, this);
    if (view3d_->Open(mode)) return true;
    // A window that failed to open is dropped, so the next command starts with a new one.
    delete view3d_;
    app_.ReportMessage("\nFailed in creating 3D graphic presentation window!");
    return false;
}

void CMainFrame::OnElementGraph(DataKind kind) {
    // An empty kind means that the command named none: the kind kept in the settings is offered,
    // and ElementGraphKind answers with one that can be shown, or with nothing.
    if (kind == DataKind{}) {
        const auto shown = ElementGraphKind(app_.Header(), app_.settings.graphSettings.element.kind);
        if (!shown) return app_.prompter.Tell("No element results to show!");
        kind = *shown;
    }
    // Its tabs show every kind of member.
    if (!PrepareMovedItems(app_, DataKind::AllMembers)) return;
    PrepareElementGraph(app_, kind);
    if (!elementGraph_) {
        elementGraph_ = new CElementGraphWnd(app_, this);
        elementGraph_->View().onAnimationStarted = [this] { graphTicker_.Start(); };
        // Added once, when the window is made; the element, floor and node graphs share this
        // ticker, and each starts it when its animation begins.
        graphTicker_.Add(elementGraph_);
    }
    if (!elementGraph_->Open()) {
        delete elementGraph_;
        app_.ReportMessage("\nFailed in creating element graphic presentation window!");
    }
}

void CMainFrame::OnFloorPlan() {
    delete floorPlan_;
    floorPlan_ = new CFloorPlanWnd(app_, this);
    floorPlan_->Create();
}

void CMainFrame::OnLoadData() {
    delete staticLoad_;
    // The constructor takes the slot from app_.currentLoadCaseSlot, so the block shown last comes
    // back in the new window.
    staticLoad_ = new CStaticLoadWnd(app_, this);
    staticLoad_->Open();
}

void CMainFrame::OnStoryAnimation() {
    if (!PrepareMovedItems(app_, DataKind::Floor)) return;
    if (!storyAnimation_) storyAnimation_ = new CStoryAnimationWnd(app_, this);
    storyAnimation_->Open();
}

// Kind 1 asks for floors and 2 for stories, while 0 keeps whatever the settings hold.
void CMainFrame::OnFloorGraph(std::uint32_t kind) {
    if (!PrepareMovedItems(app_, DataKind::Floor)) return;
    ResultGraphSettings& record = app_.settings.graphSettings.floor;
    const ModelHeader& header = app_.Header();
    // Until floors and stories have been extracted, the directions follow the model: both bits are
    // cleared and those in which it deforms are set again, so a model that deforms in X alone gets
    // only kX. The other flags stay. After an extraction the stored directions are left alone.
    if (!app_.currentExtractions.Has(Extraction::FloorsAndStories)) {
        std::uint32_t word = record.flags.ToWord() & ~(floor_item::kX | floor_item::kY);
        if (header.DeformsInX()) word |= floor_item::kX;
        if (header.DeformsInY()) word |= floor_item::kY;
        record.flags = Flags<GraphOption>::FromWord(word);
    }
    const DataKind shown = kind == 2 ? DataKind::Story : DataKind::Floor;
    // The item is replaced only when the kind really changes. Kind 2 on a record that holds Floor
    // switches it to Story and its item bits to kShear; a second call with 2 changes nothing, so
    // an item chosen since then is kept.
    if (kind != 0 && record.kind != shown) {
        record.kind = shown;
        const std::uint32_t item = kind == 2 ? floor_item::kShear : floor_item::kLateralForce;
        record.flags = Flags<GraphOption>::FromWord((record.flags.ToWord() & ~floor_item::kItemBits) | item);
        record.plotRect.right = 0;
    }
    if (!floorGraph_) {
        floorGraph_ = new CFloorGraphWnd(app_, floorMarks_, this);
        floorGraph_->onAnimationStart = [this] { graphTicker_.Start(); };
        graphTicker_.Add(floorGraph_);
    }
    floorGraph_->Open();
}

void CMainFrame::OnNodeGraph(DataKind kind) {
    if (!PrepareNodeGraph(app_, kind)) return;
    PrepareNodeGraphRecord(app_, kind);
    if (!nodeGraph_) {
        nodeGraph_ = new CNodeGraphWnd(app_, this);
        nodeGraph_->onAnimationStart = [this] { graphTicker_.Start(); };
        graphTicker_.Add(nodeGraph_);
    }
    if (!nodeGraph_->Open()) {
        delete nodeGraph_;
        app_.ReportMessage("\nFailed in creating graphic presentation window of node results!");
    }
}

void CMainFrame::OnModelChanged() {
    ShowState();
    // A hidden floor plan is passed over; OnFloorPlan builds a new window and does not show the
    // old one again.
    if (floorPlan_ && floorPlan_->isVisible()) floorPlan_->ModelChanged();
}

void CMainFrame::OnHelpTopics() {
    const std::string guide = InstalledFolder("docs") + "user_guide.md";
    if (!FileExists(guide)) return app_.prompter.Tell("The user guide " + guide + " is not installed.");
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(ui::ToQt(guide)))) {
        app_.prompter.Tell("No program of this computer is set to show the user guide " + guide +
                               ", a text file in Markdown.\nOpen it with a text editor or a web browser.",
                           ui::Icon::Information);
    }
}

void CMainFrame::OnAppAbout() {
    ui::FormDialog dialog("About KOVRA", this, QDialogButtonBox::Ok);
    auto* icon = new QLabel;
    icon->setPixmap(windowIcon().pixmap(48));
    // KOVRA_VERSION has to be a string literal, since it is joined to its neighbours at compile
    // time.
    dialog.Body().Row().Widget(icon).Label("KOVRA " KOVRA_VERSION
                                           "\nThree Dimensional Nonlinear Static and Dynamic Structural Analysis");
    dialog.Run();
}

void CMainFrame::UpdateTitle() {
    setWindowTitle(ui::ToQt(app_.Title()));
}

void CMainFrame::CloseChildWindows() {
    // The windows that list the model and its results are closed with their data, the tables without what their
    // closing does to the model.
    delete resultText_;
    delete dataTable_;
    // Its edits are in the model already.
    delete hdData_;
    delete staticLoad_;
    // It remembers the section that it shows as it closes.
    if (section_) section_->close();
    delete section_;
    CloseMaterialWindows();
}

void CMainFrame::CloseMaterialWindows() {
    // They write what they changed of the system table as they close.
    for (MaterialListWindow* window :
         {static_cast<MaterialListWindow*>(materialTable_), static_cast<MaterialListWindow*>(barTable_)}) {
        // `window` is a plain copy of the member, so the delete goes through the base class and
        // the members must clear themselves.
        if (window) window->close();
        delete window;
    }
}

// The floor plan is not closed here; while visible it follows the model through OnModelChanged.
void CMainFrame::CloseGraphicWindows() {
    delete view3d_;
    delete elementGraph_;
    delete storyAnimation_;
    delete floorGraph_;
    delete nodeGraph_;
}

void CMainFrame::SetModuleRunning(bool running) {
    // Runs may nest, so they are counted. After true, true, false the count is 1 and the menus
    // stay disabled; the last false brings it to 0, which removes the filter and enables them.
    // Each true needs its false.
    moduleRuns_ += running ? 1 : -1;
    const bool runs = moduleRuns_ > 0;
    menuBar()->setEnabled(!runs);
    toolBar_->setEnabled(!runs);
    messages_->SetRunning(runs);
    if (runs && moduleRuns_ == 1) {
        // Otherwise an ESC that an earlier run never read would stop this one at its first check.
        escaped_ = false;
        statusBar()->showMessage("Press ESC to stop the calculation");
        // Installed on the application object, the filter sees the events of the tool windows and
        // dialogs as well.
        QCoreApplication::instance()->installEventFilter(this);
    } else if (!runs) {
        QCoreApplication::instance()->removeEventFilter(this);
        statusBar()->showMessage("Ready");
    }
}

// Meant to be called often from a running module. Events are handled only when more than 40 ms
// have passed: of calls at 10, 30 and 45 ms, only the third does that work.
bool CMainFrame::EscapePressed() {
    if (sinceEvents_.hasExpired(kEventMilliseconds)) {
        sinceEvents_.restart();
        messages_->PaintWhenDue();
        // Delivers waiting key presses to eventFilter, which sets escaped_; without this call a
        // busy module would never hear ESC.
        QCoreApplication::processEvents();
    }
    // Reading clears the flag, so one press is reported once.
    return std::exchange(escaped_, false);
}

bool CMainFrame::Confirm(std::string_view caption, std::string_view question) {
    // While asking_ is set the filter lets input through; otherwise nobody could answer a question
    // put during a run. The old value is restored, so an inner question does not end the state of
    // an outer one.
    const bool wasAsking = std::exchange(asking_, true);
    const ui::Answer answer =
        app_.prompter.Ask({std::string(question), ui::Buttons::YesNo, ui::Icon::Question, std::string(caption)});
    asking_ = wasAsking;
    return answer == ui::Answer::Yes;
}

bool CMainFrame::eventFilter(QObject* receiver, QEvent* event) {
    if (moduleRuns_ == 0 || asking_ || !IsUserInput(*event)) return QMainWindow::eventFilter(receiver, event);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        escaped_ = true;
    }
    // Input is swallowed, ESC included, so the key only sets the flag and cannot also close a
    // window. Painting and timers are not user input and pass above.
    return true;
}

bool CMainFrame::AskRunOptions(RunForm form) {
    return CRunOptionsDlg(app_, form, this).Run();
}

bool CMainFrame::AskTextOutput() {
    return CTextOutputDlg(app_, this).Run();
}

bool CMainFrame::EditEvents() {
    return CMultiEventDlg(app_, this).Run();
}

bool CMainFrame::AskFrameParameters() {
    return CFrameGenDlg(app_, this).Run();
}

bool CMainFrame::AskImportSettings() {
    return CImportDlg(app_.settings.importSettings, app_.prompter, this).Run();
}

std::optional<std::string> CMainFrame::AskFileToList() {
    // A named project suggests its own file, so the path "tower" gives "tower.DAT"; an unnamed one
    // starts empty. What the dialog leaves in `path` is returned, and cancelling gives nothing.
    std::string path = app_.IsNamed() ? app_.projectPath + ".DAT" : std::string();
    if (!CListFileDlg(app_, path, std::nullopt, this).Run()) return std::nullopt;
    return path;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!started_) return event->accept();
    if (!app_.prompter.Confirm("Do you want to terminate the KOVRA program?")) return event->ignore();
    // Comes before the workspace, so changes to the system table are written even if the user then
    // cancels; the program goes on without these windows.
    CloseMaterialWindows();
    if (CloseWorkspace(app_) == Closing::Cancelled) return event->ignore();
    // Left until nothing can cancel any more, so that a cancelled exit keeps the graphs open.
    CloseGraphicWindows();
    event->accept();
}

// Moving and resizing both store the placement at once, so closeEvent has no need to save it.
void CMainFrame::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    StoreRect();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    StoreRect();
}

void CMainFrame::StoreRect() {
    // Before the settings are read the window has the size that Qt gives it, which is nobody's choice.
    if (!started_) return;
    ScreenRect& saved = app_.settings.windowRects[WindowKind::Main];
    // A maximised window opens again over the whole screen.
    if (isMaximized()) {
        saved = ui::FromQt(geometry());
    } else {
        ui::StorePlacement(*this, saved);
    }
}

}  // namespace kovra::app
