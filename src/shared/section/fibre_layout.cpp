/*
 * Turns a section into groups of fibres placed about its centroid. One mesher serves all the
 * areas, so its limit on fibres holds for the whole section. Concrete in hollow areas is removed
 * while positions are still in section axes, in which the hollows are tested; only then do they
 * move to the member's axes.
 */
#include "shared/section/fibre_layout.h"

#include <algorithm>

#include "shared/section/bar_layout.h"
#include "shared/section/fibre_mesher.h"

namespace kovra {
namespace {

std::vector<FibreGroup> MeshAreas(const Section& section, const MT_table& table, int refinement) {
    FibreMesher mesher(section, refinement);
    for (std::size_t index = 0; index < section.areas.size(); ++index) {
        const BasicArea& area = section.areas[index];
        // Bars bypass the patches: LayOutBars already gives section axes, and a bar stays one
        // fibre at any refinement.
        for (BarGroup& bars : LayOutBars(area)) {
            mesher.Add(
                {FibreKind::Bar, area.steelId, index, table.rebars.at(bars.barId).area, 0, std::move(bars.positions)});
        }
        MeshSteel(mesher, area, index, table);
        MeshConcrete(mesher, area, index);
    }
    return mesher.TakeGroups();
}

/// Takes the concrete fibres out of the hollow areas, and notes any steel there.
void TrimMsSpringPoints(const Section& section, FibreLayout& layout) {
    const auto inHollow = [&](SectionPoint point) {
        return std::ranges::any_of(section.areas,
                                   [&](const BasicArea& area) { return area.IsHollow() && AreaContains(area, point); });
    };
    for (FibreGroup& group : layout.groups) {
        if (group.IsConcrete()) {
            // A fibre is judged by its centre and goes or stays whole; those left keep their size,
            // so the concrete's total area falls.
            std::erase_if(group.positions, inHollow);
        } else if (std::ranges::any_of(group.positions, inHollow)) {
            layout.steelInHollow = true;
        }
    }
    std::erase_if(layout.groups, [](const FibreGroup& group) { return group.positions.empty(); });
}

// With the centroid at (2, 3), the point (5, 7) becomes (3, 4), or (-4, 3) when the axes are
// exchanged: a quarter turn, not a mirroring.
SectionPoint InMemberAxes(const Section& section, SectionPoint point) {
    const double x = point.x - section.centroidX;
    const double y = point.y - section.centroidY;
    return section.options.Has(SectionOption::AxesExchanged) ? SectionPoint{-y, x} : SectionPoint{x, y};
}

}  // namespace

std::size_t FibreLayout::FibreCount() const {
    std::size_t count = 0;
    for (const FibreGroup& group : groups) count += group.positions.size();
    return count;
}

FibreLayout LayOutFibres(const Section& section, const MT_table& table, int refinement) {
    FibreLayout layout;
    try {
        // On a throw this assignment never happens, so the groups stay empty and the steps below
        // have nothing to do.
        layout.groups = MeshAreas(section, table, refinement);
    } catch (const TooManyFibres&) {
        layout.tooManyFibres = true;
    }
    if (section.options.Has(SectionOption::HasHollow)) TrimMsSpringPoints(section, layout);

    const bool reduced = section.options.Has({SectionOption::HasConcrete, SectionOption::ReduceConcrete});
    for (FibreGroup& group : layout.groups) {
        // The net-area factor shrinks the fibres but not their spread; steel keeps its full area.
        if (reduced && group.IsConcrete()) group.fibreArea *= section.netAreaFactor;
        for (SectionPoint& position : group.positions) position = InMemberAxes(section, position);
    }
    return layout;
}

}  // namespace kovra
