#include <gmock/gmock.h>

#include <cstring>

#include "main/story_animation/animation_settings.h"
#include "main/story_animation/story_animation.h"

namespace kovra::test {
namespace {

using app::AnimatedQuantity;
using app::StoryAnimationDraft;

Model FiveFloors() {
    Model model;
    for (int i = 0; i < 5; ++i) {
        FloorRecord floor;
        floor.name.Assign(std::to_string(5 - i) + "F", 7);
        floor.level = 3.0F * (4 - i);
        model.floors.push_back(floor);
    }
    UpdateCounts(model);
    return model;
}

TEST(StoryAnimationSettings, ScalesRoundToTheNextRoundValueOfTheirData) {
    struct Case {
        float data, limit;
    };
    for (const Case c : {Case{10.5F, 10}, Case{10.9F, 10}, Case{11, 12.5F}, Case{12.9F, 12.5F}, Case{95, 100},
                         Case{0.0123F, 0.0125F}, Case{1234, 1250}, Case{3e7F, 3e7F}, Case{4e-7F, 4e-7F}}) {
        StoryAnimationSettings::Scale scale{0, c.data, -c.data / 2};
        app::RoundScale(scale, false);
        EXPECT_NEAR(scale.limit, c.limit, c.limit * 1e-6) << c.data;
    }
    // With the keep flag a limit between 0.9 and 2 times the data stays, and any other is rounded anew.
    StoryAnimationSettings settings;
    settings.scale[0] = {18, 10, -5};
    settings.scale[1] = {25, 10, -5};
    settings.scale[2] = {9, 0, 0};  // no data: as it is
    app::RoundAllScales(settings);
    EXPECT_EQ(settings.scale[0].limit, 18);
    EXPECT_EQ(settings.scale[1].limit, 10);
    EXPECT_EQ(settings.scale[2].limit, 9);
}

// Only the order of the two ends was checked, so that a range of one floor passed, and its height of 0 divided.
TEST(StoryAnimationSettings, AFloorRangeNeedsAHeight) {
    const Model model = FiveFloors();
    struct Case {
        std::int32_t below, above;
        bool refused;
    };
    for (const Case c : {Case{0, 0, false}, Case{1, 3, false}, Case{3, 1, true}, Case{2, 2, true},
                         Case{4, 0, true} /* the lowest floor down to the lowest */, Case{0, 9, false}}) {
        StoryAnimationSettings settings;
        settings.belowFloor = c.below;
        settings.aboveFloor = c.above;
        const auto refusal = StoryAnimationDraft::Of(settings).Check(model);
        EXPECT_EQ(refusal.has_value(), c.refused) << c.below << " " << c.above;
        if (refusal) {
            EXPECT_EQ(*refusal, "Invalid floor range!\nBelow-floor must be higher than Above-floor.");
        }
    }
    // A stored range from a taller model stands for the whole height.
    const app::FloorRange range = app::RangeOf(model, 7, 9);
    EXPECT_EQ(range.top, 0);
    EXPECT_EQ(range.bottom, 4);
    EXPECT_EQ(range.topLevel - range.bottomLevel, 12);
}

TEST(StoryAnimationSettings, AnUntouchedDraftEndsAsCancelledAndAChangedKindLeavesTheRecordUntilOk) {
    const Model model = FiveFloors();
    StoryAnimationSettings settings;
    settings.scale[5] = {100, 90, -80};
    settings.scale[7] = {0.01F, 0.008F, -0.004F};
    const StoryAnimationSettings before = settings;
    StoryAnimationDraft draft = StoryAnimationDraft::Of(settings);
    EXPECT_FALSE(draft.Commit(settings, false, false));
    EXPECT_EQ(std::memcmp(&before, &settings, sizeof settings), 0);

    // Kind 160 (Q / SD) to 288 (Q / SS): the typed scales go to Q and SD of the draft, not of the record.
    draft = StoryAnimationDraft::Of(settings);
    draft.firstScale = 120;
    draft.ChangeKind(288);
    EXPECT_EQ(draft.values.scale[5].limit, 120);
    EXPECT_EQ(std::memcmp(&before, &settings, sizeof settings), 0);
    EXPECT_TRUE(draft.Commit(settings, false, false));
    EXPECT_EQ(settings.flags.ToWord() & 0xFFF, 288U);
    EXPECT_EQ(settings.scale[5].limit, 120);
}

TEST(StoryAnimationSettings, ATypedZeroScaleIsRoundedFromTheData) {
    StoryAnimationSettings settings;
    settings.scale[5] = {100, 1234, -80};
    StoryAnimationDraft draft = StoryAnimationDraft::Of(settings);
    draft.firstScale = 0;
    EXPECT_TRUE(draft.Commit(settings, false, false));
    EXPECT_EQ(settings.scale[5].limit, 1250);
}

TEST(StoryAnimationTexts, DriftsAreWrittenAsAnglesAndForcesWithTheirFactor) {
    const UnitPair units = kKilonewtonMetre;
    EXPECT_EQ(app::DataRangeText(AnimatedQuantity::SD, -0.004, 0.0025, 0.005, units),
              "Interstory horizon D=-1/250~1/400");
    EXPECT_EQ(app::DataRangeText(AnimatedQuantity::SS, -1e-9, 2e-9, 0.005, units), "Interstory shear D=0~0");
    // A very stiff model: 1/N beyond what 32 bits hold.
    EXPECT_EQ(app::DriftText(1e-10, 1e-10), "1/10000000000");
    EXPECT_EQ(app::DataRangeText(AnimatedQuantity::Q, -3000, 2500, 4000, units), "Shear force -3.0~2.5 (KkN)");
    EXPECT_EQ(app::DataRangeText(AnimatedQuantity::OM, -1, 3e6, 4e6, units),
              "Overturning moment -0.000001~3.0 (MkN*m)");
    EXPECT_EQ(app::LimitText(AnimatedQuantity::Q, 4000), "-4K");
    EXPECT_EQ(app::LimitText(AnimatedQuantity::LF, 12.5), "-12.5");
    EXPECT_EQ(app::LimitText(AnimatedQuantity::SD, 0.005), "-1/200");
}

// A record of zeros, or one scaled by 0, gave an infinite amplitude scale and pixel rows that are not numbers.
TEST(StoryAnimationLayout, AFlatGroundRecordIsDrawnOnItsZeroLine) {
    const Model model = FiveFloors();
    StoryAnimationSettings settings;
    app::StoryAnimation animation(model, settings);
    animation.SetWaves({app::GroundWave{Dof::TX, "flat.txt", std::vector<float>(50, 0.0F), 0}});
    animation.SetRange();
    animation.ComputeLayout(1200, 800, 20);
    EXPECT_EQ(animation.Layout().ampScale, 0);
    EXPECT_EQ(animation.Layout().floorY.front(), 44);
    EXPECT_EQ(animation.Layout().floorY.back(), animation.Layout().bottom);
}

}  // namespace
}  // namespace kovra::test
