#include "kv1/loads/panel_load.h"

#include <algorithm>
#include <cmath>

namespace kovra::kv1 {
namespace {

constexpr std::array kAxes{0, 1};
constexpr std::array kSides{0, 1};

int CornerOf(int axis, int side, int otherSide) {
    return axis == 0 ? side + 2 * otherSide : otherSide + 2 * side;
}

/// The distance between the sub-beams that cross an edge along `axis`.
double Spacing(const FloorPanel& panel, int axis) {
    return panel.spans[axis] / (panel.subBeams[1 - axis] + 1);
}

/// A load over the loaded part of an edge along `axis`.
SpanLoad::Piece OverLoadedLength(const FloorPanel& panel, int axis, double intensity) {
    return {panel.margins[axis][0], panel.spans[axis] - panel.margins[axis][1], intensity, intensity};
}

/// Each cell between the sub-beams sends a quarter of its load, as a triangle, to each of its sides. The sub-beams
/// pass theirs on to their ends, all alike.
void DistributeWholePanel(const FloorPanel& panel, PanelReactions& reactions) {
    const auto [nx, ny] = panel.subBeams;
    const double atSubBeam =
        nx + ny == 0 ? 0 : (2.0 * nx * ny / (nx + ny) + 1) * panel.Load() / (4 * (nx + 1) * (ny + 1));
    for (int axis : kAxes) {
        const double height = Spacing(panel, 1 - axis) / 2 * panel.areaLoad;
        for (SpanLoad& edge : reactions.edges[axis]) {
            edge.AddTriangles(0, panel.spans[axis], panel.subBeams[1 - axis] + 1, height, atSubBeam);
        }
    }
}

/// The two pairs of edges share the load as their lengths, and each pair by the lever rule.
void DistributeOffsetRectangle(const FloorPanel& panel, PanelReactions& reactions) {
    for (int axis : kAxes) {
        const double pairLoad = panel.Load() * panel.spans[axis] / (panel.spans[0] + panel.spans[1]);
        for (int side : kSides) {
            const double height = 2 * pairLoad * panel.Lever(1 - axis, side) / panel.LoadedLength(axis);
            const SpanLoad::Piece stretch = OverLoadedLength(panel, axis, height);
            reactions.edges[axis][side].AddTriangles(stretch.from, stretch.to, 1, height);
        }
    }
}

/// The load on an edge that the floor reaches, beside openings. A floor on three edges is divided at 45 degrees from
/// its corners, one on two adjacent edges along its diagonal, and one on two opposite edges in the middle.
void LoadEdgeBesideOpenings(const FloorPanel& panel, int axis, int side, SpanLoad& edge) {
    const bool oppositeCarries = panel.margins[1 - axis][1 - side] == 0;
    const bool startCarries = panel.margins[axis][0] == 0;
    const bool endCarries = panel.margins[axis][1] == 0;
    const double length = panel.LoadedLength(axis);
    const int carryingEnds = startCarries + endCarries;

    double depth = panel.LoadedLength(1 - axis) / (oppositeCarries ? 2 : 1);
    double ramp = length;
    if (carryingEnds == 2 || (carryingEnds == 1 && oppositeCarries))
        ramp = depth = std::min(depth, length / carryingEnds);
    edge.AddRamped(OverLoadedLength(panel, axis, depth * panel.areaLoad), startCarries ? ramp : 0,
                   endCarries ? ramp : 0);
}

void DistributeBesideOpenings(const FloorPanel& panel, PanelReactions& reactions) {
    for (int axis : kAxes) {
        for (int side : kSides) {
            if (panel.margins[1 - axis][side] == 0)
                LoadEdgeBesideOpenings(panel, axis, side, reactions.edges[axis][side]);
        }
    }
}

/// A panel with margins whose sub-beams all cross the edges along `axis`. The two edges that run beside the sub-beams
/// take a strip each, and the sub-beams take the rest.
class OneWayFloor {
public:
    OneWayFloor(const FloorPanel& panel, int axis, PanelReactions& reactions)
        : panel_(panel),
          axis_(axis),
          reactions_(reactions),
          span_(panel.spans[axis]),
          spacing_(Spacing(panel, axis)),
          perWidth_(panel.LoadedLength(1 - axis) * panel.areaLoad) {}

