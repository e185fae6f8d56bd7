/*
 * Exercises the building blocks of the user interface: form dialogs, frame dragging, symbol
 * geometry, plots, tool windows, the splash and the prompter. Each test builds the objects it
 * works on, so none depends on another having run. A modal dialog is driven through WithDialogs:
 * its first argument opens the dialog, and the handlers in its list act on that dialog while it is
 * open. The geometry tests need no window and compare coordinates worked out by hand. Tests that
 * read places on the screen show a window and wait until it is exposed, because layouts and window
 * frames are settled only then.
 */
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

#include "formats/flags.h"
#include "ui/canvas.h"
#include "ui/form_dialog.h"
#include "ui/frame_dragger.h"
#include "ui/plot.h"
#include "ui/qt_prompter.h"
#include "ui/splash_window.h"
#include "ui/symbols.h"
#include "ui/tool_window.h"
#include "ui_support/gui_test.h"

namespace kovra::ui {
namespace {

using namespace kovra::test;
using Kit = GuiTest;

TEST_F(Kit, AFormWritesOnlyWhatTheUserChangesAndRefusesWhatIsOutOfRange) {
    enum class Switch : std::uint8_t { On = 1, Other = 2 };
    Flags<Switch> switches = Switch::Other;
    // Compared for exact equality at the end: a form that wrote back every field, touched or not,
    // would lose digits here if its text were rounded.
    double untouched = 0.1234567890123;
    float angle = 10;
    std::uint16_t count = 3;
    int kind = 0;

    FormDialog dialog("Test", nullptr);
    dialog.Body()
        .Tab("First")
        .Row("Untouched")
        .Number(untouched)
        .Radio("A", Option(kind, 0))
        .Radio("B", Option(kind, 1));
    Form second = dialog.Body().Tab("Second");
    // The callback changes a variable that belongs to another row. The Count field must then show
    // 7, so the form has to reload its fields after a change.
    second.Row().Check("On", Bit(switches, Switch::On)).OnChange([&] { count = 7; });
    // The condition is evaluated again when the form changes: the field starts disabled, since
    // only Other is set, and can be filled in once On is checked.
    second.Row("Angle").Number(angle, 0, 359.99F).EnabledWhen([&] { return switches.Has(Switch::On); });
    second.Row("Count").Number(count);

    WithDialogs([&] { EXPECT_TRUE(dialog.Run()); }, {[&](QDialog&) {
                    EXPECT_FALSE(Find(dialog, "Angle").isEnabled());
                    Click(dialog, "On");
                    Click(dialog, "B");
                    // A second click on a radio button that is already chosen must leave it
                    // chosen, so kind ends as 1.
                    Click(dialog, "B");
                    EXPECT_EQ(TextOf(dialog, "Count"), "7");
                    // One entry for each way to fail: above the range, a fraction, trailing text,
                    // and nothing at all. Count was given no limits, so the 0 to 65535 in the
                    // message comes from its type, std::uint16_t.
                    for (const char* wrong : {"70000", "1.5", "3x", ""}) {
                        Enter(dialog, "Count", wrong);
                        // A refused accept leaves the dialog open with its message, which is why
                        // the loop can go on with the next entry in the same dialog.
                        dialog.accept();
                        EXPECT_EQ(TextOf(dialog, "message"), "Please enter an integer between 0 and 65535.") << wrong;
                    }
                    // The refused field is on the second tab, and that tab must be the one in
                    // front for the user to see what is wrong.
                    EXPECT_EQ(dialog.Body().Tabs()->currentIndex(), 1);
                    // Blanks around a number are allowed, unlike the letter in "3x".
                    Enter(dialog, "Count", " 12 ");
                    // The upper limit itself is allowed. As a float, 359.99F is slightly below the
                    // decimal 359.99, so comparing the text as a double with that limit would
                    // refuse it.
                    Enter(dialog, "Angle", "359.99");
                    dialog.accept();
                }});
    EXPECT_EQ(untouched, 0.1234567890123);
    EXPECT_EQ(angle, 359.99F);
    EXPECT_EQ(count, 12);
    EXPECT_EQ(kind, 1);
    // Bit changes its own flag alone: Other, set from the start, survives the checking of On.
    EXPECT_EQ(switches, (Flags{Switch::On, Switch::Other}));
}

TEST_F(Kit, ADraggedFrameKeepsItsLeastSizeAndItsBounds) {
    const QRect frame(100, 100, 300, 200);
    // Presses at one point, drags to another and releases, with bounds of 500 by 400 and a least
    // size of 80. The dragger is new each time, so no drag inherits from the one before.
    const auto drag = [&](QPoint from, QPoint to) {
        FrameDragger dragger;
        dragger.HitTestPanelBorder(frame, from);
        dragger.DragPanelBorder(to, {0, 0, 500, 400}, 80);
        return dragger.Release();
    };
    // The right edge moves by -250, which would leave a width of 50, so it stops at 80. The
    // vertical part of the movement has no effect on a side edge.
    EXPECT_EQ(drag({400, 200}, {150, 250}), QRect(100, 100, 80, 200));
    // Taken by the top left corner and moved by (-148, 10): the left edge would reach -48 and
    // stops at 0, while the right edge stays at 400, giving a width of 400. The top goes to 110
    // and the height to 190.
    EXPECT_EQ(drag({98, 103}, {-50, 113}), QRect(0, 110, 400, 190));
    // Taken from inside, the frame moves whole: the left side stops at 0 instead of -100, and the
    // size is kept.
    EXPECT_EQ(drag({200, 200}, {0, 220}), QRect(0, 120, 300, 200));
    EXPECT_FALSE(drag({50, 50}, {60, 60}));

    // Kept in proportion, the frame grows with the edge that is dragged, and shrinks no side below the least size.
    const auto keep = [&](QPoint from, QPoint to) {
        FrameDragger dragger;
        dragger.HitTestPanelBorder(frame, from);
        dragger.DragPanelBorder(to, {0, 0, 500, 400}, 80, true);
        return dragger.Release();
    };
    // The width grows from 300 to 360, a factor of 1.2, so the height grows from 200 to 240. The
    // top left corner stays.
    EXPECT_EQ(keep({400, 200}, {460, 200}), QRect(100, 100, 360, 240));
    // The left edge moves by 250, which alone would leave a width of 50. The shorter side, the
    // height, may not go below 80, so the width stops at 120 to keep 3 to 2, and the right edge
    // stays at 400.
    EXPECT_EQ(keep({100, 200}, {350, 200}), QRect(280, 100, 120, 80));
}

// Of several frames a press takes the first that it is on, each as it may be taken; the release says which went
// where, and a press beside them all holds none, even after a drag that was not released.
TEST_F(Kit, OfSeveralFramesThePressTakesTheFirstItIsOn) {
    const std::vector<DraggableFrame> frames{{{100, 100, 300, 200}}, {{300, 250, 300, 200}, true}};
    // One dragger serves all the drags of this test, so anything that a release or a missed press
    // left behind would show in the next one.
    FramesDragger dragger;
    const auto drag = [&](QPoint from, QPoint to) {
        dragger.Press(frames, from);
        dragger.Drag(to, {0, 0, 800, 600}, 80);
        return dragger.Release();
    };
    // Both frames are under (350, 280): the first holds it, and its right edge resizes it.
    auto dropped = drag({398, 280}, {448, 280});
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->frame, 0);
    EXPECT_EQ(dropped->rect, QRect(100, 100, 350, 200));
    // The second only moves, even by its edge.
    dropped = drag({598, 400}, {548, 420});
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->frame, 1);
    EXPECT_EQ(dropped->rect, QRect(250, 270, 300, 200));
    EXPECT_FALSE(drag({20, 20}, {60, 60}));
    EXPECT_TRUE(dragger.Press(frames, {200, 200}));
    EXPECT_FALSE(dragger.Press(frames, {20, 20}));
    EXPECT_FALSE(dragger.Held());
    EXPECT_FALSE(dragger.Dragger().Frame());
    EXPECT_FALSE(dragger.Release());
}

