#pragma once

#include <vector>

#include "kv1/members/member_locations.h"

namespace kovra::kv1 {

/// A spring or damper with its place and direction.
struct PlacedDevice {
    Place<2> place;
    DeviceFlags flags;
    DeviceData data;
};

/// Reads the direction, end offsets and location of a line's springs or dampers: one for each place and, where the
/// line names components such as "TX", for each of those. `flags` holds the switches and a damper's type. Reports and
/// leaves out those whose direction cannot be made out.
std::vector<PlacedDevice> PlaceDevices(const Model& model, MemberLine& line, Flags<DeviceFlag> flags);

}  // namespace kovra::kv1
