#pragma once

#include <QWidget>
#include <functional>
#include <initializer_list>

#include "ui/list_editor.h"

class QListWidget;

namespace kovra::ui {

/// The list of a `ListEditor` with the buttons that act on it, each named by its text.
class ListEditorView final : public QWidget {
public:
    enum class Action { Enter, Add, Insert, Delete, Restore };

    /// `changed` runs after each action and each choice of an entry, so that the form shows the fields anew.
    ListEditorView(EntryList& list, Prompter& prompter, std::initializer_list<Action> actions,
                   std::function<void()> changed, QWidget* parent = nullptr);

    QListWidget& List() { return *list_; }
    /// The lines and the current entry anew.
    void Show();

private:
    void Run(const std::function<bool()>& action);

    EntryList& entries_;
    Prompter& prompter_;
    std::function<void()> changed_;
    QListWidget* list_;
    bool showing_ = false;
};

}  // namespace kovra::ui
