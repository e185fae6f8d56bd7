/*
 * Checks how typed pushover settings are brought into range and stored in the model header.
 * NormalizeDirection is tested alone; the drafts are built from the application, edited through
 * their fields and written by Commit, which reports whether it wrote, found nothing to change or
 * refused and left a message. Dialog tests call Open first, as the fixture loads no model by
 * itself. The change flags cleared there later tell a change of control data from one of the
 * model.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>

#include "main/app/commands.h"
#include "main/control/pushover_control.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"
#include "shared/control/lateral_load.h"

namespace kovra::app {
namespace {

namespace fs = std::filesystem;
using test::TestApp;
using ui::CommitResult;

// In 3D the sign is dropped and full turns are taken off: 725 - 720 = 5, and -30 becomes 30. A
// plane model knows two directions, 0 or 180 in X and 90 or 270 in Y. For both planes 100 gives
// the first and 136 the second, so the switch lies between them; 350 in X gives 180, not the
// nearer 0.
TEST(PushoverControl, DirectionsAreReducedOntoThePlaneOfTheModel) {
    struct Case {
        Flags<AnalysisFlag> deformation;
        float typed, stored;
    };
    const Flags<AnalysisFlag> inX = AnalysisFlag::DeformX;
    const Flags<AnalysisFlag> inY = AnalysisFlag::DeformY;
    const Flags<AnalysisFlag> both = AnalysisFlag::Deform3D;
    const Case cases[] = {
        {both, 725, 5},  {both, -30, 30}, {both, 360, 0}, {both, 359.5F, 359.5F}, {inX, 100, 0},
        {inX, 136, 180}, {inX, 350, 180}, {inY, 100, 90}, {inY, 136, 270},        {inY, 0, 90},
    };
    for (const Case& c : cases) {
        ModelHeader header;
        header.analysisWord = c.deformation;
        EXPECT_EQ(NormalizeDirection(c.typed, header), c.stored) << c.typed;
    }
    // A direction too large for a degree to count is still reduced at once.
    ModelHeader header;
    header.analysisWord = both;
    // Neighbouring floats at this size lie far more than 360 apart, so the remainder says nothing
    // about a direction and just its range is checked.
    const float huge = NormalizeDirection(1e20F, header);
    EXPECT_TRUE(huge >= 0 && huge < 360) << huge;
}

class PushoverDialogs : public ::testing::Test {
protected:
    void Open(std::string_view model) {
        // A copy, so that the files that the program writes beside it stay out of the sources.
        const std::string name = std::string(model) + ".DAT";
        const fs::path from(test::SourcePath("tests/verification/models/" + std::string(model) + "/" + name));
        // copy_file throws when the target exists, so a test can open a given model just once in
        // its folder.
        fs::copy_file(from, fs::path(app.folder.Path()) / name);
        // Stands for the file that the user would pick when OnFileOpen asks for one.
        app.user.files = {app.folder.Path(name)};
        OnFileOpen(*app);
        ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
        app->store.changes = {};
    }

    TestApp app;
};

TEST_F(PushoverDialogs, PatternDivisorIsHeldToItsBounds) {
    Open("hinged_portal_pushover");
    // The bounds are 10 and 100: 5 is raised to 10, 250 is lowered to 100, and 40 passes as typed.
    for (const auto& [typed, stored] : {std::pair(5.0, 10), std::pair(250.0, 100), std::pair(40.0, 40)}) {
        PushoverControlDraft draft(*app);
        draft.modifiesPattern = true;
        draft.divisor = typed;
        draft.Commit();
        EXPECT_EQ(app->Header().patternDivisor, stored) << typed;
    }
    PushoverControlDraft draft(*app);
    EXPECT_EQ(draft.divisor, 40.0);
    // An unmodified pattern is stored as divisor 0. A draft opened on that 0 offers 20 instead, so
    // the field never starts from a divisor outside the bounds.
    draft.modifiesPattern = false;
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    EXPECT_EQ(app->Header().patternDivisor, 0);
    EXPECT_EQ(PushoverControlDraft(*app).divisor, 20.0);
    EXPECT_TRUE(app->store.changes.Has(Change::ControlData));
    EXPECT_FALSE(app->store.changes.Has(Change::ModelData));
}

TEST_F(PushoverDialogs, GeneralLoadPatternIsAChangeOfTheModel) {
    Open("floor_load");
    ASSERT_TRUE(HasGeneralLoadPattern(app->store.model));
    ASSERT_FALSE(app->store.model.floors.empty());
    PushoverControlDraft draft(*app);
    ASSERT_TRUE(draft.usesGeneralPattern);
    draft.usesGeneralPattern = false;
    // The floors' lateral load is steered by the master displacement in the loading direction, which the model's
    // master, in TZ, lacks.
    ASSERT_EQ(app->Header().masterDof, DofSet{Dof::TZ});
    EXPECT_EQ(draft.Commit(), CommitResult::Stay);
    EXPECT_EQ(draft.message, kFloorLoadNeedsMaster);
    // With TX as master the same draft, still holding its edit, is accepted; the refusal did not
    // use it up.
    app->Header().masterDof = DofSet{Dof::TX};
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    EXPECT_TRUE(app->Header().Has(AnalysisFlag::FloorLateralLoad));
    EXPECT_TRUE(app->store.changes.Has(Change::ModelData));

    // Without the pattern the box is left alone.
    app->store.model.loads.blocks[kLoadFactorSlot].reset();
    app->store.changes = {};
    PushoverControlDraft without(*app);
    EXPECT_FALSE(without.MayUseGeneralPattern());
    // With a pattern present this would ask for the floors' load to be switched off. As the box
    // may not be used, Commit ignores it and the flag set above stays.
    without.usesGeneralPattern = true;
    EXPECT_EQ(without.Commit(), CommitResult::Unchanged);
    EXPECT_TRUE(app->Header().Has(AnalysisFlag::FloorLateralLoad));
}

// The floors' lateral load is spread over the floors: a model without floors would have no lateral load at all.
TEST_F(PushoverDialogs, FloorLateralLoadIsRefusedWithoutFloors) {
    Open("hinged_portal_pushover");
    ASSERT_TRUE(app->store.model.floors.empty());
    // Kept for comparison: a refused Commit must leave both the analysis word and the change flags
    // as they were.
    const ModelHeader before = app->Header();
    PushoverControlDraft draft(*app);
    draft.usesGeneralPattern = false;
    EXPECT_EQ(draft.Commit(), CommitResult::Stay);
    EXPECT_EQ(draft.message, kFloorLoadNeedsFloors);
    EXPECT_EQ(app->Header().analysisWord, before.analysisWord);
    EXPECT_EQ(app->store.changes, Flags<Change>{});
    // The general pattern needs no floors, so the same draft can now be written, and the old
    // refusal must not linger in its message.
    draft.usesGeneralPattern = true;
    draft.modifiesPattern = true;
    draft.divisor = 40;
    EXPECT_EQ(draft.Commit(), CommitResult::Written);
    EXPECT_TRUE(draft.message.empty());
}

TEST_F(PushoverDialogs, ModeLoadDirectionFollowsThePlaneAndAZeroStepIsTheLeast) {
    Open("mode_pushover");
    ModelHeader& header = app->Header();
    header.analysisWord.Clear(AnalysisFlag::Deform3D);
    header.analysisWord.Set(AnalysisFlag::DeformY);
    // The model deforms in Y, so the sense keeps its sign but loses its axis: PlusX is stored as
    // 90, and MinusX as 270 just like MinusY.
    for (const auto& [sense, stored] : {std::pair(LoadingSense::PlusX, 90.0F), std::pair(LoadingSense::MinusX, 270.0F),
                                        std::pair(LoadingSense::MinusY, 270.0F)}) {
        ModePushoverDraft draft(*app);
        draft.sense = sense;
        draft.Commit();
        EXPECT_EQ(header.loadingDirection, stored);
    }
    // A new draft derives its sense from the stored direction, and 270 reads as MinusY.
    ModePushoverDraft draft(*app);
    EXPECT_EQ(draft.sense, LoadingSense::MinusY);
    draft.alwaysModeBased = false;
    draft.dB = 0;
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    EXPECT_EQ(header.pushoverDB, kLeastLoadStep);
    EXPECT_EQ(header.pushoverMode, ControlLetter::Displacement);
}

}  // namespace
}  // namespace kovra::app
