#pragma once

#include <QMainWindow>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "ui/placement.h"

class QToolBar;

namespace kovra::ui {

/// A window beside the main one, with a tool bar above its panes. Its owner deletes it.
class ToolWindow : public QMainWindow {
public:
    /// Opens at `savedRect`, as far as that is on the screen, and keeps it up to date. It must outlive the window.
    ToolWindow(std::string_view title, ScreenRect& savedRect, QWidget* parent);

    /// For widgets and separators among the tools.
    QToolBar& Tools() { return *tools_; }
    /// A button that shows its icon (see `IconNamed`), or its text if it has none. `ShowState` follows the action.
    QAction* AddTool(std::string_view text, std::function<void()> action, std::string_view icon = {});
    /// A button that is down while `isOn` holds.
    QAction* AddToggle(std::string_view text, std::function<bool()> isOn, std::function<void()> action,
                       std::string_view icon = {});
    void EnableWhen(QAction* tool, std::function<bool()> condition);
    /// Side by side, or one above the other, with movable borders. The last takes the spare room.
    void SetPanes(std::initializer_list<QWidget*> panes, Qt::Orientation orientation = Qt::Horizontal);

    /// Brings the tools up to date and repaints the panes.
    virtual void ShowState();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent*) override { StorePlacement(*this, savedRect_); }
    void resizeEvent(QResizeEvent*) override { StorePlacement(*this, savedRect_); }

private:
    ScreenRect& savedRect_;
    QToolBar* tools_;
    std::vector<std::function<void()>> toolUpdates_;
};

}  // namespace kovra::ui
