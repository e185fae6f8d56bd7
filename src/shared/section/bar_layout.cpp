/*
 * Works out where the bars of an area lie, grouped by bar id, and from that their total
 * cross-section. LayOutBars has the positions computed in the area's own axes by a function for
 * its shape, drops groups without bars, moves the rest to section axes, and then adds the mirror
 * images of a bar layout. Concrete shapes are laid out about their centre, with the cover measured
 * from the face to the bar centres; bar layouts start from their own reference point. BarAreaOf
 * counts the same positions, so the sum agrees with the layout.
 */
#include "shared/section/bar_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kovra {
namespace {

using std::numbers::pi;
using Points = std::vector<SectionPoint>;

// `more` must be a different vector from `points`, as insert cannot take its range from the vector
// it grows.
void Append(Points& points, const Points& more) {
    points.insert(points.end(), more.begin(), more.end());
}

/// The i-th of `count` places spread evenly from +half to -half, both ends included; a single one is at 0.
double Spread(double half, int i, int count) {
    // The test keeps a count of 1 from dividing by zero. Half 200 and count 5 give 200, 100, 0,
    // -100, -200. Callers that need just the places between the ends pass their count plus 2 and
    // start at i = 1.
    return count > 1 ? half - 2 * half * i / (count - 1) : 0;
}

/// Two sets of bars: as two groups, or as one when they are of the same bar.
std::vector<BarGroup> Grouped(BarGroup first, BarGroup second) {
    // Either set may be empty here; LayOutBars removes such groups later.
    if (first.barId != second.barId) return {std::move(first), std::move(second)};
    Append(first.positions, second.positions);
    return {std::move(first)};
}

/// Bars spread evenly round a square of half side `half`, one of them in each corner.
Points RoundASquare(double half, int count) {
    Points points;
    const int perSide = count / 4;
    for (int j = 0; j < perSide; ++j) {
        // Each side takes its starting corner and leaves the far one to the next side, hence one
        // place more than is used. Half 100 and count 8 give m = 100, the four corners, then m =
        // 0, the four side middles.
        const double m = Spread(half, j, perSide + 1);
        Append(points, {{m, half}, {-m, -half}, {-half, m}, {half, -m}});
    }
    return points;
}

Points SquareBars(const BasicArea& area) {
    const double d = area.dim2 / 2.0 - area.Cover();
    // Without a spacing the bars are spread evenly; with one they are set off from the corners.
    if (area.BarSpacing() == 0) return RoundASquare(d, area.barCount1);
    Points points;
    // Step 0 gives the four corners and each further step eight bars, so a count of 12 takes one
    // step and 20 takes two.
    for (int j = 0; j <= area.barCount1 / 8; ++j) {
        const double a = d - j * double{area.BarSpacing()};
        Append(points, {{-a, d}, {a, d}, {-a, -d}, {a, -d}});
        // Skipped at step 0, where these points would be the corners again and double their bars.
        if (j > 0) Append(points, {{-d, a}, {-d, -a}, {d, a}, {d, -a}});
    }
    return points;
}

// In the three arrangements of a rectangle, `corner` is where its upper right corner bar lies or would lie.

std::vector<BarGroup> LayeredBars(const BasicArea& area, SectionPoint corner) {
    const auto addRow = [&](BarGroup& group, int count, double y) {
        for (int i = 0; i < count; ++i) group.positions.push_back({Spread(corner.x, i, count), y});
    };
    // Distance of the inner layers from the centre line: a corner at y = 210 with spacing 40 puts
    // rows at 210 and 170, above and below.
    const double inner = corner.y - area.BarSpacing();
    BarGroup top{area.secondId, {}};
    BarGroup bottom{area.barId, {}};
    // Counts 2 and 4 are the outer and inner rows at the top, counts 1 and 3 those at the bottom.
    // A row with one bar has it in the middle, and a count of zero adds nothing.
    addRow(top, area.barCount2, corner.y);
    addRow(top, area.barCount4, inner);
    addRow(bottom, area.barCount1, -corner.y);
    addRow(bottom, area.barCount3, -inner);
    return Grouped(top, bottom);
}

// With `barCount2` a four-side rectangle has `barCount1` bars at the top and at the bottom and `barCount2` between
// them on each side. Without it, `barCount1` is the number of all its bars.

std::vector<BarGroup> BarsNearCorners(const BasicArea& area, SectionPoint corner) {
    const auto [ex, ey] = corner;
    const double spacing = area.BarSpacing();
    // Steps are counted from each corner. With barCount2, a row of 6 includes its two corners and
    // needs 2 steps from either end. Without it, 12 bars in all are 4 corners and one step along
    // both rows and columns.
    const int rowSteps = area.barCount2 != 0 ? area.barCount1 / 2 - 1 : area.barCount1 / 8;
    // barCount2 leaves out the corners, so half of it is the number of steps from each end: 4
    // gives 2.
    const int columnSteps = area.barCount2 != 0 ? area.barCount2 / 2 : area.barCount1 / 8;
    BarGroup others{area.secondId, {}};
    for (int j = 1; j <= rowSteps; ++j) {
        const double a = ex - j * spacing;
        Append(others.positions, {{-a, ey}, {a, ey}, {-a, -ey}, {a, -ey}});
    }
    for (int j = 1; j <= columnSteps; ++j) {
        const double a = ey - j * spacing;
        Append(others.positions, {{-ex, a}, {-ex, -a}, {ex, a}, {ex, -a}});
    }
    // The corners take barId and the bars between them secondId.
    return Grouped(others, {area.barId, {{-ex, ey}, {-ex, -ey}, {ex, ey}, {ex, -ey}}});
}

std::vector<BarGroup> BarsAlongSides(const BasicArea& area, SectionPoint corner) {
    const bool sidesGiven = area.barCount2 != 0;
    // Without barCount2 the total is shared evenly among the sides: 12 bars give 2 in each column
    // and 4 in each row, and 2 * 2 + 2 * 4 = 12.
    const int perColumn = sidesGiven ? area.barCount2 : area.barCount1 / 4 - 1;
    const int perRow = sidesGiven ? area.barCount1 : area.barCount1 / 4 + 1;
    BarGroup columns{sidesGiven ? area.secondId : area.barId, {}};
    for (int j = 1; j <= perColumn; ++j) {
        // The two end places are skipped because the rows already hold the corner bars.
        const double y = Spread(corner.y, j, perColumn + 2);
        Append(columns.positions, {{-corner.x, y}, {corner.x, y}});
    }
    BarGroup rows{area.barId, {}};
    for (int i = 0; i < perRow; ++i) {
        const double x = Spread(corner.x, i, perRow);
        Append(rows.positions, {{x, corner.y}, {x, -corner.y}});
    }
    return Grouped(columns, rows);
}

std::vector<BarGroup> RectangleBars(const BasicArea& area) {
    // The cover is taken off both half dimensions, which gives the centre of the corner bar.
    const SectionPoint corner{area.dim1 / 2.0 - area.Cover(), area.dim2 / 2.0 - area.Cover()};
    if (!area.Has(AreaFlag::FourSideBars)) return LayeredBars(area, corner);
    return area.BarSpacing() != 0 ? BarsNearCorners(area, corner) : BarsAlongSides(area, corner);
}

/// Layers of a slab or wall at the given heights, centred, the two bars alternating along each.
std::vector<BarGroup> Layers(const BasicArea& area, const std::vector<double>& heights, std::uint16_t firstBar,
                             std::uint16_t secondBar) {
    // With equal ids all bars go to the first group and the second stays empty, which WallBars
    // relies on when it takes the front one.
    std::vector<BarGroup> groups{{firstBar, {}}, {secondBar, {}}};
    for (int i = 0; i < area.barCount1; ++i) {
        // Centres the row about 0: 4 bars at a spacing of 200 lie at -300, -100, 100 and 300.
        const double x = (i - (area.barCount1 - 1) / 2.0) * area.BarSpacing();
        BarGroup& group = groups[firstBar == secondBar ? 0 : i % 2];
        for (double y : heights) group.positions.push_back({x, y});
    }
    return groups;
}

// The first flag found decides; with none set there are two layers, at top and bottom.
std::vector<double> SlabLayerHeights(const BasicArea& area) {
    const double outer = area.dim2 / 2.0 - area.Cover();
    if (area.Has(AreaFlag::SlabCentreBars)) return {0};
    if (area.Has(AreaFlag::SlabTopBars)) return {outer};
    if (area.Has(AreaFlag::SlabBottomBars)) return {-outer};
    return {outer, -outer};
}

std::vector<BarGroup> WallBars(const BasicArea& area) {
    if (!area.Has(AreaFlag::WallOuterLayers)) return Layers(area, {0}, area.barId, area.secondId);
    const double outer = area.dim2 / 2.0 - area.Cover();
    std::vector<double> heights{outer, -outer};
    std::vector<double> middleHeights;
    // Middle layers divide the depth between the outer ones evenly. With the outer layers at 80
    // and -80, one lies at 0 and two lie at about 26.7 and -26.7.
    for (int i = 1; i <= area.MiddleLayers(); ++i) {
        (area.HasMiddleBar() ? middleHeights : heights).push_back(Spread(outer, i, area.MiddleLayers() + 2));
    }
    std::vector<BarGroup> groups = Layers(area, heights, area.barId, area.secondId);
    // Without a bar of their own the middle layers are among `heights`, and this group is empty
    // until LayOutBars drops it. With one, it is not merged, so two groups may carry the same bar
    // id.
    groups.push_back(Layers(area, middleHeights, area.MiddleBarId(), area.MiddleBarId()).front());
    return groups;
}

Points CircleBars(const BasicArea& area) {
    const double radius = area.dim2 / 2.0 - area.Cover();
    if (area.Has(AreaFlag::BarsInSquare)) return RoundASquare(radius, area.barCount1);
    Points points;
    for (int i = 0; i < area.barCount1; ++i) {
        // Dividing by the full count keeps the last bar from falling on the first, which lies on
        // the positive x axis.
        const double angle = 2 * pi * i / area.barCount1;
        points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return points;
}

Points OvalBars(const BasicArea& area) {
    const double half = area.dim1 / 2.0;
    const double radius = area.dim2 / 2.0 - area.Cover();
    Points points;
    for (int i = 0; i < area.barCount1; ++i) {
        // The right-hand arc runs from its top to its bottom, both included, about a centre at x =
        // half; each bar is repeated on the left. Three bars lie at 90, 0 and -90 degrees, and a
        // single one at 0.
        const double angle = Spread(pi / 2, i, area.barCount1);
        const SectionPoint right{half + radius * std::cos(angle), radius * std::sin(angle)};
        Append(points, {{-right.x, right.y}, right});
    }
    for (int i = 1; i <= area.barCount2; ++i) {
        // The ends of the straight edges belong to the arcs, so just the places between them are
        // used.
        const double x = Spread(half, i, area.barCount2 + 2);
        Append(points, {{x, radius}, {x, -radius}});
    }
    for (int i = 1; i <= area.barCount3; ++i) {
        // Bars on the two lines across the depth where the arcs meet the straight part, again
        // without the ends.
        const double y = Spread(radius, i, area.barCount3 + 2);
        Append(points, {{half, y}, {-half, y}});
    }
    return points;
}

// The first bar is at the area's own origin, not centred. With one column or one row the spacing
// in that direction is multiplied by 0 and has no effect.
Points MatrixBars(const BasicArea& area, int columns, int rows) {
    Points points;
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) points.push_back({i * double{area.dim3}, j * double{area.dim4}});
    }
    return points;
}

