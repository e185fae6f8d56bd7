#include <gmock/gmock.h>

#include <fmt/format.h>

#include <functional>
#include <sstream>

#include "kv1/run/sample_sources.h"
#include "main/app/runs.h"
#include "main/elements/beam_draft.h"
#include "main/source_writer/keeping/keeping.h"
#include "main/tables/data_table_edits.h"
#include "main_support/line_diff.h"
#include "main_support/test_app.h"

// Member lines that name many members by ranges of frames and floors, typed in words of their own order, through an
// edit or a removal of one of their members; and the words that a member line holds beyond what its member composes.

namespace kovra::test {
namespace {

std::string Kept(std::string_view file, std::string_view baseline, std::string_view composed) {
    return app::KeepSourceText({file, baseline, baseline, composed});
}

using kv1::test::With;

constexpr std::string_view kGrid =
    "//floor, unit(kN m)\nRF Z=6\n2F Z=3\n//\n//frame, unit(kN m)\nX1 0\nX2 6\nX3 12\nX4 18\nY1 0\nY2 6\n//\n";

/// The beams of "X2:X4 Y1-Y2 RF:2F SG1 /v0", in the order that KV1 reads them, and a beam of a line of its own.
std::string RangedBaseline(std::string_view sections = "SG1") {
    std::string beams;
    for (const std::string_view frame : {"X2", "X3", "X4"}) {
        for (const std::string_view floor : {"RF", "2F"})
            beams += fmt::format("{} Y1-Y2 {} {} /v0\n", frame, floor, sections);
    }
    return "\n" + std::string(kGrid) + "//beam, unit(kN m)\n" + beams + "X1 Y1-Y2 RF SG2\n//";
}

// A range line whose words stand in another order than the composition's, or whose ranges do, is cut around an edited
// or removed beam as a line in the composition's order is: the fewest lines, each in the words' order of the line,
// the edited beam's line in it too, and the comment behind the line that keeps its place.
TEST(KeepSourceText, ARangeLineTypedInAnotherOrderIsCutInItsOwnOrder) {
    const std::string baseline = RangedBaseline();
    const struct {
        std::string_view typed;
        std::string_view edited;   // the lines in place of the typed one after an edit of X3 RF
        std::string_view removed;  // after a removal of X3 RF
    } cases[] = {
        {"X2:X4 Y1-Y2 RF:2F SG1 /v0",
         "X2 Y1-Y2 RF:2F SG1 /v0  /* c\nX3 Y1-Y2 RF SG1 he=0.05 /v0\nX3 Y1-Y2 2F SG1 /v0\n",
         "X2 Y1-Y2 RF:2F SG1 /v0  /* c\nX3 Y1-Y2 2F SG1 /v0\n"},
        {"SG1 /v0 X2:X4 Y1-Y2 RF:2F",
         "SG1 /v0 X2 Y1-Y2 RF:2F  /* c\nSG1 he=0.05 /v0 X3 Y1-Y2 RF\nSG1 /v0 X3 Y1-Y2 2F\n",
         "SG1 /v0 X2 Y1-Y2 RF:2F  /* c\nSG1 /v0 X3 Y1-Y2 2F\n"},
        {"RF:2F /v0 Y1-Y2 SG1 X2:X4",
         "RF:2F /v0 Y1-Y2 SG1 X2  /* c\nRF he=0.05 /v0 Y1-Y2 SG1 X3\n2F /v0 Y1-Y2 SG1 X3\n",
         "RF:2F /v0 Y1-Y2 SG1 X2  /* c\n2F /v0 Y1-Y2 SG1 X3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string typed = std::string(c.typed) + "  /* c\n";
        const std::string file = std::string(kGrid) + "//beam, unit(kN m)\n" + typed + "X1 Y1-Y2 RF SG2\n//\n";
        EXPECT_EQ(Kept(file, baseline, baseline), file);
        // The last box names X4 on both floors again, in the line's spelling.
        const std::string x4 = With(c.typed, "X2:X4", "X4");
        const std::string edited =
            Kept(file, baseline, With(baseline, "X3 Y1-Y2 RF SG1 /v0", "X3 Y1-Y2 RF SG1 he=0.05 /v0"));
        EXPECT_EQ(edited, With(file, typed, std::string(c.edited) + x4 + "\n"));
        const std::string removed = Kept(file, baseline, With(baseline, "X3 Y1-Y2 RF SG1 /v0\n", ""));
        EXPECT_EQ(removed, With(file, typed, std::string(c.removed) + x4 + "\n"));
    }
}

// KV1 takes the section references of a member line by their order: a line that gives them in the other order than
// the beams have them names none of those beams, and is not cut as if it did.
TEST(KeepSourceText, ARangeLineWithItsSectionsInAnotherOrderNamesOtherBeams) {
    const std::string baseline = RangedBaseline("SG1 SG2");
    const std::string file =
        std::string(kGrid) + "//beam, unit(kN m)\nSG2 SG1 /v0 X2:X4 Y1-Y2 RF:2F\nX1 Y1-Y2 RF SG2\n//\n";
    const std::string edited =
        Kept(file, baseline, With(baseline, "X3 Y1-Y2 RF SG1 SG2 /v0", "X3 Y1-Y2 RF SG1 SG2 he=0.05 /v0"));
    EXPECT_THAT(edited, testing::Not(testing::HasSubstr("SG2 SG1")));
    EXPECT_THAT(edited, testing::HasSubstr("\nX4 Y1-Y2 2F SG1 SG2 /v0\n"));
}

void ExpectBeamsReadBack(const std::vector<BeamRecord>& edited, const std::vector<BeamRecord>& read) {
    ASSERT_EQ(read.size(), edited.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].nodes, edited[i].nodes) << i;
        EXPECT_EQ(read[i].name.Text(), edited[i].name.Text()) << i;
        EXPECT_EQ(read[i].sections, edited[i].sections) << i;
        EXPECT_FLOAT_EQ(read[i].ssRatio, edited[i].ssRatio) << i;
        EXPECT_FLOAT_EQ(read[i].dampingRatio, edited[i].dampingRatio) << i;
    }
}

// The same through the program: a range line of the sample, as the sample types it and in another order, loses the
// beam X3 Y1-Y2 6F or gives it a damping of its own. The saved file differs from the file in that line alone, cut in
// its own words, and the preparation reads every beam back as it is in memory.
TEST(KeptSource, ARangeLineTypedInAnotherOrderIsCutAroundAnEditedOrRemovedBeam) {
    const struct {
        std::string_view typed;
        std::vector<std::string_view> edited, removed;
    } cases[] = {
        {"X2:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0  /* typed so",
         {"X2 Y1-Y2 2F:RF SG1 /v0 /a0 /j0  /* typed so", "X3 Y1-Y2 7F:RF SG1 /v0 /a0 /j0",
          "X3 Y1-Y2 6F SG1 he=0.05 /v0 /a0 /j0", "X3 Y1-Y2 2F:5F SG1 /v0 /a0 /j0", "X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0"},
         {"X2 Y1-Y2 2F:RF SG1 /v0 /a0 /j0  /* typed so", "X3 Y1-Y2 7F:RF SG1 /v0 /a0 /j0",
          "X3 Y1-Y2 2F:5F SG1 /v0 /a0 /j0", "X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0"}},
        {"SG1 /v0 X2:X4 Y1-Y2 2F:RF /a0 /j0  /* typed so",
         {"SG1 /v0 X2 Y1-Y2 2F:RF /a0 /j0  /* typed so", "SG1 /v0 X3 Y1-Y2 7F:RF /a0 /j0",
          "SG1 he=0.05 /v0 X3 Y1-Y2 6F /a0 /j0", "SG1 /v0 X3 Y1-Y2 2F:5F /a0 /j0", "SG1 /v0 X4 Y1-Y2 2F:RF /a0 /j0"},
         {"SG1 /v0 X2 Y1-Y2 2F:RF /a0 /j0  /* typed so", "SG1 /v0 X3 Y1-Y2 7F:RF /a0 /j0",
          "SG1 /v0 X3 Y1-Y2 2F:5F /a0 /j0", "SG1 /v0 X4 Y1-Y2 2F:RF /a0 /j0"}},
        {"2F:RF Y1-Y2 X2:X4 SG1 /v0 /a0 /j0  /* typed so",
         {"2F:RF Y1-Y2 X2 SG1 /v0 /a0 /j0  /* typed so", "7F:RF Y1-Y2 X3 SG1 /v0 /a0 /j0",
          "6F Y1-Y2 X3 SG1 he=0.05 /v0 /a0 /j0", "2F:5F Y1-Y2 X3 SG1 /v0 /a0 /j0", "2F:RF Y1-Y2 X4 SG1 /v0 /a0 /j0"},
         {"2F:RF Y1-Y2 X2 SG1 /v0 /a0 /j0  /* typed so", "7F:RF Y1-Y2 X3 SG1 /v0 /a0 /j0",
          "2F:5F Y1-Y2 X3 SG1 /v0 /a0 /j0", "2F:RF Y1-Y2 X4 SG1 /v0 /a0 /j0"}},
    };
    for (const auto& c : cases) {
        for (const bool remove : {false, true}) {
            SCOPED_TRACE(c.typed);
            SCOPED_TRACE(remove ? "removed" : "edited");
            const std::string source =
                With(SourceFileText("data/Sample/Sample_S12.DAT"), "X2:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0", c.typed);
            TestApp app;
            app.Open("P", source);
            ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
            const std::size_t beam = RecordIndex(app->store.source->composed, "//beam", "X3 Y1-Y2 6F SG1 /v0 /a0 /j0");
            if (remove) {
                app.user.answers = {ui::Answer::Yes};
                ASSERT_EQ(app::DeleteRow(app->store, DataKind::Beam, static_cast<int>(beam), app.user), 1);
            } else {
                app->store.model.beams.at(beam).dampingRatio = 0.05F;
            }
            app->store.MarkChanged(app::Change::ModelData);
            const LineHunk diff = LineChanges(source, WrittenSource(*app));
            EXPECT_THAT(diff.removed, testing::ElementsAre(c.typed));
            EXPECT_THAT(diff.added, testing::ElementsAreArray(remove ? c.removed : c.edited));
            const std::vector<BeamRecord> edited = app->store.model.beams;
            ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
            ExpectBeamsReadBack(edited, app->store.model.beams);
        }
    }
}

// KV1 reads every word of a member line. A line that gives a value as the composition leaves it unsaid ("ss=0.5")
// says nothing more of its beam; but of the beam as edited, or of another beam that takes its place between the same
// neighbours (a removal and an insertion in one save), it may say otherwise, and the saved line then gives way to the
// composition: the preparation reads each beam back as it is in memory.
TEST(KeptSource, AWordTypedBeyondTheCompositionStaysOffAnEditedOrReplacedMember) {
    const std::string_view typed = "X1-X2 Y1 RF ss=0.5 SG2 /v0 /a0 /j0  /* typed so";
    const std::string source =
        With(SourceFileText("data/Sample/Sample_S12.DAT"), "X1-X2 Y1&Y4 2F:RF SG2 /v0 /a0 /j0",
             fmt::format("X1-X2 Y1&Y4 2F:12F SG2 /v0 /a0 /j0\n{}\nX1-X2 Y4 RF SG2 /v0 /a0 /j0", typed));
    const struct {
        std::string_view title;
        std::function<void(TestApp&, int)> edit;  // the program, the row of the beam typed so
        std::string_view added;
    } cases[] = {
        {"its shear span edited",
         [](TestApp& app, int row) {
             app::BeamDraft draft(*app, app::RecordOpening::Edit(row));
             draft.shearSpanFactor = 1.2F;
             draft.changed = true;
             EXPECT_EQ(draft.Commit(app.user), ui::CommitResult::Written) << app.LastQuestion();
         },
         "X1-X2 Y1 RF SG2 ss=1.2 /v0 /a0 /j0  /* typed so"},
        {"removed, and another beam inserted in its place",
         [](TestApp& app, int row) {
             app.user.answers = {ui::Answer::Yes};
             ASSERT_EQ(app::DeleteRow(app->store, DataKind::Beam, row, app.user), 1);
             app::BeamDraft draft(*app, app::RecordOpening::Insert(row));
             draft.name = "G901";
             draft.shearSpanFactor = 1.2F;
             draft.changed = true;
             EXPECT_EQ(draft.Commit(app.user), ui::CommitResult::Written) << app.LastQuestion();
         },
         "G901 X1-X2 Y4 RF SG2 ss=1.2 /v0 /a0 /j0  /* typed so"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TestApp app;
        app.Open("P", source);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        const std::size_t row = RecordIndex(app->store.source->composed, "//beam", "X1-X2 Y1 RF SG2 /v0 /a0 /j0");
        c.edit(app, static_cast<int>(row));
        const LineHunk diff = LineChanges(source, WrittenSource(*app));
        EXPECT_THAT(diff.removed, testing::ElementsAre(typed));
        EXPECT_THAT(diff.added, testing::ElementsAre(c.added));
        const std::vector<BeamRecord> edited = app->store.model.beams;
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        ExpectBeamsReadBack(edited, app->store.model.beams);
    }
}

}  // namespace
}  // namespace kovra::test
