#pragma once

// The directions of springs and dampers that follow from the line between their two ends.

#include "formats/model.h"
#include "shared/geometry/directions.h"

namespace kovra {

enum class DeviceProblem : std::uint8_t {
    ZeroLength = 0x1,       ///< the ends coincide; there is no direction
    BadVector = 0x2,        ///< the reference vector is zero or parallel to the line; there is no direction
    SpringRelocated = 0x4,  ///< the split length lay outside the line, and the middle is taken
    InsideRigidBody = 0x8,  ///< a level line between two nodes that one supernode moves in plan
};

struct DeviceOrientation {
    DofSet components;  ///< in which the device acts
    Flags<DeviceProblem> problems;

    bool HasDirection() const { return components.Any(); }
};

/// The unit vector from end A to end B. The components are the translations along it.
DeviceOrientation TwoNodeDirection(const Model& model, std::int32_t nodeA, std::int32_t nodeB, Float3& direction,
                                   const EndOffsets& offsets = {});

/// Gives a device with `AlongLine` or `AboutLine` the components of its direction. One that lies along +X, +Y or +Z
/// becomes a plain device of that component.
void SetLineComponents(DeviceFlags& flags, const Float3& direction);

/// Completes the axes of a device across its line. On entry `direction` is a reference vector, of which the part
/// normal to the line is taken; a `splitLength` of 0 stands for the middle.
DeviceOrientation TwoNodeLocalAxes(const Model& model, std::int32_t nodeA, std::int32_t nodeB, ShearDeviceAxes& axes,
                                   const EndOffsets& offsets = {});

/// Completes the axes of a multi-direction damper; on entry `across` is the reference vector. The rotations among the
/// components count only for a damper `WithRotation`.
DeviceOrientation DamperLocalAxes(const Model& model, std::int32_t nodeA, std::int32_t nodeB, MultiDirectionAxes& axes,
                                  const EndOffsets& offsets = {});

}  // namespace kovra
