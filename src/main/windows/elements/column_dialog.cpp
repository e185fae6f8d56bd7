/*
 * Builds the form for a column, which repeats most beam settings for two planes, x-z and y-z, and
 * adds the multi-spring and biaxial shear models. Controls are made in loops over ends and planes,
 * bound to draft_ fields indexed by plane first and end second. Their enabling conditions take the
 * flags of a plane from kColumnPlaneFlags, so one lambda serves both planes. The shear HD field
 * needs extra care: it serves two models, and a name put into it makes the draft recompute before
 * the form shows the result.
 */
#include <fmt/format.h>

#include <QPushButton>

#include "main/elements/column_draft.h"
#include "main/windows/dialogs/small_dialogs.h"
#include "main/windows/elements/element_dialogs.h"
#include "main/windows/elements/line_member_dialog.h"
#include "main/windows/elements/principal_axis_form.h"
#include "shared/geometry/line_members.h"
#include "shared/hysteresis/member_components.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

using enum ColumnFlag;

// Indexed by the plane constants, so the order here must match theirs.
constexpr std::array<std::string_view, 2> kPlaneNames{"x-z", "y-z"};
constexpr std::array<std::string_view, 2> kEndNames{"1-end", "2-end"};

// Tells apart controls that share a label: CellName("Pin", 1, 0) gives "Pin y-z 1-end". Both
// numbers index arrays of two without a check, so they must be 0 or 1.
std::string CellName(std::string_view row, int plane, int end) {
    return fmt::format("{} {} {}", row, kPlaneNames[plane], kEndNames[end]);
}

class CColumnDlg final : public LineMemberDialog<ColumnRecord, ColumnDraft, ColumnFlag> {
public:
    CColumnDlg(CKovraApp& app, RecordOpening opening, QWidget* parent) : LineMemberDialog(app, opening, parent) {
        Pages pages = AddPages();
        AddGeneralPage(pages.general);
        AddEndPage(pages.ends);
        AddOptions(Body());
    }

private:
    // True when both models are on together; MultiSpring alone gives false.
    bool MsWithCurvature() const { return draft_.Computed().Has({MultiSpring, MomentCurvature}); }

