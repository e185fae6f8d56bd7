#include <gtest/gtest.h>

#include "windows_support/edit_each_field.h"

// The known faults of the generated edit tests: a row that names models hides a failure in those alone, and a row
// that a run did not meet where it was expected is found stale.

namespace kovra::test {
namespace {

TEST(KnownFault, HoldsInTheModelsItNamesOrInEveryModelNamingNone) {
    constexpr KnownFault every{"area", "N1", Fault::NotWritten, "a rule"};
    constexpr KnownFault some{"area", "N1", Fault::NotWritten, "open", {"Sample_S12", "portal_frame"}};
    EXPECT_TRUE(every.models.Holds("cantilever"));
    EXPECT_TRUE(some.models.Holds("Sample_S12"));
    EXPECT_TRUE(some.models.Holds("portal_frame"));
    EXPECT_FALSE(some.models.Holds("cantilever"));
    EXPECT_FALSE(some.models.Holds("Sample"));
}

TEST(KnownFault, ARowNotMetWhereExpectedIsStale) {
    static constexpr KnownFault kTable[] = {
        {"area", "N1", Fault::NotWritten, "met in one model"},
        {"area", "N2", Fault::NotWritten, "met in none"},
        {"area", "N3", Fault::NotReadBack, "open", {"A", "B", "C"}},
        {"area", "N4", Fault::NotReadBack, "open", {"C"}},
    };
    EditCounts counts;
    counts.table = kTable;
    counts.models = {"A", "B"};  // C is in another share of the models
    counts.met = {{0, "B"}, {2, "A"}};
    const auto stale = counts.Stale();
    ASSERT_EQ(stale.size(), 2U);
    EXPECT_EQ(stale[0].first, &kTable[1]);
    EXPECT_TRUE(stale[0].second.empty());
    EXPECT_EQ(stale[1].first, &kTable[2]);
    EXPECT_EQ(stale[1].second, std::vector<std::string>{"B"});
}

}  // namespace
}  // namespace kovra::test
