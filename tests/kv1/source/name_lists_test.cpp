/*
 * Checks how names and numbers of nodes and members are compared, expanded from ranges and looked
 * up in the model. Everything rests on the order of names tested first: two names are alike when
 * they differ in one number or letter, and a range runs along that one place. The parsers for new
 * nodes return names or numbers as written, whereas the selections and chains return indices into
 * the model's nodes, which follow the order in which a test adds them. Tests without names number
 * their nodes from 1, so index and number differ by one.
 */
#include "shared/geometry/name_lists.h"

#include "kv1/source_fixture.h"

namespace kovra::kv1 {
namespace {

using test::SourceFixture;
using testing::ElementsAre;
using testing::IsEmpty;

// Leaves a blank after each name, the last one too, which the expected texts must show.
std::string NamesOf(const NameRange& range) {
    std::string names;
    for (int i = 0; i < range.Count(); ++i) names += range.Name(i) + " ";
    return names;
}

void AddNamedNodes(SourceFixture& run, std::initializer_list<const char*> names) {
    for (const char* name : names) run.AddNamedNode(name);
}

// The nodes are default records without names; only their count matters for a lookup by number.
void AddNumberedNodes(SourceFixture& run, int count) {
    run.model.nodes.resize(count);
    run.Reindex();
}

TEST(NameOrder, NamesAreAlikeWhenTheyDifferInOnePlace) {
    // The result is the position at which the differing part starts. Digits are taken together as
    // one number, so X9 and X10 differ at 1 alone; equal names give their length.
    EXPECT_EQ(FindNameDifference("X9", "X10"), 1U);
    EXPECT_EQ(FindNameDifference("X1", "Y1"), 0U);
    EXPECT_EQ(FindNameDifference("X1A", "X1A"), 3U);
    // These differ in two places, in leading zeros, in case or in their build, so no range can run
    // between them.
    for (const char* other : {"X2B", "X01A", "X1a", "X1", "X1AA", "XAA"})
        EXPECT_FALSE(FindNameDifference("X1A", other)) << other;
    EXPECT_EQ(CompareNames("X9", "X10"), -1);
    EXPECT_EQ(CompareNames("X11", "X10"), 1);
    // The ends may come in either order.
    EXPECT_TRUE(IsNameBetween("B9", "B12", "B1"));
    EXPECT_FALSE(IsNameBetween("B2A", "B1", "B12"));
}

TEST(NameLists, MemberNameRanges) {
    using enum MemberKind;
    // A falling range stays falling, and SE10~SE08 keeps the zero in SE09. BH~BD passes over BF,
    // although GE1~GG1 does include GF1. Names of another kind, a floor such as B1F, ends that are
    // not alike and names that are too long give an empty range.
    const std::tuple<const char*, MemberKind, const char*> cases[] = {{"(B9 ~ B11 N1", Beam, "B9 B10 B11 "},
                                                                      {"SE10~SE08", ShearElement, "SE10 SE09 SE08 "},
                                                                      {"BH~BD", Beam, "BH BG BE BD "},
                                                                      {"GE1~GG1", Beam, "GE1 GF1 GG1 "},
                                                                      {"C3A~C1A", Column, "C3A C2A C1A "},
                                                                      {"/SP1", Spring, "SP1 "},
                                                                      {"B1F X1", Beam, ""},
                                                                      {"S1", Spring, ""},
                                                                      {"B1~C4", Beam, ""},
                                                                      {"B1A~B2B", Beam, ""},
                                                                      {"B1234567", Beam, ""}};
    for (const auto& [text, kind, names] : cases) EXPECT_EQ(NamesOf(*ParseMemberNameRange(text, kind)), names) << text;
    EXPECT_EQ(ParseMemberNameRange("B1~B4 N1~N5", Beam).rest, " N1~N5");
}

TEST(NameLists, NewNodes) {
    SourceFixture run;
    // 9~3@3 goes in steps of 3 and comes out rising: 3, 6, 9. The numbers are those written, not
    // indices.
    const auto numbers = ParseNodeList(run.index, "node 9~3@3, 1 (0, 0, 0)");
    EXPECT_THAT(numbers->numbers, ElementsAre(3, 6, 9, 1));
    EXPECT_EQ(numbers.rest, "(0, 0, 0)");
    // Numbered nodes need the bracket around the coordinates, and a number too large to hold is an
    // error and not a wrapped value.
    EXPECT_TRUE(ParseNodeList(run.index, "1 0 0 0").IsError());
    EXPECT_TRUE(ParseNodeList(run.index, "1~99999999999999999999 (0 0 0)").IsError());

    // From here on the index goes by names, and the same parser returns names. N1G~N1E passes over
    // N1F, NF is not taken, and the number -1.5 ends the list.
    run.index.SetNameSystem(true);
    const auto names = ParseNodeList(run.index, "N1G~N1E, N09~N10 NF N7 -1.5 0 0");
    EXPECT_THAT(names->names, ElementsAre("N1G", "N1E", "N09", "N10", "N7"));
    EXPECT_EQ(names.rest, "-1.5 0 0");
    EXPECT_FALSE(ParseNodeList(run.index, "X1 Y1 2F"));
    EXPECT_TRUE(ParseNodeList(run.index, "N1234567 0 0 0").IsError());
}

TEST(NameLists, SelectionByNumbers) {
    SourceFixture run;
    AddNumberedNodes(run, 9);
    run.AddSupernode("R1");
    // Numbers 3, 6, 9 and 1 become indices 2, 5, 8 and 0, sorted, with the repeated 6 taken once.
    // The 6 of 6DOF is not a node.
    EXPECT_THAT(SelectNodes(run.index, "node 9~3@3; 6, 1 prescribed 6DOF").nodes, ElementsAre(0, 2, 5, 8));
    EXPECT_TRUE(SelectNodes(run.index, "node 1, 10").error);
    // The supernode follows the nine nodes, so its index is 9.
    EXPECT_THAT(SelectNodesAndSupernodes(run.index, "R1 prescribed 6DOF").nodes, ElementsAre(9));
    EXPECT_EQ(*FindNode(run.index, "(7)=TX(2)"), 6);
}

TEST(NameLists, SelectionByGridPointsAndNames) {
    SourceFixture run;
    // The grid takes indices 0 to 3, the named nodes 4 to 8 in the order given, and the supernodes
    // 9 to 11.
    run.AddGrid(2, 2, 1);
    AddNamedNodes(run, {"N10", "N2", "N05", "N1", "N3A"});
    for (const char* name : {"R3", "R1", "R2"}) run.AddSupernode(name);

    EXPECT_THAT(SelectNodes(run.index, "node X1~X2 Y1 1F, X2 Y1 2F N3A").nodes, ElementsAre(1, 2, 3, 8));
    // N05 is left out for its leading zero, though 5 lies between 1 and 10.
    EXPECT_THAT(SelectNodes(run.index, "N10~N1 W=5").nodes, ElementsAre(4, 5, 7));
    EXPECT_THAT(SelectSupernodes(run.index, "RF RXRY R1~R3").nodes, ElementsAre(9, 10, 11));
    for (const char* text : {"N1 N4", "N1~N4", "N1~N3A", "X1-X2 Y1 1F", "N1 R4"}) {
        const NodeSelection selection = SelectNodesAndSupernodes(run.index, text);
        // One bad name spoils the whole selection: nodes found before it must not be returned.
        EXPECT_TRUE(selection.error && !selection) << text;
    }

    // A pair keeps the order in which it is written, unlike a selection, which is sorted.
    EXPECT_THAT(*FindNodePair(run.index, "X2 Y1 1F-N2"), ElementsAre(3, 5));
    EXPECT_THAT(*FindNodePair(run.index, "N2-X2 Y1 1F LU1"), ElementsAre(5, 3));
    EXPECT_TRUE(FindNodePair(run.index, "X2 Y1 1F-N4").IsError());
}

TEST(NameLists, ChainsOfNames) {
    SourceFixture run;
    AddNamedNodes(run, {"N1", "N2", "N3", "N5"});
    const auto pairs = [&](const char* text) { return ParseNodeChain(run.index, text).pairs; };
    // A dash makes each node the end of one pair and the start of the next; names parted by blanks
    // are taken two by two. A range steps over the missing N4, so N5~N2 starts with the pair N5,
    // N3.
    EXPECT_THAT(pairs("N1-N2 - N3 LU1"), ElementsAre(NodePair{0, 1}, NodePair{1, 2}));
    EXPECT_THAT(pairs("N1 N2 N3 N5 -TX"), ElementsAre(NodePair{0, 1}, NodePair{2, 3}));
    EXPECT_THAT(pairs("N5~N2"), ElementsAre(NodePair{3, 2}, NodePair{2, 1}));
    // A node joined to itself or an unknown name leaves no pairs at all, not even the good ones
    // before it.
    for (const char* text : {"N1-N1", "N1 N2 N3-N4", "N1~N4"}) EXPECT_THAT(pairs(text), IsEmpty()) << text;

    // N5 has no partner and is reported as unpaired, yet it stays among the nodes in the order as
    // written.
    const NodeChain mixed = ParseNodeChain(run.index, "N5 N1-N2");
    EXPECT_THAT(mixed.pairs, ElementsAre(NodePair{0, 1}));
    EXPECT_THAT(mixed.nodes, ElementsAre(3, 0, 1));
    EXPECT_EQ(mixed.unpaired, 3);
    EXPECT_TRUE(mixed.hasChain && mixed.hasSingles && !mixed.hasRange);
}

TEST(NameLists, ChainsOfNumbersEndAtTheFirstOtherWord) {
    SourceFixture run;
    AddNumberedNodes(run, 5);
    // LU1 ends the chain, so the 1 and 2 in its brackets are not read as another pair.
    EXPECT_THAT(ParseNodeChain(run.index, "4~2, 1-5 LU1 r(1 2)").pairs,
                ElementsAre(NodePair{3, 2}, NodePair{2, 1}, NodePair{0, 4}));
    EXPECT_THAT(ParseNodeChain(run.index, "1-6").pairs, IsEmpty());
}

}  // namespace
}  // namespace kovra::kv1
