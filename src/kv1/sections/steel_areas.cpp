// Structural steel, given by its dimensions or by a rolled shape.

#include "kv1/sections/area_readers.h"
#include "kv1/sections/material_ids.h"
#include "shared/section/area_geometry.h"
#include "shared/text/characters.h"
#include "shared/text/field_pattern.h"

namespace kovra::kv1 {
namespace {

using enum AreaShape;

// The targets stand in the order of the values on the line. The checks below take `dim3` and
// `dim4` for thicknesses, so a plate's second value goes to `dim4` and a pipe's to `dim3`.
void ReadDimensions(std::string_view text, BasicArea& area) {
    switch (area.Shape()) {
        case ISteel:
            ReadFieldPattern(text, "8\a",
                             {&area.BottomFlangeWidth(), &area.dim1, &area.dim2, &area.dim3, &area.dim4, &area.x0,
                              &area.y0, &area.angle});
            break;
        case Plate: ReadFieldPattern(text, "5\a", {&area.dim1, &area.dim4, &area.x0, &area.y0, &area.angle}); break;
        case Pipe: ReadFieldPattern(text, "4\a", {&area.dim2, &area.dim3, &area.x0, &area.y0}); break;
        default:
            ReadFieldPattern(text, "7\a",
                             {&area.dim1, &area.dim2, &area.dim3, &area.dim4, &area.x0, &area.y0, &area.angle});
    }
    // Square corners are marked by a `[` before the first digit. Without a `[` the search gives
    // `npos`, which is below no position, so the corners count as round.
    if (area.Shape() == Box) area.areaFlags.Set(AreaFlag::SquareCorners, text.find('[') < text.find_first_of(kDigits));
}

// Strict at both ends: a thickness of 0 fails, and so does one equal to the size.
bool IsThinner(float thickness, float size) {
    return thickness > 0 && thickness < size;
}

/// Either flange may be missing.
bool IsProperISteel(const BasicArea& area) {
    const float flange = area.dim3;
    const float web = area.dim4;
    // A width of 0 stands for a missing flange. With depth 400, flange 13, web 8 and widths 200
    // and 0, the tests 26 < 400, 8 < 400 and 200 >= 8 hold, and the section passes.
    const auto fits = [&](float width) { return width == 0 || (width >= web && flange >= 0); };
    return 2 * flange < area.dim2 && IsThinner(web, area.dim2) && fits(area.dim1) && fits(area.BottomFlangeWidth());
}

bool HasProperDimensions(const BasicArea& area) {
    const float flange = area.dim3;
    const float web = area.dim4;
    switch (area.Shape()) {
        case HSteel: return IsThinner(2 * flange, area.dim1) && IsThinner(web, area.dim2);
        case ISteel: return IsProperISteel(area);
        case LSteel: return IsThinner(flange, area.dim2) && IsThinner(web, area.dim1);
        case Channel: return IsThinner(2 * flange, area.dim2) && IsThinner(web, area.dim1);
        case Plate: return IsThinner(web, area.dim1);
        case Pipe: return IsThinner(2 * flange, area.dim2);
        default: break;
    }
    // Shapes without a case above are measured as boxes. The first argument is true for round
    // corners, so `ReadDimensions` must have set the flag before.
    return SteelBoxFits(!area.Has(AreaFlag::SquareCorners), area.dim1, area.dim2, flange, web);
}

/// Returns the text behind the ID; nothing when the area has no steel.
std::optional<std::string_view> ReadSteel(AreaLine& line, std::string_view text, BasicArea& area) {
    const auto steel = FindMaterialRef(line.table, text, kSteelLetter);
    if (!steel || !steel->index) {
        line.findings.Note(Kv1Message::SectionBadSteelId);
        return std::nullopt;
    }
    area.steelId = *steel->index;
    return steel->rest;
}

/// A box with round corners is bent from one plate.
void ReadWebSteel(AreaLine& line, std::string_view text, BasicArea& area) {
    // Set first, so that the early returns below leave the area with one steel for both parts.
    area.secondId = area.steelId;
    if (area.Shape() == Box && !area.Has(AreaFlag::SquareCorners)) return;
    const auto steel = FindMaterialRef(line.table, text, kSteelLetter);
    if (!steel) return;
    if (!steel->index) line.findings.Note(Kv1Message::SectionBadSteelId);
    // An unknown second ID is noted but does not reject the area, which goes on with its first
    // steel.
    area.secondId = steel->index.value_or(area.steelId);
}

void ReadFilling(AreaLine& line, BasicArea& tube) {
    const auto concrete = FindMaterialRef(line.table, line.text, kConcreteLetter);
    if (!concrete) return;
    if (!concrete->index) return line.findings.Note(Kv1Message::SectionBadConcreteId);
    // After a bad steel ID, whether of the first or the second steel, the tube stays unfilled.
    if (line.findings.HasNoted(Kv1Message::SectionBadSteelId)) return;
    tube.concreteId = *concrete->index;
    tube.areaFlags.Set({AreaFlag::Concrete, AreaFlag::Confined});
}

}  // namespace

// Size and steel are both checked before the result is decided, so that one line can give both
// messages.
std::optional<BasicArea> ReadSteelShapeArea(AreaLine& line, AreaShape shape) {
    BasicArea area;
    area.SetShape(shape);
    ReadDimensions(line.text, area);
    const bool hasSize = HasProperDimensions(area);
    if (!hasSize) line.findings.Note(Kv1Message::SectionBadArea);

    const auto behindSteel = ReadSteel(line, line.text, area);
    if (behindSteel && area.HasWebSteel()) ReadWebSteel(line, *behindSteel, area);
    if (area.IsTube()) ReadFilling(line, area);
    return hasSize && behindSteel ? std::optional(area) : std::nullopt;
}

std::optional<BasicArea> ReadSteelTableArea(AreaLine& line) {
    BasicArea area;
    area.SetShape(RolledSteel);
    const TableRef shape = FindSteelShapeRef(line.table, line.text);
    if (!shape.index) line.findings.Note(Kv1Message::SectionBadStructuralSteelId);
    ReadFieldPattern(shape.rest, "3\t", {&area.x0, &area.y0, &area.angle});
    // `ReadSteel` comes first in the condition, so that a bad steel ID is reported even when the
    // shape is unknown.
    if (!ReadSteel(line, shape.rest, area) || !shape.index) return std::nullopt;
    // For a rolled shape this field holds the index of the shape, not that of a second steel.
    area.secondId = *shape.index;
    return area;
}

}  // namespace kovra::kv1
