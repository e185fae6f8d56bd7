#pragma once

#include <string>
#include <string_view>

#include "support/steel_column_source.h"

namespace kovra::test {

/// Member section lines of sections of every shape and variant that the source file can give: SX1 holds an area of
/// each, SB1 a filled pipe and a hollow circle in it. They use the materials of the steel column; the concrete
/// of `kEveryShapeMaterials` is a second one to choose.
inline constexpr std::string_view kEveryShapeSections = R"(SX1
square(2000) C24
square(500, 10 -20, 30) SM345(12CD25, 50, 60) S45C-2(dox2y3CD10@100) C24 /c /s
rectangle(400 600) SM345(4 3 2 CD25/CD10 50 40) SM345(x2CD10@150) C24
rectangle(400 600) SM345(4 0 0 2 CD25 50 40) C24
rectangle(400 600) SM345[4 2 CD25 50 60) C24
rectangle(400 600) SM345[8 CD25 50) C24
slab(1000, 150) SM345(6CD10@200) C24
slab(1000, 150, 0 300) SM345(5CD10/CD25@200, 30T) C24
slab(1000, 150) SM345(5CD10@200, 30B) C24
wall(3000, 200) SM345(15CD10@200, 40QCD25) SM345(y2CD10@200) C24 /c
wall(3000, 200) SM345(15CD10@200, 40M) C24
wall(3000, 200) C24
triangle(300, 200, 5 6, 90) C24
circle(600, 1 2) SM345(8CD25, 100R) SM345(dCD10@80) C24
oval(400, 300, 1 2 45) SM345(5, 2, 1, CD25, 50) SM345(y1CD10@80) C24
H-steel(400, 200, 13, 8) SM345 S45C-2
I-steel(300, 200, 400, 13, 8, 0 5) SM345
L-steel(100, 90, 9, 7) SM345
channel(80, 200, 11, 7) SM345
plate(200, 12, 0 0 90) SM345
box(400 300 12 20) S45C-2 C24
box[400 300 12 9) SM345 S45C-2
pipe(400, 10) S45C-2
square(100, 50 0)
CI120a(100 50 45) SM345
rebar SM345(CD25, -10, 20) A0 /s
rebar SM345(CD25, 0, 0) X4@100
rebar SM345(CD25, 0, 0) X4@100 Y2@-50 A1
rebar SM345(CD25, 0, 0) Y3@50 A4
rebar SM345(CD25, 0, 0) L3@10@20
rebar SM345(CD25, 0, 0) 8R(200,100) @-30,180
rebar SM345(CD25, 0, 0) 6R(150)
slab(1000, 150) SM345(6CD10@200, 30) C24
square(310) SM345(12CD25, 35, 80) C24
rectangle(400 600) SM345[4 4 CD25 50 100) C24
SB1
pipe(400, 10) S45C-2 C24
circle(100, 20 0)
)";

/// A second concrete, C30, beside the steel column's materials.
inline constexpr std::string_view kEveryShapeMaterials =
    "C30 CS3 28000 12000 C(30 0.002 0.5) T(2.5 5) U(0.2 4) P(1 0.2)\n";

/// A steel column whose model also holds unused sections of every shape and variant that the source file can give.
inline const std::string kEveryShape =
    test::SteelColumnSource("Every kind of basic area", kEveryShapeSections, kEveryShapeMaterials);

}  // namespace kovra::test
