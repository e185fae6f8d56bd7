/*
 * Chooses how many fibres a region gets, cuts it into patches of equal fibres about the origin,
 * and gathers them as groups in section axes. A patch carries its total area rather than the size
 * of a fibre, so copies and sums must keep area and points in step until Add divides one by the
 * other. Room is checked before a patch is built, which stops an oversized mesh before its points
 * take up memory.
 */
#include "shared/section/fibre_mesher.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kovra {
namespace {

using std::numbers::pi;

constexpr double kMostFibres = 4e6;
/// A count of fibres is rounded up from a tenth of one, a count of rings from a fifth.
constexpr double kFibreRoundUp = 0.9;
constexpr double kRingRoundUp = 0.8;

/// One fibre deep, on the centroidal radius of a narrow sector, (2/3)(R³ - r³) / (R² - r²).
FibrePatch Ring(double inner, double outer, int count) {
    FibrePatch patch{pi * (outer * outer - inner * inner) / 4, {}};
    // The same radius written with diameters and with R - r cancelled, so that a ring of no
    // thickness does not divide by zero. From 0 to a diameter of 6 it gives 2, two thirds of the
    // radius 3.
    const double radius = (inner + outer * outer / (inner + outer)) / 3;
    for (int i = 0; i < count; ++i) {
        // The half step keeps points off the axes when the count is a multiple of 4, so
        // PulledApart can split them evenly into quadrants.
        const double angle = (i + 0.5) * 2 * pi / count;
        patch.points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return patch;
}

}  // namespace

FibrePatch FibrePatch::PlacedAt(const std::vector<SectionPoint>& centres) const {
    FibrePatch placed;
    for (SectionPoint centre : centres) {
        // Area grows with the points, so the size of a fibre is the same in every copy.
        placed.area += area;
        for (SectionPoint point : points) placed.points.push_back({point.x + centre.x, point.y + centre.y});
    }
    return placed;
}

FibrePatch FibrePatch::PulledApart(SectionPoint shift) const {
    FibrePatch pulled = *this;
    for (SectionPoint& point : pulled.points) {
        // A coordinate of exactly 0 moves to the positive side. The patch's area stays the same,
        // since the quadrants only move.
        point.x += point.x < 0 ? -shift.x : shift.x;
        point.y += point.y < 0 ? -shift.y : shift.y;
    }
    return pulled;
}

FibrePatch operator+(FibrePatch a, const FibrePatch& b) {
    a.area += b.area;
    a.points.insert(a.points.end(), b.points.begin(), b.points.end());
    return a;
}

// The section is held by reference and must outlive the mesher. A concrete area of 40000 for 100
// fibres gives a side of 20.
FibreMesher::FibreMesher(const Section& section, int refinement)
    : section_(section),
      refinement_(std::max(refinement, 1)),
      concreteSize_(std::sqrt(double{section.concreteArea} / section.ConcreteSpringCount())),
      steelFibreArea_(double{section.steelArea} / section.SteelSpringCount()) {}

int FibreMesher::Count(double fibres, double roundUp, int least) {
    // A size of 0 makes the quotient infinite or NaN; it has to be caught here, before the cast to
    // int.
    if (!std::isfinite(fibres) || fibres + roundUp < least) return least;
    if (fibres > kMostFibres) throw TooManyFibres{};
    // With a round-up of 0.9, 3.05 fibres become 3 and 3.2 become 4.
    return static_cast<int>(fibres + roundUp);
}

int FibreMesher::ConcreteCount(double length, int least) const {
    return Count(length / concreteSize_, kFibreRoundUp, least);
}

int FibreMesher::RingCount(double diameter) const {
    // A disc of n rings has 4n² fibres, so π·D²/4 = 4n²·size² gives n. For D = 100 and size 10
    // that is 4.43, and rounding makes it 5 rings.
    return Count(diameter * std::sqrt(pi) / 4 / concreteSize_, kRingRoundUp, 0);
}

int FibreMesher::SteelCount(double area, int least) const {
    return Count(area / steelFibreArea_, kFibreRoundUp, least);
}

FibrePatch FibreMesher::Grid(double width, double height, int columns, int rows) const {
    // The leading 1.0 makes the product a double, so large counts cannot overflow an int before
    // the check.
    CheckRoomFor(1.0 * columns * rows * refinement_ * refinement_);
    columns *= refinement_;
    rows *= refinement_;
    FibrePatch patch{width * height, {}};
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            patch.points.push_back({((i + 0.5) / columns - 0.5) * width, ((j + 0.5) / rows - 0.5) * height});
        }
    }
    return patch;
}

FibrePatch FibreMesher::Annulus(double innerDiameter, double outerDiameter, int count) const {
    CheckRoomFor(1.0 * count * refinement_ * refinement_);
    // Layers of equal area are evenly spaced in the square of the diameter.
    const auto diameter = [&](int layer) {
        // From 0 to 10 in two layers, the parting lies at √50 = 7.07, not at 5.
        return std::sqrt(std::lerp(std::pow(innerDiameter, 2), std::pow(outerDiameter, 2), 1.0 * layer / refinement_));
    };
    FibrePatch patch;
    for (int layer = 0; layer < refinement_; ++layer) {
        patch = std::move(patch) + Ring(diameter(layer), diameter(layer + 1), count * refinement_);
    }
    return patch;
}

FibrePatch FibreMesher::Disc(double diameter, int rings) const {
    CheckRoomFor(std::pow(2.0 * rings * refinement_, 2));
    rings *= refinement_;
    FibrePatch patch;
    for (int j = 1; j <= rings; ++j) {
        // Ring j has an area in proportion to 2j - 1, as is its count: two rings hold 4 + 12 = 16
        // fibres.
        patch = std::move(patch) + Ring(diameter * (j - 1) / rings, diameter * j / rings, 8 * j - 4);
    }
    return patch;
}

void FibreMesher::CheckRoomFor(double fibres) const {
    // Counts only fibres already added, not those of patches still being put together.
    if (fibreCount_ + fibres > kMostFibres) throw TooManyFibres{};
}

void FibreMesher::Add(std::size_t areaIndex, FibreKind kind, std::uint16_t materialId, const FibrePatch& patch) {
    // A cover that uses up the whole depth leaves a core without area, which ends here.
    if (patch.points.empty() || patch.area <= 0) return;
    const BasicArea& area = section_.areas[areaIndex];
    const double fibreArea = patch.area / static_cast<double>(patch.points.size());
    // The stress is copied now; a later change to the area would not reach the group.
    const float confinement = kind == FibreKind::ConfinedConcrete ? area.hoopConfinement : 0;
    FibreGroup group{kind, materialId, areaIndex, fibreArea, confinement, {}};
    for (SectionPoint point : patch.points) group.positions.push_back(ToSectionAxes(area, point));
    Add(std::move(group));
}

void FibreMesher::Add(FibreGroup group) {
    // Counted before the move, which takes the positions away. Nothing is checked here, so bars
    // add to the count without throwing themselves.
    fibreCount_ += static_cast<double>(group.positions.size());
    groups_.push_back(std::move(group));
}

}  // namespace kovra
