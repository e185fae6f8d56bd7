#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "formats/data_file.h"
#include "main/app/commands.h"
#include "main/app/opening.h"
#include "main/app/runs.h"
#include "main/app/source_files.h"
#include "main/app/workspace.h"
#include "main/control/dynamic_control.h"
#include "main/events/event_list.h"
#include "main_support/area_round_trip.h"
#include "main_support/line_diff.h"
#include "main_support/test_app.h"

// A project of several events through the kept source data file: its events are written from their files, and a
// change of one event changes the lines of that event alone.

namespace kovra::app {
namespace {

namespace fs = std::filesystem;
using test::LineHunk;
using test::LineHunks;
using test::TestApp;
using ui::CommitResult;

constexpr int kEvents = 3;

/// The sample oscillator, made a project of three dynamic events through the multi-event command, each serial to the
/// one before, and prepared.
class MultiEventRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path from(test::SourcePath("data/Sample/Sample_SDOF.DAT"));
        fs::copy_file(from, fs::path(app.folder.Path()) / from.filename());
        app.user.files = {app.folder.Path(from.filename().string())};
        OnFileOpen(*app);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        EditEvents([](EventList& events) {
            while (events.Count() < kEvents) events.Add();
        });
        ASSERT_TRUE(app->Header().IsMultiEvent()) << app.Log();
        ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
        // Opened again, the project is read from its files.
        app.user.files = {app->projectPath + std::string(kSourceExtension)};
        app->currentEvent = 0;
        OnFileOpen(*app);
        ASSERT_TRUE(app->Header().IsMultiEvent()) << app.Log();
        ASSERT_EQ(app->currentEvent, 1);
        file_ = Saved();
    }

    /// The multi-event dialog with these edits, and OK. A saved file is prepared first, as the command offers.
    void EditEvents(const std::function<void(EventList&)>& edit) {
        if (app->store.changes.HasAny(Change::NeedsKv1)) app.user.answers.push_back(ui::Answer::Yes);
        app.windows.events = [&] {
            EventList events(*app);
            edit(events);
            return events.Commit() == EventList::Outcome::Changed;
        };
        OnMultiEvent(*app);
    }

    void Open(int event) {
        app->currentEvent = event;
        ASSERT_TRUE(OpenChosenEvent(*app)) << app.Log();
        ASSERT_EQ(app->Header().eventNumber, event);
    }

    std::string Saved() {
        EXPECT_TRUE(SaveSourceData(*app)) << app.Log();
        return app.folder.Read("Sample_SDOF.DAT");
    }

    /// The lines of the event sections of a file, one text for each event.
    static std::vector<std::string> EventSections(const std::string& text) {
        std::vector<std::string> sections;
        std::size_t at = 0;
        while ((at = text.find("event\n", at)) != std::string::npos) {
            const std::size_t begin = text.rfind("\n//", at) + 1;
            const std::size_t end = text.find("\n//\n", at);
            sections.push_back(text.substr(begin, end - begin));
            at = end;
        }
        return sections;
    }

    ModelHeader EventHeader(int event) {
        ModelHeader header;
        EXPECT_TRUE(ReadDataFileHeader(DataFilePath(app->projectPath, event), header)) << event;
        return header;
    }

    TestApp app;
    std::string file_;
};

TEST_F(MultiEventRoundTrip, EachEventHasItsSection) {
    const std::vector<std::string> sections = EventSections(file_);
    ASSERT_EQ(sections.size(), std::size_t{kEvents}) << file_;
    EXPECT_THAT(sections[0], ::testing::HasSubstr("factor 1.0 TX file = ElCentro1940\\ElCentro.NS"));
    for (int event = 2; event <= kEvents; ++event) {
        EXPECT_THAT(sections[event - 1], ::testing::HasSubstr("Serial event")) << event;
    }
}

