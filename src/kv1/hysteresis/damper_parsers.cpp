/*
 * Turns a damper's input line into the typed record held in the caller's buffer. Each public
 * parser reads its fields by pattern, notes unusable combinations as a message on the line,
 * derives the stiffness or linear limits from the values, and returns what the line's final step
 * reports. The order matters: several parsers find K0 already in the initial stiffness and
 * overwrite it, and the rubber layers need their thickness before strains can become deformations.
 */
#include "kv1/hysteresis/damper_parsers.h"

#include <cmath>
#include <utility>

#include "formats/hd/damper_models.h"
#include "formats/units.h"
#include "shared/hysteresis/amplitude/viscoelastic.h"

namespace kovra::kv1 {
namespace {

using enum Kv1Message;

// EF1 and EF2 share this. An exponent of 0 passes through, because the callers treat it as a case
// of its own; any other exponent outside 0.05 to 10, negative ones included, becomes 1 and is
// noted. The secant is taken last: a force of 100 at a velocity of 10 gives 10.
template <typename Hd>
void ReadPowerLaw(HdLine& line, Hd& hd) {
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    line.Read("+2Y(", hd.referenceForce, hd.referenceVelocity);
    line.Read("+P(", hd.exponent);
    if (hd.exponent != 0 && (hd.exponent < 0.05f || hd.exponent > 10)) line.Replace(hd.exponent, 1, P1Modified);
    hd.referenceSecant = DivideOr(hd.referenceForce, hd.referenceVelocity);
}

/// The line of slope K0 must meet the power law below the reference velocity.
void MeetLinearRange(HdLine& line, Ef1Hd& hd) {
    const float lineForce = hd.initialStiffness * hd.referenceVelocity;
    // Below an exponent of 1 the curve starts steeper than any line, so the line must lie above it
    // at the reference velocity for the two to cross earlier. Above 1 the opposite holds.
    if (hd.exponent < 1 ? lineForce <= hd.referenceForce : lineForce >= hd.referenceForce) {
        return line.Note(ImproperDampingModel);
    }
    // Only an exponent above 1 gets here with zero stiffness. There is then no linear range, and
    // the division below must not run.
    if (hd.initialStiffness == 0) return;
    // Solves K0 * v = force * (v / reference)^exponent for v. With force 100, reference velocity
    // 10, exponent 0.5 and K0 40, the secant is 10 and v = 10 * 0.25^2 = 0.625, where both laws
    // give 25. The caller keeps an exponent of 1 away, which would divide by zero.
    hd.linearLimit = hd.referenceVelocity * std::pow(hd.referenceSecant / hd.initialStiffness, 1 / (1 - hd.exponent));
    hd.linearLimitForce = hd.linearLimit * hd.initialStiffness;
}

// Two values stand for g1 and g2 with g0 zero, so they move up one place: 5 and 0.5 are read into
// g0 and g1 and end as g0 = 0, g1 = 5, g2 = 0.5. Three values need a g0 other than zero, two need
// both to be other than zero, and fewer are noted as improper.
void ReadModulusLaw(HdLine& line, VedHd& hd) {
    const int count = line.Read("+3B(", hd.g0, hd.g1, hd.g2);
    if (count == 2) hd.g2 = std::exchange(hd.g1, std::exchange(hd.g0, 0.0f));
    const bool usable = count == 3 ? hd.g0 != 0 : count == 2 && hd.g1 != 0 && hd.g2 != 0;
    if (!usable) line.Note(ImproperDampingModel);
}

// A single value is the upper strain, hence the swap. The lower strain is capped at 1 before the
// two are compared, so the default of 4 that replaces an upper strain not above it is certain to
// be greater.
void ReadStrainLimits(HdLine& line, VedHd& hd) {
    constexpr float kDefaultUpperStrain = 4;
    if (line.Read("+2H(", hd.lowerStrain, hd.upperStrain) == 1) std::swap(hd.lowerStrain, hd.upperStrain);
    if (hd.lowerStrain == 0 && hd.g0 == 0) hd.lowerStrain = 0.5f;  // a power law has no modulus at zero strain
    line.LimitAbove(hd.lowerStrain, 1, VedStrainLimitModified);
    if (hd.upperStrain == 0) hd.upperStrain = kDefaultUpperStrain;
    if (hd.upperStrain <= hd.lowerStrain) line.Replace(hd.upperStrain, kDefaultUpperStrain, VedStrainLimitModified);
    line.LimitAbove(hd.upperStrain, 6, VedStrainLimitModified);
}

// A single value is the factor itself; otherwise the factor is exp(-coefficient * (temperature -
// reference)). A coefficient of 0.05 at 30 with a reference of 20 gives exp(-0.5), about 0.61. Two
// zero temperatures count as not given and leave a factor of 1.
float ReadTemperatureFactor(HdLine& line, VedHd& hd) {
    const int count = line.Read("3T(", hd.temperatureCoefficient, hd.temperature, hd.referenceTemperature);
    hd.temperatureCoefficient = std::abs(hd.temperatureCoefficient);
    hd.referenceTemperature = std::abs(hd.referenceTemperature);
    float factor = 1;
    if (count == 1) {
        if (hd.temperatureCoefficient != 0) factor = hd.temperatureCoefficient;
    } else if (hd.temperature == 0 && hd.referenceTemperature == 0) {
        hd.temperatureCoefficient = 0;
    } else {
        line.LimitBelow(hd.temperature, -50, VedTemperatureModified);
        line.LimitAbove(hd.temperature, 50, VedTemperatureModified);
        line.LimitAbove(hd.referenceTemperature, 35, VedTemperatureModified);
        factor = std::exp(-hd.temperatureCoefficient * (hd.temperature - hd.referenceTemperature));
    }
    // These bounds hold for a factor given directly as well as for a computed one.
    line.LimitBelow(factor, 0.15f, VedTemperatureModified);
    line.LimitAbove(factor, 6.5f, VedTemperatureModified);
    return factor;
}

void DefaultIfZero(HdLine& line, float& value, float replacement) {
    if (value == 0) line.Replace(value, replacement, DefaultParametersApplied);
}

void DefaultIfOutside(HdLine& line, float& value, float least, float greatest, float replacement) {
    if (value < least || value > greatest) line.Replace(value, replacement, DefaultParametersApplied);
}

/// Turns a strain, which is at most `greatest`, into a deformation of the layer.
void SetLinearLimit(HdLine& line, float& limit, float greatest, float byDefault, const RubberLayerHd& hd) {
    // A limit that is too large is not capped but replaced by the default, just like a missing
    // one.
    if (limit == 0 || limit > greatest) line.Replace(limit, byDefault, DefaultParametersApplied);
    limit *= hd.thickness;
}

// A multiplier of 1 is stored as 0, without a note; one above 2 is reduced to 2.
void LimitMultiplier(HdLine& line, float& multiplier) {
    if (multiplier == 1) multiplier = 0;
    line.LimitAbove(multiplier, 2, ParameterModified);
}

/// A reduction must be 1 at the peak.
void ReadReduction(HdLine& line, std::string_view pattern, AmplitudeReduction& r, AmplitudeReduction byDefault) {
    // When nothing is read the default applies silently; a note appears only when given values are
    // rejected, and then all three are replaced. The sum is compared exactly with 1.
    if (line.Read(pattern, r.coefficient, r.exponent, r.constant) > 0) {
        if (r.coefficient + r.constant == 1 && r.exponent != 0) return;
        line.Note(DefaultParametersApplied);
    }
    r = byDefault;
}

// A threshold of zero switches the inner loop laws off, and A( and B( are then not read. The
// threshold is limited as a strain, 0.5 to 1.5, and only afterwards multiplied by the thickness to
// become a deformation.
template <typename Hd>
void ReadInnerLoops(HdLine& line, Hd& hd, AmplitudeReduction small, AmplitudeReduction large) {
    InnerLoopLaw& law = hd.innerLoops;
    if (law.threshold == 0) return;
    line.LimitBelow(law.threshold, 0.5f, ParameterModified);
    line.LimitAbove(law.threshold, 1.5f, ParameterModified);
    ReadReduction(line, "3A(", law.small, small);
    ReadReduction(line, "3B(", law.large, large);
    law.threshold *= hd.thickness;
}

// Default stresses are converted from megapascals to the model's units before they are stored.
void ReadVh1(HdLine& line, Vh1Hd& hd) {
    line.Read("+3H(", hd.stressCoefficient, hd.innerForceRatio, hd.exponent);
    line.Read("+3P(", hd.firstLoopFactor, hd.multiplier, hd.innerLoops.threshold);
    DefaultIfZero(line, hd.stressCoefficient, line.Units().FromMegapascals(0.32f));
    DefaultIfZero(line, hd.innerForceRatio, 0.35f);
    if (hd.exponent == 0 || hd.exponent >= 1) line.Replace(hd.exponent, 0.38f, DefaultParametersApplied);
    if (hd.firstLoopFactor == 1) hd.firstLoopFactor = 0;
    // Zero is kept out of the check, since it lies outside 1 to 1.25 and would be noted as a
    // correction.
    if (hd.firstLoopFactor != 0) DefaultIfOutside(line, hd.firstLoopFactor, 1, 1.25f, 0);
    LimitMultiplier(line, hd.multiplier);
    ReadInnerLoops(line, hd, {0.74f, 5, 0.26f}, {0.8f, 2, 0.2f});

    line.Read("+2E(", hd.linearLimit, hd.innerDeformationRatio);
    SetLinearLimit(line, hd.linearLimit, 0.001f, 0.001f, hd);
    float& ratio = hd.innerDeformationRatio;
    if (ratio != 0 && (ratio < 0.5f || ratio > 0.95f)) line.Replace(ratio, 0, Vh1EpsilonIgnored);
}

void ReadVh2(HdLine& line, Vh2Hd& hd) {
    line.Read("+3H(", hd.initialModulus, hd.decayExponent, hd.modulusCoefficient);
    line.Read("+3P(", hd.linearLimit, hd.multiplier, hd.innerLoops.threshold);
    DefaultIfZero(line, hd.initialModulus, line.Units().FromMegapascals(3.3f));
    DefaultIfOutside(line, hd.decayExponent, 0.5f, 0.75f, 0.66f);
    DefaultIfZero(line, hd.modulusCoefficient, line.Units().FromMegapascals(0.1f));
    SetLinearLimit(line, hd.linearLimit, 0.01f, 0.005f, hd);
    LimitMultiplier(line, hd.multiplier);
    ReadInnerLoops(line, hd, {-2.5f, 0.4f, 3.5f}, {-3, 0.8f, 4});
}

void ReadVh3(HdLine& line, Vh3Hd& hd) {
    line.Read("+3H(", hd.stressCoefficient, hd.exponent, hd.reserved40);
    line.Read("+3P(", hd.linearLimit, hd.multiplier, hd.innerLoops.threshold);
    DefaultIfZero(line, hd.stressCoefficient, line.Units().FromMegapascals(0.052f));
    DefaultIfOutside(line, hd.exponent, 0.1f, 0.5f, 0.25f);
    SetLinearLimit(line, hd.linearLimit, 0.001f, 0.001f, hd);
    LimitMultiplier(line, hd.multiplier);
    ReadInnerLoops(line, hd, {1, 0.5f, 0}, {0.85f, 0.35f, 0.15f});
}

}  // namespace

// Exponents 0 and 1 need no crossing point: the stiffness becomes 0 or the secant, and a given K0
// is overwritten. The reference velocity may be missing only for exponent 0.
bool ReadHdEF1(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& hd = HdAs<Ef1Hd>(buffer);
    ReadPowerLaw(line, hd);
    if (hd.referenceForce == 0 || (hd.exponent != 0 && hd.referenceVelocity == 0)) line.Note(ImproperDampingModel);
    if (hd.exponent == 0 || hd.exponent == 1) {
        hd.initialStiffness = hd.exponent * hd.referenceSecant;
    } else {
        MeetLinearRange(line, hd);
    }
    return line.Finish({ImproperDampingModel, P1Modified});
}

bool ReadHdEF2(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& hd = HdAs<Ef2Hd>(buffer);
    ReadPowerLaw(line, hd);
    if (hd.referenceForce == 0 || hd.referenceVelocity == 0) line.Note(ImproperDampingModel);
    // K0 is saved here because the next line overwrites it.
    hd.reliefCoefficient = hd.initialStiffness;
    hd.initialStiffness = hd.exponent == 1 ? hd.referenceSecant : 0.0f;
    if (hd.exponent > 0 && hd.exponent < 1) {
        // The linear range ends at a tenth of the relief force.
        hd.linearLimit = std::pow(0.1f, 1 / hd.exponent) * hd.referenceVelocity;
        // This is a tenth of the relief force divided by the linear limit. With force 100,
        // velocity 10 and exponent 0.5, the limit is 0.1 and the stiffness 100, which gives a
        // force of 10.
        hd.initialStiffness = std::pow(0.1f, 1 - 1 / hd.exponent) * hd.referenceSecant;
    }
    return line.Finish({ImproperDampingModel, P1Modified});
}

bool ReadHdEFL(HdLine& line, UniaxialHdBuffer& buffer) {
    constexpr float kLinearSpeed = 0.01f;  // cm/s
    auto& hd = HdAs<EflHd>(buffer);
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    hd.exponent = 0.9f;
    hd.exponentDecay = 0.095f;
    line.Read("2P(", hd.exponent, hd.exponentDecay);
    hd.coefficient = hd.initialStiffness;
    hd.centimetresPerLength = line.Units().modelLength / kLengthUnitTable[kCentimetre].factor;
    // The linear limit is 0.01 cm/s expressed in the model's length unit; with metres that is
    // 0.0001.
    hd.linearLimit = kLinearSpeed / hd.centimetresPerLength;

    bool usable = hd.coefficient > 0;
    if (hd.exponent != 1 || hd.exponentDecay != 0) {
        // The exponent itself varies with the logarithm of the velocity. With the defaults it is
        // 0.9 + 0.095 * 4.605, about 1.34, at 0.01 cm/s.
        const float power = std::pow(kLinearSpeed, hd.exponent - hd.exponentDecay * std::log(kLinearSpeed));
        hd.initialStiffness = power * hd.coefficient / hd.linearLimit;
        usable = usable && hd.initialStiffness >= 1e-19f && hd.initialStiffness <= 1e19f;
    }
    if (!usable) line.Note(ImproperDampingModel);
    return line.Finish();
}

bool ReadHdVED(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& hd = HdAs<VedHd>(buffer);
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    line.Read("+2A(", hd.area, hd.thickness);
    ReadModulusLaw(line, hd);
    ReadStrainLimits(line, hd);
    const float temperatureFactor = ReadTemperatureFactor(line, hd);
    if (hd.area == 0 || hd.thickness == 0 || VedModulus(hd, hd.upperStrain) < 0) line.Note(ImproperDampingModel);
    // A zero thickness has been noted as an error by now, so the division below is not reached
    // with it.
    if (!line.HasNotedError()) {
        hd.stiffnessPerModulus = hd.area / hd.thickness * temperatureFactor;
        hd.initialStiffness = hd.stiffnessPerModulus * VedModulus(hd, hd.lowerStrain);
        hd.finalStiffness = hd.stiffnessPerModulus * VedModulus(hd, hd.upperStrain);
    }
    return line.Finish({VedStrainLimitModified, VedTemperatureModified, ImproperDampingModel});
}

bool ReadHdVH1(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& layer = HdAs<RubberLayerHd>(buffer);
    layer.hdFlags.Clear(HdRecordFlag::Deficient);
    // The layer is read first through the type common to the three models, since their parsers
    // multiply strains by its thickness.
    line.ReadLeading("+2\f", layer.initialStiffness, layer.thickness);
    if (layer.Area() == 0 || layer.thickness == 0) line.Note(ImproperDampingModel);
    switch (layer.Model()) {
        case HdModel::VH1: ReadVh1(line, HdAs<Vh1Hd>(buffer)); break;
        case HdModel::VH2: ReadVh2(line, HdAs<Vh2Hd>(buffer)); break;
        default: ReadVh3(line, HdAs<Vh3Hd>(buffer)); break;
    }
    return line.Finish({DefaultParametersApplied, ParameterModified, Vh1EpsilonIgnored, ImproperDampingModel});
}

}  // namespace kovra::kv1
