/*
 * Converts floating-point spots into whole-pixel drawing items and appends them to the sketch's
 * one list in call order. Lines, arcs, zigzags and arrow heads take the pen that is current at
 * that moment, so a painter has to choose the pen before it draws. Spots that are not finite are
 * filtered out here, which lets painters compute positions without checking them first.
 */
#include "main/hd/graphs/sketch.h"

#include <algorithm>

namespace kovra::app {
namespace {

// Expects a finite spot. The clamp keeps the cast to int in range, and truncation goes toward
// zero: 12.9 becomes 12 and -12.9 becomes -12.
ui::Pixel ToPixel(Spot spot) {
    const auto clamp = [](double v) {
        return static_cast<int>(std::trunc(std::clamp(v, -2 * ui::kPixelReach, 2 * ui::kPixelReach)));
    };
    return {clamp(spot.x), clamp(spot.y)};
}

}  // namespace

void HdSketch::Polyline(const std::vector<Spot>& spots) {
    HdPolyline run{pen_, {}};
    const auto flush = [&] {
        // A run of one point makes no line and is dropped, so A, B, none, C leaves just the line
        // from A to B.
        if (run.points.size() >= 2) items_.emplace_back(run);
        run.points.clear();
    };
    for (Spot spot : spots) {
        if (!spot.Valid()) {
            flush();
            continue;
        }
        run.points.push_back(ToPixel(spot));
    }
    flush();
}

void HdSketch::Label(std::string text, Spot at, HdAnchor anchor, int fontHeight, ui::Rgb colour) {
    if (!at.Valid() || text.empty()) return;
    items_.emplace_back(HdText{std::move(text), ToPixel(at), anchor, fontHeight != 0 ? fontHeight : fh_, colour});
}

void HdSketch::Arc(Spot centre, int radius, Spot from, Spot to) {
    if (!centre.Valid() || !from.Valid() || !to.Valid() || radius <= 0) return;
    const ui::Pixel c = ToPixel(centre);
    const ui::Pixel f = ToPixel(from);
    const ui::Pixel t = ToPixel(to);
    // After truncation an end may share the centre's pixel, and then there is no ray to take an
    // angle from.
    if (f == c || t == c) return;
    items_.emplace_back(HdArc{pen_, c, radius, f, t});
}

void HdSketch::Zigzag(Spot from, Spot to, double size) {
    if (from.Valid() && to.Valid()) items_.emplace_back(HdZigzag{pen_, ToPixel(from), ToPixel(to), size});
}

void HdSketch::Arrow(Spot from, Spot to, double size) {
    Line(from, to);
    if (from.Valid() && to.Valid()) items_.emplace_back(HdArrowHead{pen_, ToPixel(from), ToPixel(to), size});
}

void HdSketch::PositiveLabels(Spot p, const std::string& d, const std::string& name, const std::string& f) {
    Label(d, {p.x - h_, double(Y0())});
    Label(name, {p.x - h_, p.y - fh_});
    Label(f, {double(X0() - fh_ - 4), p.y - h_});
}

void HdSketch::NegativeLabels(Spot p, const std::string& d, const std::string& name, const std::string& f) {
    Label(d, {p.x - h_, double(Y0() - fh_ - 4)});
    Label(name, {p.x - 4, p.y + 4});
    Label(f, {double(X0() + 8), p.y - h_});
}

void HdSketch::StiffnessArc(Spot q, Spot p, const std::string& label, int radius) {
    const int r = radius > 0 ? radius : W() / 32;
    Arc(q, r, {p.x, q.y}, p);
    if (p.x > q.x && p.y < q.y) {
        Label(label, {q.x + r, q.y - fh_});
    } else {
        Label(label, {q.x - r, q.y + 4}, HdAnchor::TopRight);
    }
}

Spot LineAtX(const HdSketch& sketch, double d0, double f0, double stiffness, double x) {
    return {x, sketch.YOf(f0 + (sketch.DAt(x) - d0) * stiffness)};
}

Spot ClippedLineAtX(const HdSketch& sketch, double d0, double f0, double stiffness, double x, double top,
                    double bottom) {
    Spot spot = LineAtX(sketch, d0, f0, stiffness, x);
    // A level line crosses no other row, and the division below needs a stiffness other than zero.
    if (!spot.Valid() || stiffness == 0) return spot;
    const double row = spot.y < top ? top : spot.y > bottom ? bottom : NAN;
    if (std::isnan(row)) return spot;
    // Solves the line for its deformation at the crossed row: from (2, 10) with stiffness 4, the
    // force 30 is met at 2 + 20 / 4 = 7.
    return {sketch.XOf(d0 + (sketch.FAt(row) - f0) / stiffness), row};
}

}  // namespace kovra::app
