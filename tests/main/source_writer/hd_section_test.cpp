#include <gmock/gmock.h>

#include "main/source_writer/source_sections.h"
#include "main_support/test_app.h"

namespace kovra::test {
namespace {

// The template's table holds the rule of its flexural springs, two records built from beam sections and two
// multi-spring records of column sections: only the first is the user's. It leaves its stiffness and skeleton to the
// sections (0x04) but gives its ratios (0x08, 0x10), so that A and B stand, and CP3 its P group.
TEST(HdSection, OnlyTheUsersRecordsAreWrittenWithTheGroupsTheyGive) {
    TestApp app;
    EXPECT_EQ(app::WriteHdSection(app->store.model),
              "\n//HD, unit(kN m)\nU1-Ref CP3 A(0.2 0.2) B(0.001 0.001) P(0 1.0)\n//");
}

}  // namespace
}  // namespace kovra::test
