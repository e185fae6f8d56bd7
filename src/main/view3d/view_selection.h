#pragma once

#include <optional>
#include <vector>

#include "formats/model.h"
#include "formats/view_settings.h"

// Which floors, frames and nodes the 3D view shows.

namespace kovra::app {

using ViewAngles = std::array<std::int32_t, 3>;
inline constexpr ViewAngles kObliqueAngles{15, 0, 35};
inline constexpr ViewAngles kAnglesAlongX{0, 0, 90};
inline constexpr ViewAngles kAnglesAlongY{0, 0, 0};

/// Turned about one axis. Each angle stays within 0 to 359 degrees, so that a view turned full circle is the same.
inline ViewAngles Turned(ViewAngles angles, int axis, std::int32_t degrees) {
    angles[axis] = ((angles[axis] + degrees) % 360 + 360) % 360;
    return angles;
}

/// The records from `begin` to before `end`.
struct IndexSpan {
    int begin = 0;
    int end = 0;

    int Count() const { return end - begin; }
    bool Contains(int index) const { return begin <= index && index < end; }
    bool IsSingle() const { return Count() == 1; }
    /// Whether there is a choice among them.
    bool IsSeveral() const { return Count() > 1; }
};

inline IndexSpan AllFloors(const ModelHeader& header) {
    return {0, header.floorCount};
}
inline IndexSpan AllXFrames(const ModelHeader& header) {
    return {0, header.xFrameCount};
}
inline IndexSpan AllYFrames(const ModelHeader& header) {
    return {header.xFrameCount, header.frameCount};
}

/// The ranges of the settings as far as the model has them. An empty span limits nothing.
struct ViewSelection {
    IndexSpan floors, xFrames, yFrames;

    static ViewSelection Of(const View3DSettings& settings, const ModelHeader& header);
    bool HasSingle() const { return floors.IsSingle() || xFrames.IsSingle() || yFrames.IsSingle(); }
};

/// Clears the ranges that are left over from another model.
void DropImpossibleRanges(View3DSettings& settings, const ModelHeader& header);

/// Chooses the next floor (`step` 1) or the prior one (-1), alone.
void StepFloor(View3DSettings& settings, const ModelHeader& header, int step);
/// From one floor to the next, or else round the whole model, the X frames and the Y frames.
void StepSelection(View3DSettings& settings, const ModelHeader& header, int step);
/// Faces a single frame, and turns back when the single views are left.
void FaceSelection(View3DSettings& settings, const ModelHeader& header, const ViewSelection& before);

struct Visibility {
    std::vector<bool> nodes;  ///< the structural ones
    std::vector<bool> floors;

    static Visibility All(const Model& model);
};

using CoordinateRanges = std::array<View3DSettings::CoordinateRange, 3>;

inline bool IsSet(const View3DSettings::CoordinateRange& range) {
    return range.from != 0 || range.to != 0;
}

/// A floor or frame takes in the nodes up to halfway to its neighbour, and an outermost one those up to half of
/// `memberLength` beyond it. A choice that leaves no node shows all.
Visibility MarkVisibleNodes(const Model& model, const ViewSelection& selection, const CoordinateRanges& ranges,
                            double memberLength);

}  // namespace kovra::app
