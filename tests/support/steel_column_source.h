#pragma once

#include <string>
#include <string_view>

namespace kovra::test {

/// The steels SM325, SM345 and S45C-2 and the concrete C24 of the steel column, as lines of a material section in
/// newtons and millimetres.
inline constexpr std::string_view kSteelColumnMaterials = R"(SM325 SS3 205000 T(325 0 1 0)
C24 CS3 24000 10000 C(24 0.002 0.5) T(2 5) U(0.2 4) P(1 0.2)
SM345 SS3 200000 T(345 0 1 0.01) P(0 0.2 0.5)
S45C-2 SS3 200000 T(295 0 1 0.01) P(0 0.2 0.5)
)";

/// Its bars CD10 and CD25, which follow the materials.
inline constexpr std::string_view kSteelColumnBars = "CD10 71\nCD25 507\n";

/// The source data file of a steel column C1 of the box section SC1, pushed at its top, whose model also holds the
/// sections `sections` (the member section lines that follow SC1's). They may use the steels SM325, SM345 and S45C-2,
/// the concrete C24, the bars CD10 and CD25, and the material lines `moreMaterials`.
inline std::string SteelColumnSource(std::string_view title, std::string_view sections,
                                     std::string_view moreMaterials = {}) {
    std::string text = "Title=";
    text += title;
    text += R"(
Unit system: kN m sec
//analysis control data
pushover static analysis
2D deformation in X-direction
absolute displacement limit = 0.1
master displacement TX at node N2
//node DOF, unit(kN m)
default node DOFs: TXTZRY
node N1 prescribed TXTZRY
//node location, unit(kN m)
N1 0 0 0
N2 0 0 3
//column, unit(kN m)
C1 N1 N2 SC1 /ms
//material property, unit(N mm)
)";
    text += kSteelColumnMaterials;
    text += moreMaterials;
    text += kSteelColumnBars;
    text += R"(//member section, unit(N mm)
SC1
box[400 400 20 20) SM325
)";
    text += sections;
    text += R"(//load factor
node N2 Px=1
//
)";
    return text;
}

}  // namespace kovra::test
