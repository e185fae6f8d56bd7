/*
 * Turns the spring data of a fibre group into stress-strain points and elastic limits. MaterialOf
 * branches into steel and concrete, and each branch picks its points by the hysteresis model. A
 * curve takes its tension points first and its compression points second, listed outward from the
 * origin, which itself is not listed. Points keep the signs of the spring data, whereas limits are
 * magnitudes.
 */
#include "mc/material.h"

#include <cmath>

namespace kovra::mc {

namespace {

using Points = std::vector<StressPoint>;

/// Power curves become this many chords, which keeps them within 0.2 % of the strength.
constexpr int kChords = 16;
/// Far beyond any strain that an analysis reaches: where a line without an end is cut off.
constexpr double kEndStrain = 1;

StressPoint PointOf(SpringPoint point) {
    return {point.deformation, point.force};
}

MaterialLimit LimitAt(SpringPoint point) {
    return {std::abs(point.deformation), std::abs(point.force)};
}

/// The point at `strain` on the line of the given slope through `start`.
StressPoint Along(StressPoint start, double slope, double strain) {
    return {strain, start.stress + slope * (strain - start.strain)};
}

template <typename OneSidedSpring>
Points OneSidedPoints(const OneSidedSpring& spring) {
    // With nu at 1 or below the yield point is the whole list; above it a flat stretch at the
    // yield force runs to hardeningStart, and a straight line from there to the ultimate point.
    if (spring.nu <= 1) return {PointOf(spring.yield)};
    return {PointOf(spring.yield), {spring.hardeningStart, spring.yield.force}, PointOf(spring.ultimate)};
}

Points TrilinearPoints(const TrilinearSpringSide& side, double postYieldModulus) {
    const StressPoint yield = PointOf(side.yield);
    // copysign sends the far end to the side on which the spring yields. A yield at (-0.002, -400)
    // with a modulus of 2000 ends at strain -1 and stress -400 - 2000·0.998 = -2396.
    Points points{yield, Along(yield, postYieldModulus, std::copysign(kEndStrain, yield.strain))};
    // A zero force means that there is no first break; otherwise the break goes in front of the
    // yield point to keep the points in order.
    if (side.firstBreak.force != 0) points.insert(points.begin(), PointOf(side.firstBreak));
    return points;
}

Points HardeningPoints(const HardeningSpringSide& side, double plateauModulus, double hardeningStart, double exponent) {
    const StressPoint yield = PointOf(side.yield);
    const StressPoint plateauEnd = Along(yield, plateauModulus, hardeningStart);
    Points points{yield, plateauEnd};
    if (side.ultimate.deformation == 0) return points;
    const StressPoint ultimate = PointOf(side.ultimate);
    for (int chord = 1; chord <= kChords; ++chord) {
        // The rest falls from 15/16 to 0, so the last chord ends exactly on the ultimate point.
        // With an exponent of 2, chord 8 is halfway in strain and has gained 1 - 0.5² = 0.75 of
        // the stress.
        const double rest = 1 - static_cast<double>(chord) / kChords;
        points.push_back({std::lerp(ultimate.strain, plateauEnd.strain, rest),
                          std::lerp(ultimate.stress, plateauEnd.stress, std::pow(rest, exponent))});
    }
    return points;
}

StressStrainCurve TwoSidedSteelCurve(const SpringGroup& group) {
    const double modulus = group.youngModulus;
    if (group.model == HdModel::SR4) {
        const HardeningSteelSpring& steel = group.hardening;
        return {HardeningPoints(steel.tension, modulus * steel.plateauRatio.tension, steel.hardeningStart.tension,
                                steel.hardeningExponent),
                HardeningPoints(steel.compression, modulus * steel.plateauRatio.compression,
                                steel.hardeningStart.compression, steel.hardeningExponent)};
    }
    const TrilinearSteelSpring& steel = group.trilinear;
    return {TrilinearPoints(steel.tension, modulus * steel.postYieldRatio.tension),
            TrilinearPoints(steel.compression, modulus * steel.postYieldRatio.compression)};
}

Material SteelOf(const SpringGroup& group) {
    const double modulus = group.youngModulus;
    if (group.model == HdModel::SSC) {
        // The default limit on the tension side, infinite strain and zero stress, goes with its
        // empty list of points.
        return {true, modulus, LimitAt(group.compressionOnly.yield), {}, {{}, OneSidedPoints(group.compressionOnly)}};
    }
    if (group.model == HdModel::SST) {
        return {true, modulus, {}, LimitAt(group.tensionOnly.yield), {OneSidedPoints(group.tensionOnly), {}}};
    }
    return {true, modulus, LimitAt(group.CompressionReference()), LimitAt(group.TensionReference()),
            TwoSidedSteelCurve(group)};
}

Material ConcreteOf(const SpringGroup& group) {
    const ConcreteSpring& concrete = group.concrete;
    Points points;
    if (group.model == HdModel::CE3 || group.model == HdModel::CS3) points.push_back(PointOf(concrete.firstBreak));
    if (group.model == HdModel::CE4 || group.model == HdModel::CS4) {
        const double n = concrete.curve.exponent;
        // Stops one chord short of the peak, which is appended below from the record itself. With
        // n = 2, a modulus of 30000 and a peak strain of 0.002, half the peak strain gives
        // 30000·0.001·(1 - 0.5/2) = 22.5.
        for (int chord = 1; chord < kChords; ++chord) {
            const double ratio = static_cast<double>(chord) / kChords;
            const double strain = ratio * concrete.peak.deformation;
            points.push_back({strain, group.youngModulus * strain * (1 - std::pow(ratio, n - 1) / n)});
        }
    }
    points.push_back(PointOf(concrete.peak));
    // A residual point at or before the peak would make the strains run backwards, so it is left
    // out.
    if (concrete.residual.deformation > concrete.peak.deformation) points.push_back(PointOf(concrete.residual));
    return {false, group.youngModulus, LimitAt(concrete.peak), LimitAt(concrete.cracking), {{}, points}};
}

}  // namespace

Material MaterialOf(const SpringGroup& group) {
    return group.IsConcrete() ? ConcreteOf(group) : SteelOf(group);
}

double TensileStrength(const MaterialRecord& concrete, UnitScale toNewtonMillimetre) {
    if (concrete.concrete.tensileStrength != 0) return std::abs(concrete.concrete.tensileStrength);
    const double stress = toNewtonMillimetre.Stress();
    // The root holds only in N/mm², so the strength is converted before it and the result
    // converted back. At 0.001 N/mm² per unit, a strength of 30000 gives 0.33·√30 = 1.81 N/mm², or
    // about 1807 units.
    return 0.33 * std::sqrt(concrete.concrete.strength * stress) / stress;
}

}  // namespace kovra::mc
