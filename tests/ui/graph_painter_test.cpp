#include "ui/graph_painter.h"

#include <QFontMetricsF>
#include <cmath>

#include "ui_support/gui_test.h"

namespace kovra::ui {
namespace {

using Painter = test::GuiTest;

AxisScale Axis(float min, float max, float interval) {
    AxisScale scale;
    scale.axisMin = min;
    scale.axisMax = max;
    scale.tickInterval = interval;
    scale.tickCount = static_cast<int>(std::lround((max - min) / interval));
    return scale;
}

GraphFrame FrameAt(QRectF rect, AxisScale x, AxisScale y) {
    GraphFrame frame;
    frame.rect = rect;
    frame.x.scale = x;
    frame.y.scale = y;
    return frame;
}

bool IsColour(const QImage& image, QPointF at, QColor colour) {
    return image.pixelColor(at.toPoint()) == colour;
}

/// Whether any pixel of the rows between `top` and `bottom` (the columns between `left` and `right`) is not white.
bool Inked(const QImage& image, int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (image.pixelColor(x, y) != Qt::white) return true;
        }
    }
    return false;
}

// A point at the axis limits lies on the frame's corner, and a factor divides the data.
TEST_F(Painter, MapsDataUnitsOntoTheFrame) {
    GraphFrame frame = FrameAt({100, 50, 400, 200}, Axis(-1, 3, 1), Axis(0, 10, 2));
    EXPECT_EQ(frame.Map(-1, 0), QPointF(100, 250));
    EXPECT_EQ(frame.Map(3, 10), QPointF(500, 50));
    // In whole pixels from the origin at (200, 250), 100 and 20 pixels a unit, truncated toward zero.
    const PixelMap pixels = frame.WholePixels();
    EXPECT_EQ(*pixels.At(0.259, 0.259), (Pixel{225, 245}));
    EXPECT_EQ(*pixels.At(-0.259, -0.259), (Pixel{175, 255}));
    EXPECT_FALSE(pixels.At(NAN, 1));
    frame.y.scale.scaleFactor = 1000;
    EXPECT_EQ(frame.Map(1, 5000), QPointF(300, 150));
    // An axis without length still maps finitely.
    frame.x.scale = Axis(5, 5, 1);
    EXPECT_TRUE(std::isfinite(frame.Map(5, 0).x()));
}

TEST_F(Painter, TickNumbersHaveDecimalsOnlyWhereTheAxisNeedsThem) {
    GraphAxis axis{Axis(-1, 1, 0.5F)};
    EXPECT_EQ(TickNumber(axis, 2), "2");
    EXPECT_EQ(TickNumber(axis, 0.25), "0");
    axis.scale.decimals = 1;
    EXPECT_EQ(TickNumber(axis, 0.25), "0.25");
    EXPECT_EQ(TickNumber(axis, -1e-9), "0");
}

// Two stacked frames, of which only the lower has numbers under it; a curve with a gap where a value is not finite.
TEST_F(Painter, DrawsFramesNumbersAndCurvesWithoutNonFinitePoints) {
    GraphStyle style;
    style.font.setPixelSize(14);
    GraphPainter painter(style);
    GraphFrame upper = FrameAt({80, 20, 400, 150}, Axis(0, 10, 2), Axis(-1, 1, 0.5F));
    upper.x.numbers = false;
    GraphFrame lower = upper;
    lower.rect.translate(0, 200);
    lower.x.numbers = true;
    lower.xTitle = "Time duration (sec)";
    painter.AddFrame(upper);
    painter.AddFrame(lower);
    painter.AddSeries({0, {{0, 0.5}, {4, 0.5}, {5, NAN}, {6, 0.5}, {10, 0.5}}, Qt::blue, 3});
    const QImage image = painter.Render({600, 520});

    EXPECT_FALSE(Inked(image, 100, 175, 500, 215)) << "numbers under the upper frame";
    EXPECT_TRUE(Inked(image, 100, 375, 500, 395)) << "no numbers under the lower frame";
    EXPECT_TRUE(IsColour(image, upper.Map(2, 0.5), Qt::blue));
    EXPECT_FALSE(IsColour(image, upper.Map(5, 0.5), Qt::blue)) << "a line through the point that is not finite";
    EXPECT_TRUE(IsColour(image, upper.Map(8, 0.5), Qt::blue));
}

