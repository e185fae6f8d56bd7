#pragma once

// Nodes named in texts, as the user types them: a node by its own name ("N12"), or a node of the frame grid by its X
// frame, Y frame and floor, in any order ("X1 Y2 3F", "(3F,Y2,X1)"). Every name has 2 to 7 letters or digits, and a
// floor's ends in 'F', which an own name does not. In a model without frames the numbered nodes ("N5") count as
// named.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/model.h"

namespace kovra::app {

/// The number of a numbered node text ("N12" is 12, counted from 1); none for any other text.
std::optional<std::int32_t> NodeNumberOf(std::string_view text);

/// The structural node that the text names, blanks and tabs ahead of it skipped; none when the text is no node text
/// or no node stands there. Blanks, tabs, ",", ";" and ":" may follow an own name; these and parentheses may also
/// part the names of a grid node. In a model with frames a node is also named by its number, as the tables show it
/// ("N12"), unless a node has that as its own name.
std::optional<std::int32_t> ParseNodeName(const Model& model, std::string_view text);
/// Whether the text is a node text whose names all exist, whether or not a node stands there.
bool IsNodeNameText(const Model& model, std::string_view text);

/// The nodes of a list of node texts parted by blanks, tabs, ",", ";" and parentheses, in the order named. Empty for
/// an empty text, and when any of them is faulty or names no node.
std::vector<std::int32_t> SelectNodesByText(const Model& model, std::string_view text);
/// Marks the nodes of such a list as the only selected structural nodes, and returns how many were named. With 0 the
/// marks stay as they were.
std::size_t MarkNodesByText(Model& model, std::string_view text);

}  // namespace kovra::app
