#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <vector>

#include "main/app/kovra_app.h"
#include "main/main_window/command_table.h"
#include "main/windows/floor_graph/floor_graph_window.h"
#include "main/windows/floor_plan/floor_plan_window.h"
#include "main/windows/graphs/element_graph_window.h"
#include "main/windows/graphs/result_graph_window.h"
#include "main/windows/hd/hd_data_window.h"
#include "main/windows/loads/static_load_window.h"
#include "main/windows/materials/material_windows.h"
#include "main/windows/node_graph/node_graph_window.h"
#include "main/windows/results/result_text_window.h"
#include "main/windows/section/section_window.h"
#include "main/windows/story_animation/animation_window.h"
#include "main/windows/tables/data_table_window.h"
#include "main/windows/view3d/view3d_window.h"
#include "platform/host.h"

namespace kovra::app {

class CMessageWnd;

/// The main window: the menus and the tool bar of every command, and the log of the program and its modules. It
/// owns the program's `CKovraApp`, and is the host of the modules that the commands run.
class CMainFrame final : public QMainWindow, public ProjectWindows, public Host {
public:
    explicit CMainFrame(ui::Prompter& prompter);
    ~CMainFrame() override;

    /// Shows the window and the splash picture (unless the arguments forbid it), prepares the working folder and opens
    /// the first model. False: the program cannot run, and the window has been closed.
    bool Start(const QStringList& arguments);

    CKovraApp& App() { return app_; }
    CMessageWnd& Messages() { return *messages_; }
    /// The 3D view, when it is open.
    CView3DWnd* View3D() const;
    /// The element graph, once it has been opened.
    CElementGraphWnd* ElementGraph() const { return elementGraph_; }
    /// The floor plan, when it is open.
    CFloorPlanWnd* FloorPlanWindow() const { return floorPlan_; }
    CStaticLoadWnd* StaticLoadWindow() const { return staticLoad_; }
    /// The floor/story animation, once it has been opened for these results.
    CStoryAnimationWnd* StoryAnimationWindow() const { return storyAnimation_; }
    /// The floor/story graph, once it has been opened for these results.
    CFloorGraphWnd* FloorGraphWindow() const { return floorGraph_; }
    /// The node graph, once it has been opened for these results.
    CNodeGraphWnd* NodeGraphWindow() const { return nodeGraph_; }
    /// The result text window, when it is open.
    CResultTextWnd* ResultTextWindow() const { return resultText_; }
    /// The data table window, when it is open.
    CDataTableWnd* DataTableWindow() const { return dataTable_; }
    CHdDataWnd* HdDataWindow() const { return hdData_; }
    /// The concrete or steel table, and the rebar or rolled-shape table, when they are open.
    CMaterialTableWnd* MaterialTableWindow() const { return materialTable_; }
    /// The section window, when it is open.
    CSectionWnd* SectionWindow() const { return section_; }
    CBarTableWnd* BarTableWindow() const { return barTable_; }
    /// The one animation timer of the result graphs.
    GraphTicker& GraphAnimation() { return graphTicker_; }
    /// The enabling, the checks and the title, after the model may have changed.
    void ShowState();

    // ProjectWindows
    void UpdateTitle() override;
    void CloseChildWindows() override;
    void CloseGraphicWindows() override;
    void SetModuleRunning(bool running) override;
    bool AskRunOptions(RunForm form) override;
    bool AskTextOutput() override;
    bool EditEvents() override;
    bool AskFrameParameters() override;
    bool AskImportSettings() override;
    std::optional<std::string> AskFileToList() override;

    // Host
    bool EscapePressed() override;
    bool Confirm(std::string_view caption, std::string_view question) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    struct CommandAction {
        const CommandInfo* info;
        QAction* action;
    };

    QAction* AddAction(const CommandInfo& info);
    std::function<void()> HandlerOf(const CommandInfo& info);
    void AddMenus();
    /// The check item that shows or hides the tool bar or the status bar.
    QAction* AddToggle(const CommandInfo& info);
    void AddToolbar();
    QAction* ActionOf(const CommandInfo* info) const;

    void OnFileNew();
    void OnView3D(View3DFlag mode);
    /// `kind` 0 shows the kind that was shown last.
    void OnResultText(std::uint32_t kind);
    /// The one data table window, of another kind now.
    void OnDataTable(DataKind kind);
    void OnHdData();
    /// The one window of each family, of another kind now: 'C' or 'S', 'B' or 'X'.
    void OnMaterialTable(char kind);
    void OnSectionData();
    void OnBarTable(char kind);
    void CloseMaterialWindows();
    /// Those that show what a table of the kind edits.
    void CloseGraphicWindowsForKind(DataKind kind);
    /// After the table gave items of the kind other indices.
    void OnItemsMoved(DataKind kind);
    bool OpenView3D(View3DFlag mode);
    /// `kind` 0 shows the kind shown last, or the first with results.
    void OnElementGraph(DataKind kind);
    void OnFloorPlan();
    void OnLoadData();
    void OnStoryAnimation();
    /// `kind` 1 floors, 2 stories, 0 what the graph showed last.
    void OnFloorGraph(std::uint32_t kind);
    /// Of structural nodes or of supernodes.
    void OnNodeGraph(DataKind kind);
    /// The windows that show the model as it is now follow its edits.
    void OnModelChanged();
    void OnHelpTopics();
    void OnAppAbout();
    void StoreRect();

    CKovraApp app_;
    GraphTicker graphTicker_{app_};
    HostInstallation host_;
    CMessageWnd* messages_;
    QToolBar* toolBar_ = nullptr;
    QPointer<CView3DWnd> view3d_;
    QPointer<CFloorPlanWnd> floorPlan_;
    QPointer<CStaticLoadWnd> staticLoad_;
    QPointer<CStoryAnimationWnd> storyAnimation_;
    QPointer<CFloorGraphWnd> floorGraph_;
    FloorGraphMarks floorMarks_;  ///< of the floor/story graph, kept between its openings
    QPointer<CNodeGraphWnd> nodeGraph_;
    QPointer<CResultTextWnd> resultText_;
    QPointer<CDataTableWnd> dataTable_;
    QPointer<CHdDataWnd> hdData_;
    QPointer<CMaterialTableWnd> materialTable_;
    QPointer<CSectionWnd> section_;
    QPointer<CBarTableWnd> barTable_;
    QPointer<CElementGraphWnd> elementGraph_;
    std::vector<CommandAction> actions_;
    ModelStore::Subscription modelChanges_;
    bool started_ = false;  ///< the working folder is ready
    int moduleRuns_ = 0;
    bool asking_ = false;   ///< a question of a running module is open
    bool escaped_ = false;  ///< ESC was pressed while a module ran
    QElapsedTimer sinceEvents_;
};

}  // namespace kovra::app