// The animation's cursor: the whole curve thin and black, the part before the cursor in colour.
TEST_F(Painter, TheCursorColoursThePartOfTheCurveBeforeIt) {
    GraphStyle style;
    style.numbers = style.titles = false;
    GraphPainter painter(style);
    const GraphFrame frame = FrameAt({20, 20, 400, 200}, Axis(0, 4, 1), Axis(-1, 1, 1));
    painter.AddFrame(frame);
    painter.AddSeries(
        {.points = {{0, 0.5}, {1, 0.5}, {2, 0.5}, {3, 0.5}, {4, 0.5}}, .colour = Qt::red, .width = 5, .cursor = 3});
    painter.AddMarker({0, {2, 0.5}, Qt::green, 3});
    const QImage image = painter.Render({440, 240});
    EXPECT_TRUE(IsColour(image, frame.Map(1.5, 0.5), Qt::red));
    EXPECT_FALSE(IsColour(image, frame.Map(3.5, 0.5) + QPointF(0, 2), Qt::red));
    EXPECT_NE(image.pixelColor(frame.Map(3.5, 0.5).toPoint()), Qt::white);
    EXPECT_TRUE(IsColour(image, frame.Map(2, 0.5), Qt::green));
}

// A curve drawn from the origin on an axis that begins at 3: its first line is drawn within the frame, from the left
// edge, and nothing of it left of the frame.
TEST_F(Painter, ALineFromLeftOfTheFrameBeginsAtItsEdge) {
    GraphStyle style;
    style.numbers = style.titles = false;
    GraphPainter painter(style);
    const GraphFrame frame = FrameAt({100, 20, 300, 200}, Axis(3, 5, 1), Axis(-2, 2, 1));
    painter.AddFrame(frame);
    painter.AddSeries(
        {.points = {{3.5, 1}, {4, 1.5}, {5, 1.5}}, .colour = Qt::red, .width = 5, .start = QPointF(0, 0)});
    const QImage image = painter.Render({440, 240});
    // Only the round cap of the pen, half its width, reaches over the edge.
    EXPECT_FALSE(Inked(image, 0, 0, 96, 239)) << "the line from the origin, left of the frame";
    EXPECT_TRUE(IsColour(image, frame.Map(3.2, 3.2 / 3.5), Qt::red)) << "its part within the frame";
    EXPECT_TRUE(IsColour(image, frame.Map(3.75, 1.25), Qt::red));
}

// Data beyond an axis, above its top as below its bottom and past its end, are cut at the frame: the curve does not
// run over the numbers or into the frame below.
TEST_F(Painter, ACurveStaysWithinItsFrame) {
    GraphStyle style;
    style.numbers = style.titles = false;
    GraphPainter painter(style);
    const GraphFrame upper = FrameAt({100, 20, 300, 100}, Axis(0, 4, 1), Axis(0, 32, 8));
    const GraphFrame lower = FrameAt({100, 140, 300, 100}, Axis(0, 4, 1), Axis(0, 32, 8));
    painter.AddFrame(upper);
    painter.AddFrame(lower);
    painter.AddSeries({.frame = 0, .points = {{0, 0}, {1, 40}, {2, -60}, {6, 33}}, .colour = Qt::red, .width = 4});
    painter.AddSeries({.frame = 1, .points = {{0, 16}, {4, 16}}, .colour = Qt::blue, .width = 4});
    const QImage image = painter.Render({440, 280});
    const auto redOutside = [&] {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 100 &&
                    !upper.rect.adjusted(-2, -2, 2, 2).contains(QPointF(x, y))) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_FALSE(redOutside());
    EXPECT_TRUE(IsColour(image, upper.Map(0.4, 16), Qt::red)) << "the part within the frame";
    EXPECT_TRUE(IsColour(image, lower.Map(2, 16), Qt::blue));
}