// Both steps apply to each bar, so the line slopes by dim4 over dim3.
Points LineBars(const BasicArea& area) {
    Points points;
    for (int i = 0; i < area.barCount1; ++i) points.push_back({i * double{area.dim3}, i * double{area.dim4}});
    return points;
}

Points CircumferenceBars(const BasicArea& area) {
    const double swept = area.dim4;
    // A full turn has as many gaps as bars, since its end meets its start: 4 bars lie at 0, 90,
    // 180 and 270. A part of a turn has bars at both ends: 3 over 90 lie at 0, 45 and 90. The
    // minimum of 1 lets a single bar pass without dividing by zero.
    const int gaps = swept >= 360 ? area.barCount1 : std::max(area.barCount1 - 1, 1);
    Points points;
    for (int i = 0; i < area.barCount1; ++i) {
        const double angle = (area.dim3 + swept * i / gaps) * pi / 180;
        // dim1 and dim2 are the half axes of an ellipse, and a circle when equal.
        points.push_back({area.dim1 * std::cos(angle), area.dim2 * std::sin(angle)});
    }
    return points;
}

// Positions here do not yet include the area's origin and angle. A shape without a case has no
// bars and gives an empty list.
std::vector<BarGroup> BarsInOwnAxes(const BasicArea& area) {
    const auto oneGroup = [&](Points points) { return std::vector<BarGroup>{{area.barId, std::move(points)}}; };
    switch (area.Shape()) {
        case AreaShape::Square: return oneGroup(SquareBars(area));
        case AreaShape::Rectangle: return RectangleBars(area);
        case AreaShape::Slab: return Layers(area, SlabLayerHeights(area), area.barId, area.secondId);
        case AreaShape::Wall: return WallBars(area);
        case AreaShape::Circle: return oneGroup(CircleBars(area));
        case AreaShape::Oval: return oneGroup(OvalBars(area));
        case AreaShape::SingleBar: return oneGroup(MatrixBars(area, 1, 1));
        case AreaShape::BarsAlongX: return oneGroup(MatrixBars(area, area.barCount1, 1));
        case AreaShape::BarsAlongY: return oneGroup(MatrixBars(area, 1, area.barCount2));
        case AreaShape::BarMatrix: return oneGroup(MatrixBars(area, area.barCount1, area.barCount2));
        case AreaShape::BarLine: return oneGroup(LineBars(area));
        case AreaShape::BarCircumference: return oneGroup(CircumferenceBars(area));
        default: return {};
    }
}

