/*
 * Tests the event list against real event files in a scratch project folder. Each test builds an
 * EventList over the application, edits it through its selected row, then commits and reads the
 * files back from disk. Questions that an edit asks are answered from a queue filled beforehand,
 * and the messages shown are kept for comparison. The fixture covers a project that already has
 * three events; the tests after it start from a model without event files.
 */
#include "main/events/event_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "formats/data_file.h"
#include "main_support/test_app.h"

namespace kovra::test {
namespace {

using app::EventList;

/// A project of three prepared and calculated events, each serial to the one before: dynamic, external loading,
/// dynamic. Each names an input file of its own, so that its data can be told apart.
class EventListTest : public ::testing::Test {
protected:
    // Writes the event files directly, so the list under test has no part in its own input. The
    // failures are EXPECT ones because a constructor cannot use ASSERT, which returns from the
    // function.
    EventListTest() {
        app->projectPath = app.folder.Path("p");
        const std::array kinds{AnalysisFlag::Dynamic, AnalysisFlag::ExternalLoading, AnalysisFlag::Dynamic};
        for (int event = 1; event <= 3; ++event) {
            // A fresh copy for each event: the input file name and the flags set below stay out of
            // the application's model and out of the next event.
            Model model = app->store.model;
            ModelHeader& header = model.header;
            header.SetKind(kinds[event - 1]);
            header.analysisText.Assign(event == 2 ? "3D STATIC EL+X" : "3D DYNAMIC");
            header.eventNumber = static_cast<std::uint16_t>(event);
            // Event 1 gets base 0, which stands for no parent; event 3 gets base 2.
            header.baseEventNumber = static_cast<std::uint16_t>(event - 1);
            header.statusWord.Set({StatusFlag::MultiEvent, StatusFlag::Kv1Completed, StatusFlag::Calculated});
            // Only event 3 carries the mark, so the tests can see it move when the last event
            // changes.
            header.statusWord.Set(StatusFlag::LastEvent, event == 3);
            model.inputFileNames[InputFile::TX] = "wave" + std::to_string(event);
            EXPECT_TRUE(WriteDataFile(DataFilePath(app->projectPath, event), model, {.kind = DataFileKind::Event}));
        }
        // The open model must say that it is event 1 of several before a test builds its list from
        // the application.
        app->Header().statusWord.Set(StatusFlag::MultiEvent);
        app->Header().eventNumber = 1;
        app->currentEvent = 1;
    }

    // Reads from disk, so a test sees what Commit wrote and not what the list holds in memory.
    ModelHeader HeadOf(int event) {
        ModelHeader header;
        EXPECT_TRUE(ReadDataFileHeader(DataFilePath(app->projectPath, event), header)) << event;
        return header;
    }
    // The name was written bare, as "wave1", but is read back as a path in the project folder;
    // callers compare it with that full path.
    std::string WaveOf(int event) {
        ModelHeader header;
        EventData data;
        EXPECT_TRUE(ReadEventPartFile(DataFilePath(app->projectPath, event), header, data)) << event;
        return data.inputFileNames[InputFile::TX];
    }
    bool HasEvent(int event) { return std::filesystem::exists(DataFilePath(app->projectPath, event)); }

