/*
 * Shows an `EntryList` as rows and turns clicks on rows and buttons into calls on it. Both paths
 * go through `Run`, which acts, copies the list's state back into the widget and then tells the
 * form. The `showing_` flag separates a choice by the user from a row that `Show` sets itself.
 */
#include "ui/list_editor_view.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>

#include "ui/qt_types.h"

namespace kovra::ui {
namespace {

const char* TextOf(ListEditorView::Action action) {
    switch (action) {
        case ListEditorView::Action::Enter: return "Enter";
        case ListEditorView::Action::Add: return "Add";
        case ListEditorView::Action::Insert: return "Insert";
        case ListEditorView::Action::Delete: return "Delete";
        case ListEditorView::Action::Restore: return "Restore";
    }
    return "";
}

}  // namespace

// The list and the prompter are held by reference and must outlive the view; `actions` is read
// only here, and its order is the order of the buttons.
ListEditorView::ListEditorView(EntryList& list, Prompter& prompter, std::initializer_list<Action> actions,
                               std::function<void()> changed, QWidget* parent)
    : QWidget(parent), entries_(list), prompter_(prompter), changed_(std::move(changed)), list_(new QListWidget) {
    list_->setObjectName("entries");
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins({});
    for (Action action : actions) {
        auto* button = new QPushButton(TextOf(action));
        button->setObjectName(TextOf(action));
        // In a dialog an auto-default button could be pressed by the Return key while a field has
        // the focus.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, action] {
            Run([this, action] {
                switch (action) {
                    case Action::Enter: return entries_.Enter();
                    case Action::Add: return entries_.Add();
                    case Action::Insert: return entries_.Insert();
                    case Action::Delete: return entries_.Delete();
                    case Action::Restore: return entries_.Restore(prompter_);
                }
                return false;
            });
        });
    }
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Filling the list also emits this signal; without the flag `Show` would re-enter
        // `Select`. Row -1 means that no row is current.
        if (showing_ || row < 0) return;
        Run([this, row] { return entries_.Select(static_cast<std::size_t>(row)); });
    });
}

// The result is not needed: `Show` runs after a refusal too. If entry 1 refuses to be stored when
// row 3 is clicked, `Current` is still 1 and the highlight goes back there.
void ListEditorView::Run(const std::function<bool()>& action) {
    action();
    Show();
    changed_();
}

void ListEditorView::Show() {
    const QScopedValueRollback guard(showing_, true);
    const int count = static_cast<int>(entries_.Count());
    while (list_->count() > count) delete list_->takeItem(list_->count() - 1);
    while (list_->count() < count) list_->addItem("");
    for (int row = 0; row < count; ++row) list_->item(row)->setText(ToQt(entries_.Line(static_cast<std::size_t>(row))));
    const auto current = entries_.Current();
    list_->setCurrentRow(current ? static_cast<int>(*current) : -1);
}

}  // namespace kovra::ui
