#include "kv2/analysis/effective_damping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kovra::kv2 {
namespace {

// Six equations whose columns reach back 0, 1, 2, 1, 4 and 3 rows.
const std::vector<std::int32_t> kPointers{0, 1, 3, 6, 8, 13, 17};

struct Case {
    std::string name;
    std::vector<char> takesPart;
    int first;
    bool withDamping;
};

// An entry changes only where its row and its column both take part and both are `first` or later; a column whose
// rows all do so is done by a loop of its own, so the cases put the equations apart at the columns' tops and ends.
TEST(EffectiveDampingTest, OnlyEntriesBetweenEquationsThatTakePartChange) {
    const std::vector<Case> cases{
        {"all take part", {1, 1, 1, 1, 1, 1}, 0, true},
        {"the top of the longest column is apart", {1, 0, 1, 1, 1, 1}, 0, true},
        {"a column's own equation is apart", {1, 1, 1, 1, 0, 1}, 0, true},
        {"the last is apart", {1, 1, 1, 1, 1, 0}, 0, true},
        {"rows above the first changed one", {1, 1, 1, 1, 1, 1}, 2, true},
        {"apart above and below the first changed one", {0, 1, 1, 0, 1, 1}, 2, true},
        {"no damping matrix", {1, 1, 0, 1, 1, 1}, 1, false},
    };
    const double scale = 1.5;
    const double c3 = 0.25;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> values(kPointers.back());
        std::vector<double> dampingValues(kPointers.back());
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = 1.0 + static_cast<double>(i);
            dampingValues[i] = 100.0 * (1.0 + static_cast<double>(i));
        }
        const std::vector<double> before = values;
        const SkylineMatrix factor(kPointers, values);
        const SkylineMatrix damping = c.withDamping ? SkylineMatrix(kPointers, dampingValues) : SkylineMatrix();
        std::vector<int> scratch(kPointers.size());

        ScaleAndAddDamping(factor, damping, c.takesPart, scratch, c.first, scale, c3);

        for (int column = 0; column < factor.Size(); ++column) {
            for (int row = factor.TopRow(column); row <= column; ++row) {
                const std::size_t at = factor.DiagonalIndex(column) + static_cast<std::size_t>(column - row);
                const bool changes = row >= c.first && c.takesPart[row] && c.takesPart[column];
                const double damped = c.withDamping ? c3 * dampingValues[at] : 0.0;
                EXPECT_EQ(values[at], changes ? before[at] * scale + damped : before[at])
                    << "row " << row << ", column " << column;
            }
        }
    }
}

}  // namespace
}  // namespace kovra::kv2