// Each event made static and dynamic again, with a save between: the file is as it was.
TEST_F(MultiEventRoundTrip, EachEventsKindChosenAndChosenBackLeavesTheFile) {
    for (int event = 1; event <= kEvents; ++event) {
        SCOPED_TRACE(event);
        const auto changeKind = [event](EventList& events) {
            events.Select(event);
            events.ChangeKind();
        };
        EditEvents(changeKind);
        ASSERT_TRUE(EventHeader(event).IsExternalLoading()) << app.Log() << app.folder.Read("Sample_SDOF.DAT");
        const std::string other = Saved();
        EXPECT_NE(other, file_);
        EditEvents(changeKind);
        ASSERT_TRUE(EventHeader(event).IsDynamic());
        EXPECT_EQ(Saved(), file_);
    }
}

// A new event, added behind the last or inserted before the first or the second, is a section of its own: the
// sections of the other events are as they were, and KV1 prepares the new event into a file of its own, and every
// event with the parent that the list gave it.
TEST_F(MultiEventRoundTrip, ANewEventIsASectionOfItsOwn) {
    for (const int insertBefore : {0, 1, 2}) {
        const bool insert = insertBefore != 0;
        SCOPED_TRACE(insert ? "Insert before " + std::to_string(insertBefore) : "Add");
        const std::string before = Saved();
        const int count = static_cast<int>(EventSections(before).size());
        // The parents that the events have after the edit. A new event k continues event k - 1 (none for the
        // first); each event behind it moves one place on, and its parent p becomes k - 1 where p < k - 1, else p + 1.
        const int place = insert ? insertBefore : count + 1;
        std::vector<int> parents(count + 2, 0);
        for (int event = 1; event <= count; ++event) {
            const int parent = EventHeader(event).baseEventNumber;
            if (event < place)
                parents[event] = parent;
            else
                parents[event + 1] = parent < place - 1 ? place - 1 : parent + 1;
        }
        parents[place] = place - 1;
        std::vector<ModelHeader> listed;
        EditEvents([&](EventList& events) {
            if (insert) {
                events.Select(insertBefore);
                events.Insert();
            } else {
                events.Add();
            }
            for (int event = 1; event <= events.Count(); ++event) {
                events.Select(event);
                listed.push_back(events.Header());
            }
        });
        ASSERT_EQ(listed.size(), static_cast<std::size_t>(count + 1));
        const std::string after = Saved();
        const std::vector<std::string> sectionsBefore = EventSections(before);
        const std::vector<std::string> sectionsAfter = EventSections(after);
        ASSERT_EQ(sectionsAfter.size(), sectionsBefore.size() + 1) << after;
        // Only lines are added, all of them in one section: an event inserted as a copy of the one that it precedes
        // may be either of the two.
        std::vector<std::string> added;
        for (const LineHunk& hunk : LineHunks(before, after)) {
            EXPECT_TRUE(hunk.removed.empty()) << test::Differences(before, after);
            for (const std::string& line : hunk.added) {
                if (!line.empty() && line != "//") added.push_back(line);
            }
        }
        EXPECT_FALSE(added.empty());
        EXPECT_TRUE(std::ranges::any_of(sectionsAfter, [&](const std::string& section) {
            return std::ranges::all_of(
                added, [&](const std::string& line) { return section.find(line) != std::string::npos; });
        })) << test::Differences(before, after);
        ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
        EXPECT_TRUE(EventHeader(count + 1).IsMultiEvent());
        // Each event as KV1 prepared it from the file: the event that the list held at OK, the new one too.
        for (int event = 1; event <= count + 1; ++event) {
            SCOPED_TRACE(event);
            const ModelHeader prepared = EventHeader(event);
            const ModelHeader& typed = listed[event - 1];
            EXPECT_EQ(prepared.eventNumber, event);
            EXPECT_EQ(prepared.baseEventNumber, parents[event]);
            EXPECT_EQ(typed.baseEventNumber, parents[event]);
            EXPECT_EQ(prepared.Kind(), typed.Kind());
            EXPECT_EQ(prepared.ContinuesEvent(), typed.ContinuesEvent());
            EXPECT_EQ(prepared.statusWord.Has(StatusFlag::ContinualInput),
                      typed.statusWord.Has(StatusFlag::ContinualInput));
            EXPECT_EQ(prepared.stepCount, typed.stepCount);
            EXPECT_EQ(prepared.timeStep, typed.timeStep);
            EXPECT_EQ(prepared.inputFactors, typed.inputFactors);
            EXPECT_EQ(std::string(prepared.subtitle.View()), std::string(typed.subtitle.View()));
        }
        app.user.files = {app->projectPath + std::string(kSourceExtension)};
        OnFileOpen(*app);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        EXPECT_EQ(EventSections(Saved()).size(), sectionsAfter.size());
    }
}

