#include "main/project/basic_area_draft.h"

#include <gtest/gtest.h>

#include "main_support/test_app.h"
#include "shared/section/section_lookup.h"
#include "support/scripted_prompter.h"

namespace kovra::app {
namespace {

/// Sample_S12: the model in metres, the sections shown in millimetres.
struct SampleS12 : ::testing::Test {
    void SetUp() override {
        ASSERT_FALSE(app.Open("S12", test::SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    }
    const Model& model() { return app->store.model; }
    const Section& section(std::string_view name) { return *FindSection(model().sectionData, name); }
    BasicAreaDraft Open(std::string_view name, std::size_t area = 0) {
        return BasicAreaDraft(app->store.Table(), model().sectionData.head, model().header.Units(), section(name),
                              area);
    }
    test::TestApp app;
    test::ScriptedPrompter prompter;
};

TEST_F(SampleS12, OpensTheColumnSquareInTheSectionUnits) {
    BasicAreaDraft draft = Open("SC1");
    EXPECT_EQ(draft.Title(), "KOVRA - Basic Area Data of Section: SC1");
    EXPECT_EQ(draft.UnitText(), "Unit: mm");
    EXPECT_EQ(draft.Shape(), AreaShape::Square);
    EXPECT_EQ(draft.ShapeIndex(), 0);
    EXPECT_FLOAT_EQ(draft.values.D, 700);
    EXPECT_FLOAT_EQ(draft.values.Rx, 60);
    EXPECT_EQ(draft.values.n1, 16u);
    EXPECT_EQ(draft.values.rebarMaterial, "S-345M");
    EXPECT_EQ(draft.values.rebar, "JD25");
    EXPECT_EQ(draft.values.hoopMaterial, "S-295");
    EXPECT_EQ(draft.values.hoopBar, "JD10");
    EXPECT_FLOAT_EQ(draft.values.hoopSpacing, 100);
    EXPECT_EQ(draft.values.concrete, "C-30");
    EXPECT_TRUE(draft.Checked(AreaControl::ConfinedCore));
    EXPECT_TRUE(draft.Checked(AreaControl::BarsInConfinement));
    EXPECT_FALSE(draft.fourCorner);
    EXPECT_TRUE(draft.Checked(AreaControl::FirstArrangement));
}

}  // namespace
}  // namespace kovra::app
