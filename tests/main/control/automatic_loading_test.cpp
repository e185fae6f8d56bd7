#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <tuple>

#include "formats/load_blocks.h"
#include "main/app/commands.h"
#include "main/app/runs.h"
#include "main/app/source_files.h"
#include "main/control/automatic_loading.h"
#include "main/control/general_control.h"
#include "main/model/unit_change.h"
#include "main_support/test_app.h"
#include "shared/control/lateral_load.h"

namespace kovra::app {
namespace {

namespace fs = std::filesystem;
using test::TestApp;
using ui::CommitResult;

class AutomaticLoading : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path from(test::SourcePath("tests/verification/models/cantilever/cantilever.DAT"));
        fs::copy_file(from, fs::path(app.folder.Path()) / from.filename());
        app.user.files = {app.folder.Path("cantilever.DAT")};
        OnFileOpen(*app);
        ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
        ASSERT_FALSE(app->store.model.destinations.empty());
        app->store.changes = {};
    }

    TestApp app;
};

TEST_F(AutomaticLoading, StepsAreEnteredWithAnIncrementThatIsNotZero) {
    AutomaticLoadingDraft draft(*app);
    while (draft.Count() != 0) draft.Delete();
    ASSERT_TRUE(draft.Add());
    EXPECT_EQ(draft.destination, 0);
    EXPECT_EQ(draft.increment, 0);
    EXPECT_FALSE(draft.Enter());
    EXPECT_EQ(draft.message, kZeroIncrement);
    draft.destination = 0.5F;
    draft.increment = 0.01F;
    ASSERT_TRUE(draft.Enter());
    draft.SwitchHere();
    EXPECT_EQ(draft.Line(0), "Displacement to 0.5 at increment 0.01");
    ASSERT_TRUE(draft.Add());
    draft.increment = 0.02F;
    ASSERT_TRUE(draft.Insert());  // stores the added step first
    EXPECT_EQ(draft.destination, 0.5F);
    EXPECT_EQ(draft.increment, 0);
    EXPECT_FALSE(draft.Commit() == CommitResult::Written) << "a step of no increment is not stored";
    draft.Delete();
    // The added step goes to where the first one left off: the analysis would pass over it.
    EXPECT_EQ(draft.Commit(), CommitResult::Stay);
    EXPECT_EQ(draft.message, kRepeatedDestination);
    EXPECT_EQ(draft.Current(), 1U);
    draft.destination = 0.8F;
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    const ModelHeader& header = app->Header();
    EXPECT_EQ(app->store.model.destinations, (std::vector<Destination>{{0.5F, 0.01F}, {0.8F, 0.02F}}));
    EXPECT_EQ(header.forceDestinationWords, 0);
    EXPECT_EQ(header.autoLoadCode, ControlLetter::Displacement);
    EXPECT_TRUE(app->store.changes.Has(Change::ControlData));
}

// The analysis points each increment from the destination before towards its own: the steps are stored so, and the
// preparation of the saved file reads the same steps, in place of turning the signs that the dialog showed.
TEST_F(AutomaticLoading, IncrementsPointTowardsTheirDestinations) {
    AutomaticLoadingDraft draft(*app);
    while (draft.Count() != 0) draft.Delete();
    for (const Destination step : {Destination{0.5F, -0.01F}, {0.2F, 0.01F}, {1.0F, -0.02F}}) {
        ASSERT_TRUE(draft.Add());
        draft.destination = step.value;
        draft.increment = step.increment;
        ASSERT_TRUE(draft.Enter());
    }
    ASSERT_TRUE(draft.Select(0));
    draft.SwitchHere();
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    const std::vector<Destination> followed{{0.5F, 0.01F}, {0.2F, -0.01F}, {1.0F, 0.02F}};
    EXPECT_EQ(app->store.model.destinations, followed);
    ASSERT_TRUE(SaveSourceData(*app));
    ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
    EXPECT_EQ(app->store.model.destinations, followed);
}

