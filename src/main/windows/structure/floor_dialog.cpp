/*
 * Builds the form for one floor over a FloorDraft. Fields are bound to members of the draft, so
 * input lands there first and the base class commits it from Finish. The conditions read the same
 * draft, which is how a radio button opens or closes the fields that depend on it.
 */
#include "main/structure/floor_draft.h"
#include "main/windows/structure/draft_dialog.h"
#include "main/windows/structure/structure_dialogs.h"
#include "ui/form_dialog.h"

namespace kovra::app {
namespace {

using ui::Option;

class CFloorDlg final : public DraftDialog<FloorDraft> {
public:
    CFloorDlg(CKovraApp& app, RecordOpening opening, QWidget* parent) : DraftDialog(app, opening, parent) {
        ui::Form& body = Body();
        // Checked on leaving the field, so the user hears of a bad name before pressing OK.
        body.Row("Floor name").Text(draft_.name, 7).OnLeave([this] { ShowDialogMessage(draft_.CheckName()); });
        body.Row("Floor level Z=").Number(draft_.level);
        body.Row("Load distribution factor =").Number(draft_.loadFactor);
        body.Row("Displacement mode Df =").Number(draft_.dispFactor);
        ui::Form offsets = body.Row().Group("Floor level offset");
        body.Span(2);
        offsets.Row("Up offset=").Number(draft_.upOffset);
        offsets.Label("Down offset=").Number(draft_.downOffset);

        ui::Form centre = body.Row().Group("FCP to evaluate floor displacement");
        body.Span(2);
        using Centre = FloorDraft::Centre;
        centre.Row().Radio("At gravity center", Option(draft_.centre, Centre::AtGravityCentre));
        centre.Radio("Overlap supernode", Option(draft_.centre, Centre::AtSupernode));
        centre.Radio("User input", Option(draft_.centre, Centre::Given));
        // Shared by X and Y: both can be typed only under "User input" and are disabled for the
        // other two centres.
        const auto given = [this] { return draft_.centre == Centre::Given; };
        centre.Row("X=").OptionalNumber(draft_.centreX).EnabledWhen(given);
        centre.Label("Y=").OptionalNumber(draft_.centreY).EnabledWhen(given);

        ui::Form kind = body.Row().Box();
        body.Span(2);
        // Both buttons stand on the one flag, read inverted here. Switching this one on and the
        // other off each store false, so the order in which the two are notified does not matter.
        kind.Row().Radio("Real floor", ui::Binding<bool>([this] { return !draft_.isFalse; },
                                                         [this](bool on) { draft_.isFalse = !on; }));
        kind.Radio("False floor",
                   ui::Binding<bool>([this] { return draft_.isFalse; }, [this](bool on) { draft_.isFalse = on; }));
        // The phrase is split around the combo, which opens only while the floor is marked false.
        kind.Label("(slave floor of")
            .Choice(draft_.masterRow, draft_.MasterChoices())
            .Named("master")
            .EnabledWhen([this] { return draft_.isFalse; });
        kind.Label(")");
        body.Row().Note([this] { return draft_.UnitText(); }).Named("unit");
        // Passed as a callable, so the draft is asked in its state at closing, not as it was
        // opened.
        AskBeforeClosing([this] { return draft_.AsksBeforeClosing(); }, app.prompter);
    }
};

}  // namespace

bool EditFloor(CKovraApp& app, RecordOpening opening, QWidget* parent) {
    CFloorDlg dialog(app, opening, parent);
    return dialog.Run();
}

}  // namespace kovra::app
