#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

namespace kovra::verification {

/// A model shaken along X for 1.5 s, in steps of 5 ms, by the ground motion that the run's folder holds as
/// ground.txt, with Newton's iterations (at most 10, tolerances 0.01). `outputs` are the output lines of its analysis
/// control data, `model` the lines after the default node DOFs.
inline std::string ShakenSource(std::string_view title, std::string_view outputs, std::string_view dofs,
                                std::string_view model) {
    return fmt::format(R"(Title={}
Unit system: kN m sec
//analysis control data
dynamic analysis
2D deformation in X-direction
overall iteration limit = 10
force tolerance = 0.01
moment tolerance = 0.01
required modes to extract = 1
{}gravity acceleration = 9.80665
//Dynamic event
start time at 0
end time at 1.5
damping constant 0[K]+0.02[M]+0[K0]
computation step = 2
factor 1 TX file = ground.txt
//node DOF, unit(kN m)
default node DOFs: {}
{}//
)",
                       title, outputs, dofs, model);
}

/// The source data file of a steel box cantilever C1, 3 m, of the multi-spring section SC1 (box 200 × 200 × 9 of the
/// elastic-perfectly-plastic SM325), carrying `weight` kN at its top N2, shaken as `ShakenSource` shakes.
inline std::string ShakenBoxColumnSource(std::string_view title, std::string_view outputs, double weight) {
    return ShakenSource(title, outputs, "TXTZRY",
                        fmt::format(R"(node N1 prescribed TXTZRY
//node location, unit(kN m)
N1 0 0 0
N2 0 0 3
//node weight, unit(kN m)
N2 W={}
//column, unit(kN m)
C1 N1 N2 SC1 /ms
//material property, unit(N mm)
SM325 SS3 205000 T(325 0 1 0)
//member section, unit(N mm)
SC1
box[200 200 9 9) SM325
)",
                                    weight));
}

}  // namespace kovra::verification