// A panel is taken by its border within a quarter of its size, and at most 8 pixels, on either side of it.
TEST_F(Kit, APanelIsTakenNearItsBorderAndMovedFromInside) {
    struct Case {
        QRect frame;
        QPoint point;
        Qt::CursorShape shape;
    };
    // A frame 20 wide is taken within 5 pixels: 96 is 4 away and counts, 95 is 5 away and does
    // not. For 200 the quarter would be 50, so the cap of 8 applies: 93 counts, 92 does not. The
    // limit itself is therefore outside.
    const Case cases[] = {
        {{100, 100, 20, 20}, {96, 110}, Qt::SizeHorCursor},
        {{100, 100, 20, 20}, {95, 110}, Qt::ArrowCursor},
        {{100, 100, 200, 200}, {93, 150}, Qt::SizeHorCursor},
        {{100, 100, 200, 200}, {92, 150}, Qt::ArrowCursor},
        {{100, 100, 200, 200}, {200, 200}, Qt::SizeAllCursor},
        {{100, 100, 200, 200}, {101, 101}, Qt::SizeFDiagCursor},
        {{100, 100, 200, 200}, {298, 103}, Qt::SizeBDiagCursor},
        {{100, 100, 200, 200}, {200, 305}, Qt::SizeVerCursor},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(FrameDragger::CursorAt(test.frame, test.point), test.shape)
            << test.point.x() << "," << test.point.y();
        // Despite its name the hit test also accepts the inside, where the cursor is the one for
        // moving. It refuses only where the cursor stays an arrow.
        EXPECT_EQ(FrameDragger().HitTestPanelBorder(test.frame, test.point), test.shape != Qt::ArrowCursor);
    }
}

