#pragma once

#include <optional>

#include "formats/hd/soil_models.h"
#include "shared/hysteresis/rule.h"

// The geometry of SGA: its virgin skeleton, the degraded copy of it, and where reloading meets them.
namespace kovra {

/// Four stretches: the elastic line, the lines after cracking and after yield, and the flat one of `Stage::Ultimate`.
class SoilSkeleton {
public:
    static SoilSkeleton Virgin(const SgaHd& hd, const SgaState& state);
    /// The copy that starts at the state's origin, its forces and stiffnesses scaled by the state's factors.
    static SoilSkeleton Degraded(const SgaHd& hd, const SgaState& state);

    /// The line of a stretch, through the point at which it starts.
    const Line& LineOf(Stage stage) const { return lines_[static_cast<int>(stage)]; }
    HdPoint Start(Stage stage) const { return LineOf(stage).through; }
    /// The point of a stretch's line that has this force.
    HdPoint PointAt(Stage stage, float force) const { return {force, LineOf(stage).DeformationAt(force)}; }
    /// The elastic line is carried on below its start.
    float ForceAt(float deformation) const;
    bool IsBelow(HdPoint point) const { return point.force > ForceAt(point.deformation); }

private:
    std::array<Line, 4> lines_{};
};

/// The end of a reloading line, and the stretch on which the state goes on from there.
struct SoilTarget {
    HdPoint point{};
    Stage stage{};
    bool virgin{};  ///< the stretch is one of the virgin skeleton, not of the degraded one
};

/// Where a line that ends at its own point leaves the virgin skeleton below it, if it does. A descending line is
/// looked at from `start` on.
std::optional<SoilTarget> ClipToVirginSkeleton(const SoilSkeleton& virgin, const Line& line, float start);

/// What reloading across a gap aims at: the point of the degraded skeleton that answers to the furthest the soil has
/// been pressed or, with `BoundedByVirginCurve`, a point of the virgin skeleton where that is lower.
SoilTarget ChooseSoilTarget(const SgaHd& hd, const SgaState& state);

}  // namespace kovra
