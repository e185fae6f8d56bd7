#include "main/windows/events/multi_event_dialog.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <filesystem>

#include "main/app/commands.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"
#include "support/files.h"
#include "ui_support/gui_test.h"

// The multi-event dialog over a copy of the sample oscillator, a project of one event.

namespace kovra::test {
namespace {

namespace fs = std::filesystem;

class MultiEventDialogTest : public GuiTest {
protected:
    /// Opens a copy of the sample's folder, so that its records are found beside it.
    void OpenSample(std::string_view relative) {
        OpenFolderCopy(app, SourcePath(relative));
        ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
        app->store.changes = {};
    }

    TestApp app;
};

// Cancel leaves the events as they were, whatever was edited in the list.
TEST_F(MultiEventDialogTest, TheMultiEventDialogIsCancelledWithItsButton) {
    OpenSample("data/Sample/Sample_SDOF.DAT");
    const Bytes before = ModelBytes(app->store.model);
    app::CMultiEventDlg dialog(*app, nullptr);
    WithDialogs([&] { EXPECT_FALSE(dialog.Run()); }, {[&](QDialog& shown) {
                    Click(shown, "Add event");
                    EXPECT_EQ(Find<QListWidget>(shown, "events").count(), 2);
                    Screenshot(shown, "multi_event_control");
                    StandardButton(shown, QDialogButtonBox::Cancel).click();
                }});
    EXPECT_TRUE(ModelBytes(app->store.model) == before);
    EXPECT_FALSE(fs::exists(app->projectPath + "_E1.BDF"));
}

// The kind of a project's one event is its analysis function: the kind button waits for a second event.
TEST_F(MultiEventDialogTest, TheKindOfTheOneEventIsChosenOnlyWithASecond) {
    OpenSample("data/Sample/Sample_SDOF.DAT");
    app::CMultiEventDlg dialog(*app, nullptr);
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    EXPECT_FALSE(Find<QAbstractButton>(shown, "Static event").isEnabled());
                    Click(shown, "Add event");
                    EXPECT_TRUE(Find<QAbstractButton>(shown, "Static event").isEnabled());
                }});
}

}  // namespace
}  // namespace kovra::test
