#include "shared/section/area_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sample_sections.h"

namespace kovra {
namespace {

using test::Table;

MT_table WithAngleLetter(char letter) {
    MT_table table = Table();
    std::string name = "C" + std::string(1, letter) + "100";
    table.steelShapes[test::kRolledAngle].name.Assign(name);
    table.steelShapes[test::kRolledAngle].filletRadius = 8;
    return table;
}

bool Inside(const SectionBounds& box, SectionPoint p) {
    constexpr double slack = 1e-9;
    return p.x >= box.minX - slack && p.x <= box.maxX + slack && p.y >= box.minY - slack && p.y <= box.maxY + slack;
}

TEST(AreaOutline, RolledAnglesAreBoundedByWhatIsDrawn) {
    struct Case {
        char letter;
        SectionBounds box;
    };
    // B = H = 100, tf = 10: a single angle has its corner's centre at the origin, the double angle the backs of
    // its upright legs on the y axis and its mirror below the x axis, the four angles meet at the origin; as the
    // analysis lays out their springs.
    for (const Case& c :
         {Case{'L', {-5, 95, -5, 95}}, Case{'D', {0, 100, -100, 100}}, Case{'Q', {-100, 100, -100, 100}}}) {
        SCOPED_TRACE(c.letter);
        const MT_table table = WithAngleLetter(c.letter);
        BasicArea area = test::Rolled(test::kRolledAngle);
        EXPECT_EQ(area.dim1, 100);
        EXPECT_EQ(area.dim3, 10);
        EXPECT_EQ(ComputeBounds({area}, table), c.box);
        const AreaOutline outline = SteelOutline(area, table);
        EXPECT_EQ(outline.faces.size(), c.letter == 'L' ? 1u : c.letter == 'D' ? 2u : 4u);
        for (const Polyline& face : outline.faces) EXPECT_EQ(face.size(), 12u);
        for (const SectionPoint p : outline.Points()) EXPECT_TRUE(Inside(c.box, p)) << p.x << ", " << p.y;
    }
}

/// The area that a closed polygon encloses, counter-clockwise positive.
double Enclosed(const Polyline& points) {
    double twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const SectionPoint a = points[i], b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

double Enclosed(const AreaOutline& outline) {
    double sum = 0;
    for (const Polyline& face : outline.faces) sum += std::abs(Enclosed(face));
    return sum;
}

TEST(AreaOutline, EveryShapeEnclosesItsAreaByHand) {
    const double pi = std::numbers::pi;
    // A quarter circle as four chords of 22.5°, and a root fillet as the square of its radius less the chords of
    // 27°, 18°, 18° and 27°.
    const double chordedCorner = 1 - 2 * std::sin(pi / 8);
    const double fillet = 1 - std::sin(27 * pi / 180) - std::sin(18 * pi / 180);
    BasicArea iSteel = test::Area(AreaShape::ISteel, 300, 400, 20, 10);
    iSteel.BottomFlangeWidth() = 200;
    const BasicArea channel = test::Rolled(test::kRolledChannel);  // 80 x 200, tf 10, tw 10, no fillet
    struct Case {
        const char* shape;
        BasicArea area;
        double byHand;
    };
    const Case cases[] = {
        {"square", test::Concrete(AreaShape::Square, 0, 400), 400.0 * 400},
        {"rectangle", test::Concrete(AreaShape::Rectangle, 400, 700), 400.0 * 700},
        {"slab", test::Concrete(AreaShape::Slab, 1000, 150), 1000.0 * 150},
        {"wall", test::Concrete(AreaShape::Wall, 3000, 200), 3000.0 * 200},
        {"triangle", test::Concrete(AreaShape::Triangle, 300, 200), 300.0 * 200 / 2},
        // Two half circles of 16 chords each.
        {"oval", test::Concrete(AreaShape::Oval, 400, 300), 400.0 * 300 + 16 * 150.0 * 150 * std::sin(pi / 16)},
        {"plate", test::Area(AreaShape::Plate, 300, 0, 0, 20), 300.0 * 20},
        // Depth 200 along x, flanges 300 wide upright: two flanges and the web between them.
        {"H-steel", test::Area(AreaShape::HSteel, 200, 300, 15, 10), 2 * 15.0 * 300 + (200 - 2 * 15.0) * 10},
        {"I-steel", iSteel, 300.0 * 20 + 200.0 * 20 + (400 - 2 * 20.0) * 10},
        {"L-steel", test::Area(AreaShape::LSteel, 100, 150, 10, 8), 100.0 * 10 + 8.0 * (150 - 10)},
        {"channel", test::Area(AreaShape::Channel, 100, 300, 12, 8), 2 * 100.0 * 12 + (300 - 2 * 12.0) * 8},
        {"box of plates", test::Area(AreaShape::Box, 400, 300, 12, 10, AreaFlag::SquareCorners),
         2 * 400.0 * 12 + 2 * 10.0 * (300 - 2 * 12)},
        // Wall 10, inner corner radius 20, outer 30.
        {"rounded box", test::Area(AreaShape::Box, 300, 200, 10, 20),
         (300.0 * 200 - 4 * 30.0 * 30 * chordedCorner) - (280.0 * 180 - 4 * 20.0 * 20 * chordedCorner)},
        // 204 x 200, tf 12, tw 12, root fillets of 16.
        {"rolled H", test::Rolled(test::kRolledH), 2 * 204.0 * 12 + (200 - 2 * 12.0) * 12 + 4 * 16.0 * 16 * fillet},
        // The flange tips taper from tf to 0.3 tf over the last tf of their width: each loses 0.35 tf².
        {"rolled channel", channel, 2 * 80.0 * 10 + (200 - 2 * 10.0) * 10 - 2 * 0.35 * 10 * 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const AreaOutline outline =
            c.area.IsConcreteShape() ? ConcreteOutline(c.area, Table(), 100, false) : SteelOutline(c.area, Table());
        EXPECT_NEAR(Enclosed(outline), c.byHand, 1e-9 * c.byHand);
        // Every outline lies within the box of its section.
        const SectionBounds box = ComputeBounds({c.area}, Table());
        for (const SectionPoint p : outline.Points()) EXPECT_TRUE(Inside(box, p)) << p.x << ", " << p.y;
    }
    // The rolled channel, as the analysis lays it out: the web's centre on the y axis, the flanges to the right.
    EXPECT_EQ(ComputeBounds({channel}, Table()), (SectionBounds{-5, 75, -100, 100}));
}

TEST(AreaOutline, TurnedAndPlacedAreasBoundTheirCorners) {
    const double side = 600;
    const BasicArea square = test::Placed(test::Concrete(AreaShape::Square, 0, side), 0, 0, 45);
    const SectionBounds box = ComputeBounds({square}, Table());
    EXPECT_NEAR(box.Width(), side * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(box.Height(), side * std::sqrt(2.0), 1e-9);

    // A quarter turn is exact: the faces of a 400 x 700 rectangle stay on the grid.
    const BasicArea upright = test::Placed(test::Concrete(AreaShape::Rectangle, 400, 700), 1000, 100, 90);
    EXPECT_EQ(ComputeBounds({upright}, Table()), (SectionBounds{0, 1350, -100, 300}));
    EXPECT_EQ(ConcreteOutline(upright, Table(), 100, false).faces.at(0).at(0), (SectionPoint{1350, -100}));

    // The origin always belongs to the box; bar layouts and unknown shapes add nothing.
    BasicArea bars = test::Placed(test::Area(AreaShape::BarsAlongX, 0, 0, 100, 0), 500, 500);
    bars.barCount1 = 4;
    EXPECT_TRUE(ComputeBounds({bars}, Table()).Empty());
    EXPECT_TRUE(ComputeBounds({}, Table()).Empty());
    const BasicArea triangle = test::Placed(test::Concrete(AreaShape::Triangle, 300, 200), 100, 100);
    EXPECT_EQ(ComputeBounds({triangle}, Table()), (SectionBounds{0, 400, 0, 300}));
}

TEST(AreaOutline, HoopsPassRoundTheBarsAsDrawn) {
    // Side 700, cover 60, hoop bar 11 and main bar 25: at 100 % the hoop lies 60 - (11 + 25) / 2 = 42 inside.
    BasicArea square = test::WithBars(test::Hooped(test::Concrete(AreaShape::Square, 0, 700)), {16, 0, 0, 0});
    square.dim4 = 60;
    square.areaFlags.Set({AreaFlag::DiamondHoop, AreaFlag::CircularHoop});
    const AreaOutline outline = ConcreteOutline(square, Table(), 100, true);
    ASSERT_EQ(outline.hoops.size(), 2u);
    EXPECT_EQ(outline.hoops[0].size(), 5u);
    EXPECT_EQ(outline.hoops[0][2], (SectionPoint{308, 308}));
    EXPECT_EQ(outline.hoops[1][1], (SectionPoint{308, 0}));
    ASSERT_EQ(outline.hoopCircles.size(), 1u);
    EXPECT_EQ(outline.hoopCircles[0].radiusX, 308);
    // At 200 % the drawn bars are twice as thick and the hoop moves out by half their growth: 60 - 36 = 24.
    EXPECT_EQ(ConcreteOutline(square, Table(), 200, true).hoops[0][2], (SectionPoint{326, 326}));
    EXPECT_TRUE(ConcreteOutline(square, Table(), 100, false).hoops.empty());

    const AreaOutline oval =
        ConcreteOutline(test::Hooped(test::Concrete(AreaShape::Oval, 400, 300)), Table(), 100, true);
    EXPECT_EQ(oval.faces.at(0).size(), 34u);
    EXPECT_EQ(oval.hoops.at(0).size(), 35u);
    EXPECT_EQ(oval.faces[0][0], (SectionPoint{200, 150}));
    EXPECT_EQ(oval.faces[0][17], (SectionPoint{-200, -150}));
}

TEST(AreaOutline, SteelShapesHaveTheirFaces) {
    const BasicArea h = test::Rolled(test::kRolledH);
    const AreaOutline rolled = SteelOutline(h, Table());
    ASSERT_EQ(rolled.faces.size(), 1u);
    ASSERT_EQ(rolled.faces[0].size(), 32u);
    // The root fillet of radius 16 joins the flange face y = tf - d to the web face x = w.
    const double w = 6, d = 100, tf = 12, r = 16;
    EXPECT_EQ(rolled.faces[0][4], (SectionPoint{w + r, tf - d}));
    EXPECT_NEAR(rolled.faces[0][8].x, w, 1e-12);
    EXPECT_NEAR(rolled.faces[0][8].y, tf + r - d, 1e-12);

    BasicArea box = test::Area(AreaShape::Box, 300, 200, 10, 20, AreaFlag::Concrete);
    const AreaOutline rounded = SteelOutline(box, Table());
    ASSERT_EQ(rounded.faces.size(), 4u);
    for (const Polyline& face : rounded.faces) EXPECT_EQ(face.size(), 12u);
    ASSERT_EQ(rounded.filling.size(), 1u);
    EXPECT_EQ(rounded.filling[0].size(), 20u);
    // Outer corner radius 30: the bottom face runs between the corner arcs.
    EXPECT_EQ(rounded.faces[0][0], (SectionPoint{-120, -100}));
    EXPECT_EQ(rounded.faces[0][5], (SectionPoint{150, -70}));
    box.areaFlags.Set(AreaFlag::SquareCorners);
    EXPECT_EQ(SteelOutline(box, Table()).faces.size(), 4u);

    const AreaOutline pipe = SteelOutline(test::Placed(test::Area(AreaShape::Pipe, 0, 400, 12), 10, 20, 30), Table());
    EXPECT_EQ(pipe.ellipses, (std::vector<OutlineEllipse>{{{10, 20}, 200, 200}, {{10, 20}, 188, 188}}));

    BasicArea tee = test::Area(AreaShape::ISteel, 300, 400, 20, 10);
    EXPECT_EQ(SteelOutline(tee, Table()).faces.at(0).size(), 8u);
    EXPECT_EQ(ComputeBounds({tee}, Table()), (SectionBounds{-150, 150, -200, 200}));
    tee.BottomFlangeWidth() = 200;
    EXPECT_EQ(SteelOutline(tee, Table()).faces.at(0).size(), 12u);
}

}  // namespace
}  // namespace kovra
