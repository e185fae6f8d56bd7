/*
 * Checks how typed text is turned into node indices, one name at a time and as whole lists, and
 * that the entries offered in the node combo can be read back. The tests share a building with
 * node N12 inserted at index 0, so that a node's own name and its number disagree. Expected grid
 * nodes come from a direct scan of frames and floors, which keeps them independent of the parser
 * being tested.
 */
#include <gmock/gmock.h>

#include "main/model/item_lists.h"
#include "main/model/model_edits.h"
#include "main/model/model_snapshot.h"
#include "main/model/node_texts.h"

namespace kovra::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Returns the first structural node with these names, or -1. The grid test comes first, so frames
// and floors are indexed only for nodes that stand on the grid.
std::int32_t GridNode(const Model& model, std::string_view x, std::string_view y, std::string_view floor) {
    for (std::int32_t k = 0; k < model.header.structuralNodeCount; ++k) {
        const NodeRecord& node = model.nodes[k];
        if (node.IsOnGrid() && model.frames[node.xFrame].name.View() == x &&
            model.frames[node.yFrame].name.View() == y && model.floors[node.floor].name.View() == floor)
            return k;
    }
    return -1;
}

/// The building with a node of its own name, N12, at the start.
Model WithNamedNode() {
    Model model = test::Building();
    // The floor index is one past the last floor, so the node belongs to none of them.
    NodeRecord node{.flags = NodeFlag::OwnName, .floor = static_cast<std::int32_t>(model.floors.size())};
    node.SetName("N12");
    EXPECT_TRUE(InsertNode(model, 0, node));
    return model;
}

TEST(NodeTexts, AGridNodeIsNamedByItsFramesAndFloorInAnyOrder) {
    const Model model = WithNamedNode();
    const std::int32_t node = GridNode(model, "X1", "Y2", "3F");
    ASSERT_GE(node, 0);
    struct Case {
        const char* text;
        std::optional<std::int32_t> node;
    };
    // By number, a name N followed by k means index k - 1: N13 gives 12 and N1 gives 0. N12 would
    // give 11 that way, but the node's own name wins and gives 0.
    const Case cases[] = {
        {"X1 Y2 3F", node},
        {"3F,Y2,X1", node},
        {"(X1 Y2 3F)", node},
        {"  \tY2:3F;X1 ", node},
        {"X1Y2 3F", std::nullopt},      // one token where two belong
        {"X1 Y2 3R", std::nullopt},     // a floor's name ends in F
        {"X1 X2 3F", std::nullopt},     // two X frames
        {"X1 Y2", std::nullopt},        // no floor
        {"X1 Y2 3F X2", std::nullopt},  // more than one node
        {"X1 Y2 9F", std::nullopt},     // no such floor
        {"X1-Y2 3F", std::nullopt},
        {"", std::nullopt},
        {"N12", 0},  // its own name before the number of node 12
        {" N12 ;", 0},
        {"N12)", std::nullopt},
        {"N1234567", std::nullopt},  // eight characters
        {"N13", 12},                 // by its number, as the tables show it
        {"N1", 0},
        {"N999", std::nullopt},
        {"N0", std::nullopt},
        {"N12F", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseNodeName(model, text), expected) << text;

    // Well formed, but no node stands there.
    EXPECT_TRUE(IsNodeNameText(model, "N999"));
    EXPECT_FALSE(IsNodeNameText(model, "N1234567"));
}

TEST(NodeTexts, EveryListedNodeReadsBackAsItself) {
    const Model model = WithNamedNode();
    const std::vector<std::string> entries = FillNodeCombo(model);
    ASSERT_EQ(entries.size(), model.nodes.size());
    for (std::int32_t k = 0; k < model.header.structuralNodeCount; ++k) {
        EXPECT_EQ(ParseNodeName(model, entries[k]), k) << entries[k];
    }
    EXPECT_THAT(std::vector(entries.end() - 3, entries.end()), ElementsAre("R4", "R3", "R2"));

    // Without frames, the numbered nodes are named too.
    Model plain;
    for (const char* name : {"N1", "N2"}) {
        plain.nodes.emplace_back().SetName(name);
    }
    // The nodes were appended straight to the vector, so the header's counts must catch up before
    // the model is read.
    UpdateCounts(plain);
    EXPECT_EQ(ParseNodeName(plain, FillNodeCombo(plain)[1]), 1);
    EXPECT_EQ(ParseNodeName(plain, "X1 Y1 1F"), std::nullopt);
}

TEST(NodeTexts, AListNamesItsNodesInOrderOrNothing) {
    Model model = WithNamedNode();
    const std::int32_t a = GridNode(model, "X1", "Y1", "2F");
    const std::int32_t b = GridNode(model, "X2", "Y2", "4F");
    // The result follows the order of the text, not of the indices, and a repeated node is kept
    // twice.
    EXPECT_THAT(SelectNodesByText(model, "X1 Y1 2F, N12 (4F Y2 X2)"), ElementsAre(a, 0, b));
    EXPECT_THAT(SelectNodesByText(model, "N12 N12"), ElementsAre(0, 0));
    // One fault empties the whole result, even after a valid start such as N12 in "N12 X9 Y1 2F".
    for (const char* faulty : {"", "X1 Y1 2F X2", "X1 Y1 2F: N12", "X1 Y1 Y2 2F", "N12 X9 Y1 2F", "X1 N12 Y1 2F"}) {
        EXPECT_THAT(SelectNodesByText(model, faulty), IsEmpty()) << faulty;
    }

    // Node b is selected beforehand to show that marking replaces the old selection instead of
    // adding to it.
    model.nodes[b].flags.Set(NodeFlag::Selected);
    EXPECT_EQ(MarkNodesByText(model, "N12;X1 Y1 2F"), 2u);
    std::vector<std::int32_t> selected;
    for (std::int32_t k = 0; k < model.header.structuralNodeCount; ++k) {
        if (model.nodes[k].flags.Has(NodeFlag::Selected)) selected.push_back(k);
    }
    EXPECT_THAT(selected, ElementsAre(0, a));
    // A faulty list marks nothing and leaves the earlier selection standing.
    EXPECT_EQ(MarkNodesByText(model, "N12 X1"), 0u);
    EXPECT_TRUE(model.nodes[a].flags.Has(NodeFlag::Selected));
}

}  // namespace
}  // namespace kovra::app
