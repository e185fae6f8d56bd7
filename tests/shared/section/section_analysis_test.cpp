/*
 * Checks the section analysis and the hoop confinement against values worked out by hand.
 * Single-material shapes go through ExpectHandValues, which multiplies geometric properties by one
 * pair of moduli; sections of several materials spell out the full sums. The later tests change
 * options and reduction factors, then analyse again, because the stored results do not follow such
 * changes by themselves. The confinement tests read the result stored on an area instead of the
 * section's totals.
 */
#include <numbers>

#include "sample_sections.h"

namespace kovra::test {
namespace {

using enum AreaShape;
using enum SectionOption;
using std::numbers::pi;

// The share of a rectangle's area that counts in shear: 300 x 600 gives 150000 of 180000.
constexpr double k = 5.0 / 6;

// The height is measured across the bending axis, so swapping the arguments gives the inertia
// about the other axis.
double Inertia(double width, double height) {
    return width * height * height * height / 12;
}
double DiscInertia(double diameter) {
    return pi * std::pow(diameter, 4) / 64;
}

/// A rectangle with rounded corners: a cross of two rectangles and four quarter discs of radius r, whose arc
/// centres lie at ±(height/2 - r) and bulge outwards (each quarter adds r³/3 to the first moment about its centre).
double RoundedRectangleInertia(double width, double height, double r) {
    const double q = height / 2 - r;
    // The strips above and below the middle part, each r high, moved out to their centres at q +
    // r/2.
    const double strips = 2 * (Inertia(width - 2 * r, r) + (width - 2 * r) * r * std::pow(q + r / 2, 2));
    // The three terms for four quarter discs are area times q², twice q times the first moment
    // (4·2·q·r³/3), and their own inertia (4·πr⁴/16).
    const double quarters = pi * r * r * q * q + 8 * q * r * r * r / 3 + pi * std::pow(r, 4) / 4;
    return Inertia(width, height - 2 * r) + strips + quarters;
}
double RoundedRectangleArea(double width, double height, double r) {
    return width * height - (4 - pi) * r * r;
}

// Purely geometric values, without moduli, so one struct serves concrete and steel. The centroid
// comes last because it defaults to the origin.
struct HandValues {
    const char* name;
    BasicArea area;
    double A, Ix, Iy;  // about the centroid
    double shearAreaX, shearAreaY;
    double centroidX = 0, centroidY = 0;
};

void ExpectHandValues(const HandValues& hand, double E, double G) {
    SCOPED_TRACE(hand.name);
    const Section section = Analyzed({hand.area});
    // The areas are added so that the same check works for either material; the one not present
    // contributes zero.
    EXPECT_CLOSE(section.concreteArea + section.steelArea, hand.A);
    EXPECT_CLOSE(section.EA, E * hand.A);
    EXPECT_CLOSE(section.EIx, E * hand.Ix);
    EXPECT_CLOSE(section.EIy, E * hand.Iy);
    EXPECT_CLOSE(section.GJ, G * (hand.Ix + hand.Iy));
    EXPECT_CLOSE(section.GAx, G * hand.shearAreaX);
    EXPECT_CLOSE(section.GAy, G * hand.shearAreaY);
    EXPECT_CLOSE(section.centroidX, hand.centroidX);
    EXPECT_CLOSE(section.centroidY, hand.centroidY);
}

TEST(SectionAnalysis, ConcreteShapesMatchHandValues) {
    const double disc = pi * 200 * 200;
    const double halfDiscCentroid = 4 * 200 / (3 * pi);
    // Two half discs sit at the ends of a 600 x 400 rectangle. Their inertia about the shared
    // diameter is first reduced to their own centroids, then moved out to 300 plus the centroid's
    // distance of about 84.9.
    const double ovalIy = Inertia(400, 600) + DiscInertia(400) - disc * std::pow(halfDiscCentroid, 2) +
                          disc * std::pow(300 + halfDiscCentroid, 2);
    const double oval = 240000 + disc;
    const double hypotenuse = 600 * std::sqrt(2.0);
    // Shear areas are 5/6 of the area for rectangles, 2/3 for triangles and 0.9 for round shapes.
    // A slab or wall carries shear along its length alone, so one at 30 degrees has none along
    // either axis. Its inertia follows from rotation: Ix = 0.75·1e8 + 0.25·1.44e10 = 3.675e9.
    const HandValues cases[] = {
        {"square", Concrete(Square, 0, 600), 360000, 1.08e10, 1.08e10, 300000, 300000},
        {"rectangle", Concrete(Rectangle, 300, 600), 180000, 5.4e9, 1.35e9, 150000, 150000},
        {"turned", Placed(Concrete(Rectangle, 300, 600), 10, 20, 90), 180000, 1.35e9, 5.4e9, 150000, 150000, 10, 20},
        {"slab", Concrete(Slab, 1200, 100), 120000, 1e8, 1.44e10, 100000, 0},
        {"wall along y", Placed(Concrete(Wall, 1200, 100), 0, 0, -90), 120000, 1.44e10, 1e8, 0, 100000},
        {"wall at 30", Placed(Concrete(Wall, 1200, 100), 0, 0, 30), 120000, 3.675e9, 1.0825e10, 0, 0},
        {"triangle", Concrete(Triangle, 300, 600), 90000, 1.8e9, 4.5e8, 60000, 60000, 100, 200},
        // Standing on its right angle it is isosceles: b·h³ / 36 and h·b³ / 48.
        {"triangle at 45", Placed(Concrete(Triangle, 600, 600), 0, 0, 45), 180000, std::pow(hypotenuse, 4) / 8 / 36,
         std::pow(hypotenuse, 4) / 2 / 48, 120000, 120000, 0, hypotenuse / 3},
        {"circle", Concrete(Circle, 0, 400), disc, DiscInertia(400), DiscInertia(400), 0.9 * disc, 0.9 * disc},
        {"oval", Concrete(Oval, 600, 400), oval, Inertia(600, 400) + DiscInertia(400), ovalIy, 0.9 * oval, 0.9 * oval},
    };
    for (const HandValues& hand : cases) ExpectHandValues(hand, kEc, kGc);
}

TEST(SectionAnalysis, SteelShapesMatchHandValues) {
    BasicArea iSteel = Area(ISteel, 200, 400, 20, 10);
    // This gives the shape its second flange. The same area without it is the T below: 4000 + 3800
    // = 7800, against 2·4000 + 3600 = 11600 here.
    iSteel.hoopSpacing = 200;
    // The full rectangle less the gaps beside the web: 200 - 10 wide and 400 - 2·20 high.
    const double strong = Inertia(200, 400) - Inertia(190, 360);
    const double weak = Inertia(40, 200) + Inertia(360, 10);
    // Measured from mid-height: the flange of 4000 lies at +190 and the web of 3800 at -10, which
    // puts the centroid at about 92.6.
    const double teeY = 4000.0 * 190 / 7800 - 3800.0 * 10 / 7800;
    // For two parts the transfer terms combine to A1·A2/(A1 + A2)·d², here with d = 190 + 10. The
    // angle and the channel use the same form.
    const double teeIx = Inertia(200, 20) + Inertia(10, 380) + 4000.0 * 3800 / 7800 * 200 * 200;
    // Measured from where the centre lines of the legs cross, not from the outer corner: the leg
    // of 900 lies 50 away, and 900·50/1900 = 23.684.
    const double angleC = 45 * 1000.0 / 1900;
    const double angleI = Inertia(100, 10) + Inertia(10, 90) + 1000.0 * 900 / 1900 * 50 * 50;
    // Both flanges count as one part of 1600, whose centre lies 40 - 5 = 35 from that of the web.
    const double channelIy = Inertia(20, 80) + Inertia(180, 10) + 1600.0 * 1800 / 3400 * 35 * 35;
    const double pipe = pi * 10 * 390;
    const double pipeI = DiscInertia(400) - DiscInertia(380);
    // Outer corners of radius 30, inner ones of radius 20.
    const double roundBox = RoundedRectangleArea(300, 400, 30) - RoundedRectangleArea(280, 380, 20);
    const double roundBoxIx = RoundedRectangleInertia(300, 400, 30) - RoundedRectangleInertia(280, 380, 20);
    const double roundBoxIy = RoundedRectangleInertia(400, 300, 30) - RoundedRectangleInertia(380, 280, 20);
    // Open shapes count plates in shear over their full outer length, as in 2·200·20 = 8000 for
    // the H. Boxes leave the corners out: 2·20·280 = 11200 and 2·10·360 = 7200. Hence the box that
    // is all corners has the area of the pipe but not its shear area, which is half the area.
    const HandValues cases[] = {
        {"H", Area(HSteel, 400, 200, 20, 10), 11600, weak, strong, k * 4000, k * 8000},
        {"I", iSteel, 11600, strong, weak, k * 8000, k * 4000},
        {"T", Area(ISteel, 200, 400, 20, 10), 7800, teeIx, Inertia(20, 200) + Inertia(380, 10), k * 4000, k * 4000, 0,
         teeY},
        {"L", Area(LSteel, 100, 100, 10, 10), 1900, angleI, angleI, k * 1000, k * 1000, angleC, angleC},
        {"channel", Area(Channel, 80, 200, 10, 10), 3400, Inertia(80, 200) - Inertia(70, 180), channelIy, k * 1600,
         k * 2000, 35 * 1600.0 / 3400},
        {"plate", Area(Plate, 300, 0, 0, 20), 6000, 2e5, 4.5e7, k * 6000, 0},
        {"box", Area(Box, 300, 400, 20, 10, AreaFlag::SquareCorners), 19200, Inertia(300, 400) - Inertia(280, 360),
         Inertia(400, 300) - Inertia(360, 280), k * 11200, k * 7200},
        {"box that is all corners", Area(Box, 400, 400, 10, 190), pipe, pipeI, pipeI, k * 7600, k * 7600},
        {"box with round corners", Area(Box, 300, 400, 10, 20), roundBox, roundBoxIx, roundBoxIy, k * 5600, k * 7600},
        {"pipe", Area(Pipe, 0, 400, 10), pipe, pipeI, pipeI, pipe / 2, pipe / 2},
        {"rolled H", Placed(Rolled(kRolledH), 0, 0, 90), 7228, 1.7e7, 5.03e7, k * 2400, k * 4896},
        {"rolled angle", Rolled(kRolledAngle), 1900, 1.8e6, 1.8e6, k * 1000, k * 1000, 23.684, 23.684},
        {"rolled channel, turned over", Placed(Rolled(kRolledChannel), 0, 0, 180), 3400, 1.9313e7, 1.9036e6, k * 1600,
         k * 2000, -16.471},
    };
    for (const HandValues& hand : cases) ExpectHandValues(hand, kEs, kGs);
}

TEST(SectionAnalysis, WebsAndFillingsHaveTheirOwnMaterials) {
    BasicArea box = Area(Box, 300, 400, 20, 10, {AreaFlag::SquareCorners, AreaFlag::Concrete});
    // For a box, secondId is the material of the webs; the flanges keep the other steel. The areas
    // are 12000 for the flanges, 7200 for the webs and 280·360 = 100800 for the filling.
    box.secondId = kWebSteel;
    const Section section = Analyzed({box}, {CountSteel, ReduceConcrete});
    // The filling is already net of the tube around it, so ReduceConcrete must not take the steel
    // off again.
    EXPECT_EQ(section.netAreaFactor, 1);
    EXPECT_CLOSE(section.EA, kEs * 12000 + kEw * 7200 + kEc * 100800);
    EXPECT_CLOSE(section.EIx,
                 kEs * (Inertia(300, 400) - Inertia(300, 360)) + kEw * Inertia(20, 360) + kEc * Inertia(280, 360));
    EXPECT_CLOSE(section.GAy, k * (kGw * 7200 + kGc * 100800));
    EXPECT_CLOSE(section.unitWeight, 24e-6 * 100800 + 77e-6 * 19200);
}

// Bars count at their own places and weigh nothing of their own; a filling has the concrete's moduli and weight.
// All sums are about the centroid.
TEST(SectionAnalysis, BarsAndFillingsMatchHandValues) {
    const double Ac = 240000;  // a 400 x 600 rectangle with a cover of 50: corner bars at (±150, ±250)
    const double IxC = Inertia(400, 600);
    const double IyC = Inertia(600, 400);
    BasicArea column = Placed(Area(BarsAlongY, 0, 0, 0, 100), 100, 0);
    column.barCount2 = 3;  // at y = 0, 100 and 200, and their mirror images at x = -100
    column.SetReflection(BarReflection::AboutY);
    // The first and last places of a full circle coincide, so eight bars must be 45 degrees apart,
    // not 360/7.
    BasicArea arc = Area(BarCircumference, 300, 300, 0, 360);
    arc.barCount1 = 8;  // a full circle: no bar twice
    const double pipeSteel = pi * 10 * 390;
    const double pipeFilling = pi * 190 * 190;
    const double pipeSteelI = DiscInertia(400) - DiscInertia(380);
    const double boxSteel = RoundedRectangleArea(300, 400, 30) - RoundedRectangleArea(280, 380, 20);
    const double boxFilling = RoundedRectangleArea(280, 380, 20);
    const double boxSteelIx = RoundedRectangleInertia(300, 400, 30) - RoundedRectangleInertia(280, 380, 20);
    const double boxFillingIx = RoundedRectangleInertia(280, 380, 20);
    const double boxFillingIy = RoundedRectangleInertia(380, 280, 20);
    const double boxSteelIy = RoundedRectangleInertia(400, 300, 30) - RoundedRectangleInertia(380, 280, 20);
    const Flags<AreaFlag> filled{AreaFlag::Concrete};
    // Sums are split by material. Bars add to EA, EI and GJ but not to GAx or GAy, so the shear
    // terms of the reinforced cases hold concrete alone.
    const struct {
        const char* name;
        std::vector<BasicArea> areas;
        double rebarArea, unitWeight, EA, EIx, EIy, GJ, GAx, GAy;
        double centroidX = 0, centroidY = 0;
    } cases[] = {
        // Six bars of 500 at (0, ±150) and (±150, ±250), two bars of 200 at (±150, ±250/3) on each side.
        {"four sides, bars along them",
         {WithBars(Concrete(Rectangle, 400, 600, AreaFlag::FourSideBars), {3, 2})},
         3800,
         24e-6 * Ac,
         kEc * Ac + kEs * 3800,
         kEc * IxC + kEs * (6 * 500 * 62500 + 4 * 200 * 62500 / 9.0),
         kEc * IyC + kEs * (4 * 500 * 22500 + 4 * 200 * 22500),
         kGc * (IxC + IyC) + kGs * (6 * 500 * 62500 + 4 * 200 * 62500 / 9.0 + 4 * 500 * 22500 + 4 * 200 * 22500),
         kGc * k * Ac,
         kGc * k * Ac},
        // Corner bars of 500; of 200 at (±50, ±250) in the rows and (±150, ±150) in the columns.
        {"four sides, bars near the corners",
         {WithBars(Concrete(Rectangle, 400, 600, AreaFlag::FourSideBars), {4, 2}, 100)},
         3600,
         24e-6 * Ac,
         kEc * Ac + kEs * 3600,
         kEc * IxC + kEs * (4 * 500 * 62500 + 4 * 200 * 62500 + 4 * 200 * 22500),
         kEc * IyC + kEs * (4 * 500 * 22500 + 4 * 200 * 2500 + 4 * 200 * 22500),
         kGc * (IxC + IyC) + kGs * (4 * 500 * 85000 + 4 * 200 * 65000 + 4 * 200 * 45000),
         kGc * k * Ac,
         kGc * k * Ac},
        // n bars on a ring of radius d: n·d²/2 about either axis.
        {"ring of a circle",
         {WithBars(Concrete(Circle, 0, 600), {8})},
         4000,
         24e-6 * pi * 90000,
         kEc * pi * 90000 + kEs * 4000,
         kEc * DiscInertia(600) + kEs * 500 * 8 * 62500 / 2,
         kEc * DiscInertia(600) + kEs * 500 * 8 * 62500 / 2,
         kGc * 2 * DiscInertia(600) + kGs * 500 * 8 * 62500,
         kGc * 0.9 * pi * 90000,
         kGc * 0.9 * pi * 90000},
        {"bars mirrored about the y axis",
         {column},
         600,
         0,
         kEs * 600,
         kEs * 100 * 2 * 20000,
         kEs * 100 * 60000,
         kGs * 100 * 100000,
         0,
         0,
         0,
         100},
        {"bars round a circle",
         {arc},
         800,
         0,
         kEs * 800,
         kEs * 100 * 8 * 90000 / 2,
         kEs * 100 * 8 * 90000 / 2,
         kGs * 100 * 8 * 90000,
         0,
         0},
        {"filled pipe",
         {Area(Pipe, 0, 400, 10, 0, filled)},
         0,
         24e-6 * pipeFilling + 77e-6 * pipeSteel,
         kEs * pipeSteel + kEc * pipeFilling,
         kEs * pipeSteelI + kEc * DiscInertia(380),
         kEs * pipeSteelI + kEc * DiscInertia(380),
         2 * (kGs * pipeSteelI + kGc * DiscInertia(380)),
         kGs * pipeSteel / 2 + kGc * 0.9 * pipeFilling,
         kGs * pipeSteel / 2 + kGc * 0.9 * pipeFilling},
        {"filled box with round corners",
         {Area(Box, 300, 400, 10, 20, filled)},
         0,
         24e-6 * boxFilling + 77e-6 * boxSteel,
         kEs * boxSteel + kEc * boxFilling,
         kEs * boxSteelIx + kEc * boxFillingIx,
         kEs * boxSteelIy + kEc * boxFillingIy,
         kGs * (boxSteelIx + boxSteelIy) + kGc * (boxFillingIx + boxFillingIy),
         k * (kGs * 5600 + kGc * boxFilling),
         k * (kGs * 7600 + kGc * boxFilling)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without ReduceConcrete the concrete counts at its gross area, although bars take up some
        // of it.
        const Section section = Analyzed(c.areas, {AboutCentroid, CountRebar, CountSteel});
        EXPECT_CLOSE(section.rebarArea, c.rebarArea);
        EXPECT_CLOSE(section.unitWeight, c.unitWeight);
        EXPECT_CLOSE(section.EA, c.EA);
        EXPECT_CLOSE(section.EIx, c.EIx);
        EXPECT_CLOSE(section.EIy, c.EIy);
        EXPECT_CLOSE(section.GJ, c.GJ);
        EXPECT_CLOSE(section.GAx, c.GAx);
        EXPECT_CLOSE(section.GAy, c.GAy);
        EXPECT_CLOSE(section.centroidX, c.centroidX);
        EXPECT_CLOSE(section.centroidY, c.centroidY);
    }
}

TEST(SectionAnalysis, AHollowIsSubtracted) {
    // A concrete shape without the Concrete flag is a hole. Taking 40000 at y = 160 out of 360000
    // moves the centroid to -40000·160/320000 = -20, so the hole lies 180 from it.
    const Section section = Analyzed({Concrete(Square, 0, 600), Placed(Area(Square, 0, 200), 0, 160)});
    EXPECT_CLOSE(section.concreteArea, 320000);
    EXPECT_CLOSE(section.centroidY, -20);
    EXPECT_CLOSE(section.EIx, kEc * (1.08e10 + 360000.0 * 400 - Inertia(200, 200) - 40000.0 * 180 * 180));
    EXPECT_CLOSE(section.GAx, kGc * k * 320000);

    const Section notched = Analyzed({Concrete(Square, 0, 600), Area(Triangle, 300, 300)});
    EXPECT_CLOSE(notched.concreteArea, 315000);
    // The hole's shear area is subtracted with the triangle's own factor: 300000 - 30000 = 270000,
    // not 5/6 of the net area.
    EXPECT_CLOSE(notched.GAy, kGc * (k * 360000 - 45000 * 2.0 / 3));
}

TEST(SectionAnalysis, UnevenBarsActWhereTheyLie) {
    // 2000 mm² at y = -250 and 400 mm² at y = +250.
    const BasicArea beam = WithBars(Concrete(Rectangle, 300, 600), {4, 2});
    const Section section = Analyzed({beam}, {AboutCentroid, CountRebar});
    const double EA = kEc * 180000 + kEs * 2400;
    // The 400 mm² at the top cancel as much at the bottom, leaving 1600 mm² at -250. Weighted by
    // the moduli this gives a centroid at about -16.1.
    const double centroid = -kEs * 1600 * 250 / EA;
    EXPECT_CLOSE(section.rebarArea, 2400);
    EXPECT_CLOSE(section.centroidY, centroid);
    EXPECT_CLOSE(section.EIx, kEc * 5.4e9 + kEs * 2400 * 250 * 250 - EA * centroid * centroid);

    // Symmetry pins the centroid to the axis although the bars are uneven.
    EXPECT_EQ(Analyzed({beam}, {AboutCentroid, CountRebar, SymmetricAboutX}).centroidY, 0);
    EXPECT_CLOSE(Analyzed({beam}).EIx, kEc * 5.4e9);
}

TEST(SectionAnalysis, OptionsChooseWhatCounts) {
    const std::vector<BasicArea> areas{WithBars(Concrete(Square, 0, 600), {8}), Rolled(kRolledH)};
    const Section plain = Analyzed(areas, {});
    EXPECT_CLOSE(plain.EA, kEc * 360000);
    // The totals take in the bars and the steel shape even when no option counts them: 8·500 +
    // 7228 = 11228.
    EXPECT_CLOSE(plain.totalEA, kEc * 360000 + kEs * 11228);

    Section reduced = Analyzed(areas, {CountSteel, ReduceConcrete});
    // The concrete loses the place of the bars too, although CountRebar is off. The unit weight
    // below is different: it takes off the 7228 of the steel shape alone.
    const double net = (360000 - 11228) / 360000.0;
    EXPECT_CLOSE(reduced.EIx, net * kEc * 1.08e10 + kEs * 5.03e7);
    EXPECT_CLOSE(reduced.GJ, net * kGc * 2.16e10 + kGs * 6.73e7);
    EXPECT_CLOSE(reduced.unitWeight, 24e-6 * (360000 - 7228) + 77e-6 * 7228);

    reduced.options.Set({EIGiven, UnitWeightGiven});
    // An arbitrary value that the analysis would not produce, so finding it again proves that the
    // given results were kept. The factors below must not scale it either.
    reduced.EIx = reduced.unitWeight = 7;
    reduced.kf = reduced.ka = 0.5f;
    Analyze(reduced);
    EXPECT_EQ(reduced.EIx, 7);
    EXPECT_EQ(reduced.unitWeight, 7);
    EXPECT_CLOSE(reduced.EA, 0.5 * (net * kEc * 360000 + kEs * 7228));
    // The total ignores both the given EIx and the factors of 0.5. Of the eight bars, six lie at
    // ±250 and give the 3000 mm²; the other two lie on the axis.
    EXPECT_CLOSE(reduced.totalEIx, net * kEc * 1.08e10 + kEs * (5.03e7 + 3000 * 250 * 250));
}

TEST(SectionAnalysis, SlabsAndWallsHaveRulesOfTheirOwn) {
    const Section tee = Analyzed({Concrete(Rectangle, 300, 600), Placed(Concrete(Slab, 1200, 100), 0, 350)});
    // Beside other concrete a slab adds neither weight nor shear stiffness, so both values are
    // those of the 300 x 600 rectangle. Alone, it has its own weight.
    EXPECT_CLOSE(tee.unitWeight, 24e-6 * 180000);
    EXPECT_CLOSE(tee.GAx, kGc * 150000);
    EXPECT_CLOSE(Analyzed({Concrete(Slab, 1200, 100)}).unitWeight, 24e-6 * 120000);
    EXPECT_EQ(MultiSpringStiffnessRatio(tee, 300), 1);

    Section wall = Analyzed({Concrete(Wall, 1200, 100), Placed(Concrete(Square, 0, 200), 700, 0)});
    // The factors act on the wall and not on the square beside it: EA counts 0.5·120000 + 40000 =
    // 100000 and GAx counts 0.25·120000 + 40000 = 70000. The lighter wall also moves the centroid,
    // to 40000·700/100000 = 280.
    wall.ra = 0.5f;
    wall.rw = 0.25f;
    Analyze(wall);
    EXPECT_CLOSE(wall.EA, kEc * 100000);
    EXPECT_CLOSE(wall.centroidX, 280);
    EXPECT_CLOSE(wall.GAx, kGc * k * 70000);
    EXPECT_CLOSE(MultiSpringStiffnessRatio(wall, 400), 0.25);

    // A section that is one wall loses the opening's share of its length, whatever concrete area it has stored.
    Section single = Analyzed({Concrete(Wall, 1200, 100)});
    single.concreteArea = 100000;
    EXPECT_CLOSE(MultiSpringStiffnessRatio(single, 400), 1.0 / 3);
    single.concreteArea = 0;
    EXPECT_EQ(MultiSpringStiffnessRatio(single, 400), 1);
}

TEST(SectionAnalysis, AnEmptySectionHasNoNaN) {
    // HasConcrete is passed by hand because there is no area to derive it from. With
    // ReduceConcrete it asks for a net share of a concrete area of zero, which must come out as 1.
    // EXPECT_EQ also catches NaN, which equals nothing.
    const Section section = Analyzed({}, {AboutCentroid, HasConcrete, ReduceConcrete});
    EXPECT_EQ(section.netAreaFactor, 1);
    for (float value : {section.centroidX, section.EA, section.EIx, section.unitWeight}) EXPECT_EQ(value, 0);
}

TEST(Confinement, IsTheSteelRatioTimesItsTensileStrength) {
    BasicArea tied = Hooped(Concrete(Rectangle, 900, 700, AreaFlag::DiamondHoop));
    // The core is 800 x 600. One tie added to the hoop's two legs gives 3·800, two ties give
    // 4·600, and the diamond has four sides of √(400² + 300²) = 500, or 2·1000.
    tied.tiesX = 1;
    tied.tiesY = 2;
    BasicArea noHoops = Hooped(Concrete(Square, 0, 600));
    noHoops.hoopSpacing = 0;
    const Flags<AreaFlag> filled{AreaFlag::Concrete, AreaFlag::Confined};
    // Each ratio is steel volume over core volume, with the core inside the cover. A 600 square
    // has a core of 500, so 4·500/250000 = 0.008. A 200 square would reach 400/10000 = 0.04 but is
    // held to 0.018. Tubes need no hoops: their steel area over that of the filling is the ratio,
    // as in 1.004² - 1 for a pipe.
    const std::pair<BasicArea, double> ratios[] = {
        {Hooped(Concrete(Square, 0, 600)), 2000.0 / 250000},
        {Hooped(WithBars(Concrete(Square, 0, 600, AreaFlag::BarsConfine), {4})), 4000.0 / 250000},
        {Hooped(Concrete(Square, 0, 200)), 0.018},
        {tied, (3 * 800 + 4 * 600 + 2 * 1000.0) / 480000},
        {Hooped(Concrete(Circle, 0, 600)), 4.0 / 500},
        {Hooped(Concrete(Oval, 400, 600)), (800 + pi * 500) / (200000 + pi * 62500)},
        {Hooped(WithBars(Concrete(Wall, 2000, 400, AreaFlag::WallOuterLayers), {5, 4}, 200)), 4.0 / 300},
        {Hooped(WithBars(Concrete(Wall, 2000, 400), {5}, 200)), 0},
        {Hooped(Area(Square, 0, 600)), 0},
        {noHoops, 0},
        {Area(Pipe, 0, 1004, 2, 0, filled), 1.004 * 1.004 - 1},
        {Area(Box, 1002, 1004, 2, 1, filled | AreaFlag::SquareCorners), 1.002 * 1.004 - 1},
        {Area(Box, 1004, 1004, 2, 500, filled), 1.004 * 1.004 - 1},
    };
    for (const auto& [area, ratio] : ratios) EXPECT_CLOSE(Analyzed({area}).areas[0].hoopConfinement, 300 * ratio);
}

TEST(Confinement, CountsOnlyTheSeparateBarsInsideTheArea) {
    BasicArea row = Placed(Area(BarsAlongX, 0, 0, 200, 0, {AreaFlag::Bars, AreaFlag::BarsConfine}), 50, 100);
    row.barCount1 = 3;  // at x = 50, 250, 450
    // The reflections make 12 bars of the three. Those at x = ±450 lie outside the square, which
    // leaves eight of 100 mm² to add to the hoops' 2000. The ones at x = ±250 lie right on the
    // edge of the core and still count.
    row.SetReflection(BarReflection::AllThree);
    const Section section = Analyzed({Hooped(Concrete(Square, 0, 600)), row});
    EXPECT_CLOSE(section.areas[0].hoopConfinement, 300 * (2000.0 + 8 * 100) / 250000);
}

}  // namespace
}  // namespace kovra::test
