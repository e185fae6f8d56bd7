#include "main/windows/loads/member_load_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "main/windows/loads/member_load_sketch.h"
#include "main/windows/loads/static_load_window.h"
#include "main_support/area_round_trip.h"
#include "main_support/member_load_source.h"
#include "main_support/test_app.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using app::CStaticLoadWnd;
using app::MemberLoadPicture;
using MemberLoadDialog = GuiTest;

std::unique_ptr<CStaticLoadWnd> OpenPortal(TestApp& app) {
    EXPECT_FALSE(app.Open("Portal", kMemberLoadPortal).empty()) << app.Log();
    app->store.changes = {};
    auto window = std::make_unique<CStaticLoadWnd>(*app, nullptr);
    window->resize(1000, 480);
    window->Open();
    return window;
}

int BeamRow(const CStaticLoadWnd& window) {
    return window.Draft().FindRow(LoadTarget::Beam, 0).value_or(-1);
}

TEST_F(MemberLoadDialog, AnUntouchedOkChangesNothingAndAnEditIsInTheModelAtOnce) {
    TestApp app;
    const auto window = OpenPortal(app);
    ASSERT_EQ(window->Draft().Slot(), 1);
    const Bytes before = ModelBytes(app->store.model);
    WithDialogs([&] { window->EditItem(BeamRow(*window)); }, {[&](QDialog& dialog) {
                    EXPECT_EQ(dialog.windowTitle(), "KOVRA - Viewing and editing static load (Load case A)");
                    EXPECT_EQ(TextOf(dialog, "counter"), "Load No. 1 of 1");
                    Screenshot(dialog, "member_load_dialog");
                    dialog.accept();
                }});
    EXPECT_EQ(ModelBytes(app->store.model), before);
    EXPECT_TRUE(app->store.changes.None());

    // A second point load by Add new, stored by OK: the window lists it.
    WithDialogs([&] { window->EditItem(BeamRow(*window)); }, {[&](QDialog& dialog) {
                    Click(dialog, "Add new");
                    EXPECT_EQ(TextOf(dialog, "counter"), "Load No. 2 of 1");
                    Enter(dialog, "L1", "2500");
                    Enter(dialog, "P1", "-7");
                    dialog.accept();
                }});
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
    EXPECT_EQ(window->Draft().Cells(BeamRow(*window))[2], " CZ(1000.0 -5.0) Cx(2500.0 -7.0)");
}

// At the height that the window system gives it on a screen 768 pixels high, two thirds of that, the fields scroll,
// and the buttons that add, delete and step through the loads stay in sight with OK.
TEST_F(MemberLoadDialog, ItsButtonsStayInSightWhileItsFieldsScroll) {
    TestApp app;
    const auto window = OpenPortal(app);
    WithDialogs([&] { window->EditItem(BeamRow(*window)); }, {[&](QDialog& dialog) {
                    dialog.resize(dialog.width(), 768 * 2 / 3);
                    QApplication::processEvents();
                    const auto* pane = dialog.findChild<QScrollArea*>();
                    ASSERT_NE(pane, nullptr);
                    EXPECT_GT(pane->verticalScrollBar()->maximum(), 0) << "the fields scroll";
                    for (const char* name : {"Add new", "add list", "Delete", "Prior", "Next"}) {
                        EXPECT_FALSE(pane->isAncestorOf(&Find(dialog, name))) << name;
                    }
                    ExpectFitsTheScreen(dialog);
                    Screenshot(dialog, "member_load_dialog_scrolled");
                }});
}

// A negative ramp is named on the message line as it is typed, before OK asks about it.
TEST_F(MemberLoadDialog, ANegativeRampIsNamedOnTheMessageLine) {
    TestApp app;
    const auto window = OpenPortal(app);
    WithDialogs([&] { window->EditItem(BeamRow(*window)); }, {[&](QDialog& dialog) {
                    auto* loadId = dialog.findChild<QComboBox*>();
                    ASSERT_NE(loadId, nullptr);
                    loadId->setCurrentIndex(18 + 5);  // a trapezoid along Z
                    Enter(dialog, "P2", "-1");
                    EXPECT_EQ(TextOf(dialog, "message"), "Negative load length!");
                    Screenshot(dialog, "member_load_negative_ramp");
                    dialog.reject();
                }});
    EXPECT_TRUE(app->store.changes.None());
}

