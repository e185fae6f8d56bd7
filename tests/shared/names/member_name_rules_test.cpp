#include <gtest/gtest.h>

#include "shared/names/member_name_rules.h"

namespace kovra {
namespace {

using enum MemberKind;

TEST(MemberNameRules, KindsPrefixesAndLengths) {
    struct Case {
        MemberKind kind;
        std::string_view name;
        bool valid;
    };
    const Case cases[] = {
        {Beam, "B1", true},          {Beam, "G12a", true},    {Beam, "B", false},    {Beam, "C1", false},
        {Beam, "B1234567", false},   {Beam, "B123456", true}, {Beam, "B-1", false},  {Beam, "B1F", false},
        {Beam, "b1", false},         {Column, "C1", true},    {Column, "G1", false}, {ShearElement, "SE", false},
        {ShearElement, "SE1", true}, {Spring, "SP1", true},   {Spring, "S1", false}, {Spring, "SE1", false},
        {Damper, "D9", true},        {Toggle, "T1", true},    {Cable, "A1", true},   {Wall, "W_1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidMemberName(c.kind, c.name), c.valid) << c.name;
    // The reader takes what an editor may not give.
    EXPECT_TRUE(IsReadableMemberName(Beam, "B-1"));
    EXPECT_FALSE(AllowsAutomaticName(Cable));
    EXPECT_FALSE(AllowsAutomaticName(Toggle));
    EXPECT_TRUE(AllowsAutomaticName(Damper));
}

TEST(MemberNameRules, UniquenessNumbersAndOverlaps) {
    std::vector<BeamRecord> beams(4);
    beams[0].name.Assign("B1");
    beams[1].name.Assign("b1");
    beams[0].nodes = beams[2].nodes = beams[3].nodes = {0, 1};
    const std::span<const BeamRecord> all(beams);
    EXPECT_EQ(FindMemberName(all, "B1"), 0);
    EXPECT_EQ(FindMemberName(all, "B1", 0), std::nullopt);  // itself, when edited
    EXPECT_EQ(FindMemberName(all, "b1"), 1);
    EXPECT_EQ(AutomaticNameNumber(all, 0), 1U);
    EXPECT_EQ(AutomaticNameNumber(all, 3), 4U);
    // Beam 2 has its twin, unnamed, in beam 3; the named beam 0 at the same nodes does not count.
    EXPECT_TRUE(HasOverlappingUnnamed(all, beams[2], 2));
    EXPECT_FALSE(HasOverlappingUnnamed(all.first(3), beams[2], 2));
    BeamRecord reversed = beams[2];
    reversed.nodes = {1, 0};
    EXPECT_FALSE(HasOverlappingUnnamed(all, reversed));

    // Sub-element records belong to the damper before them.
    std::vector<DamperRecord> dampers(4);
    dampers[1].flags.Set(DeviceFlag::SubElement);
    dampers[1].name.Assign("D1");
    EXPECT_EQ(AutomaticNameNumber(std::span<const DamperRecord>(dampers), 3), 3U);
    EXPECT_EQ(FindMemberName(std::span<const DamperRecord>(dampers), "D1"), std::nullopt);

    // After an insertion before record 1 the unnamed members behind it take their places' numbers; names stay.
    dampers[2].name.SetAutomatic(1);
    dampers[3].name.SetAutomatic(2);
    RenumberUnnamed(std::span(dampers), 2);
    EXPECT_EQ(dampers[2].name.AutomaticNumber(), "2");
    EXPECT_EQ(dampers[3].name.AutomaticNumber(), "3");
    dampers[2].name.Assign("D7");
    RenumberUnnamed(std::span(dampers), 0);
    EXPECT_EQ(dampers[2].name.View(), "D7");
    EXPECT_EQ(dampers[3].name.AutomaticNumber(), "3");
    EXPECT_TRUE(dampers[0].name.AutomaticNumber().empty());  // never numbered: left as it is
}

}  // namespace
}  // namespace kovra
