/*
 * Shows a form over a DefaultDofDraft: six DOF boxes bound to the draft's bits, above a
 * multi-select list of the lines the draft supplies. The two apply buttons act on the draft at
 * once, whereas OK calls the draft's Commit. The caller therefore learns the outcome from Applied
 * once Run has ended, not from the way the dialog was closed.
 */
#include <QListWidget>

#include "main/structure/default_dof_draft.h"
#include "main/windows/structure/structure_dialogs.h"
#include "shared/names/dof_names.h"
#include "ui/form_dialog.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

class CDefaultDofDlg final : public ui::FormDialog {
public:
    CDefaultDofDlg(CKovraApp& app, bool supernodes, std::int32_t current, QWidget* parent)
        : FormDialog("", parent, QDialogButtonBox::Ok), draft_(app, supernodes), list_(new QListWidget) {
        setWindowTitle(ui::ToQt(draft_.Caption()));
        ui::Form dofs = Body().Row().Group("Node DOFs");
        dofs.Row();
        for (Dof dof : kSixDofs) {
            dofs.Check(DofText(dof), ui::Bit(draft_.dofs, dof)).EnabledWhen([this, dof] {
                return draft_.DofEnabled(dof);
            });
        }
        // These two boxes have no place in the draft: they read as clear, ignore writes and stay
        // disabled.
        for (const char* shear : {"SX", "SY"}) {
            dofs.Check(shear, ui::Binding<bool>([] { return false; }, [](bool) {})).EnabledWhen([] { return false; });
        }
        Body().Row().Label([this] { return draft_.DefaultNote(); });
        list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
        for (const std::string& line : draft_.Lines()) list_->addItem(ui::ToQt(line));
        // `current` may lie outside the list, such as 5 with 5 lines; then no row starts selected
        // and "Apply select" stays disabled until one is picked.
        if (current >= 0 && current < list_->count()) list_->item(current)->setSelected(true);
        Body().Row(draft_.ListLabel());
        Body().Row().Widget(list_, true).Named("nodes").Width(40);
        // Connected after the initial selection, so Refresh does not run while the form is still
        // being built.
        connect(list_, &QListWidget::itemSelectionChanged, this, [this] { Refresh(); });
        ui::Form buttons = Body().Row().Box();
        buttons.Row().Button("Apply select", [this] { draft_.ApplySelected(SelectedRows()); }).EnabledWhen([this] {
            return !list_->selectedItems().isEmpty();
        });
        buttons.Button("Apply all", [this] { draft_.ApplyAll(); });
    }

    bool Applied() const { return draft_.Applied(); }

private:
    std::vector<std::int32_t> SelectedRows() const {
        std::vector<std::int32_t> rows;
        // Walking the rows gives ascending indices whatever the order of the clicks: picking row 4
        // and then row 1 yields 1, 4.
        for (int row = 0; row < list_->count(); ++row) {
            if (list_->item(row)->isSelected()) rows.push_back(row);
        }
        return rows;
    }

    bool Commit() override {
        draft_.Commit();
        return true;
    }

    DefaultDofDraft draft_;
    QListWidget* list_;
};

}  // namespace

bool EditDefaultDofs(CKovraApp& app, bool supernodes, std::int32_t current, QWidget* parent) {
    CDefaultDofDlg dialog(app, supernodes, current, parent);
    dialog.Run();
    return dialog.Applied();
}

}  // namespace kovra::app
