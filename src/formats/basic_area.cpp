/*
 * Answers two questions about an area whose fields change meaning with its shape: how many bars a
 * layout has, and which fields are indices into a given material list. The second answer is member
 * pointers, so a caller can read or rewrite the indices in any area of the same shape and flags.
 */
#include "formats/basic_area.h"

namespace kovra {

std::int64_t BasicArea::LayoutBarCount() const {
    switch (Shape()) {
        case AreaShape::SingleBar: return 1;
        case AreaShape::BarsAlongX:
        case AreaShape::BarLine:
        case AreaShape::BarCircumference: return barCount1;
        case AreaShape::BarsAlongY: return barCount2;
        // Widened before multiplying: 65535 x 65535 exceeds a 32-bit int.
        case AreaShape::BarMatrix: return std::int64_t{barCount1} * barCount2;
        default: return 0;
    }
}

std::vector<std::uint16_t BasicArea::*> TableReferences(const BasicArea& area, MaterialList list) {
    std::vector<std::uint16_t BasicArea::*> fields;
    const auto addIf = [&](bool present, std::uint16_t BasicArea::*field) {
        if (present) fields.push_back(field);
    };
    const bool hasBars = area.Has(AreaFlag::Bars) || area.IsBarLayout();
    switch (list) {
        case MaterialList::Materials:
            // A hollow names the concrete that it takes away.
            addIf(area.IsConcreteShape() || area.Has(AreaFlag::Concrete), &BasicArea::concreteId);
            addIf(hasBars || area.IsSteelShape(), &BasicArea::steelId);
            // `secondId` belongs to one list at most, since the shapes with web steel, with a
            // second bar and of rolled steel do not overlap.
            addIf(area.HasWebSteel(), &BasicArea::secondId);
            addIf(area.HasHoops(), &BasicArea::hoopSteelId);
            break;
        case MaterialList::Rebars:
            addIf(hasBars, &BasicArea::barId);
            addIf(area.HasSecondBar(), &BasicArea::secondId);
            // A count by name, but it holds the middle bar's index when `barCount2` exceeds 2.
            addIf(hasBars && area.HasMiddleBar(), &BasicArea::barCount3);
            addIf(area.HasHoops(), &BasicArea::hoopBarId);
            break;
        case MaterialList::SteelShapes: addIf(area.Shape() == AreaShape::RolledSteel, &BasicArea::secondId); break;
    }
    return fields;
}

}  // namespace kovra
