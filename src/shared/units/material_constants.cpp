#include "shared/units/material_constants.h"

#include <cmath>

namespace kovra {
namespace {

UnitScale FromNewtonMillimetre(UnitPair units) {
    return UnitScale::Between(kNewtonMillimetre, units);
}

/// A strength that is given as exactly a limit in other units must not pass it by the rounding of its conversion.
bool Exceeds(double strength, double limit) {
    return strength > limit * (1 + 1e-6);
}

}  // namespace

float StressFactor(UnitPair units) {
    return UnitScale::Between(units, kNewtonMillimetre).Stress();
}

float SteelYoungModulus(UnitPair units) {
    return 205000 * FromNewtonMillimetre(units).Stress();
}

float SteelUnitWeight(UnitPair units) {
    return 77e-6F * FromNewtonMillimetre(units).UnitWeight();
}

float ConcreteYoungModulus(UnitPair units, float strength) {
    const double fc = strength * StressFactor(units);
    const double densityFactor = Exceeds(fc, 48) ? 1.0416666 : Exceeds(fc, 36) ? 1.0208334 : 1;
    const double modulus = Exceeds(fc, 60) ? 34900 : 33500 * std::cbrt(fc / 60) * densityFactor;
    return static_cast<float>(modulus * FromNewtonMillimetre(units).Stress());
}

float ConcreteUnitWeight(UnitPair units, float strength) {
    const double fc = strength * StressFactor(units);
    const float weight = Exceeds(fc, 48) ? 25e-6F : Exceeds(fc, 36) ? 24.5e-6F : 24e-6F;
    return weight * FromNewtonMillimetre(units).UnitWeight();
}

}  // namespace kovra
