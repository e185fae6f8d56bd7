/*
 * Expands a pair of lines and their join into ascending indices of floors or frames. SelectLines
 * answers the joins that mean just two lines itself and hands ranges to the floor or frame
 * selector. Those walk the table by index, or go through LinesByName, which alone can give
 * nothing.
 */
#include "shared/geometry/grid_lines.h"

#include <algorithm>
#include <string_view>

#include "formats/model.h"
#include "shared/names/name_order.h"

namespace kovra {
namespace {

using Lines = std::vector<int>;

/// The floors, or the frames of one axis, whose names lie in the range. Nothing when its ends are not alike.
std::optional<Lines> LinesByName(const StructureIndex& index, GridAxis axis, std::string_view first,
                                 std::string_view last) {
    const auto names = NameRange::Between(first, last, NameRange::FinalF::Keep);
    if (!names) return std::nullopt;
    Lines lines;
    for (int i = 0; i < names->Count(); ++i) {
        // A name of the range that no line bears is skipped, so the result may be shorter than the
        // range, or empty.
        if (const auto line = index.FindGridLine(axis, names->Name(i))) lines.push_back(*line);
    }
    // The names come in name order, which need not be table order.
    std::ranges::sort(lines);
    return lines;
}

std::optional<Lines> SelectFloorRange(const StructureIndex& index, int first, int last, bool byPosition) {
    const auto& floors = index.IndexedModel().floors;
    if (!byPosition) return LinesByName(index, GridAxis::Floor, floors[first].name.View(), floors[last].name.View());
    Lines lines;
    for (int line = std::min(first, last); line <= std::max(first, last); ++line) lines.push_back(line);
    return lines;
}

/// Positions can be compared only within one coordinate system; otherwise the names decide.
std::optional<Lines> SelectFrameRange(const StructureIndex& index, GridAxis axis, int first, int last,
                                      bool byPosition) {
    const auto& frames = index.IndexedModel().frames;
    if (!byPosition || frames[first].coordSystem != frames[last].coordSystem) {
        return LinesByName(index, axis, frames[first].name.View(), frames[last].name.View());
    }
    Lines lines;
    for (int line = std::min(first, last); line <= std::max(first, last); ++line) {
        // Frames of another system may stand between the two in the table. From 2 to 5, with 4 in
        // another system, the result is 2, 3, 5.
        if (frames[line].coordSystem == frames[first].coordSystem) lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::optional<Lines> SelectLines(const StructureIndex& index, GridAxis axis, int first, int second, Join join) {
    // The two lines must differ: equal ones would be listed twice.
    if (join == Join::Ends || join == Join::Both) return Lines{std::min(first, second), std::max(first, second)};
    if (axis == GridAxis::Floor) return SelectFloorRange(index, first, second, join == Join::ByPosition);
    return SelectFrameRange(index, axis, first, second, join == Join::ByPosition);
}

}  // namespace kovra
