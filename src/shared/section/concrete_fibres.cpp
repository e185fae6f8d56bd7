#include <algorithm>
#include <cmath>

#include "shared/section/fibre_mesher.h"

namespace kovra {
namespace {

constexpr int kLeastFibresAlongWall = 4;
/// A cover counts as a row of fibres from this share of a fibre's size.
constexpr double kThickCoverShare = 0.75;
/// The circle that stands for a square core, by its diameter / the side: the mean of the inner and outer circle.
constexpr double kSquareCoreDiameter = 1.207107;

/// A confined area with a cover is cut into unconfined cover and a confined core inside the bar centres.
class ConcreteMesher {
public:
    ConcreteMesher(FibreMesher& mesher, const BasicArea& area, std::size_t areaIndex)
        : mesher_(mesher),
          area_(area),
          areaIndex_(areaIndex),
          B_(area.Shape() == AreaShape::Square ? area.dim2 : area.dim1),
          D_(area.dim2),
          cover_(area.Has(AreaFlag::Confined) ? area.Cover() : 0),
          thickCover_(kThickCoverShare * mesher.ConcreteSize()) {}

    void Mesh() {
        switch (area_.Shape()) {
            case AreaShape::Square:
            case AreaShape::Rectangle: return MeshRectangle();
            case AreaShape::Slab:
            case AreaShape::Wall: return MeshSlabOrWall();
            case AreaShape::Triangle: return MeshTriangle();
            case AreaShape::Circle: return MeshCircle();
            case AreaShape::Oval: return MeshOval();
            case AreaShape::Box: return MeshBoxFilling();
            case AreaShape::Pipe: return MeshPipeFilling();
            default: return;
        }
    }

private:
    void AddPlain(const FibrePatch& patch) { mesher_.Add(areaIndex_, FibreKind::Concrete, area_.concreteId, patch); }

    void AddConfined(const FibrePatch& patch) {
        mesher_.Add(areaIndex_, FibreKind::ConfinedConcrete, area_.concreteId, patch);
    }

    void AddCore(const FibrePatch& patch) { area_.Has(AreaFlag::Confined) ? AddConfined(patch) : AddPlain(patch); }

    /// Of the fibres across an area, the two covers take one, or two when they are thick.
    int CoreCount(int count) const {
        const bool thin = area_.Shape() == AreaShape::Rectangle ? cover_ <= thickCover_ : cover_ < thickCover_;
        return std::max(count - (thin ? 1 : 2), 1);
    }

    FibrePatch TopAndBottomCover(double width, int columns) const {
        const double y = (D_ - cover_) / 2;
        return mesher_.Grid(width, cover_, columns, 1).PlacedAt({{0, y}, {0, -y}});
    }

    void MeshRectangle() {
        int columns = mesher_.ConcreteCount(B_);
        int rows = mesher_.ConcreteCount(D_);
        const double coreWidth = B_ - 2 * cover_;
        const double coreDepth = D_ - 2 * cover_;
        if (cover_ != 0) {
            columns = CoreCount(columns);
            rows = CoreCount(rows);
            const double x = (B_ - cover_) / 2;
            const double y = (D_ - cover_) / 2;
            AddPlain(mesher_.Grid(cover_, cover_).PlacedAt({{x, y}, {-x, y}, {x, -y}, {-x, -y}}));
            const FibrePatch level = TopAndBottomCover(coreWidth, columns);
            const FibrePatch upright = mesher_.Grid(cover_, coreDepth, 1, rows).PlacedAt({{x, 0}, {-x, 0}});
            if (area_.Shape() == AreaShape::Square) {
                AddPlain(level + upright);
            } else {
                AddPlain(level);
                AddPlain(upright);
            }
        }
        AddCore(mesher_.Grid(coreWidth, coreDepth, columns, rows));
    }

    void MeshSlabOrWall() {
        const int columns = mesher_.ConcreteCount(B_, kLeastFibresAlongWall);
        const int rows = mesher_.ConcreteCount(D_);
        // Only a wall with bars at both faces has a core, and only when it has a cover round that core.
        const bool hasCore = area_.Shape() == AreaShape::Wall && area_.Has(AreaFlag::WallOuterLayers) && cover_ != 0;
        if (!hasCore) return AddPlain(mesher_.Grid(B_, D_, columns, rows));
        AddPlain(TopAndBottomCover(B_, columns));
        AddConfined(mesher_.Grid(B_, D_ - 2 * cover_, columns, CoreCount(rows)));
    }

