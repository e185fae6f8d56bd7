#pragma once

#include <optional>
#include <string>

#include "formats/section_data.h"

namespace kovra::app {

/// The options that hold for every section: the shear code, the units in which sections are shown, the
/// confinement coefficients and the yielding steel ratios of the moment-curvature model.
struct SectionOptionsDraft {
    explicit SectionOptionsDraft(const SectionDataHead& head);

    enum class Result { Refused, Unchanged, Written };
    /// Checks the ratios, then writes into the head what differs from it. Changing the units converts nothing; the
    /// JBDPA factor is taken only with its code chosen.
    Result Commit(SectionDataHead& head) const;
    /// "Value of yielding ratio parameter out of range!" when a ratio lies outside its range.
    std::optional<std::string> Refusal() const;

    std::optional<ShearCode> code;  ///< none when the head names none
    UnitPair units;
    ConfinementCoefficients confinement;
    float rcRatio;
    float steelRatio;
    float jbdpaFactor;
};

}  // namespace kovra::app
