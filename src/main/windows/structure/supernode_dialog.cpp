/*
 * Edits one supernode through a SupernodeDraft, which the base class commits. Floor and height are
 * tied together by the draft: choosing a floor goes through ChooseFloor, while typing Z or
 * switching a DOF calls TakeFloorAtLevel. Weights and prescribed marks can be edited only for DOFs
 * that are switched on.
 */
#include <QLabel>

#include "main/model/item_lists.h"
#include "main/structure/supernode_draft.h"
#include "main/windows/structure/draft_dialog.h"
#include "main/windows/structure/structure_dialogs.h"
#include "shared/names/dof_names.h"
#include "ui/form_dialog.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

// Display text with no part in the checking, which CheckName does; keep the two in agreement.
constexpr std::string_view kSupernodeNameRule =
    "The name is  2~7-char , alphabets and numerals,  1st char must be 'R', 2nd except X,Y,Z, last char excluding "
    "'F'";

class CSupernodeDlg final : public DraftDialog<SupernodeDraft> {
public:
    CSupernodeDlg(CKovraApp& app, RecordOpening opening, QWidget* parent) : DraftDialog(app, opening, parent) {
        // An edit also blanks the message line, so a complaint about the old name does not stand
        // beside a new one. The name is checked again on leaving its field.
        const auto edited = [this] {
            draft_.changed = true;
            ShowDialogMessage("");
        };
        ui::Form& body = Body();
        body.Row("Supernode name").Text(draft_.name, 7).OnChange(edited).OnLeave([this] {
            ShowDialogMessage(draft_.CheckName());
        });
        auto* rule = new QLabel(ui::ToQt(kSupernodeNameRule));
        rule->setWordWrap(true);
        body.Row().Widget(rule).Span(4).Width(44);
        body.Row("Relevant floor")
            .Choice(ui::Binding<int>([this] { return draft_.floor; }, [this](int row) { draft_.ChooseFloor(row); }),
                    FillFloorCombo(app.store.model, draft_.floor).entries)
            .EnabledWhen([this] { return draft_.HasFloors(); });
        body.Check("Governs all nodes of whole floor", draft_.governsFloor)
            .EnabledWhen([this] { return draft_.HasFloor(); })
            .Span(2);

        ui::Form location = body.Row().Group("Supernode location");
        body.Span(4);
        location.Row("X=").Number(draft_.position[0]).OnChange(edited);
        location.Label("Y=").Number(draft_.position[1]).OnChange(edited);
        // Z has a handler of its own because the height bears on the floor, which X and Y do not.
        location.Label("Z=").Number(draft_.position[2]).OnChange([this] {
            draft_.changed = true;
            draft_.TakeFloorAtLevel();
        });

        ui::Form weights = body.Row().Group("Seismic weight");
        body.Span(4);
        // Makes the condition for one DOF. The returned callable looks at the draft's DOFs
        // whenever it is asked, so ticking a displacement DOF opens both its weight field and its
        // prescribed box.
        const auto has = [this](Dof dof) { return [this, dof] { return draft_.dofs.Has(dof); }; };
        constexpr std::array kWeightLabels{"Wx=", "Wy=", "Wz=", "Jx=", "Jy=", "Jz="};
        for (int k = 0; k < 6; ++k) {
            if (k % 3 == 0) weights.Row();
            // Three weights come first, then three inertias: k = 5 is "Jz=", bound to inertia[2]
            // and opened by kSixDofs[5].
            float& value = k < 3 ? draft_.weight[k] : draft_.inertia[k - 3];
            weights.Label(kWeightLabels[k]).Number(value).OnChange(edited).EnabledWhen(has(kSixDofs[k]));
        }

        ui::Form dofs = body.Row().Group("Displacement DOFs");
        body.Span(4);
        dofs.Row("DOF");
        for (Dof dof : kSixDofs) {
            // Makes the same call as a new Z, so the draft settles the floor again after a change
            // of the DOFs.
            dofs.Check(DofText(dof), ui::Bit(draft_.dofs, dof)).OnChange([this] { draft_.TakeFloorAtLevel(); });
        }
        dofs.Row("Prescribed");
        for (Dof dof : kSixDofs) {
            dofs.Check(DofText(dof), ui::Bit(draft_.prescribed, dof))
                .Named("Prescribed " + std::string(DofText(dof)))
                .EnabledWhen(has(dof));
        }
    }
};

}  // namespace

bool EditSupernode(CKovraApp& app, RecordOpening opening, QWidget* parent) {
    CSupernodeDlg dialog(app, opening, parent);
    return dialog.Run();
}

}  // namespace kovra::app
