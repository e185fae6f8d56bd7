#include <gmock/gmock.h>

#include "formats/data_file.h"
#include "main/app/commands.h"
#include "main/app/opening.h"
#include "main/app/runs.h"
#include "main/app/source_files.h"
#include "main/control/general_control.h"
#include "main/events/event_list.h"
#include "main/model/unit_change.h"
#include "main_support/test_app.h"

// A project of several events through a change of units: each event keeps its control data in a file of its own,
// which the change of units must reach as it reaches the model.

namespace kovra::app {
namespace {

using test::TestApp;
using ::testing::HasSubstr;
using ::testing::Not;

/// A floor of nine nodes pushed up by its load pattern: first to a load, then to a displacement of the master node.
constexpr std::string_view kSource = R"(Title=Floor pushed in two events
Unit system: kN m sec
//analysis control data
static analysis automatic loading
required modes to extract = 1
output all node displacement
output step interval 1
master displacement TZ at X2 Y1 1F
gravity acceleration = 9.80665
//Static event
destination load 1 increment 0.5 // the pattern once
destination displacement 0.02 increment 0.005
//floor, unit(kN m)
1F Z=0
//frame, unit(kN m)
X1 0
X2 3
X3 6
Y1 0
Y2 3
Y3 6
//node DOF, unit(kN m)
default node DOFs: TZRXRY
node X1&X3 Y1&Y3 1F prescribed TZRXRY
//node location, unit(kN m)
X1~X3 Y1&Y3 1F
X1&X3 Y2 1F
//node weight, unit(kN m)
X2 Y1&Y3 1F W=10
X1&X3 Y2 1F W=10
//beam, unit(kN m)
X1~X3 Y1&Y3 1F LU1 RU1 JU2
X1&X3 Y1~Y3 1F LU1 RU1 JU2
//HD, unit(kN m)
U1 EL1 60000
U2 EL1 20000
//load A, unit(kN m)
load factor 1, 0
Floor(X1-X3 Y1-Y3 1F) 5
//load factor
node X2 Y1 1F Pz=-40
//
)";

constexpr UnitPair kNewtonMillimetre{kNewton, kMillimetre};

/// The floor, made a project of two serial events of automatic loading by the multi-event command, and prepared.
class MultiEventUnits : public ::testing::Test {
protected:
    void SetUp() override {
        app.Open("P", kSource);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        app.windows.events = [&] {
            EventList events(*app);
            events.Insert();
            return events.Commit() == EventList::Outcome::Changed;
        };
        OnMultiEvent(*app);
        ASSERT_TRUE(app->Header().IsMultiEvent()) << app.Log();
        ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        for (int event = 1; event <= 2; ++event) ASSERT_TRUE(EventPart(event).header.IsAutomaticLoading()) << event;
    }

    /// The conversion that the general control makes once the user agrees.
    void ChangeUnits(UnitPair units) {
        GeneralControl draft(app->store, app.user,
                             [&](Model& model, UnitPair to) { ConvertModelUnits(model, app->store.Table(), to); });
        draft.general.units = units;
        app.user.answers = {ui::Answer::Yes};
        ASSERT_EQ(draft.Commit(), "");
        ASSERT_EQ(app->Header().Units(), units);
    }

    OtherKindData EventPart(int event) {
        OtherKindData part;
        EXPECT_TRUE(ReadEventPartFile(DataFilePath(app->projectPath, event), part.header, part.event)) << event;
        return part;
    }

    std::string Saved() {
        EXPECT_TRUE(SaveSourceData(*app)) << app.Log();
        return app.folder.Read("P.DAT");
    }

