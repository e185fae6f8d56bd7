#include "shared/names/material_names.h"

#include <gtest/gtest.h>

#include "formats/material_table.h"

namespace kovra {
namespace {

TEST(MaterialNames, MaterialIdsOfEachKind) {
    for (const char* id : {"C20", "C0-0050", "C-30", "CM24", "C1-a2"}) EXPECT_TRUE(IsValidMaterialId(id, 'C')) << id;
    for (const char* id : {"S0-0240", "SM345", "S-345M"}) EXPECT_TRUE(IsValidMaterialId(id, 'S')) << id;
    // Two characters, a letter other than M second, a blank inside, nine characters, the other kind.
    for (const char* id : {"C2", "CA24", "C 20", "C2 0", "C0-000500", "S0-0240", "C20/"}) {
        EXPECT_FALSE(IsValidMaterialId(id, 'C')) << id;
    }
    EXPECT_FALSE(IsValidMaterialId("C20", 'S'));
    // The reader finds each ID that an editor gives at the start of its line.
    EXPECT_TRUE(StartsWithMaterialId("C0-0050 CS4"));
    EXPECT_EQ(LeadingName("C0-0050 CS4"), "C0-0050");
}

TEST(MaterialNames, RebarIds) {
    for (const char* id : {"Cd16", "JD38", "U#5", "VD10", "WD12345", "CD13"}) EXPECT_TRUE(IsValidRebarId(id)) << id;
    for (const char* id : {"D16", "CX16", "Cd", "Cd1.5", "CD", "CD123456", "Jd 8", "AD10"}) {
        EXPECT_FALSE(IsValidRebarId(id)) << id;
    }
    EXPECT_EQ(LeadingRebarId("JD25 506.7"), "JD25");
    EXPECT_EQ(LeadingRebarId("JD25"), "JD25");
}

TEST(MaterialNames, SteelShapeNames) {
    for (const char* name : {"CH100", "CHP200-200", "CI120a", "BL90x9", "AQ50", "XD1", "ZC12345678"}) {
        EXPECT_TRUE(IsValidSteelShapeName(name)) << name;
    }
    for (const char* name : {"CH", "SH100", "CX100", "cH100", "CH 100", "CH123456789X", "C"}) {
        EXPECT_FALSE(IsValidSteelShapeName(name)) << name;
    }
}

}  // namespace
}  // namespace kovra
