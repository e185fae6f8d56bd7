/*
 * Reads one line of floor load input into a load item, or into the problems that explain why there
 * is none. The location is tried first as a range of frames and then as four corner nodes; the
 * text behind it supplies the load, margins, sub-beams and target. PlaceOnFloors then keeps the
 * floors on which panels are found. Some problems come with an item and others without, so a
 * caller has to look at both.
 */
#include "kv1/loads/floor_line.h"

#include <algorithm>
#include <set>

#include "shared/control/floor_load_values.h"
#include "shared/geometry/floor_panels.h"
#include "shared/geometry/location_selector.h"
#include "shared/text/field_pattern.h"
#include "shared/text/keyword_search.h"

namespace kovra::kv1 {
namespace {

// A character, because the counts are kept and compared as digits.
constexpr char kMostSubBeams = '8';

struct FloorArea {
    FloorLoadEntry load;
    std::vector<int> floors;
    bool exists = true;     ///< false when corners are missing
    std::string_view rest;  ///< the text behind the location
};

/// The flag for the way in which a part is joined: just its two lines, or all by position; none for all by name.
Flags<FloorAreaFlag> JoinFlag(const SelectorPart& part, FloorAreaFlag justTwo, FloorAreaFlag byPosition) {
    if (part.join == Join::Ends || part.join == Join::Both) return justTwo;
    return part.join == Join::ByPosition ? byPosition : Flags<FloorAreaFlag>();
}

std::optional<FloorArea> ReadFrameArea(const StructureIndex& index, std::string_view line) {
    using enum FloorAreaFlag;
    const auto location = ParseLocation(index, line, LocationRule::AllParts);
    // A single frame in either direction encloses no area; the line is then tried as corners.
    if (!location || location->x.IsSingle() || location->y.IsSingle()) return std::nullopt;
    FloorArea area{.floors = location->floor.selected, .rest = location.rest};
    // Frames may be given in either order: 5 to 2 is stored as 2 to 5.
    std::tie(area.load.firstXFrame, area.load.lastXFrame) = std::minmax(location->x.first, location->x.second);
    std::tie(area.load.firstYFrame, area.load.lastYFrame) = std::minmax(location->y.first, location->y.second);
    area.load.areaFlags = JoinFlag(location->x, XFramesByDash, XFramesByColon) |
                          JoinFlag(location->y, YFramesByDash, YFramesByColon) |
                          JoinFlag(location->floor, FloorsByAmpersand, FloorsByColon);
    return area;
}

/// The floor's name may stand before the corners, behind them, or with each.
std::optional<FloorArea> ReadCornerArea(const StructureIndex& index, std::string_view line) {
    const auto location = ParseLocation(index, line, LocationRule::OneFloor);
    if (!location) return std::nullopt;
    const int floor = location->floor.first;
    FloorArea area{.load = {.areaFlags = FloorAreaFlag::ByCornerNodes}, .floors = {floor}, .rest = line};
    std::set<int> distinct;
    FloorLoadEntry& load = area.load;
    // Text that is no crossing ends the loop. A crossing without a node is stepped over but leaves
    // its corner unset, so fewer than four distinct nodes are found and the area does not exist. A
    // repeated corner has the same effect.
    for (std::int32_t* corner : {&load.firstXFrame, &load.lastXFrame, &load.firstYFrame, &load.lastYFrame}) {
        const auto crossing = ParseLocation(index, area.rest, LocationRule::FramesOnly);
        if (!crossing) break;
        area.rest = crossing.rest;
        const auto node = index.FindGridNode({floor, crossing->x.first, crossing->y.first});
        if (node) distinct.insert(*corner = *node);
    }
    if (location.rest.size() < area.rest.size()) area.rest = location.rest;
    // A word that names a floor is skipped, so that the load is read from what follows it.
    if (Scanner ahead(area.rest); index.FindGridLine(GridAxis::Floor, ahead.NextWord())) area.rest = ahead.Rest();

    // Corners in the wrong order span nothing, and would lose the load.
    area.exists = distinct.size() == 4 && std::ranges::min(PanelSpans(index.IndexedModel(), load.CornerNodes())) > 0;
    return area;
}

void ReadMargins(std::string_view text, std::string_view pattern, Flags<FloorAreaFlag> flags, FloorLoadEntry& load) {
    const std::vector<float> values = ReadFieldPattern(text, pattern);
    // This holds for an empty list too, so an absent or all-zero field leaves earlier margins and
    // flags as they are.
    if (std::ranges::all_of(values, [](float value) { return value == 0; })) return;
    std::ranges::copy(values, load.margins.begin());
    load.areaFlags.Set(flags);
}

void ReadSubBeams(std::string_view text, FloorLoadEntry& load) {
    // Subtracting from 0 turns the sign and yields plain 0 when nothing was read, where a unary
    // minus would give -0.
    load.subBeamLoad = 0 - ReadField(text, "+").value_or(0);
    // Each x or y takes its count from the next character: "x3 y9" gives '3' and '8', "xy" gives
    // '1' and '1', and a count of 0 is passed over. The scan stops once both codes are set.
    for (; !text.empty() && !(load.xCode && load.yCode); text.remove_prefix(1)) {
        const char count = CharAt(text, 1);
        if (!IsOneOf(text[0], "xy") || count == '0') continue;
        (text[0] == 'x' ? load.xCode : load.yCode) = IsDigit(count) ? std::min(count, kMostSubBeams) : '1';
    }
}

/// The item for those of the floors that have the area.
FloorLine PlaceOnFloors(const StructureIndex& index, const FloorArea& area, LoadTarget kind, double toBlock) {
    std::vector<int> loaded;
    bool marginsFit = true;
    for (int floor : area.floors) {
        const auto panels = area.exists ? PanelsOnFloor(index, area.load, floor) : std::vector<PanelCorners>();
        if (!panels.empty()) loaded.push_back(floor);
        if (!area.load.areaFlags.Has(FloorAreaFlag::Margins)) continue;
        for (const PanelCorners& panel : panels)
            marginsFit &= MarginsFit(index.IndexedModel(), area.load, panel, toBlock);
    }
    if (loaded.empty()) return {.problems = {Kv1Message::NoValidFloorArea}};

    // The item spans the first to the last floor that has panels: for floors 3, 4 and 5 with none
    // on 3, it runs from 4 to 5 and SomeInvalidFloorArea is reported beside it.
    FloorLine result{LoadItem{.kind = kind, .index = loaded.front(), .floorLoad = area.load}, {}};
    FloorLoadEntry& load = result.item->floorLoad;
    load.kind = kind;
    load.lastFloor = loaded.back();
    // With one floor left there is nothing to join, so the flags for joining floors are dropped.
    if (loaded.size() == 1 && !load.IsByCornerNodes()) {
        load.areaFlags.Clear({FloorAreaFlag::FloorsByAmpersand, FloorAreaFlag::FloorsByColon});
    }
    if (loaded.size() < area.floors.size()) result.problems.push_back(Kv1Message::SomeInvalidFloorArea);
    if (!marginsFit) result.problems.push_back(Kv1Message::BadFloorLoadOffset);
    return result;
}

}  // namespace

FloorLine ReadFloorLine(const StructureIndex& index, std::string_view line, double toBlock) {
    std::optional<FloorArea> area;
    if (index.HasFrames()) {
        area = ReadFrameArea(index, line);
        if (!area) area = ReadCornerArea(index, line);
    }
    if (!area) return {.problems = {Kv1Message::BadLoadLocation}};

    const std::string_view text = area->rest;
    FloorLoadEntry& load = area->load;
    load.areaLoad = DownwardLoad(ReadField(text, "+\a").value_or(0));
    if (load.areaLoad == 0) return {.problems = {Kv1Message::NoValidLoadData}};
    ReadMargins(text, "+4\tspace", FloorAreaFlag::Margins, load);
    // Offsets are read after the margins, so values other than zero overwrite those.
    ReadMargins(text, "+4\toffset", {FloorAreaFlag::Margins, FloorAreaFlag::MarginsAreOffsets}, load);
    if (const auto subBeams = FindText(text, "b(")) ReadSubBeams(*subBeams, load);
    return PlaceOnFloors(index, *area, FindText(text, "/n") ? LoadTarget::FloorToNodes : LoadTarget::Floor, toBlock);
}

}  // namespace kovra::kv1
