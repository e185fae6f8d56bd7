/*
 * Decides which hysteresis record a member's component uses, and what is left of a wall with an
 * opening. `AutomaticHdNames` indexes the model's sections once, then answers each query by
 * finding the section, testing whether the member needs a record of its own, and joining a prefix
 * to the member's or the section's name. The free functions pick the section's pattern record and
 * tell whether it depends on the load.
 */
#include "shared/hysteresis/automatic_hd.h"

#include <algorithm>
#include <cmath>

#include "shared/section/section_analysis.h"

namespace kovra {
namespace {

/// Of a member's length: the range in which the section's own hinge length serves as it is.
constexpr float kLeastHingeRatio = 0.01f;
constexpr float kGreatestHingeRatio = 0.3f;

// The two bounds use different lengths, and only the lower one is inclusive. With a greatest
// length of 6000 and a component length of 4000, `pz` suits from 60 up to, but not including,
// 1200.
bool HingeSuits(const Section& section, const MemberComponent& component) {
    return !section.options.Has(SectionOption::PzIsRatio) &&
           section.pz >= kLeastHingeRatio * component.greatestLength &&
           section.pz < kGreatestHingeRatio * component.length;
}

}  // namespace

AutomaticHdNames::AutomaticHdNames(const Model& model) : table_(model.hdTable) {
    std::int32_t offset = kFirstSectionOffset;
    for (const Section& section : model.sectionData.sections) {
        // Components refer to a section by its offset, not its index. Sections of length 100 and
        // 120 put the next ones at the first offset plus 100 and plus 220. The map holds pointers
        // into the model, so the sections must not be moved.
        sections_[offset] = &section;
        offset += section.Length();
    }
}

AutomaticHd AutomaticHdNames::Of(const MemberComponent& component, std::string_view ownName) const {
    const Section& section = SectionOf(component);
    if (NeedsOwnHd(component, section)) return {OwnName(component, ownName), true};
    // Members with the same section and shared prefix get the same name here, and so share one
    // record.
    return {std::string(PrefixOf(component).shared).append(section.name.View()), false};
}

std::string AutomaticHdNames::OwnName(const MemberComponent& component, std::string_view ownName) const {
    return std::string(PrefixOf(component).own).append(ownName);
}

const HdPrefix& AutomaticHdNames::PrefixOf(const MemberComponent& component) const {
    const bool bothAxes =
        SectionOf(component).options.Has(SectionOption::SameBothAxes) && !component.bothAxesPrefix.own.empty();
    return bothAxes ? component.bothAxesPrefix : component.prefix;
}

bool AutomaticHdNames::NeedsOwnHd(const MemberComponent& component, const Section& section) const {
    switch (component.ownHd) {
        case OwnHd::Never: return false;
        case OwnHd::Always: return true;
        case OwnHd::IfBuiltForLoad: return IsBuiltForLoad(section, component.serves);
        // The test for `kNoHd` has to come first, as there is no record to look up without an
        // axial one.
        case OwnHd::IfBuckling: return section.hdAxial != kNoHd && table_.At(section.hdAxial).Model() == HdModel::STB;
        case OwnHd::IfHingeNotAbsolute: return !HingeSuits(section, component);
    }
    return false;
}

std::int32_t TemplateHdOf(const SectionRecord& section, Flags<HdComponent> component) {
    // The order matters for a component with several flags: shear or panel wins over axial, and
    // axial over torsion. What remains is flexural.
    if (component.HasAny({HdComponent::Shear, HdComponent::Panel})) return section.hdShear;
    if (component.Has(HdComponent::Axial)) return section.hdAxial;
    return component.Has(HdComponent::Torsion) ? section.hdTorsion : section.hdFlexural;
}

bool IsBuiltForLoad(const SectionRecord& section, Flags<HdComponent> component) {
    // Axial and torsion go by the shear option too; only bending has its own.
    const SectionOption sectionWide = component.HasAny(HdComponent::Bending) ? SectionOption::FlexuralHdSectionWide
                                                                             : SectionOption::ShearHdSectionWide;
    return TemplateHdOf(section, component) != kNoHd && !section.options.Has(sectionWide);
}

OpeningFactors OpeningFactorsOf(const Section& section, WallOpening opening) {
    if (opening.width == 0) return {};
    const float share = MultiSpringStiffnessRatio(section, opening.width);
    if (opening.heightRatio == 0) return {.axial = 1 - share};
    // A share of 0.25 and a height ratio of 0.64 give sqrt(0.16) = 0.4, so axial 0.75 and shear
    // 0.6. At a height ratio of 0.16 the root is only 0.2, the share governs, and both are 0.75.
    return {1 - share, 1 - std::max(share, std::sqrt(share * opening.heightRatio))};
}

}  // namespace kovra
