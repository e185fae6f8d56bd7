/*
 * Exercises the two checks that guard the state memory of a data block. MemberStatesAreSound
 * judges where the states of the members lie and which HDs they may use, and
 * MemberStatesNameTheirHds compares the HD stored in a state with that of its component. The tests
 * add members to a block with a small state memory, then damage one offset, flag or stored word at
 * a time and expect the matching verdict. Many steps build on the values left by the step before,
 * so their order matters.
 */
#include "formats/member_state_check.h"

#include <gtest/gtest.h>

#include "formats/hd/hd_state_memory.h"

namespace kovra {
namespace {

class MemberStateCheck : public testing::Test {
protected:
    // Places lastState so that a state of the EL1 record ends exactly at the end of the memory. It
    // is the highest offset that fits, and lastState + 4 already runs four bytes past the end.
    MemberStateCheck() {
        UniaxialHdBuffer record = UniaxialHdBuffer::Of(HdModel::EL1);
        record.name.Assign("U1");
        hd = block.hdTable.Append(record);
        block.hdStates.resize(kMemoryBytes);
        lastState = kMemoryBytes - StateBytes(record);
    }

    static constexpr std::int32_t kMemoryBytes = 512;
    DataBlock block;
    // The reference that Append returned for the record. Components hold it, and a sound state
    // stores the same value.
    std::int32_t hd = 0;
    std::int32_t lastState = 0;
};

TEST_F(MemberStateCheck, StatesOfActiveMembersLieInsideTheMemory) {
    LinkRecord& link = block.links.emplace_back(LinkRecord{.axial = {hd, lastState}});
    EXPECT_TRUE(MemberStatesAreSound(block));
    // Each offset breaks a different rule: the first ends beyond the memory, -4 begins before it,
    // and 2 lies inside but is not a multiple of four.
    for (std::int32_t state : {lastState + 4, -4, 2}) {
        link.axial.state = state;
        EXPECT_FALSE(MemberStatesAreSound(block)) << state;
    }
    // The link still holds the offset 2 from the last pass, so it is the flag alone that takes it
    // out of the check.
    link.flags.Set(LinkFlag::Faulty);
    EXPECT_TRUE(MemberStatesAreSound(block));
}

TEST_F(MemberStateCheck, AUniaxialHdCannotServeAsASection) {
    ColumnRecord& column = block.columns.emplace_back(ColumnRecord{.flags = ColumnFlag::FlexuralX});
    // The flags decide which components count. With FlexuralX alone this section is ignored; once
    // MultiSpring is set it is refused, although its offset fits.
    column.Section(kEnd2) = {hd, lastState};
    EXPECT_TRUE(MemberStatesAreSound(block));
    column.flags.Set(ColumnFlag::MultiSpring);
    EXPECT_FALSE(MemberStatesAreSound(block));
}

TEST_F(MemberStateCheck, OnlyAUniaxialSpringMayLackItsHd) {
    // Without an HD a spring is elastic; a ring or a section would take its HD from whatever state lay at its offset.
    ColumnRecord& column = block.columns.emplace_back(ColumnRecord{.flags = ColumnFlag::FlexuralX});
    // The offset is a valid one, so the refusal under BiaxialShear below comes from the lack of an
    // HD and not from the position of the state.
    column.BiaxialShear() = {kNoHd, lastState};
    column.flags.Set(ColumnFlag::UniaxialShear);
    EXPECT_TRUE(MemberStatesAreSound(block));
    column.flags.Clear(ColumnFlag::UniaxialShear);
    column.flags.Set(ColumnFlag::BiaxialShear);
    EXPECT_FALSE(MemberStatesAreSound(block));
    column.flags.Clear(ColumnFlag::BiaxialShear);
    column.flags.Set(ColumnFlag::MultiSpring);
    EXPECT_FALSE(MemberStatesAreSound(block));
    column.extraFlags.Set(ColumnExtraFlag::Faulty);
    EXPECT_TRUE(MemberStatesAreSound(block));
}

TEST_F(MemberStateCheck, BlocksWithoutAnHdAreCheckedToo) {
    ToggleRecord& toggle = block.toggles.emplace_back(ToggleRecord{.dashpot = {hd, 128}, .arm1 = {hd, lastState}});
    block.dampers = {{.flags = DeviceFlag::MultiDirection},
                     {.flags = {DeviceFlag::MultiDirection, DeviceFlag::SubElement}}};
    // The first record is the head of two and the second is marked as a sub-element. The last case
    // below damages the second, which shows that its state is checked as well.
    block.dampers[0].SubCount() = 2;
    EXPECT_TRUE(MemberStatesAreSound(block));

    // The value 124 lies well inside the 512 bytes and is still refused where 128 passes, so the
    // end of the memory is not the only limit for a dashpot. The last value, 512 - 56 = 456,
    // leaves 56 bytes for the multi-direction state.
    for (auto [word, wrong] : {std::pair(&toggle.dashpot.state, 124), std::pair(&toggle.arm2State, lastState + 4),
                               std::pair(&block.dampers[1].MultiDirectionState(), kMemoryBytes - 56)}) {
        // Puts the wrong value in and keeps the right one, which is written back after the check
        // so that each case starts from a sound block.
        const std::int32_t right = std::exchange(*word, wrong);
        EXPECT_FALSE(MemberStatesAreSound(block)) << wrong;
        *word = right;
    }
}

TEST_F(MemberStateCheck, AStateMustNameTheHdOfItsComponent) {
    // The rules take the HD from the state, so one that named a model of longer states would run past the memory.
    UniaxialHdBuffer longer = UniaxialHdBuffer::Of(HdModel::BL2);
    longer.name.Assign("U2");
    const std::int32_t other = block.hdTable.Append(longer);
    block.links.push_back({.axial = {hd, lastState}});
    // Refers to the word at the start of the link's state, which names its HD.
    std::int32_t& named = MutableRecordAt<std::int32_t>(block.hdStates, lastState);
    // The second HD exists in the table but is not the link's, and 0 is not the link's either. The
    // offset check accepts all three because it does not compare this word, so both checks are
    // needed.
    for (const auto& [word, sound] : {std::pair(hd, true), std::pair(other, false), std::pair(0, false)}) {
        named = word;
        EXPECT_TRUE(MemberStatesAreSound(block));
        EXPECT_EQ(MemberStatesNameTheirHds(block), sound) << word;
    }
    // The state still holds 0 from the last case, yet a faulty link is passed over.
    block.links[0].flags.Set(LinkFlag::Faulty);
    EXPECT_TRUE(MemberStatesNameTheirHds(block));
}

TEST_F(MemberStateCheck, SwitchedOffMembersAreCheckedToo) {
    // The tables and the damage report show switched-off members of every kind, and a shear element with side results
    // still works them out; the states of faulty members and of dampers that could not be linked are not read.
    MutableRecordAt<std::int32_t>(block.hdStates, lastState) = hd;
    // All the members share this one state. That is enough here, because neither check objects to
    // states that overlap.
    const ComponentRef spring{hd, lastState};
    BeamRecord& beam =
        block.beams.emplace_back(BeamRecord{.flags = {BeamFlag::Axial, BeamFlag::SwitchedOff}, .axial = spring});
    ColumnRecord& column = block.columns.emplace_back(
        ColumnRecord{.flags = ColumnFlag::Axial, .extraFlags = ColumnExtraFlag::SwitchedOff, .axial = spring});
    WallRecord& wall = block.walls.emplace_back(WallRecord{.flags = WallFlag::SwitchedOff, .shear = spring});
    ShearElementRecord& element = block.shearElements.emplace_back(ShearElementRecord{
        .flags = {ShearElementFlag::SwitchedOff, ShearElementFlag::BoundaryTop}, .shear = {spring, {}}});
    element.boundaryStates[kSideTop] = lastState;
    LinkRecord& link = block.links.emplace_back(LinkRecord{.flags = LinkFlag::SwitchedOff, .axial = spring});
    SpringRecord& device = block.springs.emplace_back(SpringRecord{.flags = SpringFlag::SwitchedOff, .spring = spring});
    DamperRecord& damper = block.dampers.emplace_back(DamperRecord{.flags = DamperFlag::SwitchedOff});
    // The order matters: the second check reads the memory at the offsets, and it runs only after
    // the first has accepted them.
    const auto sound = [&] { return MemberStatesAreSound(block) && MemberStatesNameTheirHds(block); };
    EXPECT_TRUE(sound());

    for (const auto& [state, checked] :
         {std::pair(&beam.axial.state, true), std::pair(&column.axial.state, true), std::pair(&wall.shear.state, true),
          std::pair(&element.shear[kPairX].state, true), std::pair(&element.boundaryStates[kSideTop], true),
          std::pair(&link.axial.state, true), std::pair(&device.spring.state, true),
          std::pair(&damper.dashpot.state, false)}) {
        const std::int32_t right = std::exchange(*state, lastState + 4);
        EXPECT_EQ(sound(), !checked) << right;
        *state = right;
    }
    // With an HD the dashpot does count, so the offset that was ignored in the loop above is now
    // refused.
    damper.dashpot = {hd, lastState + 4};
    EXPECT_FALSE(sound());
    damper.dashpot.state = lastState;
    // A state that names no HD would send the damage query to whatever lies at that offset of the table.
    beam.axial.state = 4;
    EXPECT_FALSE(sound());
    // The wrong offset stays in place; marking the beam as faulty is what makes the block
    // acceptable again.
    beam.flags.Set(BeamFlag::Faulty);
    EXPECT_TRUE(sound());
}

}  // namespace
}  // namespace kovra
