/*
 * Computes a section's areas, weight, centroid and stiffnesses by splitting its basic areas into
 * pieces of one material and summing over them. AnalyzeSection runs the steps in a fixed order:
 * areas first, then the concrete reduction that reads them, then the weight, the centroid and the
 * stiffnesses. Two sets of pieces are summed, all of them for the totals and only the counted ones
 * for the values used, both about the same centroid. The other two functions read the stored areas
 * and so need an analysed section.
 */
#include "shared/section/section_analysis.h"

#include <algorithm>

#include "shared/section/section_pieces.h"
#include "shared/units/material_constants.h"

namespace kovra {
namespace {

/// A piece with its moduli.
struct ElasticPiece : SectionPiece {
    // Young's modulus of the piece's material; for concrete AnalyzeSection later multiplies it by
    // the reduction factor, and G likewise.
    double E = 0;
    double G = 0;
    double axialFactor = 1;  ///< `ra` of a wall's concrete, which leaves its flexural stiffness alone
    bool isSlab = false;

    double EA() const { return E * area * axialFactor; }
};

using ElasticPieces = std::vector<ElasticPiece>;

// A factor of zero means that none was set, and must not wipe out the stiffness it multiplies.
double FactorOr1(float factor) {
    return factor != 0 ? factor : 1;
}

// Guards the division: with nothing to take a share of, the result is a neutral 1.
double RatioOr1(double part, double whole) {
    return whole != 0 ? part / whole : 1;
}

// Flattens the areas into one list. A material index beyond the table's array throws from at().
ElasticPieces ElasticPiecesOf(const Section& section, const MT_table& table) {
    ElasticPieces pieces;
    for (const BasicArea& area : section.areas) {
        for (const SectionPiece& piece : PiecesOf(area, table)) {
            const MaterialRecord& material = table.materials.at(piece.materialId);
            const bool isWallConcrete = area.Shape() == AreaShape::Wall && piece.kind == PieceKind::Concrete;
            pieces.push_back({piece, material.youngModulus, material.shearModulus,
                              isWallConcrete ? FactorOr1(section.ra) : 1, area.Shape() == AreaShape::Slab});
        }
    }
    return pieces;
}

double AreaOf(const ElasticPieces& pieces, PieceKind kind) {
    double sum = 0;
    for (const ElasticPiece& piece : pieces) sum += piece.kind == kind ? piece.area : 0;
    return sum;
}

/// What is left of the concrete when the steel embedded in it is taken out.
struct ConcreteReduction {
    double stiffness = 1;
    double weight = 1;  ///< the bars' weight is part of the concrete's unit weight, so they are not taken out
};

// Reads the section's stored areas, so they must be filled in first. With concrete 1000, embedded
// steel 50 and bars 20, the stiffness factor is 930/1000 = 0.93 and the weight factor 950/1000 =
// 0.95.
ConcreteReduction ReductionOf(const Section& section) {
    if (!section.options.Has({SectionOption::HasConcrete, SectionOption::ReduceConcrete})) return {};
    const double concrete = section.concreteArea;
    const double withoutSteel = concrete - section.steelArea;
    const double net = withoutSteel - section.rebarArea;
    const bool embedsSteel = std::ranges::any_of(
        section.areas, [](const BasicArea& area) { return area.IsConcreteShape() && area.Has(AreaFlag::Concrete); });
    if (!embedsSteel) return {RatioOr1(net, withoutSteel), 1};  // the filling of a tube
    return {RatioOr1(net, concrete), RatioOr1(withoutSteel, concrete)};
}

/// A slab's weight is carried as floor load, so it counts only in a section that has no other concrete.
double WeightPerLength(const ElasticPieces& pieces, const MT_table& table, UnitPair units, double concreteFactor) {
    double concrete = 0;
    double slabs = 0;
    for (const ElasticPiece& piece : pieces) {
        if (piece.kind != PieceKind::Concrete) continue;
        const float strength = table.materials.at(piece.materialId).concrete.strength;
        (piece.isSlab ? slabs : concrete) += ConcreteUnitWeight(units, strength) * piece.area;
    }
    // Slabs are left out of this reduction and keep their full weight when they stand in for
    // missing concrete. Bars are not added below, since only pieces of kind Steel are summed.
    concrete *= concreteFactor;
    return (concrete != 0 ? concrete : slabs) + SteelUnitWeight(units) * AreaOf(pieces, PieceKind::Steel);
}

// Decides which pieces enter the counted stiffnesses and the centroid; the totals ignore it. The
// default branch is the concrete.
bool Counts(const Section& section, PieceKind kind) {
    switch (kind) {
        case PieceKind::Bar: return section.options.Has(SectionOption::CountRebar);
        case PieceKind::Steel:
            return section.options.Has(SectionOption::CountSteel) || !section.options.Has(SectionOption::HasConcrete);
        default: return true;
    }
}

// Weights each centre by EA, so a wall's axial factor shifts the centroid too. An EA of 300 at x=0
// and one of 100 at x=40 give 4000/400 = 10. When the section is not taken about its centroid, the
// origin of its own coordinates is returned.
SectionPoint CentroidOf(const ElasticPieces& pieces, Flags<SectionOption> options) {
    if (!options.Has(SectionOption::AboutCentroid) || options.Has(SectionOption::SameBothAxes)) return {};
    double EA = 0;
    SectionPoint moment;
    for (const ElasticPiece& piece : pieces) {
        EA += piece.EA();
        moment.x += piece.EA() * piece.centre.x;
        moment.y += piece.EA() * piece.centre.y;
    }
    // Happens when no piece counts or their moduli are zero; the origin is used instead of
    // dividing by zero.
    if (EA == 0) return {};
    // On an axis of symmetry the coordinate is set to exactly 0, so no rounding remainder of the
    // sums is left.
    return {options.Has(SectionOption::SymmetricAboutY) ? 0 : moment.x / EA,
            options.Has(SectionOption::SymmetricAboutX) ? 0 : moment.y / EA};
}

struct Stiffness {
    double EA = 0;
    double EIx = 0;
    double EIy = 0;
    double GJ = 0;
};

Stiffness StiffnessAbout(SectionPoint centroid, const ElasticPieces& pieces) {
    Stiffness sum;
    for (const ElasticPiece& piece : pieces) {
        const double dx = piece.centre.x - centroid.x;
        const double dy = piece.centre.y - centroid.y;
        // The parallel axis theorem: a piece with Ix=800, area 100 and its centre 5 away has 800 +
        // 2500 = 3300. The distance along y goes into Ix and that along x into Iy.
        const double Ix = piece.Ix + piece.area * dy * dy;
        const double Iy = piece.Iy + piece.area * dx * dx;
        // Only this sum carries the axial factor; the bending and torsion sums use the plain
        // moduli.
        sum.EA += piece.EA();
        sum.EIx += piece.E * Ix;
        sum.EIy += piece.E * Iy;
        sum.GJ += piece.G * (Ix + Iy);
    }
    return sum;
}

void StoreStiffness(Section& section, const MT_table& table, const Stiffness& total, const Stiffness& counted) {
    // The totals are stored whatever the options say and without the section's factors.
    section.totalEA = static_cast<float>(total.EA);
    section.totalEIx = static_cast<float>(total.EIx);
    section.totalEIy = static_cast<float>(total.EIy);

    // A value marked as given stays untouched, and its factor is not applied to it either.
    const auto store = [&](SectionOption given, float& field, double value, float factor) {
        if (!section.options.Has(given)) field = static_cast<float>(value * FactorOr1(factor));
    };
    store(SectionOption::EAGiven, section.EA, counted.EA, section.ka);
    store(SectionOption::EIGiven, section.EIx, counted.EIx, section.kf);
    store(SectionOption::EIGiven, section.EIy, counted.EIy, section.kf);
    store(SectionOption::GJGiven, section.GJ, counted.GJ, section.kj);
    // The shear stiffness gets the section with its new areas and net area factor already stored.
    store(SectionOption::GAGiven, section.GAx, SectionShearStiffness(section, table, ShearDirection::X), section.ks);
    store(SectionOption::GAGiven, section.GAy, SectionShearStiffness(section, table, ShearDirection::Y), section.ks);
}

}  // namespace

void AnalyzeSection(Section& section, const MT_table& table, UnitPair units) {
    ElasticPieces pieces = ElasticPiecesOf(section, table);
    section.concreteArea = static_cast<float>(AreaOf(pieces, PieceKind::Concrete));
    section.steelArea = static_cast<float>(AreaOf(pieces, PieceKind::Steel));
    section.rebarArea = static_cast<float>(AreaOf(pieces, PieceKind::Bar));

    // Must follow the three areas above, from which the reduction is worked out.
    const ConcreteReduction reduction = ReductionOf(section);
    section.netAreaFactor = static_cast<float>(reduction.stiffness);
    if (!section.options.Has(SectionOption::UnitWeightGiven)) {
        section.unitWeight = static_cast<float>(WeightPerLength(pieces, table, units, reduction.weight));
    }
    // Done before the list is copied, so that the totals and the counted stiffnesses both use the
    // reduced concrete. Steel and bars keep their full moduli.
    for (ElasticPiece& piece : pieces) {
        if (piece.kind != PieceKind::Concrete) continue;
        piece.E *= reduction.stiffness;
        piece.G *= reduction.stiffness;
    }

    ElasticPieces counted = pieces;
    std::erase_if(counted, [&](const ElasticPiece& piece) { return !Counts(section, piece.kind); });
    const SectionPoint centroid = CentroidOf(counted, section.options);
    section.centroidX = static_cast<float>(centroid.x);
    section.centroidY = static_cast<float>(centroid.y);
    // The totals are also taken about the centroid of the counted pieces, so that both sets refer
    // to the same axes.
    StoreStiffness(section, table, StiffnessAbout(centroid, pieces), StiffnessAbout(centroid, counted));
}

float MultiSpringStiffnessRatio(const Section& section, float openingWidth) {
    if (section.concreteArea == 0) return 1;
    if (section.areas.size() == 1 && section.areas[0].Shape() == AreaShape::Wall) {
        // An opening 1000 wide in a wall 5000 long gives 0.2.
        return static_cast<float>(RatioOr1(openingWidth, section.areas[0].dim1));
    }
    double wallLength = 0;
    double wallArea = 0;
    for (const BasicArea& area : section.areas) {
        if (area.Shape() != AreaShape::Wall) continue;
        wallLength += area.dim1;
        wallArea += double{area.dim1} * area.dim2;
    }
    // The opening's width times the mean wall thickness, over the concrete area. Walls of 4000 x
    // 200 and 2000 x 200 in a section with 2,000,000 of concrete and an opening of 1200 give
    // 240,000 / 2,000,000 = 0.12. Without walls the length is zero and RatioOr1 returns 1.
    return static_cast<float>(RatioOr1(wallArea * openingWidth, section.concreteArea * wallLength));
}

// At this point the net concrete that ReductionOf works with is zero or negative. A section
// without concrete is never reported, however much steel it has.
bool SteelFillsConcrete(const Section& section) {
    return section.options.Has(SectionOption::HasConcrete) &&
           section.rebarArea + section.steelArea >= section.concreteArea;
}

}  // namespace kovra
