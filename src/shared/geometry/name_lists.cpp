/*
 * Reads nodes and names out of free text: selections of existing nodes, single nodes or pairs,
 * node chains, and lists of numbers or names that are not looked up. Whether the index uses
 * numbers, names or frames decides which reader applies. The Add functions append to one shared
 * vector and report success, and MakeSelection then turns that vector into a sorted set or an
 * error. Numbers in the text count from 1, node indices from 0. The Find and Parse functions that
 * return a rest let the caller read on behind what was taken.
 */
#include "shared/geometry/name_lists.h"

#include <algorithm>

#include "formats/structure_records.h"
#include "shared/geometry/location_expander.h"
#include "shared/names/member_name_rules.h"
#include "shared/names/structure_names.h"
#include "shared/text/keyword_search.h"

namespace kovra {
namespace {

/// Keeps a mistyped range from exhausting the memory.
constexpr int kMostNodesInList = 5'000'000;

bool IsNodeName(std::string_view word) {
    return word.size() >= 2 && word[0] == 'N';
}

/// "RF" is a floor, and "RX" begins a list of DOFs.
bool IsSupernodeName(std::string_view word) {
    return word.size() >= 2 && word[0] == 'R' && !word.ends_with('F') && !IsOneOf(word[1], "XYZ");
}

std::string_view BehindNodeKeyword(std::string_view text) {
    return FindText(text, "node").value_or(text);
}

/// Whether `word`, a part of `text`, stands where an entry of a node selection may begin.
bool BeginsEntry(std::string_view text, std::string_view word) {
    // `word` must point into `text`. The first test comes first because there is no character
    // before the start to read. A name behind a minus, as in "2F-N5", begins no entry.
    return word.data() == text.data() || IsOneOf(word.data()[-1], " \t(,:;=");
}

/// Whether a number comes next; "6DOF" is not one.
bool AtNumber(Scanner scanner) {
    // The scanner is a copy, so looking ahead does not move the caller's.
    const std::string_view word = scanner.TakeWord();
    return !word.empty() && std::ranges::all_of(word, IsDigit);
}

/// Moves to the first number that begins an entry, or to the end.
Scanner AtFirstNumber(std::string_view text) {
    Scanner scanner(text);
    for (auto word = scanner.NextWord(); !word.empty(); word = scanner.NextWord()) {
        // The new scanner begins at the number itself, since the old one already stands behind it.
        if (AtNumber(Scanner(word)) && BeginsEntry(text, word)) return Scanner(text.substr(word.data() - text.data()));
    }
    return scanner;
}

using NodeLookup = std::optional<int> (StructureIndex::*)(std::string_view) const;

/// Appends the existing nodes of a range of names, from `first` towards `last`. False when an end is no node or the
/// ends are not alike.
bool SelectNodeRange(const StructureIndex& index, NodeLookup find, std::string_view first, std::string_view last,
                     std::vector<int>& nodes) {
    // Both ends must exist, but names between them may be missing: N1~N4 without a node N3 gives
    // N1, N2 and N4. The nodes keep the direction of the range, which ChainReader needs.
    if (!(index.*find)(first) || !(index.*find)(last)) return false;
    const auto names = NameRange::Between(first, last, NameRange::FinalF::Keep);
    if (!names) return false;
    for (int i = 0; i < names->Count(); ++i) {
        if (const auto node = (index.*find)(names->Name(i))) nodes.push_back(*node);
    }
    return true;
}

/// The name behind a "~", or `first` when no range follows.
std::string_view TakeRangeEnd(Scanner& scanner, std::string_view first) {
    return scanner.TakeOperator('~') ? scanner.TakeWord() : first;
}

bool AddSupernodes(const StructureIndex& index, std::string_view text, std::vector<int>& nodes) {
    Scanner scanner(text);
    for (auto word = scanner.NextWord(); !word.empty(); word = scanner.NextWord()) {
        // Other words are passed over, since the same text may also name structural nodes.
        if (!IsSupernodeName(word)) continue;
        const std::string_view last = TakeRangeEnd(scanner, word);
        if (word.size() > kStructureNameLength) return false;
        if (!SelectNodeRange(index, &StructureIndex::FindSupernode, word, last, nodes)) return false;
    }
    return true;
}

bool AddGridNodes(const StructureIndex& index, std::string_view text, std::vector<int>& nodes) {
    for (;;) {
        const auto location = ParseLocation(index, text, LocationRule::GridPoints);
        // Running out of locations is the normal end of the loop; only a malformed one fails.
        if (!location) return !location.IsError();
        const std::vector<int> found = LocationExpander(index, *location).Nodes();
        nodes.insert(nodes.end(), found.begin(), found.end());
        // Each location found uses up at least one name, so the text shrinks and the loop ends.
        text = location.rest;
    }
}

bool AddNamedNodes(const StructureIndex& index, std::string_view text, std::vector<int>& nodes) {
    Scanner scanner(text);
    for (auto word = scanner.NextWord(); !word.empty(); word = scanner.NextWord()) {
        if (!IsNodeName(word) || !BeginsEntry(text, word)) continue;
        const std::string_view last = TakeRangeEnd(scanner, word);
        if (!SelectNodeRange(index, &StructureIndex::FindNamedNode, word, last, nodes)) return false;
    }
    return true;
}

bool AddNumberedNodes(const StructureIndex& index, std::string_view text, std::vector<int>& nodes) {
    const auto list = ParseNumberList(AtFirstNumber(text).Rest());
    for (const NumberRange& range : *list) {
        // Checked before the range is expanded, so an oversized range adds nothing.
        // ParseNumberList refuses 0, so no index falls below 0.
        if (range.last > index.StructuralNodeCount()) return false;
        // "2~8@3" stands for the numbers 2, 5 and 8, hence the indices 1, 4 and 7.
        for (int number = range.first; number <= range.last; number += range.step) nodes.push_back(number - 1);
    }
    return !list.IsError();
}

bool AddStructuralNodes(const StructureIndex& index, std::string_view text, std::vector<int>& nodes) {
    text = BehindNodeKeyword(text);
    if (index.UsesNumberSystem()) return AddNumberedNodes(index, text, nodes);
    // Grid crossings and "N" names may stand in one text, so both readers go over all of it and
    // their nodes add up.
    if (index.HasFrames() && !AddGridNodes(index, text, nodes)) return false;
    return AddNamedNodes(index, text, nodes);
}

NodeSelection MakeSelection(bool valid, std::vector<int>& nodes) {
    // Nodes gathered before the error are dropped, so a caller never sees half a selection.
    if (!valid) return {.error = true};
    // `unique` removes only neighbouring duplicates, so sorting has to come first.
    std::ranges::sort(nodes);
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    return {std::move(nodes)};
}

std::string_view NextNodeName(Scanner& scanner) {
    std::string_view word = scanner.NextWord();
    while (!word.empty() && !IsNodeName(word)) word = scanner.NextWord();
    return word;
}

std::optional<int> NumberedNode(const StructureIndex& index, std::string_view word) {
    // A word that is not all digits counts as 0, which the range check refuses.
    const int number = AtNumber(Scanner(word)) ? Scanner(word).TakeCount() : 0;
    if (number < 1 || number > index.StructuralNodeCount()) return std::nullopt;
    return number - 1;
}

/// Reads the entries of a node chain: a node, followed by any number of "-" or "~" and further nodes.
class ChainReader {
public:
    // With numbers the reader starts at the first entry; with names NextEntry skips the words in
    // between.
    ChainReader(const StructureIndex& index, std::string_view text)
        : index_(index), scanner_(index.UsesNumberSystem() ? AtFirstNumber(text) : Scanner(text)) {}

