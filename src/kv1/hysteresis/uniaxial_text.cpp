// A U-type record in the report: as in the HD section, but for some models with a remark or with derived values.

#include "formats/hd/brace_models.h"
#include "formats/hd/damper_models.h"
#include "formats/hd/elastic_models.h"
#include "kv1/hysteresis/hd_text.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/hysteresis/hd_notation.h"
#include "shared/text/number_text.h"

namespace kovra::kv1 {
namespace {

using enum HdModel;
using Text = std::string;

// The gap ratio is consulted after HasGap, so zero means a free gap just for a record that has
// one.
Text El0Remark(const El0Hd& hd) {
    if (!hd.HasGap()) return ", elastic";
    return hd.gapRatio == 0 ? ", elstic model with free gap" : ", elstic model with inner slip";
}

Text Ec1Remark(const Ec1Hd& hd) {
    // A ratio of zero leaves the minus side without stiffness.
    return hd.negativeRatio == 0 ? ", elastic plus-side only" : ", unsymetrical elastic";
}

// Serves STB and SSB, which share one record type; the slip group S is written for SSB alone. The
// tension yield force is printed with its sign turned, so a stored -300 appears as 300.
Text BraceText(const SsbHd& hd) {
    const BraceCurves& c = hd.curves;
    return (hd.Model() == SSB ? SidedText("S", {hd.slipForce, hd.play}) : "") +
           FormatNumbers(" A({} {}) Y({}) B({}) nE={} nc={}",
                         {hd.slenderness, hd.stiffnessFactor, -hd.tensionYieldForce, hd.firstBucklingFactor,
                          hd.eulerRatio, hd.bucklingRatio}) +
           FormatNumbers(" p1={} p2={} p3={} q1={} q2={} q3={}",
                         {c.bucklingSlope, c.bucklingConstant, c.straighteningSlope, c.growthLogarithmic,
                          c.growthLinear, c.lineRatio});
}

// The exponent decides the form. For 0 the force does not vary with velocity, so Fy is enough. For
// 1 the law is linear and one coefficient Ce describes it. Otherwise the limit of the linear part,
// Fe at Ve, and the secant Fy/Vy are added. The comparisons are exact, so 0.999 takes the general
// form.
Text Ef1Text(const Ef1Hd& hd) {
    const Text reference = SidedText("Y", {hd.referenceForce, hd.referenceVelocity});
    const Text exponent = FormatNumber(" p(\f)", hd.exponent);
    if (hd.exponent == 0) return FormatNumber(" Fy=", hd.referenceForce) + exponent;
    if (hd.exponent == 1) return FormatNumber(" Ce=", hd.initialStiffness) + reference + exponent;
    return FormatNumbers(" Ce={} Fe={} Ve={}", {hd.initialStiffness, hd.linearLimitForce, hd.linearLimit}) + reference +
           FormatNumber(" Fy/Vy=", hd.referenceSecant) + exponent;
}

Text Ef2Text(const Ef2Hd& hd) {
    return FormatNumbers(" Ce={} Y({} {}) Fy/Vy={} p({})", {hd.reliefCoefficient, hd.referenceForce,
                                                            hd.referenceVelocity, hd.referenceSecant, hd.exponent});
}

Text EflText(const EflHd& hd) {
    return FormatNumbers(" Ce={} P({}, {})", {hd.coefficient, hd.exponent, hd.exponentDecay});
}

// The keyword groups are the normal text, and a model without a case gets them unchanged. Some
// cases add a remark, which EM0 puts before the groups and EL0 and EC1 after them. The remaining
// cases replace the groups altogether, so a parameter missing from their own text does not reach
// this part of the report.
Text ModelText(const UniaxialHdBuffer& hd) {
    const Text groups = ModelGroupsText(hd);
    switch (hd.Model()) {
        case EL0: return groups + El0Remark(HdAs<El0Hd>(hd));
        case EM0: return (HdAs<Em0Hd>(hd).HasGap() ? "" : " no gap") + groups;
        case EL1: return ", elastic";
        case ET1: return ", elastic minus-side only";
        case EC1: return groups + Ec1Remark(HdAs<Ec1Hd>(hd));
        case STB:
        case SSB: return BraceText(HdAs<SsbHd>(hd));
        case EF1: return Ef1Text(HdAs<Ef1Hd>(hd));
        case EF2: return Ef2Text(HdAs<Ef2Hd>(hd));
        case EFL: return EflText(HdAs<EflHd>(hd));
        default: return groups;
    }
}

}  // namespace

Text UniaxialHdText(const HdRecord& record) {
    // The record is copied into the buffer type that ModelText and its casts work on; the table
    // entry itself is not touched.
    const auto hd = UniaxialHdBuffer::CopyOf(record);
    const bool deficient = hd.Has(HdRecordFlag::Deficient);
    return "\n" + (deficient ? "[" + hd.name.Text() + "]" : hd.name.Text()) + " " + Text(HdModelCode(&hd)) +
           (deficient || hd.Model() == EF1 ? "" : FormatNumber(" ", hd.initialStiffness)) + ModelText(hd) +
           LoopParametersText(hd) + HdOptionsText(hd);
}

}  // namespace kovra::kv1
