/*
 * Queries ListItemChoices and ListLoadTargetItems on a new TestApp for each test and compares
 * captions, entries, their order and the preselected position. List supplies the model and the
 * table, so a test states just the query: item kind, filter bits, index to leave out and current
 * name, with trailing fields left at their defaults. The expected counts follow from the size of
 * the template.
 */
#include "main/dialogs/item_choices.h"

#include <gtest/gtest.h>

#include "main_support/test_app.h"
#include "shared/text/number_text.h"

namespace kovra::test {
namespace {

using app::ItemKind;

/// The template model: 9 floors of 3 by 2 nodes, the ground floor last, with its sections and HD.
class ItemChoicesTest : public ::testing::Test {
protected:
    app::ItemChoices List(app::ItemQuery query) {
        return app::ListItemChoices(app->store.model, app->store.Table(), query);
    }
    static std::vector<std::string> Names(const app::ItemChoices& choices) {
        std::vector<std::string> names;
        for (const app::ItemChoice& item : choices.items) names.push_back(item.name);
        return names;
    }

    // The member shares its name with the namespace. Lookup of a name before "::" ignores
    // variables, so app::ItemQuery still finds the namespace while app->store uses this object.
    TestApp app;
};

TEST_F(ItemChoicesTest, NodesAreFilteredByTheirDofsAndOneCanBeLeftOut) {
    const std::uint32_t prescribedTz = 0x400;  // only the ground floor's nodes have it
    // Eight floors of 6 nodes come first, so X1 Y1 GF has index 48. With it left out, the list
    // starts at X1 Y2 GF (49), then X2 Y1 GF (50): Y runs faster than X.
    const std::int32_t firstGroundNode = 8 * 6;
    const app::ItemChoices ground = List({ItemKind::Node, prescribedTz, firstGroundNode, "X2 Y1 GF"});
    EXPECT_EQ(ground.caption, "Select Node");
    EXPECT_EQ(Names(ground), (std::vector<std::string>{"X1 Y2 GF", "X2 Y1 GF", "X2 Y2 GF", "X3 Y1 GF", "X3 Y2 GF"}));
    EXPECT_EQ(ground.items[1].index, firstGroundNode + 2);
    // The current entry is a position in the filtered list, not a node index: X2 Y1 GF is node 50
    // but entry 1.
    EXPECT_EQ(ground.current, 1u);
    EXPECT_EQ(List({ItemKind::Node}).items.size(), 54u);
    EXPECT_TRUE(List({ItemKind::Node, 0x10000000}).items.empty());
}

TEST_F(ItemChoicesTest, HdListsHoldTheUsersRecordsOfTheWantedKind) {
    // "U1-Ref" is only a template for the HD built from sections; "Ub-SG1" and "Ms-SC1" were built.
    EXPECT_EQ(Names(List({ItemKind::SectionHd, 2})), std::vector<std::string>{"U1-Ref"});
    EXPECT_EQ(List({ItemKind::SectionHd, 2}).caption, "HD for section");
    const app::ItemChoices forMembers = List({ItemKind::ElementHd, 2});
    EXPECT_EQ(forMembers.caption, "Select U-HD");
    EXPECT_TRUE(forMembers.items.empty());
    EXPECT_EQ(List({ItemKind::ElementHd, app::kShearSpringFilter}).caption, "Select S-HD");
    EXPECT_TRUE(List({ItemKind::ElementHd, 0}).items.empty());
}

TEST_F(ItemChoicesTest, TablesAndSectionsAreListedByName) {
    const app::ItemChoices sections = List({ItemKind::Section, 0, -1, "SC1"});
    EXPECT_EQ(Names(sections), (std::vector<std::string>{"SG1", "SG2", "SC1", "SC2"}));
    EXPECT_EQ(sections.current, 2u);
    const RebarRecord& bar = app->store.Table().Rebars()[1];
    const app::ItemChoices bars = List({ItemKind::Rebar, 0, -1, bar.name.View()});
    EXPECT_EQ(bars.current, 1u);
    EXPECT_EQ(bars.items[1].text, bar.name.Text() + " a=" + FormatNumber(bar.area));
    // The range is a member of the temporary that List returns; binding it in the loop keeps the
    // whole temporary alive until the loop ends.
    for (const app::ItemChoice& concrete : List({ItemKind::Concrete}).items) EXPECT_EQ(concrete.name[0], 'C');
    EXPECT_FALSE(List({ItemKind::Steel}).items.empty());
}

TEST_F(ItemChoicesTest, TheLoadCaseDecidesWhatCanCarryALoad) {
    const auto letters = [&](LoadCaseSlot slot) {
        std::string text;
        for (const app::LoadTarget& target : app::LoadTargets(app->Header(), slot)) text += target.letter;
        return text;
    };
    EXPECT_EQ(letters(kInitialForceSlot), "NBC");
    EXPECT_EQ(letters(kFirstLoadCaseSlot), "NRFBC");
    EXPECT_EQ(letters(kLoadFactorSlot), "NR");
    EXPECT_EQ(app::ListLoadTargetItems(app->store.model, 'F').items.front().name, "RF");
    // 48 is the 6 grid positions times the 8 storeys between 9 floors.
    EXPECT_EQ(app::ListLoadTargetItems(app->store.model, 'C').items.size(), 48u);
}

}  // namespace
}  // namespace kovra::test
