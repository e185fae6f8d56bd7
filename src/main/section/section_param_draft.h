#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "formats/model.h"
#include "main/section/stiffness_hd.h"
#include "shared/units/exact_scale.h"

namespace kovra::app {

/// What the message line shows of a specified stiffness that does not read as one, and why OK keeps the dialog open.
inline constexpr std::string_view kInvalidStiffness = "Invalid stiffness value";

/// The head of one section as its parameters dialog shows it, in the display units of the section data. Commit
/// checks everything before it writes anything.
class SectionParamDraft {
public:
    SectionParamDraft(const Model& model, const SectionRecord& section);

    /// The first HD that cannot serve its component: "Flexural stiffness: undefined HD!", "... invalid HD!".
    std::optional<std::string> HdFault(StiffnessComponent component) const;
    /// Whether a specified stiffness text reads as a positive number; an empty text is none.
    static bool IsStiffnessText(std::string_view text);

    struct Result {
        enum class Kind { Refused, Unchanged, Written } kind;
        std::string fault;
    };
    /// Writes the changed parameters into the record; a refusal writes nothing.
    Result Commit(SectionRecord& record) const;

    std::array<std::string, 4> hdNames;
    float kf, ks, ka, kj, rw, ra;
    bool unitWeightGiven;
    float unitWeight;  ///< per length, in display units
    bool pzRelative;
    float pz;  ///< a length in display units, or a factor
    bool srGiven;
    float sr;
    int concreteSprings, steelSprings;
    int shearSprings;  ///< 2 to 20, even
    /// EIx, EIy, GAx, GAy, EA, GJ as typed; empty: not specified.
    std::array<std::string, 6> stiffness;
    bool countRebar, countSteel, reduceConcrete, aboutCentroid, axesExchanged;

private:
    const Model& model_;
    SectionRecord original_;
    ExactUnitScale toDisplay_;
    std::array<std::string, 6> shownStiffness_;
    float shownUnitWeight_;
    float shownRa_;
    float shownPz_;
};

}  // namespace kovra::app
