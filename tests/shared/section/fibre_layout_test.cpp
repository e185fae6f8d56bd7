/*
 * Checks where bars are placed in a section and how the section is cut into fibres. The bar tests
 * compare positions and total area with values worked by hand. The fibre tests first run a section
 * through Analyzed, then pass it with the material table to LayOutFibres, and compare group sizes,
 * or sums over the fibres, with what is expected. The order of groups matters there: in a hooped
 * section bars come first, then cover, then core.
 */
#include "shared/section/fibre_layout.h"

#include <gmock/gmock.h>

#include "sample_sections.h"
#include "shared/section/bar_layout.h"

namespace kovra::test {
namespace {

using enum AreaShape;
using enum SectionOption;
using testing::ElementsAre;

std::vector<std::size_t> GroupSizes(const FibreLayout& layout) {
    std::vector<std::size_t> sizes;
    for (const FibreGroup& group : layout.groups) sizes.push_back(group.positions.size());
    return sizes;
}

/// Bars that lie in the first quadrant or on its edges, rounded to millimetres: bar, x, y.
std::vector<std::array<long, 3>> FirstQuadrant(const BasicArea& area) {
    std::vector<std::array<long, 3>> bars;
    for (const BarGroup& group : LayOutBars(area)) {
        for (const auto [x, y] : group.positions) {
            // The margin keeps bars on an axis, whose coordinate may come out slightly below zero
            // by rounding.
            if (x > -0.1 && y > -0.1) bars.push_back({group.barId, std::lround(x), std::lround(y)});
        }
    }
    return bars;
}

TEST(BarLayout, PlacesEveryArrangement) {
    const BasicArea fourSides = Concrete(Rectangle, 500, 700, AreaFlag::FourSideBars);
    const BasicArea wall = Concrete(Wall, 1000, 400, AreaFlag::WallOuterLayers);
    BasicArea arc = Area(BarCircumference, 200, 100, 0, 180);
    arc.barCount1 = 3;
    BasicArea matrix = Placed(Area(BarMatrix, 0, 0, 10, 20), -5, 5, 90);
    matrix.barCount1 = matrix.barCount2 = 2;
    // Bar ids 0, 1 and 2 have areas of 100, 500 and 200. Twelve bars round a square of 700, 50 in
    // from its faces, leave gaps of 600 / 3 = 200, hence 300 and 100; a spacing of 60 gives 300
    // and 240 instead. In {4, 2, 2, 1} the top has 2 + 1 bars of id 2 and the bottom 4 + 2 of id
    // 1: 6 · 500 + 3 · 200 = 3600. The bottom ones lie outside the quadrant and show in the area
    // alone.
    const struct {
        BasicArea area;
        double barArea;
        std::vector<std::array<long, 3>> bars;
    } cases[] = {
        {WithBars(Concrete(Square, 0, 700), {12}), 6000, {{1, 300, 300}, {1, 100, 300}, {1, 300, 100}}},
        {WithBars(Concrete(Square, 0, 700), {12}, 60), 6000, {{1, 300, 300}, {1, 240, 300}, {1, 300, 240}}},
        {WithBars(Concrete(Rectangle, 500, 700), {4, 2, 2, 1}, 60), 3600, {{2, 200, 300}, {2, 0, 240}}},
        {WithBars(fourSides, {3, 2}), 3800, {{1, 200, 300}, {1, 0, 300}, {2, 200, 100}}},
        {WithBars(fourSides, {8}), 4000, {{1, 200, 300}, {1, 0, 300}, {1, 200, 0}}},
        {WithBars(fourSides, {4, 2}, 60), 3600, {{1, 200, 300}, {2, 140, 300}, {2, 200, 240}}},
        {WithBars(fourSides, {12}, 60), 3600, {{1, 200, 300}, {2, 140, 300}, {2, 200, 240}}},
        {WithBars(Concrete(Slab, 1000, 200, AreaFlag::SlabTopBars), {3}, 200), 1200, {{2, 0, 50}, {1, 200, 50}}},
        {WithBars(Concrete(Slab, 1000, 200, AreaFlag::SlabBottomBars), {3}, 200), 1200, {}},
        {WithBars(wall, {2, 1}, 200), 2100, {{2, 100, 150}, {2, 100, 0}}},
        {WithBars(wall, {2, 4, kBar100}, 200), 1800, {{2, 100, 150}, {0, 100, 50}}},
        {WithBars(Concrete(Circle, 0, 500), {6}), 3000, {{1, 200, 0}, {1, 100, 173}}},
        {WithBars(Concrete(Oval, 600, 500), {3, 1, 1}), 5000, {{1, 300, 200}, {1, 500, 0}, {1, 0, 200}, {1, 300, 0}}},
        {arc, 300, {{0, 200, 0}, {0, 0, 100}}},
        {matrix, 400, {{0, 5, 5}, {0, 5, 25}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(BarAreaOf(c.area, Table()), c.barArea);
        EXPECT_THAT(FirstQuadrant(c.area), testing::UnorderedElementsAreArray(c.bars));
    }
}

TEST(BarLayout, MirrorsAboutTheAxesOfTheSection) {
    BasicArea bar = Placed(Area(SingleBar, 0, 0), 100, 50);
    bar.SetReflection(BarReflection::AllThree);
    // The comparison includes the order: the bar itself, its mirror across the y axis, across the
    // x axis, then across both.
    const std::vector<SectionPoint> expected{{100, 50}, {-100, 50}, {100, -50}, {-100, -50}};
    EXPECT_EQ(LayOutBars(bar).at(0).positions, expected);
}

std::vector<BasicArea> EveryShape() {
    const Flags<AreaFlag> filled{AreaFlag::Concrete, AreaFlag::Confined};
    BasicArea unequalI = Area(ISteel, 200, 400, 20, 10);
    unequalI.hoopSpacing = 120;
    unequalI.secondId = kWebSteel;
    return {Concrete(Square, 0, 600),
            Hooped(WithBars(Concrete(Square, 0, 600), {12})),
            Hooped(WithBars(Concrete(Rectangle, 300, 700), {4, 2})),
            WithBars(Concrete(Slab, 1200, 200), {5}, 200),
            Hooped(WithBars(Concrete(Wall, 2000, 300, AreaFlag::WallOuterLayers), {6, 1}, 300)),
            Concrete(Triangle, 300, 600),
            Concrete(Circle, 0, 600),
            Hooped(Concrete(Circle, 0, 600)),
            Hooped(Concrete(Circle, 0, 220, AreaFlag::BarsInSquare)),
            Hooped(WithBars(Concrete(Oval, 500, 400), {3, 2})),
            Area(HSteel, 400, 200, 20, 10),
            unequalI,
            Area(LSteel, 150, 100, 12, 8),
            Area(Channel, 80, 200, 10, 8),
            Area(Plate, 300, 0, 0, 20),
            Area(Box, 300, 400, 20, 10, filled | AreaFlag::SquareCorners),
            Area(Box, 300, 400, 20, 50, filled),
            Area(Pipe, 0, 400, 10, 0, filled),
            Rolled(kRolledH),
            Rolled(kRolledChannel)};
}

// The fibres are summed point by point and the analysis uses closed forms, so each checks the other.
TEST(FibreLayout, KeepsEachShapesAreaAndConvergesToItsStiffness) {
    for (const BasicArea& area : EveryShape()) {
        SCOPED_TRACE(static_cast<int>(area.Shape()));
        // The offset and the turn of 25° put the shape away from the origin. With AboutCentroid
        // the fibres must come back centred, which the moment check below relies on.
        const Section section =
            Analyzed({Placed(area, 40, -70, 25)}, {AboutCentroid, CountRebar, CountSteel, ReduceConcrete});
        // A fibre counts as a point and lacks its own bending stiffness, so EI falls short until
        // the fibres are small: n equal strips of a rectangle miss 1/n² of it, 1.6 % for 8. Hence
        // the tolerance tightens from 8 % to 0.3 % as the refinement rises. EA has no such error
        // and must agree at both.
        for (const auto& [refinement, tolerance] : {std::pair{1, 0.08}, std::pair{8, 0.003}}) {
            const FibreLayout layout = LayOutFibres(section, Table(), refinement);
            double EA = 0, momentX = 0, momentY = 0, EIx = 0, EIy = 0;
            for (const FibreGroup& group : layout.groups) {
                const double stiffness = Table().materials[group.materialId].youngModulus * group.fibreArea;
                for (const auto [x, y] : group.positions) {
                    EA += stiffness;
                    momentX += stiffness * x;
                    momentY += stiffness * y;
                    EIx += stiffness * y * y;
                    EIy += stiffness * x * x;
                }
            }
            EXPECT_CLOSE(EA, section.EA);
            EXPECT_NEAR(std::hypot(momentX, momentY) / EA, 0, 0.001);
            EXPECT_WITHIN(EIx, section.EIx, tolerance);
            EXPECT_WITHIN(EIy, section.EIy, tolerance);
        }
    }
}

TEST(FibreLayout, CutsCoverAndCoreByTheSizeOfAFibre) {
    const auto sizes = [](const BasicArea& area) { return GroupSizes(LayOutFibres(Analyzed({area}), Table())); };
    // 50 fibres: sides of 84.9, 64.8, 75.2 and 27.6 mm.
    EXPECT_THAT(sizes(Hooped(WithBars(Concrete(Square, 0, 600), {12}))), ElementsAre(12, 4, 24, 36));
    // A core of 200 x 600 in fibres of 64.8 mm takes 3 x 9 = 27. The cover is one fibre thick,
    // with 4 corners and 2 · 3 = 6 and 2 · 9 = 18 along the sides.
    EXPECT_THAT(sizes(Hooped(Concrete(Rectangle, 300, 700))), ElementsAre(4, 6, 18, 27));
    EXPECT_THAT(sizes(Hooped(Concrete(Circle, 0, 600))), ElementsAre(28, 64));
    EXPECT_THAT(sizes(Hooped(Concrete(Circle, 0, 220))), ElementsAre(48, 36));
    // Fibres of 109.5 mm: 19 along the wall and 3 across it, of which its two covers take one. Without a cover
    // the wall is a core of its full thickness.
    BasicArea wall = Hooped(WithBars(Concrete(Wall, 2000, 300, AreaFlag::WallOuterLayers), {6}, 300));
    // Two bar groups of 6, then 2 · 19 fibres of cover and 2 · 19 of core; with no cover the core
    // takes 3 · 19 = 57.
    EXPECT_THAT(sizes(wall), ElementsAre(6, 6, 38, 38));
    wall.dim4 = 0;
    EXPECT_THAT(sizes(wall), ElementsAre(6, 6, 57));
    // 232 mm² each: 17.2 in a flange and 15.5 in the web.
    EXPECT_THAT(sizes(Area(HSteel, 400, 200, 20, 10)), ElementsAre(36, 16));

    const FibreLayout layout = LayOutFibres(Analyzed({Hooped(Concrete(Square, 0, 600))}), Table());
    EXPECT_EQ(layout.groups[1].kind, FibreKind::Concrete);
    EXPECT_EQ(layout.groups[2].kind, FibreKind::ConfinedConcrete);
    EXPECT_CLOSE(layout.groups[2].confinement, 2.4);
}

TEST(FibreLayout, AHollowRemovesConcreteAndReportsSteel) {
    // The turned hole spans x from -10 to 210 and y from -260 to 260. Fibre centres at x = 50 and
    // 150 and at y = ±50, ±150 and ±250 fall inside, so 64 - 12 = 52 remain. The island, 100 wide
    // about (100, 200), lies wholly within the hole, as does the bar at (100, 250) below.
    const BasicArea hole = Placed(Area(Rectangle, 520, 220), 100, 0, 90);
    const BasicArea island = Placed(Concrete(Square, 0, 100), 100, 200);
    const FibreLayout layout = LayOutFibres(Analyzed({Concrete(Square, 0, 800), hole, island}, {}), Table());
    // Of 8 x 8 fibres of 100 mm the hole takes 2 x 6, and the whole group of the island.
    EXPECT_THAT(GroupSizes(layout), ElementsAre(52));
    EXPECT_FALSE(layout.steelInHollow);

    const BasicArea bar = Placed(Area(SingleBar, 0, 0), 100, 250);
    EXPECT_TRUE(LayOutFibres(Analyzed({Concrete(Square, 0, 800), hole, bar}), Table()).steelInHollow);
}

TEST(FibreLayout, GivesUpOnAHollowThatLeavesAlmostNothing) {
    // The two squares differ by about 2 mm². A fiftieth of that, 0.04 mm² a fibre, would mean some
    // 25 million fibres over the full square, so the expected answer is the flag.
    const Section section = Analyzed({Concrete(Square, 0, 1000), Area(Square, 0, 999.999f)});
    EXPECT_TRUE(LayOutFibres(section, Table()).tooManyFibres);
}

}  // namespace
}  // namespace kovra::test
