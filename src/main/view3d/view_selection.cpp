/*
 * Turns the floor, frame and coordinate limits of the view settings into index spans, and those
 * into masks of visible nodes and floors. ViewSelection::Of checks the stored ranges against a
 * model, and stepping, facing and dropping work from its spans. These edit only the settings;
 * MarkVisibleNodes reads the spans its caller passes in. No state is kept between calls.
 */
#include "main/view3d/view_selection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kovra::app {
namespace {

using IndexRange = View3DSettings::IndexRange;

// An empty span means no limit, so a model with a single floor or frame is not limited by it. A
// `last` outside the model or below `first` counts as `first`: among 0 to 4, first 2 and last 4
// give [2, 5), while last 1 gives [2, 3).
IndexSpan Chosen(const IndexRange& range, const IndexSpan& all) {
    if (!all.IsSeveral() || !all.Contains(range.first)) return {};
    return {range.first, 1 + (all.Contains(range.last) ? std::max(range.first, range.last) : range.first)};
}

/// The record alone; no limit if it is not one of several.
IndexRange Alone(int index, const IndexSpan& all) {
    return all.IsSeveral() && all.Contains(index) ? IndexRange{index} : IndexRange{};
}

/// Chooses the first or the last of the records, if there are several.
bool Enter(IndexRange& range, const IndexSpan& all, int step) {
    if (all.IsSeveral()) range = {step > 0 ? all.begin : all.end - 1};
    return all.IsSeveral();
}

struct Band {
    double least = -std::numeric_limits<double>::infinity();
    double most = std::numeric_limits<double>::infinity();

    static Band Of(const View3DSettings::CoordinateRange& range) {
        return IsSet(range) ? Band{range.from, range.to} : Band{};
    }
    bool Contains(double value) const { return least <= value && value <= most; }
};

/// About the chosen records, whose positions may rise or fall with their indices.
Band BandAbout(const IndexSpan& chosen, const IndexSpan& all, double memberLength, auto positionOf) {
    // The sign follows the direction in which the positions run, so an outermost border lies
    // outside the model. Frames at 10, 6 and 0 with a member length of 2 give -2: for the first
    // frame the borders are 10 + 1 = 11 and (10 + 6) / 2 = 8, hence the band 8 to 11.
    const double outward = std::copysign(memberLength, positionOf(all.end - 1) - positionOf(all.begin));
    const auto border = [&](int index, int side) {
        const double here = positionOf(index);
        return all.Contains(index + side) ? (here + positionOf(index + side)) / 2 : here + side * outward / 2;
    };
    const double first = border(chosen.begin, -1);
    const double last = border(chosen.end - 1, 1);
    return {std::min(first, last), std::max(first, last)};
}

/// The limits along X or Y: a coordinate range, or else frames.
class PlanLimit {
public:
    PlanLimit(const Model& model, const View3DSettings::CoordinateRange& range, const IndexSpan& chosen,
              const IndexSpan& all, double memberLength)
        : band_(Band::Of(range)) {
        // A coordinate range wins over chosen frames. With neither, the band stays infinite.
        if (IsSet(range) || chosen.Count() == 0) return;
        frames_ = chosen;
        band_ = BandAbout(chosen, all, memberLength, [&](int frame) { return model.frames[frame].position; });
    }

    bool Admits(const NodeRecord& node, int frame, double coordinate) const {
        // While frames are chosen, a node on the grid goes by its frame index, wherever it stands;
        // other nodes go by coordinate.
        return frames_.Count() > 0 && node.IsOnGrid() ? frames_.Contains(frame) : band_.Contains(coordinate);
    }

private:
    Band band_;
    IndexSpan frames_;
};

}  // namespace

ViewSelection ViewSelection::Of(const View3DSettings& settings, const ModelHeader& header) {
    return {Chosen(settings.floors, AllFloors(header)), Chosen(settings.xFrames, AllXFrames(header)),
            Chosen(settings.yFrames, AllYFrames(header))};
}

void DropImpossibleRanges(View3DSettings& settings, const ModelHeader& header) {
    const ViewSelection selection = ViewSelection::Of(settings, header);
    if (selection.floors.Count() == 0) settings.floors = {};
    if (selection.xFrames.Count() == 0) settings.xFrames = {};
    if (selection.yFrames.Count() == 0) settings.yFrames = {};
}