// A destination where the loading already stands, the first at 0 or one at the destination before it, is passed over
// by the preparation: OK refuses it. The first displacement after loads starts from a load, so that it may repeat the
// value, and the preparation keeps it.
TEST_F(AutomaticLoading, ADestinationWhereTheLoadingStandsIsRefused) {
    const auto commit = [&](const std::vector<Destination>& steps, std::size_t switchAt) {
        AutomaticLoadingDraft draft(*app);
        while (draft.Count() != 0) draft.Delete();
        for (const Destination step : steps) {
            EXPECT_TRUE(draft.Add());
            draft.destination = step.value;
            draft.increment = step.increment;
            EXPECT_TRUE(draft.Enter());
        }
        EXPECT_TRUE(draft.Select(switchAt));
        draft.SwitchHere();
        const CommitResult result = draft.Commit();
        return std::tuple(result, draft.message, draft.Current());
    };
    const std::optional<std::size_t> first = 0, second = 1, third = 2;
    EXPECT_EQ(commit({{0, 0.01F}, {0.3F, 0.01F}}, 1), std::tuple(CommitResult::Stay, kRepeatedDestination, first));
    EXPECT_EQ(commit({{10, 1}, {0.3F, 0.01F}, {0.3F, 0.02F}}, 1),
              std::tuple(CommitResult::Stay, kRepeatedDestination, third));
    EXPECT_EQ(commit({{10, 1}, {10, 1}}, 0), std::tuple(CommitResult::Stay, kRepeatedDestination, second));
    EXPECT_EQ(app->store.changes, Flags<Change>{});

    const std::vector<Destination> typed{{10, 1}, {10, 0.01F}, {0.3F, 0.01F}};
    ASSERT_EQ(std::get<0>(commit(typed, 1)), CommitResult::Written);
    ASSERT_TRUE(SaveSourceData(*app));
    ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
    EXPECT_EQ(app->store.model.destinations.size(), typed.size()) << app.folder.Read("cantilever.DAT");
}

// What the preparation would refuse is refused with a message, and nothing is stored: base-shear factor control of a
// pattern without horizontal factors or of a model without weight, and the floors' lateral load steered by a master
// displacement across the loading direction.
TEST_F(AutomaticLoading, OkRefusesAControlThatThePreparationCannotTake) {
    Model& model = app->store.model;
    LoadEntry& factors = model.loads.blocks[kLoadFactorSlot]->items.at(0).entries.at(0);
    ASSERT_EQ(factors.type, LoadType::Force);
    ASSERT_EQ(factors.values[0], 12.0F);
    const Model before = model;
    const auto commit = [&](auto&& change) {
        AutomaticLoadingDraft draft(*app);
        change(draft);
        const CommitResult result = draft.Commit();
        return std::pair(result, draft.message);
    };
    const auto baseShear = [](AutomaticLoadingDraft& draft) { draft.loadControl = false; };

    factors.values[0] = factors.values[1] = 0;
    EXPECT_EQ(commit(baseShear), std::pair(CommitResult::Stay, std::string(kBaseShearNeedsLateralLoad)));
    factors = before.loads.blocks[kLoadFactorSlot]->items[0].entries[0];
    for (NodeRecord& node : model.nodes) node.weight = {0, 0, 100};
    EXPECT_EQ(commit(baseShear), std::pair(CommitResult::Stay, std::string(kBaseShearNeedsWeight)));
    model.nodes = before.nodes;
    const auto floorsAt = [](float degrees) {
        return [degrees](AutomaticLoadingDraft& draft) {
            draft.usesGeneralPattern = false;
            draft.direction = degrees;
        };
    };
    EXPECT_EQ(commit(floorsAt(90)), std::pair(CommitResult::Stay, std::string(kFloorLoadNeedsMaster)));
    EXPECT_EQ(commit(floorsAt(30)), std::pair(CommitResult::Stay, std::string(kFloorLoadNeedsMaster)));
    EXPECT_EQ(app->store.changes, Flags<Change>{});
    EXPECT_EQ(app->Header().autoLoadCode, ControlLetter::Force);

    // The master lies in that direction, but the cantilever has no floors to spread a lateral load over.
    EXPECT_EQ(commit(floorsAt(180)), std::pair(CommitResult::Stay, std::string(kFloorLoadNeedsFloors)));
    EXPECT_EQ(commit(baseShear).first, CommitResult::Written);
    EXPECT_EQ(app->Header().autoLoadCode, ControlLetter::BaseShear);
}

