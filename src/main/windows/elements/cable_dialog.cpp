/*
 * Edits a cable: its name, stiffness, damping, two end nodes and the chain of nodes between them.
 * The controls are bound to a CableDraft that the dialog owns. Mid nodes can be typed as text or
 * appended one at a time from a node list, and both ways end in the same draft field.
 */
#include "main/elements/cable_draft.h"
#include "main/windows/dialogs/small_dialogs.h"
#include "main/windows/elements/element_dialog.h"
#include "main/windows/elements/element_dialogs.h"

namespace kovra::app {
namespace {

/// The mid-node field holds a whole chain, however long its names.
constexpr int kMidNodeTextLength = 32767;

class CCableDlg final : public ElementDialog<CableRecord> {
public:
    // The base is constructed before draft_, so it may keep the reference but must not read
    // through it. Work that needs the draft waits for the constructor body.
    CCableDlg(CKovraApp& app, RecordOpening opening, QWidget* parent)
        : ElementDialog(app, draft_, parent), draft_(app, opening) {
        ShowCaption();
        ui::Form& body = Body();
        AddNameField(body, "Element name =");
        body.Row()
            .Note([] { return "(Name starts from letter 'A' , 2~7 char, case sensitive, last character excluding F)"; })
            .Span(2);
        const auto edit = [this] { Edited(); };
        body.Row("Stiffness HD").Choice(draft_.hd.row, draft_.hd.list.entries).Named("Stiffness HD").OnChange(edit);
        body.Row("Element damping he =").Number(draft_.dampingRatio, 0.0F, 0.5F).OnChange(edit);

        ui::Form nodes = body.Row().Group("Cable-end nodes and passing through mide nodes");
        body.Span(2);
        nodes.Row();
        AddNodeField(nodes, "Node 1", draft_.node1);
        nodes.Row().Button("Mid node", [this] { PickMidNode(); });
        nodes.Text(draft_.midNodes, kMidNodeTextLength).Named("Mid node field").OnChange(edit);
        nodes.Row();
        AddNodeField(nodes, "Node 2", draft_.node2);

        ui::Form options = body.Row().Box();
        body.Span(2);
        options.Row().Check("Excluded in calculation", draft_.excluded);
        options.Check("No contribution to initial load", draft_.noInitialLoad);
        options.Row().Check("Output results", draft_.output);
    }

private:
    void PickMidNode() {
        // Asked before the list opens, so the user does not choose a node that the chain cannot
        // take.
        if (!draft_.MayAddMidNode()) {
            ShowDialogMessage(CableDraft::kNoMoreMidNodes);
            return;
        }
        CSelectItemDlg list(ListItemChoices(app_.store.model, app_.store.Table(), {.kind = ItemKind::Node}), this);
        // Chosen() holds a real choice just after an accepted run; on a cancel the chain stays as
        // it was.
        if (!list.Run()) return;
        draft_.AddMidNode(list.Chosen().name);
        // The chain was changed by code and not by typing, so the edit is reported here by hand.
        Edited();
    }

    CableDraft draft_;
};

}  // namespace

bool EditCable(CKovraApp& app, RecordOpening opening, QWidget* parent) {
    CCableDlg dialog(app, opening, parent);
    return dialog.Run();
}

}  // namespace kovra::app
