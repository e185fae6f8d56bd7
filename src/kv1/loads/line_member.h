#pragma once

#include <array>
#include <optional>

#include "formats/member_kinds.h"
#include "kv1/loads/bending_plane.h"
#include "kv1/loads/load_vector.h"

namespace kovra::kv1 {

/// The stretch of a member over which loads go to its ends by the lever rule; those outside it go to the nearer end.
struct LeverSpan {
    double start{};
    double length{};
};

/// The axial or the torsional action of a member.
struct SeriesComponent {
    double stiffness{};  ///< 0: the member has none
    std::optional<int> releasedEnd{};
    SeriesFactors endSprings{};
};

/// A beam, column or link as its loads see it. Local z runs from end 1 to end 2.
struct LineMember {
    MemberKind kind{};
    int index{};
    std::array<MemberEnd, 2> ends{};
    Axes axes{};
    double length{};  ///< over which the positions of loads run
    /// For loads along local x and y. A beam bends in its x plane only, and a link in neither.
    std::array<std::optional<BendingSpan>, 2> planes{};
    LeverSpan transverseSpan{};  ///< for the planes that do not bend
    LeverSpan axialSpan{};
    SeriesComponent axial{};
    SeriesComponent torsion{};
};

/// Of a member that is active and initialised.
LineMember DescribeLineMember(const Model& model, MemberKind kind, int index);

/// x lies in the vertical plane through the link, and y is horizontal.
Axes LinkAxes(const LinkRecord& link);

}  // namespace kovra::kv1
