#include "formats/fixed_text.h"

#include <gtest/gtest.h>

namespace kovra {
namespace {

TEST(FixedText, AssignsACutOfItsOwnBytes) {
    // A material's name cut to its first characters: the view points into the field that is assigned.
    FixedText<8> name("C0-0400");
    name.Assign(name.View().substr(0, 3), 3);
    EXPECT_EQ(name, "C0-");

    FixedText<4> full("ABCD");
    full.Assign(full.View());
    EXPECT_EQ(full, "ABCD");

    FixedText<6> shifted("XYZUV");
    shifted.Assign(shifted.View().substr(2));
    EXPECT_EQ(shifted, "ZUV");
}

TEST(FixedText, CutsAtItsLimitAndItsSize) {
    FixedText<4> field;
    field.Assign("LONGER", 2);
    EXPECT_EQ(field, "LO");
    field.Assign("LONGER");
    EXPECT_EQ(field, "LONG");
}

}  // namespace
}  // namespace kovra
