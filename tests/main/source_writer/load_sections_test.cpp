#include <gmock/gmock.h>

#include "formats/load_blocks.h"
#include "kv1/run/sample_sources.h"
#include "main/source_writer/source_sections.h"
#include "main_support/test_app.h"

namespace kovra::test {
namespace {

using kv1::test::kPortal;
using kv1::test::With;

/// The portal with a spring at its top, as KV1 prepared it; its one block is the load factor's.
Model Portal() {
    TestApp app;
    app.Open("P", With(kPortal, "//HD\n", "//spring\nSP1 N1-N4 TX U3\n//HD\nU3 EL1 100\n"));
    EXPECT_EQ(app->store.model.springs.size(), 1u) << app.Log();
    return app->store.model;
}

LoadEntry Entry(LoadType type, std::size_t value, float amount) {
    LoadEntry entry{.type = type};
    entry.values.at(value) = amount;
    return entry;
}

TEST(LoadSections, EachBlockHasItsTitleAndFactorLinesAndEachEntryItsLine) {
    Model model = Portal();
    EXPECT_EQ(app::WriteLoadSections(model), "\n//load factor\nnode N3 Px=1.0\n//");

    LoadBlock initial = LoadBlock::Empty(kInitialForceSlot, kKilonewtonMetre);
    initial.head.loadFactor = 1.5F;
    initial.items.push_back({.kind = LoadTarget::Spring, .index = 0, .entries = {Entry(LoadType::Initial, 0, 2)}});
    LoadBlock caseA = LoadBlock::Empty(kFirstLoadCaseSlot, {kNewton, kCentimetre});
    caseA.head.weightFactor = 0.5F;
    // The three end forces of a beam go on three lines; a spring's value is written even when it is 0.
    caseA.items.push_back(
        {.kind = LoadTarget::Beam,
         .index = 0,
         .entries = {Entry(LoadType::Force, 0, 1), Entry(LoadType::Force, 4, 2), Entry(LoadType::Force, 5, 3)}});
    caseA.items.push_back({.kind = LoadTarget::Spring, .index = 0, .entries = {Entry(LoadType::Force, 0, 0)}});
    model.loads.blocks[kInitialForceSlot] = initial;
    model.loads.blocks[kFirstLoadCaseSlot] = caseA;

    EXPECT_EQ(
        app::WriteLoadSections(model),
        "\n//initial force, unit(kN m)\nload factor 1.5\nspring SP1 TX F0=2.0\n//"
        "\n//load A, unit(N cm)\nload factor 1.0, 0.5\nbeam B1 N1=1.0\n\t M1=2.0\n\t Q1=3.0\nspring SP1 TX F0=0\n//"
        "\n//load factor\nnode N3 Px=1.0\n//");
}

// Loads along a member share a line until it is longer than 72 characters: "beam B1" and five loads of 13 make 72.
TEST(LoadSections, LoadsAlongAMemberShareALineUpToItsLength) {
    Model model = Portal();
    LoadEntry point{.type = LoadType::Point, .direction = 'Z'};
    point.As<PointLoad>() = {.start = 1, .value = -5};
    LoadBlock block = LoadBlock::Empty(kFirstLoadCaseSlot, kKilonewtonMetre);
    block.items.push_back({.kind = LoadTarget::Beam, .index = 0, .entries = std::vector(7, point)});
    model.loads.blocks[kFirstLoadCaseSlot] = block;
    const std::string six = "\nbeam B1 CZ(1.0 -5.0) CZ(1.0 -5.0) CZ(1.0 -5.0) CZ(1.0 -5.0) CZ(1.0 -5.0) CZ(1.0 -5.0)";
    EXPECT_THAT(app::WriteLoadSections(model), testing::HasSubstr(six + "\n\t CZ(1.0 -5.0)\n//"));
}

// A value that five digits would round is written with the digits that it needs, and the preparation reads back the
// same floats; a value that five digits give exactly keeps its short form.
TEST(LoadSections, ValuesAreWrittenWithTheDigitsThatReadThemBack) {
    Model model = Portal();
    LoadBlock block = LoadBlock::Empty(kFirstLoadCaseSlot, kKilonewtonMetre);
    block.head.loadFactor = 1.25F;
    block.head.weightFactor = 0.1F;
    LoadEntry point{.type = LoadType::Point, .direction = 'Z'};
    point.As<PointLoad>() = {.start = 2.0625F, .value = -12.34567F};
    block.items.push_back({.kind = LoadTarget::Beam, .index = 0, .entries = {point}});
    block.items.push_back({.kind = LoadTarget::Node, .index = 2, .entries = {Entry(LoadType::Force, 2, 139.125F)}});
    model.loads.blocks[kFirstLoadCaseSlot] = block;
    model.loads.blocks[kLoadFactorSlot].reset();
    const std::string section = app::WriteLoadSections(model);
    EXPECT_EQ(section,
              "\n//load A, unit(kN m)\nload factor 1.25, 0.1\nbeam B1 CZ(2.0625 -12.34567)\nnode N3 Pz=139.125\n//");

    TestApp app;
    app.Open("P", kv1::test::With(kPortal, "//load factor\nnode N3 Px=1\n//\n", section.substr(1) + "\n"));
    ASSERT_TRUE(app->store.model.loads.blocks[kFirstLoadCaseSlot]) << app.Log();
    const LoadBlock& read = *app->store.model.loads.blocks[kFirstLoadCaseSlot];
    EXPECT_EQ(read.head.loadFactor, 1.25F);
    EXPECT_EQ(read.head.weightFactor, 0.1F);
    ASSERT_EQ(read.items.size(), 2U) << app.Log();
    EXPECT_EQ(read.items[0].entries.at(0).As<PointLoad>().start, 2.0625F);
    EXPECT_EQ(read.items[0].entries.at(0).As<PointLoad>().value, -12.34567F);
    EXPECT_EQ(read.items[1].entries.at(0).values[2], 139.125F);
}

}  // namespace
}  // namespace kovra::test
