/*
 * Builds the form for a beam, with a general page, a page for its end conditions and a block of
 * options outside both, and runs it from EditBeam. The controls are bound to fields of draft_,
 * which the base class supplies. Numbers report changes through Edit() and checks through
 * Reflag(), and the conditions given to EnabledWhen then decide which controls are open. Those
 * conditions mostly read the beam's flags through Has and HasAny, and turn to draft_ where the
 * flags alone do not tell enough.
 */
#include "main/elements/beam_draft.h"
#include "main/windows/elements/element_dialogs.h"
#include "main/windows/elements/line_member_dialog.h"
#include "main/windows/elements/principal_axis_form.h"

namespace kovra::app {
namespace {

using enum BeamFlag;

class CBeamDlg final : public LineMemberDialog<BeamRecord, BeamDraft, BeamFlag> {
public:
    // The pages must exist before they are filled. The options go on the body itself, so they do
    // not belong to either page.
    CBeamDlg(CKovraApp& app, RecordOpening opening, QWidget* parent) : LineMemberDialog(app, opening, parent) {
        Pages pages = AddPages();
        AddGeneralPage(pages.general);
        AddEndPage(pages.ends);
        AddOptions(Body());
    }

private:
    void AddGeneralPage(ui::Form& page) {
        AddEndNodeGroup(page, draft_.nodes);

        ui::Form hds = page.Row().Group("HD");
        // One bending end is enough to open both flexural HD fields. With Flexural2 set and
        // Flexural1 not, both stay open here, whereas the bending springs of the end page follow
        // their own end.
        const auto flexural = [this] { return HasAny(Flexural); };
        hds.Row();
        AddHdField(hds, "1-end flexural", draft_.flexuralHd[kEnd1], HdComponent::BendingXz, flexural);
        AddHdField(hds, "2-end flexural", draft_.flexuralHd[kEnd2], HdComponent::BendingXz, flexural);
        hds.Row();
        // Shear stiffness needs bending as well: with Shear set but no flexural flag the field is
        // closed.
        AddHdField(hds, "Shear stiffness", draft_.shearHd, HdComponent::ShearX,
                   [this] { return HasAny(Flexural) && Has(Shear); });
        AddHdField(hds, "Axial stiffess", draft_.axialHd, HdComponent::Axial, [this] { return Has(Axial); });
        hds.Row();
        AddHdField(hds, "Torsion stiff.", draft_.torsionHd, HdComponent::Torsion, [this] { return Has(Torsion); });

        AddSectionGroup(page, draft_.sections);

        AddPrincipalAxisGroup(page, draft_.principalAxis, [this] { Edited(); });
        page.Row("Damping factor he=").Number(draft_.dampingRatio).OnChange(Edit());
    }

    void AddEndPage(ui::Form& page) {
        ui::Form connection = page.Row().Group("Element-end connection conditions");
        connection.Row().Skip().Label("To node 1").Skip().Label("To node 2");
        // Governs the shear springs of both ends together: a shear roller at end 1 closes "Shear
        // 1" and "Shear 2" alike.
        const auto shearFree = [this] { return HasAny(Flexural) && Has(Shear) && !HasAny(ShearRollers); };
        // Bending.
        connection.Row("Bending")
            .Number(draft_.bendingSpring[kEnd1], 0.0F)
            .Named("Bending 1")
            .OnChange(Edit())
            .EnabledWhen([this] { return Has(Flexural1); });
        // The pin checks carry no condition, so a pin that has closed its bending spring can still
        // be cleared.
        connection.Check("pin", draft_.bendingPin[kEnd1]).Named("Bending pin 1").OnChange(Reflag());
        connection.Number(draft_.bendingSpring[kEnd2], 0.0F).Named("Bending 2").OnChange(Edit()).EnabledWhen([this] {
            return Has(Flexural2);
        });
        connection.Check("pin", draft_.bendingPin[kEnd2]).Named("Bending pin 2").OnChange(Reflag());
        // Shear.
        connection.Row("Shear")
            .Number(draft_.shearSpring[kEnd1], 0.0F)
            .Named("Shear 1")
            .OnChange(Edit())
            .EnabledWhen(shearFree);
        // A roller needs bending at the far end and no roller there. With roller 1 set, roller 2
        // is closed, while roller 1 does not test its own flag and so can be cleared while
        // Flexural2 holds. This keeps the user from checking both.
        connection.Check("roller", draft_.shearRoller[kEnd1])
            .Named("Shear roller 1")
            .OnChange(Reflag())
            .EnabledWhen([this] { return Has(Flexural2) && !Has(ShearRoller2); });
        connection.Number(draft_.shearSpring[kEnd2], 0.0F).Named("Shear 2").OnChange(Edit()).EnabledWhen(shearFree);
        connection.Check("roller", draft_.shearRoller[kEnd2])
            .Named("Shear roller 2")
            .OnChange(Reflag())
            .EnabledWhen([this] { return Has(Flexural1) && !Has(ShearRoller1); });
        // Axial.
        const auto axial = [this] { return Has(Axial); };
        connection.Row("Axial")
            .Number(draft_.axialSpring[kEnd1], 0.0F)
            .Named("Axial 1")
            .OnChange(Edit())
            .EnabledWhen(axial);
        // Without Axial, exactly one of the two roller checks stays open: roller 2 if it is
        // checked, otherwise roller 1. With just roller 1 checked, this condition gives true and
        // that of roller 2 false, so the user can clear roller 1. With both checked, roller 2 must
        // be cleared first. Changing one condition without the other could leave no way back.
        connection.Check("roller", draft_.axialRoller[kEnd1])
            .Named("Axial roller 1")
            .OnChange(Reflag())
            .EnabledWhen([this] { return Has(Axial) || !draft_.axialRoller[kEnd2]; });
        connection.Number(draft_.axialSpring[kEnd2], 0.0F).Named("Axial 2").OnChange(Edit()).EnabledWhen(axial);
        connection.Check("roller", draft_.axialRoller[kEnd2])
            .Named("Axial roller 2")
            .OnChange(Reflag())
            .EnabledWhen([this] { return Has(Axial) || draft_.axialRoller[kEnd2]; });
        // Torsion.
        const auto torsion = [this] { return Has(Torsion); };
        connection.Row("Torsion")
            .Number(draft_.torsionSpring[kEnd1], 0.0F)
            .Named("Torsion 1")
            .OnChange(Edit())
            .EnabledWhen(torsion);
        // The torsion pins follow the same pairing as the axial rollers: without Torsion, pin 2 is
        // open if checked, otherwise pin 1.
        connection.Check("pin", draft_.torsionPin[kEnd1]).Named("Torsion pin 1").OnChange(Reflag()).EnabledWhen([this] {
            return Has(Torsion) || !draft_.torsionPin[kEnd2];
        });
        connection.Number(draft_.torsionSpring[kEnd2], 0.0F).Named("Torsion 2").OnChange(Edit()).EnabledWhen(torsion);
        connection.Check("pin", draft_.torsionPin[kEnd2]).Named("Torsion pin 2").OnChange(Reflag()).EnabledWhen([this] {
            return Has(Torsion) || draft_.torsionPin[kEnd2];
        });

        ui::Form zones = page.Row().Group("Rigid zone");
        zones.Row("r1").Number(draft_.rigidZone[kEnd1]).OnChange(Edit());
        zones.Label("r2").Number(draft_.rigidZone[kEnd2]).OnChange(Edit());
        ui::Form elastic = page.Group("Elastic zone");
        // A shear roller at either end closes both elastic zones; the rigid zones above have no
        // such condition.
        const auto noRoller = [this] { return !HasAny(ShearRollers); };
        elastic.Row("e1").Number(draft_.elasticZone[kEnd1], 0.0F).OnChange(Edit()).EnabledWhen(noRoller);
        elastic.Label("e2").Number(draft_.elasticZone[kEnd2], 0.0F).OnChange(Edit()).EnabledWhen(noRoller);

        AddOffsetGroup(page, draft_.offsets);
        page.Span(2);
        page.Row("Shear span factor").Number(draft_.shearSpanFactor, 0.0F, 3.0F).OnChange(Edit());
    }

