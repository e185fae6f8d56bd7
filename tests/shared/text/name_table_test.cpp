#include "shared/text/name_table.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace kovra {
namespace {

TEST(NameTable, FindsEveryNameAtTheIndexStoredFirst) {
    // Enough names to grow the table several times past a reservation that was too small, with names that share
    // their beginnings, an empty one, and names of 16 and 17 characters on either side of the slots' room.
    NameTable table;
    table.Reserve(3);
    const std::string sixteen(16, 'x');
    const std::string seventeen(17, 'x');
    std::int32_t index = 0;
    for (int node = 1; node <= 5000; ++node) table.Emplace("N" + std::to_string(node), index++);
    table.Emplace("", index++);
    table.Emplace(sixteen, index++);
    table.Emplace(seventeen, index++);
    // A name stored again keeps its first index, in the slots and among the long names alike.
    table.Emplace("N17", 99999);
    table.Emplace(seventeen, 99999);
    EXPECT_EQ(table.Size(), 5003u);

    for (int node = 1; node <= 5000; ++node) EXPECT_EQ(table.Find("N" + std::to_string(node)), node - 1) << node;
    EXPECT_EQ(table.Find(""), 5000);
    EXPECT_EQ(table.Find(sixteen), 5001);
    EXPECT_EQ(table.Find(seventeen), 5002);
    for (const std::string& missing : std::initializer_list<std::string>{"N0", "N5001", "N1 ", "n1", "N",
                                                                         std::string(15, 'x'), std::string(18, 'x')})
        EXPECT_EQ(table.Find(missing), std::nullopt) << missing;

    table.Clear();
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.Find("N1"), std::nullopt);
    EXPECT_EQ(table.Find(seventeen), std::nullopt);
    table.Emplace("N1", 7);
    EXPECT_EQ(table.Find("N1"), 7);
}

TEST(NameTable, AnEmptyTableFindsNothing) {
    const NameTable table;
    EXPECT_EQ(table.Find("N1"), std::nullopt);
    EXPECT_EQ(table.Find(""), std::nullopt);
}

}  // namespace
}  // namespace kovra
