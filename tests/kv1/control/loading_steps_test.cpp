/*
 * Checks how destination lines become the list of loading steps, and what the listing estimates
 * from that list. The lines are read while the run is built, which settles signs, units and
 * refusals; EchoLoadingSteps then writes the list and the number of steps to the report.
 */
#include "kv1/control/control_fixture.h"

namespace kovra::kv1 {
namespace {

using test::ControlRun;
using testing::ElementsAre;
using testing::HasSubstr;

// The unit text goes on the event heading, so it applies to the destinations below it.
ControlRun Load(const std::string& lines, const std::string& units = "") {
    return ControlRun("static analysis automatic loading\n//Static event " + units + "\n" + lines);
}

// The sign of an increment is set by the way from the last destination: -0.1 towards 0.5 becomes
// 0.1, and 0.1 from 1 back to 0.5 becomes -0.1. A destination equal to the place already reached,
// here the first 0 and the second 1, is left out without a message.
TEST(LoadingSteps, IncrementsPointTowardsTheirDestinations) {
    ControlRun run = Load(
        "destination load 0 increment 1\ndestination load 0.5 increment -0.1\ndestination load 1 increment 0.1\n"
        "destination load 1 increment 0.2\ndestination load 0.5 increment 0.1\n");
    EXPECT_EQ(run.log.Text(), "");
    EXPECT_EQ(run.header.controlOptionByte, ControlLetter::Force);
    // 5 + 5 steps, then after the reversal 0.001 + 0.005 + 0.025 + 0.125 of a step and 5 steps to cover the rest.
    EchoLoadingSteps(run.context);
    EXPECT_EQ(run.report.Text(),
              "\nloading in X-direction\n\ndestination load factor 0.5 by increment 0.1"
              "\ndestination load factor 1.0 by increment 0.1\ndestination load factor 0.5 by increment -0.1"
              "\nestimated total loading steps = 19\nAnticipated cyclic loading");
}

TEST(LoadingSteps, TheEstimateCountsTheStepsOfTheRun) {
    // A last step stops at its destination; a reversal adds its four reduced steps to the full ones.
    for (const auto& [lines, steps] : {std::pair("destination load 1 increment 0.3", 4),
                                       {"destination load 1 increment 0.25\ndestination load -1 increment 0.25", 16},
                                       {"destination load 1 increment 0.5\ndestination load 0.99 increment 0.5", 2 + 3},
                                       {"destination displacement 0.1 increment 0.01", 10}}) {
        ControlRun run = Load(lines);
        EchoLoadingSteps(run.context);
        EXPECT_THAT(run.report.Text(), HasSubstr(fmt::format("estimated total loading steps = {}\n", steps))) << lines;
    }
}

TEST(LoadingSteps, EachDestinationIsConvertedAsWhatItIs) {
    const auto near = [](float value, float increment) {
        return testing::FieldsAre(testing::FloatEq(value), testing::FloatEq(increment));
    };
    // 2 MN become 2000 kN. A destination takes two words, its value and its increment, so one of
    // them counts as 2.
    const ControlRun loads = Load("destination load 2 increment 1", "unit(MN cm)");
    EXPECT_THAT(loads.model.destinations, ElementsAre(near(2000, 1000)));
    EXPECT_EQ(loads.header.forceDestinationWords, 2);

    ControlRun mixed =
        Load("destination base shear factor 0.2 increment 0.1\ndestination displacement 8 increment 2", "unit(MN cm)");
    // The base shear factor has no unit and is kept, while 8 cm become 0.08 m. The estimate below
    // is 0.2 / 0.1 + 8 / 2 = 6 steps.
    EXPECT_THAT(mixed.model.destinations, ElementsAre(near(0.2F, 0.1F), near(0.08F, 0.02F)));
    EXPECT_EQ(std::pair(mixed.header.forceDestinationWords, mixed.header.autoLoadWords), std::pair(2, 4));
    EchoLoadingSteps(mixed.context);
    EXPECT_THAT(
        mixed.report.Text(),
        HasSubstr("displacement 0.08 by increment 0.02\nestimated total loading steps = 6\nAnticipated monotonic"));

    // Displacements do not count among the force words.
    EXPECT_EQ(Load("destination displacement 8 increment 2").header.forceDestinationWords, 0);
}

TEST(LoadingSteps, RefusedLinesLeaveTheRestOfTheList) {
    // Only the third and the sixth line are accepted. A wrong sign is corrected for a load but
    // refused for a displacement, and once a displacement is in the list no load may follow.
    const ControlRun run = Load(
        "destination base shear load 1 increment 1\ndestination load 1\ndestination load 1 increment 1\n"
        "destination base shear 2 increment 1\ndestination displ 2 increment -1\ndestination displ 2 increment 1\n"
        "destination load 3 increment 1\n");
    using enum Kv1Message;
    EXPECT_THAT(run.Messages(), ElementsAre(ConfusingKeyword, ImproperIncrement, MixedLoadControl,
                                            ReversalAtDisplacementControl, LoadAfterDisplacementControl));
    EXPECT_THAT(run.log.Text(), HasSubstr("increment\ndestination load 1\n24"));
    EXPECT_THAT(run.model.destinations, ElementsAre(Destination{1, 1}, Destination{2, 1}));

    EXPECT_THAT(Load("").Messages(), ElementsAre(NoLoadControl));
    // With a second event heading the empty list is not reported.
    EXPECT_EQ(Load("//Static event").log.Text(), "");
}

// A load factor section alone leaves the floor load off; the line that asks for it prevails over
// the section.
TEST(LoadingSteps, ALoadPatternIsUsedUnlessTheFloorLoadIsAskedFor) {
    EXPECT_FALSE(Load("//load factor").header.Has(AnalysisFlag::FloorLateralLoad));
    EXPECT_TRUE(Load("Floor lateral load mode\n//load factor").header.Has(AnalysisFlag::FloorLateralLoad));
}

}  // namespace
}  // namespace kovra::kv1
