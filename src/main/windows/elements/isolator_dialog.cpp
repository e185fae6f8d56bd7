#include "main/elements/isolator_draft.h"
#include "main/windows/elements/element_dialog.h"
#include "main/windows/elements/element_dialogs.h"

namespace kovra::app {
namespace {

class CIsolatorDlg final : public ElementDialog<IsolatorRecord> {
public:
    CIsolatorDlg(CKovraApp& app, RecordOpening opening, QWidget* parent)
        : ElementDialog(app, draft_, parent), draft_(app, opening) {
        ShowCaption();
        ui::Form& body = Body();
        AddNameField(body, "Element name");
        const auto edit = [this] { Edited(); };

        ui::Form nodes = body.Row().Group("Element-end node (base node can be left out)");
        body.Span(2);
        nodes.Row();
        AddNodeField(nodes, "Top node", draft_.topNode);
        AddNodeField(nodes, "Base node", draft_.baseNode);

        ui::Form hds = body.Row().Group("Stiffness HD");
        body.Span(2);
        hds.Row("Axial").Choice(draft_.axialHd.row, draft_.axialHd.list.entries).Named("Axial").OnChange(edit);
        hds.Row("Lateral").Choice(draft_.lateralHd.row, draft_.lateralHd.list.entries).Named("Lateral").OnChange(edit);

        ui::Form damping = body.Row().Group("Element damping");
        body.Span(2);
        damping.Row("Axial stiffness").Number(draft_.axialDamping, 0.0F, 0.5F).OnChange(edit);
        damping.Radio("in damping factor", ui::Option(draft_.inCoefficient, false)).OnChange(edit);
        damping.Row("Lateral stiff.").Number(draft_.lateralDamping, 0.0F, 0.5F).OnChange(edit);
        damping.Radio("in coefficient", ui::Option(draft_.inCoefficient, true)).OnChange(edit);

        body.Row("Rubber thickness =").Number(draft_.thickness, 0.0F, 1e16F).OnChange(edit);
        ui::Form zones = body.Row().Group("Rigid-zone");
        body.Span(2);
        zones.Row("rt").Number(draft_.rt, 0.0F, 1e16F).OnChange(edit);
        zones.Label("rb").Number(draft_.rb, 0.0F, 1e16F).OnChange(edit).EnabledWhen([this] {
            return draft_.HasBase();
        });

        ui::Form options = body.Row().Box();
        body.Span(2);
        options.Row().Check("Excluded in calculation", draft_.excluded);
        options.Check("No contribution to initial load", draft_.noInitialLoad);
        options.Row().Check("Non-relevant to story", draft_.noStory).EnabledWhen([this] { return draft_.HasFloors(); });
        options.Check("F-D hysteresis damper", draft_.damper);
        options.Row().Check("Ignore rigid zone effect", draft_.ignoreRigidZone);
        options.Check("Output element results", draft_.outputElement);
        options.Row().Check("Output sub-spring results", draft_.outputSprings);
    }

private:
    IsolatorDraft draft_;
};

}  // namespace

bool EditIsolator(CKovraApp& app, RecordOpening opening, QWidget* parent) {
    CIsolatorDlg dialog(app, opening, parent);
    return dialog.Run();
}

}  // namespace kovra::app
