/*
 * Turns a section into the encoded multi-spring record: the section is laid out as groups of
 * fibres, each group becomes a spring group, and the head gathers stiffnesses, capacities and
 * tolerances from the section, the groups and the model header. Each group is made twice, once
 * scaled to forces and deformations and once as stresses, and the capacities come from the scaled
 * ones. Failures are returned as a result code with empty bytes. CountMsSprings runs the same
 * layout to tell the size without building anything.
 */
#include "shared/section/multi_spring_hd.h"

#include <algorithm>
#include <limits>

#include "shared/section/fibre_layout.h"
#include "shared/section/spring_materials.h"

namespace kovra {
namespace {

// A layout with fewer fibres than this is reported as not discretized.
constexpr std::size_t kLeastSprings = 3;
/// Of the compressive capacity.
constexpr float kDefaultConvergenceTolerance = 0.0001f;
// Used when the header's msTol2 is zero. A compressive capacity of 1600 then gives a tolerance of
// 80.
constexpr float kDefaultEquilibriumTolerance = 0.05f;

// Copies what the analysis left in the section. With the axes exchanged the two bending
// stiffnesses swap places, while EA and the areas do not depend on direction.
void SetSectionProperties(MultiSpringHead& head, const Section& section) {
    const bool exchanged = section.options.Has(SectionOption::AxesExchanged);
    head.EA = section.EA;
    head.EIx = exchanged ? section.EIy : section.EIx;
    head.EIy = exchanged ? section.EIx : section.EIy;
    head.steelArea = section.rebarArea + section.steelArea;
    head.yieldedAreaLimit = head.steelArea * section.sr;
}

// Expects the groups scaled to forces, since each reference force is multiplied by the number of
// springs. SST groups add nothing to compression and SSC groups nothing to tension, and concrete
// is left out of tension altogether. The tolerances are shares of the compressive capacity, so
// they have to be set after it.
void SetCapacities(MultiSpringHead& head, std::span<const SpringGroup> forceGroups, const ModelHeader& header) {
    double concreteArea = 0;
    double compression = 0;
    double tension = 0;
    for (const SpringGroup& group : forceGroups) {
        const double count = group.springCount;
        if (group.IsConcrete()) concreteArea += count * group.area;
        if (group.model != HdModel::SST) compression += count * group.CompressionReference().force;
        if (group.IsSteel() && group.model != HdModel::SSC) tension += count * group.TensionReference().force;
    }
    head.concreteArea = static_cast<float>(concreteArea);
    head.compressiveCapacity = static_cast<float>(compression);
    head.tensileCapacity = static_cast<float>(tension);
    head.convergenceTolerance =
        (header.msTol1 != 0 ? header.msTol1 : kDefaultConvergenceTolerance) * head.compressiveCapacity;
    head.equilibriumTolerance =
        (header.msTol2 != 0 ? header.msTol2 : kDefaultEquilibriumTolerance) * head.compressiveCapacity;
}

}  // namespace

MsSpringCounts CountMsSprings(const Section& section, const MT_table& table) {
    const FibreLayout layout = LayOutFibres(section, table);
    // The largest 32-bit count stands for a layout that was cut off, so that a caller's limit on
    // the record length refuses it.
    if (layout.tooManyFibres) return {1, std::numeric_limits<std::int32_t>::max()};
    return {std::ssize(layout.groups), static_cast<std::int64_t>(layout.FibreCount())};
}

MsHd BuildMsHd(std::string_view name, std::int32_t sectionOffset, float hingeLength, const SectionDataBlock& sections,
               const MT_table& table, const ModelHeader& header) {
    const Section& section = sections.At(sectionOffset);
    const FibreLayout layout = LayOutFibres(section, table);
    if (layout.steelInHollow) return {MsHdResult::SteelInHollow};
    if (layout.FibreCount() < kLeastSprings) return {MsHdResult::NotDiscretized};

    std::vector<SpringGroup> forceGroups;
    std::vector<SpringGroup> stressGroups;
    std::vector<SpringPosition> positions;
    for (const FibreGroup& fibres : layout.groups) {
        // The scale turns stress into force through the fibre's area, and strain into deformation
        // through the hinge length.
        const SpringScale scale{static_cast<float>(fibres.fibreArea), hingeLength};
        forceGroups.push_back(SpringGroupOf(fibres, table, sections.head.confinement, scale));
        stressGroups.push_back(SpringGroupOf(fibres, table, sections.head.confinement));
        // Positions form one list in group order, so a group's springs are found by counting the
        // springs of the groups before it.
        for (const auto [x, y] : fibres.positions) positions.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    // Checked before anything is encoded, so that no infinite or undefined parameter reaches the
    // record.
    if (!std::ranges::all_of(forceGroups, HasFiniteParameters) ||
        !std::ranges::all_of(stressGroups, HasFiniteParameters)) {
        return {MsHdResult::NotDiscretized};
    }

    MultiSpringHead head{.sectionOffset = sectionOffset, .hingeLength = hingeLength};
    head.name.Assign(name, kMaxHdNameLength);
    SetSectionProperties(head, section);
    SetCapacities(head, forceGroups, header);
    return {MsHdResult::Built, EncodeMultiSpring({head, forceGroups, stressGroups, positions})};
}

}  // namespace kovra