    TestApp app;
};

TEST_F(EventListTest, EventsAreListedFromTheirFiles) {
    const EventList events(*app);
    ASSERT_EQ(events.Count(), 3);
    EXPECT_EQ(events.RowText(1), "E1:Beginning event Dy calculated");
    EXPECT_EQ(events.RowText(2), "E2:Serial event St.EL+X S(E1) calculated");
    EXPECT_EQ(events.RowText(3), "E3:Serial event Dy S(E2) calculated");
}

TEST_F(EventListTest, DeletingTheMiddleEventMovesTheLaterFilesDown) {
    EventList events(*app);
    events.Select(2);
    app.user.answers = {ui::Answer::Yes};
    events.Delete();
    EXPECT_EQ(app.user.texts.back(),
              "Deleteing the event makes need of recalculating\nall events following it!\nAre you sure to delete?");
    // The old event 3 is now event 2 and its parent 2 has become 1. The row has lost "calculated"
    // even before the commit.
    EXPECT_EQ(events.RowText(2), "E2:Serial event Dy S(E1)");
    ASSERT_EQ(events.Commit(), EventList::Outcome::Changed);
    EXPECT_FALSE(HasEvent(3));
    EXPECT_EQ(WaveOf(1), app.folder.Path("wave1"));
    // The input file name shows that the old event 3 moved into this file: had the deleted event
    // stayed, it would read wave2.
    EXPECT_EQ(WaveOf(2), app.folder.Path("wave3"));
    const ModelHeader moved = HeadOf(2);
    EXPECT_TRUE(moved.IsDynamic());
    EXPECT_EQ(moved.baseEventNumber, 1);
    EXPECT_TRUE(moved.Has(StatusFlag::LastEvent));
    // Its results bear its old number.
    EXPECT_FALSE(moved.statusWord.HasAny({StatusFlag::Kv1Completed, StatusFlag::Calculated}));
    EXPECT_TRUE(HeadOf(1).IsCalculated());
}

TEST_F(EventListTest, AStaticEventMadeParallelStaysStaticAndKeepsItsNewParent) {
    EventList events(*app);
    // Event 3 continues event 2. Its new parent is event 1, which event 2 continues as well, so
    // the row turns from serial to parallel.
    events.Select(3);
    app.user.answers = {ui::Answer::Yes};
    events.ChangeParent();
    EXPECT_EQ(events.RowText(3), "E3:Parallel event Dy S(E1)");
    events.Select(2);
    app.user.answers = {ui::Answer::Yes};
    // NextKind only tells which kind would come next; event 2 is still external loading after the
    // commit.
    EXPECT_EQ(events.NextKind(), AnalysisFlag::AutomaticLoading);
    ASSERT_EQ(events.Commit(), EventList::Outcome::Changed);
    EXPECT_TRUE(HeadOf(2).IsExternalLoading());
    EXPECT_TRUE(HeadOf(2).IsCalculated()) << "an event that was not changed keeps its results";
    EXPECT_EQ(HeadOf(3).baseEventNumber, 1);
    EXPECT_FALSE(HeadOf(3).Has(StatusFlag::Kv1Completed));
    // The fixture opened event 1; event 2 is the row selected last.
    EXPECT_EQ(app->currentEvent, 2);
}

TEST_F(EventListTest, ANewEventHasNoResults) {
    EventList events(*app);
    events.Add();
    EXPECT_EQ(events.RowText(4), "E4:Serial event Dy S(E3) new");
    ASSERT_EQ(events.Commit(), EventList::Outcome::Changed);
    const ModelHeader added = HeadOf(4);
    EXPECT_FALSE(added.statusWord.HasAny({StatusFlag::Kv1Completed, StatusFlag::Calculated}));
    EXPECT_TRUE(added.Has(StatusFlag::LastEvent));
    // The mark passes from event 3 to event 4, yet event 3 keeps its results.
    EXPECT_FALSE(HeadOf(3).Has(StatusFlag::LastEvent));
    EXPECT_TRUE(HeadOf(3).IsCalculated());
}

TEST_F(EventListTest, TheOneEventLeftBecomesTheModel) {
    EventList events(*app);
    // One answer for each of the two deletions.
    app.user.answers = {ui::Answer::Yes, ui::Answer::Yes};
    events.Select(1);
    events.Delete();
    // The remaining events have moved up, so this removes the old event 2 and leaves the old event
    // 3, known below by wave3.
    events.Delete();
    ASSERT_EQ(events.Count(), 1);
    EXPECT_EQ(events.RowText(1), "Single event");
    ASSERT_EQ(events.Commit(), EventList::Outcome::Changed);
    for (int event = 1; event <= 3; ++event) EXPECT_FALSE(HasEvent(event)) << event;
    const Model& model = app->store.model;
    EXPECT_FALSE(model.header.IsMultiEvent());
    // With one event left there are no event files: its data is in the model itself, and number 0
    // marks a project without events.
    EXPECT_EQ(model.header.eventNumber, 0);
    EXPECT_TRUE(model.header.IsDynamic());
    EXPECT_EQ(model.inputFileNames[InputFile::TX], app.folder.Path("wave3"));
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
    EXPECT_EQ(app->currentEvent, 0);
}

TEST_F(EventListTest, AFileThatCannotBeWrittenFailsTheCommitAndChangesNoFile) {
    // A directory with the draft's name stands in the way, so the draft of event 3 cannot be
    // opened for writing.
    std::filesystem::create_directory(DataFilePath(app->projectPath, 3) + ".draft");
    EventList events(*app);
    events.Select(3);
    app.user.answers = {ui::Answer::Yes};
    events.ChangeParent();
    EXPECT_EQ(events.Commit(), EventList::Outcome::Failed);
    EXPECT_EQ(app.user.texts.back(), DataFilePath(app->projectPath, 3) + " file access error!");
    // The file still has the old parent 2, although the list had already given event 3 another.
    EXPECT_EQ(HeadOf(3).baseEventNumber, 2);
    EXPECT_TRUE(HeadOf(3).IsCalculated());
}

}  // namespace
}  // namespace kovra::test

