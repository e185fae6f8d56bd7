/*
 * Edits one floor load through a draft and stores the result in the load table. Entries write to
 * the draft, most of them then renewing the verdict on the message line, and the sketch draws the
 * draft's current item. There are three ways out: OK goes through Finish, the close box and Escape
 * go through closeEvent, and Delete stores the table's block without the load. The table is
 * written only by Finish and DeleteLoad, so until then an edit can be dropped.
 */
#include "main/windows/loads/floor_load_dialog.h"

#include <fmt/format.h>

#include <QCloseEvent>
#include <QKeyEvent>

#include "main/windows/loads/floor_load_sketch.h"

namespace kovra::app {
namespace {

constexpr std::string_view kCaption = "KOVRA Program Message";
constexpr std::string_view kNotAccepted = "Floor area not accepted!";

std::vector<std::string> Counts() {
    std::vector<std::string> counts;
    // The texts run from "0" to "8", so the index in the list is the number of beams itself.
    for (char c = '0'; c <= '8'; ++c) counts.emplace_back(1, c);
    return counts;
}

}  // namespace

CFloorLoadDlg::CFloorLoadDlg(CKovraApp& app, StaticLoadTable& table, const LoadItem& item, std::optional<int> row,
                             QWidget* parent)
    : FormDialog(
          fmt::format("KOVRA - Viewing and editing floor-distributed load ({})", table.Block().head.title.View()),
          parent, QDialogButtonBox::Ok),
      app_(app),
      table_(table),
      draft_(app.store.model, table.Block(), item, row) {
    setObjectName("floor load");
    const auto react = [this] { ShowAcceptance(); };
    const auto byFrames = [this] { return !draft_.byCornerNodes; };
    std::vector<std::string> lastFloors = draft_.FloorNames();
    // "No select" comes after the real floors, so its index equals their number: with 5 floors
    // they are 0 to 4 and it is 5.
    const int noLastFloor = static_cast<int>(lastFloors.size());
    lastFloors.emplace_back("No select");

    ui::Form area = Body().Row().Group("Floor area");
    area.Row("Floor").Skip().Choice(draft_.firstFloor, draft_.FloorNames()).Named("first floor").OnChange(react);
    area.Choice(draft_.floorSeparator, {"&", "~", ":"})
        .Named("floor separator")
        .VisibleWhen(byFrames)
        .EnabledWhen([this] { return draft_.SpansFloors(); })
        .OnChange(react);
    // The draft marks a missing last floor with a negative value, which a list cannot select. The
    // binding translates both ways: with 5 floors, a negative value shows as index 5, and choosing
    // 5 stores kNoLastFloor.
    area.Skip()
        .Choice({[this, noLastFloor] { return draft_.lastFloor < 0 ? noLastFloor : draft_.lastFloor; },
                 [this, noLastFloor](int chosen) {
                     draft_.lastFloor = chosen == noLastFloor ? FloorLoadDraft::kNoLastFloor : chosen;
                 }},
                lastFloors)
        .Named("last floor")
        .VisibleWhen(byFrames)
        .OnChange(react);
    // Labels the corner nodes in 4-corner mode and gives an empty text otherwise. The callback
    // keeps a string_view, so the name must be a literal or something else that outlives the form.
    const auto cornerLabel = [this](std::string_view name) {
        return [this, name] { return draft_.byCornerNodes ? std::string(name) : std::string(); };
    };
    area.Row("X-frame").Label(cornerLabel("N1")).Choice(draft_.firstXFrame, draft_.XFrameNames()).Named("first X");
    area.OnChange(react);
    area.Choice(draft_.xSeparator, {"-", "~", ":"}).Named("X separator").VisibleWhen(byFrames).OnChange(react);
    area.Label(cornerLabel("N4")).Choice(draft_.lastXFrame, draft_.XFrameNames()).Named("last X").OnChange(react);
    area.Row("Y-frame").Label(cornerLabel("N1")).Choice(draft_.firstYFrame, draft_.YFrameNames()).Named("first Y");
    area.OnChange(react);
    area.Choice(draft_.ySeparator, {"-", "~", ":"}).Named("Y separator").VisibleWhen(byFrames).OnChange(react);
    area.Label(cornerLabel("N4")).Choice(draft_.lastYFrame, draft_.YFrameNames()).Named("last Y").OnChange(react);
    area.Row().Check("in 4-corner node", draft_.byCornerNodes).OnChange(react);

    ui::Form beams = Body().Row().Group("Secondary beam");
    beams.Row("X-direction").Choice(draft_.xSubBeams, Counts()).OnChange(react);
    beams.Row("Y-direction").Choice(draft_.ySubBeams, Counts()).OnChange(react);
    // The weight counts for secondary beams alone, so it is open once either direction has one.
    beams.Row("Unit weight=").Number(draft_.subBeamLoad).EnabledWhen([this] {
        return draft_.xSubBeams != 0 || draft_.ySubBeams != 0;
    });
    Body().Row().Note([this] { return draft_.UnitText(); });

    ui::Form space = Body().Row().Group("Area space");
    const auto hasMargins = [this] { return draft_.HasMargins(); };
    space.Row()
        .Radio("Spaced-floor", ui::Option(draft_.offsets, false))
        .EnabledWhen(hasMargins)
        .Radio("Load offset", ui::Option(draft_.offsets, true))
        .EnabledWhen(hasMargins);
    space.OnChange(react);
    space.Row("X1").Number(draft_.margins[0]).OnChange(react);
    space.Label("X2").Number(draft_.margins[1]).OnChange(react);
    space.Row("Y1").Number(draft_.margins[2]).OnChange(react);
    space.Label("Y2").Number(draft_.margins[3]).OnChange(react);

    Body().Row("Unit-area load =").Number(draft_.areaLoad).OnChange(react);
    Body().Row().Check("Load effect at corner-node only", draft_.cornerNodesOnly).OnChange(react);
    // The sketch asks for the item whenever it paints and so follows edits that are not stored
    // yet; the form's refresh only has to request a repaint.
    auto* sketch = new CFloorLoadSketch(
        app.store.model, [this] { return draft_.Item(); }, table.Block().head.units, this);
    Body().Row().Widget(sketch, true, [sketch] { sketch->update(); }).Span(3);
    AddButton("Delete", [this] { DeleteLoad(); });
    // Gives the verdict on the opening state too, before anything has been edited.
    ShowAcceptance();
}

void CFloorLoadDlg::ShowAcceptance() {
    if (draft_.IsAccepted())
        ShowDialogNote("");
    else
        ShowDialogMessage(kNotAccepted);
}

ui::CommitResult CFloorLoadDlg::Finish() {
    // Acceptance is judged before the check for changes, so an area that is not accepted brings up
    // the question even if nothing was edited. Yes closes without storing; any other answer
    // returns to the form.
    if (!draft_.IsAccepted()) {
        const bool discard =
            app_.prompter.Ask({"The floor load data not accepted!\nThe data not accepted!\nYou select Yes to discard "
                               "the data,\nor answer No back to editing.",
                               ui::Buttons::YesNo, ui::Icon::Warning, std::string(kCaption)}) == ui::Answer::Yes;
        return discard ? ui::CommitResult::Unchanged : ui::CommitResult::Stay;
    }
    // An untouched load leaves here, before its values are checked and without a write to the
    // table.
    if (!draft_.IsChanged()) return ui::CommitResult::Unchanged;
    if (const std::string_view fault = draft_.ValueFault(); !fault.empty()) {
        ShowDialogMessage(fault);
        return ui::CommitResult::Stay;
    }
    // Stored() gets the table's current block and returns the one with this load in it, which then
    // replaces the old.
    table_.Store(draft_.Stored(table_.Block()));
    return ui::CommitResult::Written;
}

void CFloorLoadDlg::closeEvent(QCloseEvent* event) {
    // The question comes only after a change; anything but Yes ignores the event, and the dialog
    // stays open with its edits.
    if (draft_.IsChanged() &&
        app_.prompter.Ask({"Data has been changed!\nDo you want to discard new data?", ui::Buttons::YesNo,
                           ui::Icon::Warning, std::string(kCaption)}) != ui::Answer::Yes) {
        return event->ignore();
    }
    event->accept();
    reject();
}

void CFloorLoadDlg::keyPressEvent(QKeyEvent* event) {
    // QDialog would reject at once on Escape. Going through close() raises closeEvent instead, so
    // the question about changes is asked here too.
    if (event->key() != Qt::Key_Escape) return FormDialog::keyPressEvent(event);
    close();
}

void CFloorLoadDlg::DeleteLoad() {
    if (app_.prompter.Ask({"Sure to delete the floor load?", ui::Buttons::YesNo, ui::Icon::Warning,
                           std::string(kCaption)}) != ui::Answer::Yes) {
        return;
    }
    // A new load is not in the table yet, so there is nothing to take out and dropping the draft
    // is enough.
    if (draft_.IsNew()) return reject();
    table_.Store(draft_.Deleted(table_.Block()));
    // Ends as accepted, since the table has changed, without passing through Finish, which would
    // store the draft again.
    done(QDialog::Accepted);
}

}  // namespace kovra::app
