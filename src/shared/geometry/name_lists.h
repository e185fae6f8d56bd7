#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/member_kinds.h"
#include "shared/geometry/location_selector.h"
#include "shared/names/name_order.h"

namespace kovra {

/// The nodes that a text names. False when it names none, or names one wrongly.
struct NodeSelection {
    std::vector<int> nodes;  ///< ascending, each once; empty after an error
    bool error = false;

    explicit operator bool() const { return !nodes.empty(); }
    auto begin() const { return nodes.begin(); }
    auto end() const { return nodes.end(); }
};

/// The supernodes "R1", "R2~R5" named anywhere in a text.
NodeSelection SelectSupernodes(const StructureIndex& index, std::string_view text);
/// The structural nodes named behind the word "node", or anywhere when the text lacks it: by grid locations and by
/// names ("N1", "N2~N5") or, in the number system, by a list of numbers ("1", "3~9@3").
NodeSelection SelectNodes(const StructureIndex& index, std::string_view text);
/// Both of the above.
NodeSelection SelectNodesAndSupernodes(const StructureIndex& index, std::string_view text);

/// The first node of a text, in the model's own way: a grid point with frames, else a name or a number.
Parsed<int> FindNode(const StructureIndex& index, std::string_view text);
/// The node whose name is the first word that begins with N.
Parsed<int> FindNodeByName(const StructureIndex& index, std::string_view text);
/// A grid point and a named node, in the order of the text. An error when the name belongs to no node.
Parsed<NodePair> FindNodePair(const StructureIndex& index, std::string_view text);

/// The ends of members as a line lists them. Everything is empty when the line names a node wrongly.
struct NodeChain {
    std::vector<NodePair> pairs;
    std::vector<int> nodes;       ///< all nodes in the order of the text, with those inside ranges
    std::optional<int> unpaired;  ///< a single node that was left without a partner
    bool hasChain = false;        ///< "a-b-c"
    bool hasRange = false;        ///< "a~b"
    bool hasSingles = false;      ///< nodes that stand alone, and pair up two by two
};
NodeChain ParseNodeChain(const StructureIndex& index, std::string_view text);

/// Numbers "n", "n~m" or "n~m@s": from the smaller to the larger in steps.
struct NumberRange {
    int first = 0;
    int last = 0;
    int step = 1;

    int Count() const { return (last - first) / step + 1; }
};
/// The numbers and ranges at the very start of a text, separated by blanks, commas or semicolons. 0 is an error.
Parsed<std::vector<NumberRange>> ParseNumberList(std::string_view text);

/// The new nodes at the start of a node location line: numbers in the number system, else names.
struct NodeList {
    std::vector<int> numbers;  ///< counted from 1; not checked against the node count
    std::vector<std::string> names;

    int Count() const { return static_cast<int>(numbers.size() + names.size()); }
};
/// A list of more nodes than any model can hold is an error.
Parsed<NodeList> ParseNodeList(const StructureIndex& index, std::string_view text);

/// The member name or range of names ("B1~B4") of the kind at the start of a text (see member_name_rules.h). The
/// range is empty unless found.
Parsed<NameRange> ParseMemberNameRange(std::string_view text, MemberKind kind);

}  // namespace kovra