namespace kovra::test {
namespace {

TEST(SingleEventList, StartsWithTheModelsKindAndBecomesTwoEvents) {
    TestApp app;
    app->projectPath = app.folder.Path("q");
    app->Header().SetKind(AnalysisFlag::ExternalLoading);
    app::EventList events(*app);
    ASSERT_EQ(events.Count(), 1);
    EXPECT_EQ(events.RowText(1), "Single event");
    EXPECT_EQ(events.NextKind(), AnalysisFlag::AutomaticLoading) << "the frame model has floors";
    events.Add();
    // The single event keeps the model's kind as event 1, while the added one is dynamic.
    EXPECT_EQ(events.RowText(1), "E1:Beginning event St.EL new");
    EXPECT_EQ(events.RowText(2), "E2:Serial event Dy S(E1) new");
    ASSERT_EQ(events.Commit(), app::EventList::Outcome::Changed);
    ModelHeader first, second;
    ASSERT_TRUE(ReadDataFileHeader(DataFilePath(app->projectPath, 1), first));
    ASSERT_TRUE(ReadDataFileHeader(DataFilePath(app->projectPath, 2), second));
    EXPECT_TRUE(first.IsExternalLoading());
    EXPECT_TRUE(second.IsDynamic());
    EXPECT_EQ(second.baseEventNumber, 1);
    EXPECT_TRUE(app->Header().IsMultiEvent());
    EXPECT_EQ(app->currentEvent, 1);
}

// Events are dynamic, St.EL or St.AL: a project of another kind keeps its one event, and its kind, and is told so.
TEST(SingleEventList, AProjectOfAKindThatEventsAreNotKeepsItsOneEvent) {
    for (const AnalysisFlag kind :
         {AnalysisFlag::FixedLoad, AnalysisFlag::Pushover, AnalysisFlag::ModePushover, AnalysisFlag::PseudoDynamic}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TestApp app;
        app->projectPath = app.folder.Path("q");
        app->Header().SetKind(kind);
        app::EventList events(*app);
        events.Add();
        events.Insert();
        EXPECT_EQ(events.Count(), 1);
        // Add and Insert are each refused with one message.
        ASSERT_EQ(app.user.texts.size(), 2U);
        EXPECT_EQ(app.user.texts.back(), app::kNoEventsOfTheKind);
        EXPECT_EQ(events.Commit(), app::EventList::Outcome::Unchanged);
        EXPECT_FALSE(std::filesystem::exists(DataFilePath(app->projectPath, 1)));
        EXPECT_EQ(app->Header().Kind(), kind);
    }
}

}  // namespace
}  // namespace kovra::test
