/*
 * Builds and runs the dialog that edits one panel record. The constructor fills the form from top
 * to bottom and ties its fields to a PanelDraft owned by the dialog. The node, the coordinate
 * system and the two stiffnesses are picked by entry number through pairs of closures, while
 * sizes, offsets and flags are bound to the draft's members directly. EditPanel runs the dialog
 * and passes its result on.
 */
#include "main/elements/panel_draft.h"
#include "main/windows/elements/element_dialog.h"
#include "main/windows/elements/element_dialogs.h"

namespace kovra::app {
namespace {

using enum PanelFlag;
using ui::Bit;

class CPanelDlg final : public ElementDialog<PanelRecord> {
public:
    CPanelDlg(CKovraApp& app, RecordOpening opening, QWidget* parent)
        : ElementDialog(app, draft_, parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel), draft_(app, opening) {
        ShowCaption();
        AskOnCancel();
        ui::Form& body = Body();
        body.Row("Panel relevant node")
            .Choice({[this] { return draft_.NodeChoice(); }, [this](int entry) { draft_.ChooseNode(entry); }},
                    draft_.NodeEntries())
            .OnChange(Note());
        body.Row("Referred to coordinate system")
            .Choice({[this] { return draft_.SystemChoice(); }, [this](int entry) { draft_.ChooseSystem(entry); }},
                    draft_.SystemEntries())
            .EnabledWhen([this] { return draft_.HasLocalSystems(); });
        // Indexed by the plane number, so the labels must stay in the order of those numbers.
        constexpr std::array<std::string_view, 2> kHdLabels{"Shear stiffness HD in x-z plane",
                                                            "Shear stiffness HD in y-z plane"};
        for (int plane : kBothPlanes) {
            // The closures run long after the loop has ended, so they hold `plane` by value; a
            // reference to the loop variable would dangle.
            body.Row(kHdLabels[plane])
                .Choice({[this, plane] { return draft_.HdChoice(plane); },
                         [this, plane](int entry) { draft_.ChooseHd(plane, entry); }},
                        draft_.HdEntries(plane))
                .OnChange(Note());
        }

        ui::Form section = body.Row().Group("Refer to a section");
        body.Span(2);
        section.Row();
        AddSectionField(section, "Section", draft_.section);
        // One condition serves both shear boxes, so they open and close together.
        const auto planes = [this] { return draft_.PlanesEnabled(); };
        section.Row()
            .Check("Shear in x-z plane", draft_.sectionPlanes[kPlaneX])
            .OnChange(EditClearingNote())
            .EnabledWhen(planes);
        section.Check("Shear in y-z plane", draft_.sectionPlanes[kPlaneY])
            .OnChange(EditClearingNote())
            .EnabledWhen(planes);

        ui::Form size = body.Row().Group("Panel size");
        ui::Form offset = body.Group("Node offset");
        constexpr std::array<std::string_view, 3> kSizes{"Bx", "By", "Dz"};
        constexpr std::array<std::string_view, 3> kAxes{"X", "Y", "Z"};
        // One pass fills two groups that stand side by side, so row `axis` of the sizes lines up
        // with row `axis` of the offsets: By stands beside Y.
        for (int axis = 0; axis < 3; ++axis) {
            size.Row(kSizes[axis]).Number(draft_.size[axis]).OnChange(EditClearingNote());
            offset.Row(kAxes[axis]).Number(draft_.offset[axis]).OnChange(EditClearingNote());
        }
        body.Row("Element damping he=").Number(draft_.dampingRatio, 0.0F, 0.5F).OnChange(EditClearingNote());

        ui::Form options = body.Row().Box();
        body.Span(2);
        options.Row().Check("No selfweight", Bit(draft_.options, NoSelfWeight));
        options.Check("Excluded in calculation", Bit(draft_.options, SwitchedOff));
        options.Row().Check("Output element results", Bit(draft_.options, Output));
        // Comes last, so that a message the draft already holds when the dialog opens is shown
        // over the finished form. A later change of node or stiffness replaces it with an empty
        // note.
        ShowDialogNote(draft_.message);
    }

private:
    std::function<void()> Note() {
        return [this] { ShowDialogNote(""); };
    }

    PanelDraft draft_;
};

}  // namespace

bool EditPanel(CKovraApp& app, RecordOpening opening, QWidget* parent) {
    CPanelDlg dialog(app, opening, parent);
    return dialog.Run();
}

}  // namespace kovra::app
