/*
 * Checks the texts written for load items and load blocks, and the conversion of a block's values
 * between units. Entry, Item and FloorItem build the loads by hand, without a model behind them.
 * The item texts are tested as a table of slot, item and expected text; the slot belongs to it
 * because a beam force that has a text in slot 1 has none in slot 53. ConvertCaseUnits is given
 * the units in which the values stand and converts them to those in the block's head, so the head
 * must be right before the call.
 */
#include "main/model/load_texts.h"

#include <gtest/gtest.h>

namespace kovra {
namespace {

// Values that are not given keep the default of LoadEntry. The list must not be longer than
// entry.values, because std::copy does not check the room.
LoadEntry Entry(LoadType type, char direction, std::initializer_list<float> values, char variant = 0) {
    LoadEntry entry{.type = type, .direction = direction, .variant = variant};
    std::copy(values.begin(), values.end(), entry.values.begin());
    return entry;
}

LoadItem Item(LoadTarget kind, std::vector<LoadEntry> entries) {
    return {.kind = kind, .index = 0, .entries = std::move(entries)};
}

LoadItem FloorItem(LoadTarget kind, FloorLoadEntry load) {
    return {.kind = kind, .index = 0, .floorLoad = load};
}

TEST(LoadTexts, ListTheLoadsOfAnItem) {
    using enum LoadTarget;
    using enum LoadType;
    FloorLoadEntry spaced{.xCode = '2', .areaLoad = -5, .subBeamLoad = -1.5F, .margins = {0.5F, 0, 0.25F, 0}};
    spaced.areaFlags.Set(FloorAreaFlag::Margins);
    struct Case {
        LoadCaseSlot slot;
        LoadItem item;
        std::string text;
    };
    // The position of a value decides its name: a beam force has N1, M1, Q1, M2 and Q2 at
    // positions 0, 4, 5, 6 and 7, and M0 at 8. Force k of a supernode has its two locations at 3 +
    // 2k and 4 + 2k, so Pz (k = 2) takes the 3 at position 7 as Xz. Forces of 0 are left out, but
    // the initial load of a node is written even then. In the short linear form, end distances of
    // 0 drop out: {0, 5, 5, 0} gives "5.0", {1, 5, 5, 2} gives "1.0 5.0 2.0".
    const std::vector<Case> cases = {
        {1, Item(Beam, {Entry(Linear, 'z', {0, 5, 5, 0}, LoadEntry::kShortLinearForm)}), " Lz(5.0)"},
        {1, Item(Beam, {Entry(Linear, 'z', {1, 5, 5, 2}, LoadEntry::kShortLinearForm)}), " Lz(1.0 5.0 2.0)"},
        {1, Item(Beam, {Entry(Linear, 'Z', {0, 2, 3, 0, 0.5F, 0})}), " LZ(0 2.0 3.0 0 0.5)"},
        {1, Item(Beam, {Entry(Trapezoid, 'z', {0, -4, 1.5F, 0})}), " Tz(-4.0 1.5)"},
        {1, Item(Column, {Entry(Triangles, 'x', {0, 3, 7, 0}, '1')}), " Ax1(3.0)"},
        {1, Item(Column, {Entry(Triangles, 'x', {1, 3, 7, 1}, '3')}), " Ax3(1.0 3.0 7.0 1.0)"},
        {1, Item(Link, {Entry(Point, 'y', {2, -10})}), " Cy(2.0 -10.0)"},
        {1, Item(Beam, {Entry(Force, 0, {0, 0, 0, 0, 0, 0, 0, 0, 12})}), " M0=12.0"},
        {1, Item(Beam, {Entry(Force, 0, {1, 0, 0, 0, 3, 4, 5, 6})}), " N1=1.0 M1=3.0 M2=5.0 Q1=4.0 Q2=6.0"},
        {1, Item(Node, {Entry(Force, 0, {0, 0, -10}), Entry(Displacement, 0, {0, 0.01F})}), " Pz=-10.0 Dy=0.01"},
        {1, Item(Node, {Entry(Area, 0, {1, 2, -3, 4, 5})}), " area(-3.0, 1.0 2.0, 4.0 5.0)"},
        {1, Item(Supernode, {Entry(Eccentric, 0x30, {7, 0, 2, 1.5F, 2.5F, 0, 0, 3, 0})}),
         " Px=7.0(Yx=1.5, Zx=2.5) Pz=2.0(Xz=3.0)"},
        {1, Item(Wall, {Entry(Force, 0, {0, 0, 1, 2, 3, 4})}), " Mb=1.0 Mt=3.0 Qb=2.0 Qt=4.0"},
        {1, Item(Spring, {Entry(Displacement, 'T', {0.5F})}), " D0=0.5"},
        {1, FloorItem(FloorToNodes, {.areaLoad = 5}), "Floor load=5.0 /n"},
        {1, FloorItem(Floor, spaced), "Floor load=-5.0 b(-1.5 x2) space(0.5 0, 0.25 0)"},
        {1, Item(ShearElement, {Entry(Force, 0, {1, 2})}), ""},
        {0, Item(Node, {Entry(Initial, 0, {0})}), " Pz=0"},
        {0, Item(Column, {Entry(Initial, 0, {-100, -100, 0, 0, 0, 0, 0, 5})}), " N1=-100.0 N2=-100.0 Mx2=5.0"},
        {53, Item(Node, {Entry(Force, 0, {0, 0, 1})}), " Pz=1.0"},
        {53, Item(Beam, {Entry(Force, 0, {1})}), ""},
    };
    // The expected text doubles as the failure message, to tell which row went wrong.
    for (const Case& c : cases) EXPECT_EQ(LoadItemText(c.slot, c.item), c.text) << c.text;
}

TEST(LoadTexts, SummaryNamesTheFactorsOptionsAndUnits) {
    LoadBlock block = LoadBlock::Empty(1, {kKilonewton, kMetre});
    EXPECT_EQ(LoadBlockSummary(block, 0), "[empty load case]");
    block.head.blockFlags.Set(LoadBlockFlag::Selfweight);
    EXPECT_EQ(LoadBlockSummary(block, 0), "[Element SelfWeight]");
    // Once there is an item, the bracketed phrase gives way to a list of factors and options,
    // followed by the item count and the units of the head.
    block.items.push_back(Item(LoadTarget::Node, {Entry(LoadType::Force, 0, {0, 0, 1})}));
    block.head.weightFactor = 1.5F;
    block.head.blockFlags.Set(LoadBlockFlag::ConstructionLoad);
    EXPECT_EQ(LoadBlockSummary(block, 3), "[F1,W1.5,ESW,CLE1,CLE2] 1-element with load data (Unit: kN, m)");
}

TEST(LoadTexts, RescaleKeepsThePhysicalSizeOfEveryLoad) {
    using enum LoadTarget;
    using enum LoadType;
    LoadBlock block = LoadBlock::Empty(1, {kNewton, kMillimetre});
    block.items = {
        Item(Node, {Entry(Force, 0, {1, 2, 3, 4, 5, 6}), Entry(Displacement, 0, {0.1F, 0, 0, 0.02F})}),
        Item(Beam, {Entry(Linear, 'z', {1, 2, 3, 4, 5, 6}), Entry(Point, 'z', {1, 2}), Entry(Moment, 'z', {1, 2})}),
        Item(Spring, {Entry(Force, 'R', {2})}),
        Item(Supernode, {Entry(Eccentric, 0x30, {0, 0, 2, 1, 1, 0, 0, 3, 3})}),
        FloorItem(Floor, {.areaLoad = -5, .subBeamLoad = -1, .margins = {0.5F, 0, 0, 0}}),
    };
    // The original stays untouched, so that the way back can be compared with it at the end.
    LoadBlock rescaled = block;
    ConvertCaseUnits(1, rescaled, {kKilonewton, kMetre});
    const auto& nodal = rescaled.items[0].entries;
    EXPECT_FLOAT_EQ(nodal[0].values[0], 1000);   // kN to N
    EXPECT_FLOAT_EQ(nodal[0].values[3], 4e6F);   // kN·m to N·mm
    EXPECT_FLOAT_EQ(nodal[1].values[0], 100);    // m to mm
    EXPECT_FLOAT_EQ(nodal[1].values[3], 0.02F);  // a rotation stays
    const auto& beam = rescaled.items[1].entries;
    EXPECT_FLOAT_EQ(beam[0].values[0], 1000);  // L1
    EXPECT_FLOAT_EQ(beam[0].values[1], 2);     // kN/m is N/mm
    EXPECT_FLOAT_EQ(beam[0].values[4], 5000);  // d1
    EXPECT_FLOAT_EQ(beam[1].values[1], 2000);
    EXPECT_FLOAT_EQ(beam[2].values[1], 2e6F);
    EXPECT_FLOAT_EQ(rescaled.items[2].entries[0].values[0], 2e6F);  // a rotational spring takes a moment
    const auto& eccentric = rescaled.items[3].entries[0].values;
    EXPECT_FLOAT_EQ(eccentric[3], 1);  // the locations of a force of 0 stay
    EXPECT_FLOAT_EQ(eccentric[2], 2000);
    EXPECT_FLOAT_EQ(eccentric[7], 3000);
    // 5 kN/m² is 5000 N over 1e6 mm², hence 0.005 N/mm². The line load checked next keeps its
    // number, as kN/m equals N/mm.
    EXPECT_FLOAT_EQ(rescaled.items[4].floorLoad.areaLoad, -0.005F);
    EXPECT_FLOAT_EQ(rescaled.items[4].floorLoad.subBeamLoad, -1);
    EXPECT_FLOAT_EQ(rescaled.items[4].floorLoad.margins[0], 500);

    ConvertCaseUnits(1, rescaled, {kNewton, kMillimetre});  // the head still says N, mm: nothing to do
    // Changing the head gives the conversion a new target: the values, now in N and mm, go back to
    // kN and m.
    rescaled.head.units = {kKilonewton, kMetre};
    ConvertCaseUnits(1, rescaled, {kNewton, kMillimetre});
    for (std::size_t k = 0; k < 6; ++k) {
        // The values are 1 to 6, so the tolerance amounts to a relative error of one in a million,
        // which leaves room for float rounding on the way there and back.
        EXPECT_NEAR(rescaled.items[0].entries[0].values[k], block.items[0].entries[0].values[k], 1e-6 * (k + 1));
    }
}

TEST(LoadTexts, RescaleOfTheLoadFactorsTouchesOnlyLengths) {
    LoadBlock block = LoadBlock::Empty(kLoadFactorSlot, {kNewton, kMillimetre});
    block.items = {Item(LoadTarget::Node, {Entry(LoadType::Force, 0, {1, 2, 3, 4, 5, 6})})};
    ConvertCaseUnits(kLoadFactorSlot, block, {kKilonewton, kMetre});
    const auto& values = block.items[0].entries[0].values;
    EXPECT_FLOAT_EQ(values[0], 1);
    // A factor carries no force unit, so the moment's 4 grows only by the length ratio of 1000,
    // not by the 1e6 that a moment in a load case gets.
    EXPECT_FLOAT_EQ(values[3], 4000);
}

}  // namespace
}  // namespace kovra
