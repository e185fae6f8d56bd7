/*
 * Finds a spring group's initial slope from its parameters, choosing by model which point or curve
 * fixes it. Most cases take the secant to the end of the first straight line, which starts at the
 * origin.
 */
#include "shared/hysteresis/materials/material.h"

namespace kovra {
namespace {

float Secant(SpringPoint point) {
    return DivideOr(point.force, point.deformation);
}

}  // namespace

float InitialModulus(const SpringGroup& group) {
    switch (group.model) {
        using enum HdModel;
        case SST: return Secant(group.tensionOnly.yield);
        case SE3:
        case SS3:
        case SR3: {
            const TrilinearSpringSide& side = group.trilinear.compression;
            return Secant(side.firstBreak.force != 0 ? side.firstBreak : side.yield);
        }
        case CE3:
        case CS3: return Secant(group.concrete.firstBreak);
        case CE4:
        case CS4: {
            const ConcreteSpring& concrete = group.concrete;
            // The curve has no straight start, so its slope follows from its parameters: a scale
            // of 30, an exponent of 2 and a peak at 0.002 give 30000.
            return DivideOr(concrete.curve.forceScale * concrete.curve.exponent, concrete.peak.deformation);
        }
        default: return Secant(group.CompressionReference());
    }
}

}  // namespace kovra
