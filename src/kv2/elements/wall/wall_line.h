#pragma once

#include "kv2/elements/bending/bending_plane.h"

namespace kovra::kv2 {

/// The forces at both ends of a wall's clear height. Shear and axial force differ between them under a load on the
/// wall.
struct WallForces {
    EndPair moments{};
    EndPair shears{};
    EndPair axial{};
};

/// The kinematics and statics of a wall: a line member on its axial line, whose ends are held by rigid bars between
/// the corner nodes. Only the corners' translations in the wall's plane count.
///
///     upper left o=======+=======o upper right
///                        #           rigid zone
///                        |           clear height
///                        #           rigid zone
///     lower left o=======+=======o lower right
class WallLine {
public:
    /// The rows are the two end rotations against the chord, by end, and the shortening.
    static constexpr int kShortening = 2;

    WallLine(const ElementContext& context, const WallRecord& wall, const Axes& axes);

    const Kinematics<3>& Rows() const { return rows_; }
    const Vec3& Axis() const { return axes_.z; }

    /// Adds the nodal forces that hold the wall under these forces.
    void AddForces(NodalForces& nodal, const WallForces& forces) const;
    /// What the top bar exerts at the axial line.
    EndAction ActionAtTop(const WallForces& forces) const;

private:
    /// The motion of one end of the clear height.
    struct EndMotion {
        Gradient turn;  ///< about the wall's normal
        Gradient sway;  ///< along its base
        Gradient rise;  ///< along its axial line
    };

    EndMotion MotionOf(const ElementContext& context, const WallRecord& wall, int end) const;

    Axes axes_;
    EndPair rigidLengths_;
    std::array<EndMotion, 2> ends_;
    Kinematics<3> rows_;
};

}  // namespace kovra::kv2
