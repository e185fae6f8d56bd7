#pragma once

#include <string_view>

namespace kovra::test {

/// A portal in kN and m whose devices hold a value in each of their fields of units: a shear spring across its line
/// with its split point and offsets at both ends, a spring at one node with an offset, a Voigt damper with offsets at
/// both ends, a shear damper with its split point, a mass damper given its mass and one given its weight, a panel
/// with its size and offset, a cable of 5 m from N4 to N2, and a local coordinate system by two points.
inline constexpr std::string_view kDevicesInUnits = R"(Title=Devices in units
Unit system: kN m sec
//analysis control data
static analysis automatic loading
2D deformation in X-direction
master displacement TX at node N3
gravity acceleration = 9.80665
//Static event
destination load 1 increment 1
//local coordinate, unit(kN m)
LC1 new origin (1 2 0) X(2 3 0) Y(0 3 0)
//node DOF, unit(kN m)
default node DOFs: TXTZRY
node N1 prescribed TXTZRY
node N4 prescribed TXTZRY
//node location, unit(kN m)
N1 0 0 0
N2 0 0 3
N3 4 0 3
N4 4 0 0
//node weight, unit(kN m)
N2 W=100 J=10
N3 W=100 J=10
//beam, unit(kN m)
B1 N2 N3 LU2 RU2 AU3
//column, unit(kN m)
C1 N1 N2 BU1 TU1 AU3
C2 N4 N3 BU1 TU1 AU3
//cable
A1 N4 N2 U7
//spring
SP1 N1-N3 SN U5 x(0 0 1) SL=2 offset(0.1 0 0.2, 0 0 -0.1)
SP2 N4 TX U5 offset(0.1 0 0.2)
//damper
D1 N1-N3 TX C(U8) S(U6) offset(0.1 0 0, 0 0 0.2)
D2 N4-N2 SN C(U8) x(0 0 1) SL=1.5
D3 N3 TX M=2 C(U8)
D4 N2 TX W=19.6133 C(U8)
//panel, unit(kN m)
N2 D(0.5, 0.5, 0.6) offset(0.05, 0, 0.1) SxU4
//HD, unit(kN m)
U1 EL1 50000
U2 EL1 30000
U3 EL1 1e9
U4 EL1 20000
U5 EL1 3000
U6 EL1 4000
U7 ET1 100000
U8 EL1 140
//load factor
node N3 Px=1
//
)";

}  // namespace kovra::test
