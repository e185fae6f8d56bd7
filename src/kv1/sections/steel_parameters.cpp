// The groups T( and C( hold a strength, Nu, Kappa and Beta each.

#include <algorithm>
#include <numbers>

#include "kv1/hysteresis/hardening_limits.h"
#include "kv1/sections/material_parameters.h"
#include "shared/hysteresis/parameter_limits.h"
#include "shared/text/field_pattern.h"
#include "shared/units/material_constants.h"

namespace kovra::kv1 {
namespace {

using enum Kv1Message;

/// G/E for Poisson's ratio 0.3.
constexpr float kShearModulusRatio = 0.3846154f;

/// SSC and SST, whose group has h in the place of Beta.
bool ReadOneSided(std::string_view line, MaterialRecord& material, Findings& findings) {
    SteelParameters& steel = material.steel;
    const bool compression = material.model == HdModel::SSC;
    SteelSide& side = compression ? steel.compression : steel.tension;
    float& h = compression ? steel.hardeningCompression : steel.hardeningTension;
    ReadFieldPattern(line, compression ? "+4C(" : "+4T(", {&side.strength, &side.nu, &side.kappa, &h});
    ReadFieldPattern(line, "+P(", {&steel.phi});
    // A strength of 0 means that the group is absent or empty; the model is given up before any
    // limit is applied.
    if (side.strength == 0) return false;
    // `CompleteShearStrength` takes the yield strength from the negated tension strength, so SSC
    // has to fill it too, although it reads compression values only.
    steel.tension.strength = -side.strength;

    findings.LimitBelow(side.nu, 1, SteelNuModified);
    if (side.nu > 1) {
        findings.LimitBelow(h, 1, SteelHModified);
        // H is limited first, since Kappa is measured against it. Kappa then lies above h, which
        // keeps the divisor below from being 0 and makes Beta negative: with Nu 1.5, h 2 and Kappa
        // 2, Kappa becomes 10 and Beta is 0.5 E / (2 - 10) = -0.0625 E.
        if (side.kappa <= h) findings.Replace(side.kappa, 5 * h, SteelKappaModified);
        side.beta = (side.nu - 1) * material.youngModulus / (h - side.kappa);
    }
    findings.LimitAbove(steel.phi, 1, SteelPhiModified);
    // The result decides whether the model is accepted; the other calls of `Finish` here ignore
    // theirs.
    return findings.Finish({SteelNuModified, SteelHModified, SteelKappaModified, SteelPhiModified});
}

/// Values that the group does not give stay as they are.
void ReadSide(std::string_view line, std::string_view keyword, bool mayDescend, SteelSide& side) {
    ReadFieldPattern(line, "+4" + std::string(keyword), {&side.strength, &side.nu, &side.kappa, &side.beta});
    // The group is read a second time without the `+`, which keeps the minus signs that the first
    // reading drops. A Beta of -0.01 is thus first stored as 0.01 and gets its sign back if the
    // model may descend and all four values are given.
    const std::vector<float> withSigns = ReadFieldPattern(line, "4" + std::string(keyword));
    if (mayDescend && withSigns.size() == 4) side.beta = withSigns.back();
}

/// Compression takes from tension what it does not give.
bool ReadBothSides(std::string_view line, MaterialRecord& material) {
    SteelSide& tension = material.steel.tension;
    SteelSide& compression = material.steel.compression;
    const bool mayDescend = IsOneOf(material.model, HdModel::SR3, HdModel::SR4);
    ReadSide(line, "T(", mayDescend, tension);
    // The copy must come between the two readings: later, it would overwrite the values of `C(`;
    // earlier, it would hand on values not yet read. If `C(` gives a strength of 300 and nothing
    // more, Nu, Kappa and Beta are those of tension.
    compression = tension;
    ReadSide(line, "C(", mayDescend, compression);
    // Compared while both strengths are still positive; after the change of sign below, equal
    // sides would no longer match.
    material.flags.Set(MaterialFlag::Symmetric,
                       compression.strength == tension.strength && compression.nu == tension.nu &&
                           compression.kappa == tension.kappa && compression.beta == tension.beta);
    tension.strength = -tension.strength;
    return tension.strength != 0 && compression.strength != 0;
}

/// SE3, SS3 and SR3: with Kappa 1 there is no break before the yield point.
void LimitTrilinearSide(HdModel model, SteelSide& side, Findings& findings) {
    // A Kappa above the range is cut to its end, while one that is large but within the range is
    // kept and merely noted.
    if (side.kappa > kSteelKappaRange.most) {
        findings.Replace(side.kappa, kSteelKappaRange.most, SteelKappaModified);
    } else if (side.kappa > kLargeSteelKappa) {
        findings.Note(SteelKappaLarge);
    }
    // SE3 compares Kappa with the side's own Nu instead of a fixed least value: Nu 0.5 with Kappa
    // 0.4 is replaced, Nu 0.3 with Kappa 0.4 is kept.
    if (model == HdModel::SE3 ? side.kappa <= side.nu : side.kappa < kSteelKappaRange.least) {
        findings.Replace(side.kappa, kSteelKappaRange.least, SteelKappaModified);
    }
    // Placed behind the limits on Kappa, so that it judges the value that is kept. Nu is cleared
    // here without a message.
    if (side.kappa == 1) side.nu = 0;
    if (side.nu >= 1) findings.Replace(side.nu, 0, SteelNuModified);
    if (model == HdModel::SE3) return;
    findings.LimitBelow(side.beta, -1, SteelBetaModified);
    findings.LimitAbove(side.beta, kMostSteelBeta, SteelBetaModified);
}

void ReadTrilinear(std::string_view line, MaterialRecord& material, Findings& findings) {
    SteelParameters& steel = material.steel;
    LimitTrilinearSide(material.model, steel.tension, findings);
    LimitTrilinearSide(material.model, steel.compression, findings);
    // Closes the messages of both sides before the group `P(` adds its own. SE3 reads no such
    // group.
    findings.Finish({SteelNuModified, SteelKappaLarge, SteelKappaModified, SteelBetaModified});

    if (material.model == HdModel::SS3) {
        ReadFieldPattern(line, "+3P(", {&steel.phi, &steel.gamma, &steel.theta});
        findings.LimitAbove(steel.gamma, kMostSs3Gamma, SteelGammaModified);
        findings.LimitAbove(steel.theta, kMostSs3Theta, SteelThetaModified);
        // A Phi of 0 is left alone; the least value applies to one that was given.
        if (steel.phi != 0) findings.LimitBelow(steel.phi, kLeastSs3Phi, SteelPhiModified);
    } else if (material.model == HdModel::SR3) {
        ReadFieldPattern(line, "+2P(", {&steel.phi, &steel.gamma});
        findings.LimitAbove(steel.phi, kMostSteelPhi, SteelPhiModified);
        findings.LimitBelow(steel.gamma, kSteelGammaRange.least, SteelGammaModified);
        findings.LimitAbove(steel.gamma, kSteelGammaRange.most, SteelGammaModified);
    }
    findings.Finish();
}

/// The hardening curve of SR4 begins at the end of the plateau, (h, 1 + (h - 1)·Beta), and must rise from there.
void LimitHardeningSide(SteelSide& side, float& h, Findings& findings) {
    constexpr HardeningMessages kMessages{SteelHModified, SteelBetaModified, SteelHardeningRemoved, SteelKappaModified};
    // The qualified name is needed: inside this function the plain name would find the function
    // itself, which hides the one of the enclosing namespace.
    kv1::LimitHardeningSide({h, side.beta, side.kappa, side.nu}, kMessages, findings);
}

void ReadHardening(std::string_view line, SteelParameters& steel, Findings& findings) {
    ReadFieldPattern(line, "+3P(", {&steel.phi, &steel.gamma, &steel.theta});
    // Gamma and Theta are raised to their least values silently, whereas values above the range
    // are reported below.
    steel.gamma = std::max(steel.gamma, kSteelGammaRange.least);
    steel.theta = std::max(steel.theta, kSteelThetaRange.least);
    findings.LimitAbove(steel.phi, kMostSteelPhi, SteelPhiModified);
    findings.LimitAbove(steel.gamma, kSteelGammaRange.most, SteelGammaModified);
    findings.LimitAbove(steel.theta, kSteelThetaRange.most, SteelThetaModified);
    findings.Finish();

    // A single value of `U(` holds for both sides. Of two values, the first is for compression and
    // the second for tension.
    if (ReadFieldPattern(line, "+2U(", {&steel.hardeningCompression, &steel.hardeningTension}) == 1) {
        steel.hardeningTension = steel.hardeningCompression;
    }
    LimitHardeningSide(steel.compression, steel.hardeningCompression, findings);
    LimitHardeningSide(steel.tension, steel.hardeningTension, findings);
    findings.Finish({SteelHModified, SteelHardeningRemoved, SteelKappaModified, SteelBetaModified});
}

/// By default that of von Mises' criterion.
void CompleteShearStrength(MaterialRecord& material, Findings& findings) {
    // Relies on the readers having stored the tension strength as a negative number, so that the
    // yield strength is positive here.
    const float yield = -material.steel.tension.strength;
    float& strength = material.steel.shearStrength;
    // The flag must be set before the default is filled in, or a default would pass for a given
    // strength.
    material.flags.Set(MaterialFlag::ShearStrengthGiven, strength != 0);
    if (strength == 0) strength = yield * std::numbers::inv_sqrt3_v<float>;
    // With a yield strength of 400 the default is about 231 and the permitted range 100 to 300, so
    // the default passes without a message and a given 350 becomes 300.
    findings.LimitBelow(strength, 0.25f * yield, SteelShearFactorModified);
    findings.LimitAbove(strength, 0.75f * yield, SteelShearFactorModified);
    findings.Finish();
}

}  // namespace

bool ReadSteelModel(std::string_view line, UnitPair units, MaterialRecord& material, Findings& findings) {
    // The moduli come first: G is derived from E, and `ReadOneSided` needs E for its Beta. They
    // stay filled in even when the model is then refused.
    if (material.youngModulus == 0) material.youngModulus = SteelYoungModulus(units);
    if (material.shearModulus == 0) material.shearModulus = kShearModulusRatio * material.youngModulus;

    if (IsOneOf(material.model, HdModel::SSC, HdModel::SST)) {
        if (!ReadOneSided(line, material, findings)) return false;
    } else if (!ReadBothSides(line, material)) {
        return false;
    } else if (material.model == HdModel::SR4) {
        ReadHardening(line, material.steel, findings);
    } else {
        ReadTrilinear(line, material, findings);
    }
    CompleteShearStrength(material, findings);
    return true;
}

}  // namespace kovra::kv1
