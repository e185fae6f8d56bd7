#pragma once

#include <string_view>

namespace kovra::test {

/// A portal of 5 m in a model in metres, whose load case A is in millimetres: a point load on the beam, a force and
/// an area load on N3, and a translational spring between the tops of the columns.
inline constexpr std::string_view kMemberLoadPortal = R"(Title=Member load portal
Unit system: kN m sec
//analysis control data
static analysis of fixed load
2D deformation in X-direction
required modes to extract = 1
output all node displacement
combination C1=LA
//node DOF, unit(kN m)
default node DOFs: TXTZRY
node N1 prescribed TXTZRY
node N2 prescribed TXTZRY
//node location, unit(kN m)
N1 0 0 0
N2 5 0 0
N3 0 0 3.5
N4 5 0 3.5
//beam, unit(kN m)
B1 N3 N4 LU5 RU5 AU6
//column, unit(kN m)
C1 N1 N3 BU1 TU1 AU2
C2 N2 N4 BU1 TU1 AU2
//spring
SP1 N3-N4 TX U7
//HD, unit(kN m)
U1 EL1 40000
U2 EL1 800000
U5 EL1 90000
U6 EL1 600000
U7 EL1 1000
//load A, unit(kN mm)
beam B1 CZ(1000 -5)
node N3 Px=10 area(-5, 3000 4000)
//
)";

}  // namespace kovra::test