    void Distribute() {
        const double from = TakeStrip(0);
        const double to = span_ - TakeStrip(1);
        if (to <= from) return;

        // Between an opening and the nearest sub-beam there is no edge to take the load: the corners do.
        const double load = (to - from) * perWidth_;
        const double farShare = (from + to) / (2 * span_);
        if (IsOpening(0) && to < spacing_) {
            LoadCorners(0, (1 - farShare) * load);
            LoadSubBeam(spacing_, farShare * load);
        } else if (IsOpening(1) && span_ - from < spacing_) {
            LoadSubBeam(span_ - spacing_, (1 - farShare) * load);
            LoadCorners(1, farShare * load);
        } else {
            LoadSubBeams(from, to);
        }
    }

private:
    bool IsOpening(int side) const { return !panel_.marginsAreOffsets && panel_.margins[axis_][side] != 0; }

    /// Loads the edge on one side, and returns the distance from it at which the sub-beams take over.
    double TakeStrip(int side) {
        const double margin = panel_.margins[axis_][side];
        double reach = span_ - panel_.margins[axis_][1 - side];
        const double half = spacing_ / 2;
        // Behind an offset, an edge along X takes a strip only when that is the whole load.
        const bool nearEnough = axis_ == 0 ? margin < half : reach <= half;
        if (margin != 0 && !(panel_.marginsAreOffsets && nearEnough)) return margin;
        if (reach > half && (panel_.marginsAreOffsets || reach >= spacing_)) reach = half;
        reactions_.edges[1 - axis_][side].AddLinear(
            OverLoadedLength(panel_, 1 - axis_, (reach - margin) * panel_.areaLoad));
        return reach;
    }

    /// Each takes what lies within half a spacing of it, and the last one under the load takes the rest.
    void LoadSubBeams(double from, double to) {
        const int count = panel_.subBeams[1 - axis_];
        for (int k = 1; k <= count && from < to; ++k) {
            const double at = k * spacing_;
            if (from >= at + spacing_ / 2 && k < count) continue;
            const double end = at + spacing_ > to || k == count ? to : at + spacing_ / 2;
            LoadSubBeam(at, (end - from) * perWidth_);
            from = end;
        }
    }

    void LoadSubBeam(double at, double load) {
        for (int side : kSides) reactions_.edges[axis_][side].AddForce(at, load * panel_.Lever(1 - axis_, side));
    }

    void LoadCorners(int side, double load) {
        for (int other : kSides)
            reactions_.corners[CornerOf(axis_, side, other)] += load * panel_.Lever(1 - axis_, other);
    }

