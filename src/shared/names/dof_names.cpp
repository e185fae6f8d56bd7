/*
 * Turns sets of degrees of freedom into short texts and finds such texts inside a line. Writing
 * tries the named groups before single components; parsing slides along the text and gathers every
 * match.
 */
#include "shared/names/dof_names.h"

#include "shared/text/characters.h"

namespace kovra {
namespace {

std::string ComponentText(DofSet dof) {
    // Without this test an empty set would fall through both choices below and read "SZ".
    if (dof.None()) return "ND";
    const char kind = dof.HasAny(kTranslationSet) ? 'T' : dof.HasAny(kRotationSet) ? 'R' : 'S';
    if (dof.HasAny({Dof::TX, Dof::RX, Dof::SX})) return {kind, 'X'};
    return {kind, dof.HasAny({Dof::TY, Dof::RY, Dof::SY}) ? 'Y' : 'Z'};
}

DofSet DofGroup(char letter) {
    switch (letter) {
        case '5': return kFiveDofSet;
        case '6': return kSixDofSet;
        case 'P': return kFloorPlaneSet;
        case 'R': return kRotationSet;
        case 'T': return kTranslationSet;
        default: return {};
    }
}

}  // namespace

std::string DofSetText(DofSet dofs) {
    if (dofs.None()) return "ND";
    if (dofs == kTranslationSet) return "TDOF";
    if (dofs == kRotationSet) return "RDOF";
    if (dofs == kFiveDofSet) return "5DOF";
    if (dofs == kSixDofSet) return "6DOF";
    std::string text;
    for (Dof dof : kEightDofs) {
        // A set equal to no named group is spelled out in the order of kEightDofs.
        if (dofs.Has(dof)) text += ComponentText(dof);
    }
    return text;
}

std::string DofText(DofSet dof, char bracket) {
    if (bracket == 0) return ComponentText(dof);
    const std::string bracketed = '(' + ComponentText(dof) + ')';
    return bracket == '(' ? bracketed : bracket + bracketed;
}

DofSet ParseDofMask(std::string_view text) {
    DofSet dofs;
    // Moves by one character, so a name is found wherever it stands, even inside a longer word.
    for (; text.size() >= 2; text.remove_prefix(1)) {
        if (text.substr(1).starts_with("DOF")) {
            dofs |= DofGroup(text[0]);
        } else if (IsOneOf(text[0], "TR") && IsOneOf(text[1], "XYZ")) {
            // The distance from 'X' is the index: "RY" sets kRotations[1].
            dofs.Set((text[0] == 'T' ? kTranslations : kRotations)[text[1] - 'X']);
        }
    }
    return dofs;
}

}  // namespace kovra
