/*
 * Converts between sections in model units and pixels on the screen, in both directions.
 * LargestExtents finds what one common scale has to hold, and Fit sets that against the
 * DrawingFrame to give the SectionView through which points and grid steps are turned into pixels.
 * DragBounds gives the box of an area under that view, and ApplyAreaDrag works back from the
 * dragged box to the area, so both need the same view. Pixel y grows down and model y up, hence
 * the opposite signs of the y terms.
 */
#include "main/section/section_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shared/section/bar_layout.h"

namespace kovra::app {
namespace {

constexpr int kLeftMargin = 48;
constexpr int kTopMargin = 80;

double MillimetresPerUnit(UnitPair modelUnits) {
    return LengthRatio(modelUnits.length, kMillimetre);
}

}  // namespace

void PixelBox::Add(ui::Pixel pixel) {
    left = std::min(left, pixel.x);
    right = std::max(right, pixel.x);
    top = std::min(top, pixel.y);
    bottom = std::max(bottom, pixel.y);
}

// Neither side of the frame falls below 128 pixels, so Fit has room to scale into: a panel 305
// wide ends at 177, one of 304 or less at 176, even if that lies beyond its own edge.
PixelBox DrawingFrame(int width, int height) {
    return {kLeftMargin, kTopMargin, kLeftMargin + 256 < width ? width - 128 : 176,
            kTopMargin + 192 < height ? height - 64 : 208};
}

SectionExtents LargestExtents(const SectionDataBlock& block, const MT_table& table, UnitPair modelUnits) {
    SectionExtents largest;
    for (const Section& section : block.sections) {
        const SectionBounds bounds = ComputeBounds(section.areas, table);
        largest.width = std::max(largest.width, bounds.Width());
        largest.height = std::max(largest.height, bounds.Height());
    }
    // Sections of bars alone have no box: they are drawn at the scale of an empty block.
    if (largest.width > 0 || largest.height > 0) return largest;
    const double mm = MillimetresPerUnit(modelUnits);
    return {1000 / mm, 800 / mm};
}

int GridSpacingFor(SectionExtents largest, UnitPair modelUnits) {
    const double g = std::max(largest.width, largest.height) * MillimetresPerUnit(modelUnits) / 20;
    if (!(g > 10)) return 10;
    // The decade stops at the power of ten at or below g, and the cap keeps 10 * decade within an
    // int. An extent of 900 mm gives g = 45, decade 10 and leading 4.5, so 50; 1200 mm gives 60
    // and 6, so 100.
    int decade = 10;
    while (g >= 10.0 * decade && decade < 100'000'000) decade *= 10;
    const double leading = g / decade;  // 1 <= leading < 10
    if (leading > 5) return 10 * decade;
    if (leading > 2) return 5 * decade;
    if (leading > 1) return 2 * decade;
    return decade;
}

SectionView SectionView::Fit(const SectionBounds& bounds, SectionExtents largest, double zoomPercent,
                             const PixelBox& frame) {
    double fitted = 1;
    bool any = false;
    // The first positive extent replaces the initial 1 instead of being compared with it, or the
    // fit could never exceed one pixel per unit. A frame of 400 by 300 and extents of 800 by 300
    // give 0.5 and 1, so 0.5 holds.
    const auto limit = [&](double pixels, double extent) {
        if (!(extent > 0)) return;
        fitted = any ? std::min(fitted, pixels / extent) : pixels / extent;
        any = true;
    };
    limit(frame.Width(), largest.width);
    limit(frame.Height(), largest.height);
    SectionView view;
    view.scale = zoomPercent * 0.01 * fitted;
    if (!std::isfinite(view.scale) || view.scale <= 0) view.scale = 1;
    const int centreX = (frame.left + frame.right) / 2;
    const int centreY = (frame.top + frame.bottom) / 2;
    view.map.originX = centreX - ui::PixelOffset((bounds.minX + bounds.maxX) / 2, view.scale).value_or(0);
    view.map.originY = centreY + ui::PixelOffset((bounds.minY + bounds.maxY) / 2, view.scale).value_or(0);
    const int leftEdge = view.map.originX + ui::PixelOffset(bounds.minX, view.scale).value_or(0);
    // Only the left edge is held: a section too wide for the frame runs over on the right.
    if (leftEdge < frame.left) view.map.originX += frame.left - leftEdge;
    view.map.scaleX = view.map.scaleY = view.scale;
    return view;
}

ui::Pixel SectionView::PixelOf(SectionPoint point) const {
    return map.At(point.x, point.y).value_or(ui::Pixel{map.originX, map.originY});
}

std::optional<int> SectionView::GridStep(int spacingMillimetres, UnitPair modelUnits) const {
    const auto step = ui::PixelOffset(spacingMillimetres / MillimetresPerUnit(modelUnits), scale);
    if (!step || *step < 1) return std::nullopt;
    return step;
}

PixelBox DragBounds(const BasicArea& area, const MT_table& table, const SectionView& view) {
    std::vector<SectionPoint> points;
    if (area.IsConcreteShape()) points = ConcreteOutline(area, table, 100, false).Points();
    if (area.IsSteelShape()) points = SteelOutline(area, table).Points();
    if (area.Shape() == AreaShape::BarCircumference) {
        points = {{area.x0 - area.dim1, area.y0 - area.dim2}, {area.x0 + area.dim1, area.y0 + area.dim2}};
    } else if (area.IsBarLayout()) {
        for (const BarGroup& group : LayOutBars(area))
            points.insert(points.end(), group.positions.begin(), group.positions.end());
    }
    if (points.empty()) points.push_back({area.x0, area.y0});
    const ui::Pixel first = view.PixelOf(points.front());
    PixelBox box{first.x, first.y, first.x, first.y};
    for (const SectionPoint p : points) box.Add(view.PixelOf(p));
    if (area.IsBarLayout()) {
        // A row of bars is taken hold of 8 pixels round its bars, across the row as well.
        box = {box.left - 8, box.top - 8, box.right + 8, box.bottom + 8};
    }
    return box;
}

namespace {

/// The new B and D of an area whose drawn box is stretched by w across and h up the screen.
std::pair<double, double> Stretched(const BasicArea& area, double w, double h) {
    const double degrees = std::fmod(double{area.angle}, 360.0);
    const double B = area.dim1, D = area.dim2;
    // Quarter turns are taken apart so that B and D scale by exactly w or h, without the rounding
    // of sine and cosine.
    if (degrees == 0 || std::abs(degrees) == 180) return {B * w, D * h};
    if (std::abs(degrees) == 90 || std::abs(degrees) == 270) return {B * h, D * w};
    const double a = degrees * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    // B lies along (c, s) and D along (-s, c), so each grows by the stretched length of its unit
    // vector: at 30 degrees with w = 2 and h = 1, B by 1.80 and D by 1.32.
    return {B * std::hypot(w * c, h * s), D * std::hypot(w * s, h * c)};
}

}  // namespace

bool ApplyAreaDrag(BasicArea& area, AreaDrag drag, const PixelBox& bounds, const PixelBox& frame,
                   const SectionView& view) {
    if (frame == bounds || view.scale <= 0) return false;
    const BasicArea before = area;
    // Shapes other than concrete are moved even on Resize, and then only the shift of the top left
    // corner counts.
    if (drag == AreaDrag::Move || !area.IsConcreteShape()) {
        area.x0 = static_cast<float>(area.x0 + (frame.left - bounds.left) / view.scale);
        area.y0 = static_cast<float>(area.y0 - (frame.top - bounds.top) / view.scale);
    } else {
        if (bounds.Width() <= 0 || bounds.Height() <= 0) return false;
        const double w = double(frame.Width()) / bounds.Width();
        const double h = double(frame.Height()) / bounds.Height();
        // The origin keeps its place within the box: the centre of most shapes, the right angle of a triangle.
        const double originX = view.map.originX + area.x0 * view.scale;
        const double originY = view.map.originY - area.y0 * view.scale;
        // With a box from 100 to 200, its origin at 150 and a frame from 100 to 300, w is 2 and
        // the origin goes to 200; at scale 0.5 those 50 pixels add 100 to x0.
        const double newX = frame.left + (originX - bounds.left) * w;
        const double newY = frame.top + (originY - bounds.top) * h;
        area.x0 = static_cast<float>(area.x0 + (newX - originX) / view.scale);
        area.y0 = static_cast<float>(area.y0 - (newY - originY) / view.scale);
        const auto [B, D] = Stretched(area, w, h);
        area.dim1 = static_cast<float>(B);
        area.dim2 = static_cast<float>(D);
    }
    // Compared after rounding to float, so a shift too small for the stored value counts as no
    // change.
    return area.x0 != before.x0 || area.y0 != before.y0 || area.dim1 != before.dim1 || area.dim2 != before.dim2;
}

}  // namespace kovra::app
