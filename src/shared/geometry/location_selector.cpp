/*
 * Reads a grid location out of free text and tests whether members lie in it. ParseLocation goes
 * through the words and has ReadPart turn each name, with any join and second name, into the part
 * of one axis. CheckLocation then decides between no location, an error and a result, and
 * ApplyRules may still mark ranges as separate. PairInLocation and QuadInLocation depend on these
 * marks, so they need a location that was parsed with the rules of the member in question.
 */
#include "shared/geometry/location_selector.h"

#include <algorithm>
#include <span>

#include "formats/model.h"

namespace kovra {
namespace {

using Rules = Flags<LocationRule>;

Join TakeJoin(Scanner& scanner) {
    if (scanner.TakeOperator('-')) return Join::Ends;
    if (scanner.TakeOperator('&')) return Join::Both;
    if (scanner.TakeOperator('|')) return Join::Each;
    if (scanner.TakeOperator('~')) return Join::ByName;
    if (scanner.TakeOperator(':')) return Join::ByPosition;
    return Join::None;
}

// A frame is judged by its letter and length alone; whether it exists is settled in ReadPart. A
// frame name that the model lacks is therefore an error and not a word to pass over.
bool BelongsTo(GridAxis axis, std::string_view word) {
    if (axis == GridAxis::Floor) return IsFloorName(word);
    return word.size() >= 2 && word[0] == (axis == GridAxis::X ? 'X' : 'Y');
}

/// The part that begins with `name`, behind which the scanner stands. Nothing when it is malformed.
std::optional<SelectorPart> ReadPart(const StructureIndex& index, GridAxis axis, std::string_view name,
                                     Scanner& scanner) {
    const auto first = index.FindGridLine(axis, name);
    if (!first) return std::nullopt;
    const SelectorPart single{{*first}, *first, *first};

    // The join and the second name are read on a copy, so the scanner still stands before the "-"
    // when that turns out to belong to something else.
    Scanner ahead = scanner;
    const Join join = TakeJoin(ahead);
    if (join == Join::None) return single;
    const std::string_view secondName = ahead.TakeWord();
    // In "X1 Y1 2F-N5" the minus leads to the member's other end, not to a second floor.
    if (!BelongsTo(axis, secondName)) return join == Join::Ends ? std::optional(single) : std::nullopt;
    scanner = ahead;

    const auto second = index.FindGridLine(axis, secondName);
    if (!second) return std::nullopt;
    // "X2~X2" becomes the same part as "X2", without a join, so the rules for single lines accept
    // it.
    if (*second == *first) return single;
    auto lines = SelectLines(index, axis, *first, *second, join);
    if (!lines) return std::nullopt;
    // `first` and `second` keep the order of the text although `selected` is ascending, so "X3-X1"
    // still runs from X3 to X1.
    return SelectorPart{std::move(*lines), *first, *second, join, join == Join::Both || join == Join::Each};
}

bool Spans(const SelectorPart& part) {
    return !part.IsSingle() && !part.separate;
}

/// Beside a part that joins two ends, a range can only mean that the member is repeated on each of its lines.
void SeparateRangesBesideEnds(std::initializer_list<SelectorPart*> parts) {
    // In "X1-X3 Y1~Y4" the Y range becomes separate: the member from X1 to X3 is repeated on each
    // Y line. Without a "-" the ranges stay as they are.
    if (std::ranges::none_of(parts, &SelectorPart::JoinsEnds)) return;
    for (SelectorPart* part : parts) {
        if (!part->JoinsEnds() && !part->IsSingle()) part->separate = true;
    }
}

bool ApplyRules(LocationSelector& location, Rules rules) {
    using enum LocationRule;
    // Bound by reference, because the rules below mark parts of the caller's location.
    auto& [floor, x, y] = location;
    if (rules.Has(SeveralFloors) && floor.IsSingle()) return false;
    if (rules.Has(NoEnds) && (floor.JoinsEnds() || x.JoinsEnds() || y.JoinsEnds())) return false;
    if (rules.Has(SpanBothFrames) && !(Spans(x) && Spans(y))) return false;
    if (rules.Has(SpanVerticalPlane)) {
        if (floor.separate || !(Spans(x) || Spans(y))) return false;
        SeparateRangesBesideEnds({&x, &y});
    }
    if (rules.Has(SpanLine)) {
        if (!(Spans(floor) || Spans(x) || Spans(y))) return false;
        // Here the floors take part too: beside "1F-2F" a range of X frames is separate, and a
        // floor range is separate beside a "-" of frames.
        SeparateRangesBesideEnds({&floor, &x, &y});
    }
    if (rules.Has(SingleFloor) && !floor.IsSingle()) return false;
    return !rules.Has(SingleFrames) || (x.IsSingle() && y.IsSingle());
}

Parsed<LocationSelector> CheckLocation(LocationSelector location, std::string_view rest, Rules rules) {
    using enum LocationRule;
    using Result = Parsed<LocationSelector>;
    // An empty result tells the caller that the text has no such location, an error that it has
    // one which is malformed or breaks a rule.
    const bool anyFrame = location.x.IsGiven() || location.y.IsGiven();
    if (rules.HasAny({AllParts, FloorsOnly}) && !location.floor.IsGiven()) return {};
    if (rules.HasAny({AllParts, FramesOnly})) {
        if (!anyFrame) return {};
        // One frame name without the other is a location begun but not finished, hence an error,
        // while no frame name at all is merely no location.
        if (!location.x.IsGiven() || !location.y.IsGiven()) return Result::Error();
    }
    if (!anyFrame && !location.floor.IsGiven()) return {};
    return ApplyRules(location, rules) ? Result::Found(std::move(location), rest) : Result::Error();
}

bool FitsJoin(const SelectorPart& part, int lineA, int lineB) {
    if (part.JoinsEnds()) return lineA != lineB;
    return !part.separate || lineA == lineB;
}

/// Whether all nodes lie on selected lines, with the first two as the ends across the frames and the first and
/// `acrossFloors` as the ends across the floors.
bool NodesInLocation(const StructureIndex& index, const LocationSelector& location, std::span<const int> nodes,
                     std::size_t acrossFloors) {
    // Room for a quad. For a pair the last two entries stay unread, as `acrossFloors` is then 1.
    std::array<GridPoint, 4> points;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const auto point = index.GridPointOf(nodes[i]);
        if (!point) return false;
        for (GridAxis axis : kGridAxes) {
            if (!location[axis].Contains((*point)[axis])) return false;
        }
        points[i] = *point;
    }
    return FitsJoin(location.x, points[0].x, points[1].x) && FitsJoin(location.y, points[0].y, points[1].y) &&
           FitsJoin(location.floor, points[0].floor, points[acrossFloors].floor);
}

}  // namespace

