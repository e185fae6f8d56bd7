#pragma once

#include "formats/model.h"

namespace kovra {

enum class ShearProblem : std::uint8_t {
    Size = 0x1,             ///< a side has no length, or the corners span no plane
    SpringRelocated = 0x2,  ///< H0 or L0 lies outside the element, and the middle is taken
    Skewed = 0x4,           ///< base and left side are more than about 15 degrees off a right angle
    NotPlanar = 0x8,
    InsideRigidBody = 0x40,
    CornersOutOfOrder = 0x80,  ///< they were reordered
};
using ShearProblems = Flags<ShearProblem>;

/// Orders the corners, and derives the plane flags, sizes, side lengths (`prepared`) and axes. A `springHeight` or
/// `springDistance` that is not 0 counts as given. The element is `Faulty` afterwards when it has a size problem, or
/// neither HD nor section.
ShearProblems ShearElementGeometry(const Model& model, ShearElementRecord& element, ShearElementData& data);

/// The same for a stored element whose nodes moved. KV1 fills in the springs' position where the user gave none; here
/// that does not count as given.
ShearProblems UpdateShearElementGeometry(const Model& model, ShearElementRecord& element, ShearElementData& data);

}  // namespace kovra
