/*
 * Splits the stiffness and strengths wanted of a whole ring among its springs. A spring's value is
 * base + sine·sin of its angle, which leaves two unknowns for the two equations in x and y; they
 * are solved directly, once for the stiffness and once per side for each strength. The direction
 * table uses the same angles, spread over half a turn.
 */
#include "shared/hysteresis/ring_calibration.h"

#include <cmath>
#include <numbers>

#include "shared/hysteresis/rule.h"

namespace kovra {
namespace {

double AngleOf(int spring, int springCount) {
    return spring * std::numbers::pi / springCount;
}

/// The sum of term(sin, cos) over the springs.
template <typename Term>
double SumOverSprings(int springCount, Term term) {
    double sum = 0;
    for (int i = 0; i < springCount; ++i) {
        sum += term(std::sin(AngleOf(i, springCount)), std::cos(AngleOf(i, springCount)));
    }
    return sum;
}

/// A spring of stiffness base + sine·sin gives Kx = base·n/2 + sine·Σsin·cos² and Ky = base·n/2 + sine·Σsin³.
bool CalibrateStiffness(ShearSpringHd& hd) {
    // Kx and Ky arrive in the fields that take the result, so both are read first; a second call
    // would mistake the terms for stiffnesses.
    const double kx = hd.baseStiffness;
    const double ky = hd.sineStiffness;
    const int n = hd.SpringCount();
    const double alongX = SumOverSprings(n, [](double sin, double cos) { return sin * cos * cos; });
    const double alongY = SumOverSprings(n, [](double sin, double /*cos*/) { return sin * sin * sin; });
    // With four springs the sums are 0.707 and 1.707, so Kx = 2 and Ky = 3 give a sine term of 1
    // and a base term of (3 - 1.707) / 2 = 0.646.
    const double sine = (ky - kx) / (alongY - alongX);
    hd.sineStiffness = static_cast<float>(sine);
    hd.baseStiffness = static_cast<float>((ky - alongY * sine) / (n / 2));
    return kx == ky || (hd.baseStiffness > 0 && hd.baseStiffness + hd.sineStiffness > 0);
}

/// With every spring at its strength base + sine·sin, X = base·Σsin + sine·Σsin·|cos| and Y = base·Σsin + sine·n/2.
bool CalibrateStrength(int springCount, Side side, double x, double y, float& base, float& sine) {
    const int half = springCount / 2;
    const double alongX = SumOverSprings(springCount, [](double sin, double cos) { return sin * std::abs(cos); });
    sine = static_cast<float>((y - x) / (half - alongX));
    base = static_cast<float>((y - half * double{sine}) / SumOfSpringSines(springCount));
    // The sines lie between 0 and 1, so testing both ends covers every spring.
    return Beyond(side, base, 0) && Beyond(side, base + sine, 0);
}

}  // namespace

void FillSpringAngleTable(std::span<SpringDirection> directions) {
    const auto count = static_cast<int>(directions.size());
    for (int i = 0; i < count; ++i) {
        const double sin = std::sin(AngleOf(i, count));
        const double cos = std::cos(AngleOf(i, count));
        directions[i] = {static_cast<float>(sin), static_cast<float>(sin * sin), static_cast<float>(cos),
                         static_cast<float>(cos * cos), static_cast<float>(sin * cos)};
    }
}

double SumOfSpringSines(int springCount) {
    return SumOverSprings(springCount, [](double sin, double /*cos*/) { return sin; });
}

bool CalibrateMultiSpring(ShearSpringHd& hd) {
    const int n = hd.SpringCount();
    if (n < kMinShearSprings || !CalibrateStiffness(hd)) return false;
    for (Side side : kSides) {
        const float x = hd.xCrackForce[side];
        const float y = hd.yCrackForce[side];
        // Zero would fail the strict sign test of `CalibrateStrength`, so a side without crack
        // forces is set directly. Yield forces get no such exception.
        if (x == 0 && y == 0) {
            hd.baseCrackForce[side] = hd.sineCrackForce[side] = 0;
        } else if (!CalibrateStrength(n, side, x, y, hd.baseCrackForce[side], hd.sineCrackForce[side])) {
            return false;
        }
    }
    for (Side side : kSides) {
        if (!CalibrateStrength(n, side, hd.xYieldForce[side], hd.yYieldForce[side], hd.baseYieldForce[side],
                               hd.sineYieldForce[side])) {
            return false;
        }
    }
    return true;
}

}  // namespace kovra