    NodeChain Read() {
        for (auto word = NextEntry(); !word.empty(); word = NextEntry()) {
            // One bad entry voids the whole chain, and the empty result is the same as for a text
            // without nodes.
            if (!ReadEntry(word)) return {};
        }
        // Moves the chain out, so a reader serves for one call.
        return std::move(chain_);
    }

private:
    std::string_view NextEntry() {
        if (!index_.UsesNumberSystem()) return NextNodeName(scanner_);
        scanner_.Skip(" \t,");
        // In the number system the first word that is not a number ends the chain, whereas names
        // are sought up to the end of the text.
        return AtNumber(scanner_) ? scanner_.TakeWord() : std::string_view();
    }

    std::optional<int> NodeOf(std::string_view word) const {
        return index_.UsesNumberSystem() ? NumberedNode(index_, word) : index_.FindNamedNode(word);
    }

    bool ReadEntry(std::string_view word) {
        const auto first = NodeOf(word);
        if (!first) return false;
        // Must come before any link or range, because Extend joins to the last node in the list.
        chain_.nodes.push_back(*first);
        // "N1-N2~N4" gives the pairs (N1, N2), (N2, N3) and (N3, N4), if all four nodes exist.
        // `alone` holds only until the first operator, so N1 is not counted as a single.
        for (bool alone = true;; alone = false) {
            const bool isRange = scanner_.TakeOperator('~');
            if (!isRange && !TakeLink()) {
                if (alone) AddSingle(*first);
                return true;
            }
            const std::string_view next = scanner_.TakeWord();
            if (!(isRange ? AddRange(word, next) : AddLink(next))) return false;
            // A range that follows begins at the name just joined.
            word = next;
        }
    }

