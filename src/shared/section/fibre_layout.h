#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/material_table.h"
#include "formats/section_data.h"
#include "shared/section/area_geometry.h"

namespace kovra {

enum class FibreKind { Concrete, ConfinedConcrete, Bar, Steel };

/// Fibres of one material and size.
struct FibreGroup {
    FibreKind kind = FibreKind::Concrete;
    std::uint16_t materialId = 0;
    std::size_t areaIndex = 0;  ///< the basic area that they come from
    double fibreArea = 0;       ///< of each; concrete is already reduced by the section's net-area factor
    float confinement = 0;      ///< the lateral stress on confined concrete
    std::vector<SectionPoint> positions;

    bool IsConcrete() const { return kind == FibreKind::Concrete || kind == FibreKind::ConfinedConcrete; }
};

/// Positions are measured from the section's centroid, in the member's axes: with SectionOption::AxesExchanged
/// the section's (x, y) has become (-y, x).
struct FibreLayout {
    std::vector<FibreGroup> groups;  ///< none is empty
    bool steelInHollow = false;      ///< a bar or steel fibre lies in a hollow area; it is kept
    bool tooManyFibres = false;      ///< the mesh was given up at millions of fibres; there are no groups

    std::size_t FibreCount() const;
};

/// Cuts a section into about `concreteSpringCount` concrete and `steelSpringCount` steel fibres, and one for each
/// bar. Concrete fibres in a hollow area are left out. AnalyzeSection and ComputeConfinement must have been run.
///
/// With a `refinement` n every fibre but the bars and fillets is cut n times in both directions, so that cover and
/// plates get layers; the groups and their total areas stay the same.
FibreLayout LayOutFibres(const Section& section, const MT_table& table, int refinement = 1);

}  // namespace kovra
