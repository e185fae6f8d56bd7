#pragma once

#include <string>

#include "main_support/every_shape_source.h"
#include "support/steel_column_source.h"

namespace kovra::test {

/// A plane frame of two bays whose records hold what no sample holds, for the edits of every field of the dialogs:
/// - a limited support of each form that the node dialog takes: a lower limit alone (N1 TZ), an upper limit alone
///   (N2 TX), both limits of a force (N2 TZ) and of a moment (N1 RY), a gap with both limits and a stiffness (N5 TX),
///   a gap with a lower limit alone and no stiffness (N5 TZ) and a gap with an upper limit alone (N5 RY); N2 keeps
///   its RY free, which can be coupled;
/// - free nodes beside them (N3, N4, N6), which an identical or coupled DOF can name;
/// - a second HD of each component that the members name (U7 to U10), and two of each for the shear; a template
///   that a section can name for its hysteresis (U11);
/// - a column of a section (C3 of SB1), and the sections of every shape and variant (SX1), a second to choose.
inline const std::string kEveryFormFrame = [] {
    std::string text = R"(Title=Every form of the dialogs' fields
Unit system: kN m sec
//analysis control data
static analysis automatic loading
2D deformation in X-direction
master displacement TX at node N3
//Static event
destination load 1 increment 0.25
//node DOF, unit(kN m)
default node DOFs: TXTZRY
node N1 prescribed TX
node N1 TZ lower limited support -500
node N1 RY limited support -80, 80
node N2 TX upper limited support 300
node N2 TZ limited support -500, 1000
node N5 TX limited gap, -0.01, 0.02, K0= 1000
node N5 TZ limited gap, -0.005
node N5 RY limited gap, 0.004, K0= 5000
//node location, unit(kN m)
N1 0 0 0
N2 6 0 0
N3 0 0 3.5
N4 6 0 3.5
N5 12 0 0
N6 12 0 3.5
//node weight, unit(kN m)
N3 W=200
N4 W=200
N6 W=150
//beam, unit(kN m)
B1 N3 N4 LU5 RU5 SU9 AU6
B2 N4 N6 LU7 RU7 SU10 AU8
//column, unit(kN m)
C1 N1 N3 BU1 TU1 SU9 AU2
C2 N2 N4 BU3 TU3 SU10 AU4
C3 N5 N6 SB1 /ms
//material property, unit(N mm)
)";
    text += kSteelColumnMaterials;
    text += kEveryShapeMaterials;
    text += kSteelColumnBars;
    text += "//member section, unit(N mm)\n";
    text += kEveryShapeSections;
    text += R"(//HD, unit(kN m)
U1 EL1 40000
U2 EL1 800000
U3 EL1 70000
U4 EL1 1100000
U5 EL1 90000
U6 EL1 600000
U7 EL1 60000
U8 EL1 500000
U9 EL1 300000
U10 EL1 200000
U11 CP3 A(0.2 0.2) B(0.001 0.001) P(0 1.0)
//load factor
node N3 Px=100
//
)";
    return text;
}();

}  // namespace kovra::test
