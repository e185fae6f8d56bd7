/*
 * Keeps a gradient's terms unique and nonzero by passing sums and multiples through `Add`.
 */
#include "kv2/solver/gradient.h"

#include <algorithm>

namespace kovra::kv2 {

void Gradient::Add(int dof, double coefficient) {
    if (coefficient == 0.0) return;
    const auto term = std::ranges::find(terms_, dof, &DofTerm::dof);
    if (term == terms_.end()) {
        terms_.push_back({dof, coefficient});
        return;
    }
    term->coefficient += coefficient;
    // Only exact cancellation removes a term: 0.5 followed by -0.5 on one DOF leaves nothing.
    if (term->coefficient == 0.0) terms_.erase(term);
}

Gradient& Gradient::operator+=(const Gradient& other) {
    for (const DofTerm& term : other.terms_) Add(term.dof, term.coefficient);
    return *this;
}

Gradient operator*(double scale, const Gradient& gradient) {
    Gradient scaled;
    // Going through `Add` makes a scale of 0 give an empty gradient.
    for (const DofTerm& term : gradient.terms_) scaled.Add(term.dof, scale * term.coefficient);
    return scaled;
}

}  // namespace kovra::kv2
