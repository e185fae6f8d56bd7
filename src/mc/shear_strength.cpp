/*
 * Computes the strengths and the cracking stress of a rectangular web from its arguments alone,
 * with no shared state, so the functions can be called in any order. The code formulas take the
 * shear span, hoop force and root of fc from common helpers where they need them, passing their
 * own caps. Width, depths and gross area serve as divisors and must be positive.
 */
#include "mc/shear_strength.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kovra::mc {

namespace {

constexpr double kNoLimit = std::numeric_limits<double>::infinity();

double ShearSpan(const ConcreteWeb& web, const ShearLoading& loading) {
    return loading.shearSpan > 0 ? loading.shearSpan : 3 * web.effectiveDepth;
}

/// a / d within the range that the tests behind the formulas cover.
double ShearSpanRatio(const ConcreteWeb& web, const ShearLoading& loading) {
    // An unknown span lands on the upper bound, which gives the least concrete share: in GB 50010
    // the factor is 1.75 / 4 = 0.44, against 0.875 at a ratio of 1.
    return std::clamp(ShearSpan(web, loading) / web.effectiveDepth, 1.0, 3.0);
}

/// fyv Av / s, with fyv no greater than a code's limit.
double HoopForcePerLength(const ConcreteWeb& web, double greatestStrength = kNoLimit) {
    return std::min(web.hoopStrength, greatestStrength) * web.hoopArea;
}

/// sqrt(fc), which the North American codes do not let grow beyond a limit.
double RootStrength(const ConcreteWeb& web, double limit) {
    return std::min(std::sqrt(web.compressiveStrength), limit);
}

}  // namespace

double ShearStrengthGb50010(const ConcreteWeb& web, const ShearLoading& loading) {
    const double area = web.width * web.effectiveDepth;
    const double concrete = 1.75 / (ShearSpanRatio(web, loading) + 1) * web.tensileStrength * area;
    // Compression helps only up to 0.3 fc A: with fc = 30 and A = 250000 the gain stops at 0.07 ·
    // 2250000 = 157500 N. Tension has no such cap and weighs almost three times as much.
    const double axial = loading.axialForce >= 0
                             ? 0.07 * std::min(loading.axialForce, 0.3 * web.compressiveStrength * web.grossArea)
                             : 0.2 * loading.axialForce;
    const double hoops = HoopForcePerLength(web, 360) * web.effectiveDepth;
    const double crushing = 0.25 * web.compressiveStrength * area;
    // Axial tension can use up the concrete's share but not that of the hoops, hence the floor at
    // zero before they are added.
    return std::min(std::max(concrete + axial, 0.0) + hoops, crushing);
}

double ShearStrengthCsa(const ConcreteWeb& web) {
    constexpr double kStrutAngle = 35 * std::numbers::pi / 180;
    const double shearDepth = std::max(0.9 * web.effectiveDepth, 0.72 * web.depth);
    const double hoopForce = HoopForcePerLength(web, 500);
    const bool hasMinimumHoops = hoopForce >= 0.06 * std::sqrt(web.compressiveStrength) * web.width;
    // Without minimum hoops the factor falls with depth: a shear depth of 500 gives 230 / 1500 =
    // 0.153.
    const double beta = hasMinimumHoops ? 0.18 : 230 / (1000 + shearDepth);
    const double concrete = beta * RootStrength(web, 8) * web.width * shearDepth;
    const double hoops = hoopForce * shearDepth / std::tan(kStrutAngle);
    const double crushing = 0.25 * web.compressiveStrength * web.width * shearDepth;
    return std::min(concrete + hoops, crushing);
}

double ShearStrengthAij(const ConcreteWeb& web, const ShearLoading& loading) {
    // nu = 0.7 - fc/200 holds for ordinary concrete; it is not followed below the value for 60 N/mm².
    const double strutStrength = std::max(0.7 - web.compressiveStrength / 200, 0.4) * web.compressiveStrength;
    // The cap at half the strut strength keeps the root below at 1 or more, and so the truss never
    // uses more than the whole strut. For fc = 30 the strut strength is 0.55 · 30 = 16.5; a hoop
    // stress at its cap of 8.25 gives cotStrut = 1 and usedByTruss = 1, which leaves nothing for
    // the arch.
    const double hoopStress = std::min(HoopForcePerLength(web) / web.width, strutStrength / 2);
    // Takes the bars to lie equally deep at both faces: d = 550 and h = 600 give 500.
    const double chordDistance = 2 * web.effectiveDepth - web.depth;
    const double slenderness = 2 * ShearSpan(web, loading) / web.depth;
    const double tanArch = std::hypot(slenderness, 1.0) - slenderness;

    double cotStrut = std::min(2.0, chordDistance / (web.depth * tanArch));
    if (hoopStress > 0) cotStrut = std::min(cotStrut, std::sqrt(strutStrength / hoopStress - 1));
    cotStrut = std::max(cotStrut, 1.0);
    const double usedByTruss = (1 + cotStrut * cotStrut) * hoopStress / strutStrength;

    const double truss = web.width * chordDistance * hoopStress * cotStrut;
    const double arch = tanArch * (1 - usedByTruss) * web.width * web.depth * strutStrength / 2;
    return truss + arch;
}

double ShearStrengthJbdpa(const ConcreteWeb& web, const ShearLoading& loading, double factor) {
    const double tensionSteelPercent = 100 * web.tensionSteelArea / (web.width * web.effectiveDepth);
    const double hoopRatio = std::min(web.hoopArea / web.width, 0.012);
    // Only compression is capped. Large tension can turn the sum negative, which the floor at zero
    // below catches.
    const double axialStress = std::min(loading.axialForce / web.grossArea, 8.0);
    const double concrete = factor * std::pow(tensionSteelPercent, 0.23) * (18 + web.compressiveStrength) /
                            (ShearSpanRatio(web, loading) + 0.12);
    const double stress = concrete + 0.85 * std::sqrt(hoopRatio * web.hoopStrength) + 0.1 * axialStress;
    return std::max(stress, 0.0) * web.width * 0.8 * web.depth;
}

double ShearStrengthAci(const ConcreteWeb& web, const ShearLoading& loading) {
    const double axialStress = loading.axialForce / web.grossArea;
    const double area = web.width * web.effectiveDepth;
    const double rootStrength = RootStrength(web, 8.3);
    // In tension the concrete's share shrinks to nothing at 3.5 N/mm².
    const double concrete = axialStress >= 0
                                ? std::min(0.17 * (1 + axialStress / 14), 0.29 * std::sqrt(1 + 0.29 * axialStress))
                                : std::max(0.17 * (1 + axialStress / 3.5), 0.0);
    // This limit applies to the hoops alone and uses the root of fc without the cap of 8.3.
    const double hoopLimit = 0.66 * std::sqrt(web.compressiveStrength) * area;
    return concrete * rootStrength * area + std::min(HoopForcePerLength(web, 420) * web.effectiveDepth, hoopLimit);
}

double CrackingShearStress(const ConcreteWeb& web, double axialForce) {
    // Tension beyond ft A would make the root imaginary, so the stress stops at zero. With ft = 2
    // and N/A = 6 it is sqrt(2 · 8) = 4.
    return std::sqrt(web.tensileStrength * std::max(web.tensileStrength + axialForce / web.grossArea, 0.0));
}

double JointShearStrength(const ConcreteWeb& web) {
    return 0.85 * 0.8 * std::pow(web.compressiveStrength, 0.7) * web.width * web.depth;
}

}  // namespace kovra::mc
