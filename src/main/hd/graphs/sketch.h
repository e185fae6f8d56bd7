#pragma once

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "main/hd/graphs/graph.h"

// What the HD graph painters draw with. A spot is a pixel position, or none (both coordinates NaN) where a value or
// a scale was not finite; arithmetic on a spot that is none keeps it none, and whatever is drawn through it is left
// out there: a polyline breaks, a text or an arc is skipped.

namespace kovra::app {

struct Spot {
    double x = NAN;
    double y = NAN;

    bool Valid() const { return std::isfinite(x) && std::isfinite(y); }
    Spot Moved(double dx, double dy) const { return {x + dx, y + dy}; }
};

class HdSketch {
public:
    explicit HdSketch(const HdGraphLayout& layout)
        : layout_(layout), map_(layout.Map()), h_(layout.fontHeight / 2), fh_(layout.fontHeight) {}

    const HdGraphLayout& Layout() const { return layout_; }
    int W() const { return layout_.width; }
    int H() const { return layout_.height; }
    int X0() const { return layout_.originX; }
    int Y0() const { return layout_.originY; }
    int FH() const { return fh_; }
    int HalfFH() const { return h_; }
    double Key(int index) const { return layout_.keys[static_cast<std::size_t>(index)]; }
    Spot Origin() const { return {double(X0()), double(Y0())}; }

    /// The pixel of a value pair (deformation, force) by the kit's whole-pixel map.
    Spot At(double d, double f) const {
        const auto pixel = map_.At(d, f);
        return pixel ? Spot{double(pixel->x), double(pixel->y)} : Spot{};
    }
    double XOf(double d) const {
        const auto x = map_.X(d);
        return x ? double(*x) : NAN;
    }
    double YOf(double f) const {
        const auto y = map_.Y(f);
        return y ? double(*y) : NAN;
    }
    /// The deformation and force at a pixel column and row.
    double DAt(double x) const { return map_.HorizontalAt(x); }
    double FAt(double y) const { return map_.VerticalAt(y); }

    void Use(HdPen pen) { pen_ = pen; }
    HdPen Pen() const { return pen_; }

    void Polyline(const std::vector<Spot>& spots);
    void Polyline(std::initializer_list<Spot> spots) { Polyline(std::vector<Spot>(spots)); }
    void Line(Spot a, Spot b) { Polyline({a, b}); }
    /// The two guide lines from the deformation axis up or down to the point and across to the force axis.
    void Projections(Spot p) { Polyline({Spot{p.x, double(Y0())}, p, Spot{double(X0()), p.y}}); }

    void Label(std::string text, Spot at, HdAnchor anchor = HdAnchor::TopLeft, int fontHeight = 0, ui::Rgb colour = 0);
    /// The arc of radius `radius` about `centre`, counterclockwise from the ray through `from` to that through `to`.
    void Arc(Spot centre, int radius, Spot from, Spot to);
    void Mark(HdMark mark) { items_.emplace_back(mark); }
    void Zigzag(Spot from, Spot to, double size);
    /// A line with an arrow head of length `size` at its end.
    void Arrow(Spot from, Spot to, double size);

    /// The label rule of a positive point named `name`: the deformation text below the axis, the letter above the
    /// point, the force text left of the force axis.
    void PositiveLabels(Spot p, const std::string& d, const std::string& name, const std::string& f);
    /// Of a negative point: above the axis, below the point, right of the force axis.
    void NegativeLabels(Spot p, const std::string& d, const std::string& name, const std::string& f);

    /// A stiffness arc about `q` toward `p`, of radius W/32 unless given, with its label.
    void StiffnessArc(Spot q, Spot p, const std::string& label, int radius = 0);

    std::vector<HdItem> Take() { return std::move(items_); }

private:
    const HdGraphLayout& layout_;
    ui::PixelMap map_;
    int h_;
    int fh_;
    HdPen pen_ = HdPen::Thin;
    std::vector<HdItem> items_;
};

/// The point at pixel column x of the line through (d0, f0) of slope `stiffness`, force per deformation.
Spot LineAtX(const HdSketch& sketch, double d0, double f0, double stiffness, double x);
/// The same point, but where the line leaves the graph above the row `top` or below the row `bottom` first, the
/// point where it crosses that row.
Spot ClippedLineAtX(const HdSketch& sketch, double d0, double f0, double stiffness, double x, double top,
                    double bottom);

}  // namespace kovra::app
