#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>

#include "formats/data_file.h"
#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/runs.h"
#include "main/app/source_files.h"
#include "main/control/dynamic_control.h"
#include "main/control/general_control.h"
#include "main/events/event_list.h"
#include "main/main_window/result_commands.h"
#include "main/model/unit_change.h"
#include "main_support/line_diff.h"
#include "main_support/test_app.h"
#include "platform/host.h"

// What the last run left (its results, or a stopped run to continue) is given up only when a new run needs a new
// preparation and the user agrees: a save, a cancelled calculation or an opening leave it.

namespace kovra::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr std::string_view kRecalculate = "Results calculated already!\nDo you want to recalculate?";
constexpr std::string_view kRestartAgain =
    "KV2 terminated and restartable!\nThe data has been changed since.\nDo you want to recalculate from the first "
    "step?";

enum class LastRun { Stopped, Calculated };

/// The portal, opened and calculated or stopped by the user in mid-run.
std::string OpenAndRun(TestApp& app, LastRun lastRun, const std::string& source = kv1::test::kPortal) {
    app.folder.Write("ground.txt", kv1::test::kGroundRecord);
    const std::string project = app.Open("P", source);
    if (lastRun == LastRun::Stopped) {
        StoppingUser user;
        const HostInstallation installation(user);
        app::OnCalculation(*app);
        EXPECT_TRUE(app->Header().IsRestartable()) << app.Log();
    } else {
        app::OnCalculation(*app);
        EXPECT_TRUE(app->Header().IsCalculated()) << app.Log();
    }
    return project;
}

ModelHeader StoredHeader(TestApp& app) {
    ModelHeader stored;
    EXPECT_TRUE(ReadDataFileHeader(app.folder.Path("P.BDF"), stored));
    return stored;
}

bool HoldsRestartState(TestApp& app) {
    RunState state;
    return static_cast<bool>(ReadRestartState(app.folder.Path("P.BDF"), DataFileKind::Project, state));
}

/// The files of the last run.
std::map<std::string, std::string> RunFiles(TestApp& app) {
    std::map<std::string, std::string> files;
    for (const char* name : {"P.BDF", "P.TMF", "P.TRF", "P.BRF"}) files[name] = app.folder.Read(name);
    return files;
}

void ExpectRunFiles(TestApp& app, const std::map<std::string, std::string>& files) {
    for (const auto& [name, bytes] : files) EXPECT_TRUE(app.folder.Read(name) == bytes) << name;
}

/// General, the subtitle alone, OK.
void EditSubtitle(TestApp& app, const std::string& subtitle) {
    app::GeneralControl general(app->store, app.user);
    general.general.subtitle = subtitle;
    ASSERT_EQ(general.Commit(), "");
}

void EditModes(TestApp& app, std::uint16_t modes) {
    app->Header().modeCount = modes;
    app->MarkEventChanged();
}

void OpenAgain(TestApp& app) {
    app.user.files = {app.folder.Path("P.DAT")};
    app::OnFileOpen(*app);
}

// A subtitle is saved into the source data file and into the header of the binary data file: the file keeps the
// stopped run, which the next opening continues from where it stopped, or the results, which it shows without KV1.
TEST(KeptResults, ASavedSubtitleKeepsTheStoppedRunAndTheResults) {
    for (const LastRun lastRun : {LastRun::Stopped, LastRun::Calculated}) {
        const bool stopped = lastRun == LastRun::Stopped;
        SCOPED_TRACE(stopped ? "stopped" : "calculated");
        TestApp app;
        OpenAndRun(app, lastRun);
        const std::uint32_t stoppedAt = app->Header().currentStep;
        const std::string before = app.folder.Read("P.DAT");

        EditSubtitle(app, "Second trial");
        ASSERT_TRUE(app::SaveSourceData(*app)) << app.Log();
        const LineHunk changes = LineChanges(before, app.folder.Read("P.DAT"));
        EXPECT_TRUE(changes.removed.empty()) << Differences(before, app.folder.Read("P.DAT"));
        EXPECT_THAT(changes.added, testing::ElementsAre("Title=Second trial"));
        const ModelHeader stored = StoredHeader(app);
        EXPECT_EQ(stored.subtitle.View(), "Second trial");
        EXPECT_TRUE(stored.Has(StatusFlag::Kv1Completed));
        EXPECT_EQ(stored.IsRestartable(), stopped);
        EXPECT_EQ(stored.IsCalculated(), !stopped);
        EXPECT_EQ(HoldsRestartState(app), stopped);
        EXPECT_FALSE(app->store.changes.Any());

        const int runs = app.windows.moduleRuns;
        OpenAgain(app);
        EXPECT_THAT(app.Log(), Not(HasSubstr("DAT file changed")));
        EXPECT_EQ(app->Header().subtitle.View(), "Second trial");
        EXPECT_TRUE(app->Header().IsCalculated()) << app.Log();
        // Only KV2, to continue the stopped run.
        EXPECT_EQ(app.windows.moduleRuns, runs + (stopped ? 1 : 0)) << app.Log();
        if (stopped) {
            EXPECT_GT(app->Header().currentStep, stoppedAt);
        }
    }
}

