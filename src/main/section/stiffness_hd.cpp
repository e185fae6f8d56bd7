/*
 * Translates between the HD offsets that a section stores and the names its dialogs show, with a
 * check of typed names in between. The references, the names and StiffnessComponent share one
 * order, so one index serves all three. StiffnessHdFault judges a name and writes nothing, whereas
 * SetStiffnessHds stores without judging, so the check has to come first.
 */
#include "main/section/stiffness_hd.h"

#include <algorithm>

#include "shared/hysteresis/hd_lookup.h"
#include "shared/section/section_hd_models.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

constexpr std::array<std::string_view, 4> kComponentWords{"Flexural", "Shear", "Axial", "Torsion"};

}  // namespace

std::array<std::string, 4> StiffnessHdNames(const HdTable& table, const SectionRecord& section) {
    std::array<std::string, 4> names;
    const auto references = section.HdReferences();
    const auto offsets = table.Offsets();
    for (std::size_t k = 0; k < references.size(); ++k) {
        // Only an offset that the table lists is looked up; a reference to anything else shows as
        // empty, like none.
        if (references[k] != kNoHd && std::ranges::find(offsets, references[k]) != offsets.end()) {
            names[k] = table.At(references[k]).name.Text();
        }
    }
    return names;
}

bool PreparationLinks(StiffnessComponent component, int code) {
    const auto model = static_cast<HdModel>(code);
    switch (component) {
        case StiffnessComponent::Flexural: return ServesSectionFlexure(model);
        case StiffnessComponent::Axial: return ServesSectionAxial(model);
        // Torsion takes the rule of shear here.
        default: return ServesSectionShear(model);
    }
}

std::optional<std::string> StiffnessHdFault(const HdTable& table, std::string_view name, StiffnessComponent component,
                                            StiffnessHdRule allows) {
    const std::string trimmed(Trim(name));
    if (trimmed.empty()) return std::nullopt;
    const std::string word(kComponentWords[static_cast<std::size_t>(component)]);
    const std::int32_t offset = HdOffsetOf(table, trimmed);
    if (offset == kNoHd) return word + " stiffness: undefined HD!";
    const HdRecord& hd = table.At(offset);
    const int code = hd.hdModel;
    // An EL1 has to pass this test before it gets its own message, which comes ahead of the rule;
    // one that is not uniaxial is plainly invalid.
    const bool valid = hd.Kind() == HdKind::Uniaxial && (code == 14 || (code >= 17 && code <= 54));
    // The preparation takes a section's EL1 for what a component without an HD is, and drops the name.
    if (valid && code == static_cast<int>(HdModel::EL1)) return word + std::string(kElasticHdRefusal);
    if (!valid || !allows(component, code)) return word + " stiffness: invalid HD!";
    return std::nullopt;
}

void SetStiffnessHds(const HdTable& table, const std::array<std::string, 4>& names, SectionRecord& section) {
    const std::array<std::int32_t*, 4> references = section.MutableHdReferences();
    for (std::size_t k = 0; k < references.size(); ++k) {
        // An unknown name comes back from HdOffsetOf as kNoHd and would be stored just like an
        // empty one.
        const std::string trimmed(Trim(names[k]));
        *references[k] = trimmed.empty() ? kNoHd : HdOffsetOf(table, trimmed);
    }
}

}  // namespace kovra::app
