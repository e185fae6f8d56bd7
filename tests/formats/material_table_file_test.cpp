#include "formats/material_table_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "support/files.h"

namespace kovra {
namespace {

/// The default table's file with its head changed.
std::string WithHead(const std::function<void(MaterialTableHead&)>& change) {
    std::string bytes = EncodeMaterialTable(DefaultMaterialTable());
    MaterialTableHead head;
    std::memcpy(&head, bytes.data(), sizeof head);
    change(head);
    std::memcpy(bytes.data(), &head, sizeof head);
    return bytes;
}

// A table that fails a check is not used at all, so that no material is read from the bytes of another.
TEST(MaterialTableFile, AHeadOutOfItsRangesIsRefused) {
    const auto table = std::make_unique<MT_table>();
    const std::string whole = EncodeMaterialTable(DefaultMaterialTable());
    ASSERT_TRUE(DecodeMaterialTable(whole, *table));
    EXPECT_EQ(table->head.materialCount, 7);
    EXPECT_EQ(table->SteelShapes().size(), 2u);
    EXPECT_FALSE(DecodeMaterialTable(whole.substr(0, whole.size() - 1), *table));

    for (const auto& [what, change] : std::initializer_list<std::pair<const char*, void (*)(MaterialTableHead&)>>{
             {"601 rolled shapes", [](MaterialTableHead& head) { head.steelShapeCount = 601; }},
             {"a single material", [](MaterialTableHead& head) { head.materialCount = head.steelCount = 1; }},
             {"no concrete", [](MaterialTableHead& head) { head.steelCount = head.materialCount; }},
             {"no steel", [](MaterialTableHead& head) { head.steelCount = 0; }},
             {"no bar", [](MaterialTableHead& head) { head.rebarCount = 0; }},
             {"301 bars", [](MaterialTableHead& head) { head.rebarCount = 301; }},
             {"force unit 9", [](MaterialTableHead& head) { head.units.force = 9; }},
             {"length unit 7", [](MaterialTableHead& head) { head.units.length = 7; }}}) {
        EXPECT_FALSE(DecodeMaterialTable(WithHead(change), *table)) << what;
    }
    EXPECT_TRUE(DecodeMaterialTable(WithHead([](MaterialTableHead& head) { head.steelShapeCount = 0; }), *table));
}

// A value that is not a finite number would reach every section that uses the record: the table is refused, and the
// record named.
TEST(MaterialTableFile, ARecordWithAValueThatIsNotFiniteIsRefusedAndNamed) {
    const std::string whole = EncodeMaterialTable(DefaultMaterialTable());
    const std::size_t rebars = sizeof(MaterialTableHead) + 7 * sizeof(MaterialRecord);
    const std::size_t shapes = rebars + 6 * sizeof(RebarRecord);
    const struct {
        std::size_t at;
        float value;
        const char* fault;
    } cases[] = {
        {sizeof(MaterialTableHead) + offsetof(MaterialRecord, youngModulus), std::numeric_limits<float>::quiet_NaN(),
         "\nMaterial 1 (S0-0240): value not a finite number"},
        {sizeof(MaterialTableHead) + 6 * sizeof(MaterialRecord) + sizeof(MaterialRecord) - 4,
         std::numeric_limits<float>::infinity(), "\nMaterial 7 (C20): value not a finite number"},
        {rebars + sizeof(RebarRecord) + offsetof(RebarRecord, area), -std::numeric_limits<float>::infinity(),
         "\nBar 2 (Cd0025): value not a finite number"},
        {shapes + sizeof(SteelShapeRecord) + offsetof(SteelShapeRecord, Iy), std::numeric_limits<float>::quiet_NaN(),
         "\nSteel shape 2 (CI120a): value not a finite number"},
    };
    for (const auto& [at, value, fault] : cases) {
        std::string bytes = whole;
        std::memcpy(bytes.data() + at, &value, sizeof value);
        const auto table = std::make_unique<MT_table>();
        std::string found;
        EXPECT_FALSE(DecodeMaterialTable(bytes, *table, &found)) << fault;
        EXPECT_EQ(found, fault);
        EXPECT_EQ(table->head.materialCount, 0);
    }
}

// The table shipped in the installed data is the one the program falls back on: a new working folder starts with it,
// and the two must not drift apart.
TEST(MaterialTableFile, TheShippedTableIsTheDefaultOne) {
    EXPECT_EQ(test::SourceFileText("data/Kovra_Material.TBL"), EncodeMaterialTable(DefaultMaterialTable()));
}

}  // namespace
}  // namespace kovra
