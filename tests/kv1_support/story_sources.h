#pragma once

#include <string>
#include <string_view>

// Sections of source data files for models of one story: a rigid floor on four corners of an 8 x 6 plan.

namespace kovra::kv1::test {

/// The floors 2F at Z = 3 and 1F at Z = 0, and the supernode R2 that carries the weight of 2F.
constexpr std::string_view kStoryFloors = R"(//floor, unit(kN m)
2F Z=3
1F Z=0
//supernode, unit(kN m)
R2(TXTYRZ) 2F G(3 2 3) Wx=800 Wy=800 Jz=6000
)";

/// N1 to N4 at the corners on 1F, and N5 to N8 above them on 2F.
constexpr std::string_view kStoryNodes = R"(//node location, unit(kN m)
N1 0 0 0 1F
N2 8 0 0 1F
N3 0 6 0 1F
N4 8 6 0 1F
N5 0 0 3 2F
N6 8 0 3 2F
N7 0 6 3 2F
N8 8 6 3 2F
)";

/// The story on four columns, with the brace L1 from N1 to N8, the shear panel SE1 between C3 and C4 and the spring
/// SP1 in X at N2-N6; the nodes move in X and Y. C1, L1, SE1 and SP1 are bilinear, the other columns elastic.
/// `head` is the title, the unit system and the control sections; `tail` the sections after the HD, without the
/// closing "//".
std::string YieldingStory(std::string_view head, std::string_view tail = {});

}  // namespace kovra::kv1::test
