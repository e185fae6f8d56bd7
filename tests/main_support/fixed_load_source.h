#pragma once

#include <string_view>

namespace kovra::test {

/// A portal frame in a static analysis of fixed load, with two load cases and a combination of them.
inline constexpr std::string_view kFixedLoadPortal = R"(Title=Fixed load portal
Unit system: kN m sec
//analysis control data
static analysis of fixed load
2D deformation in X-direction
required modes to extract = 1
output all node displacement
combination C1=LA+2LB
//node DOF, unit(kN m)
default node DOFs: TXTZRY
node N1 prescribed TXTZRY
node N2 prescribed TXTZRY
//node location, unit(kN m)
N1 0 0 0
N2 6 0 0
N3 0 0 3.5
N4 6 0 3.5
//beam, unit(kN m)
B1 N3 N4 LU5 RU5 AU6
//column, unit(kN m)
C1 N1 N3 BU1 TU1 AU2
C2 N2 N4 BU3 TU3 AU4
//HD, unit(kN m)
U1 EL1 40000
U2 EL1 800000
U3 EL1 70000
U4 EL1 1100000
U5 EL1 90000
U6 EL1 600000
//load A
node N3 Px=10
//load B
node N4 Pz=-5
//
)";

}  // namespace kovra::test