void StepFloor(View3DSettings& settings, const ModelHeader& header, int step) {
    // The count is added before the remainder is taken, which could otherwise be negative: from
    // floor 0 of 5, step -1 gives (0 - 1 + 5) % 5 = 4.
    settings.floors = {(settings.floors.first + step + header.floorCount) % header.floorCount};
}

// With X frames 0 to 2 and Y frames 3 and 4, steps of 1 from the whole model show 0, 1, 2, 3, 4
// and then the whole again; steps of -1 go the other way.
void StepSelection(View3DSettings& settings, const ModelHeader& header, int step) {
    const ViewSelection shown = ViewSelection::Of(settings, header);
    const auto enterX = [&] { return Enter(settings.xFrames, AllXFrames(header), step); };
    const auto enterY = [&] { return Enter(settings.yFrames, AllYFrames(header), step); };

    if (shown.floors.IsSingle()) {
        StepFloor(settings, header, step);
    } else if (shown.xFrames.IsSingle()) {
        settings.xFrames = Alone(shown.xFrames.begin + step, AllXFrames(header));
        // Past either end Alone gives an unset range, and this test relies on its `first` being
        // negative.
        if (settings.xFrames.first >= 0) return;
        settings.yFrames = {};
        if (step > 0) enterY();
    } else if (shown.yFrames.IsSingle()) {
        settings.yFrames = Alone(shown.yFrames.begin + step, AllYFrames(header));
        if (settings.yFrames.first >= 0) return;
        settings.xFrames = {};
        if (step < 0) enterX();
    } else if (!(step > 0 ? enterX() || enterY() : enterY() || enterX())) {
        Enter(settings.floors, AllFloors(header), step);
    }
}

// `before` must be taken ahead of the change to the settings. Without a single frame now or a
// single choice before, the angles stay as the user left them.
void FaceSelection(View3DSettings& settings, const ModelHeader& header, const ViewSelection& before) {
    const ViewSelection now = ViewSelection::Of(settings, header);
    if (now.xFrames.IsSingle() || (before.HasSingle() && AllXFrames(header).IsSingle())) {
        settings.angles = kAnglesAlongX;
    } else if (now.yFrames.IsSingle() || (before.HasSingle() && AllYFrames(header).IsSingle())) {
        settings.angles = kAnglesAlongY;
    } else if (before.HasSingle()) {
        settings.angles = kObliqueAngles;
    }
}

Visibility Visibility::All(const Model& model) {
    return {std::vector(model.StructuralNodes().size(), true), std::vector(model.floors.size(), true)};
}

Visibility MarkVisibleNodes(const Model& model, const ViewSelection& selection, const CoordinateRanges& ranges,
                            double memberLength) {
    const ModelHeader& header = model.header;
    const PlanLimit alongX(model, ranges[0], selection.xFrames, AllXFrames(header), memberLength);
    const PlanLimit alongY(model, ranges[1], selection.yFrames, AllYFrames(header), memberLength);
    const auto levelOf = [&](int floor) { return model.floors[floor].level; };
    // Along Z the chosen floors win over the coordinate range, the reverse of PlanLimit.
    const Band levels = selection.floors.Count() > 0
                            ? BandAbout(selection.floors, AllFloors(header), memberLength, levelOf)
                            : Band::Of(ranges[2]);

    Visibility visible{{}, std::vector(model.floors.size(), false)};
    for (const NodeRecord& node : model.StructuralNodes()) {
        const auto [x, y, z] = node.position;
        const bool shown =
            levels.Contains(z) && alongX.Admits(node, node.xFrame, x) && alongY.Admits(node, node.yFrame, y);
        visible.nodes.push_back(shown);
        // A floor shows only through a visible node on it; a node's floor index may lie outside
        // the model's floors.
        if (shown && AllFloors(header).Contains(node.floor)) visible.floors[node.floor] = true;
    }
    return std::ranges::count(visible.nodes, true) > 0 ? visible : Visibility::All(model);
}

}  // namespace kovra::app
