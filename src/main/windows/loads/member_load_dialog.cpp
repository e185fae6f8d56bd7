/*
 * Edits the loads of one item by wiring form fields, buttons and a sketch to one shared draft,
 * which holds the values and the rules. Labels, enabled states and the picture are callbacks that
 * ask the draft again, so they follow it when it steps to another load. An edit informs the draft
 * first and then shows its message, while a button runs a draft action and then shows the form
 * anew.
 */
#include "main/windows/loads/member_load_dialog.h"

#include <QCloseEvent>
#include <QComboBox>

#include "main/windows/loads/member_load_sketch.h"
#include "ui/qt_types.h"

namespace kovra::app {

using namespace load_field;

CMemberLoadDlg::CMemberLoadDlg(CKovraApp& app, StaticLoadTable& table, const LoadItem& item, std::optional<int> row,
                               QWidget* parent)
    : FormDialog("", parent, QDialogButtonBox::Ok), draft_(table, app.store.model, item, row, app.prompter) {
    setObjectName("member load");
    // The title is set here and not handed to the base class, because the caption comes from the
    // draft, which is built after the base.
    setWindowTitle(ui::ToQt(draft_.Caption()));
    Body().Row().Note([this] { return draft_.ItemName(); }).Named("item");
    Body().Note([this] { return draft_.Counter(); }).Named("counter");
    Body().Note([this] { return draft_.UnitText(); }).Named("unit");
    AddLoadFields();
    AddGrid();
    auto* sketch = new CMemberLoadSketch([this] { return draft_.Picture(); }, this);
    Body().Row().Widget(sketch, true, [sketch] { sketch->update(); }).Span(3);
    AddFoot();
    ShowOutcome();
}

void CMemberLoadDlg::AddLoadFields() {
    const auto edited = [this] {
        draft_.FieldChanged();
        ShowEditMessage();
    };
    ui::Form load = Body().Row().Group("Element load");
    load.Row("Load ID")
        .Choice(draft_.loadId, MemberLoadDraft::LoadIdNames())
        .EnabledWhen([this] { return draft_.IsLoadIdEnabled(); })
        .OnChange([this] {
            // A new load ID has its own entry into the draft; the other fields report through
            // FieldChanged.
            draft_.LoadIdChanged();
            ShowEditMessage();
        });
    load.Label("n").Text(draft_.panelCount, 1).EnabledWhen([this] { return draft_.IsCountEnabled(); });
    load.OnChange(edited);
    for (const auto& [first, second] : {std::pair(kL1, kP1), std::pair(kP2, kL2)}) {
        load.Row();
        for (const int field : {first, second}) {
            // The visible label is asked from the draft again, while the name given to Named is
            // fixed when the form is built.
            load.Label([this, field] { return draft_.Label(field); })
                .Number(draft_.fields[static_cast<std::size_t>(field)])
                .Named(field == kP2 ? "P2" : draft_.Label(field))
                .EnabledWhen([this, field] { return draft_.IsEnabled(field); })
                .OnChange(edited);
        }
    }
    load.Row().Note([this] { return draft_.ReadOnlyText(); }).Named("read-only load").Span(4);
}

void CMemberLoadDlg::AddGrid() {
    const auto edited = [this] {
        draft_.FieldChanged();
        ShowEditMessage();
    };
    ui::Form grid = Body().Row().Group([this] { return draft_.GroupCaption(); });
    grid.Row().Skip(2).Note([this] { return draft_.Headers()[0]; });
    grid.Skip().Note([this] { return draft_.Headers()[1]; }).Skip().Label("Mid-span");
    static constexpr std::array<std::string_view, 6> kNames{"R1", "R2", "R3", "R4", "R5", "R6"};
    for (int row = 1; row <= 6; ++row) {
        grid.Row();
        // The six rows form three pairs: 1 and 2 for the x-z plane, 3 and 4 for the y-z plane, 5
        // and 6 for the axial values. The caption stands on the first row of a pair, and Skip
        // keeps the columns aligned on the second.
        if (row == 1)
            grid.Label("x-z plane");
        else if (row == 3)
            grid.Label("y-z plane");
        else if (row == 5)
            grid.Note([this] { return draft_.AxialLabel(); });
        else
            grid.Skip();
        for (const bool right : {false, true}) {
            const int field = Grid(row, right);
            grid.Label([this, field] { return draft_.Label(field); })
                .Number(draft_.fields[static_cast<std::size_t>(field)])
                .Named(std::string(kNames[static_cast<std::size_t>(row - 1)]) + (right ? "R" : "L"))
                .EnabledWhen([this, field] { return draft_.IsEnabled(field); })
                .OnChange(edited);
        }
        // Rows 5 and 6 have no mid-span field, so the names run from M1 to M4.
        if (row > 4) continue;
        const int field = Middle(row);
        grid.Label([this, field] { return draft_.Label(field); })
            .Number(draft_.fields[static_cast<std::size_t>(field)])
            .Named("M" + std::to_string(row))
            .EnabledWhen([this, field] { return draft_.IsEnabled(field); })
            .OnChange(edited);
    }
}

void CMemberLoadDlg::AddFoot() {
    addList_ = new QComboBox;
    addList_->setObjectName("add list");
    // QComboBox sends activated only for a choice by the user. Refilling the list below therefore
    // does not overwrite addChoice, which it still has to read after clear().
    connect(addList_, &QComboBox::activated, this, [this](int line) { draft_.addChoice = line; });
    // With OK, in sight however far the fields above them scroll.
    ui::Form foot = Foot().Row().Box();
    foot.Row().Button("Add new", [this] { OnAddNew(); }).EnabledWhen([this] { return draft_.CanAdd(); });
    foot.Widget(addList_, false, [this] {
        addList_->clear();
        for (const AddLoadLine& line : draft_.AddList()) addList_->addItem(ui::ToQt(line.text));
        addList_->setCurrentIndex(draft_.addChoice);
        addList_->setEnabled(draft_.CanAdd());
    });
    foot.Button("Delete", [this] { OnDelete(); }).EnabledWhen([this] { return draft_.CanDelete(); });
    foot.Button("Prior", [this] { OnPrior(); }).EnabledWhen([this] { return draft_.CanStep(); });
    foot.Button("Next", [this] { OnNext(); }).EnabledWhen([this] { return draft_.CanStep(); });
}

void CMemberLoadDlg::ShowOutcome() {
    ShowAnew();
    ShowDialogMessage(draft_.Message());
}

void CMemberLoadDlg::ShowEditMessage() {
    // A field that cannot be read comes before the draft's own message.
    if (const QString fault = EntryFault(); !fault.isEmpty()) return ShowDialogNote(fault.toStdString());
    ShowDialogMessage(draft_.Message());
}

void CMemberLoadDlg::Act(void (MemberLoadDraft::*action)()) {
    // The action may store the load shown, so it does not run while an entry is faulty.
    if (!CheckEntries()) return;
    (draft_.*action)();
    ShowOutcome();
}

void CMemberLoadDlg::OnPrior() {
    Act(&MemberLoadDraft::Prior);
}

void CMemberLoadDlg::OnNext() {
    Act(&MemberLoadDraft::Next);
}

void CMemberLoadDlg::OnAddNew() {
    Act(&MemberLoadDraft::AddNew);
}

void CMemberLoadDlg::OnDelete() {
    // Delete stores nothing that is shown, so an entry that is not a number is simply dropped.
    draft_.Delete();
    ShowOutcome();
}

ui::CommitResult CMemberLoadDlg::Finish() {
    if (!draft_.Finish()) {
        // The draft refused, so its message is shown and the dialog stays open for a correction.
        ShowOutcome();
        return ui::CommitResult::Stay;
    }
    // HasStored also covers loads stored earlier by the buttons, so OK can report Written although
    // the last load was not changed.
    return draft_.HasStored() ? ui::CommitResult::Written : ui::CommitResult::Unchanged;
}

void CMemberLoadDlg::closeEvent(QCloseEvent* event) {
    // Ignoring the event leaves the closing to accept(), so the window can remain open when Finish
    // answers Stay. The default of QDialog would call reject() instead.
    event->ignore();
    accept();
}

void CMemberLoadDlg::reject() {
    // The draft must drop an empty item before the base class ends the dialog.
    draft_.DropEmptyItem();
    FormDialog::reject();
}

}  // namespace kovra::app