    const FloorPanel& panel_;
    int axis_;
    PanelReactions& reactions_;
    double span_;
    double spacing_;
    double perWidth_;  ///< the load on a strip of unit width along the sub-beams
};

/// With margins and sub-beams both ways, the ends of the sub-beams and the corners that the floor reaches share the
/// load inversely as their distances from its centroid.
void DistributeByDistance(const FloorPanel& panel, PanelReactions& reactions) {
    const auto nearness = [&](int axis, double at, int otherSide) {
        return 1 / std::hypot(at - panel.Centroid(axis), otherSide * panel.spans[1 - axis] - panel.Centroid(1 - axis));
    };
    const auto reaches = [&](int axis, int side) {
        const double margin = panel.margins[axis][side];
        return margin == 0 || (panel.marginsAreOffsets && margin < Spacing(panel, axis));
    };
    double sum = 0;
    for (int axis : kAxes) {
        for (int side : kSides) {
            for (int k = 1; k <= panel.subBeams[1 - axis]; ++k) {
                const double at = k * Spacing(panel, axis);
                reactions.edges[axis][side].AddForce(at, nearness(axis, at, side));
                sum += nearness(axis, at, side);
            }
        }
    }
    for (int corner = 0; corner < 4; ++corner) {
        if (!reaches(0, corner % 2) || !reaches(1, corner / 2)) continue;
        sum += reactions.corners[corner] = nearness(0, corner % 2 * panel.spans[0], corner / 2);
    }

    for (double& force : reactions.corners) force *= panel.Load() / sum;
    for (auto& pair : reactions.edges) {
        for (SpanLoad& edge : pair) {
            for (SpanLoad::Force& force : edge.forces) force.value *= panel.Load() / sum;
        }
    }
}

/// Handing a load to the nearest supports moves it. The moment that this takes from it, which the floor really passes
/// to the frame through the torsion of its edges, is put back as pairs of forces on the corners.
void RestoreMoment(const FloorPanel& panel, PanelReactions& reactions) {
    for (int axis : kAxes) {
        const double span = panel.spans[axis];
        double missing = panel.Load() * panel.Centroid(axis);
        for (int other : kSides) {
            missing -= span * reactions.corners[CornerOf(axis, 1, other)];
            for (const auto& [at, force] : reactions.edges[axis][other].AsForces()) missing -= at * force;
        }
        for (const SpanLoad::Force& force : reactions.edges[1 - axis][1].AsForces()) missing -= span * force.value;

        constexpr double kRounding = 1e-10;
        if (std::abs(missing) <= kRounding * std::abs(panel.Load()) * span) continue;
        for (int other : kSides) {
            const double force = missing / (2 * span);
            reactions.corners[CornerOf(axis, 0, other)] -= force;
            reactions.corners[CornerOf(axis, 1, other)] += force;
        }
    }
}

void AddSubBeamWeight(const FloorPanel& panel, PanelReactions& reactions) {
    for (int axis : kAxes) {
        for (int k = 1; k <= panel.subBeams[1 - axis]; ++k) {
            for (SpanLoad& edge : reactions.edges[axis]) {
                edge.AddForce(k * Spacing(panel, axis), panel.subBeamLoad * panel.spans[1 - axis] / 2);
            }
        }
    }
}

bool ReachesNoEdge(const FloorPanel& panel) {
    const auto bothSides = [&](int axis) { return panel.margins[axis][0] != 0 && panel.margins[axis][1] != 0; };
    return !panel.marginsAreOffsets && bothSides(0) && bothSides(1);
}

}  // namespace

FloorPanel::FloorPanel(const LoadItem& item, UnitScale scale, std::array<double, 2> panelSpans)
    : spans(panelSpans),
      areaLoad(double{item.floorLoad.areaLoad} * scale.Stress()),
      subBeamLoad(double{item.floorLoad.subBeamLoad} * scale.ForcePerLength()),
      toCorners(item.kind == LoadTarget::FloorToNodes),
      hasMargins(item.floorLoad.areaFlags.Has(FloorAreaFlag::Margins)),
      marginsAreOffsets(item.floorLoad.areaFlags.Has(FloorAreaFlag::MarginsAreOffsets)) {
    const FloorLoadEntry& load = item.floorLoad;
    for (int axis : kAxes) {
        const char code = axis == 0 ? load.xCode : load.yCode;
        subBeams[axis] = code == 0 ? 0 : code - '0';
        for (int side : kSides) margins[axis][side] = hasMargins ? load.margins[2 * axis + side] * scale.length : 0;
    }
}

PanelReactions DistributePanelLoad(const FloorPanel& panel) {
    PanelReactions reactions;
    const bool alongX = panel.subBeams[0] > 0;
    const bool alongY = panel.subBeams[1] > 0;
    if (panel.toCorners || (!alongX && !alongY && ReachesNoEdge(panel))) {
        for (int corner = 0; corner < 4; ++corner) reactions.corners[corner] = panel.LeverShare(corner);
    } else if (!panel.hasMargins) {
        DistributeWholePanel(panel, reactions);
    } else if (alongX && alongY) {
        DistributeByDistance(panel, reactions);
    } else if (alongX || alongY) {
        OneWayFloor(panel, alongY ? 0 : 1, reactions).Distribute();
    } else if (panel.marginsAreOffsets) {
        DistributeOffsetRectangle(panel, reactions);
    } else {
        DistributeBesideOpenings(panel, reactions);
    }
    RestoreMoment(panel, reactions);
    AddSubBeamWeight(panel, reactions);
    return reactions;
}

}  // namespace kovra::kv1