struct EventEdit {
    std::string_view field;
    std::function<void(DynamicControlDraft&)> edit;
    std::function<bool(const ModelHeader&)> readBack;
};

// One edit of each field of one event: the file changes in one run of lines of that event's section, and KV1 reads
// the value into that event's file.
TEST_F(MultiEventRoundTrip, AnEditOfOneEventChangesThatEventsLinesOnly) {
    const std::vector<EventEdit> edits{
        {"start time", [](auto& d) { d.general.startTime = 1; }, [](const auto& h) { return h.startTime == 1; }},
        {"duration", [](auto& d) { d.general.duration = 20; },
         [](const auto& h) { return h.endTime - h.startTime == 20; }},
        {"computation step", [](auto& d) { d.general.stepInterval = 4; },
         [](const auto& h) { return h.stepCount == 4; }},
        {"[M] term", [](auto& d) { d.general.mass = 0.04F; },
         [](const auto& h) { return h.dynamicControl.mass == 0.04F; }},
        {"[K] term", [](auto& d) { d.general.stiffness = 0.01F; },
         [](const auto& h) { return h.dynamicControl.stiffness == 0.01F; }},
        {"time scale", [](auto& d) { d.general.timeScale = 2; }, [](const auto& h) { return h.recordTimeScale == 2; }},
        {"TX factor", [](auto& d) { d.scales[static_cast<int>(InputScale::TX)] = 0.5F; },
         [](const auto& h) { return h.inputFactors[Dof::TX] == 0.5F; }},
    };
    for (int event = 1; event <= kEvents; ++event) {
        for (const EventEdit& e : edits) {
            SCOPED_TRACE(fmt::format("event {}, {}", event, e.field));
            Open(event);
            const std::string before = Saved();
            DynamicControlDraft draft(*app);
            e.edit(draft);
            draft.generalEdited = true;
            ASSERT_EQ(draft.Commit().result, CommitResult::Written);
            const std::string after = Saved();
            const std::vector<LineHunk> hunks = LineHunks(before, after);
            ASSERT_EQ(hunks.size(), 1U) << after;
            const std::vector<std::string> sectionsBefore = EventSections(before);
            const std::vector<std::string> sectionsAfter = EventSections(after);
            ASSERT_EQ(sectionsAfter.size(), std::size_t{kEvents});
            for (int other = 1; other <= kEvents; ++other) {
                if (other != event) {
                    EXPECT_EQ(sectionsAfter[other - 1], sectionsBefore[other - 1]) << other;
                }
            }
            for (const std::string& line : hunks.front().removed) {
                EXPECT_THAT(sectionsBefore[event - 1], ::testing::HasSubstr(line));
            }
            ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
            EXPECT_TRUE(e.readBack(EventHeader(event)));
        }
    }
}

// An event's edit that No at exit leaves in the event's file is still unsaved at the next start, which reads the
// events from their files; a save then writes it into that event's lines.
TEST_F(MultiEventRoundTrip, AnEventsEditKeptByNoAtExitIsSavedAfterTheNextStart) {
    // Prepared, the project opens at the next start.
    ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
    Open(2);
    DynamicControlDraft draft(*app);
    draft.scales[static_cast<int>(InputScale::TX)] = 0.5F;
    draft.generalEdited = true;
    ASSERT_EQ(draft.Commit().result, CommitResult::Written);
    app.user.answers = {ui::Answer::No};
    ASSERT_EQ(CloseWorkspace(*app), Closing::Done);
    ASSERT_EQ(app.folder.Read("Sample_SDOF.DAT"), file_);

    app.Start();
    ASSERT_TRUE(app->Header().IsMultiEvent()) << app.Log();
    EXPECT_TRUE(app->store.changes.HasAny(Change::NotInSource));
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(CloseWorkspace(*app), Closing::Done);
    const std::string saved = app.folder.Read("Sample_SDOF.DAT");
    const std::vector<std::string> before = EventSections(file_);
    const std::vector<std::string> after = EventSections(saved);
    ASSERT_EQ(after.size(), std::size_t{kEvents}) << saved;
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[2], before[2]);
    EXPECT_THAT(after[1], ::testing::HasSubstr("factor 0.5 TX file"));
    ASSERT_EQ(LineHunks(file_, saved).size(), 1U) << saved;
}

