/*
 * Turns text typed by the user into indices of structural nodes, by comparing names with the
 * model's nodes, frames and floors. A text for one node goes through ReadNodeText, which tells
 * three outcomes apart: no node text, -1, or an index. A list goes through SelectNodesByText,
 * which moves one NodeTextReader along the text and gives up at the first faulty item. Only
 * MarkNodesByText changes the model, once the whole list has been read.
 */
#include "main/model/node_texts.h"

#include <array>
#include <utility>

#include "shared/names/structure_names.h"
#include "shared/text/characters.h"

namespace kovra::app {
namespace {

// A colon does not part list items: NextToken stops at it with an empty token, so the list "X1:Y2
// 3F" yields nothing.
constexpr std::string_view kListSeparators = " \t(),;";
constexpr std::string_view kNameSeparators = " \t(),;:";
constexpr std::string_view kAfterOwnName = " \t,:;";
constexpr std::size_t kShortestName = 2;

enum class Part { XFrame, YFrame, Floor };

/// The index of a named record in `records[first, last)`.
template <typename Record>
std::optional<std::int32_t> IndexOfName(const std::vector<Record>& records, std::size_t first, std::size_t last,
                                        std::string_view name) {
    // `last` is checked against the size as well, since the X frame count comes from the header
    // and not from the vector.
    for (std::size_t k = first; k < last && k < records.size(); ++k) {
        if (records[k].name.View() == name) return static_cast<std::int32_t>(k);
    }
    return std::nullopt;
}

bool HasNameLength(std::string_view name) {
    return name.size() >= kShortestName && name.size() <= kStructureNameLength;
}

bool IsOwnNameToken(std::string_view token) {
    return IsReadableName(StructureItem::Node, token);
}

std::optional<std::int32_t> OwnNamedNode(const Model& model, std::string_view name) {
    // Without frames every node keeps its name, a numbered one too.
    const bool allNamed = model.frames.empty();
    for (std::int32_t k = 0; k < model.header.structuralNodeCount; ++k) {
        const NodeRecord& node = model.nodes[k];
        if ((allNamed || node.HasOwnName()) && node.Name() == name) return k;
    }
    return std::nullopt;
}

// Both frame indices count through the one vector in which the X frames come first: with 3 X
// frames, the first Y frame is 3.
std::optional<std::int32_t> GridNode(const Model& model, const std::array<std::int32_t, 3>& parts) {
    const auto [xFrame, yFrame, floor] = parts;
    for (std::int32_t k = 0; k < model.header.structuralNodeCount; ++k) {
        const NodeRecord& node = model.nodes[k];
        if (node.IsOnGrid() && node.xFrame == xFrame && node.yFrame == yFrame && node.floor == floor) return k;
    }
    return std::nullopt;
}

/// Reads the items of a text one after another.
class NodeTextReader {
public:
    NodeTextReader(const Model& model, std::string_view text, std::string_view separators)
        : model_(model), rest_(text), separators_(separators) {}

    /// Whether only separators are left.
    bool AtEnd() {
        rest_ = SkipAnyOf(rest_, separators_);
        return rest_.empty();
    }
    std::string_view Rest() const { return rest_; }

    /// The run of letters and digits that begins here; empty when something else stands here.
    std::string_view NextToken() {
        rest_ = SkipAnyOf(rest_, separators_);
        // At any other character the length stays 0 and nothing is consumed, so a loop over tokens
        // must stop on an empty one or it would stay at the same place.
        std::size_t length = 0;
        while (length < rest_.size() && IsLetterOrDigit(rest_[length])) ++length;
        const std::string_view token = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return token;
    }

    /// The three names of a grid node, the first of which is given, as indices of the frames and the floor; none when
    /// one is faulty or missing.
    std::optional<std::array<std::int32_t, 3>> ReadGridParts(std::string_view first) {
        if (model_.frames.empty()) return std::nullopt;
        // One slot for each Part, filled in whatever order the names come. A second name of the
        // same part, as in "X1 X2 3F", finds its slot taken and fails, so three passes without
        // failure leave every slot filled.
        std::array<std::optional<std::int32_t>, 3> parts;
        std::string_view token = first;
        for (int count = 0; count < 3; ++count) {
            if (count > 0) token = NextToken();
            const auto [part, index] = Look(token);
            if (!index || parts[static_cast<std::size_t>(part)]) return std::nullopt;
            parts[static_cast<std::size_t>(part)] = index;
        }
        return std::array{*parts[0], *parts[1], *parts[2]};
    }

private:
    std::pair<Part, std::optional<std::int32_t>> Look(std::string_view token) const {
        const std::size_t xFrames = static_cast<std::size_t>(model_.header.xFrameCount);
        // The first letter decides before the last: a token such as "X1F" is sought among the X
        // frames, not among the floors.
        if (token.starts_with('X')) return {Part::XFrame, Find(model_.frames, 0, xFrames, token)};
        if (token.starts_with('Y')) return {Part::YFrame, Find(model_.frames, xFrames, model_.frames.size(), token)};
        if (!token.ends_with('F')) return {Part::Floor, std::nullopt};
        return {Part::Floor, Find(model_.floors, 0, model_.floors.size(), token)};
    }

