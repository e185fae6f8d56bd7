#pragma once

#include <QMainWindow>
#include <QMdiArea>

#include "ui/animator.h"
#include "viewer/windows/child_frame.h"

namespace kovra::viewer {

/// The viewer's main window: the commands, and a window for each open graph.
class CMainFrame final : public QMainWindow {
public:
    /// The settings of `graphs` have been read.
    CMainFrame(GraphSet& graphs, ui::Prompter& prompter);
    ~CMainFrame() override;

    /// Shows the window as it was left, with its graphs.
    void Open();
    ui::Animator& Animation() { return animator_; }

private:
    struct Command {
        const char* text;
        const char* icon;
        const char* prompt;
        const char* toolTip;
    };

    QAction* Add(const Command& command, std::function<void()> run);
    /// One that needs a graph window.
    QAction* AddForGraph(const Command& command, std::function<void(CChildFrame&)> run);
    void AddFileCommands(QToolBar& tools);
    void AddViewCommands(QToolBar& tools, QMenu& menu);
    void AddEditCommands(QToolBar& tools, QMenu& menu);
    void AddAnimationCommands(QToolBar& tools);
    void AddWindowCommands();

    void OnAddGraph();
    void OnAnimationInterval();
    void OnAppAbout();
    void StartAnimation(Direction direction);
    void ArrangeIcons();
    CChildFrame* ActiveGraph() const;
    /// The title, the enabling of the commands, and the pictures.
    void ShowState();

    void StoreRect();
    void moveEvent(QMoveEvent*) override { StoreRect(); }
    void resizeEvent(QResizeEvent*) override { StoreRect(); }
    void closeEvent(QCloseEvent* event) override;

    GraphSet& graphs_;
    ui::Prompter& prompter_;
    QMdiArea* area_;
    std::array<CChildFrame*, kMaxGraphs> graphWindows_{};
    std::vector<QAction*> graphActions_;
    ui::Animator animator_;
};

}  // namespace kovra::viewer
