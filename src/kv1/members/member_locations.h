#pragma once

#include <array>
#include <optional>
#include <vector>

#include "kv1/members/member_line.h"

// Where the members of a line stand, and what they are called. Each function reports what is wrong with the names or
// the location, and that the line yields no member.
namespace kovra::kv1 {

template <std::size_t NodeCount>
struct Place {
    MemberName name;  ///< empty for an automatic name
    std::array<std::int32_t, NodeCount> nodes;
};

/// Of beams, columns or links.
std::vector<Place<2>> LocateLineMembers(MemberLine& line);

/// Of walls or shear elements. With `maybeSlab` a grid location that spans both X and Y means cells of a floor.
std::vector<Place<4>> LocatePlaneMembers(MemberLine& line, bool maybeSlab);

struct DevicePlaces {
    std::vector<Place<2>> places;
    bool oneNode = false;  ///< each stands between a node, which is given twice, and the ground
};

/// Of springs, dampers or isolators. Only "-" joins two nodes, except that with `needsLine` a range of grid lines
/// means a device between each two of them.
DevicePlaces LocateDevices(MemberLine& line, bool needsLine);

struct NodeRun {
    MemberName name;
    std::vector<std::int32_t> nodes;
};

/// The one named cable or toggle of a line, with at least `fewest` nodes listed one by one.
std::optional<NodeRun> LocateNodeRun(MemberLine& line, std::size_t fewest);

}  // namespace kovra::kv1
