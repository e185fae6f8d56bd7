#pragma once

#include <vector>

#include "shared/section/fibre_layout.h"

// The parts that LayOutFibres is made of.
namespace kovra {

/// Equal fibres that cover a region, in an area's own axes.
struct FibrePatch {
    double area = 0;  ///< of the whole region
    std::vector<SectionPoint> points;

    /// Copies of the patch, moved to each of the centres.
    FibrePatch PlacedAt(const std::vector<SectionPoint>& centres) const;
    /// The four quadrants moved apart, to (±shift.x, ±shift.y): a disc becomes the ends of an oval.
    FibrePatch PulledApart(SectionPoint shift) const;
    /// Both patches, whose fibres must be of one size.
    friend FibrePatch operator+(FibrePatch a, const FibrePatch& b);
};

/// Thrown by a mesher that is asked for more fibres than any analysis could use.
struct TooManyFibres {};

/// Chooses the fibre counts of one section, cuts regions into patches, and collects the groups.
class FibreMesher {
public:
    FibreMesher(const Section& section, int refinement);

    /// The side of a square concrete fibre of the size aimed at.
    double ConcreteSize() const { return concreteSize_; }
    int Refinement() const { return refinement_; }

    /// The whole part of `fibres` + `roundUp`, but at least `least`.
    static int Count(double fibres, double roundUp, int least);
    /// Concrete fibres along a length.
    int ConcreteCount(double length, int least = 1) const;
    /// Rings of concrete fibres in a disc; 0 when it is much smaller than a fibre.
    int RingCount(double diameter) const;
    /// Steel fibres in an area.
    int SteelCount(double area, int least) const;

    // Patches centred on the origin. The counts are those before refinement.
    FibrePatch Grid(double width, double height, int columns = 1, int rows = 1) const;
    FibrePatch Annulus(double innerDiameter, double outerDiameter, int count) const;
    /// Ring j of n holds 8j - 4 fibres, so that all 4n² are of one size.
    FibrePatch Disc(double diameter, int rings) const;

    /// Throws TooManyFibres unless that many more can be added.
    void CheckRoomFor(double fibres) const;
    /// Adds a patch as one group of the given area of the section; one without area is passed over.
    void Add(std::size_t areaIndex, FibreKind kind, std::uint16_t materialId, const FibrePatch& patch);
    /// Adds a group that is already in section axes.
    void Add(FibreGroup group);

    std::vector<FibreGroup> TakeGroups() { return std::move(groups_); }

private:
    const Section& section_;
    int refinement_;
    double concreteSize_;
    double steelFibreArea_;
    double fibreCount_ = 0;
    std::vector<FibreGroup> groups_;
};

/// The concrete of a concrete shape, or the filling of a tube: cover first, then the core.
void MeshConcrete(FibreMesher& mesher, const BasicArea& area, std::size_t areaIndex);

/// The steel of a steel shape.
void MeshSteel(FibreMesher& mesher, const BasicArea& area, std::size_t areaIndex, const MT_table& table);

}  // namespace kovra
