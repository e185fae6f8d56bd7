#pragma once

#include <vector>

#include "mc/material.h"
#include "mc/outline.h"
#include "shared/section/fibre_layout.h"

namespace kovra::mc {

/// The fibres of one material that lie equally far from the axis of bending.
struct Layer {
    double z;  ///< from the centroid; positive curvature compresses positive z
    double area;
    std::size_t material;
};

/// Plane sections stay plane: the strain at z is axial + curvature·z, compression positive.
struct StrainPlane {
    double axial = 0;
    double curvature = 0;

    double At(double z) const { return axial + curvature * z; }
};

struct SectionForces {
    double axial = 0;
    double moment = 0;
};

/// The integrals of E, E·z and E·z² over the uncracked section.
struct ElasticSums {
    double EA = 0;
    double ES = 0;
    double EI = 0;
};

/// A section as it is bent in one plane and one sense.
struct LayeredSection {
    std::vector<Material> materials;
    std::vector<Layer> layers;
    Extent concreteExtent;  ///< the faces of the concrete
    double yieldShare = 0;  ///< sr

    const Material& MaterialOf(const Layer& layer) const { return materials[layer.material]; }
    bool HasConcrete() const { return concreteExtent.Length() > 0; }
    /// From the lowest layer to the highest.
    Extent LayerExtent() const;

    SectionForces Forces(StrainPlane strain) const;
    ElasticSums Elastic() const;
    /// Every fibre at its strength or yield stress.
    double SquashLoad() const;
    /// All the steel at its yield stress; a magnitude.
    double TensionCapacity() const;
    /// Whether the axial force lies inside these two.
    bool Carries(double axialForce) const;
    /// The least strain at which some concrete cracks; a magnitude.
    double CrackingStrain() const;

    /// The same section bent the other way.
    LayeredSection Reversed() const;
};

/// A section cut finely, in its own axes.
struct FibreMesh {
    std::vector<FibreGroup> groups;
    std::vector<Material> materials;  ///< of each group
};

/// Without groups when a material is missing or unusable, or the section cannot be cut.
FibreMesh FineMesh(const Section& section, const SectionDataHead& options, const MT_table& table,
                   UnitScale toNewtonMillimetre);

/// Gathers the fibres into layers across `direction`. A section without its own `sr` takes that of the options.
LayeredSection LayersOf(const FibreMesh& mesh, const Section& section, const SectionDataHead& options,
                        Direction direction);

}  // namespace kovra::mc
