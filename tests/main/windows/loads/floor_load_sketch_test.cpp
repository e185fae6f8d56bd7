#include "main/windows/loads/floor_load_sketch.h"

#include <fstream>
#include <sstream>

#include "main_support/test_app.h"
#include "support/files.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using app::FloorLoadPath;
using app::LoadPathOf;
using FloorLoadSketch = GuiTest;

// A panel of 300 by 150 pixels at (150, 150).
const QRectF kPanel(150, 150, 300, 150);

TEST_F(FloorLoadSketch, TheLoadPathFollowsTheBeamsAndTheEdgesThatCarryTheLoad) {
    FloorLoadEntry load{.areaLoad = -5};
    // Without beams or margins every edge carries a triangle, its apex a quarter of the span inside.
    FloorLoadPath path = LoadPathOf(load, kPanel, kPanel);
    ASSERT_EQ(path.bases.size(), 4U);
    EXPECT_EQ(path.apexes[0], QPointF(150 + 75, 225));    // the first X side
    EXPECT_EQ(path.apexes[2], QPointF(300, 300 - 37.5));  // the first Y side, at the bottom
    EXPECT_TRUE(path.ends.empty());

    // A floor space at X1 alone: the left edge carries nothing.
    load.areaFlags = FloorAreaFlag::Margins;
    load.margins = {1, 0, 0, 0};
    path = LoadPathOf(load, kPanel, QRectF(180, 150, 270, 150));
    EXPECT_EQ(path.bases.size(), 3U);
    EXPECT_EQ(std::ranges::count(path.bases, QLineF(kPanel.bottomLeft(), kPanel.topLeft())), 0);

    // A load offset: the triangles stand on every edge of the inset area, the offset one too.
    load.areaFlags.Set(FloorAreaFlag::MarginsAreOffsets);
    path = LoadPathOf(load, kPanel, QRectF(180, 150, 270, 150));
    ASSERT_EQ(path.bases.size(), 4U);
    EXPECT_EQ(path.bases.front(), QLineF(QPointF(180, 300), QPointF(180, 150)));
    ASSERT_FALSE(path.apexes.empty());
    EXPECT_EQ(path.apexes.front(), QPointF(180 + 270 / 4.0, 225));

    // One X-direction beam at mid-height and an area in the lower bay: the beam and the bottom edge carry it, each
    // at both ends, the top edge not.
    load.xCode = '1';
    load.areaFlags.Clear(FloorAreaFlag::MarginsAreOffsets);
    path = LoadPathOf(load, kPanel, QRectF(150, 240, 300, 60));
    EXPECT_TRUE(path.bases.empty());
    EXPECT_EQ(path.ends, (std::vector<QPointF>{{150, 225}, {450, 225}, {150, 300}, {450, 300}}));

    // A floor space at the top: the load above the beam goes to the beam, not to the top edge behind the space.
    path = LoadPathOf(load, kPanel, QRectF(150, 170, 300, 130));
    EXPECT_EQ(path.ends, (std::vector<QPointF>{{150, 225}, {450, 225}, {150, 300}, {450, 300}}));
    // Wholly between that edge and the beam: the beam and the corners of the edge.
    path = LoadPathOf(load, kPanel, QRectF(150, 170, 300, 40));
    EXPECT_EQ(path.ends, (std::vector<QPointF>{{150, 150}, {450, 150}, {150, 225}, {450, 225}}));
    // Offset into the upper bay but more than half a spacing from the top edge: the beam alone.
    load.areaFlags.Set(FloorAreaFlag::MarginsAreOffsets);
    path = LoadPathOf(load, kPanel, QRectF(150, 200, 300, 20));
    EXPECT_EQ(path.ends, (std::vector<QPointF>{{150, 225}, {450, 225}}));

    // Beams both ways: every beam end, and only the corners between edges without a floor space.
    load.yCode = '1';
    load.areaFlags.Clear(FloorAreaFlag::MarginsAreOffsets);
    path = LoadPathOf(load, kPanel, QRectF(180, 150, 270, 150));
    EXPECT_EQ(path.ends,
              (std::vector<QPointF>{{150, 225}, {450, 225}, {300, 150}, {300, 300}, {450, 300}, {450, 150}}));
    load.yCode = 0;

    // Without margins the beam carries triangles on both sides, half the spacing high.
    load.areaFlags = {};
    path = LoadPathOf(load, kPanel, kPanel);
    ASSERT_EQ(path.bases.size(), 4U);
    EXPECT_EQ(path.apexes[1], QPointF(300, 225 - 37.5));
}

TEST_F(FloorLoadSketch, PictureOfTheLoadPath) {
    TestApp app;
    std::ifstream file(SourcePath("tests/verification/models/floor_load/floor_load.DAT"));
    std::stringstream text;
    text << file.rdbuf();
    ASSERT_FALSE(app.Open("Floor", text.str()).empty());
    app::StaticLoadTable table(app->store, 1);
    for (const auto& [xCode, name] :
         {std::pair('\0', "floor_load_sketch_edges"), std::pair('2', "floor_load_sketch_beams")}) {
        LoadItem item = *table.Item(0);
        item.floorLoad.xCode = xCode;
        app::CFloorLoadSketch sketch(
            app->store.model, [&] { return item; }, table.Block().head.units, nullptr);
        sketch.resize(600, 384);
        sketch.show();
        Screenshot(sketch, name);
    }
}

}  // namespace
}  // namespace kovra::test
