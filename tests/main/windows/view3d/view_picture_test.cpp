#include "main/windows/view3d/view_picture.h"

#include <QImage>
#include <QPainter>

#include "main/app/model_files.h"
#include "main_support/test_app.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

class ViewPictureTest : public GuiTest {
protected:
    TestApp app;
};

// Node names are those of the tables, and stand clear of the floor names; the ground plane and the names beside it
// stay inside the pane, however wide the frame.
TEST_F(ViewPictureTest, TheNamesStandClearOfOneAnotherAndInsideThePane) {
    for (const std::uint32_t xFrames : {3U, 12U, 40U}) {
        SCOPED_TRACE(xFrames);
        app->settings.generatorParams.floors = 4;
        app->settings.generatorParams.xFrames = xFrames;
        ASSERT_TRUE(app::GenerateFrameModel(*app));
        View3DSettings settings;
        settings.flags.Set({View3DFlag::FrameMode, View3DFlag::NodeNames});
        const QSize pane(786, 640);
        app::ViewScene scene(app->store.model, settings);
        scene.Select(pane.width(), pane.height());
        scene.BuildShownCoordinates();
        const app::ViewPicture picture(scene, pane);
        QImage image(pane, QImage::Format_RGB32);
        QPainter painter(&image);
        const std::vector<app::PlacedText> nodeNames = app::PlaceNodeNames(painter, picture);

        const std::vector<app::PlacedText> floorNames = app::PlaceFloorNames(painter, picture);
        ASSERT_EQ(std::ssize(nodeNames), app->Header().structuralNodeCount);
        EXPECT_EQ(nodeNames[4].text, "N5");
        ASSERT_EQ(floorNames.size(), 3u) << "the ground floor is named at the plane";
        for (const app::PlacedText& floor : floorNames) {
            EXPECT_TRUE(QRectF(QPointF(), pane).contains(floor.box)) << floor.text;
            for (const app::PlacedText& node : nodeNames)
                EXPECT_FALSE(floor.box.intersects(node.box)) << floor.text << " and " << node.text;
        }
        const Vec3& least = scene.ground.least;
        const Vec3& most = scene.ground.most;
        const QPolygonF plane = picture.ProjectPoints(
            std::array{least, most, Vec3(least.x, most.y, least.z), Vec3(most.x, least.y, least.z)});
        EXPECT_TRUE(QRectF(QPointF(), pane).contains(plane.boundingRect()));
        // Room for the name of the ground beside its rightmost corner.
        EXPECT_LT(plane.boundingRect().right() + 40, pane.width());
    }
}

}  // namespace
}  // namespace kovra::test
