/*
 * Builds and runs the dialog that edits one wall record. The constructor ties the form to a
 * WallDraft owned by the dialog; most switches are single bits of draft_.options, and other fields
 * ask those same bits whether they are open. The MultiSpring bit matters most: it closes the
 * flexural and axial stiffnesses and opens the MS results. EditWall runs the dialog and returns
 * its result.
 */
#include "main/elements/wall_draft.h"
#include "main/windows/elements/element_dialog.h"
#include "main/windows/elements/element_dialogs.h"
#include "shared/geometry/wall_geometry.h"

namespace kovra::app {
namespace {

using enum WallFlag;
using ui::Bit;

class CWallDlg final : public ElementDialog<WallRecord> {
public:
    CWallDlg(CKovraApp& app, RecordOpening opening, QWidget* parent)
        : ElementDialog(app, draft_, parent), draft_(app, opening) {
        ShowCaption();
        ui::Form& body = Body();
        AddNameField(body, "Element name");

        AddCornerNodeFields(body, "Wall 4-corner nodes", draft_.nodes);

        ui::Form hds = body.Row().Group("HD");
        body.Span(2);
        // Flexural and axial stiffness belong to the beam model, so their fields close when
        // MultiSpring is set. The shear stiffness is given no condition, as it is needed in both
        // models.
        const auto beamModel = [this] { return !draft_.Has(MultiSpring); };
        hds.Row();
        // The top of the wall is kEnd2 and the base kEnd1, here and in the rigid zones. The form
        // lists the top first, the reverse of the index order.
        AddHdField(hds, "Top flexural", draft_.flexuralHd[kEnd2], HdComponent::BendingXz, beamModel);
        hds.Row();
        AddHdField(hds, "Base flexural", draft_.flexuralHd[kEnd1], HdComponent::BendingXz, beamModel);
        hds.Row();
        AddHdField(hds, "Shear stiff.", draft_.shearHd, HdComponent::ShearX);
        hds.Row();
        AddHdField(hds, "Axial stiffess", draft_.axialHd, HdComponent::Axial, beamModel);

        ui::Form sections = body.Group("Section name");
        body.Span(2);
        sections.Row();
        // The sections are stored from the base up, 0 to 2, but shown from the top down as on a
        // drawing, so the indices run backwards here.
        AddSectionField(sections, "Top sec.", draft_.sections[2]);
        sections.Row();
        AddSectionField(sections, "Middle sec.", draft_.sections[1]);
        sections.Row();
        AddSectionField(sections, "Base sec.", draft_.sections[0]);

        ui::Form mode = body.Row().Group("Deformation mode");
        body.Span(2);
        mode.Row().Label("Relation b/w adjacent walls");
        // A rigid beam settles the relation between adjacent walls, so the choice between discrete
        // and continual is open only while Rigid is off.
        const auto free = [this] { return !draft_.Has(Rigid); };
        // Both radio buttons work on the one bit Continued. The extra `false` makes this one stand
        // for the cleared bit, so "Discrete" is chosen exactly when "Continual" is not.
        mode.Row().Radio("Discrete", Bit(draft_.options, Continued, false)).EnabledWhen(free);
        mode.Radio("Continual", Bit(draft_.options, Continued)).EnabledWhen(free);
        mode.Row().Check("Rigid-beam", Bit(draft_.options, Rigid));
        mode.Check("Group", Bit(draft_.options, Grouped));

        ui::Form values = body.Group("");
        body.Span(2);
        values.Row("Axial line offset L0").Number(draft_.axialOffset).OnChange(EditClearingNote());
        values.Row("Shear span factor").Number(draft_.shearSpanFactor, 0.0F, 3.0F).OnChange(EditClearingNote());
        values.Row("Damping factor he=").Number(draft_.dampingRatio).OnChange(EditClearingNote());
        ui::Form zones = body.Row().Group("Rigid zone");
        body.Span(2);
        zones.Row("Top").Number(draft_.rigidZone[kEnd2]).Named("Rigid zone top").OnChange(EditClearingNote());
        zones.Label("Base").Number(draft_.rigidZone[kEnd1]).Named("Rigid zone base").OnChange(EditClearingNote());
        ui::Form perforation = body.Group("Perforation");
        body.Span(2);
        perforation.Row("b0").Number(draft_.perforation[0]).OnChange(EditClearingNote());
        perforation.Label("d0").Number(draft_.perforation[1]).OnChange(EditClearingNote());

        ui::Form options = body.Row().Box();
        body.Span(4);
        options.Row().Check("Idealization in MS model", Bit(draft_.options, MultiSpring));
        options.Check("Moment-curvature relation", Bit(draft_.options, MomentCurvature));
        // Whether a symmetrical moment may be asked for is left to the draft, so the rule is not
        // repeated in the dialog.
        options.Row().Check("Symmetrical moment", Bit(draft_.options, Symmetric)).EnabledWhen([this] {
            return draft_.SymmetricAllowed();
        });
        options.Check("Base pin-connection", Bit(draft_.options, BasePin));
        options.Row().Check("Excluded in calculation", Bit(draft_.options, SwitchedOff));
        options.Check("Output element results", Bit(draft_.options, Output));
        // The MS results exist in the MS model alone, and the cosine counts only with the mid nodes.
        const auto multiSpring = [this] { return draft_.Has(MultiSpring); };
        // OutputSection2 is the top and OutputSection1 the base, the same order as kEnd2 and
        // kEnd1. Swapping them would label the results of one end as those of the other.
        options.Row().Check("Output top MS results", Bit(draft_.options, OutputSection2)).EnabledWhen(multiSpring);
        options.Check("Output base MS results", Bit(draft_.options, OutputSection1)).EnabledWhen(multiSpring);
        options.Row().Check("No selfweight", Bit(draft_.options, NoSelfWeight));
        // The alignment cosine follows its box on the right, so that "at" stands beside its field.
        options.Check("Incl. mid nodes,", Bit(draft_.options, MidNodes));
        // A cosine of 1.0 means exact alignment, and the lower limit of 0.9 allows an angle of
        // about 25.8 degrees.
        options.Label("at")
            .Number(draft_.midNodeCosine, 0.9F, 1.0F)
            .Named("mid-node cosine")
            .Width(6)
            .OnChange(EditClearingNote())
            .EnabledWhen([this] { return draft_.Has(MidNodes); });
        options.Row().Check("No contribution to initial load", Bit(draft_.options, NoInitialLoad));
        // The condition comes from the shared wall geometry and looks at the whole option word, so
        // ticking other boxes can open or close this one.
        options.Check("No rigid zone to axial stiffness", Bit(draft_.options, FullSpan)).EnabledWhen([this] {
            return MayIgnoreRigidZones(draft_.options);
        });
        options.Row()
            .Check("To allow for large incline of wall base/top side", Bit(draft_.options, AllowSteepSides))
            .Span(2);
    }

private:
    WallDraft draft_;
};

}  // namespace

bool EditWall(CKovraApp& app, RecordOpening opening, QWidget* parent) {
    CWallDlg dialog(app, opening, parent);
    return dialog.Run();
}

}  // namespace kovra::app
