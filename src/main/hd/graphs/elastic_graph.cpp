#include "formats/hd/elastic_models.h"
#include "main/hd/graphs/uniaxial_drawings.h"
#include "shared/text/number_text.h"

// The elastic U-type models: EL0 with its gap, EM0 with its turning points, and the schematic EL1, ET1 and EC1.

namespace kovra::app {
namespace {

using enum HdModel;

/// EL0 is drawn in forces over K0, so that a stiffness ratio is the slope of its branch.
void DrawEl0(const El0Hd& hd, HdSketch& s) {
    const int h = s.HalfFH();
    const double d0 = hd.gapEnd.positive;
    const double d0N = hd.gapEnd.negative;
    const double a = hd.gapRatio;
    const double aN = hd.negativeRatio;
    const Spot gN = s.At(d0N, a * d0N);
    const Spot g = s.At(d0, a * d0);
    s.Use(HdPen::Guide);
    if (d0N != 0) {
        if (a != 0) s.Line({gN.x, double(s.Y0())}, gN);
        s.Label("d0'", {gN.x - h - 8, double(s.Y0() - s.FH())});
    }
    if (d0 != 0) {
        if (a != 0) s.Line(g, {g.x, double(s.Y0())});
        s.Label("d0", {g.x - h, double(s.Y0())});
    }
    // The left end where the a' branch reaches the bottom row, the right one where the K0 branch reaches the top.
    Spot left{s.XOf(d0N + (s.FAt(s.H()) - a * d0N) / aN), double(s.H())};
    if (!(left.x >= 16)) left = LineAtX(s, d0N, a * d0N, aN, 16);
    Spot right{s.XOf(d0 + (s.FAt(16) - a * d0)), 16};
    if (!(right.x <= s.W())) right = LineAtX(s, d0, a * d0, 1, s.W());

    s.Use(HdPen::Thin);
    const int r = s.W() / 32;
    // Each stiffness arc turns from a short level leg at the branch's start to the branch itself.
    if (aN != 1.0 && (aN != a || !hd.HasGap())) {
        const Spot leg{gN.x - s.W() / 16, gN.y};
        s.Line(gN, leg);
        s.Arc(gN, r, leg, left);
        s.Label("a'K0", {gN.x - r, gN.y}, HdAnchor::TopRight);
    }
    if (a != 1) {
        const Spot leg{g.x + s.W() / 16, g.y};
        const int radius = a <= 1.5 ? r : s.W() / 16;
        s.Line(g, leg);
        s.Arc(g, radius, leg, right);
        s.Label("K0", {g.x + radius, a < 1 && d0 != 0 ? g.y - s.FH() : g.y});
    }
    if (a != 0 && d0 != 0) {
        // G has no pixel where the scale is not finite: then the arc, which needs one, is left out.
        const double span = g.Valid() ? g.x - s.X0() : 0;
        const int radius = a < 0.5 ? static_cast<int>(span / 3) : a < 1 ? static_cast<int>(span / 4) : r;
        s.Arc(s.Origin(), radius, {g.x, double(s.Y0())}, g);
        s.Label(a != 1 ? "aK0" : "K0", {double(s.X0() + radius), double(a < 1 ? s.Y0() : s.Y0() - s.FH())});
    }
    s.Use(HdPen::Curve);
    s.Polyline({left, gN, g, right});
}

void DrawEm0(const Em0Hd& hd, HdSketch& s) {
    const int h = s.HalfFH();
    const double k0 = hd.initialStiffness;
    const Spot d = s.At(hd.gapEnd.positive, 0);
    const Spot dN = s.At(hd.gapEnd.negative, 0);
    if (hd.gapEnd.negative != 0) s.Label("d0'", {dN.x - h - 8, double(s.Y0() - s.FH())});
    if (hd.gapEnd.positive != 0) s.Label("d0", {d.x - h, double(s.Y0())});

    std::vector<Spot> points[2];
    double last[2][2]{};  // the deformation and force of each side's last point
    int count = 0;
    for (Side side : kSides) {
        const int i = side == Side::Positive ? 0 : 1;
        last[i][0] = hd.gapEnd[side];
        points[i].push_back(side == Side::Positive ? d : dN);
    }
    for (int number = 1; hd.HasPoint(number); ++number) {
        count = number;
        for (Side side : kSides) {
            const int i = side == Side::Positive ? 0 : 1;
            const double f = hd.Point(number, side).force;
            last[i][0] += (f - last[i][1]) / (hd.Point(number - 1, side).ratio * k0);
            last[i][1] = f;
            points[i].push_back(s.At(last[i][0], f));
        }
    }
    s.Use(HdPen::Guide);
    if (count > 0) {
        s.Line(dN, d);
        for (int number = 1; number <= count; ++number) {
            const std::string name = "f" + std::to_string(number);
            const Spot p = points[0][static_cast<std::size_t>(number)];
            const Spot pN = points[1][static_cast<std::size_t>(number)];
            s.Line({double(s.X0()), p.y}, p);
            s.Label(name, {double(s.X0() - s.FH() - 4), p.y - h});
            s.Line({double(s.X0()), pN.y}, pN);
            s.Label(name + "'", {double(s.X0() + 4), pN.y - h});
        }
    }
    // The ends: on with the ratio beyond the last point, to the edge of the graph, or W/8 beyond the gap.
    const double beyond = hd.Point(count, Side::Positive).ratio * k0;
    const double beyondN = hd.Point(count, Side::Negative).ratio * k0;
    const double endX = count > 0 ? s.W() : d.x + s.W() / 8;
    const double endXN = count > 0 ? 32 : dN.x - s.W() / 8;
    points[0].push_back(ClippedLineAtX(s, last[0][0], last[0][1], beyond, endX, 16, 1e9));
    points[1].push_back(ClippedLineAtX(s, last[1][0], last[1][1], beyondN, endXN, -1e9, s.H()));

    s.Use(HdPen::Thin);
    const int r = s.W() / 32;
    const double k1 = hd.initialRatio.positive;
    const double k1N = hd.initialRatio.negative;
    s.Arc(d, r, {d.x + r, d.y}, points[0][1]);
    s.Label(k1 != 1 ? FormatNumber("\fK0", float(k1)) : "K0", {d.x + r + 8, double(s.Y0() - s.FH())});
    if (count > 0 || k1N != k1) {
        s.Arc(dN, r, {dN.x - r, dN.y}, points[1][1]);
        s.Label(k1N != 1 ? FormatNumber("\fK0", float(k1N)) : "K0", {dN.x - r, double(s.Y0())}, HdAnchor::TopRight);
    }
    s.Use(HdPen::Curve);
    s.Polyline(points[0]);
    s.Polyline(points[1]);
}

/// EL1, ET1 and EC1, without a scale: the initial branch rises two pixels a pixel.
void DrawLinearSchematic(const HdRecord& record, HdSketch& s) {
    const HdModel model = record.Model();
    const double x0 = s.X0(), y0 = s.Y0();
    const int w = s.W(), h = s.H();
    const int r = w / 32;
    const bool steep = h / 2 >= w;
    s.Use(HdPen::Thin);
    if (model == ET1) {
        s.Arc(s.Origin(), r, {x0 - r, y0}, {x0 - r, y0 + 2 * r});
        s.Label("K0", {x0 - s.FH() - r, y0 + 4});
    } else {
        s.Arc(s.Origin(), r, {x0 + r, y0}, {x0 + r, y0 - 2 * r});
        s.Label("K0", {x0 + r, y0 - s.FH()});
    }
    Spot start;
    if (model == EC1) {
        const double ratio = HdAs<Ec1Hd>(record).negativeRatio;
        if (ratio == 0) {
            start = {x0 - 3 * w / 8, y0};
        } else {
            const double e = (h / 4) / ratio;
            if (e >= w / 2) {
                const double drop = ui::PixelOffset(w, ratio).value_or(0);
                start = {x0 - w / 2, y0 + drop};
                s.Label("AK0", {x0 - w / 4, y0 + std::trunc(drop / 2)});
            } else {
                start = {x0 - std::trunc(e), y0 + h / 2};
                s.Label("AK0", {x0 - 2 * s.FH() - std::trunc(e / 2), y0 + h / 4});
            }
        }
    } else {
        start = steep ? Spot{x0 - w / 2, y0 + w} : Spot{x0 - h / 4, y0 + h / 2};
    }
    const Spot end = model == ET1 ? Spot{x0 + 3 * w / 8, y0}
                     : steep      ? Spot{x0 + w / 2, y0 - w}
                                  : Spot{x0 + h / 4, y0 - h / 2};
    s.Use(HdPen::Curve);
    s.Polyline({start, s.Origin(), end});
}

}  // namespace

void DrawElasticModel(const HdRecord& record, HdSketch& sketch) {
    switch (record.Model()) {
        case EL0: return DrawEl0(HdAs<El0Hd>(record), sketch);
        case EM0: return DrawEm0(HdAs<Em0Hd>(record), sketch);
        default: return DrawLinearSchematic(record, sketch);
    }
}

}  // namespace kovra::app
