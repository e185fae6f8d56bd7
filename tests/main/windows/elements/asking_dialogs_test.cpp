/*
 * Opens each listed element dialog on a model of its own and leaves it by each way that asks,
 * first untouched and then with one edit made. A table supplies the model, the call that opens the
 * dialog, the edit and the ways, and a single test loops over it. The scripted user answers No and
 * then Yes, and the texts it recorded show how often it was asked. At the end the model bytes and
 * the change flags are compared with those taken before the dialog was opened.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "main/windows/elements/element_dialogs.h"
#include "main/windows/structure/structure_dialogs.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"
#include "support/files.h"
#include "ui/findings.h"
#include "ui_support/gui_test.h"

// Every dialog that asks before it drops an edit: Cancel, the Esc key and the close box, with an edit made, ask
// once whether to discard it; No goes back to the dialog, Yes closes it and the model stays as it was. Untouched, each
// way closes without a question.

namespace kovra::test {
namespace {

enum class Way { CancelButton, EscapeKey, CloseBox };

// Names the way in the trace of a failure, since the loop runs many combinations through the same
// checks.
const char* NameOf(Way way) {
    switch (way) {
        case Way::CancelButton: return "Cancel";
        case Way::EscapeKey: return "Esc";
        case Way::CloseBox: return "close box";
    }
    // Reached only by a value outside the enum; without it such a value would run off the end of
    // the function.
    return "";
}

// The ways reach the dialog by different routes: a button click, a key event that QDialog turns
// into reject(), and a close event. A dialog can therefore ask on one and not on another.
void Close(QDialog& dialog, Way way) {
    switch (way) {
        case Way::CancelButton: StandardButton(dialog, QDialogButtonBox::Cancel).click(); break;
        case Way::EscapeKey: QTest::keyClick(&dialog, Qt::Key_Escape); break;
        case Way::CloseBox: dialog.close(); break;
    }
}

// One row of the table. The edit must make a change that the dialog notices, or no question comes;
// ways holds only those on which this dialog asks, so a dialog without a Cancel button must not
// list it.
struct AskingDialog {
    std::string name;
    std::string model;
    std::function<bool(app::CKovraApp&)> open;
    std::function<void(QDialog&)> edit;
    std::vector<Way> ways;
};

const std::vector<AskingDialog>& AskingDialogs() {
    // Copied into the rows, so it need not outlive the first call.
    const std::vector<Way> kAll{Way::CancelButton, Way::EscapeKey, Way::CloseBox};
    // Built once, on the first call, and kept, so the returned reference stays valid.
    static const std::vector<AskingDialog> dialogs{
        {"link", "tests/verification/models/space_truss/space_truss.DAT",
         [](app::CKovraApp& app) { return app::EditLink(app, app::RecordOpening::Edit(1), nullptr); },
         [](QDialog& shown) { Enter(shown, "Damping he=", "0.05"); }, kAll},
        {"joint panel", "tests/verification/models/joint_panel/joint_panel.DAT",
         [](app::CKovraApp& app) { return app::EditPanel(app, app::RecordOpening::Edit(0), nullptr); },
         [](QDialog& shown) { Enter(shown, "Element damping he=", "0.05"); }, kAll},
        {"floor",
         "data/Sample/Sample_S12.DAT",
         [](app::CKovraApp& app) { return app::EditFloor(app, app::RecordOpening::Edit(2), nullptr); },
         [](QDialog& shown) { Click(shown, "False floor"); },
         {Way::EscapeKey, Way::CloseBox}},
        // The dialogs of the members and the nodes have no Cancel, and their Esc drops an edit without a word.
        {"column",
         "data/Sample/Sample_S12.DAT",
         [](app::CKovraApp& app) { return app::EditColumn(app, app::RecordOpening::Edit(0), nullptr); },
         [](QDialog& shown) { Enter(shown, "Damping factor he=", "0.05"); },
         {Way::CloseBox}},
        {"beam",
         "data/Sample/Sample_S12.DAT",
         [](app::CKovraApp& app) { return app::EditBeam(app, app::RecordOpening::Edit(0), nullptr); },
         [](QDialog& shown) { Enter(shown, "Damping factor he=", "0.05"); },
         {Way::CloseBox}},
        {"wall",
         "tests/verification/models/wall_cantilever/wall_cantilever.DAT",
         [](app::CKovraApp& app) { return app::EditWall(app, app::RecordOpening::Edit(0), nullptr); },
         [](QDialog& shown) { Enter(shown, "Damping factor he=", "0.05"); },
         {Way::CloseBox}},
        {"cable",
         "tests/verification/models/cable_slack/cable_slack.DAT",
         [](app::CKovraApp& app) { return app::EditCable(app, app::RecordOpening::Edit(0), nullptr); },
         [](QDialog& shown) { Enter(shown, "Element damping he =", "0.05"); },
         {Way::CloseBox}},
        {"isolator",
         "tests/verification/models/isolator_yield/isolator_yield.DAT",
         [](app::CKovraApp& app) { return app::EditIsolator(app, app::RecordOpening::Edit(0), nullptr); },
         [](QDialog& shown) { Enter(shown, "Rubber thickness =", "0.3"); },
         {Way::CloseBox}},
    };
    return dialogs;
}

TEST_F(GuiTest, EveryDialogThatAsksBeforeDroppingAnEditAsksOnEachWayOut) {
    for (const AskingDialog& asking : AskingDialogs()) {
        for (const Way way : asking.ways) {
            SCOPED_TRACE(asking.name + ", " + NameOf(way));
            // A new app for each way, so the recorded texts start empty and a count of 1 means
            // that this very closing asked.
            TestApp app;
            ASSERT_FALSE(app.Open("Model", SourceFileText(asking.model)).empty()) << app.Log();
            // Taken as bytes before the first opening, so that a change to any part of the model
            // shows, not only to the edited field.
            const Bytes before = ModelBytes(app->store.model);
            const auto changes = app->store.changes;
            // Starts as true, so the check at the end holds only if the opening call has run and
            // returned false.
            bool written = true;
            // First run, with nothing edited: the dialog must close at once and leave the list of
            // texts empty.
            WithDialogs([&] { written = asking.open(*app); }, {[&](QDialog& shown) {
                            Close(shown, way);
                            EXPECT_FALSE(shown.isVisible()) << "untouched: closed without a question";
                        }});
            EXPECT_TRUE(app.user.texts.empty());
            WithDialogs([&] { written = asking.open(*app); }, {[&](QDialog& shown) {
                            asking.edit(shown);
                            // The answer has to be set before the closing, because the question is
                            // asked and answered inside that call.
                            app.user.answers = {ui::Answer::No};
                            Close(shown, way);
                            // Stops the callback before back() is read from a list that may be
                            // empty.
                            ASSERT_EQ(app.user.texts.size(), 1U) << "asked once";
                            EXPECT_EQ(app.user.texts.back(), ui::kDiscardChangesQuestion);
                            EXPECT_TRUE(shown.isVisible()) << "answered No: back to the dialog";
                            // The dialog is still open with the same edit, so the same way out
                            // asks again, which brings the count to 2.
                            app.user.answers = {ui::Answer::Yes};
                            Close(shown, way);
                            EXPECT_EQ(app.user.texts.size(), 2U);
                            EXPECT_FALSE(shown.isVisible()) << "answered Yes: closed";
                        }});
            EXPECT_FALSE(written);
            // Compared inside EXPECT_TRUE, so a failure does not print the bytes of two whole
            // models.
            EXPECT_TRUE(ModelBytes(app->store.model) == before);
            EXPECT_EQ(app->store.changes, changes);
        }
    }
}

}  // namespace
}  // namespace kovra::test
