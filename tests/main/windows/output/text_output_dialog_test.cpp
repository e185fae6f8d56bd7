#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <filesystem>
#include <iostream>

#include "main/app/commands.h"
#include "main/windows/output/text_output_dialog.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"
#include "platform/file.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

class TextOutputDialogTest : public GuiTest {
protected:
    /// Opens a project of the installed samples, or a copy of it elsewhere, and returns its instruction file.
    std::string OpenSample(std::string_view name, bool asInstalled) {
        const std::string installed = app->workFolder + "Sample/" + std::string(name);
        std::string base = installed;
        if (!asInstalled) {
            base = app.folder.Path(name);
            app.folder.Write(std::string(name) + ".DAT", *ReadWholeFile(installed + ".DAT"));
            app.folder.Write(std::string(name) + ".OIF", *ReadWholeFile(installed + ".OIF"));
        }
        app.user.files = {base + ".DAT"};
        app::OnFileOpen(*app);
        EXPECT_EQ(app->projectPath, base) << app.Log();
        return base + ".OIF";
    }

    /// OK, and whether the dialog closed; `change` acts on the open dialog first.
    bool Accept(const std::function<void(app::CTextOutputDlg&)>& change = {}) {
        app::CTextOutputDlg dialog(*app, nullptr);
        dialog.Refresh();
        dialog.show();
        if (change) change(dialog);
        dialog.accept();
        message = Find<QLabel>(dialog, "message").text().toStdString();
        return dialog.result() == QDialog::Accepted;
    }

    TestApp app;
    std::string message;
};

// An untouched OK keeps the file as its author wrote it: the samples' own file names, which the writer would rename,
// and the order of their letters.
TEST_F(TextOutputDialogTest, AnUntouchedOkKeepsTheInstructionsAsTheyWereWritten) {
    for (const bool asInstalled : {true, false}) {
        for (const char* sample : {"Sample_S12", "Sample_SDOF"}) {
            SCOPED_TRACE(std::string(sample) + (asInstalled ? " as installed" : " copied"));
            const std::string path = OpenSample(sample, asInstalled);
            const std::string before = *ReadWholeFile(path);
            EXPECT_TRUE(Accept()) << message;
            EXPECT_EQ(*ReadWholeFile(path), before);
        }
    }
}

// The same over the verification models, each a copy of its folder: the file as written, the model bit for bit and
// unmarked.
TEST_F(TextOutputDialogTest, AnUntouchedOkKeepsEachModelsInstructions) {
    int cases = 0;
    for (const std::string& file : AreaModelFiles()) {
        if (std::filesystem::path(file).parent_path().filename() == "Sample") continue;
        SCOPED_TRACE(file);
        TestApp copy;
        ASSERT_FALSE(OpenModelCopy(copy, file).empty()) << copy.Log();
        copy->store.changes = {};
        const std::string path = copy->projectPath + ".OIF";
        const std::optional<std::string> before = ReadWholeFile(path);
        ASSERT_TRUE(before) << path;
        const Bytes model = ModelBytes(copy->store.model);
        app::CTextOutputDlg dialog(*copy, nullptr);
        dialog.Refresh();
        dialog.show();
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << Find<QLabel>(dialog, "message").text().toStdString();
        EXPECT_EQ(ReadWholeFile(path), before);
        EXPECT_TRUE(ModelBytes(copy->store.model) == model);
        EXPECT_EQ(copy->store.changes, Flags<app::Change>{});
        ++cases;
    }
    EXPECT_GT(cases, 0);
    std::cout << "untouched OK cases: " << cases << '\n';
}

