// The groups of a concrete: C(Sc ε0 Nu) T(St t0 tc tu) U(Lambda Mu) cc.U(Lambda Mu) P(Phi Gamma).

#include "kv1/sections/material_parameters.h"
#include "kv1/source/keywords.h"
#include "shared/hysteresis/parameter_limits.h"
#include "shared/text/field_pattern.h"
#include "shared/text/keyword_search.h"
#include "shared/units/material_constants.h"

namespace kovra::kv1 {
namespace {

using enum HdModel;
using enum Kv1Message;

/// G/E for Poisson's ratio 0.2.
constexpr float kShearModulusRatio = 0.41666666f;

// These models take no peak strain from the line; CompletePeakStrain derives it.
bool RisesInOneLine(HdModel model) {
    return IsOneOf(model, CE2, CS2);
}

void ReadGroups(std::string_view line, HdModel model, ConcreteParameters& concrete) {
    const std::string_view compression = RisesInOneLine(model) ? "+1C(" : IsOneOf(model, CE3, CS3) ? "+3C(" : "+2C(";
    ReadFieldPattern(line, compression, {&concrete.strength, &concrete.peakStrain, &concrete.nu});
    ReadFieldPattern(line, IsOneOf(model, CS3, CS4) ? "+4T(" : "+2T(",
                     {&concrete.tensileStrength, &concrete.t0, &concrete.tc, &concrete.tu});
    if (!IsOneOf(model, CE3, CE4)) ReadFieldPattern(line, "+2P(", {&concrete.phi, &concrete.gamma});

    // Set before reading, so that a group that gives only Lambda keeps a Mu of 4.
    concrete.unconfined.mu = concrete.confined.mu = 4;
    const std::string_view softening = FindText(line, "U(").value_or("");
    ReadFieldPattern(softening, "+2", {&concrete.unconfined.lambda, &concrete.unconfined.mu});
    // The first "U(" belongs to the unconfined concrete, and a later one to the confined. If there
    // is no later one, both share the same softening.
    if (ReadFieldPattern(softening, "+2U(", {&concrete.confined.lambda, &concrete.confined.mu}) == 0) {
        concrete.confined = concrete.unconfined;
    }
}

// Zero counts as not given and becomes 0.5, with the same message as a value moved into the range.
void LimitNu(float& nu, Findings& findings) {
    if (nu == 0) findings.Replace(nu, 0.5f, ConcreteNuModified);
    findings.LimitAbove(nu, kConcreteNuRange.most, ConcreteNuModified);
    findings.LimitBelow(nu, kConcreteNuRange.least, ConcreteNuModified);
}

/// Without softening Mu means nothing, and changes without a message.
void LimitSoftening(ConcreteSoftening& softening, Findings& findings) {
    // Lambda is limited before it decides on the Mu message: 1.3 becomes 1, which means no
    // softening, so a Mu of 0.8 then changes to 5 silently.
    findings.LimitAbove(softening.lambda, 1, ConcreteLambdaModified);
    if (softening.mu > 1) return;
    softening.mu = 5;
    if (softening.lambda < 1) findings.Note(ConcreteMuModified);
}

void LimitTension(ConcreteParameters& concrete, Findings& findings) {
    // This only prints a message; the strength keeps its value.
    if (concrete.tensileStrength > concrete.strength) findings.Print(ImproperConcreteTension);
    if (concrete.tensileStrength != 0) {
        const float tensionEnd = LimitedConcreteTensionEnd(concrete.t0);
        if (tensionEnd != concrete.t0) findings.Replace(concrete.t0, tensionEnd, ConcreteTauModified);
    }
    // The two work only as a pair: with tc 0.3 and tu 0, both become 0.
    if (concrete.tc == 0 || concrete.tu == 0) concrete.tc = concrete.tu = 0;
    findings.LimitAbove(concrete.tu, 1, ConcreteTcTuModified);
    findings.LimitAbove(concrete.tc, 0.5f, ConcreteTcTuModified);
}

/// The focal point of unloading lies no nearer to the origin than the crack point.
void LimitUnloading(HdModel model, ConcreteParameters& concrete, Findings& findings) {
    // Clearing phi first also skips the lower limit below, which leaves a phi of 0 alone.
    if (model == CS2) concrete.phi = 0;
    findings.LimitAbove(concrete.gamma, kMostConcreteGamma, ConcreteGammaModified);
    if (concrete.phi != 0) {
        // Strength 30 and tension 3 ask for a phi of at least 0.1. This needs the tension still
        // positive, and a strength that ReadConcreteModel has found not to be 0.
        findings.LimitBelow(concrete.phi, concrete.tensileStrength / concrete.strength, ConcretePhiModified);
    }
}

/// The secant to the peak is from 20 to 80 % of E, unless the model rises in one line.
void CompletePeakStrain(MaterialRecord& material, Findings& findings) {
    ConcreteParameters& concrete = material.concrete;
    if (RisesInOneLine(material.model)) {
        // A strength of 30 with E 30000 gives 0.001. E must have been completed before.
        concrete.peakStrain = concrete.strength / material.youngModulus;
        return;
    }
    const PeakStrainRange range = ConcretePeakStrainRange(concrete.strength, material.youngModulus);
    findings.LimitBelow(concrete.peakStrain, range.least, ConcreteEpsilon0Modified);
    findings.LimitAbove(concrete.peakStrain, range.most, ConcreteEpsilon0Modified);
    findings.Finish();
}

}  // namespace

// Reads the groups, brings the values into range, then fills in what was left out. The order
// matters: limits work on positive tension, G and the peak strain need E. False means that the
// strength is missing, or the peak strain of CE4 or CS4, and comes before anything is limited.
bool ReadConcreteModel(std::string_view line, UnitPair units, MaterialRecord& material, Findings& findings) {
    const HdModel model = material.model;
    ConcreteParameters& concrete = material.concrete;
    ReadGroups(line, model, concrete);
    if (concrete.strength == 0 || (IsOneOf(model, CE4, CS4) && concrete.peakStrain == 0)) return false;

    const bool hasLoops = IsOneOf(model, CS2, CS3, CS4);
    // When both marks stand on the line, "/r" wins. For a model without loops "/r" has no effect,
    // and only "/n" keeps the other flag off.
    if (hasLoops && Contains(line, "/r")) {
        material.flags.Set(MaterialFlag::FrozenSoftening);
    } else if (!Contains(line, "/n")) {
        material.flags.Set(MaterialFlag::ZeroSofteningTangent);
    }

    if (IsOneOf(model, CE3, CS3)) LimitNu(concrete.nu, findings);
    LimitSoftening(concrete.unconfined, findings);
    LimitSoftening(concrete.confined, findings);
    LimitTension(concrete, findings);
    if (hasLoops) LimitUnloading(model, concrete, findings);
    if (model == CS2) findings.Finish({ConcreteLambdaModified, ConcreteMuModified, ConcreteTauModified});
    findings.Finish({ConcreteNuModified, ConcreteLambdaModified, ConcreteMuModified, ConcreteGammaModified,
                     ConcretePhiModified, ConcreteTauModified});
    // From here on tension is negative, so this must follow the limits. Zero is left out because
    // negating it would give a negative zero.
    if (concrete.tensileStrength != 0) concrete.tensileStrength = -concrete.tensileStrength;

    if (material.youngModulus == 0) material.youngModulus = ConcreteYoungModulus(units, concrete.strength);
    // An E of 24000 gives a G of about 10000, whether E was read or has just been estimated.
    if (material.shearModulus == 0) material.shearModulus = kShearModulusRatio * material.youngModulus;
    CompletePeakStrain(material, findings);
    return true;
}

}  // namespace kovra::kv1
