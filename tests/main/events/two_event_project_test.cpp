#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <tuple>

#include "formats/data_file.h"
#include "kv1/run_kv1.h"
#include "main/app/commands.h"
#include "main/app/opening.h"
#include "main/app/runs.h"
#include "main/app/source_files.h"
#include "main/control/general_control.h"
#include "main/events/event_list.h"
#include "main_support/changing_user.h"
#include "main_support/test_app.h"
#include "platform/file.h"

// A project of two events: what each event holds, where its records are found, and the one title of the project.

namespace kovra::app {
namespace {

namespace fs = std::filesystem;
using test::TestApp;
using ::testing::HasSubstr;
using ::testing::Not;

std::string SourceText(std::string_view relative) {
    return ReadWholeFile(test::SourcePath(relative)).value();
}

void Replace(std::string& text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

/// The ground motion with every acceleration times `factor`; the head stays as it is.
std::string ScaledRecord(const std::string& record, int factor) {
    std::string scaled;
    std::size_t start = 0;
    while (start < record.size()) {
        const std::size_t end = std::min(record.find('\n', start), record.size());
        const std::string line = record.substr(start, end - start);
        const bool isValue = !line.empty() && (std::isdigit(line[0]) || line[0] == '-');
        scaled += isValue ? fmt::format("{:.3f}", std::stod(line) * factor) : line;
        scaled += '\n';
        start = end + 1;
    }
    return scaled;
}

/// The sample oscillator for six seconds, whose column never yields, with its ground motion "ground_x.txt" beside it,
/// made a project of two events by Add event, and prepared. Linear, it answers a record of twice the
/// accelerations with twice the motion, and so takes in four times the energy.
class TwoEventProject : public ::testing::Test {
protected:
    void SetUp() override {
        std::string source = SourceText("data/Sample/Sample_SDOF.DAT");
        Replace(source, "end time at 30", "end time at 6");
        Replace(source, "Y(300 -300)", "Y(300000 -300000)");
        Replace(source, "TX file = ElCentro1940\\ElCentro.NS", "TX file = ground_x.txt");
        app.folder.Write("a/Sample_SDOF.DAT", source);
        app.folder.Write("a/ground_x.txt", record);
        Open("a");
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();

        app.user.answers = {ui::Answer::Yes};  // to prepare the saved file
        app.windows.events = [this] {
            EventList events(*app);
            events.Add();
            return events.Commit() == EventList::Outcome::Changed;
        };
        OnMultiEvent(*app);
        ASSERT_TRUE(app->Header().IsMultiEvent()) << app.Log();
        ASSERT_TRUE(SaveSourceData(*app)) << app.Log();
        ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
    }

    void Open(std::string_view folder) {
        app.user.files = {app.folder.Path(fmt::format("{}/Sample_SDOF.DAT", folder))};
        app->currentEvent = 0;
        OnFileOpen(*app);
    }

    /// The multi-event command, with `edit` done in its dialog before its OK.
    void EditEvents(const std::function<void(EventList&)>& edit) {
        app.windows.events = [this, edit] {
            EventList events(*app);
            edit(events);
            return events.Commit() == EventList::Outcome::Changed;
        };
        OnMultiEvent(*app);
    }

    /// Calculates the open event, and returns the input energy of its report.
    double InputEnergy(std::string_view folder) {
        app.user.answers = {ui::Answer::Yes};  // to calculate again
        OnCalculation(*app);
        EXPECT_TRUE(app->Header().IsCalculated()) << app.Log();
        const std::string report = app.folder.Read(fmt::format("{}/Sample_SDOF_E1.TRF", folder));
        std::smatch found;
        if (!std::regex_search(report, found, std::regex("input energy = +([-0-9.eE+]+)"))) {
            ADD_FAILURE() << report;
            return 0;
        }
        return std::stod(found[1]);
    }

    std::string Saved(std::string_view folder) {
        EXPECT_TRUE(SaveSourceData(*app)) << app.Log();
        return app.folder.Read(fmt::format("{}/Sample_SDOF.DAT", folder));
    }

    TestApp app;
    std::string record = SourceText("data/EQ/ElCentro1940/ElCentro.NS");
};

// The copy, with a record of twice the accelerations of its own, gives four times the energy; without a record of its
// own it does not run on the one that it was copied from.
TEST_F(TwoEventProject, ACopyRunsOnTheRecordsOfItsOwnFolder) {
    ASSERT_EQ(app->currentEvent, 1);
    const double original = InputEnergy("a");
    ASSERT_GT(original, 0);

    fs::copy(app.folder.Path("a"), app.folder.Path("b"), fs::copy_options::recursive);
    app.folder.Write("b/ground_x.txt", ScaledRecord(record, 2));
    Open("b");
    ASSERT_EQ(app->projectPath, app.folder.Path("b/Sample_SDOF"));
    // The results that came with the copy go, as the events are prepared again.
    ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
    ASSERT_EQ(app->currentEvent, 1);
    EXPECT_NEAR(InputEnergy("b") / original, 4, 4e-4) << app.Log();

    // An event inserted in the copy is a copy of the selected one, and names the same record.
    EditEvents([](EventList& events) {
        events.Select(1);
        events.Insert();
    });
    const std::string saved = Saved("b");
    EXPECT_EQ(saved.find(app.folder.Path("a")), std::string::npos) << saved;
    const std::size_t first = saved.find("factor 1.0 TX file = ground_x.txt\n");
    ASSERT_NE(first, std::string::npos) << saved;
    EXPECT_NE(saved.find("factor 1.0 TX file = ground_x.txt\n", first + 1), std::string::npos) << saved;

    // Saved as a project of another folder, it names the records where they are.
    ASSERT_TRUE(fs::create_directory(app.folder.Path("c")));
    app.user.files = {app.folder.Path("c/Sample_SDOF.DAT")};
    ASSERT_TRUE(SaveSourceDataAs(*app)) << app.Log();
    EXPECT_THAT(app.folder.Read("c/Sample_SDOF.DAT"), HasSubstr("TX file = " + app.folder.Path("b/ground_x.txt")));
    ModelHeader header;
    EventData event;
    ASSERT_TRUE(ReadEventPartFile(app.folder.Path("c/Sample_SDOF_E1.BDF"), header, event));
    EXPECT_EQ(event.inputFileNames[InputFile::TX], app.folder.Path("b/ground_x.txt"));
    Open("b");

    ASSERT_TRUE(fs::remove(app.folder.Path("b/ground_x.txt")));
    const std::size_t logged = app.Log().size();
    // Its results go with a new preparation, which reads no ground motion of an event: the run itself must fail.
    std::ignore = RunDataPreparation(*app);
    OnCalculation(*app);
    EXPECT_FALSE(app->Header().IsCalculated());
    const std::string log = app.Log().substr(logged);
    EXPECT_THAT(log, HasSubstr("Cannot open TX-input file: " + app.folder.Path("b/ground_x.txt")));
    EXPECT_THAT(log, Not(HasSubstr("normal-end")));
}

// An event runs on the control data of its file, from which its section of the source data file is written. Where a
// hand edit of the section, or an earlier version's event file in a copy, makes them differ, the run says so, and
// which it follows.
TEST_F(TwoEventProject, AnEventSectionThatDiffersFromItsEventFileIsReported) {
    const double original = InputEnergy("a");
    std::string source = app.folder.Read("a/Sample_SDOF.DAT");
    Replace(source, "factor 1.0 TX file = ground_x.txt", "factor 2.0 TX file = ground_x.txt");
    app.folder.Write("a/Sample_SDOF.DAT", source);
    std::size_t logged = app.Log().size();
    ASSERT_TRUE(RunKv1OnSource(*app)) << app.Log();
    EXPECT_THAT(
        app.Log().substr(logged),
        HasSubstr("\nWarning!! Event E1: factor of the TX file 2.0 in the source data file, 1.0 in its event file " +
                  app.folder.Path("a/Sample_SDOF_E1.BDF") + ", which is used"));
    EXPECT_THAT(app.folder.Read("a/Sample_SDOF.TMF"), HasSubstr("Warning!! Event E1: factor of the TX file 2.0"));
    EXPECT_NEAR(InputEnergy("a") / original, 1, 1e-4);

    // An earlier version named the record of the folder that the project was copied from by its full path.
    fs::copy(app.folder.Path("a"), app.folder.Path("b"), fs::copy_options::recursive);
    ModelHeader header;
    EventData event;
    const std::string copied = app.folder.Path("b/Sample_SDOF_E1.BDF");
    ASSERT_TRUE(ReadEventPartFile(copied, header, event));
    event.inputFileNames[InputFile::TX] = app.folder.Path("a/ground_x.txt");
    ASSERT_TRUE(WriteEventPartFile(copied, header, event));
    Open("b");
    logged = app.Log().size();
    ASSERT_TRUE(RunKv1OnSource(*app)) << app.Log();
    EXPECT_THAT(app.Log().substr(logged),
                HasSubstr("\nWarning!! Event E1: TX file ground_x.txt in the source data file, " +
                          app.folder.Path("a/ground_x.txt") + " in its event file " + copied + ", which is used"));
}

/// How many times `part` stands in `text`.
std::size_t Count(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// KV1 runs the event on its file's factor, and says so once; the next save writes the section from the event file,
// so that the file says what the runs use, and leaves the rest of the file as it was.
TEST_F(TwoEventProject, ASaveWritesAnEventSectionFromItsEventFile) {
    const std::string saved = app.folder.Read("a/Sample_SDOF.DAT");
    std::string edited = saved;
    Replace(edited, "factor 1.0 TX file = ground_x.txt", "factor 2.0 TX file = ground_x.txt");
    app.folder.Write("a/Sample_SDOF.DAT", edited);
    Open("a");
    const std::size_t logged = app.Log().size();
    ASSERT_TRUE(RunKv1OnSource(*app)) << app.Log();
    EXPECT_EQ(Count(app.Log().substr(logged), "Warning!! Event E1: factor of the TX file 2.0"), 1U) << app.Log();
    EXPECT_EQ(Saved("a"), saved);
}

// So does the save that changes the event's kind: the section of the static event says the event file's steps.
TEST_F(TwoEventProject, ASaveOfAnotherKindWritesAnEventSectionFromItsEventFile) {
    std::string edited = app.folder.Read("a/Sample_SDOF.DAT");
    Replace(edited, "computation step = 5", "computation step = 7");
    app.folder.Write("a/Sample_SDOF.DAT", edited);
    Open("a");
    ASSERT_TRUE(RunKv1OnSource(*app)) << app.Log();
    EditEvents([](EventList& events) {
        events.Select(1);
        events.ChangeKind();
    });
    const std::string saved = Saved("a");
    const std::size_t first = saved.find("\n//Static event");
    ASSERT_NE(first, std::string::npos) << saved;
    const std::string section = saved.substr(first, saved.find("\n//\n", first) - first);
    EXPECT_THAT(section, HasSubstr("\ncomputation step = 5")) << saved;
    EXPECT_THAT(section, Not(HasSubstr("computation step = 7"))) << saved;
}

/// KV1 on the project in `folder`, named relative to the working folder as kvrun is given it; what it says.
std::string PrepareRelative(const std::string& workFolder, const std::string& folder) {
    const fs::path before = fs::current_path();
    fs::current_path(workFolder);
    std::string said;
    kv1::RunKv1(folder + "/Sample_SDOF", [&said](std::string_view text) { said += text; });
    fs::current_path(before);
    return said;
}

// Two names of one record are one record, found or not: a copy of the project without its records is told of each
// missing one by the preparation, not first by the analysis, and of no difference between the section and its events.
TEST_F(TwoEventProject, ThePreparationNamesAMissingRecordOnce) {
    std::string said = PrepareRelative(app.folder.Path(), "a");
    EXPECT_THAT(said, Not(HasSubstr("which is used"))) << said;
    EXPECT_THAT(said, Not(HasSubstr("Cannot open"))) << said;

    fs::copy(app.folder.Path("a"), app.folder.Path("b"), fs::copy_options::recursive);
    ASSERT_TRUE(fs::remove(app.folder.Path("b/ground_x.txt")));
    said = PrepareRelative(app.folder.Path(), "b");
    EXPECT_THAT(said, Not(HasSubstr("which is used"))) << said;
    for (int event = 1; event <= 2; ++event) {
        const std::string missing = fmt::format("Warning!! Cannot open dynamic input data file: {}: event E{}",
                                                app.folder.Path("b/ground_x.txt"), event);
        EXPECT_EQ(Count(said, missing), 1U) << said;
    }
}

// The source data file has one title and one subtitle: typed in one event, they are kept by a save from the other,
// whether that is opened from its file or prepared again; typed in the file, every event takes them.
TEST_F(TwoEventProject, ASubtitleTypedInOneEventIsKeptBySavesFromTheOther) {
    const auto openEvent = [this](int event) {
        app->currentEvent = event;
        ASSERT_TRUE(OpenChosenEvent(*app)) << app.Log();
    };
    const auto addMode = [this] {
        GeneralControl control(app->store, app->prompter);
        control.general.modes += 1;
        ASSERT_EQ(control.Commit(), "");
    };
    openEvent(2);
    {
        GeneralControl control(app->store, app->prompter);
        control.general.subtitle = "E2 subtitle";
        ASSERT_EQ(control.Commit(), "");
    }
    ASSERT_THAT(Saved("a"), HasSubstr("\nTitle=E2 subtitle\n"));

    openEvent(1);
    EXPECT_EQ(app->Header().subtitle.View(), "E2 subtitle");
    addMode();
    EXPECT_THAT(Saved("a"), HasSubstr("\nTitle=E2 subtitle\n"));

    Open("a");
    ASSERT_EQ(app->currentEvent, 1);
    EXPECT_EQ(app->Header().subtitle.View(), "E2 subtitle");
    addMode();
    std::string source = Saved("a");
    EXPECT_THAT(source, HasSubstr("\nTitle=E2 subtitle\n"));

    Replace(source, "Title=E2 subtitle", "Title=Typed subtitle");
    app.folder.Write("a/Sample_SDOF.DAT", source);
    ASSERT_TRUE(RunKv1OnSource(*app)) << app.Log();
    for (int event = 1; event <= 2; ++event) {
        ModelHeader header;
        ASSERT_TRUE(ReadDataFileHeader(app.folder.Path(fmt::format("a/Sample_SDOF_E{}.BDF", event)), header));
        EXPECT_EQ(header.subtitle.View(), "Typed subtitle") << event;
    }
}

// The titles are no part of what an event's run worked on: typed in a calculated event and saved, they leave its
// results and those of the event that continues it.
TEST_F(TwoEventProject, ASavedSubtitleKeepsTheResultsOfTheEvents) {
    InputEnergy("a");
    const std::string results = app.folder.Read("a/Sample_SDOF_E1.TRF");
    {
        GeneralControl control(app->store, app->prompter);
        control.general.subtitle = "Typed in event 1";
        ASSERT_EQ(control.Commit(), "");
    }
    ASSERT_THAT(Saved("a"), HasSubstr("\nTitle=Typed in event 1\n"));
    EXPECT_TRUE(app->Header().IsCalculated()) << app.Log();
    ModelHeader header;
    ASSERT_TRUE(ReadDataFileHeader(app.folder.Path("a/Sample_SDOF_E1.BDF"), header));
    EXPECT_TRUE(header.IsCalculated());
    EXPECT_EQ(header.subtitle.View(), "Typed in event 1");
    EXPECT_EQ(app.folder.Read("a/Sample_SDOF_E1.TRF"), results);

    // Nothing is left to prepare: the calculation says that the event has its results, and runs nothing.
    const int runs = app.windows.moduleRuns;
    OnCalculation(*app);
    EXPECT_EQ(app.windows.moduleRuns, runs) << app.Log();
    EXPECT_EQ(app.LastQuestion(), "Results calculated already!");
}

// An opening lists the titles of the source data file as saved: a save of a subtitle typed in an event gives it to the
// project's binary data file too, which stays current, results and all, at the next start and the next opening.
TEST_F(TwoEventProject, AnOpeningListsTheSubtitleThatTheFileWasSavedWith) {
    InputEnergy("a");
    {
        GeneralControl control(app->store, app->prompter);
        control.general.subtitle = "Saved subtitle";
        ASSERT_EQ(control.Commit(), "");
    }
    ASSERT_THAT(Saved("a"), HasSubstr("\nTitle=Saved subtitle\n"));

    const std::string listed =
        "\nProject title = Sample SDOF: single-degree-of-freedom oscillator\nSubtitle = Saved subtitle\nAnalysis "
        "function = ";
    const std::string before = "Subtitle = Bilinear column";
    app.Start();
    EXPECT_THAT(app.Log(), HasSubstr("Read data from " + app.folder.Path("a/Sample_SDOF.BDF") + listed));
    EXPECT_THAT(app.Log(), Not(HasSubstr(before)));
    const std::size_t logged = app.Log().size();
    Open("a");
    const std::string opening = app.Log().substr(logged);
    EXPECT_THAT(opening, HasSubstr("Read data from " + app.folder.Path("a/Sample_SDOF.BDF") + listed));
    EXPECT_THAT(opening, Not(HasSubstr(before)));
    EXPECT_THAT(opening, HasSubstr("\nMulti-event: Event 1 (beginning event)\nThe event results calculated already"));
    EXPECT_EQ(app->Header().subtitle.View(), "Saved subtitle");
}

// An event's section edited by hand while the event runs: the run says that its results are not those of the file,
// and the next opening prepares the events again, whatever the times of the files, so that no event shows results
// as current for a section that they were not calculated from.
TEST_F(TwoEventProject, AnEventSectionEditedWhileTheEventRunsLeavesNoResultsCurrent) {
    const std::string source = app.folder.Path("a/Sample_SDOF.DAT");
    std::string edited = app.folder.Read("a/Sample_SDOF.DAT");
    Replace(edited, "factor 1.0 TX file = ground_x.txt", "factor 2.0 TX file = ground_x.txt");
    {
        test::ChangingUser editor(source, edited);
        const HostInstallation installation(editor);
        OnCalculation(*app);
    }
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    EXPECT_THAT(app.Log(), HasSubstr("\nWarning!! the source data file was changed while KV2 ran; the results are "
                                     "not those of the file as it is now, and the next opening runs KV1 again: " +
                                     source));
    for (const char* file : {"a/Sample_SDOF.BDF", "a/Sample_SDOF_E1.BDF", "a/Sample_SDOF_E2.BDF"}) {
        fs::last_write_time(app.folder.Path(file), fs::last_write_time(source) + std::chrono::seconds(2));
    }
    const std::size_t logged = app.Log().size();
    Open("a");
    EXPECT_THAT(app.Log().substr(logged), Not(HasSubstr("results calculated already")));
    EXPECT_FALSE(app->Header().IsCalculated()) << app.Log().substr(logged);
}

}  // namespace
}  // namespace kovra::app