    void AddOptions(ui::Form& body) {
        ui::Form options = body.Row().Box();
        body.Span(4);
        const auto flexural = [this] { return HasAny(Flexural); };
        options.Row().Check("Output", draft_.output).OnChange(Reflag());
        // Has asks for the whole Flexural set where HasAny is content with one flag, so a beam
        // that bends at one end cannot take the symmetric pattern. Moment-curvature or a shear
        // roller also closes it.
        options.Check("Symmetric moment pattern", draft_.symmetric).OnChange(Reflag()).EnabledWhen([this] {
            return Has(Flexural) && !HasAny({MomentCurvature, ShearRollers});
        });
        options.Row()
            .Check("Moment-curvature relation", draft_.momentCurvature)
            .OnChange(Reflag())
            .EnabledWhen(flexural);
        options.Check("Excluded in calculation", draft_.excluded).OnChange(Reflag());
        options.Row().Check("Non-relevant to story", draft_.noStory).OnChange(Reflag()).EnabledWhen([this] {
            return draft_.HasFloors();
        });
        // The condition leaves out the Shear flag, so this check needs no extra term to stay open
        // once it is checked.
        options.Check("No shear deformation", draft_.noShear).OnChange(Reflag()).EnabledWhen([this] {
            return HasAny(Flexural) && !HasAny(ShearRollers);
        });
        // Kept enabled while checked, so that the stiffness can be had back.
        options.Row().Check("No axial resistance", draft_.noAxial).OnChange(Reflag()).EnabledWhen([this] {
            return Has(Axial) || draft_.noAxial;
        });
        // Two cases without Torsion: if this check is set it stays open and can be cleared; if it
        // is not set, as when the torsion was lost in another way, it is closed.
        options.Check("No torsion resistance", draft_.noTorsion).OnChange(Reflag()).EnabledWhen([this] {
            return Has(Torsion) || draft_.noTorsion;
        });
        options.Row().Check("No contribution to initial load", draft_.noInitialLoad).OnChange(Reflag());
        options.Check("No selfweight", draft_.noSelfWeight).OnChange(Reflag());
        options.Row()
            .Check("Rigid zone ineffective to axial and torsional deformation", draft_.fullSpan)
            .OnChange(Reflag())
            .Span(1);
        // Closed while selfweight is left out altogether. This condition just disables the check;
        // it does not change its value.
        options.Check("Clear-span selfweight", draft_.clearSpanWeight).OnChange(Reflag()).EnabledWhen([this] {
            return !draft_.noSelfWeight;
        });
    }
};

}  // namespace

// The dialog lives on the stack for the length of Run(), so nothing may hold a pointer to it
// afterwards.
bool EditBeam(CKovraApp& app, RecordOpening opening, QWidget* parent) {
    CBeamDlg dialog(app, opening, parent);
    return dialog.Run();
}

}  // namespace kovra::app
