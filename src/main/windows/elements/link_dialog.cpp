/*
 * Builds and runs the dialog that edits one link record. The constructor lays out the form once
 * and ties its fields to the members of a LinkDraft held inside the dialog, so edits gather in
 * that draft while the dialog is open. Choices and enabling conditions are closures over the
 * draft, so they answer from its state at the time they are asked. EditLink keeps the dialog on
 * the stack, so form and draft end together when it returns.
 */
#include "main/elements/link_draft.h"
#include "main/windows/elements/element_dialog.h"
#include "main/windows/elements/element_dialogs.h"

namespace kovra::app {
namespace {

using enum LinkFlag;
using ui::Bit;

class CLinkDlg final : public ElementDialog<LinkRecord> {
public:
    // The base is initialised before draft_, so the reference it receives names a draft that is
    // not built yet. The draft's contents may be used only from the constructor body on.
    CLinkDlg(CKovraApp& app, RecordOpening opening, QWidget* parent)
        : ElementDialog(app, draft_, parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel), draft_(app, opening) {
        ShowCaption();
        AskOnCancel();
        ui::Form& body = Body();
        AddNameField(body, "Element name");

        ui::Form nodes = body.Row().Group("Element-end node");
        body.Span(4);
        nodes.Row();
        AddNodeField(nodes, "Node 1", draft_.nodes[kEnd1]);
        AddNodeField(nodes, "Node 2", draft_.nodes[kEnd2]);

        // The choice works on entry numbers: the first closure reads the current number from the
        // draft and the second hands the picked one back to it.
        body.Row("Stiffness")
            .Choice({[this] { return draft_.HdChoice(); }, [this](int entry) { draft_.ChooseHd(entry); }},
                    draft_.HdEntries())
            .OnChange([this] { ShowDialogNote(""); });
        AddSectionField(body, "Section", draft_.section);

        ui::Form offsets = body.Row().Group("Element-end offset");
        body.Span(2, 2);
        offsets.Row().Skip().Label("1").Label("2");
        constexpr std::array<std::string_view, 3> kAxes{"X", "Y", "Z"};
        for (int axis = 0; axis < 3; ++axis) {
            offsets.Row(kAxes[axis]);
            for (int end : kBothEnds) {
                // The row and column labels are shared by the grid, so each field takes a name
                // from both: axis 1 at the second end is "Y 2".
                offsets.Number(draft_.offsets[end][axis])
                    .Named(std::string(kAxes[axis]) + (end == kEnd1 ? " 1" : " 2"))
                    .OnChange(EditClearingNote());
            }
        }
        ui::Form zones = body.Group("Rigid-zone");
        body.Span(2);
        zones.Row("r1").Number(draft_.rigidZone[kEnd1]).OnChange(EditClearingNote());
        zones.Label("r2").Number(draft_.rigidZone[kEnd2]).OnChange(EditClearingNote());
        body.Row().Skip(2).Label("Damping he=").Number(draft_.dampingRatio).OnChange(EditClearingNote());

        ui::Form options = body.Row().Box();
        body.Span(4);
        options.Row().Check("Output element results", Bit(draft_.options, Output));
        options.Check("Non-relevant to story", Bit(draft_.options, NoStory)).EnabledWhen([this] {
            return draft_.HasFloors();
        });
        options.Row().Check("Excluded in calculation", Bit(draft_.options, SwitchedOff));
        options.Check("No contribution to initial load", Bit(draft_.options, NoInitialLoad));
        options.Row().Check("No selfweight", Bit(draft_.options, NoSelfWeight));
        options.Check("F-D hysteresis damper", Bit(draft_.options, ActsAsDamper));
    }

private:
    LinkDraft draft_;
};

}  // namespace

bool EditLink(CKovraApp& app, RecordOpening opening, QWidget* parent) {
    CLinkDlg dialog(app, opening, parent);
    return dialog.Run();
}

}  // namespace kovra::app