/// Adds a second event to the project of one event by the multi-event command, and saves: the saved file as it was
/// before, and after. KV1 prepares the project first where the command asks for it. The new event is made one that
/// needs no record of its own: a dynamic event after a dynamic one continues its input; after a static one it is
/// made an automatic loading, where the model has a load pattern for it.
std::pair<std::string, std::string> WithASecondEvent(TestApp& app) {
    EXPECT_TRUE(SaveSourceData(*app)) << app.Log();
    const std::string source = app->projectPath + std::string(kSourceExtension);
    const auto read = [&] {
        std::ifstream file(source, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    };
    const std::string before = read();
    app.user.answers.assign(4, ui::Answer::Yes);
    app.windows.events = [&] {
        EventList events(*app);
        events.Add();
        events.Select(2);
        if (events.MayContinueInput()) {
            events.ToggleOption(StatusFlag::ContinualInput);
        } else {
            while (events.Header().IsDynamic() || events.Header().IsExternalLoading()) {
                if (events.Header().IsExternalLoading() && events.NextKind() != AnalysisFlag::AutomaticLoading) break;
                events.ChangeKind();
            }
        }
        return events.Commit() == EventList::Outcome::Changed;
    };
    OnMultiEvent(*app);
    EXPECT_TRUE(SaveSourceData(*app)) << app.Log();
    return {before, read()};
}

// A second event added to a project of one, on every model of a kind that takes events and on the frames that File
// New makes, is lines of its own: the saved file loses none, KV1 prepares the new event into a file of its own, and
// the project opened again has both events.
TEST(NewEventRoundTrip, ASecondEventOfEveryModelIsLinesOfItsOwn) {
    int tried = 0;
    const auto check = [&](TestApp& app, const std::string& model) {
        SCOPED_TRACE(model);
        if (!app->Header().TakesEvents() || app->Header().IsMultiEvent()) return;
        ++tried;
        const auto [before, after] = WithASecondEvent(app);
        ASSERT_TRUE(app->Header().IsMultiEvent()) << app.Log();
        // An external loading needs its load record: the list alone makes no such event that KV1 can prepare.
        EventList events(*app);
        events.Select(2);
        if (events.Header().IsExternalLoading()) {
            --tried;
            return;
        }
        const std::vector<LineHunk> hunks = LineHunks(before, after);
        EXPECT_FALSE(hunks.empty());
        for (const LineHunk& hunk : hunks) EXPECT_TRUE(hunk.removed.empty()) << test::Differences(before, after);
        ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
        app.user.files = {app->projectPath + std::string(kSourceExtension)};
        app->currentEvent = 0;
        OnFileOpen(*app);
        ASSERT_TRUE(app->Header().IsMultiEvent()) << app.Log();
        ModelHeader second;
        ASSERT_TRUE(ReadDataFileHeader(DataFilePath(app->projectPath, 2), second));
        EXPECT_TRUE(second.IsMultiEvent());
        EXPECT_EQ(EventList(*app).Count(), 2);
    };
    for (const std::string& file : test::AreaModelFiles()) {
        TestApp app;
        if (test::OpenModelCopy(app, file).empty()) {
            ADD_FAILURE() << file << " does not open\n" << app.Log();
            continue;
        }
        check(app, fs::path(file).stem().string());
    }
    for (const std::uint32_t floors : test::NewFrameFloors()) {
        TestApp app;
        ASSERT_TRUE(test::OpenNewFrame(app, floors)) << app.Log();
        check(app, fmt::format("a frame of {} floors", floors));
    }
    std::cout << "a second event on " << tried << " models\n";
    EXPECT_GT(tried, 0);
}

}  // namespace
}  // namespace kovra::app
