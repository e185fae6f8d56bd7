/*
 * Asks IsEnabled which menu commands a model header allows, without running a calculation.
 * CalculatedFrame supplies a header with results; the tests then change a flag or a count and ask
 * again. Item looks a command up by menu and text, so the wording of the menus is part of what is
 * tested. ElementGraphKind is the second rule covered: it keeps the wanted element kind when that
 * has results and otherwise picks another, or none.
 */
#include <gtest/gtest.h>

#include "main/main_window/command_table.h"

namespace kovra::app {
namespace {

// The reference points into the menu lists, and callers hold on to it, so the lists have to
// outlive the call. An unknown text throws, which fails the test with the name that was not found.
const CommandInfo& Item(std::string_view menu, std::string_view text) {
    for (const Menu& candidate : MainMenus()) {
        if (candidate.title != menu) continue;
        // For `&New\tCtrl+N` both the full text and `&New` match. Without a tab `find` gives npos
        // and `substr` returns the whole text.
        for (const CommandInfo& info : candidate.items) {
            // An item is named with its key or without it.
            if (info.text == text || info.text.substr(0, info.text.find('\t')) == text) return info;
        }
    }
    // The menu of the 3D frame is searched last, and whatever `menu` says.
    for (const CommandInfo& info : Frame3DMenu()) {
        if (info.text == text) return info;
    }
    throw std::runtime_error("no item " + std::string(text));
}

/// A dynamic analysis of a frame after KV2 has run to step 100, with displacements of all nodes and beam output.
ModelHeader CalculatedFrame() {
    ModelHeader header;
    header.analysisWord = AnalysisFlag::Dynamic;
    header.statusWord = {StatusFlag::Calculated, StatusFlag::ModesOfStage1};
    // There are 8 columns but no output for them, which tests below rely on.
    header.outputWord = {OutputFlag::Displacement, OutputFlag::AllNodes, OutputFlag::AllBeams};
    header.currentStep = 100;
    header.floorCount = 3;
    header.storyCount = 2;
    header.structuralNodeCount = 12;
    header.memberCounts.beams = 12;
    header.memberCounts.columns = 8;
    return header;
}

TEST(CommandTable, AnEmptyModelOffersNoResults) {
    const ModelHeader empty;
    for (const std::string_view menu : {"R.&Graph", "R.&Text"}) {
        for (const Menu& candidate : MainMenus()) {
            if (candidate.title != menu) continue;
            for (const CommandInfo& info : candidate.items) {
                EXPECT_FALSE(IsEnabled(info, {empty, true})) << info.text;
            }
        }
    }
    EXPECT_FALSE(IsEnabled(Item("&Kovra", "Deformed"), {empty, true}));
    EXPECT_FALSE(IsEnabled(Item("&Kovra", "Mode shape"), {empty, true}));
    EXPECT_FALSE(IsEnabled(Item("&Kovra", "&Results output"), {empty, true}));
}

TEST(CommandTable, RulesFollowTheModelAndItsResults) {
    struct Case {
        std::string_view menu, text;
        // A plain function pointer will do, since the lambdas capture nothing.
        void (*change)(ModelHeader&);
        bool before, after;  ///< enabled for `CalculatedFrame`, and after the change
    };
    // Commands differ in what they need: with `currentStep` at 0 the results output stays enabled
    // under a floor lateral load, while the deformed shape does not. Modes of stage 0 enable the
    // mode shape together with NoStepRun but not alone. The last two rows wipe the header and show
    // commands that need no results.
    const Case cases[] = {
        {"&Kovra", "&Results output", [](ModelHeader& h) { h.analysisWord = AnalysisFlag::FixedLoad; }, true, false},
        {"&Kovra", "&Results output",
         [](ModelHeader& h) {
             h.currentStep = 0;
             h.analysisWord.Set(AnalysisFlag::FloorLateralLoad);
         },
         true, true},
        // The command then asks whether KV2 is to calculate them.
        {"&Kovra", "Deformed", [](ModelHeader& h) { h.outputWord.Clear(OutputFlag::AllNodes); }, true, true},
        {"&Kovra", "Deformed", [](ModelHeader& h) { h.currentStep = 0; }, true, false},
        {"&Kovra", "Mode shape", [](ModelHeader& h) { h.statusWord.Clear(StatusFlag::ModesOfStage1); }, true, false},
        {"&Kovra", "Mode shape",
         [](ModelHeader& h) {
             h.statusWord = {StatusFlag::ModesOfStage0, StatusFlag::NoStepRun};
         },
         true, true},
        {"&Kovra", "Mode shape", [](ModelHeader& h) { h.statusWord = StatusFlag::ModesOfStage0; }, true, false},
        {"&File", "&New\tCtrl+N", [](ModelHeader& h) { h = {}; }, true, true},
        {"&Kovra", "Pre-processing", [](ModelHeader& h) { h = {}; }, true, true},
    };
    for (const Case& test : cases) {
        const CommandInfo& info = Item(test.menu, test.text);
        // A fresh header for each row, so that changes do not add up.
        ModelHeader header = CalculatedFrame();
        EXPECT_EQ(IsEnabled(info, {header, true}), test.before) << test.text;
        test.change(header);
        EXPECT_EQ(IsEnabled(info, {header, true}), test.after) << test.text << " after the change";
    }
    // The header has results here; the false beside it is enough to disable the command.
    EXPECT_FALSE(IsEnabled(Item("&Kovra", "Multi-&event"), {CalculatedFrame(), false}));
}

TEST(CommandTable, TheElementGraphsFollowTheOutputOfTheirKinds) {
    ModelHeader header = CalculatedFrame();
    const CommandInfo& beams = Item("R.&Graph", "Beam");
    const CommandInfo& columns = Item("R.&Graph", "Column");
    EXPECT_TRUE(IsBuilt(beams));
    EXPECT_TRUE(IsEnabled(beams, {header, true}));
    EXPECT_TRUE(HasElementOutput(header, DataKind::Beam));
    EXPECT_FALSE(HasElementOutput(header, DataKind::Column));
    EXPECT_FALSE(IsEnabled(columns, {header, true}));
    // Output of selected elements counts like output of all. The flag alone decides here, as the
    // header has no isolators.
    header.outputWord.Set(OutputFlag::SelectedIsolators);
    EXPECT_TRUE(HasElementOutput(header, DataKind::Isolator));
    // Counts come from the model's numbers, whether or not there is output.
    EXPECT_EQ(CountOf(header, DataKind::Column), 8);
    EXPECT_EQ(CountOf(header, DataKind::Floor), 3);
}

// The damper graph is there for dampers of a dynamic analysis: toggles, which share the dampers' output, have none.
TEST(CommandTable, TheDamperGraphNeedsDampersOfADynamicAnalysis) {
    ModelHeader header = CalculatedFrame();
    header.outputWord.Set(OutputFlag::AllDampers);
    header.memberCounts.toggles = 2;
    const CommandInfo& dampers = Item("R.&Graph", "Damper");
    EXPECT_FALSE(IsEnabled(dampers, {header, true})) << "toggles and no damper";
    header.memberCounts.dampers = 1;
    EXPECT_TRUE(IsEnabled(dampers, {header, true}));
    header.outputWord.Clear(OutputFlag::AllDampers);
    EXPECT_FALSE(IsEnabled(dampers, {header, true})) << "no damper output";
    header.outputWord.Set(OutputFlag::SelectedDampers);
    EXPECT_TRUE(IsEnabled(dampers, {header, true}));
    // The assignment replaces Dynamic, while the damper and its output are still there.
    header.analysisWord = AnalysisFlag::Pushover;
    EXPECT_FALSE(IsEnabled(dampers, {header, true})) << "a static analysis";
}

TEST(CommandTable, TheElementGraphOpensOnAKindThatHasResults) {
    ModelHeader header = CalculatedFrame();
    EXPECT_EQ(ElementGraphKind(header, DataKind::Column), DataKind::Beam);
    header.outputWord = OutputFlag::SelectedIsolators;
    // Unlike HasElementOutput, this also wants elements of the kind: output for isolators without
    // an isolator gives nothing.
    EXPECT_EQ(ElementGraphKind(header, DataKind::Beam), std::nullopt) << "no isolators";
    header.memberCounts.isolators = 4;
    EXPECT_EQ(ElementGraphKind(header, DataKind::Beam), DataKind::Isolator);
    header.outputWord.Set(OutputFlag::AllColumns);
    EXPECT_EQ(ElementGraphKind(header, DataKind::Isolator), DataKind::Isolator);
    // Beams have lost their output, and columns are taken before isolators. The line above keeps
    // isolators because they were asked for.
    EXPECT_EQ(ElementGraphKind(header, DataKind::Beam), DataKind::Column);
}

// Toggles, which have no item of their own, are reached by the tool bar's element graph, with the dampers' output and
// in a dynamic analysis.
TEST(CommandTable, TheElementGraphOpensOnTogglesWhereTheyAloneHaveResults) {
    ModelHeader header = CalculatedFrame();
    header.outputWord = OutputFlag::AllDampers;
    // The header counts no dampers either, so the output flag has nothing to show.
    EXPECT_EQ(ElementGraphKind(header, DataKind::Beam), std::nullopt) << "no toggles";
    header.memberCounts.toggles = 2;
    EXPECT_EQ(ElementGraphKind(header, DataKind::Beam), DataKind::Toggle);
    EXPECT_EQ(ElementGraphKind(header, DataKind::Toggle), DataKind::Toggle);
    header.outputWord.Set(OutputFlag::AllColumns);
    EXPECT_EQ(ElementGraphKind(header, DataKind::Beam), DataKind::Column) << "toggles come last";
    EXPECT_EQ(ElementGraphKind(header, DataKind::Toggle), DataKind::Toggle) << "the kind shown last";
    header.outputWord = OutputFlag::SelectedDampers;
    header.analysisWord = AnalysisFlag::Pushover;
    EXPECT_EQ(ElementGraphKind(header, DataKind::Toggle), std::nullopt) << "a static analysis";
}

TEST(CommandTable, ToolbarButtonsAreCommandsOfTheMenus) {
    int buttons = 0;
    for (const CommandInfo* info : ToolbarItems()) {
        // A null entry is a separator.
        if (!info) continue;
        ++buttons;
        EXPECT_FALSE(info->icon.empty()) << info->text;
    }
    // The number has to be adjusted when a button is added or removed.
    EXPECT_EQ(buttons, 33);
    EXPECT_NE(ToolbarItems().back(), nullptr) << "no separator ends the bar";
}

}  // namespace
}  // namespace kovra::app
