#pragma once

#include <string_view>

namespace kovra::test {

/// Frames whose names are out of order in the table, one of them in a local system, and a mezzanine M3F between 2F
/// and 3F whose name is not alike to theirs. 3F has nodes only on Y1, M3F only on X1 and X2; 2F and 1F have all.
inline constexpr std::string_view kOutOfOrderFloorGrid = R"(Title=Floor panels by name and by position
Unit system: kN m sec
//analysis control data
static analysis of fixed load
required modes to extract = 1
combination C1=LA
//local coordinate, unit(kN m)
LC1 origin (1 0 0) angle (0 0)
//floor, unit(kN m)
1F Z=0
2F Z=4
M3F Z=6
3F Z=8
//frame, unit(kN m)
X1 0
X3 6
XL1(LC1) 8
X2 12
Y1 0
Y2 4
//node DOF, unit(kN m)
default node DOFs: TZRXRY
node X1 Y1 1F prescribed TZRXRY
//node location, unit(kN m)
X1:X2 Y1 3F
X1&X2 Y1&Y2 M3F
X1:X2 Y1&Y2 1F&2F
XL1 Y1&Y2 1F&2F
//beam, unit(kN m)
X1-X3 Y1 2F LU1 RU1 JU2
//HD, unit(kN m)
U1 EL1 60000
U2 EL1 20000
//load A, unit(kN m)
load factor 1, 1
)";

}  // namespace kovra::test
