/*
 * Turns the text behind a load keyword into ascending member indices without repeats, plus the
 * text that is still to be read. Select picks the reading: by name, by number in a model that
 * numbers its nodes, or by place in a model with frames, with names as the fallback there. These
 * readings look members up in a directory per kind, which is built at the first request and kept.
 * The directories hold views of the names and indices into the member arrays, so the model's
 * members must not change while a selector is in use. Lookups by place see only members without a
 * name.
 */
#include "kv1/loads/member_selector.h"

#include <algorithm>

#include "kv1/loads/load_terms.h"
#include "kv1/source/keywords.h"
#include "shared/geometry/location_expander.h"
#include "shared/geometry/name_lists.h"

namespace kovra::kv1 {
namespace {

std::vector<int> SortedOnce(std::vector<int> members) {
    std::ranges::sort(members);
    members.erase(std::unique(members.begin(), members.end()), members.end());
    return members;
}

// A beam may also be written with G, whatever its usual prefix.
bool BeginsNameOf(MemberKind kind, std::string_view word) {
    return word.starts_with(InfoOf(kind).prefix) || (kind == MemberKind::Beam && word.starts_with('G'));
}

// Numbers in the text count from 1, indices from 0. With 8 members, "1 4~9@2" gives the numbers 1,
// 4, 6 and 8, thus the indices 0, 3, 5 and 7.
std::vector<int> ByNumbers(std::string_view text, int memberCount) {
    Scanner scanner(text);
    // Whatever stands before the first digit, such as blanks or a prefix, is passed over.
    scanner.TakeWhile([](char c) { return !IsDigit(c); });
    std::vector<int> members;
    const auto ranges = ParseNumberList(scanner.Rest());
    for (const NumberRange& range : *ranges) {
        // A range that runs past the last member is cut there instead of failing.
        for (int number = range.first; number <= std::min(range.last, memberCount); number += range.step) {
            members.push_back(number - 1);
        }
    }
    return SortedOnce(std::move(members));
}

Parsed<LocationSelector> ParseLocationOf(MemberKind kind, const StructureIndex& index, std::string_view text) {
    switch (kind) {
        case MemberKind::ShearElement:
            // A shear element is first read as spanning both frames. Only if that fails is it read
            // by the rules of a wall.
            if (auto level = ParseLocation(index, text, LocationRule::SpanBothFrames)) return level;
            [[fallthrough]];
        case MemberKind::Wall:
            return ParseLocation(index, text, {LocationRule::SpanVerticalPlane, LocationRule::SeveralFloors});
        case MemberKind::Spring:
        case MemberKind::Isolator: return ParseLocation(index, text);
        default: return ParseLocation(index, text, LocationRule::SpanLine);
    }
}

/// Whether one end lies on all the lines that the location names first. Two crossing braces differ only in this.
bool RunsAsNamed(const StructureIndex& index, const LocationSelector& location, std::span<const int> nodes) {
    // For "X1-X2" and "1F-2F", the brace from X1 1F to X2 2F has an end on both first lines and
    // passes. The crossing one, from X2 1F to X1 2F, has one first line at each end and fails.
    // Axes that join no ends are not tested. The nodes must lie on the grid.
    return std::ranges::any_of(nodes, [&](int node) {
        const GridPoint point = *index.GridPointOf(node);
        return std::ranges::all_of(kGridAxes, [&](GridAxis axis) {
            return !location[axis].JoinsEnds() || point[axis] == location[axis].first;
        });
    });
}

Parsed<int> TakeNamedNode(const StructureIndex& index, std::string_view text) {
    Scanner scanner(text);
    scanner.Skip(" \t(");
    const auto node = index.FindNamedNode(scanner.TakeWord());
    return node ? Parsed<int>::Found(*node, scanner.Rest()) : Parsed<int>();
}

/// The ends of one member of which at least one is off the grid: "N7", "N7-N8", "N7-X2 Y1 2F" or "X2 Y1 2F-N7".
Parsed<NodePair> ParseEndsOffGrid(const StructureIndex& index, std::string_view text) {
    using Result = Parsed<NodePair>;
    // A named node is tried before a grid position, so either may come first.
    const auto named = TakeNamedNode(index, text);
    const auto first = named ? named : FindNode(index, text);
    if (!first) return {};
    Scanner scanner(first.rest);
    Parsed<int> second;
    if (scanner.TakeOperator('-')) {
        second = TakeNamedNode(index, scanner.Rest());
        // A grid position is accepted as the second end only behind a named node. Two grid
        // positions are no match here and are left to ParseLocationOf.
        if (!second && named) second = FindNode(index, scanner.Rest());
    }
    if (second) return Result::Found({*first, *second}, second.rest);
    // A named node alone stands for both ends, which ByEnds matches with members that start and
    // finish at that node. A grid position alone gives nothing, so that it is read as a location.
    return named ? Result::Found({*first, *first}, first.rest) : Result();
}

/// Leaves the springs that act in one of the directions that the text names, if it names any.
void KeepSpringsOfDirection(const Model& model, std::string_view text, std::vector<int>& springs) {
    Flags<SpringFlag> alongLine;
    alongLine.Set(SpringFlag::AlongLine, Contains(text, "TN"));
    alongLine.Set(SpringFlag::AboutLine, Contains(text, "RN"));
    alongLine.Set(SpringFlag::AcrossLine, Contains(text, "SN"));
    const DofSet components = ParseDofMask(text);
    // Without any direction in the text, all the springs stay.
    if (alongLine.None() && components.None()) return;
    std::erase_if(springs, [&](int spring) {
        const DeviceFlags flags = model.springs[spring].flags;
        // A spring flagged with line directions is compared with TN, RN and SN only, any other
        // spring with the global components only. A text that names just line directions therefore
        // drops every spring without them.
        return flags.HasAny(SpringFlag::LineDirections) ? !flags.HasAny(alongLine) : !flags.Dofs().HasAny(components);
    });
}

}  // namespace

MemberSelection MemberSelector::Select(MemberKind kind, std::string_view text) {
    if (kind == MemberKind::Cable) return ByNames(kind, text);
    if (index_.UsesNumberSystem()) {
        const Directory& directory = DirectoryOf(kind);
        const std::string_view first = Scanner(text).NextWord();
        // The first word must be an existing name, not just begin like one. Otherwise the text is
        // read as numbers.
        if (BeginsNameOf(kind, first) && directory.byName.contains(first)) return ByNames(kind, text);
        return {ByNumbers(text, static_cast<int>(directory.names.size())), text};
    }
    auto placed = index_.HasFrames() ? ByPlace(kind, text) : std::nullopt;
    if (!placed) return ByNames(kind, text);
    // Behind ends off the grid, the rest holds only what follows them; behind a grid location it
    // is the whole text. The directions are found in either.
    if (kind == MemberKind::Spring) KeepSpringsOfDirection(index_.IndexedModel(), placed->rest, placed->members);
    return *placed;
}

const MemberSelector::Directory& MemberSelector::DirectoryOf(MemberKind kind) {
    // Later requests for the same kind return the directory as it was first built.
    if (directories_[kind]) return *directories_[kind];
    Directory& directory = directories_[kind].emplace();
    VisitMemberArray(index_.IndexedModel(), kind, [&](const auto& members) {
        for (const auto& member : members) {
            // A kind whose records have no name field gets an empty directory.
            if constexpr (requires { member.name; }) {
                const int number = static_cast<int>(directory.names.size());
                // Empty names are stored too, so that a position in `names` and `nodes` equals the
                // member's index.
                directory.names.push_back(member.name.View());
                // Where a name occurs twice, emplace keeps the first member.
                if (!member.name.Empty()) directory.byName.emplace(member.name.View(), number);
                if constexpr (requires { member.nodes; }) {
                    directory.nodes.emplace_back(member.nodes.begin(), member.nodes.end());
                    // A member is listed under its first node alone, so a search from the other
                    // end must try both orders, as ByEnds does.
                    if (member.name.Empty()) directory.unnamedByFirstNode.emplace(member.nodes[0], number);
                }
            }
        }
    });
    return directory;
}

MemberSelection MemberSelector::ByNames(MemberKind kind, std::string_view text) {
    const Directory& directory = DirectoryOf(kind);
    const MemberSelection failure{{}, text};
    std::vector<int> members;
    Scanner scanner(text);
    for (scanner.SkipBlanks(); BeginsNameOf(kind, scanner.Rest()); scanner.Skip(" \t,")) {
        // The term "LZ(" begins like the name of a link, and "CZ(" like that of a column.
        const std::string_view first = Scanner(scanner).TakeWord();
        // A load term ends the list only once a member has been found and if no member bears that
        // name. As the first word it is looked up as a name and fails.
        if (!directory.byName.contains(first) && BeginsLoadTerm(first) && !members.empty()) break;
        scanner.TakeWord();
        // A single name is its own last name. It is pushed twice below, and SortedOnce removes the
        // repeat.
        const std::string_view last = scanner.TakeOperator('~') ? scanner.TakeWord() : first;
        for (std::string_view name : {first, last}) {
            const auto found = directory.byName.find(name);
            // One unknown name voids the whole selection: no members, and the text is handed back
            // unread.
            if (found == directory.byName.end()) return failure;
            members.push_back(found->second);
        }
        if (first == last || !FindNameDifference(first, last)) continue;
        // The range is matched against the names that exist, in whatever order they are stored.
        // Gaps do no harm: "B4~B9" works without a B6.
        for (int member = 0; member < std::ssize(directory.names); ++member) {
            if (IsNameBetween(directory.names[member], first, last)) members.push_back(member);
        }
    }
    return {SortedOnce(std::move(members)), scanner.Rest()};
}

/// Nothing when the text gives no place.
std::optional<MemberSelection> MemberSelector::ByPlace(MemberKind kind, std::string_view text) {
    if (const auto ends = ParseEndsOffGrid(index_, text)) return MemberSelection{ByEnds(kind, *ends), ends.rest};
    if (const auto location = ParseLocationOf(kind, index_, text)) {
        // A location that was read but holds no member still counts as a place, so Select does not
        // go on to names.
        return MemberSelection{ByLocation(kind, *location), text};
    }
    return std::nullopt;
}

std::vector<int> MemberSelector::ByLocation(MemberKind kind, const LocationSelector& location) {
    const Directory& directory = DirectoryOf(kind);
    std::vector<int> members;
    std::vector<int> asNamed;
    for (int node : LocationExpander(index_, location).Nodes()) {
        for (auto [at, end] = directory.unnamedByFirstNode.equal_range(node); at != end; ++at) {
            const std::vector<int>& nodes = directory.nodes[at->second];
            // A four-node member is tested by its diagonals: only they cross both ranges of a floor cell "X1-X2 Y1-Y2".
            if (!PairInLocation(index_, location, {nodes.front(), nodes.back()})) continue;
            if (nodes.size() == 4 && !PairInLocation(index_, location, {nodes[1], nodes[2]})) continue;
            members.push_back(at->second);
            if (RunsAsNamed(index_, location, nodes)) asNamed.push_back(at->second);
        }
    }
    // When each axis gives one line or joins two, the text means one member, and those that run as
    // named displace the crossing ones. If none runs so, all the candidates are kept.
    const bool namesOneMember = std::ranges::all_of(
        kGridAxes, [&](GridAxis axis) { return location[axis].IsSingle() || location[axis].JoinsEnds(); });
    return SortedOnce(namesOneMember && !asNamed.empty() ? asNamed : members);
}

std::vector<int> MemberSelector::ByEnds(MemberKind kind, NodePair ends) {
    const Directory& directory = DirectoryOf(kind);
    std::vector<int> members;
    for (int first : kBothEnds) {
        for (auto [at, end] = directory.unnamedByFirstNode.equal_range(ends[first]); at != end; ++at) {
            // With equal ends both passes find the same members, which SortedOnce reduces to one
            // each.
            if (directory.nodes[at->second].back() == ends[1 - first]) members.push_back(at->second);
        }
    }
    return SortedOnce(std::move(members));
}

}  // namespace kovra::kv1