    void AddGeneralPage(ui::Form& page) {
        AddEndNodeGroup(page, draft_.nodes);
        ui::Form factors = page.Box();
        factors.Row("Damping factor he=").Number(draft_.dampingRatio).OnChange(Edit());
        factors.Label("Shear span factor").Number(draft_.shearSpanFactor, 0.0F, 3.0F).OnChange(Edit());

        ui::Form flexural = page.Row().Group("Flexural stiffness HD");
        // Rows run by end and columns by plane, the reverse of the draft's index order. The
        // lambdas capture plane by value, because they are called after the loop has ended.
        for (int end : kBothEnds) {
            flexural.Row();
            for (int plane : kBothPlanes) {
                const std::string button = fmt::format("{} {}", kEndNames[end], kPlaneNames[plane]);
                AddHdField(flexural, button, draft_.flexuralHd[plane][end],
                           plane == kPlaneX ? HdComponent::BendingXz : HdComponent::BendingYz,
                           [this, plane] { return !Has(MultiSpring) && draft_.HasPlane(plane); });
            }
        }

        // Groups stand two by two, so that the dialog fits a screen 768 pixels high.
        ui::Form shear = page.Group("Shear/axial stiffness HD");
        const auto shearModel = [this] { return HasAny(Shear) && draft_.HasPlane(kPlaneX); };
        // Its caption names the model that its HD serves.
        auto* shearButton = new QPushButton;
        // Qt makes push buttons in a dialog auto-default, which would let Enter open the HD list.
        shearButton->setAutoDefault(false);
        // Connected by hand, so it must refresh by hand: the caption and the enabled states depend
        // on the HD just picked.
        connect(shearButton, &QPushButton::clicked, this, [this] {
            PickShearHd();
            Refresh();
        });
        shear.Row()
            .Widget(shearButton, false,
                    [this, shearButton] { shearButton->setText(draft_.ShearFieldIsMss() ? "Shear MSS" : "Shear x-z"); })
            .Named("Shear MSS")
            .EnabledWhen(shearModel);
        shear.Text(draft_.shearMssHd, static_cast<int>(kMaxHdNameLength))
            .Named("Shear MSS field")
            .OnChange([this] {
                Edited();
                ShowDialogNote("");
                // A name whose kind is clear shows the model that it asks for.
                draft_.Recompute();
            })
            .EnabledWhen(shearModel);
        // Closed in the biaxial model, where the field before it holds the HD of the shear
        // springs. It also needs uniaxial shear and a y-z plane.
        AddHdField(shear, "Shear y-z", draft_.shearYHd, HdComponent::ShearY,
                   [this] { return Has(UniaxialShear) && draft_.HasPlane(kPlaneY) && !Has(BiaxialShear); });
        // The axial field is open with Axial, and also for a multi-spring column without that flag
        // unless moment-curvature is on. MultiSpring alone opens it; MultiSpring with
        // MomentCurvature and no Axial closes it.
        shear.Row();
        AddHdField(shear, "Axial stiffess", draft_.axialHd, HdComponent::Axial,
                   [this] { return Has(Axial) || (Has(MultiSpring) && !Has(MomentCurvature)); });
        AddHdField(shear, "Torsion stiff.", draft_.torsionHd, HdComponent::Torsion, [this] { return Has(Torsion); });

        ui::Form zones = page.Row().Group("Rigid zone");
        AddPlaneGrid(zones, {"r1", "r2"}, draft_.rigidZone, [](int) { return true; });
        ui::Form elastic = page.Group("Elastic zone");
        // Rollers are looked up by plane: one in x-z closes e1 and e2 of x-z and leaves y-z open.
        // Multi-spring with curvature closes the four cells together.
        AddPlaneGrid(elastic, {"e1", "e2"}, draft_.elasticZone, [this](int plane) {
            const Flags<ColumnFlag> rollers = kColumnPlaneFlags[plane].shearRollers;
            return draft_.HasPlane(plane) && !HasAny(rollers) && !MsWithCurvature();
        });

        AddPrincipalAxisGroup(page, draft_.principalAxis, [this] { Edited(); });
        AddSectionGroup(page, draft_.sections, true);
    }

    /// Rows of an end, columns of a plane.
    void AddPlaneGrid(ui::Form& grid, std::array<std::string_view, 2> rows, ByPlaneAndEnd<float>& values,
                      std::function<bool(int)> enabled) {
        grid.Row().Skip().Label("x-z").Label("y-z");
        for (int end : kBothEnds) {
            grid.Row(rows[end]);
            for (int plane : kBothPlanes) {
                // The cell keeps a copy of the callback, as the parameter is gone when the
                // condition is evaluated. The values are bound by reference and must outlive the
                // form, which members of draft_ do.
                grid.Number(values[plane][end])
                    .Named(fmt::format("{} {}", rows[end], kPlaneNames[plane]))
                    .OnChange(Edit())
                    .EnabledWhen([enabled, plane] { return enabled(plane); });
            }
        }
    }

    void PickShearHd() {
        // The filter follows the model in force when the button is pressed: shear springs for
        // biaxial shear, otherwise the family of the x shear component.
        ItemQuery query{
            .kind = ItemKind::ElementHd,
            .filter = Has(BiaxialShear) ? kShearSpringFilter : ComponentFamily(HdComponent::ShearX).ToWord()};
        query.currentName = draft_.shearMssHd;
        CSelectItemDlg list(ListItemChoices(app_.store.model, app_.store.Table(), query), this);
        if (!list.Run()) return;
        draft_.shearMssHd = list.Chosen().name;
        Edited();
        // Must follow the new name and precede the caller's Refresh(), because the kind of HD can
        // change which model the field serves.
        draft_.Recompute();
    }

