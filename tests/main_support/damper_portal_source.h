#pragma once

#include <string>

#include "kv1/run/sample_sources.h"

namespace kovra::test {

/// The plane portal with a damper of each form that a record group holds: a Voigt damper, a composite one of a
/// series spring and three branches (a dashpot, a spring, and a spring and dashpot in series), a multi-direction one
/// of two sub-dampers (a spring at 0° and a dashpot at 30°) and a mass damper at one node.
inline const std::string kDamperPortal = kv1::test::With(
    kv1::test::With(kv1::test::kPortal, "U2 EL1 1200000\n", "U2 EL1 1200000\nU3 EL1 5000\nU4 EL1 8000\nU5 EL1 100\n"),
    "//HD\n",
    "//damper\n"
    "D1 N3-N4 TX C(U5) S(U4)\n"
    "D2 N3-N4 TX U3 C(U5) S(U4) C(U5 U4)\n"
    "D3 N1-N4 S(U4, 0) C(U5, 30) x(0 1 0)\n"
    "D4 N3 TX M=2.5\n"
    "//HD\n");

}  // namespace kovra::test
