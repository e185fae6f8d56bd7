/*
 * Works out member energies, strain ratios, stress differences and isolator energies at the moment
 * they are asked for, from the element groups and the hysteresis state of the run. No result is
 * kept here, so each answer reflects the state at the time of the call.
 */
#include "kv2/output/run_results.h"

#include "shared/hysteresis/isolator.h"
#include "shared/hysteresis/section.h"
#include "shared/hysteresis/state_manager.h"

namespace kovra::kv2 {
namespace {

StrainRatios RatiosOf(const SectionSummary& summary) {
    return {summary.minSteelRatio, summary.maxSteelRatio, summary.maxConcreteRatio};
}

}  // namespace

float RunResults::MemberEnergy(MemberKind kind, std::size_t index) const {
    const ElementGroup* group = FindGroup(run_.groups, kind);
    // A run without a group of this kind yields 0, so callers need not check which kinds are
    // present.
    return group ? static_cast<float>(group->MemberEnergy(index)) : 0.0F;
}

StrainRatios RunResults::CurrentStrainRatios(std::int32_t section) const {
    return RatiosOf(run_.hysteresis.CurrentSectionSummary(section));
}

StrainRatios RunResults::PeakStrainRatios(std::int32_t section) const {
    return RatiosOf(SectionPeakSummary(run_.hysteresis.Section(section)));
}

float RunResults::StressDifference(const ColumnRecord& column) const {
    return MaxSpringStressDifference(run_.hysteresis.Section(column.Section(kEnd1).state),
                                     run_.hysteresis.Section(column.Section(kEnd2).state),
                                     static_cast<float>(run_.Header().LengthTolerance()));
}

float RunResults::ShearEnergy(const IsolatorRecord& isolator) const {
    // The springs deform by the shear strain of the rubber, but those of a slider by its displacement.
    const double energy = IsolatorEnergy(run_.hysteresis.Isolator(isolator.shear.state));
    // Strain times thickness is displacement, so the factor turns energy per thickness into
    // energy: 50 at a thickness of 0.2 gives 10. For a slider the 50 stands as it is.
    return static_cast<float>(isolator.flags.Has(IsolatorFlag::Sliding) ? energy : energy * isolator.thickness);
}

}  // namespace kovra::kv2
