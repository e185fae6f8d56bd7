#include <gmock/gmock.h>

#include "main/project/frame_draft.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"

namespace kovra::app {
namespace {

using test::AreaKind;
using test::CheckAreaRoundTrip;
using test::TestApp;
using ui::CommitResult;

std::int32_t FrameIndex(const Model& model, std::string_view name) {
    for (std::int32_t k = 0; k < std::ssize(model.frames); ++k) {
        if (model.frames[k].name.View() == name) return k;
    }
    return -1;
}

/// The grid nodes' places, which the frames give.
void ExpectSamePlaces(const Model& edited, const Model& readBack) {
    ASSERT_EQ(edited.header.structuralNodeCount, readBack.header.structuralNodeCount);
    for (std::int32_t k = 0; k < edited.header.structuralNodeCount; ++k) {
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(edited.nodes[k].position[axis], readBack.nodes[k].position[axis], 1e-5) << k;
        }
    }
}

TEST(StructureDrafts, FramesRoundTrip) {
    CheckAreaRoundTrip(AreaKind{
        .name = "frame",
        .count = [](const Model& model) { return static_cast<std::int32_t>(model.frames.size()); },
        .okUntouched = [](CKovraApp& app, std::int32_t index) { return FrameDraft(app, index).Commit(); },
        .edit =
            [](CKovraApp& app, std::int32_t index) {
                FrameDraft draft(app, index);
                draft.distance += 0.5F;
                draft.changed = true;
                return draft.Commit();
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t index) {
                const FrameRecord& frame = edited.frames[index];
                const std::int32_t read = FrameIndex(readBack, frame.name.View());
                ASSERT_GE(read, 0);
                EXPECT_EQ(readBack.frames[read].position, frame.position);
                EXPECT_EQ(readBack.frames[read].coordSystem, frame.coordSystem);
                ExpectSamePlaces(edited, readBack);
            },
    });
}

/// Two bays in X and one in Y, on two floors: X1 0, X2 6, X3 12; Y1 0, Y2 5.
constexpr std::string_view kTwoBays = R"(Title= two bays
Unit system: kN m
//general control
static analysis of fixed load
3D frame
//floor
2F Z=3
1F Z=0
//frame
X1 0
X2 6
X3 12
Y1 0
Y2 5
//node DOF
node X1:X3 Y1:Y2 1F fixed
//node location
X1:X3 Y1:Y2 1F:2F
//HD
U1 EL1 100000
//beam
X1-X2 Y1 2F BU1
//column
X2 Y1 1F-2F BU1
//
)";

TEST(StructureDrafts, AFrameNameMustBeReadBackAndAMovedFrameTakesItsNodes) {
    TestApp app;
    app.Open("P", kTwoBays);
    ASSERT_EQ(app->store.model.frames.size(), 5u);
    for (const auto& [name, message] :
         std::initializer_list<std::pair<const char*, const char*>>{{"X1F", "Invalid frame name!"},
                                                                    {"x1", "Invalid frame name!"},
                                                                    {"X", "Invalid frame name!"},
                                                                    {"", "Frame name is required!"},
                                                                    {"X3", "The frame name is in use already!"},
                                                                    // Nodes stand on X2, which must stay an X frame.
                                                                    {"Y7", "Invalid frame name!"}}) {
        FrameDraft draft(*app, 1);
        draft.name = name;
        draft.changed = true;
        EXPECT_EQ(draft.Commit(), CommitResult::Stay) << name;
        EXPECT_EQ(draft.message, message) << name;
    }
    const Model before = app->store.model;
    FrameDraft draft(*app, 1);
    draft.distance = 6.5F;
    draft.changed = true;
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    const Model& after = app->store.model;
    EXPECT_EQ(after.frames[1].position, 6.5F);
    for (std::int32_t k = 0; k < after.header.structuralNodeCount; ++k) {
        const float shift = before.nodes[k].xFrame == 1 ? 0.5F : 0;
        EXPECT_FLOAT_EQ(after.nodes[k].position[0], before.nodes[k].position[0] + shift) << k;
        EXPECT_EQ(after.nodes[k].position[1], before.nodes[k].position[1]) << k;
    }

    FrameDraft added(*app, 5);
    EXPECT_EQ(added.Caption(), "KOVRA - New Frame Data to Add");
    EXPECT_EQ(added.name, "X");
    added.name = "X4";
    added.distance = 18;
    added.changed = true;
    ASSERT_EQ(added.Commit(), CommitResult::Written);
    EXPECT_EQ(app->store.model.frames[3].name.View(), "X4");
    EXPECT_EQ(app->store.model.header.xFrameCount, 4);
    EXPECT_EQ(FrameDraft(*app, 0).Caption(), "KOVRA - Frame data (1 of 6)");
}

}  // namespace
}  // namespace kovra::app