    /// The minus of a reversed component, as in "N1 -TX", joins nothing.
    bool TakeLink() {
        // Tried on a copy, so that a minus which joins nothing stays unread.
        Scanner ahead = scanner_;
        if (!ahead.TakeOperator('-') || (IsLetter(ahead.Peek()) && ahead.Peek() != 'N')) return false;
        scanner_ = ahead;
        return true;
    }

    // Singles are paired two by two, even across a chain between them: "N1 N2-N3 N4" gives (N2,
    // N3) and then (N1, N4). An odd one is left in `unpaired`.
    void AddSingle(int node) {
        chain_.hasSingles = true;
        if (chain_.unpaired) {
            chain_.pairs.push_back({*chain_.unpaired, node});
            chain_.unpaired.reset();
        } else {
            chain_.unpaired = node;
        }
    }

    bool AddLink(std::string_view word) {
        chain_.hasChain = true;
        const auto node = NodeOf(word);
        // A node linked to itself is refused, as it would make a pair without length.
        if (!node || *node == chain_.nodes.back()) return false;
        Extend(*node);
        return true;
    }

    bool AddRange(std::string_view first, std::string_view last) {
        chain_.hasRange = true;
        if (index_.UsesNumberSystem()) {
            const auto end = NodeOf(last);
            if (!end) return false;
            // Runs either way: "5~2" extends the chain from 5 through 4 and 3 to 2. Equal ends add
            // nothing.
            const int step = *end > chain_.nodes.back() ? 1 : -1;
            while (chain_.nodes.back() != *end) Extend(chain_.nodes.back() + step);
            return true;
        }
        std::vector<int> nodes;
        if (!SelectNodeRange(index_, &StructureIndex::FindNamedNode, first, last, nodes)) return false;
        // The first node of the range is already the last of the chain.
        for (std::size_t i = 1; i < nodes.size(); ++i) Extend(nodes[i]);
        return true;
    }

    void Extend(int node) {
        // The pair comes first, while the last node in the list is still the predecessor.
        chain_.pairs.push_back({chain_.nodes.back(), node});
        chain_.nodes.push_back(node);
    }