TEST_F(Kit, SymbolsSitOnTheirSegment) {
    const QLineF segment(0, 0, 100, 0);
    EXPECT_EQ(MakeArrowHead(segment, 20), QPolygonF(QList<QPointF>{{80, 6.25}, {100, 0}, {80, -6.25}}));
    // A segment without length has no direction. The head shrinks to three equal points instead of
    // dividing by zero.
    EXPECT_EQ(MakeArrowHead(QLineF(5, 5, 5, 5), 10), QPolygonF(QList<QPointF>(3, {5, 5})));
    EXPECT_EQ(MakeBandPolygon(segment, 10), QPolygonF(QList<QPointF>{{0, -5}, {0, 5}, {100, 5}, {100, -5}}));

    // The zigzag is three sizes long and centred on the segment: 30 around 50, so from 35 to 65.
    // Its six peaks are 5 apart, the first half a step in at 37.5, and straight leads fill the
    // rest.
    const QPolygonF spring = MakeZigzagPoints(segment, 10);
    ASSERT_EQ(spring.size(), 10);
    EXPECT_EQ(spring[1], QPointF(35, 0));
    EXPECT_EQ(spring[2], QPointF(37.5, 5));
    EXPECT_EQ(spring[3], QPointF(42.5, -5));
    EXPECT_EQ(spring[8], QPointF(65, 0));
    EXPECT_EQ(spring[9], QPointF(100, 0));
    // Both sizes end as 20, a fifth of the segment's length: 0 takes it as the default, and 30 is
    // cut down to it. The zigzag then runs from 20 to 80 with peaks 10 high.
    for (const double size : {0.0, 30.0}) {
        const QPolygonF wide = MakeZigzagPoints(segment, size);
        EXPECT_EQ(wide[1], QPointF(20, 0)) << size;
        EXPECT_EQ(wide[2], QPointF(25, 10)) << size;
        EXPECT_EQ(wide[8], QPointF(80, 0)) << size;
    }

    // The circle has a diameter of 30 around the middle of the segment, so it spans 35 to 65. The
    // strokes lead from the ends of its diameter to the far side of the square.
    const RoundSymbol cup = MakeArcSymbolPoints(segment, 100);
    EXPECT_EQ(cup.square, QRectF(35, -15, 30, 30));
    EXPECT_EQ(cup.back, QPointF(35, 0));
    EXPECT_EQ(cup.diameter, QLineF(50, 15, 50, -15));
    EXPECT_EQ(cup.strokes, (std::vector<QLineF>{{50, 15, 65, 15}, {50, -15, 65, -15}}));

    const RoundSymbol ring = MakeCircleSymbolPoints(QLineF(0, 0, 0, 100), 100);
    // The cross inside the ring has its ends on the circle of radius 15, at 45 degrees, hence 15 /
    // sqrt(2) along each axis. QPointF compares with a small tolerance, so rounding does no harm.
    const double t = 15 / std::sqrt(2.0);
    ASSERT_EQ(ring.strokes.size(), 2u);
    EXPECT_EQ(ring.strokes[0], QLineF(-t, 50 + t, t, 50 - t));
    EXPECT_EQ(ring.strokes[1], QLineF(t, 50 + t, -t, 50 - t));
}

