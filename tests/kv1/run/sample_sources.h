#pragma once

#include <string>
#include <string_view>

namespace kovra::kv1::test {

/// The text with the first `from` replaced.
inline std::string With(std::string_view text, std::string_view from, std::string_view to) {
    std::string with(text);
    return with.replace(with.find(from), from.size(), to);
}

/// A plane portal, 6 m wide and 4 m high, pushed at its left corner.
inline const std::string kPortal = R"(Unit system: kN m sec
//analysis control data
static analysis automatic loading
2D deformation in X-direction
required modes to extract = 1
master displacement TX at node N3
gravity acceleration = 10
//Static event
destination load 1 increment 0.25
//node DOF
default node DOFs: TXTZRY
node N1 N2 prescribed TXTZRY
//node location
N1 0 0 0
N2 6 0 0
N3 0 0 4
N4 6 0 4
//node weight
N3 W=200
N4 W=300
//beam
B1 N3 N4 LU1 RU1 AU2
//column
C1 N1 N3 BU1 TU1 AU2
C2 N2 N4 BU1 TU1 AU2
//HD
U1 EL1 60000
U2 EL1 1200000
//load factor
node N3 Px=1
//
)";

/// The portal with further sections.
inline std::string PortalWith(std::string_view sections) {
    return With(kPortal, "//load factor", std::string(sections) + "\n//load factor");
}

/// The portal with further lines of its node DOF section.
inline std::string PortalWithDofs(std::string_view lines) {
    return With(kPortal, "//node location", std::string(lines) + "\n//node location");
}

/// The portal under the lines of a dynamic event.
inline std::string DynamicPortal(std::string_view event) {
    const std::string dynamic = With(kPortal, "static analysis automatic loading", "dynamic analysis");
    return With(With(dynamic, "master displacement TX at node N3\n", ""),
                "//Static event\ndestination load 1 increment 0.25",
                "//Dynamic event\nend time at 0.02\n" + std::string(event));
}

inline constexpr std::string_view kGroundRecord = "time interval = 0.01 sec\nunit: m/sec2\n0 1 -1\n";

/// A pushover of three stories on a grid of three by two frames, with rigid floors.
inline const std::string kGridBuilding = R"(Unit system: kN m sec
//analysis control data
pushover analysis
required modes to extract = 3
//floor
4F Z=9 Lf=3
3F Z=6 Lf=2
2F Z=3 Lf=1
1F Z=0
//frame
X1 0
X2 6
X3 12
Y1 0
Y2 5
//supernode
R4(TXTYRZ) 4F
R3(TXTYRZ) 3F
R2(TXTYRZ) 2F
//node DOF
default node DOFs: 6DOF
node X1~X3 Y1~Y2 1F prescribed 6DOF
//node location
X1~X3 Y1~Y2 1F~4F
//node weight
X1~X3 Y1~Y2 2F~4F W=100
//beam
X1~X3 Y1|Y2 2F|4F LU1 RU1
X1|X3 Y1~Y2 2F|4F LU1 RU1
//column
X1~X3 Y1~Y2 1F~4F BU1 TU1 AU2 JU3
//HD
U1 EL1 60000
U2 EL1 1200000
U3 EL1 20000
//
)";

}  // namespace kovra::kv1::test