// Of two frames side by side, the left one's last number would run into the right one's first: it gives way, and
// where they meet the picture is that of the right frame alone.
TEST_F(Painter, NumbersOfFramesSideBySideDoNotOverlap) {
    GraphStyle style;
    style.font.setPixelSize(24);
    style.titles = false;
    AxisScale x = Axis(-1, 1, 0.5F);
    x.decimals = 1;
    const GraphFrame left = FrameAt({60, 20, 200, 200}, x, Axis(0, 10, 2));
    GraphFrame right = FrameAt({270, 20, 200, 200}, x, Axis(0, 10, 2));
    right.y.numbers = false;
    GraphPainter both(style);
    both.AddFrame(left);
    both.AddFrame(right);
    GraphPainter alone(style);
    alone.AddFrame(right);
    const QRect junction(250, 222, 40, 30);
    EXPECT_EQ(both.Render({520, 280}).copy(junction), alone.Render({520, 280}).copy(junction));
    // Elsewhere the left frame keeps its numbers.
    const QRect middle(150, 222, 20, 30);
    EXPECT_NE(both.Render({520, 280}).copy(middle), alone.Render({520, 280}).copy(middle));

    // Frames that meet where "0" ends and "-0.32" begins half a space apart: the two do not touch, but would read
    // as one pair of numbers, so the left one gives way too.
    const QFontMetricsF metrics(style.font);
    AxisScale ending = Axis(-0.96F, 0, 0.32F), starting = Axis(-0.32F, 0.64F, 0.32F);
    ending.decimals = starting.decimals = 2;
    const double gap =
        (metrics.horizontalAdvance("0") + metrics.horizontalAdvance("-0.32")) / 2 + metrics.horizontalAdvance(' ') / 2;
    const GraphFrame first = FrameAt({60, 20, 300, 200}, ending, Axis(0, 10, 2));
    GraphFrame second = FrameAt({360 + gap, 20, 300, 200}, starting, Axis(0, 10, 2));
    second.y.numbers = false;
    GraphPainter close(style);
    close.AddFrame(first);
    close.AddFrame(second);
    EXPECT_EQ(test::CrowdedOrCutLabels(close, {760, 280}), std::vector<std::string>{});
}

// Two frames side by side, each with its own x title wider than the frame: the titles move apart and stay in the
// picture, the left frame's last number keeps a space from the right one's first, and nothing is cut. A picture too
// narrow for both titles on one line puts the second a line lower. From the font's own measures, whatever its size.
TEST_F(Painter, TitlesAndNumbersOfFramesSideBySideStandApartAndWhole) {
    GraphStyle style;
    style.font.setPixelSize(16);
    const QFontMetricsF metrics(style.font);
    const QString firstTitle = "Initial-end rotation (0.001rad)", secondTitle = "Terminal-end rotation (0.001rad)";
    const double title = metrics.horizontalAdvance(secondTitle), space = metrics.horizontalAdvance(' ');
    AxisScale left = Axis(-0.96F, 0, 0.32F), right = Axis(-0.32F, 0.64F, 0.32F);
    left.decimals = right.decimals = 2;
    const struct {
        const char* what;
        double frame;  ///< the width of each frame, in title widths
        double extra;  ///< of the picture right of the second frame, in title widths
    } cases[] = {{"room beside", 0.8, 0.5}, {"room for one line", 0.9, 0.15}, {"too narrow for one line", 0.6, 0.1}};
    for (const auto& [what, frame, extra] : cases) {
        SCOPED_TRACE(what);
        GraphPainter painter(style);
        GraphFrame first = FrameAt({12 * space, 10, frame * title, 100}, left, Axis(0, 1, 1));
        first.xTitle = firstTitle;
        GraphFrame second = FrameAt({first.rect.right() + 3 * space, 10, frame * title, 100}, right, Axis(0, 1, 1));
        second.y.numbers = false;
        second.xTitle = secondTitle;
        painter.AddFrame(first);
        painter.AddFrame(second);
        const QSize size(static_cast<int>(second.rect.right() + extra * title),
                         static_cast<int>(110 + 5 * metrics.height()));
        EXPECT_EQ(test::CrowdedOrCutLabels(painter, size), std::vector<std::string>{});
    }
}

// Of two frames one below the other, the lower one's top number would run into the upper one's bottom number: it
// gives way, and there the picture is that of the upper frame alone.
TEST_F(Painter, TheTopNumberOfALowerFrameGivesWayToTheBottomOneAbove) {
    GraphStyle style;
    style.font.setPixelSize(24);
    style.titles = false;
    GraphFrame upper = FrameAt({80, 20, 300, 150}, Axis(0, 10, 5), Axis(-10, 10, 10));
    upper.x.numbers = false;
    GraphFrame lower = upper;
    lower.rect.translate(0, 160);
    GraphPainter both(style);
    both.AddFrame(upper);
    both.AddFrame(lower);
    GraphPainter alone(style);
    alone.AddFrame(upper);
    const QRect between(0, 160, 78, 20);
    EXPECT_EQ(both.Render({420, 400}).copy(between), alone.Render({420, 400}).copy(between));
    // The lower frame keeps its other numbers.
    const QRect middle(0, 240, 78, 20);
    EXPECT_NE(both.Render({420, 400}).copy(middle), alone.Render({420, 400}).copy(middle));
}