TEST_F(AutomaticLoading, TheTableHasRoomForItsCapacity) {
    // A table of 256 words takes 127 steps.
    app->store.model.destinations.assign(100, Destination{1, 0.1F});
    AutomaticLoadingDraft draft(*app);
    while (draft.Count() < 127) {
        draft.increment = 0.1F;
        ASSERT_TRUE(draft.Add()) << draft.Count();
    }
    draft.increment = 0.1F;
    EXPECT_FALSE(draft.Add());
    EXPECT_EQ(draft.message, kNoMoreAdded);
    EXPECT_FALSE(draft.Insert());
    EXPECT_EQ(draft.message, kNoMoreInserted);
}

TEST_F(AutomaticLoading, UntouchedOkAndTheCloseBox) {
    {
        AutomaticLoadingDraft draft(*app);
        EXPECT_EQ(draft.Commit(), CommitResult::Unchanged);
    }
    AutomaticLoadingDraft draft(*app);
    draft.loadControl = !draft.loadControl;
    draft.SwitchHere();
    draft.Select(draft.Count() - 1);
    draft.SwitchHere();
    if (!draft.Changed()) draft.Delete();
    ASSERT_TRUE(draft.Changed());
    const std::vector<Destination> before = app->store.model.destinations;
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(draft.Close(), CommitResult::Unchanged);
    EXPECT_EQ(app->store.model.destinations, before);
    app.user.answers = {ui::Answer::Yes};
    EXPECT_EQ(draft.Close(), CommitResult::Written);
}

TEST_F(AutomaticLoading, DirectionFollowsThePlaneOfTheModel) {
    ModelHeader& header = app->Header();
    header.analysisWord.Clear(AnalysisFlag::Deform3D);
    header.analysisWord.Set(AnalysisFlag::DeformY);
    header.loadingDirection = 90;
    AutomaticLoadingDraft draft(*app);
    EXPECT_FALSE(draft.MayChooseDirection());
    EXPECT_EQ(draft.DirectionLabel(), "Loading Y-direction");
    draft.direction = 45;
    EXPECT_EQ(draft.Commit(), CommitResult::Unchanged);
    EXPECT_EQ(header.loadingDirection, 90);
}

/// Leaves automatic loading for a pushover (prepared as one or not), changes the units from kN to N, and chooses
/// automatic loading again: the destinations that the model kept for the kind take the change with the model, and
/// the saved file gives them to KV1 in the new units.
void ExpectDestinationsInNewUnits(TestApp& app, bool prepared) {
    const auto choose = [&app](AnalysisFlag kind) {
        GeneralControl draft(app->store, app.user);
        draft.ChooseFunction(
            static_cast<int>(std::ranges::find(kAnalysisFunctions, kind) - kAnalysisFunctions.begin()));
        return draft.Commit();
    };
    const std::vector<Destination> typed = app->store.model.destinations;
    ASSERT_EQ(choose(AnalysisFlag::Pushover), "");
    if (prepared) {
        ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
    }
    GeneralControl units(app->store, app.user,
                         [&app](Model& model, UnitPair to) { ConvertModelUnits(model, app->store.Table(), to); });
    units.general.units = UnitPair{kNewton, kMetre};
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(units.Commit(), "");
    ASSERT_EQ(choose(AnalysisFlag::AutomaticLoading), "");
    ASSERT_EQ(app->store.model.destinations.size(), typed.size());
    EXPECT_FLOAT_EQ(app->store.model.destinations[0].value, typed[0].value * 1000);
    ASSERT_TRUE(SaveSourceData(*app));
    const std::string saved = app.folder.Read("cantilever.DAT");
    ASSERT_TRUE(RunDataPreparation(*app)) << app.Log() << saved;
    ASSERT_EQ(app->store.model.destinations.size(), typed.size()) << saved;
    EXPECT_FLOAT_EQ(app->store.model.destinations[0].value, typed[0].value * 1000) << saved;
}

TEST_F(AutomaticLoading, DestinationsKeptForTheKindTakeAChangeOfUnits) {
    ExpectDestinationsInNewUnits(app, false);
}

TEST_F(AutomaticLoading, DestinationsKeptForTheKindTakeAChangeOfUnitsAfterAPreparation) {
    ExpectDestinationsInNewUnits(app, true);
}

}  // namespace
}  // namespace kovra::app