TEST_F(Kit, AThinnedCurveKeepsItsSpikesAndBreaksAtWhatIsNoNumber) {
    CurveOutline outline(Qt::Horizontal);
    // The points cover x from 0 to just under 10, ten pixel columns with 10000 points each. The
    // spike lies at x = 3.1234 and the gap at x = 7.
    for (int i = 0; i < 100000; ++i) outline.Add({i * 0.0001, i == 31234 ? 77.0 : i == 70000 ? NAN : 5.0});
    const std::vector<QLineF> segments = outline.TakeSegments();
    EXPECT_LE(segments.size(), 20U);
    // The spike's column, 3, is drawn as one upright line at its middle, 3.5, from the lowest
    // value to the highest. Keeping one point per column, or an average, would lose the 77.
    EXPECT_EQ(std::ranges::count(segments, QLineF(3.5, 5, 3.5, 77)), 1);
    for (const QLineF& segment : segments) EXPECT_TRUE(std::isfinite(segment.length()));
}

TEST_F(Kit, APlotMapsDataThroughItsPowerOfTen) {
    Plot plot({{.axisMax = 10, .axisMin = -10}}, {{.axisMax = 60, .axisMin = 20, .scaleFactor = 1000}}, {});
    plot.SetFrame({100, 50, 200, 400});
    // For x, 5 is three quarters of the way from -10 to 10, so 100 + 150. For y, 30000 / 1000 = 30
    // is a quarter of the way from 20 to 60, so 100 up from the bottom at 450.
    EXPECT_EQ(plot.Map(5, 30000), QPointF(250, 350));
}

// The panes of a tool window paint all of themselves, so that a repaint of the window leaves them as they were.
TEST_F(Kit, EveryToolRepaintsThePanesOfItsWindow) {
    class Pane final : public Canvas {
        void Paint(QPainter&) const override {}
    };
    ScreenRect rect{};
    ToolWindow window("Tools", rect, nullptr);
    auto* panes = new QWidget;
    auto* row = new QHBoxLayout(panes);
    auto* left = new Pane;
    auto* right = new Pane;
    row->addWidget(left);
    row->addWidget(right);
    window.setCentralWidget(panes);
    int clicks = 0;
    window.AddTool("Next", [&clicks] { ++clicks; });
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The counters start once the window is exposed, so the paints of its first showing are not
    // taken for those of the tool.
    PaintCount leftPaints(*left);
    PaintCount rightPaints(*right);
    Trigger(window, "Next");
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(leftPaints.Take(), 0);
    EXPECT_GT(rightPaints.Take(), 0);
}

TEST_F(Kit, AToolWindowOpensBelowTheBarsOfItsOwner) {
    QMainWindow owner;
    owner.menuBar()->addMenu("File");
    owner.addToolBar("Tools")->addAction("New");
    owner.setCentralWidget(new QWidget);
    owner.setGeometry(8, 8, 864, 600);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const int barsBottom = owner.centralWidget()->mapToGlobal(QPoint(0, 0)).y();
    // The window below asks for a top of 40. Unless the bars end lower than that, it would be
    // clear of them anyway and the test would prove nothing.
    ASSERT_GT(barsBottom, 40);

    ScreenRect over{40, 40, 1008, 708};
    ToolWindow covering("Tools", over, &owner);
    EXPECT_GE(covering.geometry().top(), barsBottom);
    ScreenRect below{40, barsBottom + 100, 500, barsBottom + 340};
    ToolWindow clear("Tools", below, &owner);
    EXPECT_EQ(clear.geometry().top(), barsBottom + 100) << "a window clear of the bars stays where it was";
}

