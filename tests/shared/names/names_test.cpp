/*
 * Checks the texts that show nodes, members and degrees of freedom, and the names that parts of a
 * structure may take. Two small models feed the naming tests: one with frame axes, where a place
 * reads as axes and floor, and one without, where node names or coordinates stand in. The tests
 * pass records or zero-based indices to the naming functions and compare whole strings, so
 * separators and leading line breaks count. The last two tests need no model and apply the name
 * rules to bare words.
 */
#include <gtest/gtest.h>

#include "shared/names/dof_names.h"
#include "shared/names/member_names.h"
#include "shared/names/node_names.h"
#include "shared/names/structure_names.h"

namespace kovra {
namespace {

using enum NameStyle;

// Gives its nodes one fixed position, so a text such as (1.5,0,3.25) comes from here. The floor is
// not set and stays at index 0: R1, which has OnFloor, is therefore listed as "(2F)", the first
// floor of its model.
NodeRecord NamedNode(std::string_view name, Flags<NodeFlag> flags) {
    NodeRecord node{.flags = flags, .position = {1.5F, 0, 3.25F}};
    node.SetName(name);
    return node;
}

/// Nodes 0 to 3 are the corners of a bay, 4 has a name, 5 is a supernode.
Model FrameModel() {
    Model model;
    model.floors = {{.name = {"2F"}}, {.name = {"1F"}}};
    model.frames = {{.name = {"X1"}}, {.name = {"X2"}}, {.name = {"Y1"}}};
    // Floor 1 goes first, so nodes 0 and 1 stand on 1F and nodes 2 and 3 on 2F. The order of these
    // pushes fixes the indices used in the tests, while the texts count from one: node 2 is shown
    // as N3.
    for (int floor : {1, 0}) {
        for (int x : {0, 1}) model.nodes.push_back({.floor = floor, .xFrame = x, .yFrame = 2});
    }
    model.nodes.push_back(NamedNode("Ntop", NodeFlag::OwnName));
    model.nodes.push_back(NamedNode("R1", {NodeFlag::Supernode, NodeFlag::OnFloor}));
    return model;
}

Model FramelessModel() {
    Model model;
    model.floors = {{.name = {"2F"}}};
    model.nodes = {NamedNode("N1", NodeFlag::OnFloor), NamedNode("N2", {}), NamedNode("N3", {}), NamedNode("N4", {})};
    return model;
}

TEST(Names, OfNodes) {
    const Model frames = FrameModel();
    const Model plain = FramelessModel();
    const std::tuple<const Model&, int, NameStyle, const char*> cases[] = {
        {frames, 2, Plain, "X1 Y1 2F"},
        {frames, 2, Described, "node N3 (X1 Y1 2F)"},
        {frames, 2, Located, "N3 (X1 Y1 2F)"},
        {frames, 2, BlankFields, "\nX1 Y1 2F"},
        {frames, 2, CommaFields, "\nN3, X1 Y1 2F"},
        {frames, 2, SourceLine, "\nnode X1 Y1 2F"},
        {frames, 2, Equals, "=(X1 Y1 2F)"},
        {frames, 4, Listing, "\nN5 (Ntop)"},
        {frames, 5, Described, "supernode R1"},
        {frames, 5, Listing, "\nR1 (2F)"},
        {plain, 0, Located, "N1 (1.5,0,3.25)2F"},
        {plain, 0, CommaFields, "\nN1,2F"},
        {plain, 1, CommaFields, "\nN2,"},
        {plain, 1, Listing, "\nN2"},
        {plain, 1, Parenthesised, "(N2)"},
        {plain, 1, Equals, "=N2"},
    };
    for (const auto& [model, node, style, text] : cases) EXPECT_EQ(NodeName(model, node, style), text);
}

TEST(Names, OfMembersWithFrames) {
    Model model = FrameModel();
    // Nodes 2 and 3 share Y1 and 2F, so these appear once and the differing axis becomes the range
    // X1-X2. An automatic name shows as B1 in the described, listing and comma styles, but the
    // blank-field and source texts leave it out and identify the beam by its place.
    BeamRecord beam{.nodes = {2, 3}};
    beam.name.SetAutomatic(1);
    EXPECT_EQ(BeamName(model, beam), "beam B1 (X1-X2 Y1 2F)");
    EXPECT_EQ(BeamName(model, beam, Listing), "\nB1 (X1-X2 Y1 2F)");
    EXPECT_EQ(BeamName(model, beam, CommaFields), "\nB1,X1-X2 Y1 2F");
    EXPECT_EQ(BeamName(model, beam, BlankFields), "\nX1-X2 Y1 2F");
    EXPECT_EQ(BeamName(model, beam, SourceLine), "\nbeam X1-X2 Y1 2F");
    // An assigned name is kept in the blank-field text, and in the source line it replaces the
    // place altogether.
    beam.name.Assign("Bx");
    EXPECT_EQ(BeamName(model, beam), "beam Bx (X1-X2 Y1 2F)");
    EXPECT_EQ(BeamName(model, beam, BlankFields), "\nBx X1-X2 Y1 2F");
    EXPECT_EQ(BeamName(model, beam, SourceLine), "\nbeam Bx");
    EXPECT_EQ(LinkName(model, {.name = {"La"}, .nodes = {0, 4}}, BlankFields), "\nLa X1 Y1 1F-Ntop");
    EXPECT_EQ(WallName(model, {.name = {"Wa"}, .nodes = {0, 1, 2, 3}}), "wall Wa (X1-X2 Y1 1F-2F)");

    // With OneNode the node is written once although both ends are given, and Reversed puts the
    // minus before TY. The source line drops the node but keeps the direction.
    const SpringRecord spring{
        .name = {"SPa"}, .flags = {DeviceFlag::TY, DeviceFlag::Reversed, DeviceFlag::OneNode}, .nodes = {4, 4}};
    EXPECT_EQ(SpringName(model, spring), "spring SPa (Ntop) -TY");
    EXPECT_EQ(SpringName(model, spring, CommaFields), "\nSPa,Ntop,(-TY)");
    EXPECT_EQ(SpringName(model, spring, SourceLine), "\nspring SPa -TY");

    model.panels = {{.node = 3}};
    EXPECT_EQ(PanelName(model, 0), "P1(X2 Y1 2F)");
}

TEST(Names, OfMembersWithoutFrames) {
    const Model model = FramelessModel();
    const WallRecord wall{.name = {"W1"}, .nodes = {0, 1, 2, 3}};
    // The separators between nodes change with the style. The comma style needs commas for its
    // fields and so parts the two pairs by a blank, where the described style uses a comma.
    EXPECT_EQ(WallName(model, wall), "wall W1 (N1-N2,N3-N4)");
    EXPECT_EQ(WallName(model, wall, BlankFields), "\nW1 N1 N2 N3 N4");
    EXPECT_EQ(WallName(model, wall, CommaFields), "\nW1,N1-N2 N3-N4");
    EXPECT_EQ(ShearElementName(model, {.name = {"SE1"}, .nodes = {0, 1, 2, 3}}, CommaFields), "\nSE1,N1 N2 N3 N4");
    EXPECT_EQ(ColumnName(model, {.name = {"C1"}, .nodes = {0, 1}}, BlankFields), "\nC1 N1 N2");
    EXPECT_EQ(IsolatorName(model, {.name = {"I1"}, .nodes = {0, 1}}, BlankFields), "\nI1 N1-N2");
    EXPECT_EQ(IsolatorName(model, {.name = {"I1"}, .flags = IsolatorFlag::OneNode}), "isolator I1 (N1)");
    EXPECT_EQ(DamperName(model, {.name = {"D1"}, .flags = DeviceFlag::AcrossLine, .nodes = {0, 1}}, Listing),
              "\nD1 (N1-N2) SN");
}

TEST(Names, OfDofs) {
    EXPECT_EQ(DofSetText({}), "ND");
    EXPECT_EQ(DofSetText(kFiveDofSet), "5DOF");
    EXPECT_EQ(DofSetText({Dof::TZ, Dof::RZ, Dof::SY}), "TZRZSY");
    EXPECT_EQ(DofSetText({Dof::SX, Dof::SY}), "SXSY");
    EXPECT_EQ(DofText(Dof::TY, 'U'), "U(TY)");
    EXPECT_EQ(DofText(Dof::RX, '('), "(RX)");

    Model model = FramelessModel();
    // The chain goes on while MoreFollow is set, so it ends after the second record and the empty
    // third adds nothing. The factor -1 is written as a bare minus. Passing true adds the numbers
    // 7 and 8 and cuts the factor from seven digits to five.
    model.coupledDofs = {{{Dof::TX, CoupledFlag::MoreFollow}, 2, 7, 0.123456789F}, {{Dof::TY, {}}, 3, 8, -1}, {}};
    EXPECT_EQ(FormatCoupledDofs(model, 0, false), "=+0.1234568TX(N3)-TY(N4)");
    EXPECT_EQ(FormatCoupledDofs(model, 0, true), "=+0.12346TX7(N3)-TY8(N4)");
}

TEST(Names, DampersAreCountedWithoutTheirSubElements) {
    std::vector<DamperRecord> dampers(5);
    // Indices 2 and 3 are the sub-elements, which leaves three other dampers. The expected numbers
    // 4 and 5 follow on from those three when they count from 1.
    dampers[2].flags = dampers[3].flags = DeviceFlag::SubElement;
    EXPECT_EQ(CountDamperSubElements(dampers, 4), 2);
    EXPECT_EQ(DamperSubElementIndex(dampers, 2), 4);
    EXPECT_EQ(DamperSubElementIndex(dampers, 3), 5);
}

// What an editor may give is what the source reader takes, with letters and digits only.
TEST(Names, OfTheStructureAsTheSourceReaderTakesThem) {
    using enum StructureItem;
    struct Case {
        StructureItem item;
        std::string_view name;
        // In these rows a valid name is also readable, but not the reverse: N1-2 and LC_1 can be
        // read and yet may not be given.
        bool readable;
        bool valid;
    };
    for (const Case& c :
         std::initializer_list<Case>{{Node, "N1", true, true},           {Node, "Na7b", true, true},
                                     {Node, "N", false, false},          {Node, "N1F", false, false},
                                     {Node, "N123456", true, true},      {Node, "N1234567", false, false},
                                     {Node, "M1", false, false},         {Node, "N1-2", true, false},
                                     {Floor, "2F", true, true},          {Floor, "RF", true, true},
                                     {Floor, "F", false, false},         {Floor, "6DOF", false, false},
                                     {Floor, "2G", false, false},        {Frame, "X1", true, true},
                                     {Frame, "Y20a", true, true},        {Frame, "X", false, false},
                                     {Frame, "x1", false, false},        {Frame, "X1F", false, false},
                                     {Frame, "Z1", false, false},        {Supernode, "R3", true, true},
                                     {Supernode, "RA2", true, true},     {Supernode, "RF", false, false},
                                     {Supernode, "RX1", false, false},   {Supernode, "RZ", false, false},
                                     {Supernode, "R", false, false},     {CoordSystem, "LC2a", true, true},
                                     {CoordSystem, "LC", false, false},  {CoordSystem, "LC1F", false, false},
                                     {CoordSystem, "LX1", false, false}, {CoordSystem, "LC_1", true, false}}) {
        EXPECT_EQ(IsReadableName(c.item, c.name), c.readable) << c.name;
        EXPECT_EQ(IsValidName(c.item, c.name), c.valid) << c.name;
    }
}

// A line's floor is told by the form of its word alone, as long as it is: a name too long is refused where it is read.
TEST(Names, AFloorIsToldByTheFormOfItsWord) {
    for (const std::string_view floor : {"2F", "RF", "B12345678F"}) EXPECT_TRUE(IsFloorName(floor)) << floor;
    for (const std::string_view other : {"F", "6DOF", "X1", "2f", ""}) EXPECT_FALSE(IsFloorName(other)) << other;
    // Ten characters pass the test of form above and fail here, where the length counts too.
    EXPECT_FALSE(IsReadableName(StructureItem::Floor, "B12345678F"));
}

}  // namespace
}  // namespace kovra
