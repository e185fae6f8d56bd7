#include "shared/names/dof_names.h"

namespace kovra {
namespace {

std::string ComponentText(DofSet dof) {
    if (dof.None()) return "ND";
    const char kind = dof.HasAny(kTranslationSet) ? 'T' : dof.HasAny(kRotationSet) ? 'R' : 'S';
    if (dof.HasAny({Dof::TX, Dof::RX, Dof::SX})) return {kind, 'X'};
    return {kind, dof.HasAny({Dof::TY, Dof::RY, Dof::SY}) ? 'Y' : 'Z'};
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
        if (dofs.Has(dof)) text += ComponentText(dof);
    }
    return text;
}

std::string DofText(DofSet dof, char bracket) {
    if (bracket == 0) return ComponentText(dof);
    const std::string bracketed = '(' + ComponentText(dof) + ')';
    return bracket == '(' ? bracketed : bracket + bracketed;
}

}  // namespace kovra