// A hand-written file, with the results of a run that stopped at step 4000 of output interval 4: the dialog shows
// what the file holds, and an untouched OK keeps it byte for byte, in the user's order, names and letters.
TEST_F(TextOutputDialogTest, AnUntouchedOkKeepsAHandWrittenFile) {
    const std::string path = OpenSample("Sample_SDOF", false);
    const std::string written = "Output step 0~0@1\r\nR_Node.KV3/Nd\r\n/* the column */\r\nR_Col.KV3/Cfde";
    app.folder.Write("Sample_SDOF.OIF", written);
    ModelHeader& header = app->Header();
    header.currentStep = 4000;
    header.outputInterval = 4;
    header.statusWord.Set(StatusFlag::StepsRun);
    EXPECT_TRUE(Accept([](app::CTextOutputDlg& dialog) {
        EXPECT_EQ(Find<QLineEdit>(dialog, "Output step").text(), "0");
        EXPECT_EQ(Find<QLineEdit>(dialog, "to").text(), "");
        EXPECT_EQ(Find<QLineEdit>(dialog, "step interval").text(), "1");
    })) << message;
    EXPECT_EQ(*ReadWholeFile(path), written);

    // Nor does it refuse a file of outputs that it has no field for: KV3 reads the file as it stands.
    const std::string modeDamping = "/* the damping of each mode */\nR_Mode.KV3/Mh";
    app.folder.Write("Sample_SDOF.OIF", modeDamping);
    EXPECT_TRUE(Accept()) << message;
    EXPECT_EQ(*ReadWholeFile(path), modeDamping);
    // A file of no output at all is refused as a choice of none.
    app.folder.Write("Sample_SDOF.OIF", "/* nothing yet */\n");
    EXPECT_FALSE(Accept());
    EXPECT_EQ(message, "No output items, or no element selected!");
}

// After a stop at step 1643 the end is no step that anyone typed: an edit of the interval alone adds the step line
// without it, so that a run of all steps is output whole, and the dialog reopens with what the file holds.
TEST_F(TextOutputDialogTest, AnIntervalEditWritesItsLineAloneAndReopensAsWritten) {
    const std::string path = OpenSample("Sample_S12", false);
    const std::string before = *ReadWholeFile(path);
    ModelHeader& header = app->Header();
    header.currentStep = 1643;
    header.outputInterval = 5;
    header.statusWord.Set(StatusFlag::StepsRun);
    EXPECT_TRUE(Accept([](app::CTextOutputDlg& dialog) {
        EXPECT_EQ(Find<QLineEdit>(dialog, "to").text(), "");
        EXPECT_EQ(Find<QLineEdit>(dialog, "to").placeholderText(), "last (1643)");
        EXPECT_EQ(Find<QLineEdit>(dialog, "step interval").text(), "5");
        Screenshot(dialog, "text_output_last_step");
        Enter(dialog, "step interval", "10");
    })) << message;
    EXPECT_EQ(*ReadWholeFile(path), "Output step 0~0@10\n" + before);

    // A longer run since then: the dialog still shows the file's steps.
    header.currentStep = 6000;
    header.statusWord.Set(StatusFlag::StepsRun);
    EXPECT_TRUE(Accept([](app::CTextOutputDlg& dialog) {
        EXPECT_EQ(Find<QLineEdit>(dialog, "Output step").text(), "0");
        EXPECT_EQ(Find<QLineEdit>(dialog, "to").text(), "");
        EXPECT_EQ(Find<QLineEdit>(dialog, "step interval").text(), "10");
        Enter(dialog, "to", "3000");
    })) << message;
    EXPECT_EQ(*ReadWholeFile(path), "Output step 0~3000@10\n" + before);
}

// A change is written into a copy of a sample, and refused for the sample itself, which stays as installed.
TEST_F(TextOutputDialogTest, ChangedInstructionsAreWrittenExceptOverASample) {
    const auto tickEnergy = [](app::CTextOutputDlg& dialog) { Click(dialog, "Output for energy"); };
    const std::string installed = OpenSample("Sample_SDOF", true);
    const std::string before = *ReadWholeFile(installed);
    EXPECT_FALSE(Accept(tickEnergy));
    EXPECT_EQ(message, "The output of a sample cannot be changed: save the project as another first!");
    EXPECT_EQ(*ReadWholeFile(installed), before);

    const std::string copy = OpenSample("Sample_SDOF", false);
    EXPECT_TRUE(Accept(tickEnergy)) << message;
    EXPECT_NE(ReadWholeFile(copy)->find("R_Energy.KV3/Y"), std::string::npos) << *ReadWholeFile(copy);
}

// Results that are ticked while the list has nothing of their kind selected are not left out without a word.
TEST_F(TextOutputDialogTest, TickedResultsWithoutItemsKeepTheDialogOpen) {
    const std::string copy = OpenSample("Sample_S12", false);
    const std::string before = *ReadWholeFile(copy);
    const auto tickFloors = [](app::CTextOutputDlg& dialog) {
        Find<QTabWidget>(dialog, "pages").setCurrentIndex(1);
        Click(dialog, "Lateral displacement");
    };
    EXPECT_FALSE(Accept(tickFloors));
    EXPECT_EQ(message, "No floor selected for the results ticked!");
    EXPECT_EQ(*ReadWholeFile(copy), before);
}

}  // namespace
}  // namespace kovra::test