// The building carries its own materials and HD built from its sections, which the comparison with the stopped run's
// file must find as the run left them: the next Caculation goes on from the step where the run stopped, without a
// preparation or the run options.
TEST(KeptResults, TheSampleBuildingKeepsItsStoppedRunThroughASavedSubtitle) {
    TestApp app;
    const std::string project = app.Open("S12", SourceFileText("data/Sample/Sample_S12.DAT"));
    ASSERT_TRUE(app->Header().Has(StatusFlag::MaterialPart)) << app.Log();
    {
        StoppingUser user;
        const HostInstallation installation(user);
        app::OnCalculation(*app);
    }
    ASSERT_TRUE(app->Header().IsRestartable()) << app.Log();
    const std::uint32_t stoppedAt = app->Header().currentStep;
    ASSERT_GT(stoppedAt, 1u);
    const std::string before = app.folder.Read("S12.DAT");
    EditSubtitle(app, "Second trial");
    ASSERT_TRUE(app::SaveSourceData(*app)) << app.Log();
    EXPECT_THAT(LineChanges(before, app.folder.Read("S12.DAT")).added, testing::ElementsAre("Title=Second trial"));
    ModelHeader stored;
    ASSERT_TRUE(ReadDataFileHeader(project + ".BDF", stored));
    EXPECT_TRUE(stored.IsRestartable());
    EXPECT_EQ(stored.subtitle.View(), "Second trial");
    RunState state;
    EXPECT_TRUE(ReadRestartState(project + ".BDF", DataFileKind::Project, state));
    EXPECT_FALSE(app->store.changes.Any());
    EXPECT_FALSE(app::GivesUpRunState(*app));

    int optionsAsked = 0;
    app.windows.runOptions = [&] { return ++optionsAsked, true; };
    const int runs = app.windows.moduleRuns;
    {
        StoppingUser user;
        const HostInstallation installation(user);
        app::OnCalculation(*app);
    }
    EXPECT_EQ(app.windows.moduleRuns, runs + 1) << app.Log();
    EXPECT_EQ(optionsAsked, 0);
    EXPECT_TRUE(app->Header().IsRestartable()) << app.Log();
    EXPECT_GT(app->Header().currentStep, stoppedAt) << app.Log();
}

// Any other saved edit leaves the binary data file as the last run left it, to be looked at; the calculation asks
// before it prepares the model again and gives that up, and No leaves everything as it was.
TEST(KeptResults, AnotherSavedEditAsksBeforeTheLastRunGoes) {
    for (const LastRun lastRun : {LastRun::Stopped, LastRun::Calculated}) {
        const bool stopped = lastRun == LastRun::Stopped;
        SCOPED_TRACE(stopped ? "stopped" : "calculated");
        TestApp app;
        OpenAndRun(app, lastRun);
        const auto files = RunFiles(app);
        EditModes(app, 2);
        ASSERT_TRUE(app::SaveSourceData(*app)) << app.Log();
        EXPECT_THAT(app.folder.Read("P.DAT"), HasSubstr("required modes to extract = 2"));
        ExpectRunFiles(app, files);

        const int runs = app.windows.moduleRuns;
        app.user.answers = {ui::Answer::No};
        app::OnCalculation(*app);
        EXPECT_EQ(app.LastQuestion(), stopped ? kRestartAgain : kRecalculate);
        EXPECT_EQ(app.windows.moduleRuns, runs);
        ExpectRunFiles(app, files);

        app.user.answers = {ui::Answer::Yes};
        app::OnCalculation(*app);
        EXPECT_EQ(app.windows.moduleRuns, runs + 2) << app.Log();
        EXPECT_TRUE(app->Header().IsCalculated()) << app.Log();
        EXPECT_EQ(StoredHeader(app).modeCount, 2);
    }
}

