/*
 * Checks the entries and the selected position of the combo lists filled from a model: HD records,
 * floors and coordinate systems. The HD cases build a small table with AddElastic, while the floor
 * list is read from the shared Building model. The selected position counts listed entries, so it
 * can differ from the offset or index that was asked for.
 */
#include <gmock/gmock.h>

#include "main/model/item_lists.h"
#include "main/model/model_snapshot.h"

namespace kovra::app {
namespace {

using ::testing::ElementsAre;

// Returns what Append gives for the new record, which the tests then pass on as the current HD.
std::int32_t AddElastic(Model& model, const char* name, Flags<HdComponent> components, Flags<HdRecordFlag> flags = {}) {
    UniaxialHdBuffer hd = UniaxialHdBuffer::Of(HdModel::EL1);
    hd.name = {name};
    hd.SetComponents(components);
    hd.hdFlags = flags;
    return model.hdTable.Append(hd);
}

TEST(ItemLists, TheHdListHoldsTheUsersRecordsThatCanServe) {
    Model model;
    const Flags<HdComponent> panel = HdComponent::Panel;
    AddElastic(model, "U1", HdComponent::BendingYz);
    // U2 has no component set and is still listed, while U1 is left out because the one it has
    // does not serve a panel.
    AddElastic(model, "U2", {});
    AddElastic(model, "UB1", HdComponent::PanelX);  // built from a section
    AddElastic(model, "U3", HdComponent::PanelX, HdRecordFlag::Deficient);
    AddElastic(model, "U4", HdComponent::PanelY);
    const std::int32_t u5 = AddElastic(model, "U5", HdComponent::PanelX);

    // The record listed third is the fourth entry behind "No selection".
    const ComboList withNone = FillHdCombo(model, panel.ToWord(), u5, true);
    EXPECT_THAT(withNone.entries, ElementsAre("No selection", "U2 EL1", "U4 EL1", "U5 EL1"));
    EXPECT_EQ(withNone.selected, 3u);
    const ComboList plain = FillHdCombo(model, panel.ToWord(), u5, false);
    EXPECT_EQ(plain.selected, 2u);
    // A record that is not listed selects nothing.
    EXPECT_EQ(FillHdCombo(model, panel.ToWord(), kFirstHdOffset, true).selected, std::nullopt);

    // No S-type records: nothing to choose.
    for (bool none : {false, true}) {
        // With no fitting record, asking for the "No selection" entry makes no difference: it is
        // not added.
        const ComboList springs = FillHdCombo(model, kShearSpringHd, u5, none);
        EXPECT_THAT(springs.entries, ElementsAre("Unavailable"));
        EXPECT_EQ(springs.selected, std::nullopt);
    }
}

TEST(ItemLists, FloorsAndCoordinateSystemsAreListedInTheirOrder) {
    const Model& model = test::Building();
    const ComboList floors = FillFloorCombo(model, 1);
    EXPECT_THAT(floors.entries, ElementsAre("4F", "3F", "2F", "1F", "No select"));
    EXPECT_EQ(floors.selected, 1u);
    // 4 is the number of floors and also the position of "No select", yet it selects nothing.
    EXPECT_EQ(FillFloorCombo(model, 4).selected, std::nullopt);

    Model withSystems;
    withSystems.coordSystems = {CoordSystemRecord::Global(), {.name = {"C1"}}};
    const ComboList systems = FillCoordSystemCombo(withSystems, 1);
    EXPECT_THAT(systems.entries, ElementsAre("Global", "C1"));
    EXPECT_EQ(systems.selected, 1u);
    EXPECT_EQ(FillCoordSystemCombo(withSystems, 2).selected, std::nullopt);
}

}  // namespace
}  // namespace kovra::app
