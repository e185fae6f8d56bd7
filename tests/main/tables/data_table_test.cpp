/*
 * Checks the data tables of a model, from heads, rows, status line and file output to the edits
 * made through them. A test fills a ModelStore by hand or with a copy of the prepared sample
 * building, lays a DataTable over it and compares text. The store goes on changing under the
 * table, so a test calls Reload after it alters rows or columns, while the status line is simply
 * read again. DeleteRow and FinishKind work on the store directly, with a ScriptedPrompter in
 * place of the user, and their effect is read from the model and its change flags.
 */
#include "main/tables/data_table.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "kv1_support/test_project.h"
#include "main/model/model_edits.h"
#include "main/tables/data_table_edits.h"
#include "shared/names/node_names.h"
#include "support/files.h"
#include "support/scripted_prompter.h"

namespace kovra::app {
namespace {

using kovra::test::ScriptedPrompter;

// Joins both levels of a head, so that one list describes the columns: X in the group FCP becomes
// "FCP:X", and a head without a group stays as it is.
std::vector<std::string> HeadTexts(const DataTable& table) {
    std::vector<std::string> texts;
    for (const ui::TableHead& head : table.Heads())
        texts.push_back(head.group.empty() ? head.text : head.group + ":" + head.text);
    return texts;
}

FloorRecord Floor(std::string_view name, float level, float weight) {
    FloorRecord floor{.name = FixedText<8>(name), .level = level};
    floor.weight = weight;
    return floor;
}

/// Two nodes of their own names, N1 with one component of every kind that the table marks.
ModelStore TwoNodes() {
    ModelStore store;
    Model& model = store.model;
    NodeRecord first;
    first.SetName("N1");
    first.flags.Set(NodeFlag::OwnName);
    first.position = {1.5F, 0, 3};
    first.dofWord.SetKind(DofKind::Free, Dof::TX);
    first.flags.SetDofs(Dof::TX);  // a limited support on TX
    first.dofWord.SetKind(DofKind::Prescribed, Dof::TY);
    first.dofWord.SetKind(DofKind::SuperCoupled, Dof::TZ);
    first.dofWord.SetKind(DofKind::MultiCoupled, Dof::RX);
    // Numbers are held by component in the order TX, TY, TZ, RX and on, so the four components of
    // N1 get 0, 5, 7 and 8. The 9s stand at components that the node lacks, and no cell shows
    // them.
    first.dofNumbers = {0, 5, 7, 8, 9, 9, 9, 9};
    NodeRecord second;
    second.SetName("N2");
    second.flags.Set(NodeFlag::OwnName);
    second.dofWord.SetKind(DofKind::Free, Dof::TX);
    second.dofNumbers = {1, 9, 9, 9, 9, 9, 9, 9};
    second.weight = {5, 0, 0};
    model.nodes = {first, second};
    UpdateCounts(model);
    model.header.structuralNodeCount = 2;
    return store;
}

// Adds a static load on supernode R3, which the delete test needs as a reference to R3. If the
// sample is missing or has no "//load factor", find gives npos and insert throws
// std::out_of_range.
Model PreparedBuilding() {
    std::ifstream file(kovra::test::SourcePath("tests/formats/model/data/Building.DAT"));
    std::stringstream text;
    text << file.rdbuf();
    std::string source = text.str();
    source.insert(source.find("//load factor"), "supernode R3 Px=5\n");
    return kv1::test::PrepareModel(source);
}

// Prepared once, on the first call, and handed out as const. Tests edit their own copies, so the
// changes of one cannot reach another.
const Model& Building() {
    static const Model model = PreparedBuilding();
    return model;
}

TEST(DataTable, AFloorTableShowsOnlyTheOptionalColumnsThatSomeFloorFills) {
    ModelStore store;
    FloorRecord second = Floor("2F", 3.5F, 100);
    // The total weight cell shows this value as it stands, 250.0, not a sum with the floor's own
    // 100.
    second.carriedWeight = 250;
    second.centre = {1, 2};
    store.model.floors = {second};
    UpdateCounts(store.model);
    DataTable table(store, DataKind::Floor);
    EXPECT_EQ(HeadTexts(table),
              (std::vector<std::string>{"No.", "Floor", "Z-level", "Weight", "Total weight", "FCP:X", "FCP:Y"}));
    // A whole number other than zero keeps one decimal, as in 100.0, while zero is written as a
    // bare 0, as the level of 1F shows below.
    EXPECT_EQ(table.RowText(0), "1,2F,3.5,100.0,250.0,1.0,2.0");
    EXPECT_EQ(table.StatusText(), "Total 1 elements, unit (kN, m)");
    EXPECT_EQ(table.WindowTitle(), "KOVRA - Floor data for viewing and editing");
    EXPECT_EQ(table.FrozenColumns(), 2);

    // A false floor without a master has no total weight; its master cell says so.
    FloorRecord base = Floor("1F", 0, 20);
    base.flags.Set(FloorFlag::False);
    // One floor with a load factor brings in the column for both; 2F sets none, so its cell stays
    // empty.
    base.loadFactor = 2;
    store.model.floors.push_back(base);
    UpdateCounts(store.model);
    table.Reload();
    EXPECT_EQ(HeadTexts(table), (std::vector<std::string>{"No.", "Floor", "Z-level", "Weight", "Total weight",
                                                          "Load factor", "Master\nfloor", "FCP:X", "FCP:Y"}));
    EXPECT_EQ(table.RowText(0), "1,2F,3.5,100.0,250.0,,,1.0,2.0");
    EXPECT_EQ(table.RowText(1), "2,1F,0,20.0,,2.0,(false),0,0");
    // Counted from 0, cell 4 is the total weight and cell 6 the master floor. The two new columns
    // moved the centre from cells 5 and 6 to 7 and 8.
    EXPECT_EQ(table.Cells(1)[4], "");
    EXPECT_EQ(table.Cells(1)[6], "(false)");
}

TEST(DataTable, AFloorTableOfOneNodeAndSupernodeFloorsHeadsTheirNodesAsMasters) {
    ModelStore store;
    store.model = Building();
    Model& model = store.model;
    ASSERT_GE(model.floors.size(), 3U);
    ASSERT_TRUE(model.floors[0].flags.Has(FloorFlag::HasSupernode));
    // One floor held by a single node, the others by their supernodes: both under one head.
    model.floors[2].flags.Clear(FloorFlag::MovesWithMaster);
    // With this flag the floor hangs on the one node that masterNode gives, here index 0 of the
    // node array, and the master cell must carry that node's name.
    model.floors[2].flags.Set(FloorFlag::OneNode);
    model.floors[2].masterNode = 0;
    DataTable table(store, DataKind::Floor);
    const auto heads = HeadTexts(table);
    EXPECT_NE(std::ranges::find(heads, "Master\nsupernode"), heads.end());
    EXPECT_EQ(std::ranges::find(heads, "Node"), heads.end());
    const std::size_t master = std::ranges::find(heads, "Master\nsupernode") - heads.begin();
    EXPECT_EQ(table.Cells(2)[master], NodeName(model, 0));
    const std::string supernode = model.nodes[model.floors[0].masterNode].Name();
    const bool rigid = model.floors[0].flags.Has(FloorFlag::Rigid);
    // Square brackets round the name mark a rigid floor. The flag is read from the sample, so the
    // check holds for either kind.
    EXPECT_EQ(table.Cells(0)[master], rigid ? "[" + supernode + "]" : supernode);
}

TEST(DataTable, AStoryTableOfSimpleStoriesSaysSo) {
    ModelStore store;
    store.model = Building();
    store.model.header.dampingWord.Set(DampingFlag::SimpleStories);
    ASSERT_GE(store.model.stories.size(), 2U);
    store.model.stories[0].flags.Set(StoryFlag::PDeltaSpring);
    store.model.stories[1].flags.Clear(StoryFlag::PDeltaSpring);
    DataTable table(store, DataKind::Story);
    EXPECT_EQ(table.Title(), "Story data (simple story)");
    EXPECT_EQ(table.WindowTitle(), "KOVRA - Story data (simple story)");
    // Story i takes rows 2i and 2i + 1, while ElementCount counts it once.
    EXPECT_EQ(table.RowCount(), 2 * static_cast<int>(store.model.stories.size()));
    EXPECT_EQ(table.ElementCount(), static_cast<int>(store.model.stories.size()));
    // Row 1 is the second row of story 0, which has the spring and says (simple). Row 3 is the
    // second row of story 1, without the spring, and leaves that cell empty.
    EXPECT_TRUE(table.RowText(1).starts_with(",(simple),,,")) << table.RowText(1);
    EXPECT_TRUE(table.RowText(3).starts_with(",,,,")) << table.RowText(3);
    EXPECT_TRUE(table.OutputText().starts_with("Story data (simple story)\nUnit, kN; m\n"));

    // The values are those of the preparation: after an edit, or before any, the status says so.
    const std::string total = fmt::format("Total {} elements, unit (kN, m)", store.model.stories.size());
    store.changes = {};
    EXPECT_EQ(table.StatusText(), total);
    store.changes.Set(Change::ModelData);
    EXPECT_EQ(table.StatusText(), total + "; values of the last preparation, before the latest edits");
    // A save forgets that the model was prepared, not the values; a model that no preparation numbered has none.
    store.changes = {};
    store.model.header.ResetResultState();
    EXPECT_EQ(table.StatusText(), total + "; values of the last preparation, before the latest edits");
    // The changes are still empty and the results already reset, so dofCount alone turns the
    // status from old values to none.
    store.model.header.dofCount = 0;
    EXPECT_EQ(table.StatusText(), total + "; values not prepared yet");
}

TEST(DataTable, ANodeRowMarksEachKindOfComponentAndLeavesZeroWeightsEmpty) {
    ModelStore store = TwoNodes();
    DataTable table(store, DataKind::Node);
    // RY and RZ get no column because neither node has them, but the three weight columns come
    // together although just WX of N2 is filled.
    EXPECT_EQ(HeadTexts(table), (std::vector<std::string>{"No.", "Name", "Coordinate:X", "Coordinate:Y", "Coordinate:Z",
                                                          "Weight:WX", "Weight:WY", "Weight:WZ", "Global DOF:TX",
                                                          "Global DOF:TY", "Global DOF:TZ", "Global DOF:RX"}));
    // TX is free yet stands in bars, because the support flag is set on it. Square brackets mark
    // the prescribed TY, braces the supernode coupling of TZ and parentheses the multi-coupled RX.
    // Zero weights stay empty, while the zero Y coordinate is written.
    EXPECT_EQ(table.RowText(0), "1,N1,1.5,0,3.0,,,,|0|,[5],{7},(8)");
    EXPECT_EQ(table.RowText(1), "2,N2,0,0,0,5.0,,,1,,,");
    // A group's name stands over its first column with empty cells after it, so both lines of
    // heads have the 11 commas of a data row.
    EXPECT_EQ(table.OutputText(),
              "Structural node data\nUnit, kN; m"
              "\n,,Coordinate,,,Weight,,,Global DOF,,,"
              "\nNo.,Name,X,Y,Z,WX,WY,WZ,TX,TY,TZ,RX"
              "\n1,N1,1.5,0,3.0,,,,|0|,[5],{7},(8)"
              "\n2,N2,0,0,0,5.0,,,1,,,");

    // One component heads its group "DOF".
    store.model.nodes.resize(1);
    store.model.nodes[0].dofWord = {};
    store.model.nodes[0].dofWord.SetKind(DofKind::Free, Dof::RZ);
    UpdateCounts(store.model);
    store.model.header.structuralNodeCount = 1;
    table.Reload();
    EXPECT_EQ(HeadTexts(table).back(), "DOF:RZ");
}

TEST(DataTable, TheDofTableOfAModelWithoutNumbersShowsTheComponentsAlone) {
    // Never prepared: no DOF has a number, and the arrays of the numbering are empty.
    ModelStore store = TwoNodes();
    // The nodes do carry dofNumbers such as 0, 5, 7 and 8, but with a dofCount of 0 none of them
    // is in range, so the entry cells below stay empty.
    ASSERT_EQ(store.model.header.dofCount, 0);
    DataTable table(store, DataKind::DofMassLoad);
    // One row for each present component: TX, TY, TZ and RX of N1, then TX of N2. The name stands
    // in a node's first row alone, so row 3 begins empty and row 4 with N2.
    ASSERT_EQ(table.RowCount(), 5);
    EXPECT_EQ(HeadTexts(table), (std::vector<std::string>{"Node", "DOF\nname", "DOF\ntype", "DOF\nentry",
                                                          "Matrix\nentry", "Skyline\nheight", "Mass"}));
    EXPECT_EQ(table.RowText(0), "N1,TX,,,,,");
    EXPECT_EQ(table.RowText(3), ",RX,,,,,");
    EXPECT_EQ(table.RowText(4), "N2,TX,,,,,");
}

TEST(DataTable, ThePreparedDofTableNamesEveryPresentComponentWithItsNumberAndRelation) {
    ModelStore store;
    store.model = Building();
    store.changes = {};
    const Model& model = store.model;
    DataTable table(store, DataKind::DofMassLoad);
    int present = 0;
    for (const NodeRecord& node : model.nodes) present += CountDofs(node.dofWord.Present());
    ASSERT_EQ(table.RowCount(), present);
    ASSERT_EQ(table.Heads().back().text, "Coupled DOF relations");
    EXPECT_TRUE(table.Heads().back().leftAligned);

    // A translation of a node on 2F follows its supernode: TX = TX(R) - dy RZ(R) + dz RY(R).
    const std::int32_t node = [&] {
        // The Y offset is the factor of the RZ term, so a node with a zero offset would leave that
        // term untested.
        for (std::int32_t i = 0; i < model.header.structuralNodeCount; ++i)
            if (model.nodes[i].dofWord.SuperCoupled().Has(Dof::TX) && model.nodes[i].offset[1] != 0) return i;
        return -1;
    }();
    ASSERT_GE(node, 0);
    int row = 0;
    // Rows run node by node, so the components of the nodes in front add up to the first row of
    // this one, and TX is its first component.
    for (std::int32_t i = 0; i < node; ++i) row += CountDofs(model.nodes[i].dofWord.Present());
    const NodeRecord& n = model.nodes[node];
    const NodeRecord& super = model.nodes[n.supernode];
    // A supernode with RY would bring in the dz term too, and the relation would no longer end as
    // expected.
    ASSERT_FALSE(super.dofWord.FreeOrPrescribed().Has(Dof::RY));
    // The numbers of a relation keep five digits.
    ASSERT_EQ(-n.offset[1], 2.5F);
    const std::string relation = fmt::format(",TX{}={}(TX{}+2.5RZ{})", n.dofNumbers[Dof::TX], super.Name(),
                                             super.dofNumbers[Dof::TX], super.dofNumbers[Dof::RZ]);
    const std::string text = table.RowText(row);
    EXPECT_TRUE(text.ends_with(relation)) << text << "\n" << relation;
    EXPECT_TRUE(text.starts_with(fmt::format("N{},X", node + 1))) << text;
    const std::vector<std::string> cells = table.Cells(row);
    ASSERT_GE(cells.size(), 5U);
    // One more column follows the node's name here than in the table of own-named nodes, so the
    // component is at cell 2 instead of 1, its type at 3 and its number at 4.
    EXPECT_EQ(cells[2], "TX");
    EXPECT_EQ(cells[3], "ScD");
    EXPECT_EQ(cells[4], std::to_string(n.dofNumbers[Dof::TX]));

    // A node added since: its rows have no numbers, and nothing is read past the arrays.
    NodeRecord added = model.nodes[0];
    // This number lies past the arrays of the numbering, so a lookup without a range check would
    // read outside them.
    added.dofNumbers.fill(model.header.dofCount + 40);
    added.dofLinks.fill(0);
    // Put in at index 0, the node owns the first rows of the table, which is why the loop below
    // starts at row 0.
    ASSERT_TRUE(InsertNode(store.model, 0, added));
    table.Reload();
    EXPECT_EQ(table.RowCount(), present + CountDofs(added.dofWord.Present()));
    for (int r = 0; r < CountDofs(added.dofWord.Present()); ++r) {
        const std::vector<std::string> added_cells = table.Cells(r);
        for (std::size_t c = 3; c < added_cells.size(); ++c) EXPECT_EQ(added_cells[c], "") << r << " " << c;
    }
}

TEST(DataTable, ALocalDofIsListedWithItsLocalNumberThroughTheGlobalOnes) {
    std::ifstream file(kovra::test::SourcePath("tests/formats/model/data/Building.DAT"));
    std::stringstream read;
    read << file.rdbuf();
    std::string source = read.str();
    // LC1 keeps the global origin and is turned by 30 degrees; the node at X2 Y2 on 1F then takes
    // it. Either insert throws std::out_of_range if its marker is not in the sample.
    source.insert(source.find("//floor"), "//local coordinate\nLC1 origin (0 0 0) angle (30 0)\n");
    source.insert(source.find("//node location"), "node X2 Y2 1F local LC1\n");
    ModelStore store;
    store.model = kv1::test::PrepareModel(source);
    const Model& model = store.model;
    const auto local = std::ranges::find_if(model.nodes, [](const NodeRecord& n) { return n.translationSystem != 0; });
    ASSERT_NE(local, model.nodes.end());
    const auto node = static_cast<std::int32_t>(local - model.nodes.begin());
    DataTable table(store, DataKind::DofMassLoad);
    int row = 0;
    for (std::int32_t i = 0; i < node; ++i) row += CountDofs(model.nodes[i].dofWord.Present());
    // The node's dofNumbers belong to the global components, while LocalEquation gives the number
    // of the component along x'. The row of TX lists the local number.
    const std::int32_t v = local->LocalEquation(Dof::TX);
    ASSERT_TRUE(model.dofFlags.at(v).Has(DofFlag::LocalAxes));
    const std::vector<std::string> cells = table.Cells(row);
    ASSERT_GE(cells.size(), 5U);
    EXPECT_EQ(cells[4], std::to_string(v));
    // x' = (cos 30°, sin 30°, 0), in five digits.
    const std::string relation =
        fmt::format("LC1 TX{}=+0.86603TX{}+0.5TY{}", v, local->dofNumbers[Dof::TX], local->dofNumbers[Dof::TY]);
    EXPECT_TRUE(cells.back().starts_with(relation)) << cells.back() << "\n" << relation;
    EXPECT_NE(cells[3].find("LCS"), std::string::npos) << cells[3];
}

TEST(DataTable, TheFrameTableHasOneLineOfHeadsAndItsOutputKeepsBothHeadsOfTheDistance) {
    ModelStore store;
    store.model = Building();
    DataTable table(store, DataKind::Frame);
    // Both sides are cut to 120 characters, which covers the title, units, heads, the first two
    // frames and part of the third.
    EXPECT_EQ(table.OutputText().substr(0, 120),
              std::string("Frame data\nUnit, kN; m\nNo.,Frame,Coordinate,Distance to ,coord plane"
                          "\n1,X1,Global,0,Y-Z\n2,X2,Global,6.0,Y-Z\n3,X3,Global,12.0,Y-Z\n4,Y1,Global,0,X-Z")
                  .substr(0, 120));
    // The distance and its plane are two columns under one title: "Distance to " runs on into
    // "coord plane", the head marked as a continuation.
    EXPECT_TRUE(table.Heads()[4].continuesHead);
    EXPECT_EQ(table.FrozenColumns(), 2);

    // The coordinate systems are numbered from 0, the global system first.
    CoordSystemRecord system = CoordSystemRecord::Global();
    system.name = FixedText<8>("LC1");
    ASSERT_TRUE(InsertCoordSystem(store.model, 1, system));
    DataTable systems(store, DataKind::CoordSystem);
    ASSERT_EQ(systems.RowCount(), 2);
    // After number and name come the origin, three zeros, and then the axes 1 0 0, 0 1 0 and 0 0
    // 1.
    EXPECT_EQ(systems.RowText(0),
              "0,Global,0,0,0,1.0,0,0,0,1.0,0,0,"
              "0,1.0");
    EXPECT_TRUE(systems.RowText(1).starts_with("1,LC1,"));
}

TEST(DataTable, ADeleteIsRefusedWhileSomethingRefersToTheItemAndRenumbersWhatFollows) {
    ModelStore store;
    store.model = Building();
    Model& model = store.model;
    const std::int32_t structural = model.header.structuralNodeCount;
    // The supernode table counts its rows from the first supernode, which follows the structural
    // nodes in the array, so the row is the index less their number. An unknown name gives -1.
    const auto supernodeRow = [&](std::string_view name) {
        for (std::int32_t i = structural; i < std::ssize(model.nodes); ++i)
            if (model.nodes[i].Name() == name) return i - structural;
        return -1;
    };
    ScriptedPrompter user;
    const Model before = model;

    // R3 carries a static load; R2 couples its floor's nodes.
    EXPECT_EQ(DeleteRow(store, DataKind::Supernode, supernodeRow("R3"), user), 0);
    EXPECT_EQ(user.texts.back(), "The supernode is referred by node/static load data.\nThe data cannot be removed!");
    EXPECT_EQ(DeleteRow(store, DataKind::Floor, 0, user), 0);
    EXPECT_EQ(user.texts.back(), "The floor is referred by node/element data.\nThe data cannot be removed!");
    EXPECT_EQ(DeleteRow(store, DataKind::Frame, 0, user), 0);
    EXPECT_EQ(user.texts.back(), "The frame is referred by node/eement data.\nThe data cannot be removed!");
    EXPECT_EQ(model.nodes.size(), before.nodes.size());
    EXPECT_FALSE(store.changes.Has(Change::ModelData));

    // An unused frame goes when the user says yes, and not before.
    FrameRecord spare{.name = FixedText<9>("Y9"), .position = 40};
    ASSERT_TRUE(InsertFrame(model, static_cast<std::int32_t>(model.frames.size()), spare));
    const int last = static_cast<int>(model.frames.size()) - 1;
    EXPECT_EQ(DeleteRow(store, DataKind::Frame, last, user), 0);
    EXPECT_EQ(user.texts.back(), "Sure to delete the selected element?");
    user.answers = {ui::Answer::Yes};
    EXPECT_EQ(DeleteRow(store, DataKind::Frame, last, user), 1);
    EXPECT_EQ(model.frames.size(), before.frames.size());
    EXPECT_TRUE(store.changes.Has(Change::ModelData));

    // R6 and R5, off every floor and coupled to nothing; only a static load names R5, so its load is the one thing
    // that keeps it. Deleting R6 in front of it leaves the load on R5.
    const auto freeSupernode = [](std::string_view name) {
        NodeRecord supernode{.flags = NodeFlag::Supernode};
        supernode.SetName(name);
        supernode.dofWord.SetKind(DofKind::Free, Dof::TX);
        return supernode;
    };
    // R6 takes index end and R5 end + 1. R6 has to stand in front, or deleting it would not move
    // R5.
    const auto end = static_cast<std::int32_t>(model.nodes.size());
    ASSERT_TRUE(InsertNode(model, end, freeSupernode("R6")));
    ASSERT_TRUE(InsertNode(model, end + 1, freeSupernode("R5")));
    const LoadItem* r3Load = nullptr;
    LoadCaseSlot slot = 0;
    for (; slot < kLoadSlotCount && r3Load == nullptr; ++slot) {
        if (model.loads.blocks[slot])
            r3Load = model.loads.blocks[slot]->FindItem(LoadTarget::Supernode, structural + supernodeRow("R3"));
    }
    // The loop steps slot once more before its condition sees that the load was found. A load in
    // slot 2 leaves slot at 3, and this brings it back.
    --slot;
    ASSERT_NE(r3Load, nullptr);
    // Copied by value before the push_back, which may move the items and leave r3Load dangling.
    LoadItem r5Load = *r3Load;
    r5Load.index = end + 1;
    model.loads.blocks[slot]->items.push_back(r5Load);
    // With no node coupled to R5 and no other relations in the model, the refusal below can come
    // from the load alone.
    ASSERT_TRUE(std::ranges::none_of(model.nodes, [&](const NodeRecord& node) {
        return node.dofWord.SuperCoupled().Any() && node.supernode == end + 1;
    }));
    ASSERT_TRUE(model.ldPoints.empty() && model.multiPoints.empty());
    EXPECT_EQ(DeleteRow(store, DataKind::Supernode, supernodeRow("R5"), user), 0);
    EXPECT_EQ(user.texts.back(), "The supernode is referred by node/static load data.\nThe data cannot be removed!");
    user.answers = {ui::Answer::Yes};
    EXPECT_EQ(DeleteRow(store, DataKind::Supernode, supernodeRow("R6"), user), 1);
    ASSERT_EQ(model.nodes[end].Name(), "R5");
    // The load has to follow R5 from end + 1 to end; left as it was, its index would point past
    // the last node.
    EXPECT_NE(model.loads.blocks[slot]->FindItem(LoadTarget::Supernode, end), nullptr);
    EXPECT_EQ(model.loads.blocks[slot]->FindItem(LoadTarget::Supernode, end + 1), nullptr);

    // The global system is kept while user systems exist, and goes with the last.
    CoordSystemRecord system = CoordSystemRecord::Global();
    system.name = FixedText<8>("LC1");
    ASSERT_TRUE(InsertCoordSystem(model, 1, system));
    EXPECT_EQ(DeleteRow(store, DataKind::CoordSystem, 0, user), 0);
    EXPECT_EQ(user.texts.back(), "\nGlobal coordinate system cannot be removed!");
    user.answers = {ui::Answer::Yes};
    // Two records go: the last user system and the global one with it.
    EXPECT_EQ(DeleteRow(store, DataKind::CoordSystem, 1, user), 2);
    EXPECT_TRUE(model.coordSystems.empty());
    EXPECT_EQ(model.header.coordSystemCount, 0);
}

TEST(DataTable, AMemberCarriesItsKindsProblemMark) {
    Model model = Building();
    ASSERT_GE(model.beams.size(), 2U);
    ASSERT_FALSE(model.springs.empty());
    model.beams[1].flags.Set(BeamFlag::Faulty);
    // The beam is marked by a flag, but the spring gets none: an hd of 0 is enough to make its row
    // faulty.
    model.springs[0].spring.hd = 0;
    EXPECT_FALSE(IsRowFaulty(model, DataKind::Beam, 0));
    EXPECT_TRUE(IsRowFaulty(model, DataKind::Beam, 1));
    EXPECT_TRUE(IsRowFaulty(model, DataKind::Spring, 0));
    EXPECT_FALSE(IsRowFaulty(model, DataKind::Node, 0));
    // A row past the last beam gives false instead of a read outside the array.
    EXPECT_FALSE(IsRowFaulty(model, DataKind::Beam, 99999));
}

TEST(DataTable, ClosingAFloorOrFrameTableAfterAnEditPutsTheirRecordsInOrder) {
    ModelStore store;
    store.model = Building();
    Model& model = store.model;
    ScriptedPrompter user;
    // Untouched, closing changes nothing.
    ASSERT_GE(model.floors.size(), 2U);
    // Floors are kept from the highest level down, so swapping the levels alone puts the first two
    // records out of order.
    std::swap(model.floors[0].level, model.floors[1].level);
    const std::string top = model.floors[0].name.Text();
    EXPECT_FALSE(FinishKind(store, DataKind::Floor, user));
    EXPECT_EQ(model.floors[0].name.Text(), top);

    // The graphs that show floors by their places hear that the floors took others.
    store.MarkChanged(Change::ModelData);
    // The floors are as they were in the call before; the ModelData mark is what makes FinishKind
    // sort them now.
    EXPECT_TRUE(FinishKind(store, DataKind::Floor, user));
    EXPECT_GT(model.floors[0].level, model.floors[1].level);
    EXPECT_EQ(model.floors[1].name.Text(), top);
    EXPECT_FALSE(FinishKind(store, DataKind::Floor, user)) << "in order already";

    // Nodes that moved have their members checked, which takes the marks off.
    ASSERT_GE(model.nodes.size(), 1U);
    model.nodes[0].flags.Set(NodeFlag::Moved);
    FinishKind(store, DataKind::Node, user);
    EXPECT_FALSE(model.nodes[0].flags.Has(NodeFlag::Moved));

    ASSERT_GE(model.frames.size(), 1U);
    FrameRecord first = model.frames[0];
    ASSERT_TRUE(first.IsXFrame());
    first.name = FixedText<9>("X0");
    first.position = 100;
    ASSERT_TRUE(InsertFrame(model, 0, first));
    EXPECT_TRUE(FinishKind(store, DataKind::Frame, user));
    EXPECT_EQ(model.frames[0].name.View(), "X1");
    // The X frames come first, the sample's three at 0, 6 and 12 and X0 at 100. The Y frames after
    // them start again from 0, so the check stops at four.
    EXPECT_TRUE(std::ranges::is_sorted(std::span(model.frames).first(4), {}, &FrameRecord::position));
}

TEST(DataTable, AnOutputIsReportedWrittenOnlyWhenTheFileIsWhole) {
    kovra::test::TempFolder folder;
    const std::string path = folder.Path("T.TTO");
    const OutputOutcome good = WriteTableText(path, "Floor data\nUnit, kN; m", 3);
    EXPECT_TRUE(good.written);
    EXPECT_EQ(good.text, "Total 3-element data output to file " + path);
    EXPECT_EQ(folder.Read("T.TTO"), "Floor data\nUnit, kN; m");
    EXPECT_EQ(WriteTableText(folder.Path("none/T.TTO"), "x", 1).text,
              "Failed in creating file: " + folder.Path("none/T.TTO"));
    // A full disk takes the text into the buffer and fails only when the file is closed.
    const OutputOutcome full = WriteTableText("/dev/full", std::string(100, 'x'), 1);
    EXPECT_FALSE(full.written);
    EXPECT_EQ(full.text, "File /dev/full writing error!");
}

}  // namespace
}  // namespace kovra::app