// Numbers from 0 to 200 too many for the frame's width, and the wider the larger: every k-th is drawn, the same k all
// along, from the first.
TEST_F(Painter, CrowdedNumbersAreThinnedEvenly) {
    GraphStyle style;
    style.font.setPixelSize(24);
    style.titles = false;
    GraphPainter painter(style);
    GraphFrame frame = FrameAt({40, 20, 650, 100}, Axis(0, 200, 10), Axis(0, 1, 1));
    frame.y.numbers = false;
    painter.AddFrame(frame);
    const QImage image = painter.Render({750, 160});
    std::vector<int> drawn;
    const int top = static_cast<int>(frame.rect.bottom()) + 6;
    for (int tick = 0; tick <= 20; ++tick) {
        const int centre = static_cast<int>(frame.Map(10 * tick, 0).x());
        if (Inked(image, centre - 5, top, centre + 5, top + 14)) drawn.push_back(tick);
    }
    ASSERT_GE(drawn.size(), 3U);
    ASSERT_LT(drawn.size(), 21U) << "too many to be drawn all";
    EXPECT_EQ(drawn.front(), 0);
    const int stride = drawn[1];
    for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], static_cast<int>(i) * stride) << i;
    EXPECT_GT(drawn.back() + stride, 20) << "the last that the stride reaches";
}

// A value title beside numbers wider than the margin stays whole within the picture, as it is where there is room.
TEST_F(Painter, TheValueTitleStaysWithinThePicture) {
    GraphStyle style;
    style.font.setPixelSize(24);
    const auto picture = [&style](double left, int width) {
        GraphPainter painter(style);
        GraphFrame frame = FrameAt({left, 20, 300, 300}, Axis(0, 10, 5), Axis(-150, 150, 75));
        frame.x.numbers = false;
        frame.yTitle = "Support reaction (kN)";
        painter.AddFrame(frame);
        return painter.Render({width, 340});
    };
    const auto dark = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y).lightness() < 128;
        }
        return count;
    };
    const int roomy = dark(picture(300, 620));
    const int tight = dark(picture(80, 400));
    EXPECT_NEAR(tight, roomy, 0.01 * roomy);
}

// The number at the end of a frame close to the picture's right edge moves in to stay whole.
TEST_F(Painter, TheLastNumberStaysWithinThePicture) {
    GraphStyle style;
    style.font.setPixelSize(24);
    style.titles = false;
    AxisScale x = Axis(0, 0.1F, 0.1F);
    x.decimals = 1;
    GraphPainter painter(style);
    GraphFrame frame = FrameAt({40, 20, 300, 100}, x, Axis(0, 1, 1));
    frame.y.numbers = false;
    painter.AddFrame(frame);
    const QImage tight = painter.Render({346, 160});
    const QImage roomy = painter.Render({446, 160});
    const auto dark = [](const QImage& image) {
        int count = 0;
        for (int y = 125; y < image.height(); ++y) {
            for (int xAt = 0; xAt < image.width(); ++xAt) count += image.pixelColor(xAt, y).lightness() < 128;
        }
        return count;
    };
    EXPECT_NEAR(dark(tight), dark(roomy), 0.02 * dark(roomy));
    EXPECT_TRUE(Inked(tight, 330, 125, 345, 159)) << "the number, moved in";
}

// A band fills between its curve and the one below it; the legend lists the named series.
TEST_F(Painter, BandsFillBetweenCurvesAndTheLegendNamesTheSeries) {
    GraphStyle style;
    style.numbers = style.titles = false;
    GraphPainter painter(style);
    const GraphFrame frame = FrameAt({20, 20, 400, 200}, Axis(0, 4, 1), Axis(0, 10, 2));
    painter.AddFrame(frame);
    painter.AddBand({0, {{0, 4}, {4, 4}}, {}, Qt::yellow});
    painter.AddBand({0, {{0, 8}, {4, 8}}, {{0, 4}, {4, 4}}, Qt::cyan});
    painter.AddSeries({.points = {{0, 8}, {4, 8}}, .colour = Qt::black, .legend = "Input energy"});
    painter.SetLegend({.topLeft = {300, 30}});
    const QImage image = painter.Render({440, 240});
    EXPECT_TRUE(IsColour(image, frame.Map(1, 2), Qt::yellow));
    EXPECT_TRUE(IsColour(image, frame.Map(1, 6), Qt::cyan));
    EXPECT_TRUE(IsColour(image, frame.Map(1, 9), Qt::white));
    ASSERT_TRUE(painter.LegendRect());
    EXPECT_TRUE(painter.LegendRect()->contains({305, 35}));
}

}  // namespace
}  // namespace kovra::ui