// A place remembered on a larger screen is brought onto this one, and windows that remember one place, as the
// graph windows do at first, do not open one hiding the other.
TEST_F(Kit, AToolWindowOpensOnTheScreenAndBesideAnotherAtItsPlace) {
    ScreenRect none{};
    const QRect screen = ToolWindow("Tools", none, nullptr).screen()->availableVirtualGeometry();
    // Starts on the screen but reaches 200 pixels past its right and bottom edges, so the window
    // has to be moved, not merely accepted.
    ScreenRect beyond{screen.right() - 200, screen.bottom() - 100, screen.right() + 200, screen.bottom() + 200};
    ToolWindow far("Tools", beyond, nullptr);
    far.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&far));
    // The frame counts, title bar and borders included, and not just the contents.
    EXPECT_TRUE(screen.contains(far.frameGeometry())) << "beyond the right and the bottom";

    ScreenRect first{40, 40, 440, 340};
    ToolWindow one("One", first, nullptr);
    one.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&one));
    ToolWindow two("Two", first, nullptr);
    two.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&two));
    // Never shown: its place is settled by the constructor, which has to step past both windows
    // already open at the remembered place.
    ToolWindow three("Three", first, nullptr);
    EXPECT_EQ(one.pos(), QPoint(40, 40));
    EXPECT_GT(two.pos().x(), one.pos().x());
    EXPECT_GT(two.pos().y(), one.pos().y());
    EXPECT_GT(three.pos().x(), two.pos().x());
    EXPECT_EQ(three.size(), one.size());
}

TEST_F(Kit, ATitleLongerThanItsSideOfThePlotEndsThere) {
    const AxisScale scale{.axisMax = 1, .tickInterval = 1, .tickCount = 1};
    const QString title(300, 'W');
    // Tick numbers are off because one centred on a corner of the frame would reach past it and be
    // counted as ink of a title.
    Plot plot({scale, title}, {scale, title}, {.grid = false, .tickNumbers = false});
    const QRectF frame(250, 150, 200, 300);
    plot.SetFrame(frame);
    QImage image(700, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    plot.PaintAxes(painter);
    painter.end();
    const QRectF outer = frame + plot.LabelSpace();
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The strip left of the frame belongs to the value title and the one below it to the x
            // title, each only as long as its side. The 2 pixels leave room for the line of the
            // frame itself.
            const bool besideTitle = x < frame.left() - 2 && (y < frame.top() - 2 || y > frame.bottom() + 2);
            const bool belowTitle = y > frame.bottom() + 2 && (x < frame.left() - 2 || x > frame.right() + 2);
            if ((besideTitle || belowTitle) && image.pixel(x, y) != qRgb(255, 255, 255)) ++outside;
        }
    }
    EXPECT_EQ(outside, 0);
    // And the title is there, in the room beside the frame, whatever the face's widths put under one pixel.
    int beside = 0;
    for (int y = static_cast<int>(frame.top()); y <= static_cast<int>(frame.bottom()); ++y) {
        for (int x = static_cast<int>(outer.left()); x < frame.left() - 2; ++x)
            beside += image.pixel(x, y) != qRgb(255, 255, 255);
    }
    EXPECT_GT(beside, 0);
}

TEST_F(Kit, TheSplashSwallowsTheKeyThatClosesIt) {
    QLineEdit window;
    window.show();
    // With "/automation" among the arguments no splash is made, so the window gets no child of
    // that name.
    CSplashWindow::ShowSplash(window, "virda_splash", {"virda", "/automation"});
    EXPECT_FALSE(window.findChild<QWidget*>("splash"));
    CSplashWindow::ShowSplash(window, "virda_splash", {"virda"});
    Screenshot(Find(window, "splash"), "virda_splash");
    // The keys go to the window and not to the splash, which must therefore catch its window's
    // events: "a" closes it and is lost, "b" arrives as usual.
    QTest::keyClicks(&window, "ab");
    EXPECT_EQ(window.text(), "b");
}

