#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "main/output/output_choices.h"
#include "main_support/area_round_trip.h"
#include "main_support/line_diff.h"
#include "main_support/test_app.h"

namespace kovra::test {
namespace {

using app::OutputChoices;
using enum OutputOption;
using enum OutputKind;

/// Three floors and two stories, ten beams, two links and two dampers of three records; a P-Delta analysis that
/// has story shear components.
Model SmallBuilding() {
    Model model;
    ModelHeader& header = model.header;
    header.analysisWord = {AnalysisFlag::Pushover, AnalysisFlag::Deform3D, AnalysisFlag::PDeltaEquivalent};
    header.structuralNodeCount = header.nodeCount = 6;
    header.floorCount = 3;
    header.storyCount = 2;
    header.memberCounts.dampers = 2;
    header.memberCounts.damperRecords = 3;
    header.outputInterval = 5;
    header.currentStep = 100;
    model.nodes.resize(6);
    model.floors.resize(3);
    model.stories.resize(2);
    model.beams.resize(10);
    model.links.resize(2);
    model.dampers.resize(3);
    return model;
}

OutputChoices EveryKindOfLine() {
    OutputChoices choices;
    choices.fromStep = 12;
    choices.toStep = 50;
    choices.stepInterval = 7;
    choices.components = {Dof::TX, Dof::TY, Dof::RZ};
    choices.folder = " out ";
    choices.floors = {FloorLoad, FloorMoment};
    choices.selections[Floor].items = {0, 2};
    choices.stories = StoryDrift;
    choices.storyShear = true;
    choices.shearComponents = true;
    choices.componentForm = ComponentsAsForces;
    choices.selections[Story].items = {1};
    choices.nodes = NodeDisplacement;
    choices.selections[Node].all = true;
    choices.elements = {Force, SpanForces};
    choices.selections[Beam].all = true;
    choices.selections[Link].items = {0, 1};
    choices.selections[Damper].items = {1};
    return choices;
}

TEST(InstructionFile, EveryKindOfLineIsWrittenAndReadBack) {
    const Model model = SmallBuilding();
    const OutputChoices choices = EveryKindOfLine();
    const app::InstructionFileText file = app::WriteInstructionFile(model, choices);
    // The steps are rounded up to the output interval; the other forces of links are written "m".
    EXPECT_EQ(file.text,
              "Output step 15~50@10\nOutput component TXTYRZ\nC:out\nR_Floor.KV3/Ffm,1,3\nR_Story.KV3/Qdq,2"
              "\nR_StorySFC.KV3/Vc\nR_NodeD.KV3/Nd\nR_Beam.KV3/Bfdq\nR_Link.KV3/Lfdm,1,2\nR_Damper.KV3/D ,2");
    EXPECT_EQ(file.refusal, "");

    const OutputChoices read = app::ReadInstructionFile(model, file.text);
    EXPECT_EQ(read.fromStep, 15u);
    EXPECT_EQ(read.toStep, 50u);
    EXPECT_EQ(read.stepInterval, 10u);
    EXPECT_EQ(read.components, choices.components);
    EXPECT_EQ(read.folder, "C:out");
    EXPECT_EQ(read.floors, choices.floors);
    EXPECT_EQ(read.stories, choices.stories);
    EXPECT_TRUE(read.storyShear);
    EXPECT_TRUE(read.shearComponents);
    EXPECT_EQ(read.componentForm, ComponentsAsForces);
    EXPECT_EQ(read.nodes, choices.nodes);
    EXPECT_EQ(read.elements, choices.elements);
    // "All elements", a story that the components' line does not turn into all stories, and the lists.
    EXPECT_EQ(read.selections, choices.selections);
}

// A last step below the first one would be written as the first step alone; it is refused, as the first step is
// written: rounded up to the output interval.
TEST(InstructionFile, ALastStepBelowTheFirstIsRefused) {
    const Model model = SmallBuilding();
    const struct {
        std::uint32_t from, to;
        const char* refusal;
    } cases[] = {
        {3000, 100, "\"to\" 100 is below the first output step 3000!"},
        {12, 13, "\"to\" 13 is below the first output step 15!"},
        {12, 15, ""},
        {12, 0, ""},
    };
    for (const auto& c : cases) {
        OutputChoices choices = EveryKindOfLine();
        choices.fromStep = c.from;
        choices.toStep = c.to;
        EXPECT_EQ(app::WriteInstructionFile(model, choices).refusal, c.refusal) << c.from << " to " << c.to;
    }
}

TEST(InstructionFile, NothingToOutputIsRefusedAndAnEmptySelectionWritesNoLine) {
    Model model = SmallBuilding();
    model.header.outputInterval = 1;
    OutputChoices choices;
    choices.floors = FloorLoad;
    const app::InstructionFileText file = app::WriteInstructionFile(model, choices);
    EXPECT_EQ(file.text, "");
    EXPECT_EQ(file.refusal, "No output items, or no element selected!");
    choices.damage = true;
    EXPECT_EQ(app::WriteInstructionFile(model, choices).text, "\nR_Damage.KV3/X");
}

// Results ticked with none of their items selected would be left out of the file while the rest is output.
TEST(InstructionFile, TickedResultsWithoutItemsAreRefusedByName) {
    const Model model = SmallBuilding();
    struct Case {
        const char* what;
        std::function<void(OutputChoices&)> choose;
        const char* refusal;
    };
    const Case cases[] = {
        {"floors, stories, nodes and elements without items beside the modes",
         [](OutputChoices& c) {
             c.floors = FloorDisplacement;
             c.storyShear = true;
             c.nodes = NodeDisplacement;
             c.elements = Force;
         },
         "No floor, story, node or element selected for the results ticked!"},
        {"the story shear components alone need stories too", [](OutputChoices& c) { c.shearComponents = true; },
         "No story selected for the results ticked!"},
        {"the forces of the nodes", [](OutputChoices& c) { c.nodes = Reactions; },
         "No node selected for the results ticked!"},
        {"some element kind is selected",
         [](OutputChoices& c) {
             c.elements = Force;
             c.selections[Link].all = true;
         },
         ""},
        {"all floors",
         [](OutputChoices& c) {
             c.floors = FloorDisplacement;
             c.selections[Floor].all = true;
         },
         ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        OutputChoices choices;
        choices.modes = true;
        test.choose(choices);
        EXPECT_EQ(app::WriteInstructionFile(model, choices).refusal, test.refusal);
    }
}

// A toggle's line ticks the general F-D and strain energy, which the toggles selected serve, whatever other elements
// the model has: the file as read is taken again, and a box that no toggle serves still needs elements.
TEST(InstructionFile, TogglesServeTheBoxesThatTheirLineTicks) {
    Model model = SmallBuilding();
    model.toggles.resize(1);
    for (const char* text : {"\nR_NodeD.KV3/Nd\nR_Toggle.KV3/Tc", "\nR_NodeD.KV3/Nd\nR_Toggle.KV3/Tcn"}) {
        SCOPED_TRACE(text);
        const OutputChoices read = app::ReadInstructionFile(model, text);
        EXPECT_TRUE(read.elements.Has(Force));
        EXPECT_EQ(app::WriteInstructionFile(model, read).refusal, "");
    }
    OutputChoices ductility = app::ReadInstructionFile(model, "\nR_Toggle.KV3/Tc");
    ductility.elements.Set(Ductility);
    EXPECT_EQ(app::WriteInstructionFile(model, ductility).refusal, "No element selected for the results ticked!");
}

TEST(InstructionFile, AListTooLongForALineIsWrittenInRangesOrRefused) {
    Model model = SmallBuilding();
    model.beams.resize(1000);
    OutputChoices choices;
    choices.elements = Force;
    for (std::int32_t beam = 0; beam < 1000; beam += 2) choices.selections[Beam].items.insert(beam);
    // Every other beam of 1000 takes more than 1023 characters however it is written.
    EXPECT_EQ(app::WriteInstructionFile(model, choices).refusal, "Too many single items are selected for R_Beam.KV3!");
    for (std::int32_t beam = 100; beam < 1000; ++beam) choices.selections[Beam].items.insert(beam);
    const app::InstructionFileText file = app::WriteInstructionFile(model, choices);
    EXPECT_EQ(file.refusal, "");
    EXPECT_TRUE(file.text.ends_with(",97,99,101~1000")) << file.text;
    EXPECT_EQ(app::ReadInstructionFile(model, file.text).selections, choices.selections);
}

TEST(InstructionFile, ReadingSkipsCommentsAndFollowsTheResults) {
    Model model = SmallBuilding();
    const std::string text =
        "/* chosen before\n\n  Output step 20~5\r\nR_Beam.KV3/Bfdu 2~10@4\r\nR_Damper.KV3/D\nR_Node.KV3/Nda 3";
    OutputChoices read = app::ReadInstructionFile(model, text);
    EXPECT_EQ(read.fromStep, 20u);
    EXPECT_EQ(read.toStep, 20u);
    EXPECT_EQ(read.selections[Beam].items, (std::set<std::int32_t>{1, 5, 9}));
    EXPECT_EQ(read.elements, (OutputOptions{Force, Ductility}));
    EXPECT_TRUE(read.selections[Damper].all);
    // Accelerations exist only in a dynamic analysis.
    EXPECT_EQ(read.nodes, NodeDisplacement);

    // A new run leaves the steps as the file gives them: KV3 fits them to the results of each run.
    model.header.statusWord.Set(StatusFlag::StepsRun);
    model.header.outputInterval = 0;
    model.header.currentStep = 30;
    read = app::ReadInstructionFile(model, "Output step 7~25@3");
    EXPECT_EQ(read.fromStep, 7u);
    EXPECT_EQ(read.toStep, 25u);
    EXPECT_EQ(read.stepInterval, 3u);
    OutputChoices steps;
    steps.fromStep = 7;
    steps.damage = true;
    EXPECT_EQ(app::WriteInstructionFile(model, steps).text, "Output step 7\nR_Damage.KV3/X");
}

// An end of 0, or none, is the last step of whatever results KV3 reads: the dialog shows no end for it, and writes
// none where the user typed none, so that a longer run is output whole.
TEST(InstructionFile, AnEndNobodyTypedIsNotWritten) {
    Model model = SmallBuilding();
    model.header.currentStep = 1643;
    const struct {
        const char* file;
        std::optional<std::uint32_t> to;
        std::uint32_t interval;
    } cases[] = {
        {"Output step 0~0@1", std::nullopt, 1}, {"Output step 10", std::nullopt, 5},
        {"Output step 0~6000@10", 6000, 10},    {"Output step 0~1643", 1643, 5},
        {"Output step 12~10", 15, 5},           {"", std::nullopt, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        OutputChoices read = app::ReadInstructionFile(model, c.file);
        EXPECT_EQ(read.toStep, c.to);
        EXPECT_EQ(read.stepInterval, c.interval);
    }
    OutputChoices choices;
    choices.damage = true;
    choices.stepInterval = 10;
    EXPECT_EQ(app::WriteInstructionFile(model, choices).text, "Output step 0~0@10\nR_Damage.KV3/X");
    choices.stepInterval = 5;
    choices.toStep = 1643;
    EXPECT_EQ(app::WriteInstructionFile(model, choices).text, "Output step 0~1643@5\nR_Damage.KV3/X");
    model.header.outputInterval = 1;
    choices.stepInterval = 1;
    EXPECT_EQ(app::WriteInstructionFile(model, choices).text, "Output step 0~1643\nR_Damage.KV3/X");
    choices.toStep.reset();
    EXPECT_EQ(app::WriteInstructionFile(model, choices).text, "\nR_Damage.KV3/X");
}

// The user's file after an edit: each instruction that the edit left keeps its lines byte for byte (comments, names,
// letters, order, line ends, a byte-order mark, a last line without its end); an edited one changes its own lines
// alone, and a new one joins beside its neighbours in the file's line ends.
TEST(InstructionFile, AnEditChangesTheLinesOfWhatItEdits) {
    Model model = SmallBuilding();
    model.header.currentStep = 4000;
    model.header.outputInterval = 4;
    struct Case {
        const char* what;
        std::string file;
        std::function<void(OutputChoices&)> edit;
        std::string expected;
        bool readsBack = true;  ///< as the choices of now
    };
    const Case cases[] = {
        {"nothing", "Output step 0~0@1\r\n/* links */\r\nR_Link.KV3/Lfde\r\nR_Beam.KV3/Bfdu 1~3", [](OutputChoices&) {},
         "Output step 0~0@1\r\n/* links */\r\nR_Link.KV3/Lfde\r\nR_Beam.KV3/Bfdu 1~3"},
        {"the interval", "R_Link.KV3/Lfde\r\nOutput step 0~3000@4   /* to the peak */\r\nR_Beam.KV3/Bfdu 1~3\r\n",
         [](OutputChoices& c) { c.stepInterval = 8; },
         "R_Link.KV3/Lfde\r\nOutput step 0~3000@8\r\nR_Beam.KV3/Bfdu 1~3\r\n"},
        {"lines that the dialog does not show",
         "Output in specific direction\nR_Ecc.KV3/Eqs\nR_Mode.KV3/Mh\nR_X.KV3/K 1\nR_Beam.KV3/Bfd  1~3\n",
         [](OutputChoices& c) { c.stepInterval = 8; },
         "Output in specific direction\nOutput step 0~0@8\nR_Ecc.KV3/Eqs\nR_Mode.KV3/Mh\nR_X.KV3/K 1\nR_Beam.KV3/Bfd  "
         "1~3\n"},
        // The mode damping factors have no box: the line that outputs them stays beside the one of the box.
        {"modes ticked beside a form that the dialog does not show", "R_Mode.KV3/Mh\nR_Beam.KV3/Bfd  1~3\n",
         [](OutputChoices& c) { c.modes = true; }, "R_Mode.KV3/Mt\nR_Mode.KV3/Mh\nR_Beam.KV3/Bfd  1~3\n"},
        {"a step line new to the file", "/* chosen by hand */\nR_Link.KV3/Lfde\nR_Beam.KV3/Bfdu 1~3",
         [](OutputChoices& c) { c.stepInterval = 12; },
         "/* chosen by hand */\nOutput step 0~0@12\nR_Link.KV3/Lfde\nR_Beam.KV3/Bfdu 1~3"},
        {"a beam more", "\xEF\xBB\xBFR_Link.KV3/Lfde\r\nR_Beam.KV3/Bfdu 1~3\r\nR_Beam2.KV3/Bfd 5\r\n/* end */",
         [](OutputChoices& c) { c.selections[Beam].items.insert(9); },
         // The beams' line keeps its own letters: the strain energy is ticked for the links' line alone.
         "\xEF\xBB\xBFR_Link.KV3/Lfde\r\nR_Beam.KV3/Bfdu,1,2,3,5,10\r\n/* end */"},
        // The element boxes serve every kind of member: a box ticked or cleared changes the line of each kind in
        // that letter alone, and a line that it leaves as it was stays byte for byte.
        {"the ductility ticked", "R_Link.KV3/Lfde\nR_Beam.KV3/Bfd 1~3  /* mine */\n",
         [](OutputChoices& c) { c.elements.Set(Ductility); }, "R_Link.KV3/Lfdue\nR_Beam.KV3/Bfdu,1,2,3\n"},
        {"the strain energy cleared", "R_Link.KV3/Lfde\nR_Beam.KV3/Bfd 1~3  /* mine */\n",
         [](OutputChoices& c) { c.elements.Clear(MemberEnergy); }, "R_Link.KV3/Lfd\nR_Beam.KV3/Bfd 1~3  /* mine */\n"},
        // An edited line keeps the name of its file, where the dialog writes it as one line too.
        {"a node more", "R_Node.KV3/Nd 1  /* mine */\nR_Beam2.KV3/Bfd 5\n",
         [](OutputChoices& c) { c.selections[Node].items.insert(1); }, "R_Node.KV3/Nd,1,2\nR_Beam2.KV3/Bfd 5\n"},
        {"a folder, which KV3 reads for the outputs behind it", "R_Link.KV3/Lfde\nOutput step 0~3000@4\n",
         [](OutputChoices& c) { c.folder = "D:out"; }, "D:out\nR_Link.KV3/Lfde\nOutput step 0~3000@4\n"},
        {"damage, new at the end", "R_Link.KV3/Lfde\r\n", [](OutputChoices& c) { c.damage = true; },
         "R_Link.KV3/Lfde\r\nR_Damage.KV3/X\r\n"},
        {"the links taken out", "R_Link.KV3/Lfde\nR_Beam.KV3/Bfdu 1~3\n",
         // The beams' line stays as it was: without the links' line it no longer ticks their strain energy.
         [](OutputChoices& c) { c.selections.erase(Link); }, "R_Beam.KV3/Bfdu 1~3\n", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const OutputChoices read = app::ReadInstructionFile(model, test.file);
        OutputChoices now = read;
        test.edit(now);
        EXPECT_EQ(app::KeptInstructionText(model, test.file, read, now), test.expected);
        if (test.readsBack) {
            EXPECT_EQ(app::ReadInstructionFile(model, test.expected), now);
        }
    }
}

/// An item chosen for output beside the first of each kind of the model is written into the line of its kind alone,
/// and read back from the file; `cases` counts the kinds tried.
void NewItemsReadBack(const Model& model, const std::string& file, int& cases) {
    OutputChoices choices;
    choices.nodes = NodeDisplacement;
    choices.supernodes = NodeDisplacement;
    choices.floors = FloorDisplacement;
    choices.stories = StoryDrift;
    choices.elements = Force;
    const std::vector<OutputKind> kinds = app::SelectableKinds(model);
    for (const OutputKind kind : kinds) choices.selections[kind].items = {0};
    for (const OutputKind kind : kinds) {
        const std::int32_t count = app::ItemCount(model, kind);
        if (count < 2) continue;
        const app::InstructionFileText before = app::WriteInstructionFile(model, choices);
        ASSERT_EQ(before.refusal, "") << file;
        OutputChoices more = choices;
        more.selections[kind].items.insert(count - 1);
        const app::InstructionFileText after = app::WriteInstructionFile(model, more);
        ASSERT_EQ(after.refusal, "") << file;
        const std::vector<LineHunk> hunks = LineHunks(before.text, after.text);
        EXPECT_EQ(hunks.size(), 1U) << file << ' ' << static_cast<int>(kind) << '\n' << after.text;
        if (hunks.size() == 1) {
            EXPECT_EQ(hunks[0].removed.size(), 1U) << file << '\n' << Differences(before.text, after.text);
            EXPECT_EQ(hunks[0].added.size(), 1U) << file << '\n' << Differences(before.text, after.text);
        }
        EXPECT_EQ(app::ReadInstructionFile(model, after.text).Selection(kind), more.Selection(kind))
            << file << ' ' << static_cast<int>(kind) << '\n'
            << after.text;
        ++cases;
    }
}

// On every model and the frames that File New makes, an item chosen for output beside the first of its kind is
// written into the line of its kind alone, and read back from the file: the nodes and supernodes, the floors, the
// stories and the members of each kind.
TEST(InstructionFileRoundTrip, ANewItemOfEveryKindIsReadBackFromItsLine) {
    int cases = 0;
    for (const std::string& file : AreaModelFiles()) {
        TestApp app;
        if (OpenModelCopy(app, file).empty()) {
            ADD_FAILURE() << file << " does not open\n" << app.Log();
            continue;
        }
        NewItemsReadBack(app->store.model, file, cases);
    }
    for (const std::uint32_t floors : NewFrameFloors()) {
        TestApp app;
        ASSERT_TRUE(OpenNewFrame(app, floors)) << app.Log();
        NewItemsReadBack(app->store.model, fmt::format("a frame of {} floors", floors), cases);
    }
    std::cout << cases << " kinds of items on the models\n";
    EXPECT_GT(cases, 0);
}

}  // namespace
}  // namespace kovra::test
