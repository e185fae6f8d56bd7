/*
 * Copies the section options out of the data head for editing and writes them back on Commit. The
 * constructor reduces the head's code flags to one optional code; Commit checks the ratios,
 * rebuilds the flags and touches the head only if something differs.
 */
#include "main/section/section_options_draft.h"

#include <array>

#include "shared/section/section_factors.h"

namespace kovra::app {
namespace {

// The order decides when a head has several codes set: Canadian and Aci together are read as
// Canadian.
constexpr std::array kCodes{ShearCode::Chinese, ShearCode::Canadian, ShearCode::Aij, ShearCode::Jbdpa, ShearCode::Aci};
// Must cover the same codes as kCodes, or Commit would leave an old code's bit beside the new one.
constexpr Flags<ShearCode> kCodeField{ShearCode::Chinese, ShearCode::Canadian, ShearCode::Aij, ShearCode::Jbdpa,
                                      ShearCode::Aci};

bool Same(const ConfinementCoefficients& a, const ConfinementCoefficients& b) {
    return a.alpha == b.alpha && a.beta == b.beta && a.gamma == b.gamma && a.maxRatio == b.maxRatio;
}

}  // namespace

SectionOptionsDraft::SectionOptionsDraft(const SectionDataHead& head)
    : units(head.units),
      confinement(head.confinement),
      rcRatio(head.mcDepthRatioRc),
      steelRatio(head.mcDepthRatioSteel),
      jbdpaFactor(head.jbdpaFactor) {
    for (const ShearCode each : kCodes) {
        if (head.codeFlags.Has(each)) {
            code = each;
            break;
        }
    }
}

std::optional<std::string> SectionOptionsDraft::Refusal() const {
    if (!kRcYieldDepthRatio.Holds(rcRatio) || !kSteelYieldDepthRatio.Holds(steelRatio))
        return "Value of yielding ratio parameter out of range!";
    return std::nullopt;
}

SectionOptionsDraft::Result SectionOptionsDraft::Commit(SectionDataHead& head) const {
    if (Refusal()) return Result::Refused;
    // The code word's higher bits are not this dialog's.
    Flags<ShearCode> codes = head.codeFlags.Without(kCodeField);
    if (code) codes.Set(*code);
    // The factor belongs to its code: the file carries it with that code alone, so with another code chosen the
    // head keeps the factor it had.
    const float factor = code == ShearCode::Jbdpa ? jbdpaFactor : head.jbdpaFactor;
    // The rebuilt flags are compared, not the chosen code, so a head with two codes set counts as
    // changed and ends with one. The floats are compared exactly, so even the smallest edit is
    // written.
    const bool same = codes == head.codeFlags && units == head.units && Same(confinement, head.confinement) &&
                      rcRatio == head.mcDepthRatioRc && steelRatio == head.mcDepthRatioSteel &&
                      factor == head.jbdpaFactor;
    if (same) return Result::Unchanged;
    head.codeFlags = codes;
    head.units = units;
    head.confinement = confinement;
    head.mcDepthRatioRc = rcRatio;
    head.mcDepthRatioSteel = steelRatio;
    head.jbdpaFactor = factor;
    return Result::Written;
}

}  // namespace kovra::app
