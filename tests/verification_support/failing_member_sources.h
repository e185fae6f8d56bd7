#pragma once

#include <string>
#include <string_view>

#include "verification_support/box_column_source.h"

namespace kovra::verification {

/// The wall 2 m wide and 3 m high with 400 kN at its top: 40.8 t, which 8 m/s² of ground would push with 326 kN, some
/// 980 kN·m at its base, twice what its steel can hold (ten D10 bars, 245 kN in all at levers under 2 m). The steel is
/// perfectly plastic: once it has all yielded the base section's moment can rise no more, and its flexibility cannot be
/// formed.
inline std::string FailingWallSource(std::string_view outputs) {
    return ShakenSource("Failing multi-spring wall", outputs, "TXTZ", R"(node N1 prescribed TXTZ
node N2 prescribed TXTZ
//node location, unit(kN m)
N1 0 0 0
N2 2 0 0
N3 0 0 3
N4 2 0 3
//node weight, unit(kN m)
N3 W=200
N4 W=200
//wall, unit(kN m)
W1 N1 N2 N3 N4 SW1 SU1 /ms
//HD, unit(kN m)
U1 EL1 1000000
//material property, unit(N mm)
C24 CS3 24000 10000 C(24 0.002 0.5) T(2 5) U(0.2 4) P(1 0.2)
SM345 SS3 200000 T(345 0 1 0) P(0 0.2 0.5)
CD10 71
//member section, unit(N mm)
SW1
wall(2000 200) SM345(CD10@200) C24
)");
}

/// The elastic cantilever with a ring of eight bilinear shear springs that do not harden (B 0) and 200 kN at its top:
/// 20.4 t, which 8 m/s² of ground would push with 163 kN, past the ring's 50 kN along X. Once every spring that the
/// sway along X deforms has yielded, only the spring across X is elastic: Kxx = Σ k·cos²θ = 0, so the ring's
/// determinant Kxx·Kyy − Kxy² is 0 and its stiffness cannot be formed.
inline std::string FailingShearSpringsSource(std::string_view outputs) {
    return ShakenSource("Failing shear springs", outputs, "TXTZRY", R"(node N1 prescribed TXTZRY
//node location, unit(kN m)
N1 0 0 0
N2 0 0 3
//node weight, unit(kN m)
N2 W=200
//column, unit(kN m)
C1 N1 N2 BU1 TU1 SS2 AU3
//HD, unit(kN m)
U1 EL1 100000
U3 EL1 1000000
S2 BL2 8 10000 XY(50) YY(50) B(0)
)");
}

}  // namespace kovra::verification
