#pragma once

// What the drafts of springs and dampers share: the reading of their two end nodes, and the orientation that follows
// from those nodes, with what it finds wrong.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "formats/model.h"
#include "shared/geometry/directions.h"
#include "shared/text/text_edit.h"

namespace kovra::app {

/// The end nodes that a device's fields name. Without both, the device is bad.
struct DeviceEnds {
    std::optional<std::int32_t> node1;
    std::optional<std::int32_t> node2;
    bool bad = false;
};

/// "Minus direction", or an empty node 2 field, makes a one-node device, whose node 2 is node 1; a device along,
/// about or across its line needs a node 2, and a node 2 that names node 1 again joins nothing: KV1 cannot read a
/// device from a node to itself back. `Draft` is the element draft, whose `NodeOf` reads a field.
template <class Draft>
DeviceEnds ReadDeviceEnds(const Draft& draft, const std::array<std::string, 2>& nodes, Flags<DeviceFlag>& flags) {
    DeviceEnds ends{.node1 = draft.NodeOf(nodes[kEnd1])};
    ends.node2 = ends.node1;
    ends.bad = !ends.node1;
    if (!flags.Has(DeviceFlag::Reversed) && !Trim(nodes[kEnd2]).empty()) {
        ends.node2 = draft.NodeOf(nodes[kEnd2]);
        ends.bad |= !ends.node2 || ends.node2 == ends.node1;
    } else {
        flags.Set(DeviceFlag::OneNode);
        ends.bad |= flags.HasAny(DeviceFlag::LineDirections);
    }
    return ends;
}

/// Gives the device its end offsets when either end it has holds one; node 2 of a one-node device holds none.
/// Returns the offsets as the data holds them.
const EndOffsets& SetEndOffsets(const std::array<Float3, 2>& offsets, DeviceFlags& device, DeviceData& data);

/// What orienting a device found wrong.
struct DeviceOrientationFindings {
    bool badLocation = false;    ///< the split point of a device across its line lay outside the line
    bool badVector = false;      ///< the reference vector of a device across its line is zero or along the line
    bool noDeformation = false;  ///< a device along its line lies in a rigid body
    bool badComponent = false;   ///< the line has no length
};

/// The shape of a device across its line: its reference vector, and where its split point lies along the line.
struct AcrossLineInput {
    Float3 vector;
    float location = 0;
};

/// Of a device whose ends are understood and whose offsets are set: the direction along, about or across its line,
/// or the axis of its local system, into the data; the components of a device along, about or across its line into
/// its flags.
DeviceOrientationFindings OrientDevice(const Model& model, std::int32_t node1, std::int32_t node2,
                                       const AcrossLineInput& across, int coordSystem, DeviceFlags& device,
                                       DeviceData& data);

}  // namespace kovra::app
