/*
 * Shows the project's events in a list and lets the user add, remove, restore and switch them. The
 * changes go to events_, an EventList that holds the selection and the working state; the list
 * widget only mirrors it. Events are numbered from 1 and list rows from 0, so each crossing
 * between the two shifts by one. Buttons act on events_, and the texts and enabled states are then
 * worked out again from it. Commit hands the result over when the dialog is confirmed.
 */
#include "main/windows/events/multi_event_dialog.h"

#include <fmt/format.h>

#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "ui/qt_types.h"

namespace kovra::app {
namespace {

const char* KindButtonText(AnalysisFlag kind) {
    if (kind == AnalysisFlag::Dynamic) return "Dynamic event";
    return kind == AnalysisFlag::ExternalLoading ? "St.EL event" : "St.AL event";
}

}  // namespace

CMultiEventDlg::CMultiEventDlg(CKovraApp& app, QWidget* parent)
    : FormDialog("KOVRA - Multi-event control", parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel),
      events_(app),
      list_(new QListWidget) {
    Body().Row("Project: " + app.projectPath).Span(2);
    Body().Row("Select event:").Note([this] { return fmt::format("Total {}-event", events_.Count()); });
    Body().Row().Widget(list_, true, [this] { ShowEvents(); }).Named("events").Width(48);
    AddButtons(Body().Box());
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Qt reports row -1 when the list has no current row. That is no event, so the selection
        // in events_ stays as it is.
        if (row >= 0) events_.Select(row + 1);
        Refresh();
    });
}

void CMultiEventDlg::AddButtons(ui::Form form) {
    // Insert, Delete and the change of kind need at least two events; with one event they are
    // closed.
    const auto hasSeveral = [this] { return events_.Count() > 1; };
    form.Row().Button("Insert event", [this] { events_.Insert(); }).EnabledWhen(hasSeveral);
    form.Row().Button("Add event", [this] { events_.Add(); });
    form.Row().Button("Delete", [this] { events_.Delete(); }).EnabledWhen(hasSeveral);
    form.Row().Button("Restore", [this] { events_.Restore(); });

    // The text of these buttons follows the selected event.
    const auto addSwitch = [&](const char* name, std::function<const char*()> text, std::function<void()> action) {
        // The [&] of addSwitch is good only while this function runs. The closures stored in the
        // button therefore take `action`, `text` and the button pointer by value.
        auto* button = new QPushButton(name);
        // Push buttons in a dialog are auto-default in Qt, so Return could press one of these
        // instead of OK.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, action] {
            action();
            Refresh();
        });
        form.Row().Widget(button, false, [button, text] { button->setText(text()); }).Named(name).Width(14);
    };
    const auto has = [this](StatusFlag option) { return events_.Header().Has(option); };
    // The text names the state a click leads to, not the present one: a serial event shows
    // "Parallel event". The two option buttons below follow the same pattern.
    addSwitch(
        "Serial event", [this] { return events_.IsSerial() ? "Parallel event" : "Serial event"; },
        [this] { events_.ChangeParent(); });
    // Applies to the button just added, so it must follow its addSwitch call directly. The first
    // event cannot be switched between serial and parallel.
    form.EnabledWhen([this] { return events_.Selected() > 1; });
    addSwitch(
        "Static event", [this] { return KindButtonText(events_.NextKind()); }, [this] { events_.ChangeKind(); });
    // The kind of a project's one event is its analysis function, which the general control gives: OK writes no
    // event of one.
    form.EnabledWhen(hasSeveral);
    addSwitch(
        "Discont.input", [has] { return has(StatusFlag::ContinualInput) ? "Discont.input" : "Cont.input"; },
        [this] { events_.ToggleOption(StatusFlag::ContinualInput); });
    form.EnabledWhen([this] { return events_.MayContinueInput(); });
    addSwitch(
        "Inh.damping", [has] { return has(StatusFlag::InheritDamping) ? "Re.damping" : "Inh.damping"; },
        [this] { events_.ToggleOption(StatusFlag::InheritDamping); });
    // Damping can be inherited only by an event that may continue the input and does so, hence
    // both tests.
    form.EnabledWhen([this, has] { return events_.MayContinueInput() && has(StatusFlag::ContinualInput); });
}

void CMultiEventDlg::ShowEvents() {
    // Removing rows and setting the current one emit currentRowChanged, whose handler would select
    // an event and refresh again in the middle of this update. Rows are then added or removed only
    // at the end until the counts agree: with 5 rows and 3 events the last two go, and the texts
    // of all rows are rewritten.
    const QSignalBlocker quiet(list_);
    while (list_->count() > events_.Count()) delete list_->takeItem(list_->count() - 1);
    while (list_->count() < events_.Count()) list_->addItem("");
    for (int row = 0; row < list_->count(); ++row) list_->item(row)->setText(ui::ToQt(events_.RowText(row + 1)));
    list_->setCurrentRow(events_.Selected() - 1);
}

// With nothing changed the dialog closes as if cancelled, so the caller sees no acceptance.
// Changed returns true. Any other outcome returns false without calling reject, so nothing here
// closes the dialog.
bool CMultiEventDlg::Commit() {
    const EventList::Outcome outcome = events_.Commit();
    if (outcome == EventList::Outcome::Unchanged) reject();
    return outcome == EventList::Outcome::Changed;
}

}  // namespace kovra::app
