#pragma once

#include "formats/model.h"

namespace kovra {

enum class WallProblem : std::uint16_t {
    ZeroHeight = 0x1,     ///< or the corners span no plane
    NoClearHeight = 0x2,  ///< the rigid zones take up the whole height
    Size = 0x3,
    AxialOffsetTooLarge = 0x10,
    BaseOrTopSlopes = 0x20,
    SidesLean = 0x80,         ///< the axial line misses the top side
    LeansOutOfPlane = 0x100,  ///< by more than about 45 degrees
    CornersOutOfOrder = 0x200,
    NotPlanar = 0x400,
    ZeroWidth = 0x800,
    DifferentFloors = 0x1000,  ///< at the two corners of the base, or of the top
    DifferentSupernodes = 0x2000,
    TopAndBaseExchanged = 0x4000,
    /// With any of them there is no wall to analyse.
    Fatal = Size | CornersOutOfOrder | ZeroWidth | DifferentFloors,
};
using WallProblems = Flags<WallProblem>;

/// Derives the direction flags, widths, heights, axial line, axes and mid nodes of a wall whose rigid zones are
/// lengths. A `Fatal` problem makes it `Faulty`.
WallProblems CheckWallGeometry(const Model& model, WallRecord& wall, WallData& data);

/// The same for a stored wall whose nodes moved. False when it has any problem or is incomplete; it is then `Faulty`,
/// and its rigid zones and widths stay lengths.
bool UpdateWallGeometry(const Model& model, WallRecord& wall, WallData& data);

/// Between the two forms of the rigid zones; `widths` and `inverseWidths` change with them.
void RigidZonesToRatios(WallRecord& wall);
void RigidZonesToLengths(WallRecord& wall);

/// Whether a wall may ignore its rigid zones in axial stiffness: not in the MS model nor in the moment-curvature
/// relation.
inline bool MayIgnoreRigidZones(Flags<WallFlag> flags) {
    return !flags.HasAny({WallFlag::MultiSpring, WallFlag::MomentCurvature});
}

}  // namespace kovra
