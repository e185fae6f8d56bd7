/*
 * Exercises the hd table: its validity check, the walk over a state memory that refers to it, the
 * lookups by name, index and offset, and the set-up of new records. Most tests start from the same
 * mixed table of four records, in which the name U1 occurs twice. Offsets into that table are the
 * common key: a state block begins with the offset of its record, so the table must be complete
 * before states are listed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "formats/hd/bearing_record.h"
#include "formats/hd/hd_state_memory.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/hysteresis/new_hd.h"
#include "support/hd_tables.h"

namespace kovra {
namespace {

UniaxialHdBuffer Uniaxial(std::string_view name, HdModel model, Flags<HdComponent> components = {}) {
    auto hd = UniaxialHdBuffer::Of(model);
    hd.name.Assign(name);
    hd.SetComponents(components);
    return hd;
}

/// M1, U1 (KV3, shear), Ss-ring, U1 again (EL1).
HdTable MixedTable() {
    HdTable table = SectionTable({BilinearSteel(0)}, {{}});
    table.Append(Uniaxial("U1", HdModel::KV3, HdComponent::ShearX));
    table.Append(BilinearRing(4, {1, 1}, {1, 1}, 0));
    table.Append(Uniaxial("U1", HdModel::EL1));
    return table;
}

TEST(HdTableTest, ADamagedTableIsRefused) {
    const HdTable table = MixedTable();
    EXPECT_TRUE(table.IsValid());
    EXPECT_TRUE(HdTable::WithMark().IsValid());
    const std::vector<std::int32_t> starts = table.Offsets();
    // A cut is valid just where a record would begin, since the part before it is then whole; a
    // cut inside a record is refused. The first start is included, because a table without records
    // is valid too.
    for (std::int32_t length = 1; length < table.Length(); ++length) {
        const HdTable cut(Bytes(table.Data().begin(), table.Data().begin() + length));
        EXPECT_EQ(cut.IsValid(), std::ranges::find(starts, length) != starts.end()) << length;
    }
    for (std::int32_t offset : table.Offsets()) {
        // The four kinds of damage are a length of zero, on which a walk would not advance, a
        // length far past the end, a name with an unknown first letter and an unknown model
        // number. The unary plus turns the lambdas into function pointers, so that the list has
        // one element type.
        for (auto damage : {+[](HdRecord& hd) { hd.length = 0; }, +[](HdRecord& hd) { hd.length = 0x7FFFFFFC; },
                            +[](HdRecord& hd) { hd.name.Assign("X1"); }, +[](HdRecord& hd) { hd.hdModel = 88; }}) {
            // A fresh copy for each damage, so that one fault cannot hide another.
            HdTable damaged = table;
            damage(damaged.At(offset));
            EXPECT_FALSE(damaged.IsValid()) << offset;
        }
    }
}

TEST(HdTableTest, TheWalkOfAStateMemoryStepsOverPlainBlocksAndStopsAtDamage) {
    const HdTable table = MixedTable();
    Bytes memory;
    const auto add = [&](std::int32_t firstWord, std::int32_t length) {
        // AppendRecord returns the position from which the body counts, and the resize then adds
        // the body itself.
        memory.resize(AppendRecord(memory, firstWord) + length);
    };
    const auto offsets = table.Offsets();
    ASSERT_GE(offsets.size(), 3U);
    // Blocks whose first word is 0, 1, 2 or 3 are plain and are stepped over. Those starting with
    // a table offset are states, and they are listed in the order of the memory, not of the table:
    // here the offsets 0, 2 and 1.
    add(0, 56);
    add(offsets[0], 160 + 184);
    add(2, 12);
    add(offsets[2], 64 + 4 * 76);
    add(3, 128);
    add(1, 60);
    add(offsets[1], 100);
    const auto states = ListStates(table, memory).value();
    ASSERT_EQ(states.size(), 3);
    EXPECT_EQ(states[2].offset, memory.size() - 100);
    EXPECT_EQ(states[1].kind, HdKind::ShearSprings);

    // Four bytes short, the last block runs past the end, and the whole list is refused instead of
    // returning the states before it.
    EXPECT_FALSE(ListStates(table, std::span(memory).first(memory.size() - 4)));
    // This word points four bytes into a record, not at its start, so it matches no record.
    add(offsets[1] + 4, 100);
    EXPECT_FALSE(ListStates(table, memory));
}

TEST(HdLookupTest, Names) {
    // The longest accepted name here has 12 characters; the list below has one with 13. A digit
    // must follow the first letter, and that letter also has to suit the kind, if one is given.
    for (const char* name : {"U1", "M2a-3", "S12345678901"}) EXPECT_TRUE(IsValidHdName(name)) << name;
    for (const char* name : {"", "U", "u1", "Ua", "S1_2", "S123456789012"}) EXPECT_FALSE(IsValidHdName(name)) << name;
    EXPECT_FALSE(IsValidHdName("U1", HdKind::ShearSprings));
}

TEST(HdLookupTest, FindsRecords) {
    const HdTable table = MixedTable();
    // FindHd returns the first of the two U1 records, and the clash search, told to leave that one
    // out, finds the other.
    EXPECT_EQ(HdModelCode(FindHd(table, "U1")), "KV3");
    EXPECT_EQ(HdModelCode(FindHdNameClash(table, "U1", FindHd(table, "U1"))), "EL1");
    EXPECT_EQ(HdModelCode(HdByIndex(table, 0)), "SR3");
    EXPECT_EQ(HdModelCode(HdByIndex(table, 2)), "BL2");
    EXPECT_EQ(HdModelCode(HdByIndex(table, 4)), "");
    EXPECT_EQ(HdIndexOf(table, "Ss-ring"), 2);
    // Names are case-sensitive. A name that is not found gives the number of records, 4, an index
    // for which HdByIndex yields no record.
    EXPECT_EQ(HdIndexOf(table, "u1"), 4);
    // The model code after the name selects between records of the same name. The record was made
    // for ShearX but fits ShearY as well.
    const std::int32_t shear = HdOffsetByName(table, "U1 KV3");
    EXPECT_EQ(shear, 8 + 76 + 176 + 8);
    EXPECT_TRUE(HdFitsComponent(table, shear, HdComponent::ShearY));
    EXPECT_FALSE(HdFitsComponent(table, shear, HdComponent::Axial));
}

// The stored length of an M-, S- or U-type record; no length for any other first letter.
TEST(HdLookupTest, RecordLengths) {
    struct Case {
        const char* name;
        std::int32_t stored;
        std::int32_t length;
    };
    // The stored length is passed on only for the capitals M, S and U; for a lower-case letter, a
    // digit in front or an empty name the result is 0.
    for (const Case& c : {Case{"M1", 260, 260}, Case{"S1", 244, 244}, Case{"U1", 72, 72}, Case{"u1", 72, 0},
                          Case{"X1", 72, 0}, Case{"1U", 72, 0}, Case{"", 72, 0}}) {
        HdRecord hd;
        hd.name.Assign(c.name);
        hd.length = c.stored;
        EXPECT_EQ(HdRecordLength(hd), c.length) << c.name;
    }
}

TEST(NewHdTest, CopiesARecordOfTheSameSortOrTakesDefaults) {
    const HdTable table = MixedTable();
    const auto pattern = Uniaxial("U7", HdModel::BL2, HdComponent::Shear);
    const auto shear = Uniaxial("U", HdModel::EL1, HdComponent::ShearX);
    // The pattern's model is taken over because both are shear records, but the name stays that of
    // the request. The EL1 in the request has no effect: without a pattern the result is KV3. For
    // an axial request the shear pattern does not fit, and the default is CP3.
    EXPECT_EQ(InitNewHd(shear, &pattern, table, {}).Model(), HdModel::BL2);
    EXPECT_EQ(InitNewHd(shear, &pattern, table, {}).name, "U");
    EXPECT_EQ(InitNewHd(shear, nullptr, table, {}).Model(), HdModel::KV3);
    EXPECT_EQ(InitNewHd(Uniaxial("U", HdModel::EL1, HdComponent::Axial), &pattern, table, {}).Model(), HdModel::CP3);

    EXPECT_EQ(InitNewHd({.name{"S"}}, nullptr, {}, {}).length, 244);
    // The StrainDependent flag alone makes an S record a bearing of 160 bytes, where the plain one
    // above has 244. The unit passed in decides the scale of the default area and strength.
    const auto bearing =
        InitNewHd({.name{"S"}, .hdFlags = HdRecordFlag::StrainDependent}, nullptr, table, kNewtonMillimetre);
    EXPECT_EQ(bearing.length, 160);
    EXPECT_FLOAT_EQ(HdAs<LeadRubberHd>(bearing).area, 500000);
    EXPECT_FLOAT_EQ(HdAs<LeadRubberHd>(bearing).strength, 850000 * 0.41421354f);
    EXPECT_FLOAT_EQ(SpringDirections(bearing)[3].sinCos, -0.5f);
}

}  // namespace
}  // namespace kovra