// Cancel at the run options is the way back: nothing has been prepared or written by then, whatever was edited.
TEST(KeptResults, CancelAtTheRunOptionsLeavesTheResults) {
    const struct {
        std::string_view edit;
        bool titles;
    } cases[] = {{"subtitle", true}, {"modes", false}};
    for (const auto& [edit, titles] : cases) {
        SCOPED_TRACE(edit);
        TestApp app;
        OpenAndRun(app, LastRun::Calculated);
        auto files = RunFiles(app);
        // The subtitle goes to the header of the binary data file before the question, which is about the results.
        if (titles) files.erase("P.BDF");
        if (titles) {
            EditSubtitle(app, "Second trial");
        } else {
            EditModes(app, 2);
        }
        const int runs = app.windows.moduleRuns;
        app.user.answers = {ui::Answer::Yes};
        app.windows.runOptions = [] { return false; };
        app::OnCalculation(*app);
        EXPECT_EQ(app.LastQuestion(), kRecalculate);
        EXPECT_EQ(app.windows.moduleRuns, runs) << app.Log();
        EXPECT_TRUE(app->Header().IsCalculated());
        ExpectRunFiles(app, files);
        const ModelHeader stored = StoredHeader(app);
        EXPECT_TRUE(stored.IsCalculated());
        EXPECT_EQ(stored.modeCount, 1);
        EXPECT_EQ(stored.subtitle.View(), titles ? "Second trial" : "");
    }
}

// The results are in the units that the model had when it was calculated. After a conversion to other units, saved,
// the results commands cannot show them as the model's: the question names both units, No keeps the results and
// opens nothing, and Yes calculates the model in its new units.
TEST(KeptResults, AfterAChangeOfUnitsTheQuestionSaysWhyTheResultsWait) {
    TestApp app;
    OpenAndRun(app, LastRun::Calculated);
    const auto files = RunFiles(app);
    {
        app::GeneralControl general(app->store, app.user, [&](Model& model, UnitPair units) {
            app::ConvertModelUnits(model, app->store.Table(), units);
        });
        general.general.units = kNewtonMillimetre;
        app.user.answers = {ui::Answer::Yes};
        ASSERT_EQ(general.Commit(), "");
    }
    ASSERT_EQ(app->Header().Units(), kNewtonMillimetre);
    ASSERT_TRUE(app::SaveSourceData(*app)) << app.Log();
    ExpectRunFiles(app, files);

    constexpr std::string_view kUnitsChanged =
        "Results calculated already!\nThe results are in kN and m, and the model has been converted to N and mm "
        "since:\nresults are shown once calculated in N and mm.\nDo you want to recalculate?";
    const int runs = app.windows.moduleRuns;
    app.user.answers = {ui::Answer::No};
    EXPECT_FALSE(app::PrepareResultText(*app));
    EXPECT_EQ(app.LastQuestion(), kUnitsChanged);
    EXPECT_EQ(app.windows.moduleRuns, runs);
    ExpectRunFiles(app, files);

    app.user.answers = {ui::Answer::Yes};
    EXPECT_TRUE(app::PrepareResultText(*app)) << app.Log();
    EXPECT_EQ(app.LastQuestion(), kUnitsChanged);
    EXPECT_EQ(app.windows.moduleRuns, runs + 2) << app.Log();
    EXPECT_TRUE(app->Header().IsCalculated()) << app.Log();
    EXPECT_EQ(StoredHeader(app).Units(), kNewtonMillimetre);
}

/// Settings, the step interval alone, OK.
void EditStepInterval(TestApp& app, std::uint32_t steps) {
    app::DynamicControlDraft draft(*app);
    draft.general.stepInterval = steps;
    draft.TakeStepInterval();
    draft.generalEdited = true;
    ASSERT_EQ(draft.Commit().result, ui::CommitResult::Written);
}

