#pragma once

#include <span>
#include <vector>

#include "formats/load_entries.h"
#include "formats/units.h"

namespace kovra::kv1 {

/// Parallel loads along a line: forces at points, and pieces over which the intensity varies linearly.
struct SpanLoad {
    struct Force {
        double at{};
        double value{};
    };
    struct Piece {
        double from{}, to{};
        double intensity1{}, intensity2{};

        double IntensityAt(double at) const {
            return intensity1 + (intensity2 - intensity1) * (at - from) / (to - from);
        }
    };

    std::vector<Force> forces;
    std::vector<Piece> pieces;

    /// A term other than a moment on a member of this length; `scale` takes the term to the model's units.
    static SpanLoad OfTerm(const LoadEntry& term, double length, UnitScale scale);

    bool IsEmpty() const { return forces.empty() && pieces.empty(); }

    void AddForce(double at, double value);
    void AddLinear(const Piece& piece);
    /// Rises from 0 over `ramp1`, runs from the first intensity to the second, and falls to 0 over `ramp2`.
    void AddRamped(const Piece& whole, double ramp1, double ramp2);
    /// Equal triangles side by side, and a force wherever two of them meet.
    void AddTriangles(double from, double to, int count, double height, double force = 0);

    /// The part between two positions; a force at `to` is not part of it.
    SpanLoad Between(double from, double to) const;
    /// The same resultants, with the position `from` moved to 0 and `to` moved to `length`. `to` may lie before `from`.
    SpanLoad Mapped(double from, double to, double length) const;

    /// Forces that have the same effect as the load on anything whose influence line is a cubic between the `breaks`.
    std::vector<Force> AsForces(std::span<const double> breaks = {}) const;
};

}  // namespace kovra::kv1