    template <typename Record>
    static std::optional<std::int32_t> Find(const std::vector<Record>& records, std::size_t first, std::size_t last,
                                            std::string_view token) {
        if (!HasNameLength(token)) return std::nullopt;
        return IndexOfName(records, first, last, token);
    }

    const Model& model_;
    std::string_view rest_;
    std::string_view separators_;
};

/// A node named by its number, in a model where the tables show the numbers.
std::optional<std::int32_t> NumberedNode(const Model& model, std::string_view name) {
    const auto number = NodeNumberOf(name);
    if (model.frames.empty() || !number || *number > model.header.structuralNodeCount) return std::nullopt;
    // The number is at least 1, as NodeNumberOf refuses a leading 0, so the index cannot be
    // negative: "N12" gives 11.
    return *number - 1;
}

/// A node text: the node, or -1 for a well-formed text at which no node stands.
std::optional<std::int32_t> ReadNodeText(const Model& model, std::string_view text) {
    text = SkipAnyOf(text, kBlanks);
    if (text.empty()) return std::nullopt;
    if (text.starts_with('N') && text.size() > 1) {
        // Without separators the token ends at the first character that is no letter or digit, and
        // the rest is checked next: "N12, " leaves nothing over, while "N12 X1" and "N12)" are
        // refused.
        NodeTextReader reader(model, text, {});
        const std::string_view name = reader.NextToken();
        if (!IsOwnNameToken(name) || !SkipAnyOf(reader.Rest(), kAfterOwnName).empty()) return std::nullopt;
        // An own name wins over a number, so a node named "N12" hides the twelfth node.
        if (const auto node = OwnNamedNode(model, name)) return node;
        return NumberedNode(model, name).value_or(-1);
    }
    NodeTextReader reader(model, text, kNameSeparators);
    const auto parts = reader.ReadGridParts(reader.NextToken());
    if (!parts || !reader.AtEnd()) return std::nullopt;
    return GridNode(model, *parts).value_or(-1);
}

}  // namespace

std::optional<std::int32_t> NodeNumberOf(std::string_view text) {
    // At most 7 digits follow the N, so the number stays within 9,999,999 and fits 32 bits.
    if (text.size() < 2 || text.size() > 8 || text[0] != 'N' || text[1] == '0') return std::nullopt;
    std::int32_t number = 0;
    for (const char c : text.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

std::optional<std::int32_t> ParseNodeName(const Model& model, std::string_view text) {
    const auto node = ReadNodeText(model, text);
    // -1 becomes none here, while IsNodeNameText accepts it: "X1 Y2 3F" with existing names but no
    // node at the crossing is a node text that names no node.
    if (!node || *node < 0) return std::nullopt;
    return node;
}

bool IsNodeNameText(const Model& model, std::string_view text) {
    return ReadNodeText(model, text).has_value();
}

std::vector<std::int32_t> SelectNodesByText(const Model& model, std::string_view text) {
    std::vector<std::int32_t> nodes;
    NodeTextReader reader(model, text, kListSeparators);
    while (!reader.AtEnd()) {
        const std::string_view token = reader.NextToken();
        std::optional<std::int32_t> node;
        if (token.starts_with('N')) {
            // NumberedNode is not tried here, so in a model with frames "N12" must be an own name.
            if (IsOwnNameToken(token)) node = OwnNamedNode(model, token);
        } else if (const auto parts = reader.ReadGridParts(token)) {
            node = GridNode(model, *parts);
        }
        if (!node) return {};
        nodes.push_back(*node);
    }
    return nodes;
}

std::size_t MarkNodesByText(Model& model, std::string_view text) {
    const std::vector<std::int32_t> named = SelectNodesByText(model, text);
    if (named.empty()) return 0;
    for (NodeRecord& node : model.StructuralNodes()) node.flags.Clear(NodeFlag::Selected);
    for (std::int32_t node : named) model.nodes[node].flags.Set(NodeFlag::Selected);
    // Counts the names, not the marks: a node named twice adds 2.
    return named.size();
}

}  // namespace kovra::app