/// Saves an edit and then saves it back (`edit` with false, then true), and opens the project with a source data file
/// of a later time.
void ExpectSavedBackToWhatWasPrepared(TestApp& app, const std::string& project,
                                      const std::function<void(bool back)>& edit) {
    const std::string prepared = app.folder.Read("P.DAT");
    edit(false);
    ASSERT_TRUE(app::SaveSourceData(*app));
    ASSERT_NE(app.folder.Read("P.DAT"), prepared);
    edit(true);
    ASSERT_TRUE(app::SaveSourceData(*app));
    ASSERT_EQ(app.folder.Read("P.DAT"), prepared);
    const auto later = std::filesystem::last_write_time(project + ".BDF") + std::chrono::seconds(2);
    std::filesystem::last_write_time(project + ".DAT", later);

    int runs = app.windows.moduleRuns;
    OpenAgain(app);
    EXPECT_THAT(app.Log(), HasSubstr("\nLast time KV2 completed (results calculated already)"));
    EXPECT_EQ(app.windows.moduleRuns, runs) << app.Log();
    EXPECT_TRUE(app->Header().IsCalculated());

    EditModes(app, 2);
    ASSERT_TRUE(app::SaveSourceData(*app));
    runs = app.windows.moduleRuns;
    OpenAgain(app);
    EXPECT_THAT(app.Log(), HasSubstr("\nDAT file changed since last KV1: KV1 will renew BDF file, and the results "
                                     "calculated already are given up"));
    EXPECT_EQ(app.windows.moduleRuns, runs + 1);
    EXPECT_EQ(app->Header().modeCount, 2);
}

// A source data file saved back to the text that was prepared is no newer than its binary data file, whatever its
// time; one with another text is, and the opening says what its preparation gives up.
TEST(KeptResults, ASourceSavedBackToWhatWasPreparedKeepsTheResultsAtTheOpening) {
    for (const bool timeHistory : {false, true}) {
        SCOPED_TRACE(timeHistory ? "time history" : "automatic loading");
        TestApp app;
        const std::string project =
            OpenAndRun(app, LastRun::Calculated,
                       timeHistory ? kv1::test::DynamicPortal("factor 1 TX file = ground.txt\n") : kv1::test::kPortal);
        if (timeHistory) {
            // The step interval 0, OK, Save; the one it was, OK, Save.
            const std::uint32_t steps = app::DynamicControlDraft(*app).general.stepInterval;
            ASSERT_NE(steps, 0u);
            ExpectSavedBackToWhatWasPrepared(app, project, [&](bool back) { EditStepInterval(app, back ? steps : 0); });
        } else {
            ExpectSavedBackToWhatWasPrepared(app, project, [&](bool back) { EditModes(app, back ? 1 : 2); });
        }
    }
}

// A save of an event's control data leaves nothing for KV1 to do: the multi-event command asks nothing and opens
// its dialog. A structural edit still asks, and No keeps the events as they are.
TEST(KeptResults, TheMultiEventCommandAsksOnlyAfterAStructuralEdit) {
    TestApp app;
    app.Open("P", kv1::test::kPortal);
    app.windows.events = [&] {
        app::EventList events(*app);
        events.Insert();
        return events.Commit() == app::EventList::Outcome::Changed;
    };
    app::OnMultiEvent(*app);
    ASSERT_TRUE(app->Header().IsMultiEvent()) << app.Log();
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();

    app::OnCalculation(*app);
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();

    int shown = 0;
    app.windows.events = [&] { return ++shown, false; };
    app->Header().subtitle.Assign("Event one");
    app->MarkEventChanged();
    ASSERT_TRUE(app::SaveSourceData(*app)) << app.Log();
    const std::size_t questions = app.user.texts.size();
    app::OnMultiEvent(*app);
    EXPECT_EQ(app.user.texts.size(), questions) << app.LastQuestion();
    EXPECT_EQ(shown, 1);
    // The project's files hold the saved text: the opening prepares nothing again.
    const int runs = app.windows.moduleRuns;
    const auto later = std::filesystem::last_write_time(app.folder.Path("P.DAT")) + std::chrono::seconds(2);
    std::filesystem::last_write_time(app.folder.Path("P.DAT"), later);
    OpenAgain(app);
    EXPECT_EQ(app.windows.moduleRuns, runs) << app.Log();
    EXPECT_EQ(app->currentEvent, 1);
    EXPECT_EQ(app->Header().subtitle.View(), "Event one");

    app->Header().gravity = 9.5f;
    app->store.MarkChanged(app::Change::ModelData);
    ASSERT_TRUE(app::SaveSourceData(*app)) << app.Log();
    app::OnMultiEvent(*app);
    EXPECT_EQ(app.LastQuestion(),
              "\nStructural data has been changed!\nDo you want to execute KV1 renewing BDF file of all events?");
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace kovra::test