bool SelectorPart::Contains(int line) const {
    // Relies on `selected` being ascending.
    return std::ranges::binary_search(selected, line);
}

Parsed<LocationSelector> ParseLocation(const StructureIndex& index, std::string_view text, Rules rules) {
    const bool readsFrames = !rules.Has(LocationRule::FloorsOnly) && index.HasFrames();
    const PerGridAxis<bool> reads{!rules.Has(LocationRule::FramesOnly), readsFrames, readsFrames};
    LocationSelector location;
    const auto isOpen = [&](GridAxis axis) { return reads[axis] && !location[axis].IsGiven(); };

    Scanner scanner(text);
    // Stops once every readable part is given, so a caller can go on with the rest: in "X1 Y1 1F
    // X2 Y1 1F" the first location ends behind the first "1F".
    while (!scanner.AtEnd() && std::ranges::any_of(kGridAxes, isOpen)) {
        const std::string_view word = scanner.NextWord();
        const auto axis =
            std::ranges::find_if(kGridAxes, [&](GridAxis each) { return reads[each] && BelongsTo(each, word); });
        if (axis == kGridAxes.end()) continue;
        // The search above also finds an axis that already has its part, so a second X name, as in
        // "X1 X2 Y1", is an error.
        auto part = isOpen(*axis) ? ReadPart(index, *axis, word, scanner) : std::nullopt;
        if (!part) return Parsed<LocationSelector>::Error();
        location[*axis] = std::move(*part);
    }
    return CheckLocation(std::move(location), scanner.Rest(), rules);
}

bool PairInLocation(const StructureIndex& index, const LocationSelector& location, NodePair nodes) {
    return NodesInLocation(index, location, nodes, 1);
}

bool QuadInLocation(const StructureIndex& index, const LocationSelector& location, NodeQuad nodes) {
    // Nodes 0 and 1 share a horizontal side, so the change of floor shows only between nodes 0 and
    // 2.
    return NodesInLocation(index, location, nodes, 2);
}

std::optional<int> FindLocalCoord(const Model& model, std::string_view text) {
    if (model.coordSystems.empty()) return 0;
    Scanner scanner(text);
    for (auto word = scanner.NextWord(); !word.empty(); word = scanner.NextWord()) {
        if (word.size() <= 2 || !word.starts_with("LC")) continue;
        // Index 0 is left out because the result 0 stands for the global system. The first "LC"
        // word decides; if its name is unknown, later words are not tried.
        for (int system = 1; system < std::ssize(model.coordSystems); ++system) {
            if (model.coordSystems[system].name == word) return system;
        }
        return std::nullopt;
    }
    return 0;
}

}  // namespace kovra
