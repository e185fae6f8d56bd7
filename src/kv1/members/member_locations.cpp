/*
 * Turns the location text of a member line into places: groups of two or four nodes, or one list
 * of nodes, each with a name. Most locators check the names first, then try the text as a grid
 * location if the model has frames, and otherwise as a chain of node names. The node groups pass
 * through `Named`, which hands out the names by position, so the order in which groups are
 * collected decides which member gets which name. Problems are reported on the line, and an empty
 * result means that it yields no member.
 */
#include "kv1/members/member_locations.h"

#include <algorithm>

#include "shared/geometry/location_expander.h"

namespace kovra::kv1 {
namespace {

using enum Kv1Message;
using Pairs = std::vector<NodePair>;
using Quads = std::vector<NodeQuad>;

/// What becomes of the members for which a range has no name left.
enum class Surplus { Unnamed, Dropped };

// Pairs the i-th group with the i-th name. With 3 names for 5 groups, `Dropped` keeps the first 3
// groups, while `Unnamed` keeps all 5.
template <std::size_t NodeCount>
std::vector<Place<NodeCount>> Named(MemberLine& line, std::vector<std::array<int, NodeCount>> groups, Surplus surplus) {
    const NameRange& names = *line.Names();
    const auto nameCount = static_cast<std::size_t>(names.Count());
    // A count mismatch is reported only if there are both names and groups. A location without any
    // group gets the one report for an invalid location below.
    if (line.Names() && !groups.empty() && nameCount != groups.size()) {
        line.Report(NameCountMismatch);
        // Taking the smaller count means that the list can only shrink: 5 names for 3 groups leave
        // 3 groups and two unused names.
        if (surplus == Surplus::Dropped) groups.resize(std::min(nameCount, groups.size()));
    }
    std::vector<Place<NodeCount>> places;
    // The number of places so far is the index of the next name, so it must be read before the new
    // place is added.
    for (const auto& nodes : groups) places.push_back({{names.Name(static_cast<int>(places.size()))}, nodes});
    if (places.empty()) line.Report(InvalidElementLocation);
    return places;
}

/// Reports a range of names that is malformed, or missing where the nodes have names.
bool HasUsableNames(MemberLine& line) {
    // Without frames but with the name system, a missing range is as bad as a malformed one. In
    // the other cases names may be absent, and only a range that failed to parse is refused.
    const bool required = line.Index().UsesNameSystem() && !line.Index().HasFrames();
    const bool usable = required ? static_cast<bool>(line.Names()) : !line.Names().IsError();
    if (!usable) line.Report(InvalidElementLocation);
    return usable;
}

std::string_view AfterContinuationMark(const MemberLine& line) {
    return SkipAnyOf(line.Text(), "\\/");
}

/// Whether members may run from one of the part's lines to the next.
bool Spans(const SelectorPart& part) {
    return !part.IsSingle() && !part.separate;
}

bool JoinsAnyEnds(const LocationSelector& location) {
    return location.x.JoinsEnds() || location.y.JoinsEnds() || location.floor.JoinsEnds();
}

// Appends behind what is there, which keeps the order by which `Named` gives the names.
template <typename Group>
void AppendTo(std::vector<Group>& groups, const std::vector<Group>& more) {
    groups.insert(groups.end(), more.begin(), more.end());
}

// Needs a location in which at least one direction joins its ends: the last line takes the floors
// for granted without testing them. The directions that join ends are those in which the two nodes
// of a pair differ, so X with floors gives diagonals within the Y frames.
Pairs PairsBetweenEnds(const LocationExpander& expander, const LocationSelector& location) {
    const bool x = location.x.JoinsEnds();
    const bool y = location.y.JoinsEnds();
    const bool floors = location.floor.JoinsEnds();
    if (x && y) return floors ? expander.SingleGridPair() : expander.PairsOnEachFloor();
    if (x) return floors ? expander.DiagonalPairsInYFrames() : expander.PairsBetweenXFrames();
    if (y) return floors ? expander.DiagonalPairsInXFrames() : expander.PairsBetweenYFrames();
    return expander.PairsBetweenFloors();
}

/// Where ranges leave the choice, beams lie level, columns stand upright, and the other kinds do both.
Pairs GridPairs(const MemberLine& line, const LocationSelector& location) {
    const LocationExpander expander(line.Index(), location);
    // Joined ends take precedence, and the rules for plain ranges below are then not applied.
    if (JoinsAnyEnds(location)) return PairsBetweenEnds(expander, location);

    const bool spansPlan = Spans(location.x) || Spans(location.y);
    // With ranges in X and over floors, a beam is not upright and gets only the pairs across the X
    // frames, while a column is upright, hence not level, and gets only the pairs across floors. A
    // beam with nothing but a floor range still stands upright, and a column with nothing but a
    // plan range lies level.
    const bool upright = Spans(location.floor) && !(line.Kind() == MemberKind::Beam && spansPlan);
    const bool level = !(line.Kind() == MemberKind::Column && upright);
    Pairs pairs;
    // X comes before Y and Y before the floors. Another order would give the names of a line to
    // different members.
    if (level && Spans(location.x)) AppendTo(pairs, expander.PairsAcrossXFrames());
    if (level && Spans(location.y)) AppendTo(pairs, expander.PairsAcrossYFrames());
    if (upright) AppendTo(pairs, expander.PairsAcrossFloors());
    return pairs;
}

/// A member between a grid point and a named node has no location that could stand for its name.
std::vector<Place<2>> MixedPair(MemberLine& line, const Parsed<NodePair>& pair) {
    if (!line.Names()) line.Report(ElementNameRequired);
    // A missing name or a malformed pair leads to an empty list, for which `Named` also reports an
    // invalid location. Several names for the one pair are a mismatch, and the first is used.
    return Named(line, pair && line.Names() ? Pairs{*pair} : Pairs{}, Surplus::Dropped);
}

// A malformed pair counts as present, so that the caller reports it and does not go on to read the
// text in another way.
bool IsPresent(const Parsed<NodePair>& pair) {
    return pair || pair.IsError();
}

// A range in Y gives cells that lie in the X frames, and a range in X cells in the Y frames. With
// both, the two sets follow each other, unless both directions join their ends and the cells stand
// between the two grid points.
Quads VerticalCells(const StructureIndex& index, const LocationSelector& location) {
    const LocationExpander expander(index, location);
    if (location.x.JoinsEnds() && location.y.JoinsEnds()) return expander.QuadsBetweenGridPoints();
    Quads quads;
    if (Spans(location.y)) AppendTo(quads, expander.QuadsInXFrames());
    if (Spans(location.x)) AppendTo(quads, expander.QuadsInYFrames());
    return quads;
}

Quads GridCells(const MemberLine& line, bool maybeSlab) {
    const StructureIndex& index = line.Index();
    // The slab is tried first, and a text that fits its rule still goes on to the wall rule when
    // `maybeSlab` is false. If neither applies, the result is empty and `Named` reports it.
    if (const auto slab = ParseLocation(index, line.Text(), LocationRule::SpanBothFrames); slab && maybeSlab) {
        const LocationExpander expander(index, *slab);
        return slab->floor.JoinsEnds() ? expander.QuadsBetweenFloors() : expander.QuadsOnFloors();
    }
    const auto wall = ParseLocation(index, line.Text(), {LocationRule::SeveralFloors, LocationRule::SpanVerticalPlane});
    return wall ? VerticalCells(index, *wall) : Quads{};
}

// Doubles each node, node 7 becoming the pair 7, 7, so that these devices fit the type for two
// nodes. `oneNode` tells the caller to read the pair that way.
DevicePlaces AtSingleNodes(MemberLine& line, const std::vector<int>& nodes, Surplus surplus) {
    Pairs pairs;
    for (int node : nodes) pairs.push_back({node, node});
    return {Named(line, pairs, surplus), true};
}

/// Grid points and named nodes in the order of the text; none when one of them does not exist.
std::vector<int> NodesInTextOrder(const StructureIndex& index, std::string_view text) {
    std::vector<int> nodes;
    for (;;) {
        const Parsed<int> onGrid = FindNode(index, text);
        const Parsed<int> named = FindNodeByName(index, text);
        if (onGrid.IsError() || named.IsError()) return {};
        if (!onGrid && !named) return nodes;
        // Both searches start from the same text, so the find that leaves more text behind ends
        // earlier and comes first. If the grid point leaves 12 characters and the named node 5,
        // the grid point is taken and the named node is found again in the next round.
        const Parsed<int>& next = onGrid && (!named || onGrid.rest.size() > named.rest.size()) ? onGrid : named;
        nodes.push_back(*next);
        text = next.rest;
    }
}

}  // namespace

std::vector<Place<2>> LocateLineMembers(MemberLine& line) {
    if (!HasUsableNames(line)) return {};
    const StructureIndex& index = line.Index();
    if (index.HasFrames()) {
        // A text that is no grid location falls through, first to a pair that mixes a grid point
        // with a named node, then to a chain of nodes.
        if (const auto location = ParseLocation(index, line.Text(), LocationRule::SpanLine)) {
            return Named(line, GridPairs(line, *location), Surplus::Unnamed);
        }
        if (const auto pair = FindNodePair(index, line.Text()); IsPresent(pair)) return MixedPair(line, pair);
    }
    const NodeChain chain = ParseNodeChain(index, AfterContinuationMark(line));
    // In a model with frames, a range or single nodes already count as mixed. Without frames, only
    // a chain together with single nodes does.
    const bool mixed = index.HasFrames() ? chain.hasRange || chain.hasSingles : chain.hasChain && chain.hasSingles;
    // The report does not end the work: the pairs that were recognised are still named and
    // returned.
    if (mixed || chain.unpaired) line.Report(MixedNodeFormat);
    return Named(line, chain.pairs, Surplus::Dropped);
}

std::vector<Place<4>> LocatePlaneMembers(MemberLine& line, bool maybeSlab) {
    if (!HasUsableNames(line)) return {};
    if (line.Index().HasFrames()) return Named(line, GridCells(line, maybeSlab), Surplus::Unnamed);

    const NodeChain chain = ParseNodeChain(line.Index(), AfterContinuationMark(line));
    // Each cell needs two pairs. Unlike for line members, a range is not accepted here even
    // without frames.
    if (chain.pairs.size() % 2 != 0 || chain.unpaired || chain.hasRange || (chain.hasChain && chain.hasSingles)) {
        line.Report(MixedNodeFormat);
    }
    Quads quads;
    // Steps over the upper pair of each cell. Pairs (1, 2) and (11, 12) give the cell 1, 2, 11,
    // 12; of five pairs the last has no partner and is left out.
    for (std::size_t top = 1; top < chain.pairs.size(); top += 2) {
        const NodePair& base = chain.pairs[top - 1];
        quads.push_back({base[0], base[1], chain.pairs[top][0], chain.pairs[top][1]});
    }
    return Named(line, quads, Surplus::Dropped);
}

DevicePlaces LocateDevices(MemberLine& line, bool needsLine) {
    if (!HasUsableNames(line)) return {};
    const StructureIndex& index = line.Index();
    if (const auto location = ParseLocation(index, line.Text()); location && index.HasFrames()) {
        // Must come before the location is used, since a text that parses as a grid location may
        // still hold a pair with a named node.
        if (const auto pair = FindNodePair(index, line.Text()); IsPresent(pair)) return {MixedPair(line, pair)};
        if (needsLine || JoinsAnyEnds(*location)) return {Named(line, GridPairs(line, *location), Surplus::Unnamed)};
        return AtSingleNodes(line, LocationExpander(index, *location).Nodes(), Surplus::Unnamed);
    }
    const NodeChain chain = ParseNodeChain(index, line.Text());
    // Only a text without single nodes or ranges gives devices between two nodes. Otherwise the
    // nodes are taken one by one, and a chain among them is reported.
    if (!chain.hasSingles && !chain.hasRange) return {Named(line, chain.pairs, Surplus::Dropped)};
    if (chain.hasChain) line.Report(MixedNodeFormat);
    return AtSingleNodes(line, chain.nodes, Surplus::Dropped);
}

std::optional<NodeRun> LocateNodeRun(MemberLine& line, std::size_t fewest) {
    if (!line.Names()) {
        line.Report(InvalidElementLocation);
        return std::nullopt;
    }
    // Further names are reported but do no harm: the first one is used.
    if (line.Names()->Count() > 1) line.Report(OneElementPerLine);

    NodeRun run{{line.Names()->Name(0)}, {}};
    if (line.Index().HasFrames()) {
        run.nodes = NodesInTextOrder(line.Index(), line.PlainText());
    } else {
        const NodeChain chain = ParseNodeChain(line.Index(), line.Text());
        // The nodes must be listed one by one, so a chain or a range ends the reading of this
        // line, unlike in the functions above.
        if (chain.hasChain || chain.hasRange) {
            line.Report(MixedNodeFormat);
            return std::nullopt;
        }
        run.nodes = chain.nodes;
    }
    // Also catches the empty list that `NodesInTextOrder` returns for a node that does not exist,
    // as long as `fewest` is at least 1.
    if (run.nodes.size() >= fewest) return run;
    line.Report(InvalidElementLocation);
    return std::nullopt;
}

}  // namespace kovra::kv1