TEST_F(MemberLoadDialog, ATextThatIsNotANumberStoresNothingAndKeepsTheDialogOpen) {
    TestApp app;
    const auto window = OpenPortal(app);
    const Bytes before = ModelBytes(app->store.model);
    WithDialogs([&] { window->EditItem(BeamRow(*window)); }, {[&](QDialog& dialog) {
                    Enter(dialog, "P1", "-8");
                    Enter(dialog, "L1", "abc");
                    EXPECT_EQ(TextOf(dialog, "message"), "Please enter a number.");  // named, without a box
                    EXPECT_TRUE(app.user.texts.empty());
                    dialog.accept();
                    EXPECT_TRUE(dialog.isVisible());
                    EXPECT_EQ(ModelBytes(app->store.model), before);
                    Click(dialog, "Add new");
                    EXPECT_EQ(TextOf(dialog, "counter"), "Load No. 1 of 1");
                    EXPECT_EQ(ModelBytes(app->store.model), before);
                    dialog.reject();
                }});
    EXPECT_EQ(ModelBytes(app->store.model), before);
    EXPECT_TRUE(app->store.changes.None());
}

TEST_F(MemberLoadDialog, EscapeKeepsWhatWasDeletedAndDropsAnItemLeftWithoutLoads) {
    TestApp app;
    const auto window = OpenPortal(app);
    const int rows = window->Draft().RowCount();
    bool stored = false;
    WithDialogs([&] { stored = window->EditItem(BeamRow(*window)); }, {[&](QDialog& dialog) {
                    Click(dialog, "Delete");
                    EXPECT_EQ(TextOf(dialog, "counter"), "Load No. 0 of 0");
                    dialog.reject();
                }});
    EXPECT_TRUE(stored);
    EXPECT_TRUE(app.user.texts.empty());  // no question on the way out
    EXPECT_EQ(window->Draft().RowCount(), rows - 1);
    EXPECT_EQ(app->store.model.loads.blocks[1]->FindItem(LoadTarget::Beam, 0), nullptr);
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
}

TEST_F(MemberLoadDialog, TheCloseBoxStaysWhereOkStays) {
    TestApp app;
    const auto window = OpenPortal(app);
    const Bytes before = ModelBytes(app->store.model);
    app.user.answers = {ui::Answer::No};
    WithDialogs([&] { window->EditItem(BeamRow(*window)); }, {[&](QDialog& dialog) {
                    Enter(dialog, "L1", "5002");
                    EXPECT_EQ(TextOf(dialog, "message"), "Load over element size!");
                    dialog.close();
                    EXPECT_TRUE(dialog.isVisible());  // the user would not discard the edit
                    EXPECT_EQ(app.user.texts.back(),
                              "Load over element size!\nDo you want to discard current in-editing data?");
                    Enter(dialog, "L1", "4000");
                    dialog.close();
                    EXPECT_FALSE(dialog.isVisible());
                }});
    EXPECT_NE(ModelBytes(app->store.model), before);
    EXPECT_FLOAT_EQ(app->store.model.loads.blocks[1]->FindItem(LoadTarget::Beam, 0)->entries[0].values[0], 4000);
}

/// Whether a pixel near the point has the red of the load and force pens.
bool RedNear(const QImage& image, int x, int y) {
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            const QColor colour = image.pixelColor(x + dx, y + dy);
            if (colour.red() > 200 && colour.green() < 120 && colour.blue() < 120) return true;
        }
    }
    return false;
}

