#pragma once

#include <vector>

#include "formats/model.h"
#include "shared/geometry/vec3.h"

namespace kovra::app {

/// The size of the symbols of springs and dampers, in the model's length unit.
float GetSymbolLength(const Model& model);

enum class DeviceShape { Spring, Damper };

/// The picture of a spring or a damper in space. Each vector is a polyline.
struct DeviceSymbol {
    Vec3 centre;
    /// A zigzag or a cup along the device's direction, or for a rotation a ring across it, which is to be closed.
    std::vector<Vec3> body;
    /// From the start to the one end of the symbol, and from its other end to the end: two points, or four where the
    /// lead has to bend. Of a one-node device, one of them reaches the ground.
    std::vector<Vec3> firstLead, secondLead;
};

/// `system` counts for a device with `DeviceFlag::LocalSystem`.
DeviceSymbol MakeDeviceSymbol3D(DeviceShape shape, Vec3 start, Vec3 end, double size, Flags<DeviceFlag> flags,
                                const Axes& system = {});

}  // namespace kovra::app
