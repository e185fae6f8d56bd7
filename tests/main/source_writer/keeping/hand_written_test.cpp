/*
 * Takes three source texts, one sample as installed and retyped copies of two samples, and drives
 * each through a chain of edits in a single TestApp, comparing every saved text with the one it
 * started from. The texts are built by substitution in the sample files, so each starts from a
 * model that KV1 is known to prepare. The steps share the app's model and its kept text: each
 * block must bring the model back to what was read before the next one starts, or the later
 * comparisons with the source would fail for an earlier reason.
 */
#include <gmock/gmock.h>

#include "kv1/run/sample_sources.h"
#include "main/app/runs.h"
#include "main/app/source_files.h"
#include "main/model/node_geometry.h"
#include "main_support/line_diff.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"
#include "support/files.h"

// The samples as a user may have typed them: comments between the lines and behind them, lines of a section in
// another order, values parted by commas, a value left out. Whatever is done to the model, the saved file differs
// from the one before in the edited item alone, and an edit undone gives the file back.

namespace kovra::test {
namespace {

using kv1::test::With;

// The tests write into the model directly, so the change is marked here before the text is
// written; an edit of the header passes ControlData instead of the default.
std::string Saved(TestApp& app, app::Change change = app::Change::ModelData) {
    app->store.MarkChanged(change);
    return WrittenSource(*app);
}

std::vector<std::pair<std::string, std::string>> HandWritten() {
    const std::string sdof = SourceFileText("data/Sample/Sample_SDOF.DAT");
    std::string reordered = With(sdof, "force tolerance = 0.01\nmoment tolerance = 0.01\n",
                                 "moment tolerance = 0.01\n/* then the forces\nforce tolerance = 0.01\n");
    reordered = With(reordered, "N1 0 0 0\nN2 0 0 3\n", "N2 0,0,3 /* the top\n/* the base\nN1 0 0 0\n");
    // P(0) is left out as well as the spaces: the reader completes it, and no save may write it as
    // if typed.
    reordered = With(reordered, "U1 BL2 36200 Y(300 -300) B(0.05 0.05) P(0)", "U1 BL2 36200 Y(300,-300) B(0.05,0.05)");
    reordered = With(reordered, "C1 N1 N2 BU1 TU1", "C1 N1 N2 TU1 BU1 /* both ends");
    const std::string s12 = SourceFileText("data/Sample/Sample_S12.DAT");
    std::string ranged = With(s12, "RF Z=43\n12F Z=39.5\n", "RF Z=43 /* the roof\n/* the top story\n12F Z=39.5\n");
    // The frames are named in reverse and a tab parts the words, so a save that respelled the line
    // would show.
    ranged = With(ranged, "X1&X5 Y1-Y2 2F:RF SG2 /v0 /a0 /j0", "X5&X1 Y1-Y2 2F:RF SG2\t/v0 /a0 /j0");
    ranged = With(ranged, "X2:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0\nX2:X4 Y2-Y3 2F:RF SG1 /v0 /a0 /j0\n",
                  "X2:X4 Y2-Y3 2F:RF SG1 /v0 /a0 /j0  /* inner\n/* between\nX2:X4 Y1-Y2 2F:RF SG1  /v0 /a0 /j0\n");
    ranged = With(ranged, "JD10 71.33\nJD13 126.7\n", "JD13 126.7\n/* hoops\nJD10 71.33\n");
    return {{"Sample_SDOF", sdof}, {"SDOF typed otherwise", reordered}, {"S12 typed otherwise", ranged}};
}

// Moves the floor by a difference and needs at least one floor. The old level is read first
// because ApplyFloorToNodes takes it, and the elements are checked once the nodes have moved.
void MoveFirstFloor(TestApp& app, float by) {
    Model& model = app->store.model;
    const float previous = model.floors[0].level;
    model.floors[0].level += by;
    app::ApplyFloorToNodes(model, 0, previous, app->prompter);
    app::CheckElementLocations(model, app->prompter);
}

// A replaced line counts once, not as one removed and one added; a line only added or only removed
// also gives 1.
std::size_t ChangedLines(std::string_view before, std::string_view after) {
    const LineHunk changes = LineChanges(before, after);
    return std::max(changes.removed.size(), changes.added.size());
}

// An edit and its undoing by hand, two edits of one item, an edit after a change of units and after a preparation,
// and a change of units and back.
TEST(HandWrittenKeeping, EveryStepChangesTheEditedItemAlone) {
    for (const auto& [name, source] : HandWritten()) {
        SCOPED_TRACE(name);
        TestApp app;
        app.Open("P", source);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        EXPECT_EQ(Saved(app), source) << Differences(source, Saved(app));

        // A copy, since the Assign below overwrites the text that View shows.
        const std::string subtitle(app->Header().subtitle.View());
        app->Header().subtitle.Assign("Edited");
        const std::string edited = Saved(app, app::Change::ControlData);
        EXPECT_EQ(ChangedLines(source, edited), 1U) << Differences(source, edited);
        app->Header().subtitle.Assign(subtitle);
        EXPECT_EQ(Saved(app, app::Change::ControlData), source);

        if (!app->store.model.floors.empty()) {
            // The save between the two moves makes the second edit start from an already edited
            // text. The steps are exact in binary: a roof at 43 goes to 43.5, 44 and back to 43,
            // so the last save can equal the source.
            MoveFirstFloor(app, 0.5F);
            Saved(app);
            MoveFirstFloor(app, 0.5F);
            const std::string twice = Saved(app);
            EXPECT_EQ(LineChanges(source, twice).removed.size(), 1U) << Differences(source, twice);
            MoveFirstFloor(app, -1.0F);
            EXPECT_EQ(Saved(app), source);
        }

        for (const UnitPair units : kUnitSystems) {
            if (units == kKilonewtonMetre) continue;
            SCOPED_TRACE(UnitSystemName(units));
            ASSERT_TRUE(ChangeUnits(app, units));
            const std::string converted = Saved(app);
            app->Header().subtitle.Assign("Edited");
            const std::string inUnits = Saved(app, app::Change::ControlData);
            EXPECT_EQ(ChangedLines(converted, inUnits), 1U) << Differences(converted, inUnits);
            // Restored before the units go back, or the title line would differ from the source.
            // Each round thus starts and ends in kN m with the text as read.
            app->Header().subtitle.Assign(subtitle);
            ASSERT_TRUE(ChangeUnits(app, kKilonewtonMetre));
            const std::string back = Saved(app);
            EXPECT_EQ(back, source) << Differences(source, back);
        }

        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        EXPECT_EQ(app.folder.Read("P.DAT"), source);
        app.user.files = {app.folder.Path("Copy.DAT")};
        ASSERT_TRUE(app::SaveSourceDataAs(*app));
        EXPECT_EQ(app.folder.Read("Copy.DAT"), source);
        // Edited after the preparation and the save under another name, to show that neither loses
        // the typed text.
        app->Header().subtitle.Assign("Edited");
        const std::string copy = Saved(app, app::Change::ControlData);
        EXPECT_EQ(ChangedLines(source, copy), 1U) << Differences(source, copy);
    }
}

}  // namespace
}  // namespace kovra::test