    void AddEndPage(ui::Form& page) {
        ui::Form bending = page.Row().Group("Flexural/shear connection stiffness");
        bending.Row().Skip().Label("x-z").Skip().Label("y-z");
        for (int end : kBothEnds) {
            bending.Row(fmt::format("Flexural {}", kEndNames[end]));
            for (int plane : kBothPlanes) {
                // Follows the flag of its own plane and end, so losing bending at one end leaves
                // the other three springs open. The pin beside it has no condition and can be
                // cleared again.
                bending.Number(draft_.flexuralSpring[plane][end], 0.0F)
                    .Named(CellName("Flexural", plane, end))
                    .OnChange(Edit())
                    .EnabledWhen([this, plane, end] { return Has(kColumnPlaneFlags[plane].flexural[end]); });
                bending.Check("Pin", draft_.flexuralPin[plane][end])
                    .Named(CellName("Pin", plane, end))
                    .OnChange(Reflag());
            }
        }
        for (int end : kBothEnds) {
            bending.Row(fmt::format("Shear {}", kEndNames[end]));
            for (int plane : kBothPlanes) {
                // The lambdas capture this reference safely past the loop, since it names an
                // element of the constant table and not a local copy.
                const ColumnPlaneFlags& own = kColumnPlaneFlags[plane];
                bending.Number(draft_.shearSpring[plane][end], 0.0F)
                    .Named(CellName("Shear", plane, end))
                    .OnChange(Edit())
                    .EnabledWhen([this, plane, &own] { return draft_.HasPlane(plane) && !HasAny(own.shearRollers); });
                // The far end of the same plane, which decides whether a roller may stand at this
                // one.
                const int other = end == kEnd1 ? kEnd2 : kEnd1;
                bending.Check("Roller", draft_.shearRoller[plane][end])
                    .Named(CellName("Roller", plane, end))
                    .OnChange(Reflag())
                    .EnabledWhen([this, &own, other] {
                        // For the x-z roller at end 1 this asks for x-z bending at end 2 and no
                        // x-z roller there; the y-z rollers play no part. Its own flag is not
                        // tested, so a checked roller is not closed by itself. The multi-spring
                        // and biaxial models close the rollers of both planes.
                        return Has(own.flexural[other]) && !HasAny({MultiSpring, BiaxialShear}) &&
                               !Has(own.shearRoller[other]);
                    });
            }
        }

        ui::Form axial = page.Row().Group("Axial connection stiffness");
        axial.Row().Skip().Label("Axial").Skip().Label("Torsion");
        for (int end : kBothEnds) {
            axial.Row(kEndNames[end]);
            axial.Number(draft_.axialSpring[end], 0.0F)
                .Named(fmt::format("Axial {}", kEndNames[end]))
                .OnChange(Edit())
                .EnabledWhen([this] { return HasAny(AxialStiffness); });
            axial.Check("Roller", draft_.axialRoller[end])
                .Named(fmt::format("Axial roller {}", kEndNames[end]))
                .OnChange(Reflag())
                .EnabledWhen([this, end] {
                    // Without Axial, one roller stays open so that the stiffness can be restored.
                    // If end 1 is checked and end 2 is not, atEnd2 is false, which opens end 1 and
                    // closes end 2; if end 2 is checked, it is the other way round. MultiSpring
                    // overrides this and closes both.
                    const bool atEnd2 = draft_.axialRoller[kEnd2];
                    return !Has(MultiSpring) && (Has(Axial) || (end == kEnd1 ? !atEnd2 : atEnd2));
                });
            axial.Number(draft_.torsionSpring[end], 0.0F)
                .Named(fmt::format("Torsion {}", kEndNames[end]))
                .OnChange(Edit())
                .EnabledWhen([this] { return Has(Torsion); });
            axial.Check("Pin", draft_.torsionPin[end])
                .Named(fmt::format("Torsion pin {}", kEndNames[end]))
                .OnChange(Reflag())
                .EnabledWhen([this, end] {
                    // Same pairing as the axial rollers, but the multi-spring model does not close
                    // the pins.
                    const bool atEnd2 = draft_.torsionPin[kEnd2];
                    return Has(Torsion) || (end == kEnd1 ? !atEnd2 : atEnd2);
                });
        }

        AddOffsetGroup(page, draft_.offsets, true);
    }