TEST_F(Kit, TheSplashShowsOnceAndSwallowsTheClickThatClosesIt) {
    // A main window has widgets of its own, which are no splash.
    QWidget window;
    auto* button = new QPushButton("Button", &window);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    window.show();
    CSplashWindow::ShowSplash(window, "virda_splash", {"virda"});
    CSplashWindow::ShowSplash(window, "virda_splash", {"virda"});
    EXPECT_EQ(window.findChildren<QWidget*>("splash").size(), 1);
    EXPECT_TRUE(Find(window, "splash").isVisible());
    window.setGeometry(200, 100, 900, 700);
    EXPECT_EQ(Find(window, "splash").frameGeometry().center(), window.frameGeometry().center())
        << "it follows its window";
    // A button reports a click only after both a press and a release, so the press that closes the
    // splash must not reach it. The next click works normally.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(Find(window, "splash").isVisible());
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Kit, AFileDialogOpensOrSavesAsItsPurposeSays) {
    using enum FileChoice::Purpose;
    struct Case {
        FileChoice::Purpose purpose;
        QFileDialog::AcceptMode accept;
        QFileDialog::FileMode mode;
    };
    // OpenOrNew differs from Open only in the file mode, which lets a name be given that does not
    // exist yet. Name also takes such names, but in a dialog that saves.
    for (const Case& c : {Case{Open, QFileDialog::AcceptOpen, QFileDialog::ExistingFile},
                          Case{OpenOrNew, QFileDialog::AcceptOpen, QFileDialog::AnyFile},
                          Case{Name, QFileDialog::AcceptSave, QFileDialog::AnyFile},
                          Case{Folder, QFileDialog::AcceptOpen, QFileDialog::Directory}}) {
        QtPrompter prompter("KOVRA Program Message");
        WithDialogs(
            [&] {
                prompter.ChooseFile({c.purpose, "Choose"});
            },
            {[&](QDialog& dialog) {
                // A cast to a reference throws if the dialog is of another kind, so the test fails
                // instead of reading a null pointer.
                auto& files = dynamic_cast<QFileDialog&>(dialog);
                EXPECT_EQ(files.acceptMode(), c.accept) << static_cast<int>(c.purpose);
                EXPECT_EQ(files.fileMode(), c.mode) << static_cast<int>(c.purpose);
                EXPECT_GE(files.width(), 900) << "its columns show whole";
                files.setViewMode(QFileDialog::Detail);
                Screenshot(dialog, QString("file_dialog_%1").arg(static_cast<int>(c.purpose)));
            }});
    }
}

TEST_F(Kit, DialogsAreWideEnoughForTheirWholeTitle) {
    const std::string caption = "KOVRA - A caption far longer than what the dialog holds";
    FormDialog dialog(caption, nullptr);
    // The body is a single short row, so only the title can make the dialog this wide.
    dialog.Body().Row("x");
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    EXPECT_GT(shown.width(), shown.fontMetrics().horizontalAdvance(shown.windowTitle()));
                }});
    FormDialog wide("KOVRA - Short", nullptr);
    // The opposite case: the row is far wider than the title, and fitting the width to the title
    // must not squeeze the fields.
    wide.Body().Row(std::string(120, 'w'));
    WithDialogs([&] { wide.Run(); }, {[&](QDialog& shown) {
                    EXPECT_GE(shown.width(), shown.minimumSizeHint().width()) << "the fields stay whole";
                }});
    QtPrompter prompter(caption);
    WithDialogs([&] { prompter.Tell("Done!"); }, {[&](QDialog& box) {
                    EXPECT_EQ(box.windowTitle().toStdString(), caption);
                    EXPECT_GT(box.width(), box.fontMetrics().horizontalAdvance(box.windowTitle()));
                }});
}

}  // namespace
}  // namespace kovra::ui