    TestApp app;
};

// Each event section is written from its event's file: after a change of units every section and every file holds
// the destinations in the new units, the typed section in its own words, and KV1 prepares the events in them.
TEST_F(MultiEventUnits, EveryEventTakesAChangeOfUnits) {
    ChangeUnits(kNewtonMillimetre);
    const std::string saved = Saved();
    EXPECT_THAT(saved, HasSubstr("\nUnit system: N mm sec\n"));
    EXPECT_THAT(saved, Not(HasSubstr("destination load 1 increment 0.5"))) << saved;
    for (int event = 1; event <= 2; ++event) {
        SCOPED_TRACE(event);
        const OtherKindData part = EventPart(event);
        EXPECT_EQ(part.header.Units(), kNewtonMillimetre);
        EXPECT_DOUBLE_EQ(part.header.gravity, 9806.65F);
        ASSERT_EQ(part.event.destinations.size(), 2U);
        EXPECT_FLOAT_EQ(part.event.destinations[0].value, 1000);
        EXPECT_FLOAT_EQ(part.event.destinations[0].increment, 500);
        EXPECT_FLOAT_EQ(part.event.destinations[1].value, 20);
        EXPECT_FLOAT_EQ(part.event.destinations[1].increment, 5);
    }
    // Each number in the form that its section gives it: the typed one as typed, the one the program wrote with its
    // point.
    EXPECT_THAT(saved, HasSubstr("\ndestination load 1000 increment 500 // the pattern once\n"));
    EXPECT_THAT(saved, HasSubstr("\ndestination load 1000.0 increment 500\n"));
    for (const std::string_view line : {"\ndestination load 1000", "\ndestination displacement 20 increment 5\n"}) {
        std::size_t sections = 0;
        for (std::size_t at = saved.find(line); at != std::string::npos; at = saved.find(line, at + 1)) ++sections;
        EXPECT_EQ(sections, 2U) << line << saved;
    }

    ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
    EXPECT_THAT(app.Log(), Not(HasSubstr("Error!!")));
    EXPECT_TRUE(app->Header().Has(StatusFlag::Kv1Completed));
    for (int event = 1; event <= 2; ++event) {
        const OtherKindData part = EventPart(event);
        ASSERT_EQ(part.event.destinations.size(), 2U);
        EXPECT_FLOAT_EQ(part.event.destinations[1].value, 20) << event;
    }
}

// Saved as another project, the events go with the new source file in its units, and the project's own files keep
// theirs, as its own source file does.
TEST_F(MultiEventUnits, SavedAsAnotherProjectTheCopiesTakeTheChange) {
    const std::string first = app.folder.Read("P_E2.BDF");
    ChangeUnits(kNewtonMillimetre);
    app.user.files = {app.folder.Path("Q.DAT")};
    ASSERT_TRUE(SaveSourceDataAs(*app)) << app.Log();
    EXPECT_EQ(app.folder.Read("P_E2.BDF"), first);
    EXPECT_THAT(app.folder.Read("P.DAT"), HasSubstr("\nUnit system: kN m sec\n"));
    for (int event = 1; event <= 2; ++event) {
        const OtherKindData part = EventPart(event);
        EXPECT_EQ(part.header.Units(), kNewtonMillimetre) << event;
        ASSERT_EQ(part.event.destinations.size(), 2U);
        EXPECT_FLOAT_EQ(part.event.destinations[1].value, 20) << event;
    }
}

// Each event made dynamic, of external loading and of automatic loading again, with a save after each change: the
// file is as it was.
TEST_F(MultiEventUnits, EachEventsKindsInTurnLeaveTheFile) {
    const std::string file = Saved();
    for (int event = 1; event <= 2; ++event) {
        for (const AnalysisFlag kind :
             {AnalysisFlag::Dynamic, AnalysisFlag::ExternalLoading, AnalysisFlag::AutomaticLoading}) {
            SCOPED_TRACE(testing::Message() << "event " << event << ", kind " << static_cast<int>(kind));
            // The multi-event command would prepare the project first, which an event without its files fails.
            EventList events(*app);
            events.Select(event);
            events.ChangeKind();
            ASSERT_EQ(events.Commit(), EventList::Outcome::Changed) << app.Log();
            ASSERT_TRUE(OpenChosenEvent(*app)) << app.Log();
            ASSERT_EQ(EventPart(event).header.Kind(), kind) << app.Log();
            const std::string saved = Saved();
            if (kind != AnalysisFlag::AutomaticLoading) {
                EXPECT_NE(saved, file);
            }
        }
        EXPECT_EQ(Saved(), file);
    }
}

}  // namespace
}  // namespace kovra::app