    void AddOptions(ui::Form& body) {
        ui::Form options = body.Row().Box();
        body.Span(4);
        const auto ms = [this] { return Has(MultiSpring); };
        options.Row().Check("Output element results", draft_.output).OnChange(Reflag());
        options.Check("Output 1-MS results", draft_.outputMs1).OnChange(Reflag()).EnabledWhen(ms);
        options.Check("Output 2-MS results", draft_.outputMs2).OnChange(Reflag()).EnabledWhen(ms);
        options.Row().Check("Output MSS results", draft_.outputMss).OnChange(Reflag()).EnabledWhen([this] {
            return Has(BiaxialShear);
        });
        for (int plane : kBothPlanes) {
            const ColumnPlaneFlags& own = kColumnPlaneFlags[plane];
            // Judged by plane: bending at both ends and no shear roller in that plane. A roller in
            // y-z therefore leaves the x-z check open, while multi-spring or moment-curvature
            // closes both.
            options.Check(fmt::format("{} plane symmetrical moment", kPlaneNames[plane]), draft_.symmetric[plane])
                .OnChange(Reflag())
                .EnabledWhen([this, &own] {
                    return Has(own.bothFlexural) && !HasAny({MultiSpring, MomentCurvature}) &&
                           !HasAny(own.shearRollers);
                });
        }
        options.Row().Check("Moment-curvature relation", draft_.momentCurvature).OnChange(Reflag());
        options.Check("in MS model", draft_.multiSpring).OnChange(Reflag());
        options.Check("In biaxial shear model", draft_.biaxialShear).OnChange(Reflag()).EnabledWhen([this] {
            // An HD name that starts with a capital U in either shear field rules out the biaxial
            // model. The names are trimmed first, so " U12" counts and "u12" does not.
            const bool uTyped = Trim(draft_.shearMssHd).starts_with('U') || Trim(draft_.shearYHd).starts_with('U');
            return draft_.HasPlane(kPlaneX) && draft_.HasPlane(kPlaneY) && HasAny(Shear) && !uTyped;
        });
        options.Row().Check("Excluded in calculation", draft_.excluded).OnChange(Reflag());
        options.Check("No contribution to initial load", draft_.noInitialLoad).OnChange(Reflag());
        options.Check("Shear F to wall-group", draft_.countsAsWall).OnChange(Reflag());
        options.Row().Check("Non-relevant to story", draft_.noStory).OnChange(Reflag()).EnabledWhen([this] {
            return draft_.HasFloors();
        });
        options.Check("No selfweight", draft_.noSelfWeight).OnChange(Reflag());
        // The rule is applied to the computed state of the draft, so it follows the flags in force
        // and not the bare check boxes.
        options.Check("Rigid zone ineffective to axial and torsional deformation", draft_.fullSpan)
            .OnChange(Reflag())
            .EnabledWhen([this] { return MayIgnoreRigidZones(draft_.Computed()); });
        // Tests neither Shear nor the check itself, so it stays open after being checked as long
        // as some end bends.
        options.Row().Check("No shear deformation", draft_.noShear).OnChange(Reflag()).EnabledWhen([this] {
            return HasAny(Flexural);
        });
        // Kept enabled while checked, so that the stiffness can be had back.
        options.Check("No axial resistance", draft_.noAxial).OnChange(Reflag()).EnabledWhen([this] {
            return (!Has(MultiSpring) && Has(Axial)) || draft_.noAxial;
        });
        // With Torsion gone and this check unset, both terms are false and it is closed; if the
        // check itself is set, the second term keeps it open.
        options.Check("No torsional resistance", draft_.noTorsion).OnChange(Reflag()).EnabledWhen([this] {
            return Has(Torsion) || draft_.noTorsion;
        });
    }
};

}  // namespace

// Runs the dialog to its end and passes on the result of Run(); the draft goes with the dialog on
// return.
bool EditColumn(CKovraApp& app, RecordOpening opening, QWidget* parent) {
    CColumnDlg dialog(app, opening, parent);
    return dialog.Run();
}

}  // namespace kovra::app
