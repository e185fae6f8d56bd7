/*
 * Tests the draft behind the external load dialog, which takes a load file's name and scale and,
 * on commit, checks the head of the file and stores what it found in the model header. The fixture
 * opens a prepared model from its own folder, so a test can write load files beside the project
 * and commit them. Results are read from the commit outcome, the header and the change marks. The
 * later tests also run the data preparation, to show that the name and the analysis kind survive
 * it.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/runs.h"
#include "main/control/external_load.h"
#include "main/control/general_control.h"
#include "main/control/loading_points.h"
#include "main_support/test_app.h"
#include "shared/text/characters.h"

namespace kovra::app {
namespace {

namespace fs = std::filesystem;
using test::TestApp;
using ::testing::HasSubstr;
using ui::CommitResult;

// Works on a copy of the verification model, so the load files and the saves of a test do not
// touch the source tree.
class ExternalLoad : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path from(test::SourcePath("tests/verification/models/external_loading/external_loading.DAT"));
        // The whole folder is copied, not just the .DAT: the project names a load file, ld.txt,
        // that is looked up beside it.
        for (const auto& entry : fs::directory_iterator(from.parent_path())) {
            fs::copy_file(entry.path(), fs::path(app.folder.Path()) / entry.path().filename());
        }
        app.user.files = {app.folder.Path("external_loading.DAT")};
        OnFileOpen(*app);
        // A fatal failure in SetUp keeps the test body from running on a model that was not
        // prepared.
        ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
        // Marks left by the opening are dropped, so those a test finds come from its own commits.
        app->store.changes = {};
    }

    TestApp app;
};

TEST_F(ExternalLoad, TheHeadOfANewFileIsCheckedAsTheAnalysisChecksIt) {
    struct Case {
        const char* content;
        std::string_view message;  ///< empty: taken
        std::int32_t channels = 0;
        float lengthScale = 1;
    };
    // A head without a unit line is taken with length scale 1, while centimetres give 0.01. A unit
    // line without a length, a missing or zero channel count, and a head with no data after it are
    // each refused.
    const Case cases[] = {
        {"data channel 3\n-.5 1 2\n", {}, 3},
        {"unit: kN cm\ndata channel 2\n1 2\n", {}, 2, 0.01F},
        {"unit: kN\ndata channel 2\n1 2\n", kFileLacksUnits},
        {"unit: kN m\ndata channel 2\n", kBadFileStructure},
        {"unit: kN m\ndata channel 0\n1 2\n", kBadFileStructure},
        {"unit: kN m\n1 2\n", kBadFileStructure},
    };
    for (const Case& c : cases) {
        app.folder.Write("load.ELD", c.content);
        const ModelHeader before = app->Header();
        ExternalLoadDraft draft(*app);
        draft.name = "load.ELD";  // beside the project
        const auto outcome = draft.Commit();
        EXPECT_EQ(outcome.message, c.message) << c.content;
        if (!c.message.empty()) {
            EXPECT_EQ(outcome.result, CommitResult::Stay);
            // Comparing the bytes covers the whole header: a refused file must not leave a channel
            // count or a scale behind.
            EXPECT_EQ(std::memcmp(&before, &app->Header(), sizeof before), 0) << c.content;
            continue;
        }
        ASSERT_EQ(outcome.result, CommitResult::Written) << c.content;
        EXPECT_EQ(app->store.model.inputFileNames[InputFile::LD], app.folder.Path("load.ELD"));
        EXPECT_EQ(app->Header().ldChannels, c.channels);
        EXPECT_EQ(app->Header().inputLengthScales[InputFile::LD], c.lengthScale);
        // The data are the last line.
        const std::string_view content(c.content);
        // The search starts before the closing newline and so finds the one that ends the head. In
        // the first case the content has 23 characters: the search from 21 finds the newline at
        // 14, and the data start at 15.
        EXPECT_EQ(app->Header().inputPositions[InputFile::LD], content.rfind('\n', content.size() - 2) + 1);
        EXPECT_EQ(app->Header().loadControl.stepSize, 1.0);
        // With load.ELD still stored, the next case would commit the same name, which counts as
        // unchanged and is not read again.
        app->store.model.inputFileNames[InputFile::LD] = "ld.txt";
    }
}

// The analysis reads the file by the path at which it was found; the dialog shows the name as typed and written.
TEST_F(ExternalLoad, TheFileIsShownByTheNameTyped) {
    ASSERT_EQ(app->store.model.inputFileNames[InputFile::LD], app.folder.Path("ld.txt"));
    EXPECT_EQ(ExternalLoadDraft(*app).name, "ld.txt");
    app.folder.Write("load.ELD", "unit: kN m\ndata channel 2\n1 2\n");
    {
        ExternalLoadDraft draft(*app);
        draft.name = "load.ELD";
        ASSERT_EQ(draft.Commit().result, CommitResult::Written);
    }
    for (const char* stage : {"after OK", "after the preparation"}) {
        ExternalLoadDraft draft(*app);
        EXPECT_EQ(draft.name, "load.ELD") << stage;
        EXPECT_EQ(draft.Commit().result, CommitResult::Unchanged) << stage;
        // Run at the end of the pass, so the first pass sees what the commit stored and the second
        // what the preparation left.
        ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
    }
    EXPECT_THAT(app.folder.Read("external_loading.DAT"), HasSubstr("LD file = load.ELD"));
}

TEST_F(ExternalLoad, NamesAndScales) {
    for (const auto& [name, message] : {std::pair("", kFileRequired), std::pair("missing.ELD", kFileNotExisting)}) {
        ExternalLoadDraft draft(*app);
        draft.name = name;
        EXPECT_EQ(draft.Commit().message, message);
    }
    std::string name = app->store.model.inputFileNames[InputFile::LD];
    // The stored name is a full path; in capitals it still counts as the same file, so the
    // comparison ignores case.
    for (char& c : name) c = kovra::ToUpper(c);
    ExternalLoadDraft draft(*app);
    draft.name = name;
    EXPECT_EQ(draft.Commit().result, CommitResult::Unchanged) << "the stored file is not read again";
    // A scale of zero is not an error: it is stored as the factor 1.
    draft.scale = 0;
    ASSERT_EQ(draft.Commit().result, CommitResult::Written);
    EXPECT_EQ(app->Header().ldFactor, 1);
    EXPECT_TRUE(app->store.changes.Has(Change::ControlData));
}

// The load file and its points are named in this dialog, which the settings open for an external loading only: the
// general control takes the kind on a model that names no load file yet, and this dialog then asks for one. Named,
// the file makes the preparation read an external loading.
TEST(ExternalLoadChoice, TheKindIsChosenBeforeItsFileIsNamed) {
    TestApp app;
    app.Open("P", kv1::test::kPortal);
    ASSERT_TRUE(app->store.model.inputFileNames[InputFile::LD].empty());
    GeneralControl general(app->store, app->prompter);
    // ChooseFunction takes a row of the function list, so the row is looked up by kind and does
    // not depend on the list's order.
    const auto row = std::ranges::find(kAnalysisFunctions, AnalysisFlag::ExternalLoading) - kAnalysisFunctions.begin();
    EXPECT_EQ(general.ChooseFunction(static_cast<int>(row)), "");
    EXPECT_EQ(general.Commit(), "");
    ASSERT_TRUE(app->Header().IsExternalLoading());

    ExternalLoadDraft draft(*app);
    EXPECT_EQ(draft.name, "");
    EXPECT_EQ(draft.Commit().message, kFileRequired);
    app.folder.Write("load.ELD", "unit: kN m\ndata channel 1\n0\n1\n");
    draft.name = "load.ELD";
    ASSERT_EQ(draft.Commit().result, CommitResult::Written);
    LoadingPointsDraft points(*app, PointList::Ld);
    ASSERT_TRUE(points.Add());
    points.nodeRow = 2;  // N3
    points.dofRow = 0;   // TX
    ASSERT_EQ(points.Commit(), CommitResult::Written);
    ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
    // A preparation can succeed and still turn the model into another kind, so its success alone
    // does not prove this.
    EXPECT_TRUE(app->Header().IsExternalLoading()) << app.folder.Read("P.DAT");
}

}  // namespace
}  // namespace kovra::app