    /// The whole cells of an n x n grid that lie under the hypotenuse, then the half cells along it.
    void MeshTriangle() {
        const int count = mesher_.ConcreteCount((B_ + D_) / 2);
        mesher_.CheckRoomFor(std::pow(1.0 * count * mesher_.Refinement(), 2) / 2);
        const int n = count * mesher_.Refinement();
        const double width = B_ / n;
        const double height = D_ / n;
        FibrePatch whole{width * height * n * (n - 1) / 2, {}};
        FibrePatch halves{width * height * n / 2, {}};
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < i; ++j) whole.points.push_back({B_ - (i + 0.5) * width, (j + 0.5) * height});
            halves.points.push_back({B_ - (i + 2.0 / 3) * width, (i + 1.0 / 3) * height});
        }
        AddPlain(whole);
        AddPlain(halves);
    }

    void MeshCircle() {
        int rings = std::max(mesher_.RingCount(D_), 1);
        if (cover_ == 0) return AddCore(mesher_.Disc(D_, rings));

        const double core =
            std::min((D_ - 2 * cover_) * (area_.Has(AreaFlag::BarsInSquare) ? kSquareCoreDiameter : 1), D_);
        const double coverInRings = (D_ - core) * rings / D_;
        if (coverInRings > kThickCoverShare && rings > 1) --rings;
        if (coverInRings > 1.5 * kThickCoverShare) {
            // Two rings of 8n - 4 and 8n + 4 fibres, parted where all come out of one size.
            const double middle = std::sqrt(core * core * (2 + 1.0 / rings) + D_ * D_ * (2 - 1.0 / rings)) / 2;
            AddPlain(mesher_.Annulus(core, middle, 8 * rings - 4) + mesher_.Annulus(middle, D_, 8 * rings + 4));
        } else {
            AddPlain(mesher_.Annulus(core, D_, 8 * rings - 4));
        }
        AddCore(mesher_.Disc(core, rings));
    }

    void MeshOval() {
        int rings = std::max(mesher_.RingCount(D_), 1);
        const int columns = mesher_.ConcreteCount(B_);
        int rows = mesher_.ConcreteCount(D_);
        const double core = D_ - 2 * cover_;
        const SectionPoint endCentre{B_ / 2, 0};
        if (cover_ != 0) {
            AddPlain(mesher_.Annulus(core, D_, 8 * rings - 4).PulledApart(endCentre));
            AddPlain(TopAndBottomCover(B_, columns));
            rows = CoreCount(rows);
            if (rings > 1 && cover_ >= thickCover_) --rings;
        }
        AddCore(mesher_.Disc(core, rings).PulledApart(endCentre));
        AddCore(mesher_.Grid(B_, core, columns, rows));
    }

    /// The full height between the corners' centres; with round corners, a strip on each side and the corners.
    void MeshBoxFilling() {
        const BoxGeometry box(area_);
        const auto [x, y] = box.cornerCentre;
        AddConfined(
            mesher_.Grid(2 * x, box.innerHeight, mesher_.ConcreteCount(2 * x), mesher_.ConcreteCount(box.innerHeight)));
        if (!box.roundCorners) return;

        const double r = box.innerRadius;
        const int stripColumns = FibreMesher::Count(r / mesher_.ConcreteSize(), 0.75, 1);
        const FibrePatch strip = mesher_.Grid(r, 2 * y, stripColumns, mesher_.ConcreteCount(2 * y));
        AddConfined(strip.PlacedAt({{x + r / 2, 0}}));
        AddConfined(strip.PlacedAt({{-x - r / 2, 0}}));
        AddConfined(mesher_.Disc(2 * r, r < 1.5 * mesher_.ConcreteSize() ? 1 : 2).PulledApart(box.cornerCentre));
    }

    void MeshPipeFilling() {
        const double diameter = D_ - 2.0 * area_.dim3;
        const int rings = mesher_.RingCount(diameter);
        AddConfined(mesher_.Disc(diameter, rings != 0 ? rings : 2));
    }

    FibreMesher& mesher_;
    const BasicArea& area_;
    std::size_t areaIndex_;
    double B_;
    double D_;
    double cover_;
    double thickCover_;
};

}  // namespace

void MeshConcrete(FibreMesher& mesher, const BasicArea& area, std::size_t areaIndex) {
    if (area.Has(AreaFlag::Concrete) || area.IsSlabOrWall()) ConcreteMesher(mesher, area, areaIndex).Mesh();
}

}  // namespace kovra
