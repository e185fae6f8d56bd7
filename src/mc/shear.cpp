#include "mc/shear.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "mc/shear_plates.h"

namespace kovra::mc {

namespace {

/// The shear strain at which cracked concrete reaches its strength.
constexpr double kConcreteShearStrain = 0.004;
/// Steel begins to yield at this share of its plastic shear force, the parabolic stress of a web being 1.5 times
/// the mean, and is fully plastic at this multiple of the elastic strain.
constexpr double kSteelFirstYield = 2.0 / 3;
constexpr double kSteelStrainFactor = 3;
/// A wall resists shear that lies within about 25 degrees of its length.
constexpr double kAlignedCosine = 0.9;

bool IsRound(const BasicArea& area) {
    return area.Shape() == AreaShape::Circle || area.Shape() == AreaShape::Pipe;
}

/// The solid areas that make the web. A wall counts along its length, a slab only in a section of nothing else.
std::vector<const BasicArea*> WebAreas(const Section& section, Direction direction) {
    std::vector<const BasicArea*> resisting;
    std::vector<const BasicArea*> all;
    for (const BasicArea& area : section.areas) {
        if (!HoldsConcrete(area)) continue;
        all.push_back(&area);
        const bool aligned = std::abs(InAreaAxes(direction, area).x) > kAlignedCosine;
        if (!area.IsSlabOrWall() || (area.Shape() == AreaShape::Wall && aligned)) resisting.push_back(&area);
    }
    return resisting.empty() ? all : resisting;
}

/// The number of hoop and tie legs that a crack cuts, weighted by their share along the direction.
double HoopLegs(const BasicArea& area, Direction direction) {
    const Direction own = InAreaAxes(direction, area);
    const bool alongX = std::abs(own.x) >= std::abs(own.y);
    if (area.Shape() == AreaShape::Wall) {
        const int layers = area.Has(AreaFlag::WallOuterLayers) ? 2 + area.MiddleLayers() : 1;
        return alongX ? layers : 0;
    }
    const double diamond = area.Has(AreaFlag::DiamondHoop) ? std::numbers::sqrt2 : 0;
    return 2 + diamond + (alongX ? area.tiesX : area.tiesY);
}

/// The steel in the outer quarter of the depth, on the side that has less.
double TensionSteelArea(const LayeredSection& layers, Extent extent) {
    const double quarter = extent.Length() / 4;
    double low = 0;
    double high = 0;
    for (const Layer& layer : layers.layers) {
        if (!layers.MaterialOf(layer).isSteel) continue;
        if (layer.z < extent.low + quarter) low += layer.area;
        if (layer.z > extent.high - quarter) high += layer.area;
    }
    return std::min(low, high);
}

/// The width of the concrete: that of the walls where there are any, for boundary columns add only depth.
double WebWidth(const Section& section, std::span<const BasicArea* const> areas, Direction direction, double depth) {
    double wallArea = 0;
    Extent walls;
    double allArea = 0;
    for (const BasicArea* area : areas) {
        allArea += OutlineOf(*area).area;
        if (area->Shape() != AreaShape::Wall) continue;
        wallArea += OutlineOf(*area).area;
        walls.Include(ConcreteExtent(*area, section, direction));
    }
    Extent hollows;
    for (const BasicArea& area : section.areas) {
        if (area.IsHollow()) hollows.Include(ConcreteExtent(area, section, direction.Across()));
    }
    return (wallArea > 0 ? wallArea / walls.Length() : allArea / depth) - hollows.Length();
}

/// The web in newtons and millimetres. The deepest area gives the concrete, the cover and the hoops.
std::optional<ConcreteWeb> WebOf(const SectionInputs& inputs, const LayeredSection& layers, Direction direction) {
    const Section& section = inputs.section;
    const std::vector<const BasicArea*> areas = WebAreas(section, direction);
    if (areas.empty()) return std::nullopt;
    const auto depthOf = [&](const BasicArea* area) { return ConcreteExtent(*area, section, direction).Length(); };
    const BasicArea& deepest = **std::ranges::max_element(areas, {}, depthOf);
    Extent extent;
    for (const BasicArea* area : areas) extent.Include(ConcreteExtent(*area, section, direction));
    const double depth = extent.Length();
    const double width = WebWidth(section, areas, direction, depth);
    if (!(width > 0)) return std::nullopt;

    const bool barsAtFaces = !deepest.IsSlabOrWall() && !deepest.IsTube() && !IsRound(deepest) && deepest.Cover() > 0;
    const MaterialRecord& concrete = inputs.table.materials.at(deepest.concreteId);
    const UnitScale scale = inputs.toNewtonMillimetre;
    ConcreteWeb web{.width = width * scale.length,
                    .depth = depth * scale.length,
                    .effectiveDepth = (barsAtFaces ? depth - deepest.Cover() : 0.8 * depth) * scale.length,
                    .grossArea = section.concreteArea * scale.Area(),
                    .compressiveStrength = concrete.concrete.strength * scale.Stress(),
                    .tensileStrength = TensileStrength(concrete, scale) * scale.Stress(),
                    .tensionSteelArea = TensionSteelArea(layers, extent) * scale.Area()};
    if (deepest.HasHoops() && deepest.hoopSpacing > 0) {
        const double barArea = inputs.table.rebars.at(deepest.hoopBarId).area;
        web.hoopArea = HoopLegs(deepest, direction) * barArea / deepest.hoopSpacing * scale.length;
        web.hoopStrength =
            std::abs(inputs.table.materials.at(deepest.hoopSteelId).steel.tension.strength) * scale.Stress();
    }
    return web;
}

double ConcreteStrength(const SectionDataHead& options, const ConcreteWeb& web, const ShearLoading& loading) {
    if (options.codeFlags.Has(ShearCode::Canadian)) return ShearStrengthCsa(web);
    if (options.codeFlags.Has(ShearCode::Aij)) return ShearStrengthAij(web, loading);
    if (options.codeFlags.Has(ShearCode::Jbdpa)) {
        // A block that names the code without its factor means the usual one.
        const double factor = options.jbdpaFactor > 0 ? options.jbdpaFactor : kDefaultJbdpaFactor;
        return ShearStrengthJbdpa(web, loading, factor);
    }
    if (options.codeFlags.Has(ShearCode::Aci)) return ShearStrengthAci(web, loading);
    return ShearStrengthGb50010(web, loading);
}

/// The plastic shear force of the steel plates, each by its share along the direction.
double SteelStrength(const SectionInputs& inputs, Direction direction) {
    double strength = 0;
    for (const BasicArea& area : inputs.section.areas) {
        const Direction own = InAreaAxes(direction, area);
        for (const ShearPlate& plate : ShearPlatesOf(area, inputs.table)) {
            strength += std::abs(plate.alongX ? own.x : own.y) * plate.length * plate.thickness * plate.shearStrength;
        }
    }
    return strength;
}

Backbone SteelBackbone(double strength, double GA) {
    return {kSteelFirstYield * strength, {strength, kSteelStrainFactor * strength / GA}};
}

}  // namespace

Backbone AnalyseShear(const SectionInputs& inputs, const LayeredSection& layers, Direction direction,
                      const ShearLoading& loading, double GA) {
    const double steel = SteelStrength(inputs, direction);
    const std::optional<ConcreteWeb> web = WebOf(inputs, layers, direction);
    if (!web) return SteelBackbone(steel, GA);

    const UnitScale scale = inputs.toNewtonMillimetre;
    const ShearLoading scaled{loading.axialForce * scale.force, loading.shearSpan * scale.length};
    constexpr double kPeakOverMeanStress = 1.5;
    const double crack = CrackingShearStress(*web, scaled.axialForce) * web->width * web->depth / kPeakOverMeanStress;
    return {crack / scale.force,
            {ConcreteStrength(inputs.options, *web, scaled) / scale.force + steel, kConcreteShearStrain}};
}

Backbone AnalysePanel(const SectionInputs& inputs, const LayeredSection& layers, Direction direction, double GA) {
    const double steel = SteelStrength(inputs, direction);
    const std::optional<ConcreteWeb> web = WebOf(inputs, layers, direction);
    if (!web) return SteelBackbone(steel, GA);

    const double force = inputs.toNewtonMillimetre.force;
    return {CrackingShearStress(*web, 0) * web->width * web->depth / force,
            {JointShearStrength(*web) / force + steel, kConcreteShearStrain}};
}

}  // namespace kovra::mc
