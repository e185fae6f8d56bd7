/*
 * Sums the tangent, secant or initial stiffness of a section's springs into axial, coupling and
 * bending terms, then inverts these to a flexibility. The summing ignores reversed signs, so
 * callers must turn the moments and curvatures themselves. The three flexibility functions share
 * the same summing and inversion and differ just in the stiffness they take from a spring.
 * SectionFlexibility stores its result in the section head, where the axial strain search and the
 * deformation correction read it; the secant and initial variants leave the head alone.
 */
#include "shared/hysteresis/section.h"

namespace kovra {
namespace {

// An absolute bound, not scaled by the size of the terms. It also turns away negative values,
// which softening springs can produce.
constexpr double kSmallestDeterminant = 1e-12;

/// The sums are kept in locals for each group's springs: summed through the captures of a visitor for each spring,
/// every term would wait on the store of the one before.
template <typename StiffnessOfState>
SectionStiffness SumStiffness(const SectionComponent& section, StiffnessOfState stiffnessOf) {
    const bool bends1 = section.head.flags.Has(SectionFlag::Bending1);
    const bool bends2 = section.head.flags.Has(SectionFlag::Bending2);
    SectionStiffness sum;
    section.ForEachGroup([&](const SpringRun& run) {
        SectionStiffness s = sum;
        const double weight = run.weight;
        for (std::uint32_t i = 0; i < run.group.springCount; ++i) {
            // StrainGroup scales spring forces by the same weight, which keeps this stiffness
            // consistent with the section's force sums.
            const double k = stiffnessOf(run.State(i)) * weight;
            // An axis that does not bend gets a lever arm of 0, so its sums stay exactly 0. The
            // pairing of x with curvature 1 and y with curvature 2 must match StrainPlane::At.
            const double c1 = bends1 ? run.positions[i].x : 0;
            const double c2 = bends2 ? run.positions[i].y : 0;
            s.sNN += k;
            s.sN1 += k * c1;
            s.sN2 += k * c2;
            s.s11 += k * c1 * c1;
            s.s12 += k * c1 * c2;
            s.s22 += k * c2 * c2;
        }
        sum = s;
    });
    return sum;
}

/// With B the bending block and g = B⁻¹·(sN1, sN2): fNN = 1/(sNN - (sN1, sN2)·g), the couplings are -g·fNN, and the
/// bending block is B⁻¹ + g·gᵀ·fNN.
std::optional<SectionFlexibilityBlock> InvertBiaxial(const SectionStiffness& s) {
    const double determinant = s.s11 * s.s22 - s.s12 * s.s12;
    // Springs on one straight line through the origin end here: with k = 1 at (1, 1) and (-1, -1),
    // s11 = s22 = s12 = 2 and the determinant is 0.
    if (determinant < kSmallestDeterminant) return std::nullopt;
    const double b11 = s.s22 / determinant;
    const double b22 = s.s11 / determinant;
    const double b12 = -s.s12 / determinant;
    const double g1 = b11 * s.sN1 + b12 * s.sN2;
    const double g2 = b12 * s.sN1 + b22 * s.sN2;
    // The axial stiffness that remains when the section may bend freely, that is, with both
    // moments held at 0.
    const double complement = s.sNN - s.sN1 * g1 - s.sN2 * g2;
    if (complement < kSmallestDeterminant) return std::nullopt;
    const double fNN = 1 / complement;
    return SectionFlexibilityBlock{.f22 = b22 + g2 * g2 * fNN,
                                   .f12 = b12 + g1 * g2 * fNN,
                                   .fN2 = -g2 * fNN,
                                   .f11 = b11 + g1 * g1 * fNN,
                                   .fN1 = -g1 * fNN,
                                   .fNN = fNN};
}

std::optional<SectionFlexibilityBlock> Invert(const SectionStiffness& s, Flags<SectionFlag> flags) {
    // Must come before the determinant tests: sNN = -2 with a bending term of -4 and no coupling
    // gives a determinant of +8, which would pass.
    if (s.sNN <= 0) return std::nullopt;
    if (flags.Has(SectionFlag::Biaxial)) return InvertBiaxial(s);
    if (!flags.HasAny(SectionFlag::Biaxial)) return SectionFlexibilityBlock{.fNN = 1 / s.sNN};

    const bool first = flags.Has(SectionFlag::Bending1);
    const double bending = first ? s.s11 : s.s22;
    const double coupling = first ? s.sN1 : s.sN2;
    // For example, k = 1 at x = 0 and at x = 2 gives sNN = 2, sN1 = 2, s11 = 4 and a determinant
    // of 4, hence fMM = 0.5, fNM = -0.5 and fNN = 1.
    const double determinant = s.sNN * bending - coupling * coupling;
    if (determinant < kSmallestDeterminant) return std::nullopt;
    const double fMM = s.sNN / determinant;
    const double fNM = -coupling / determinant;
    const double fNN = bending / determinant;
    return first ? SectionFlexibilityBlock{.f11 = fMM, .fN1 = fNM, .fNN = fNN}
                 : SectionFlexibilityBlock{.f22 = fMM, .fN2 = fNM, .fNN = fNN};
}

}  // namespace

SectionStiffness TangentSectionStiffness(const SectionComponent& section) {
    return SumStiffness(section, [](const HdStateRecord& state) { return state.stiffness; });
}

// On failure the head keeps its former flexibility, and the caller learns of it from the result
// alone.
bool SectionFlexibility(const SectionComponent& section) {
    const auto flexibility = Invert(TangentSectionStiffness(section), section.head.flags);
    if (flexibility) section.head.flexibility = *flexibility;
    return flexibility.has_value();
}

std::optional<SectionFlexibilityBlock> SecantSectionFlexibility(const SectionComponent& section) {
    const auto secant = [](const HdStateRecord& state) {
        // The test avoids 0/0 for an unstrained spring. It also gives a spring with no force at a
        // nonzero deformation its initial stiffness instead of 0.
        return state.force != 0 && state.deformation != 0 ? state.force / state.deformation : state.initialStiffness;
    };
    return Invert(SumStiffness(section, secant), section.head.flags);
}

std::optional<SectionFlexibilityBlock> InitialSectionFlexibility(const SectionComponent& section) {
    return Invert(SumStiffness(section, [](const HdStateRecord& state) { return state.initialStiffness; }),
                  section.head.flags);
}

}  // namespace kovra
