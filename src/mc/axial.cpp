#include "mc/axial.h"

#include <cmath>

namespace kovra::mc {

namespace {

/// The largest limit strain of the materials that carry a stress on one side.
double LimitStrain(const LayeredSection& section, MaterialLimit Material::*side) {
    double strain = 0;
    for (const Material& material : section.materials) {
        if ((material.*side).stress > 0) strain = std::max(strain, (material.*side).strain);
    }
    return strain;
}

/// The square of the radius of gyration about the centroid.
double GyrationSquared(const LayeredSection& section) {
    const ElasticSums sums = section.Elastic();
    const double centroid = sums.ES / sums.EA;
    return sums.EI / sums.EA - centroid * centroid;
}

}  // namespace

Backbone AnalyseCompression(const LayeredSection& section) {
    const double load = section.SquashLoad();
    return {section.HasConcrete() ? load / 3 : load, {load, LimitStrain(section, &Material::compression)}};
}

Backbone AnalyseTension(const LayeredSection& section) {
    const double steel = section.TensionCapacity();
    const double crack = section.HasConcrete() ? section.Elastic().EA * section.CrackingStrain() : steel;
    return {crack, {steel > 0 ? steel : crack, LimitStrain(section, &Material::tension)}};
}

double LeastRadiusOfGyration(const LayeredSection& acrossX, const LayeredSection& acrossY,
                             const LayeredSection& acrossDiagonal) {
    // Mohr's circle through the values at 0, 45 and 90 degrees.
    const double x = GyrationSquared(acrossX);
    const double y = GyrationSquared(acrossY);
    const double centre = (x + y) / 2;
    const double least = centre - std::hypot((x - y) / 2, GyrationSquared(acrossDiagonal) - centre);
    return std::sqrt(std::max(least, 0.0));
}

}  // namespace kovra::mc
