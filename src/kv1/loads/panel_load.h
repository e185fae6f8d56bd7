#pragma once

#include <array>

#include "formats/load_blocks.h"
#include "kv1/loads/span_load.h"

// The plan axes X and Y are 0 and 1, and so are the two sides of a panel along each: at its first frame and at its
// second. Corner (x side, y side) has the number x side + 2 · y side. All loads are along Z.

namespace kovra::kv1 {

/// A floor load on one rectangular panel, in the model's units.
struct FloorPanel {
    FloorPanel(const LoadItem& item, UnitScale scale, std::array<double, 2> panelSpans);

    std::array<double, 2> spans;
    std::array<std::array<double, 2>, 2> margins{};  ///< [axis][side]: unloaded
    std::array<int, 2> subBeams{};                   ///< how many run along each axis
    double areaLoad;
    double subBeamLoad;  ///< per length
    bool toCorners;      ///< "/n"
    bool hasMargins;
    bool marginsAreOffsets;  ///< the floor goes on over them to the edges; otherwise they are openings

    double LoadedLength(int axis) const { return spans[axis] - margins[axis][0] - margins[axis][1]; }
    bool IsLoaded() const { return LoadedLength(0) > 0 && LoadedLength(1) > 0; }
    /// Without the sub-beams.
    double Load() const { return LoadedLength(0) * LoadedLength(1) * areaLoad; }
    double Centroid(int axis) const { return margins[axis][0] + LoadedLength(axis) / 2; }
    /// The fraction of a load at the centroid that the lever rule gives to one side.
    double Lever(int axis, int side) const {
        return side == 1 ? Centroid(axis) / spans[axis] : 1 - Centroid(axis) / spans[axis];
    }
    /// A corner's part of `Load` by the lever rule.
    double LeverShare(int corner) const { return Load() * Lever(0, corner % 2) * Lever(1, corner / 2); }
    double SubBeamWeight() const { return subBeamLoad * (subBeams[0] * spans[0] + subBeams[1] * spans[1]); }
};

/// What a panel hands to its supports.
struct PanelReactions {
    /// [axis that the edge runs along][side of the other axis], with positions from the first frame.
    std::array<std::array<SpanLoad, 2>, 2> edges;
    std::array<double, 4> corners{};
};

/// Shares out the load of a panel that `IsLoaded`. The reactions have the force and the moment of the load.
PanelReactions DistributePanelLoad(const FloorPanel& panel);

}  // namespace kovra::kv1
