/*
 * Checks how a section is scaled and gridded for drawing, and how mouse drags change its basic
 * areas. Extents go from LargestExtents to GridSpacingFor and to SectionView::Fit, which places
 * the section in the pixel frame. The drag tests skip Fit and use a view with a round scale, so
 * that pixel boxes from DragBounds can be changed by hand, passed to ApplyAreaDrag and checked
 * against exact model values. The tests share no state; what they have in common is the two small
 * builders for an area and a view.
 */
#include "main/section/section_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "main_support/test_app.h"

namespace kovra::app {
namespace {

BasicArea Concrete(AreaShape shape, float B, float D, float x0 = 0, float y0 = 0, float angle = 0) {
    BasicArea area{.areaFlags = AreaFlag::Concrete, .dim1 = B, .dim2 = D, .x0 = x0, .y0 = y0, .angle = angle};
    area.SetShape(shape);
    return area;
}

TEST(SectionView, SampleGridFollowsTheWidestSection) {
    test::TestApp app;
    ASSERT_FALSE(app.Open("S12", test::SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    const Model& model = app->store.model;
    const SectionExtents largest = LargestExtents(model.sectionData, app->store.Table(), model.header.Units());
    // SW1 is 5300 mm long: 5 % of it is 265 mm, which rounds up to a 500 mm grid.
    EXPECT_NEAR(largest.width, 5.3, 1e-6);
    // The extents are in the model's length unit, here metres, while the spacing is in
    // millimetres, so the units have to go along with them.
    EXPECT_EQ(GridSpacingFor(largest, model.header.Units()), 500);
}

TEST(SectionView, GridSpacingSteps) {
    struct Case {
        double millimetres;
        int spacing;
    };
    // The raw step is 5 % of the larger extent, rounded up to 1, 2 or 5 times a power of ten: 210
    // gives 10.5 and so 20, 25000 gives 1250 and so 2000. An exact hit stays, as 2000 gives 100.
    // The result does not fall below 10, even for an empty extent.
    for (const Case c : {Case{600, 50}, Case{2000, 100}, Case{210, 20}, Case{1000, 50}, Case{100, 10}, Case{0, 10},
                         Case{25000, 2000}}) {
        EXPECT_EQ(GridSpacingFor({c.millimetres, c.millimetres / 2}, kNewtonMillimetre), c.spacing) << c.millimetres;
    }
    // In metres the same.
    EXPECT_EQ(GridSpacingFor({0.6, 0.3}, kKilonewtonMetre), 50);
}

TEST(SectionView, SectionsOfBarsAloneFitTheDefaultExtents) {
    SectionDataBlock block;
    BasicArea bars{.barCount1 = 4, .dim3 = 100};
    bars.SetShape(AreaShape::BarsAlongX);
    block.sections.push_back({{}, {bars}});
    const SectionExtents largest = LargestExtents(block, MT_table{}, kNewtonMillimetre);
    EXPECT_EQ(largest.width, 1000);
    EXPECT_EQ(largest.height, 800);
    EXPECT_EQ(GridSpacingFor(largest, kNewtonMillimetre), 50);
    // Empty bounds must still give a finite scale, since the grid step is derived from it.
    const SectionView view = SectionView::Fit({}, largest, 100, DrawingFrame(800, 600));
    EXPECT_TRUE(std::isfinite(view.scale));
    ASSERT_TRUE(view.GridStep(50, kNewtonMillimetre));
    EXPECT_GT(*view.GridStep(50, kNewtonMillimetre), 0);
    // A grid finer than a pixel is not drawn.
    EXPECT_FALSE(SectionView::Fit({}, {1e6, 1e6}, 100, DrawingFrame(800, 600)).GridStep(10, kNewtonMillimetre));
}

TEST(SectionView, FitCentresAtTheCommonScale) {
    const PixelBox frame = DrawingFrame(1000, 600);  // 48 … 872 across, 80 … 536 down
    EXPECT_EQ(frame, (PixelBox{48, 80, 872, 536}));
    const SectionBounds small{-100, 100, -200, 200};
    const SectionView view = SectionView::Fit(small, {1000, 800}, 100, frame);
    // The tighter direction decides: 824 / 1000 is 0.824 and 456 / 800 is 0.57, so the scale is
    // 0.57.
    EXPECT_DOUBLE_EQ(view.scale, std::min(824.0 / 1000, 456.0 / 800));
    EXPECT_EQ(view.map.originX, 460);
    EXPECT_EQ(view.map.originY, 308);
    // Zoomed in, the left edge stays at the margin.
    const SectionView zoomed = SectionView::Fit({0, 1000, 0, 800}, {1000, 800}, 400, frame);
    // At 400 % the scale is 2.28 and the section 2280 pixels wide in a frame of 824; centred, its
    // left edge would lie at 460 - 1140 = -680.
    EXPECT_EQ(zoomed.map.originX, 48);
}

// Both scales of the map and the view's own scale must agree. At 0.5 a pixel is two model units.
SectionView Exact(int originX, int originY, double scale) {
    SectionView view;
    view.map = {originX, originY, scale, scale};
    view.scale = scale;
    return view;
}

TEST(SectionView, ClickLeavesTurnedAreasAlone) {
    const SectionView view = Exact(400, 300, 0.5);
    for (const float angle : {0.f, 30.f, 45.f, 90.f}) {
        // The fractional origin does not fall on whole pixels, so recomputing it from the box
        // would alter it.
        BasicArea area = Concrete(AreaShape::Rectangle, 400, 700, 12.3f, -45.6f, angle);
        const BasicArea before = area;
        const PixelBox bounds = DragBounds(area, MT_table{}, view);
        EXPECT_FALSE(ApplyAreaDrag(area, AreaDrag::Resize, bounds, bounds, view)) << angle;
        EXPECT_FALSE(ApplyAreaDrag(area, AreaDrag::Move, bounds, bounds, view)) << angle;
        EXPECT_EQ(std::memcmp(&area, &before, sizeof area), 0) << angle;
    }
    // A turned area that is only moved keeps its sizes.
    BasicArea turned = Concrete(AreaShape::Rectangle, 400, 700, 0, 0, 45);
    const PixelBox bounds = DragBounds(turned, MT_table{}, view);
    // Ten pixels right are 20 units in x; twenty pixels up are 40 in y, because pixel rows count
    // downwards.
    const PixelBox moved{bounds.left + 10, bounds.top - 20, bounds.right + 10, bounds.bottom - 20};
    EXPECT_TRUE(ApplyAreaDrag(turned, AreaDrag::Resize, bounds, moved, view));
    EXPECT_FLOAT_EQ(turned.dim1, 400);
    EXPECT_FLOAT_EQ(turned.dim2, 700);
    EXPECT_FLOAT_EQ(turned.x0, 20);
    EXPECT_FLOAT_EQ(turned.y0, 40);
}

TEST(SectionView, ResizeKeepsTheOriginsPlace) {
    const SectionView view = Exact(400, 300, 0.5);
    BasicArea beam = Concrete(AreaShape::Rectangle, 400, 700);
    PixelBox bounds = DragBounds(beam, MT_table{}, view);
    EXPECT_EQ(bounds, (PixelBox{300, 125, 500, 475}));
    PixelBox wider = bounds;
    wider.right += bounds.Width();
    EXPECT_TRUE(ApplyAreaDrag(beam, AreaDrag::Resize, bounds, wider, view));
    EXPECT_FLOAT_EQ(beam.dim1, 800);
    EXPECT_FLOAT_EQ(beam.dim2, 700);
    EXPECT_FLOAT_EQ(beam.x0, 200);  // half the growth of 400
    EXPECT_FLOAT_EQ(beam.y0, 0);

    // The triangle's origin is its right angle, at the box's lower left corner: it stays there.
    BasicArea triangle = Concrete(AreaShape::Triangle, 300, 200, 100, 100);
    bounds = DragBounds(triangle, MT_table{}, view);
    wider = bounds;
    wider.right += bounds.Width();
    EXPECT_TRUE(ApplyAreaDrag(triangle, AreaDrag::Resize, bounds, wider, view));
    EXPECT_FLOAT_EQ(triangle.dim1, 600);
    EXPECT_FLOAT_EQ(triangle.x0, 100);
    EXPECT_FLOAT_EQ(triangle.y0, 100);

    // Stood upright, a rectangle made wider on the screen grows in D.
    BasicArea upright = Concrete(AreaShape::Rectangle, 400, 700, 0, 0, 90);
    // The box is 350 pixels wide, which is D = 700 at 0.5; doubled to 700 pixels it gives 1400.
    bounds = DragBounds(upright, MT_table{}, view);
    wider = bounds;
    wider.right += bounds.Width();
    EXPECT_TRUE(ApplyAreaDrag(upright, AreaDrag::Resize, bounds, wider, view));
    EXPECT_FLOAT_EQ(upright.dim1, 400);
    EXPECT_FLOAT_EQ(upright.dim2, 1400);
}

}  // namespace
}  // namespace kovra::app