/// The mirrors are the section's axes, not the area's.
void AddMirroredCopies(Points& points, BarReflection reflection) {
    const auto wanted = [&](BarReflection copy) { return reflection == copy || reflection == BarReflection::AllThree; };
    // Runs over a copy, because push_back may move the elements of `points`, and so that the new
    // images are not mirrored in turn.
    for (const auto [x, y] : Points(points)) {
        if (wanted(BarReflection::AboutY)) points.push_back({-x, y});
        if (wanted(BarReflection::AboutX)) points.push_back({x, -y});
        if (wanted(BarReflection::AboutOrigin)) points.push_back({-x, -y});
    }
}

}  // namespace

std::vector<BarGroup> LayOutBars(const BasicArea& area) {
    if (!area.Has(AreaFlag::Bars) && !area.IsBarLayout()) return {};
    std::vector<BarGroup> groups = BarsInOwnAxes(area);
    // Callers can then count on every group having at least one position.
    std::erase_if(groups, [](const BarGroup& group) { return group.positions.empty(); });
    for (BarGroup& group : groups) {
        // Moving to section axes must come before mirroring; in the other order the copies would
        // be mirrored about the area's own axes.
        for (SectionPoint& position : group.positions) position = ToSectionAxes(area, position);
        if (area.IsBarLayout()) AddMirroredCopies(group.positions, area.Reflection());
    }
    return groups;
}

double BarAreaOf(const BasicArea& area, const MT_table& table) {
    double sum = 0;
    for (const BarGroup& group : LayOutBars(area)) {
        // Counts are taken per group, so a bar id that occurs in two groups is still summed in
        // full. An area without bars gives 0.
        sum += static_cast<double>(group.positions.size()) * table.rebars.at(group.barId).area;
    }
    return sum;
}

}  // namespace kovra
