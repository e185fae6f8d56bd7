/*
 * Reduces a section to layers along one bending direction and sums forces, stiffnesses and
 * capacities over them. FineMesh lays out the fibres and their materials without regard to
 * direction, and LayersOf then flattens that mesh for the direction asked for. Materials run
 * parallel to the groups of the mesh, and a layer finds its material by that index.
 */
#include "mc/layered_section.h"

#include <cmath>
#include <map>

#include "shared/section/spring_materials.h"

namespace kovra::mc {

namespace {

/// Fibres closer than this share of the section's depth become one layer, at their common centroid.
constexpr double kLayerThickness = 1.0 / 200;

/// The mesh is that of a multi-spring section of so many springs, with each cut seven times in both directions.
constexpr int kConcreteSprings = 100;
constexpr int kSteelSprings = 50;
constexpr int kRefinement = 7;

// The id is checked before it indexes the table. The modulus must be above 0, and the material
// must be of the kind that the group expects.
bool IsUsable(const FibreGroup& group, const MT_table& table) {
    if (group.materialId >= table.head.materialCount) return false;
    const MaterialRecord& material = table.materials[group.materialId];
    return material.youngModulus > 0 && (group.IsConcrete() ? material.IsConcrete() : material.IsSteel());
}

double DepthOf(const FibreMesh& mesh, Direction direction) {
    Extent extent;
    for (const FibreGroup& group : mesh.groups) {
        for (const SectionPoint& position : group.positions) {
            const double z = direction.Along(position.x, position.y);
            extent.Include({z, z});
        }
    }
    return extent.Length();
}

// Sorts the fibres of one group into bins by their rounded distance. With a thickness of 2, fibres
// at 99.2 and 100.6 give 49.6 and 50.3, both bin 50, and become one layer at 99.9. A thickness of
// 0 puts them all in one bin. Of `fibre`, only the area and the material are used.
void AddLayers(std::vector<Layer>& layers, std::span<const SectionPoint> positions, Direction direction,
               double thickness, Layer fibre) {
    struct Sum {
        int count = 0;
        double z = 0;
    };
    std::map<long, Sum> sums;
    for (const SectionPoint& position : positions) {
        const double z = direction.Along(position.x, position.y);
        Sum& sum = sums[thickness > 0 ? std::lround(z / thickness) : 0];
        ++sum.count;
        sum.z += z;
    }
    for (const auto& [index, sum] : sums) layers.push_back({sum.z / sum.count, sum.count * fibre.area, fibre.material});
}

}  // namespace

Extent LayeredSection::LayerExtent() const {
    Extent extent;
    for (const Layer& layer : layers) extent.Include({layer.z, layer.z});
    return extent;
}

// The moment is taken about z = 0 rather than the centroid, as are ES and EI in Elastic, so the
// two can be combined.
SectionForces LayeredSection::Forces(StrainPlane strain) const {
    SectionForces forces;
    for (const Layer& layer : layers) {
        const double force = layer.area * MaterialOf(layer).curve.Stress(strain.At(layer.z));
        forces.axial += force;
        forces.moment += force * layer.z;
    }
    return forces;
}

ElasticSums LayeredSection::Elastic() const {
    ElasticSums sums;
    for (const Layer& layer : layers) {
        const double stiffness = layer.area * MaterialOf(layer).youngModulus;
        sums.EA += stiffness;
        sums.ES += stiffness * layer.z;
        sums.EI += stiffness * layer.z * layer.z;
    }
    return sums;
}

double LayeredSection::SquashLoad() const {
    double load = 0;
    for (const Layer& layer : layers) load += layer.area * MaterialOf(layer).compression.stress;
    return load;
}

// A positive magnitude, which Carries negates. Concrete is left out, so plain concrete gives 0.
double LayeredSection::TensionCapacity() const {
    double load = 0;
    for (const Layer& layer : layers) {
        if (MaterialOf(layer).isSteel) load += layer.area * MaterialOf(layer).tension.stress;
    }
    return load;
}

// Zero is accepted on its own, since plain concrete has no tension capacity and the open range
// would shut it out.
bool LayeredSection::Carries(double axialForce) const {
    return axialForce == 0 || (-TensionCapacity() < axialForce && axialForce < SquashLoad());
}

// The concrete that cracks first governs. Without concrete the result is infinite, so callers ask
// HasConcrete first.
double LayeredSection::CrackingStrain() const {
    double strain = std::numeric_limits<double>::infinity();
    for (const Material& material : materials) {
        if (!material.isSteel) strain = std::min(strain, material.tension.strain);
    }
    return strain;
}

LayeredSection LayeredSection::Reversed() const {
    LayeredSection reversed = *this;
    for (Layer& layer : reversed.layers) layer.z = -layer.z;
    // Negation swaps the ends: -100 to 300 becomes -300 to 100.
    reversed.concreteExtent = {-concreteExtent.high, -concreteExtent.low};
    return reversed;
}

namespace {

/// The material of a group of fibres. Concrete that the table gives no tensile strength cracks at the default one.
Material FibreMaterial(const FibreGroup& group, const SectionDataHead& options, const MT_table& table,
                       UnitScale toNewtonMillimetre) {
    Material material = MaterialOf(SpringGroupOf(group, table, options.confinement));
    if (!material.isSteel && material.tension.stress == 0) {
        const double strength = TensileStrength(table.materials[group.materialId], toNewtonMillimetre);
        // The strain is put on the elastic line: a strength of 3 with a modulus of 30000 gives
        // 0.0001. Only the limit changes; the stress curve that Forces reads stays as it was.
        material.tension = {strength / material.youngModulus, strength};
    }
    return material;
}

}  // namespace

FibreMesh FineMesh(const Section& section, const SectionDataHead& options, const MT_table& table,
                   UnitScale toNewtonMillimetre) {
    if (!SectionsFitMaterialTable({options, {section}}, table)) return {};
    Section cut = section;
    cut.concreteSpringCount = kConcreteSprings;
    cut.steelSpringCount = kSteelSprings;
    cut.options.Clear(SectionOption::AxesExchanged);
    FibreMesh mesh{LayOutFibres(cut, table, kRefinement).groups};
    for (const FibreGroup& group : mesh.groups) {
        // One unusable group empties the whole mesh, so that no section is analysed with part of
        // its area left out.
        if (!IsUsable(group, table)) return {};
        mesh.materials.push_back(FibreMaterial(group, options, table, toNewtonMillimetre));
    }
    return mesh;
}

LayeredSection LayersOf(const FibreMesh& mesh, const Section& section, const SectionDataHead& options,
                        Direction direction) {
    LayeredSection result{.materials = mesh.materials, .yieldShare = section.sr};
    // A share of 0 in the section means that the default of the options applies, chosen by whether
    // the section has concrete.
    if (result.yieldShare == 0) {
        result.yieldShare = section.concreteArea > 0 ? options.mcDepthRatioRc : options.mcDepthRatioSteel;
    }
    // Taken from the depth of the whole mesh, so that every group is cut on the same grid.
    const double thickness = kLayerThickness * DepthOf(mesh, direction);
    for (std::size_t i = 0; i < mesh.groups.size(); ++i) {
        AddLayers(result.layers, mesh.groups[i].positions, direction, thickness, {0, mesh.groups[i].fibreArea, i});
    }
    for (const BasicArea& area : section.areas) {
        // Measured on the areas themselves, because layers lie at fibre centroids, inside the
        // concrete's edge where cracking starts.
        if (HoldsConcrete(area)) result.concreteExtent.Include(ConcreteExtent(area, section, direction));
    }
    return result;
}

}  // namespace kovra::mc
