/*
 * Computes from the counts and flags of a model header how many floats the floor and story results
 * take and how large the work arrays are. HasStoryComponent decides which components get slots,
 * ComputeFloorStoryLayout turns that into offsets, and ComputeSingleWorkSize adds the layout to
 * its own terms. The sizes depend on nothing but the header, so a change to it after a size was
 * taken makes that size stale.
 */
#include "formats/work_sizes.h"

namespace kovra {

bool HasStoryComponent(const ModelHeader& header, StoryComponent component) {
    if (header.IsFixedLoad() || header.floorCount == 0) return false;
    const bool wanted = header.Has(OutputFlag::Sfc);
    switch (component) {
        case StoryComponent::Column: return wanted && header.memberCounts.columns > 0;
        case StoryComponent::Wall: return wanted && header.Has(ComponentKind::WallShare);
        case StoryComponent::Link: return wanted && header.memberCounts.links > 0;
        case StoryComponent::HystereticDamper: return wanted && header.Has(ComponentKind::HystereticDamper);
        case StoryComponent::Toggle: return wanted && header.memberCounts.toggles > 0;
        case StoryComponent::ViscousDamper:
            return wanted && header.outputKindWord.HasAny(ComponentKind::ViscousDampers);
        case StoryComponent::SeriesDamper: return wanted && header.outputKindWord.HasAny(ComponentKind::SeriesDampers);
        // Unlike the other components, this one does not wait for the Sfc flag.
        case StoryComponent::PDelta: return header.HasPDeltaLoads();
    }
    return false;
}

FloorStoryLayout ComputeFloorStoryLayout(const ModelHeader& header) {
    const int floors = header.floorCount;
    const int stories = header.storyCount;
    if (floors == 0) return {};

    // A story has Q and D, in steps also S, R, OM and on request EMD and NCD; a floor F, M, D and in motion A and V.
    const int storyValues = header.IsFixedLoad() ? 2 : 5 + header.Has(OutputFlag::Emd) + header.Has(OutputFlag::Ncd);
    const int floorValues = header.IsDynamic() ? 5 : 3;
    FloorStoryLayout layout;
    // Example: a dynamic model with 3 floors and 3 stories, without Emd and Ncd, has its floor
    // slots at 5 * 3 = 15 and its component slots at 15 + 5 * 3 = 30. Two components make the
    // block 36 floats long.
    layout.floorSlotBase = storyValues * stories;
    layout.componentSlotBase = layout.floorSlotBase + floorValues * floors;
    layout.directionBlockFloats = layout.componentSlotBase;
    for (StoryComponent component : kStoryComponents) {
        if (HasStoryComponent(header, component)) layout.directionBlockFloats += stories;
    }
    // The pairs stand outside the direction blocks and are counted once, even in 3D: the example
    // gives 2 * 36 + 12 = 84.
    layout.floorStoryPairFloats = 2 * (floors + stories);
    layout.floorStoryFloats = (header.Is3D() ? 2 : 1) * layout.directionBlockFloats + layout.floorStoryPairFloats;
    return layout;
}

std::int64_t ComputeSingleWorkSize(const ModelHeader& header) {
    const std::int64_t dofs = header.dofCount;
    const std::int64_t prescribed = header.prescribedDofCount;
    const FloorStoryLayout layout = ComputeFloorStoryLayout(header);

    std::int64_t size = dofs + 1 + 2 * std::int64_t{header.equationCount} + layout.floorStoryFloats + prescribed;
    if (header.HasStaticLoads()) size += header.loadVectorPart;
    if (header.IsFixedLoad()) return size;

    if (header.Has(AnalysisFlag::PDeltaEquilibrium)) size += header.pDeltaMemberCount;
    // The two truth values add up to 0, 1 or 2, the number of directions for which each floor has
    // a value.
    if (header.HasPDeltaLoads()) size += header.floorCount * (header.DeformsInX() + header.DeformsInY());
    if (header.IsNonlinear()) size += header.independentDofCount;

    const int extremes = header.IsMonotonic() ? 1 : 2;
    const int nodeValues = header.IsDynamic() && !header.IsMonotonic() ? 3 : 1;
    // For a dynamic analysis that is not monotonic, 100 degrees of freedom, 12 pair floats and
    // nothing prescribed make the last term 2 * (12 + 3 * 100) = 624.
    return size + 12 * layout.directionBlockFloats +
           extremes * (layout.floorStoryPairFloats + prescribed + nodeValues * dofs);
}

std::int64_t ComputeDoubleWorkSize(const ModelHeader& header) {
    const std::int64_t dofs = header.dofCount;
    const std::int64_t independent = header.independentDofCount;
    std::int64_t size = dofs + 1 + independent + header.skylineLength + header.factorLength;
    if (header.IsDynamic()) {
        if (header.HasDampingMatrix()) size += header.skylineLength;
        if (header.Has(DampingFlag::ForceInTimeHistory)) size += header.equationCount;
        // Returns here, so a dynamic analysis does not get the two extra vectors of the push and
        // pseudo-dynamic kinds below.
        return size + header.equationCount + 2 * (dofs + 1);
    }
    return header.IsPushKind() || header.IsPseudoDynamic() ? size + 2 * independent : size;
}

}  // namespace kovra
