#include "formats/member_state_check.h"

#include <gtest/gtest.h>

#include "formats/hd/hd_state_memory.h"

namespace kovra {
namespace {

class MemberStateCheck : public testing::Test {
protected:
    MemberStateCheck() {
        UniaxialHdBuffer record = UniaxialHdBuffer::Of(HdModel::EL1);
        record.name.Assign("U1");
        hd = block.hdTable.Append(record);
        block.hdStates.resize(kMemoryBytes);
        lastState = kMemoryBytes - StateBytes(record);
    }

    static constexpr std::int32_t kMemoryBytes = 512;
    DataBlock block;
    std::int32_t hd = 0;
    std::int32_t lastState = 0;
};

TEST_F(MemberStateCheck, StatesOfActiveMembersLieInsideTheMemory) {
    LinkRecord& link = block.links.emplace_back(LinkRecord{.axial = {hd, lastState}});
    EXPECT_TRUE(MemberStatesAreSound(block));
    for (std::int32_t state : {lastState + 4, -4, 2}) {
        link.axial.state = state;
        EXPECT_FALSE(MemberStatesAreSound(block)) << state;
    }
    link.flags.Set(LinkFlag::Faulty);
    EXPECT_TRUE(MemberStatesAreSound(block));
}

TEST_F(MemberStateCheck, AUniaxialHdCannotServeAsASection) {
    ColumnRecord& column = block.columns.emplace_back(ColumnRecord{.flags = ColumnFlag::FlexuralX});
    column.Section(kEnd2) = {hd, lastState};
    EXPECT_TRUE(MemberStatesAreSound(block));
    column.flags.Set(ColumnFlag::MultiSpring);
    EXPECT_FALSE(MemberStatesAreSound(block));
}

TEST_F(MemberStateCheck, BlocksWithoutAnHdAreCheckedToo) {
    ToggleRecord& toggle = block.toggles.emplace_back(ToggleRecord{.dashpot = {hd, 128}, .arm1 = {hd, lastState}});
    block.dampers = {{.flags = DeviceFlag::MultiDirection},
                     {.flags = {DeviceFlag::MultiDirection, DeviceFlag::SubElement}}};
    block.dampers[0].SubCount() = 2;
    EXPECT_TRUE(MemberStatesAreSound(block));

    for (auto [word, wrong] : {std::pair(&toggle.dashpot.state, 124), std::pair(&toggle.arm2State, lastState + 4),
                               std::pair(&block.dampers[1].MultiDirectionState(), kMemoryBytes - 56)}) {
        const std::int32_t right = std::exchange(*word, wrong);
        EXPECT_FALSE(MemberStatesAreSound(block)) << wrong;
        *word = right;
    }
}

}  // namespace
}  // namespace kovra
