/*
 * Builds loads along a line from point forces and linear pieces, then cuts, maps or samples them.
 * Load terms are first brought to the model's units, and the ramped and triangular shapes are
 * broken down into linear pieces. AddForce and AddLinear drop what is empty, so the other methods
 * can pass on degenerate parts without testing them. Between, Mapped and AsForces leave the load
 * itself unchanged and return a new one.
 */
#include "kv1/loads/span_load.h"

#include <algorithm>
#include <cmath>

namespace kovra::kv1 {
namespace {

/// Three-point Gauss quadrature: exact for a linear intensity times a cubic.
void AppendGaussForces(const SpanLoad::Piece& piece, double from, double to, std::vector<SpanLoad::Force>& forces) {
    // The intensity is read from the whole piece even when only a part is integrated. A uniform
    // intensity of 9 from 0 to 2 gives forces of 5, 8 and 5, which add up to 18.
    const double half = (to - from) / 2;
    const double outer = std::sqrt(0.6);
    for (const auto& [point, weight] :
         {std::pair(-outer, 5.0 / 9), std::pair(0.0, 8.0 / 9), std::pair(outer, 5.0 / 9)}) {
        const double at = from + half * (1 + point);
        forces.push_back({at, half * weight * piece.IntensityAt(at)});
    }
}

}  // namespace

SpanLoad SpanLoad::OfTerm(const LoadEntry& term, double length, UnitScale scale) {
    const double toLength = scale.length;
    const auto stretch = [&](double start, double intensity1, double intensity2, double end) {
        const double toIntensity = scale.force / toLength;
        // A term gives its end as a distance from the far end of the member: with a length of 6, a
        // start of 1 and an end of 2, all in model units, the piece runs from 1 to 4.
        return Piece{start * toLength, length - end * toLength, intensity1 * toIntensity, intensity2 * toIntensity};
    };
    SpanLoad load;
    if (term.type == LoadType::Point) {
        const auto& point = term.As<PointLoad>();
        load.AddForce(point.start * toLength, double{point.value} * scale.force);
    } else if (term.type == LoadType::Linear) {
        const auto& linear = term.As<LinearLoad>();
        load.AddRamped(stretch(linear.start, linear.intensity1, linear.intensity2, linear.end), linear.ramp1 * toLength,
                       linear.ramp2 * toLength);
    } else if (term.type == LoadType::Trapezoid) {
        const auto& [start, intensity, ramp, end] = term.As<TrapezoidLoad>();
        load.AddRamped(stretch(start, intensity, intensity, end), ramp * toLength, ramp * toLength);
    } else if (term.type == LoadType::Triangles) {
        const auto& [start, intensity, force, end] = term.As<TriangleLoad>();
        const Piece whole = stretch(start, intensity, intensity, end);
        load.AddTriangles(whole.from, whole.to, term.PanelCount(), whole.intensity1, double{force} * scale.force);
    }
    // A term of another type leaves the load empty.
    return load;
}

void SpanLoad::AddForce(double at, double value) {
    if (value != 0) forces.push_back({at, value});
}

void SpanLoad::AddLinear(const Piece& piece) {
    // Dropping pieces without length also protects IntensityAt, which divides by the length.
    if (piece.to > piece.from && (piece.intensity1 != 0 || piece.intensity2 != 0)) pieces.push_back(piece);
}

void SpanLoad::AddRamped(const Piece& whole, double ramp1, double ramp2) {
    // A ramp of 0 makes an empty piece, which AddLinear drops. Together the ramps must fit into
    // the whole, or they would overlap: from 0 to 6, ramps of 1 and 2 leave 1 to 4 for the middle.
    AddLinear({whole.from, whole.from + ramp1, 0, whole.intensity1});
    AddLinear({whole.from + ramp1, whole.to - ramp2, whole.intensity1, whole.intensity2});
    AddLinear({whole.to - ramp2, whole.to, whole.intensity2, 0});
}

void SpanLoad::AddTriangles(double from, double to, int count, double height, double force) {
    const double width = (to - from) / count;
    for (int i = 0; i < count; ++i) {
        const double start = from + i * width;
        AddLinear({start, start + width / 2, 0, height});
        AddLinear({start + width / 2, start + width, height, 0});
        // Forces stand only between triangles, not at the outer ends: three triangles from 0 to 6
        // peak at 1, 3 and 5, with forces at 2 and 4.
        if (i > 0) AddForce(start, force);
    }
}

SpanLoad SpanLoad::Between(double from, double to) const {
    SpanLoad part;
    for (const Force& force : forces) {
        // The half-open range keeps a force on a shared boundary from counting in both
        // neighbouring parts. Positions are not shifted.
        if (force.at >= from && force.at < to) part.forces.push_back(force);
    }
    for (const Piece& piece : pieces) {
        const double start = std::max(piece.from, from);
        const double end = std::min(piece.to, to);
        if (end > start) part.AddLinear({start, end, piece.IntensityAt(start), piece.IntensityAt(end)});
    }
    return part;
}

SpanLoad SpanLoad::Mapped(double from, double to, double length) const {
    // The two positions must differ. Nothing is clipped: what lies outside them lands outside 0 to
    // length.
    const double stretch = length / (to - from);
    const auto place = [&](double at) { return (at - from) * stretch; };
    SpanLoad mapped;
    for (const Force& force : forces) mapped.AddForce(place(force.at), force.value);
    for (const Piece& piece : pieces) {
        // Dividing by the stretch keeps the resultant: mapping 2 to 6 onto a length of 8 stretches
        // by 2, so an intensity of 10 over 4 becomes 5 over 8, and both make 40.
        const double intensity1 = piece.intensity1 / std::abs(stretch);
        const double intensity2 = piece.intensity2 / std::abs(stretch);
        // A reversed mapping swaps the ends along with their intensities, since AddLinear would
        // drop a piece that runs backwards.
        mapped.AddLinear(stretch > 0 ? Piece{place(piece.from), place(piece.to), intensity1, intensity2}
                                     : Piece{place(piece.to), place(piece.from), intensity2, intensity1});
    }
    return mapped;
}

std::vector<SpanLoad::Force> SpanLoad::AsForces(std::span<const double> breaks) const {
    std::vector<double> cuts(breaks.begin(), breaks.end());
    // The loop below moves forward from cut to cut, so it needs them in ascending order.
    std::ranges::sort(cuts);
    std::vector<Force> all = forces;
    for (const Piece& piece : pieces) {
        double from = piece.from;
        for (double cut : cuts) {
            // Skips cuts outside the piece or on its ends, and repeated ones: breaks at 4, 2 and 4
            // cut a piece from 0 to 6 into three parts, which give nine forces.
            if (cut <= from || cut >= piece.to) continue;
            AppendGaussForces(piece, from, cut, all);
            from = cut;
        }
        AppendGaussForces(piece, from, piece.to, all);
    }
    return all;
}

}  // namespace kovra::kv1
