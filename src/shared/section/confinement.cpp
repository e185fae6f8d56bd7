/*
 * Derives the lateral stress on confined cores from the volume of confining steel over that of the
 * core, both per unit length of the member. A filled box or pipe counts its own wall as the steel;
 * other shapes count hoops and ties, plus longitudinal bars flagged as confining, which may belong
 * to separate bar layouts. The result stays in the area, where FibreMesher::Add picks it up, so
 * this has to run before the fibres are laid out.
 */
#include "shared/section/confinement.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "shared/section/bar_layout.h"

namespace kovra {
namespace {

using std::numbers::pi;

/// The length of a diamond hoop / the side or diameter of the core. Existing models rely on these very figures.
constexpr double kDiamondInSquare = 2.284;
constexpr double kDiamondInCircle = 2.828;

/// The concrete inside the bar centres, and the length of the hoops and ties of one set.
struct HoopedCore {
    double area;
    double hoopLength;
};

// Without a hooped core the result is empty, and ComputeConfinement then leaves the area's stress
// as it was.
std::optional<HoopedCore> HoopedCoreOf(const BasicArea& area) {
    const double B = area.dim1;
    const double b = B - 2.0 * area.Cover();
    const double d = area.dim2 - 2.0 * area.Cover();
    const auto with = [&](AreaFlag flag, double length) { return area.Has(flag) ? length : 0; };
    if (area.IsHollow()) return std::nullopt;
    switch (area.Shape()) {
        case AreaShape::Square:
            return HoopedCore{d * d, d * (4 + with(AreaFlag::DiamondHoop, kDiamondInSquare) +
                                          with(AreaFlag::CircularHoop, pi) + area.tiesX + area.tiesY)};
        // A diamond through the middles of the sides has four edges of half a diagonal, hence 2 ·
        // hypot(b, d). Ties in x run along b, those in y along d: b = 20, d = 10 and one x tie
        // give 20 · 3 + 10 · 2 = 80.
        case AreaShape::Rectangle:
            return HoopedCore{
                b * d, b * (2 + area.tiesX) + d * (2 + area.tiesY) + with(AreaFlag::DiamondHoop, 2 * std::hypot(b, d))};
        case AreaShape::Wall:
            if (!area.areaFlags.Has({AreaFlag::WallOuterLayers, AreaFlag::Bars})) return std::nullopt;
            // Cover comes off the thickness but not off the ends, just as MeshSlabOrWall cuts the
            // core.
            return HoopedCore{B * d, B * (2 + area.MiddleLayers()) + d * area.tiesY};
        case AreaShape::Circle:
            return HoopedCore{pi * d * d / 4, d * ((area.Has(AreaFlag::BarsInSquare) ? 4 : pi) +
                                                   with(AreaFlag::DiamondHoop, kDiamondInCircle))};
        case AreaShape::Oval: return HoopedCore{pi * d * d / 4 + B * d, 2 * B + d * (pi + area.tiesY)};
        default: return std::nullopt;
    }
}

/// The area of the longitudinal bars that help to confine: the area's own, and those of layouts that lie in it.
double ConfiningBarArea(const Section& section, const BasicArea& confined, const MT_table& table) {
    double sum = confined.Has(AreaFlag::BarsConfine) ? BarAreaOf(confined, table) : 0;
    for (const BasicArea& layout : section.areas) {
        if (!layout.IsBarLayout() || !layout.Has(AreaFlag::BarsConfine)) continue;
        for (const BarGroup& group : LayOutBars(layout)) {
            for (SectionPoint bar : group.positions) {
                // A bar counts for each confined area that contains it, so overlapping areas both
                // gain from it.
                if (AreaContains(confined, bar)) sum += table.rebars.at(group.barId).area;
            }
        }
    }
    return sum;
}

/// Volumes per unit length of the member.
struct ConfiningSteel {
    double steelVolume;
    double coreVolume;
    std::uint16_t materialId;
};

std::optional<ConfiningSteel> ConfiningSteelOf(const Section& section, const BasicArea& area, const MT_table& table) {
    // An unfilled tube falls through to HoopedCoreOf, which yields nothing for it.
    if (area.Shape() == AreaShape::Box && area.Has(AreaFlag::Concrete)) {
        const BoxGeometry box(area);
        return ConfiningSteel{box.SteelArea(), box.InnerArea(), area.steelId};
    }
    if (area.Shape() == AreaShape::Pipe && area.Has(AreaFlag::Concrete)) {
        const double D = area.dim2;
        const double t = area.dim3;
        // For D = 10 and t = 1 the wall is 9π, the filling 16π and the ratio 0.5625.
        return ConfiningSteel{pi * t * (D - t), pi * std::pow(D / 2 - t, 2), area.steelId};
    }
    const auto core = HoopedCoreOf(area);
    if (!core) return std::nullopt;
    // One set is spread over its spacing: length 80, bar area 0.5 and spacing 10 give 4. At
    // spacing 0 the hoops add nothing, but confining bars still count.
    const double hoops =
        area.hoopSpacing > 0 ? core->hoopLength * table.rebars.at(area.hoopBarId).area / area.hoopSpacing : 0;
    // The hoops' steel stands for the longitudinal bars too, whatever their own steel is.
    return ConfiningSteel{hoops + ConfiningBarArea(section, area, table), core->area, area.hoopSteelId};
}

}  // namespace

void ComputeConfinement(const SectionDataHead& head, const MT_table& table, Section& section) {
    for (BasicArea& area : section.areas) {
        if (!area.Has(AreaFlag::Confined)) continue;
        const auto steel = ConfiningSteelOf(section, area, table);
        if (!steel) continue;
        const double ratio = steel->coreVolume > 0 ? steel->steelVolume / steel->coreVolume : 0;
        // The stored stress takes the opposite sign to the table's tensile strength.
        const double strength = -table.materials.at(steel->materialId).steel.tension.strength;
        area.hoopConfinement = static_cast<float>(strength * std::min<double>(ratio, head.confinement.maxRatio));
    }
}

}  // namespace kovra
