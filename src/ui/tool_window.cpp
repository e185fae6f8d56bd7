/*
 * Builds the common frame of the tool windows: a fixed tool bar, panes in a splitter, and a
 * placement that is restored on opening. Tools register closures in `toolUpdates_`, and
 * `ShowState` runs these to match buttons to the owner's state, then repaints the panes. It runs
 * after each tool's action; after other changes it has to be called.
 */
#include "ui/tool_window.h"

#include <QSplitter>
#include <QToolBar>

#include "ui/qt_types.h"

namespace kovra::ui {

ToolWindow::ToolWindow(std::string_view title, ScreenRect& savedRect, QWidget* parent)
    : QMainWindow(parent), savedRect_(savedRect), tools_(addToolBar("Tools")) {
    setWindowTitle(ToQt(title));
    tools_->setMovable(false);
    // The main window's context menu would otherwise offer to hide the tool bar.
    tools_->toggleViewAction()->setVisible(false);
    RestorePlacement(*this, savedRect);
    KeepClearOfBars(*this, parent);
}

void ToolWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Where it was placed its frame was not known yet.
    KeepOnScreen(*this);
}

QAction* ToolWindow::AddTool(std::string_view text, std::function<void()> action, std::string_view icon) {
    QAction* tool = tools_->addAction(icon.empty() ? QIcon() : IconNamed(icon), ToQt(text));
    // `ShowState` runs on this window after the action, so an action must not delete the window
    // directly.
    connect(tool, &QAction::triggered, this, [this, action = std::move(action)] {
        action();
        ShowState();
    });
    return tool;
}

QAction* ToolWindow::AddToggle(std::string_view text, std::function<bool()> isOn, std::function<void()> action,
                               std::string_view icon) {
    QAction* tool = AddTool(text, std::move(action), icon);
    tool->setCheckable(true);
    // A click has already flipped the button; this sets it back to what `isOn` says. `setChecked`
    // does not emit `triggered`, so the action is not run again. Until the first `ShowState` the
    // button is up.
    toolUpdates_.push_back([tool, isOn = std::move(isOn)] { tool->setChecked(isOn()); });
    return tool;
}

void ToolWindow::EnableWhen(QAction* tool, std::function<bool()> condition) {
    toolUpdates_.push_back([tool, condition = std::move(condition)] { tool->setEnabled(condition()); });
}

void ToolWindow::SetPanes(std::initializer_list<QWidget*> panes, Qt::Orientation orientation) {
    auto* splitter = new QSplitter(orientation);
    splitter->setChildrenCollapsible(false);
    for (QWidget* pane : panes) splitter->addWidget(pane);
    // The other panes keep the factor 0, so they hold their size while the last one grows.
    splitter->setStretchFactor(splitter->count() - 1, 1);
    setCentralWidget(splitter);
}

void ToolWindow::ShowState() {
    for (const auto& updateTool : toolUpdates_) updateTool();
    // Before `SetPanes` there is no central widget, and just the tools are updated.
    if (!centralWidget()) return;
    // A pane that paints all of itself is not repainted with its parent.
    centralWidget()->update();
    for (QWidget* pane : centralWidget()->findChildren<QWidget*>()) pane->update();
}

}  // namespace kovra::ui
