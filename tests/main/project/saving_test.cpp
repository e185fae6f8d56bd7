/*
 * Checks when edits reach the source data file: before KV1 runs, at exit, before a new model
 * replaces an unnamed one, and after a save that failed. Each test drives the commands with
 * scripted answers and file names, then reads the project folder to see what was written.
 */
#include <gmock/gmock.h>

#include "kv1/run/sample_sources.h"
#include "main/project/commands.h"
#include "main/project/source_files.h"
#include "main/project/workspace.h"
#include "main_support/test_app.h"

namespace kovra::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr std::string_view kThreeModes = "required modes to extract = 3";

// A change of control data alone is given to the binary data file, for KV2, and must still reach the source data
// file, which is all that KV1 reads.
TEST(Saving, ControlDataThatOnlyTheBinaryFileHasAreSavedBeforeKv1AndAtExit) {
    // The calculation must succeed while P.DAT still lacks the new mode count; otherwise the later
    // checks would prove nothing.
    TestApp app;
    app.Open("P", kv1::test::kPortal);
    app->Header().modeCount = 3;
    app->MarkEventChanged();
    app::OnCalculation(*app);
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    ASSERT_THAT(app.folder.Read("P.DAT"), Not(HasSubstr(kThreeModes)));

    // Marking the model data makes preprocessing due. The count in the header must also survive
    // KV1 reading the file again.
    app->store.MarkChanged(app::Change::ModelData);
    app::OnPreprocessing(*app);
    EXPECT_THAT(app.folder.Read("P.DAT"), HasSubstr(kThreeModes));
    EXPECT_EQ(app->Header().modeCount, 3);

    app->Header().modeCount = 2;
    app->MarkEventChanged();
    app::OnCalculation(*app);
    app.user.answers = {ui::Answer::Yes};
    ASSERT_TRUE(app::CloseWorkspace(*app));
    EXPECT_THAT(app.folder.Read("P.DAT"), HasSubstr("required modes to extract = 2"));
}

TEST(Saving, EditsOfAModelWithoutANameAreOfferedASaveAsBeforeANewModelReplacesIt) {
    TestApp app;
    ASSERT_FALSE(app->IsNamed());
    app->store.MarkChanged(app::Change::ModelData);
    // Declining the new model's parameters leaves the saved one open, so its path can be checked.
    app.windows.acceptsFrameParameters = false;
    app.user.answers = {ui::Answer::Yes};
    app.user.files = {app.folder.Path("Kept.DAT")};

    app::OnFileNew(*app);
    EXPECT_TRUE(app.folder.Has("Kept.DAT"));
    EXPECT_EQ(app->projectPath, app.folder.Path("Kept"));
}

TEST(Saving, AFailedSaveLeavesThePreviousFileAndTheEdits) {
    TestApp app;
    app.Open("P", kv1::test::kPortal);
    app->store.model.nodes[2].weight = {250, 250, 250};
    app->store.MarkChanged(app::Change::ModelData);
    {
        // The disk is full only within this block, so the second save below can succeed.
        const FullDisk disk(64);
        EXPECT_FALSE(app::SaveSourceData(*app));
    }
    EXPECT_EQ(app.folder.Read("P.DAT"), kv1::test::kPortal);
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
    EXPECT_THAT(app.Log(), HasSubstr("file access error"));

    EXPECT_TRUE(app::SaveSourceData(*app));
    EXPECT_THAT(app.folder.Read("P.DAT"), HasSubstr("W=250"));
    // The backup holds the text from before the successful save.
    EXPECT_EQ(app.folder.Read("P.BAK"), kv1::test::kPortal);
}

}  // namespace
}  // namespace kovra::test