QImage Render(const MemberLoadPicture& picture) {
    QImage image(600, 320, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    app::CMemberLoadSketch::PaintPicture(painter, picture, image.width(), image.height());
    return image;
}

/// The texts of the sketch of a picture that print over one another.
std::vector<std::string> OverprintedLabels(const MemberLoadPicture& picture) {
    TextRecorder surface(QSize(600, 320));
    QPainter painter(&surface);
    app::CMemberLoadSketch::PaintPicture(painter, picture, 600, 320);
    painter.end();
    EXPECT_FALSE(surface.Texts().empty());
    return OverprintedTexts(surface.Texts());
}

// No name of the sketch prints over another: on a load a metre long, of the five of the member, the names P2 and p1 of
// its ends would meet, and the later one stands above the other.
TEST_F(MemberLoadDialog, TheSketchsNamesNeverPrintOverEachOther) {
    MemberLoadPicture triangles{.kind = LoadTarget::Beam, .type = LoadType::Triangles, .direction = 'Z', .length = 5};
    triangles.p1 = 2;
    triangles.p2 = 4;
    triangles.triangles = 3;
    MemberLoadPicture shortLoad = triangles;
    shortLoad.l1 = 2;
    shortLoad.l2 = 2;
    MemberLoadPicture linear{.kind = LoadTarget::Beam, .type = LoadType::Linear, .direction = 'Z', .length = 5};
    linear.p1 = 1;
    linear.p2 = 2;
    MemberLoadPicture shortLinear = linear;
    shortLinear.l1 = 2.4F;
    shortLinear.l2 = 2.4F;
    for (const MemberLoadPicture& picture : {triangles, shortLoad, linear, shortLinear}) {
        EXPECT_EQ(OverprintedLabels(picture), std::vector<std::string>{})
            << static_cast<int>(picture.type) << " from " << picture.l1 << " to " << picture.l2;
    }
}

// In 600 by 320 pixels the member runs from x0 = 150 to 450 at C = 140; a full load is v/4 = 80 high.
TEST_F(MemberLoadDialog, TheSketchDrawsSpanLoadsToScale) {
    MemberLoadPicture point{.kind = LoadTarget::Beam, .type = LoadType::Point, .direction = 'Z', .length = 5};
    point.p1 = -5;
    point.l1 = 5;
    point.loadId = "CZ";
    QImage image = Render(point);
    EXPECT_TRUE(RedNear(image, 450, 120));  // the arrow starts at the member's end
    EXPECT_FALSE(RedNear(image, 300, 120));
    const int dimension = 140 + 80 - 16;
    EXPECT_EQ(image.pixelColor(300, dimension), QColor(Qt::black));
    point.l1 = 0;
    EXPECT_EQ(Render(point).pixelColor(300, dimension), QColor(Qt::white));  // no L1 dimension

    MemberLoadPicture linear{.kind = LoadTarget::Beam, .type = LoadType::Linear, .direction = 'Z', .length = 5};
    linear.p1 = 1;
    linear.p2 = 2;
    image = Render(linear);
    EXPECT_TRUE(RedNear(image, 450, 60));   // P2 at v/4
    EXPECT_TRUE(RedNear(image, 150, 100));  // P1 at v/8
    EXPECT_FALSE(RedNear(image, 150, 180));
    linear.p1 = -1;
    image = Render(linear);
    EXPECT_TRUE(RedNear(image, 151, 179));  // below the member
    EXPECT_FALSE(RedNear(image, 151, 100));

    // Three triangles of 100 pixels: the force P2 stands at the joints, where no triangle reaches that high.
    MemberLoadPicture triangles{.kind = LoadTarget::Beam, .type = LoadType::Triangles, .direction = 'Z', .length = 5};
    triangles.p1 = 2;
    triangles.triangles = 3;
    EXPECT_FALSE(RedNear(Render(triangles), 250, 92));
    triangles.p2 = 4;
    image = Render(triangles);
    EXPECT_TRUE(RedNear(image, 250, 92));
    EXPECT_TRUE(RedNear(image, 350, 92));
    EXPECT_TRUE(RedNear(image, 200, 62));  // an apex
    MemberLoadPicture offMember = triangles;
    offMember.l1 = 1e30F;  // far off the member: nothing on it, and no overflow
    EXPECT_FALSE(RedNear(Render(offMember), 250, 92));

    MemberLoadPicture shortLoad = triangles;  // a metre of the five: the names of P2 and p1 meet
    shortLoad.l1 = 2;
    shortLoad.l2 = 2;
    for (const auto& [picture, name] :
         {std::pair(triangles, "member_load_sketch_triangles"), std::pair(linear, "member_load_sketch_linear"),
          std::pair(shortLoad, "member_load_sketch_short")}) {
        app::CMemberLoadSketch sketch([&, shown = picture] { return shown; });
        sketch.resize(600, 320);
        sketch.show();
        Screenshot(sketch, name);
    }
}

// In 600 by 320 pixels a fixed-end force's member breaks at x = 276; the beam's line runs up to 268 at C = 140.
TEST_F(MemberLoadDialog, TheMidSpanMomentIsDrawnAsArcsBesideTheBreak) {
    MemberLoadPicture beam{.kind = LoadTarget::Beam, .type = LoadType::Force, .length = 5};
    const QImage image = Render(beam);
    EXPECT_TRUE(RedNear(image, 276 - 8 - 32, 140));  // the left arc of My0 crosses the member
    EXPECT_TRUE(RedNear(image, 276 + 8 + 32, 140));
    EXPECT_TRUE(RedNear(image, 268, 160));  // the shear Qx0 comes up to the break
}

TEST_F(MemberLoadDialog, PicturesOfEveryItem) {
    TestApp app;
    const auto window = OpenPortal(app);
    const auto shoot = [&](LoadCaseSlot slot, LoadTarget kind, std::int32_t index, const QString& name) {
        window->ChooseSlot(slot);
        const std::optional<int> row = window->Draft().FindRow(kind, index);
        const LoadItem item = row ? *window->Draft().Item(*row) : LoadItem{.kind = kind, .index = index};
        app::StaticLoadTable table(app->store, slot);
        table.ChooseSlot(slot);  // a slot without a block opens on the first that has one
        app::CMemberLoadDlg dialog(*app, table, item, row, nullptr);
        dialog.show();
        Screenshot(dialog, name);
        return dialog.Draft().GroupCaption();
    };
    EXPECT_EQ(shoot(1, LoadTarget::Node, window->Draft().Item(1)->index, "member_load_node"), "Node concentrated load");
    EXPECT_EQ(shoot(0, LoadTarget::Column, 0, "member_load_column_initial"), "Column-element initial force");
    EXPECT_EQ(shoot(1, LoadTarget::Spring, 0, "member_load_spring"), "Spring-element fixed-end force");
}

}  // namespace
}  // namespace kovra::test
