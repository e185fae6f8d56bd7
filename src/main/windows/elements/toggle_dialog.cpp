/*
 * Builds and runs the dialog that edits one toggle record, an element with three nodes, a damper
 * and arms. The constructor ties the form to a ToggleDraft owned by the dialog, going from nodes
 * and offsets to damper, arms, weight, inner link and options. Two questions to the draft steer
 * the fields: HasSpring opens the spring stiffness, and HasInnerLink opens the flexural stiffness
 * and the inner angle. EditToggle runs the dialog and returns its result.
 */
#include <fmt/format.h>

#include "main/elements/toggle_draft.h"
#include "main/windows/elements/element_dialog.h"
#include "main/windows/elements/element_dialogs.h"

namespace kovra::app {
namespace {

constexpr std::array<std::string_view, 3> kAxes{"X", "Y", "Z"};
// Shared by the nine offsets, the self-weight and the inner link, so that these columns keep one
// width.
constexpr int kNumberWidth = 15;

class CToggleDlg final : public ElementDialog<ToggleRecord> {
public:
    CToggleDlg(CKovraApp& app, RecordOpening opening, QWidget* parent)
        : ElementDialog(app, draft_, parent), draft_(app, opening) {
        ShowCaption();
        ui::Form& body = Body();
        AddNameField(body, "Element name =");
        // The note only tells the user the rule for names; its text is fixed and does not depend
        // on the draft.
        body.Row()
            .Note([] { return "(1st letter 'T' , 2~7 char, case sensitive, last letter excluding 'F')"; })
            .Span(2);
        const auto edit = [this] { Edited(); };

        ui::Form nodes = body.Row().Group("Toggle-end nodes");
        body.Span(2);
        for (int k = 0; k < 3; ++k) {
            nodes.Row();
            AddNodeField(nodes, fmt::format("Node {}", k + 1), draft_.nodes[k]);
        }

        ui::Form offsets = body.Row().Group("Element-end offset");
        body.Span(2);
        offsets.Row().Skip().Label("X").Label("Y").Label("Z");
        // Rows are nodes and columns are axes, as in draft_.offsets. The field for k = 1 and axis
        // = 2 is in the row "from Node 2" and is named "Z 2", since the header labels are not part
        // of the field.
        for (int k = 0; k < 3; ++k) {
            offsets.Row(fmt::format("from Node {}", k + 1));
            for (int axis = 0; axis < 3; ++axis) {
                offsets.OptionalNumber(draft_.offsets[k][axis])
                    .Named(fmt::format("{} {}", kAxes[axis], k + 1))
                    .Width(kNumberWidth)
                    .OnChange(edit);
            }
        }

        ui::Form hds = body.Row().Group("Damper element HD");
        body.Span(2);
        hds.Row();
        AddHdField(hds, "Damper HD", draft_.damperHd, HdComponent::TranslationalDamping);
        // Asked of the draft each time, so the field can open or close when the damper type below
        // is changed.
        AddHdField(hds, "Spring HD", draft_.springHd, HdComponent::Translation, [this] { return draft_.HasSpring(); });
        // The three radio buttons share one enum value in the draft, so choosing one releases the
        // others.
        hds.Row().Radio("Maxwell", ui::Option(draft_.damper, ToggleDamper::Maxwell));
        hds.Radio("Voigt", ui::Option(draft_.damper, ToggleDamper::Voigt));
        hds.Radio("Dashpot", ui::Option(draft_.damper, ToggleDamper::Dashpot));

        ui::Form arm = body.Row().Group("Arm-element");
        body.Span(2);
        arm.Row();
        AddHdField(arm, "Axial HD", draft_.axialHd, HdComponent::Axial);
        // Flexural stiffness and inner angle both hang on the inner link, so the two conditions
        // have to be kept alike.
        AddHdField(arm, "Flexural HD", draft_.flexuralHd, HdComponent::BendingXz,
                   [this] { return draft_.HasInnerLink(); });
        arm.Row("Arm length=").Number(draft_.armLength, 0.0F, 1e10F).OnChange(edit);
        arm.Check("Arched arm elements", draft_.arched).Span(2);

        body.Row("Self-weight =").OptionalNumber(draft_.selfWeight).Width(kNumberWidth).OnChange(edit);
        body.Row("Inner R link =").OptionalNumber(draft_.innerLink).Width(kNumberWidth).OnChange(edit);
        // Limited to 45 to 90 degrees, and open only while the draft has an inner link.
        body.Row("Inner angle =").Number(draft_.innerAngle, 45.0F, 90.0F).OnChange(edit).EnabledWhen([this] {
            return draft_.HasInnerLink();
        });
        // Given as a closure and not as fixed text, so the units come from the draft whenever the
        // note is drawn up.
        body.Row().Note([this] { return draft_.UnitText(); });

        ui::Form options = body.Row().Box();
        body.Span(2);
        options.Row().Check("Ignore goemetrical nonlinearity", draft_.noNonlinearity);
        options.Check("Arm direction vector based on fixed length", draft_.fixedArm);
        options.Row().Check("Damper direction vector based on fixed length", draft_.fixedDamper);
        options.Check("Output results", draft_.output);
        options.Row().Check("Excluded in calculation", draft_.excluded);
    }

private:
    ToggleDraft draft_;
};

}  // namespace

bool EditToggle(CKovraApp& app, RecordOpening opening, QWidget* parent) {
    CToggleDlg dialog(app, opening, parent);
    return dialog.Run();
}

}  // namespace kovra::app
