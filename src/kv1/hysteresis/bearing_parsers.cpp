#include "kv1/hysteresis/bearing_parsers.h"

#include "kv1/hysteresis/shear_spring_line.h"
#include "shared/hysteresis/bearing/bearing_rules.h"
#include "shared/hysteresis/parameter_limits.h"
#include "shared/hysteresis/ring_calibration.h"

namespace kovra::kv1 {
namespace {

using enum Kv1Message;

/// The numbers that follow the number of springs, in the units of the HD section.
struct LeadingValues {
    float size{};  ///< Ar; for SLD, GA
    float thickness{};
    float third{};  ///< the elastic limit; for SLD, As
};

/// A ring is n/2 times as stiff as one of its springs.
float StiffnessShare(const HdRecord& hd) {
    return 2.0f / static_cast<float>(hd.SpringCount());
}

float StrengthShare(const HdRecord& hd) {
    return static_cast<float>(1 / SumOfSpringSines(hd.SpringCount()));
}

void TakeRubberSize(HdLine& line, const LeadingValues& values, float greatestLimit, float defaultLimit, auto& hd) {
    const auto units = ToModelUnits::FromSection(line.Units());
    hd.area = values.size * units.Area();
    hd.thickness = values.thickness * units.length;
    hd.elasticLimit = values.third;
    line.LimitAbove(hd.elasticLimit, greatestLimit, ElasticLimitModified);
    if (hd.elasticLimit == 0) line.Replace(hd.elasticLimit, defaultLimit, ElasticLimitDefaulted);
}

void ReadBearing(HdLine& line, const LeadingValues& values, HighDampingRubberHd& hd) {
    TakeRubberSize(line, values, 0.5f, 0.1f, hd);
    line.Read("+3P(", hd.modulusFactor, hd.interceptFactor, hd.dampingFactor);
    for (float* factor : {&hd.modulusFactor, &hd.interceptFactor, &hd.dampingFactor}) {
        if (*factor == 0) *factor = 1;
    }
    hd.springArea = hd.area * StiffnessShare(hd);
    hd.modulusScale = hd.modulusFactor * ToModelUnits::FromNewtonsAndMillimetres(line.Units()).Stress();
    DeriveElasticRange(hd);
}

/// "C(Kp, Qd, Ku)", for FRB and FRS with K1 and Gamma after them. False when Kp or Qd is left out.
bool ReadLeadConstants(HdLine& line, LeadRubberHd& hd) {
    const bool curved = IsOneOf(hd.SpringModel(), HdModel::FRB, HdModel::FRS);
    const int count = line.Read(curved ? "+5C(" : "+3C(", hd.postYieldStiffness, hd.strength, hd.unloadingFactor,
                                hd.curveStartFactor, hd.curveExponent);
    if (count < 2) return false;
    if (count < 3) line.Replace(hd.unloadingFactor, curved ? 3 : 13, UnloadingFactorDefaulted);
    // Before K1 is compared with it: a K1 above the Ku given but not above the Ku used would not unload as a curve.
    line.LimitBelow(hd.unloadingFactor, 2, UnloadingFactorModified);
    // Kept for every lead-rubber model, as the file and the dialog give it; the curved rules do not consult it.
    hd.hdFlags.Set(HdRecordFlag::LeadOptionB, line.HasOption("/b"));
    if (!curved) return true;
    if (count < 4) line.Replace(hd.curveStartFactor, 60, UnloadingFactorDefaulted);
    if (count < 5) line.Replace(hd.curveExponent, 4.8f, RambergOsgoodExponentModified);
    // 0 asks for straight lines; a curve that starts below the unloading factor is none.
    if (hd.curveStartFactor != 0 && hd.curveStartFactor < hd.unloadingFactor) {
        line.Replace(hd.curveStartFactor, 0, StraightUnloading);
    }
    if (const float exponent = LimitedCurveExponent(hd.curveExponent); exponent != hd.curveExponent) {
        line.Replace(hd.curveExponent, exponent, RambergOsgoodExponentModified);
    }
    return true;
}

void ReadBearing(HdLine& line, const LeadingValues& values, LeadRubberHd& hd) {
    if (!ReadLeadConstants(line, hd)) return line.Note(StrainDependentKpQdMissing);
    hd.stiffnessFactor = hd.strengthFactor = 1;
    line.Read("+2P(", hd.stiffnessFactor, hd.strengthFactor);
    TakeRubberSize(line, values, 0.1f, 0.05f, hd);
    if (hd.postYieldStiffness == 0 || hd.strength == 0) line.Note(StrainDependentKpQdMissing);

    // Kp·Tr is the force per unit of strain.
    const float force = ToModelUnits::FromSection(line.Units()).force;
    hd.postYieldStiffness *= values.thickness * StiffnessShare(hd) * force;
    hd.strength *= StrengthShare(hd) * force;
    DeriveElasticRange(hd);
}

void ReadBearing(HdLine& line, const LeadingValues& values, SlidingBearingHd& hd) {
    const auto units = ToModelUnits::FromSection(line.Units());
    line.Read("+2S(", hd.limit, hd.staticFactor);
    line.LimitAbove(hd.staticFactor, 0.2f, SldInitialDeformationModified);
    if (hd.staticFactor != 0) hd.staticFactor += 1;
    hd.limit *= units.length;
    hd.shearRigidity = values.size * units.force;
    hd.thickness = values.thickness * units.length;
    hd.slidingArea = values.third * units.Area();
    hd.springShare = StrengthShare(hd);
    hd.springStiffness = hd.shearRigidity * StiffnessShare(hd) / hd.thickness;
    ReadFriction(line, hd);
}

}  // namespace

bool ReadIsolatorSpringHd(HdLine& line, BearingHd& hd) {
    LeadingValues values;
    ReadFieldPattern(ReadSpringCount(line, hd), "+3\f", {&values.size, &values.thickness, &values.third});
    if (values.size == 0 || values.thickness == 0) {
        line.Note(StrainDependentArTrMissing);
    } else if (hd.SpringModel() == HdModel::SLD) {
        ReadBearing(line, values, HdAs<SlidingBearingHd>(hd));
    } else if (hd.SpringModel() <= HdModel::FRS) {
        ReadBearing(line, values, HdAs<LeadRubberHd>(hd));
    } else {
        ReadBearing(line, values, HdAs<HighDampingRubberHd>(hd));
    }
    return line.Finish({StrainDependentArTrMissing, StrainDependentKpQdMissing, ElasticLimitModified,
                        ElasticLimitDefaulted, UnloadingFactorModified, UnloadingFactorDefaulted, StraightUnloading,
                        RambergOsgoodExponentModified, SldInitialDeformationModified, SldDefaultRange,
                        SldExtremeFriction, SldBuiltInParameters});
}

}  // namespace kovra::kv1
