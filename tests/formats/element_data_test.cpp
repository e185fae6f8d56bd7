/*
 * Checks how the optional parts of a member are packed into one shared block of bytes, and how the
 * records find them again. A record's flags decide which parts are stored and how long its entry
 * is; appending the entry writes its start back into the record, and later reads go through that
 * offset. Replacing an entry therefore has to correct the records whose entries lie behind it. The
 * last tests check which words of a record count as hd references, and that the table of member
 * kinds agrees with the model's arrays.
 */
#include "formats/element_data.h"

#include <gmock/gmock.h>

#include "formats/member_kinds.h"
#include "formats/model.h"

namespace kovra {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Member cannot be deduced from the nested Flag type, so callers name it, and can then pass a
// braced list of flags.
template <typename Member>
Member WithFlags(Flags<typename Member::Flag> flags) {
    Member member;
    member.flags = flags;
    return member;
}

// Gathers the references in the order ForEachHdRef visits them, so a word that is wrongly visited
// shows up as an extra number.
template <typename Member>
std::vector<int> HdRefs(const Member& member) {
    std::vector<int> refs;
    ForEachHdRef(member, [&](int hd) { refs.push_back(hd); });
    return refs;
}

// The own name is cut to seven characters. Setting an automatic number empties it, so the two are
// not held together.
TEST(MemberName, IsEitherOwnOrAutomatic) {
    MemberName name("B12345678");
    EXPECT_EQ(name.View(), "B123456");
    EXPECT_EQ(name.AutomaticNumber(), "");
    name.SetAutomatic(999999);
    EXPECT_TRUE(name.Empty());
    EXPECT_EQ(name.AutomaticNumber(), "999999");
}

TEST(ElementData, LengthFollowsTheFlags) {
    using enum DeviceFlag;
    EXPECT_EQ(ElementDataLength(WithFlags<BeamRecord>(
                  {BeamFlag::Offsets, BeamFlag::ElasticZone, BeamFlag::AxialFactors, BeamFlag::LocalAxes})),
              32 + 24 + 52 + 48 + 52);
    EXPECT_EQ(ElementDataLength(
                  WithFlags<ColumnRecord>({ColumnFlag::ElasticZones, ColumnFlag::FactorsY, ColumnFlag::MultiSpring})),
              52 + 52 + 72 + 52);
    // A cable's length goes by its node count instead of flags: three nodes take 48 bytes.
    EXPECT_EQ(ElementDataLength(CableRecord{.nodeCount = 3}), 48);
    // The lengths of single flags do not simply add up: with TX, LocalSystem takes 0 bytes and
    // EndOffsets 24, but both together take 40. WithRotation adds 12 to the 24 of MultiDirection.
    const std::pair<Flags<DeviceFlag>, int> devices[] = {{{TX, LocalSystem}, 0},
                                                         {{TX, EndOffsets}, 24},
                                                         {{TX, LocalSystem, EndOffsets}, 40},
                                                         {AboutLine, 12},
                                                         {{AcrossLine, EndOffsets}, 64},
                                                         {MultiDirection, 24},
                                                         {{MultiDirection, WithRotation}, 36},
                                                         {{MassDamper, GivenAsWeight, TX}, 0},
                                                         {{AlongLine, SubElement}, 0}};
    for (const auto& [flags, length] : devices) EXPECT_EQ(ElementDataLength(WithFlags<DamperRecord>(flags)), length);
}

TEST(ElementData, StoresOnlyTheAnnouncedPartsInOrder) {
    auto beam = WithFlags<BeamRecord>({BeamFlag::EndOffsets, BeamFlag::ShearFactors});
    BeamData data;
    // No flag announces the panel zones, so these factors must be dropped by Append and read back
    // as zeros.
    data.panelZones.factors = {1, 1};
    data.endOffsets.offsets[kEnd2] = {4, 5, 6};
    data.factors.torsion.stiffness = {9, 10};
    // Eight bytes already in the block make the entry start at 8, so an offset counted from the
    // block's start by mistake would show.
    ElementDataBlock block(Bytes(8));
    block.Append(beam, data);

    EXPECT_EQ(beam.elementDataOffset, 8);
    // The end offsets come first, three floats for each end: the second end starts 12 bytes into
    // the entry, at byte 20.
    EXPECT_EQ(RecordAt<float>(block.Stored(), 8 + 12), 4);
    // The factors follow the 24 bytes of end offsets at byte 32, and the torsion stiffness lies 36
    // bytes into them, at byte 68.
    EXPECT_EQ(RecordAt<float>(block.Stored(), 8 + 24 + 36), 9);
    const BeamData read = block.Read(beam);
    EXPECT_THAT(read.panelZones.factors, ElementsAre(0, 0));
    EXPECT_THAT(EffectiveOffsets(beam, read)[kEnd2], ElementsAre(4, 5, 6));
}

TEST(ElementData, FindsTheResultsOfEachShearPair) {
    auto element = WithFlags<ShearElementRecord>({ShearElementFlag::LocalAxes, ShearElementFlag::MemberResults});
    // One pair is given by a section and the other by an hd reference; both must get results of
    // their own, 48 bytes apart.
    element.sections[kPairX] = 60;
    element.shear[kPairZ].hd = 8;
    ElementDataBlock block;
    block.Append(element, {});
    block.MemberResults(element, kPairX).moment1.current = 1;
    block.MemberResults(element, kPairZ).moment1.current = 2;
    EXPECT_EQ(RecordAt<float>(block.Stored(), 24), 1);
    EXPECT_EQ(RecordAt<float>(block.Stored(), 72), 2);
}

TEST(ElementData, ReplacingAnEntryMovesEveryReferenceBehindIt) {
    DataBlock model;
    ElementDataBlock& block = model.elementData;
    block.Append(model.beams.emplace_back(WithFlags<BeamRecord>(BeamFlag::EndOffsets)), {});
    // The reference stays valid because no second wall is added to the array.
    WallRecord& wall = model.walls.emplace_back(WithFlags<WallRecord>(WallFlag::MultiSpring));
    wall.midNodeCounts = {1, 2};
    block.Append(wall, {.midNodes = {{{7}, {8, 9}}}});
    block.MsBlock(wall).targetAxial[kEnd2] = 5;
    block.Append(model.springs.emplace_back(WithFlags<SpringRecord>(DeviceFlag::LocalSystem)), {.coordSystem = 3});
    block.Append(model.dampers.emplace_back(WithFlags<DamperRecord>({DeviceFlag::LocalSystem, DeviceFlag::EndOffsets})),
                 {.coordSystem = 2});

    // The first entry is exchanged for one with other parts, so the entries of the wall, the
    // spring and the damper all have to be found at new places.
    ReplaceMember(model, model.beams[0], WithFlags<BeamRecord>(BeamFlag::LocalAxes), {});

    EXPECT_EQ(block.Length(), 52 + 40 + 52);
    EXPECT_THAT(block.MidNodes(wall), ElementsAre(7, 8, 9));
    // Three node numbers of 4 bytes precede the area. The offset counts from the wall's own entry,
    // so moving the entry leaves it at 12.
    EXPECT_EQ(wall.MsAreaOffset(), 12);
    EXPECT_EQ(block.MsBlock(wall).targetAxial[kEnd2], 5);
    EXPECT_EQ(CoordSystemOf(model.springs[0], block), 3);
    EXPECT_EQ(CoordSystemOf(model.dampers[0], block), 2);
    // Writing must go through the corrected offset as well as reading.
    SetCoordSystem(model.dampers[0], block, 1);
    EXPECT_EQ(CoordSystemOf(model.dampers[0], block), 1);
}

TEST(MemberKinds, HdRefsLeaveOutWordsOfAnotherMeaning) {
    auto wall = WithFlags<WallRecord>(WallFlag::MultiSpring);
    wall.shear.hd = 8;
    // In a multi-spring wall this word holds an offset into the entry. Taken for a reference, 52
    // would appear in the list.
    wall.MsAreaOffset() = 52;
    EXPECT_THAT(HdRefs(wall), ElementsAre(8));

    auto column = WithFlags<ColumnRecord>({ColumnFlag::Flexural, ColumnFlag::BiaxialShear});
    column.Flexural(kPlaneY, kEnd2).hd = 8;
    column.BiaxialShear().hd = 100;
    column.BiaxialSpringState(kPlaneX) = 64;
    // The state word 64 is left out, and so are the planes and ends whose hd was never set. The
    // order of the visit is left open here.
    EXPECT_THAT(HdRefs(column), UnorderedElementsAre(8, 100));

    auto damper = WithFlags<DamperRecord>(DeviceFlag::MultiDirection);
    damper.spring.hd = 8;
    damper.SubCount() = 3;
    EXPECT_THAT(HdRefs(damper), ElementsAre(8));
}

TEST(MemberKinds, TableMatchesTheArrays) {
    const DataBlock model;
    for (const MemberKindInfo& info : kMemberKinds) {
        int visits = 0;
        VisitMemberArray(model, info.kind, [&](const auto& records) {
            // The operand of sizeof is not evaluated, so taking the first record of an empty array
            // is allowed here.
            EXPECT_EQ(sizeof(records[0]), InfoOf(info.kind).recordSize);
            ++visits;
        });
        // A kind without an array would give no visit, and the size check inside the visitor would
        // then pass unnoticed.
        EXPECT_EQ(visits, 1);
    }
}

}  // namespace
}  // namespace kovra
