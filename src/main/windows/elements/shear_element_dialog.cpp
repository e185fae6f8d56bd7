/*
 * Builds and runs the dialog that edits one shear element record. The constructor ties the form to
 * a ShearElementDraft owned by the dialog: nodes, stiffnesses and sections first, then spring
 * location, damping and options. Stiffnesses and sections are stored by pair, kPairX and kPairZ,
 * and the draft decides for each stiffness whether its field is open. EditShearElement runs the
 * dialog and returns its result.
 */
#include "main/elements/shear_element_draft.h"
#include "main/windows/elements/element_dialog.h"
#include "main/windows/elements/element_dialogs.h"

namespace kovra::app {
namespace {

using enum ShearElementFlag;
using ui::Bit;

class CShearElementDlg final : public ElementDialog<ShearElementRecord> {
public:
    CShearElementDlg(CKovraApp& app, RecordOpening opening, QWidget* parent)
        : ElementDialog(app, draft_, parent), draft_(app, opening) {
        ShowCaption();
        ui::Form& body = Body();
        AddNameField(body, "Element name");

        AddCornerNodeFields(body, "Element 4-corner nodes", draft_.nodes);

        ui::Form hds = body.Row().Group("HD");
        body.Span(4);
        hds.Row();
        // Each row of this group holds one pair, whose shear and axial parts act in different
        // directions. The pair is named after its shear direction: kPairX has its shear in x and
        // its axial part in z.
        AddHdField(hds, "Shear x-dir", draft_.shearHd[kPairX], HdComponent::ShearX,
                   [this] { return draft_.ShearHdEnabled(kPairX); });
        AddHdField(hds, "Axial z-dir", draft_.axialHd[kPairX], HdComponent::Axial,
                   [this] { return draft_.AxialHdEnabled(kPairX); });
        hds.Row();
        // The component stays ShearX for the z pair as well; the index into shearHd, not the
        // component, tells the two directions apart.
        AddHdField(hds, "Shear z-dir", draft_.shearHd[kPairZ], HdComponent::ShearX,
                   [this] { return draft_.ShearHdEnabled(kPairZ); });
        // The label says x but the index is kPairZ, because this is the axial part that belongs to
        // the shear in z. Matching the index to the label would tie the field to the other pair's
        // value.
        AddHdField(hds, "Axial x-dir", draft_.axialHd[kPairZ], HdComponent::Axial,
                   [this] { return draft_.AxialHdEnabled(kPairZ); });

        ui::Form sections = body.Row().Group("Section name");
        body.Span(2);
        sections.Row();
        AddSectionField(sections, "Section-x", draft_.sections[kPairX]);
        sections.Row();
        AddSectionField(sections, "Section-z", draft_.sections[kPairZ]);

        ui::Form location = body.Group("Spring locaiton");
        body.Span(2);
        location.Row("H0 in z-dir").OptionalNumber(draft_.springHeight).OnChange(EditClearingNote());
        location.Row("L0 in x-dir").OptionalNumber(draft_.springDistance).OnChange(EditClearingNote());
        body.Row("Damping constant").OptionalNumber(draft_.dampingConstant).OnChange(EditClearingNote());

        ui::Form options = body.Row().Box();
        body.Span(4);
        options.Row().Check("Output element results", Bit(draft_.options, Output));
        options.Check("Output moment-rotation", Bit(draft_.options, MemberResults));
        options.Row().Check("Contribution to wall-group shear force", Bit(draft_.options, CountsAsWall));
        options.Check("Excluded in calculation", Bit(draft_.options, SwitchedOff));
        // This box is bound to a member of its own and not to a bit of `options`, and a change of
        // it clears the dialog's note. The flag boxes around it leave the note as it stands.
        options.Row().Check("No axial deformation", draft_.noAxial).OnChange([this] { ShowDialogNote(""); });
        options.Check("Non-relevant to story", Bit(draft_.options, NoStory));
        options.Row().Check("No contribution to initial load", Bit(draft_.options, NoInitialLoad));
        options.Check("No selfweight", Bit(draft_.options, NoSelfWeight));
    }

private:
    ShearElementDraft draft_;
};

}  // namespace

bool EditShearElement(CKovraApp& app, RecordOpening opening, QWidget* parent) {
    CShearElementDlg dialog(app, opening, parent);
    return dialog.Run();
}

}  // namespace kovra::app