    const StructureIndex& index_;
    Scanner scanner_;
    NodeChain chain_;
};

Parsed<NodeList> ParseNewNumbers(std::string_view text) {
    const auto ranges = ParseNumberList(text);
    if (!ranges) return ranges.IsError() ? Parsed<NodeList>::Error() : Parsed<NodeList>();
    NodeList list;
    for (const NumberRange& range : *ranges) {
        // Comparing with the room that is left, instead of adding the counts up, keeps the sum
        // from overflowing.
        if (range.Count() > kMostNodesInList - list.Count()) return Parsed<NodeList>::Error();
        for (int number = range.first; number <= range.last; number += range.step) list.numbers.push_back(number);
    }
    return Parsed<NodeList>::Found(std::move(list), ranges.rest);
}

Parsed<NodeList> ParseNewNames(Scanner scanner) {
    const auto isNewName = [](std::string_view word) { return IsNodeName(word) && !word.ends_with('F'); };
    const auto isNewEnd = [](std::string_view word) { return IsReadableName(StructureItem::Node, word); };
    NodeList list;
    for (; scanner.Peek() == 'N'; scanner.Skip(" \t(),;")) {
        const std::string_view first = scanner.TakeWord();
        // A lone "N" or a name that ends in F is passed over without an error.
        if (!isNewName(first)) continue;
        const std::string_view last = TakeRangeEnd(scanner, first);
        // Unlike SelectNodeRange, this asks only for readable names; no node needs to exist.
        if (!isNewEnd(first) || !isNewEnd(last)) return Parsed<NodeList>::Error();
        const auto names = NameRange::Between(first, last, NameRange::FinalF::Skip);
        if (!names || names->Count() > kMostNodesInList - list.Count()) return Parsed<NodeList>::Error();
        for (int i = 0; i < names->Count(); ++i) list.names.push_back(names->Name(i));
    }
    if (list.names.empty()) return {};
    return Parsed<NodeList>::Found(std::move(list), scanner.Rest());
}

}  // namespace

NodeSelection SelectSupernodes(const StructureIndex& index, std::string_view text) {
    std::vector<int> nodes;
    return MakeSelection(AddSupernodes(index, text, nodes), nodes);
}

NodeSelection SelectNodes(const StructureIndex& index, std::string_view text) {
    std::vector<int> nodes;
    return MakeSelection(AddStructuralNodes(index, text, nodes), nodes);
}

NodeSelection SelectNodesAndSupernodes(const StructureIndex& index, std::string_view text) {
    std::vector<int> nodes;
    // If the supernodes fail, the structural nodes are not read at all.
    return MakeSelection(AddSupernodes(index, text, nodes) && AddStructuralNodes(index, text, nodes), nodes);
}

Parsed<int> FindNode(const StructureIndex& index, std::string_view text) {
    if (index.HasFrames()) {
        const auto location = ParseLocation(index, text, LocationRule::OneGridPoint);
        if (!location) return location.IsError() ? Parsed<int>::Error() : Parsed<int>();
        // A part that is left out is not single either, so OneGridPoint has refused it and all
        // three lines are set.
        const auto node = index.FindGridNode({location->floor.first, location->x.first, location->y.first});
        return node ? Parsed<int>::Found(*node, location.rest) : Parsed<int>::Error();
    }
    if (index.UsesNameSystem()) return FindNodeByName(index, text);

    Scanner scanner(text);
    // Takes the first digit anywhere, even inside a word: "No12" leads to node 12.
    scanner.TakeWhile([](char c) { return !IsDigit(c); });
    if (scanner.AtEnd()) return {};
    const auto node = NumberedNode(index, scanner.TakeDigits());
    return node ? Parsed<int>::Found(*node, scanner.Rest()) : Parsed<int>::Error();
}

Parsed<int> FindNodeByName(const StructureIndex& index, std::string_view text) {
    Scanner scanner(text);
    // The first word of the form "N..." decides; if no node has that name, later ones are not
    // tried.
    const std::string_view name = NextNodeName(scanner);
    if (name.empty()) return {};
    const auto node = index.FindNamedNode(name);
    return node ? Parsed<int>::Found(*node, scanner.Rest()) : Parsed<int>::Error();
}

Parsed<NodePair> FindNodePair(const StructureIndex& index, std::string_view text) {
    const auto onGrid = FindNode(index, text);
    // An error in the grid point counts as no pair, while an unknown node name below remains an
    // error.
    if (!onGrid) return {};
    const auto named = FindNodeByName(index, text);
    if (!named) return named.IsError() ? Parsed<NodePair>::Error() : Parsed<NodePair>();
    // The longer rest belongs to the node that stands earlier in the text, so the pair keeps the
    // order of the text and the rest begins behind both.
    if (named.rest.size() > onGrid.rest.size()) return Parsed<NodePair>::Found({*named, *onGrid}, onGrid.rest);
    return Parsed<NodePair>::Found({*onGrid, *named}, named.rest);
}

NodeChain ParseNodeChain(const StructureIndex& index, std::string_view text) {
    return ChainReader(index, text).Read();
}

Parsed<std::vector<NumberRange>> ParseNumberList(std::string_view text) {
    using Result = Parsed<std::vector<NumberRange>>;
    std::vector<NumberRange> ranges;
    Scanner scanner(text);
    for (; AtNumber(scanner); scanner.Skip(" \t,;")) {
        NumberRange range;
        range.first = range.last = scanner.TakeCount();
        if (scanner.TakeOperator('~')) {
            range.last = scanner.TakeCount();
            // A step of 0 is raised to 1, or the loops over the range would not advance.
            if (scanner.TakeOperator('@')) range.step = std::max(scanner.TakeCount(), 1);
        }
        // "9~3@2" is read as 3~9@2, that is 3, 5, 7 and 9. After the swap `first` is the smaller
        // end, so the test for 0 covers both.
        if (range.last < range.first) std::swap(range.first, range.last);
        if (range.first == 0) return Result::Error();
        ranges.push_back(range);
    }
    return ranges.empty() ? Result() : Result::Found(std::move(ranges), scanner.Rest());
}

Parsed<NodeList> ParseNodeList(const StructureIndex& index, std::string_view text) {
    Scanner scanner(BehindNodeKeyword(text));
    scanner.Skip(" \t(,/:;={");
    return index.UsesNumberSystem() ? ParseNewNumbers(scanner.Rest()) : ParseNewNames(scanner);
}

Parsed<NameRange> ParseMemberNameRange(std::string_view text, MemberKind kind) {
    Scanner scanner(text);
    scanner.Skip(" \t(/\\{");
    const std::string_view first = scanner.TakeWord();
    // Without a readable first name there is no range here; once one is found, an unreadable end
    // is an error.
    if (!IsReadableMemberName(kind, first)) return {};
    const std::string_view last = TakeRangeEnd(scanner, first);
    if (!IsReadableMemberName(kind, last)) return Parsed<NameRange>::Error();
    const auto names = NameRange::Between(first, last, NameRange::FinalF::Skip);
    return names ? Parsed<NameRange>::Found(*names, scanner.Rest()) : Parsed<NameRange>::Error();
}

}  // namespace kovra
