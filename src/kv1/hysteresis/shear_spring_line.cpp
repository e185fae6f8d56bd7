/*
 * Builds the record of a ring of shear springs from one line. ParseShearSpringHd sets the head,
 * then hands a bearing model to its own parser and any other to ReadRing, which reads stiffness
 * and strengths, converts them to the model's units, checks them, completes the rule shared by the
 * springs and calibrates the ring. Length and spring directions are filled in only after the
 * record has been accepted.
 */
#include "kv1/hysteresis/shear_spring_line.h"

#include <algorithm>

#include "kv1/hysteresis/parser_table.h"
#include "kv1/source/keywords.h"
#include "shared/hysteresis/isolator.h"
#include "shared/hysteresis/model_table.h"
#include "shared/hysteresis/ring_calibration.h"

namespace kovra::kv1 {
namespace {

using enum HdModel;

/// One number serves both directions; of three, the first multiplies the other two.
void ReadStiffness(std::string_view text, ShearSpringHd& ring) {
    const std::vector<float> values = ReadFieldPattern(text, "+3\f");
    if (values.empty()) return;
    // The values 2, 500 and 400 give 1000 and 800; 500 and 400 are taken as they are; a lone 500
    // serves both, since it is first and last at once.
    const float factor = values.size() == 3 ? values[0] : 1;
    ring.baseStiffness = factor * values[values.size() == 3 ? 1 : 0];
    ring.sineStiffness = factor * values.back();
}

/// "X(c+ c-, y+ y-)", or without the crack pair "X(y+ y-)".
void ReadJoinedStrengths(const HdLine& line, std::string_view pattern, Sided& crack, Sided& yield) {
    const std::vector<float> values = ReadFieldPattern(line.Text(), pattern);
    // Only two or four values are understood, and with any other count both pairs keep their
    // contents. Yield is the last pair in either form.
    if (values.size() == 4) crack = {values[0], values[1]};
    if (values.size() == 4 || values.size() == 2) yield = {values[values.size() - 2], values.back()};
}

void ReadStrengths(const HdLine& line, ShearSpringHd& ring) {
    // The counts are added up, so a single value in any of these four keywords rules out the
    // joined form below.
    const int values = line.ReadPair("+2XC(", ring.xCrackForce) + line.ReadPair("+2XY(", ring.xYieldForce) +
                       line.ReadPair("+2YC(", ring.yCrackForce) + line.ReadPair("+2YY(", ring.yYieldForce);
    if (values > 0) return;
    ReadJoinedStrengths(line, "+4X(", ring.xCrackForce, ring.xYieldForce);
    ReadJoinedStrengths(line, "+4Y(", ring.yCrackForce, ring.yYieldForce);
}

std::array<Sided*, 4> StrengthsOf(ShearSpringHd& ring) {
    return {&ring.xCrackForce, &ring.xYieldForce, &ring.yCrackForce, &ring.yYieldForce};
}

/// The stiffness of a ring is a shear rigidity, so it is a force like the strengths.
void ConvertForces(const HdUnits& units, ShearSpringHd& ring) {
    const float factor = units.hdForce / units.modelForce;
    ring.baseStiffness *= factor;
    ring.sineStiffness *= factor;
    // The negative side gets its sign here, and the later checks rely on it, so this must run
    // exactly once. With a factor of 10, strengths of 5 and 4 become 50 and -40.
    for (Sided* strength : StrengthsOf(ring)) *strength = {strength->positive * factor, -strength->negative * factor};
}

// The sign makes both sides compare as magnitudes: a yield of -40 lies beyond a crack of -30.
// Equal forces fail, and so does a yield force of 0 without a crack.
bool YieldsBeyondCrack(const ShearSpringHd& ring, Side side) {
    const float sign = Sign(side);
    return sign * ring.xYieldForce[side] > sign * ring.xCrackForce[side] &&
           sign * ring.yYieldForce[side] > sign * ring.yCrackForce[side];
}

/// RO2 is symmetric, and uses the positive side alone. True when the strengths are proper.
bool ReadSymmetricSkeleton(HdLine& line, ShearSpringHd& ring, SkeletonHd& rule) {
    rule.hdFlags.Set(HdRecordFlag::HasCrackPoint);
    line.Read("+A(", rule.postCrackRatio.positive);
    line.Read("+B(", rule.postYieldRatio.positive);
    // After conversion an even pair has opposite signs, such as 100 and -100. A negative side of 0
    // counts as not given.
    const auto isUneven = [](const Sided* force) {
        return force->negative != 0 && force->negative != -force->positive;
    };
    // This is only a message; the line is still judged by its positive side.
    if (std::ranges::any_of(StrengthsOf(ring), isUneven)) line.Print(Kv1Message::Ro2NotSymmetrical);
    return YieldsBeyondCrack(ring, Side::Positive);
}

/// True when the strengths are proper.
bool ReadSkeleton(HdLine& line, ShearSpringHd& ring, SkeletonHd& rule) {
    const HdModel model = ring.SpringModel();
    rule.hdFlags.Set(HdRecordFlag::SoftDescent, DescendsSoftlyInRing(model));
    if (model == RO2) return ReadSymmetricSkeleton(line, ring, rule);

    if (IsOneOf(model, BL2, CL2, CP2, SB2, SL2, EL2)) {
        // A ratio of 1 and no crack force leave the first line without a bend, so the check below
        // only asks for yield forces beyond zero.
        rule.postCrackRatio = Sided::Both(1);
        ring.xCrackForce = ring.yCrackForce = {};
    } else {
        ring.hdFlags.Set(HdRecordFlag::HasCrackPoint);
        line.ReadPair("+2A(", rule.postCrackRatio);
    }
    line.ReadPair("+2B(", rule.postYieldRatio);
    return YieldsBeyondCrack(ring, Side::Positive) && YieldsBeyondCrack(ring, Side::Negative);
}

// The stiffness is read from the text behind the spring count, so the count comes first. A failed
// check does not stop the reading, so one run reports the messages of all steps up to the rule.
bool ReadRing(HdLine& line, ShearSpringHd& ring) {
    ReadStiffness(ReadSpringCount(line, ring), ring);
    ReadStrengths(line, ring);
    ConvertForces(line.Units(), ring);
    const bool isStiff = ring.baseStiffness > 0 && ring.sineStiffness > 0;
    if (!isStiff) line.Print(Kv1Message::ZeroStiffness);

    UniaxialHdBuffer rule;
    const bool isStrong = ReadSkeleton(line, ring, rule);
    if (!isStrong) line.Print(Kv1Message::ImproperSTypeShear);
    ReadShearSpringRuleParams(line, ring, rule);
    if (!isStiff || !isStrong) return false;

    // Calibration is given the ring alone, so the rule has to be written into it beforehand.
    WriteRuleBlock(ring, rule);
    if (CalibrateMultiSpring(ring)) return true;
    line.Print(Kv1Message::ImproperSTypeShear);
    return false;
}

}  // namespace

std::string_view ReadSpringCount(HdLine& line, HdRecord& hd) {
    int given = 0;
    // Without a number the count stays 0, which is corrected with a message like any other
    // unsuitable count.
    const std::string_view rest = ScanKeywordValue(line.Parameters(), "+\r", given).value_or("");
    hd.SetSpringCount(RingSpringCount(given));
    if (hd.SpringCount() != given) line.Print(Kv1Message::SubSpringCountModified);
    return rest;
}

std::optional<HdRecordBuffer> ParseShearSpringHd(HdLine& line, std::string_view name, HdModel model) {
    const BearingParser readBearing = FindBearingParser(model);
    if (!IsShearSpringModel(model) && !readBearing) {
        line.Print(Kv1Message::BadHdModel);
        return std::nullopt;
    }
    HdRecordBuffer hd;
    // The first character is replaced by S, so U12 becomes S12; the name must hold at least one
    // character.
    hd.name.Assign("S" + std::string(name.substr(1)), kMaxHdNameLength);
    hd.SetSpringModel(model);
    hd.hdFlags.Set(HdRecordFlag::StrainDependent, IsBearingModel(model));
    // The flag and the parser pointer both follow from IsBearingModel, so the pointer is set
    // whenever it is called here.
    const bool accepted =
        hd.IsStrainDependent() ? readBearing(line, HdAs<BearingHd>(hd)) : ReadRing(line, HdAs<ShearSpringHd>(hd));
    if (!accepted) return std::nullopt;
    hd.length = ShearSpringRecordLength(hd);
    FillSpringAngleTable(SpringDirections(hd));
    return hd;
}

}  // namespace kovra::kv1
