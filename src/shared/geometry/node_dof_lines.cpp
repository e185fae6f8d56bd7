/*
 * Turns a line of text into the keywords, components and structural nodes that it names. One table
 * serves both directions: ParseDofLine tries every row on the line, and Behind takes a keyword's
 * row to search the stored text again. The result only views the caller's text, which must outlive
 * it.
 */
#include "shared/geometry/node_dof_lines.h"

#include <algorithm>

#include "shared/names/dof_names.h"
#include "shared/names/structure_names.h"
#include "shared/text/blank_words.h"
#include "shared/text/keyword_search.h"

namespace kovra {
namespace {

struct KeywordRow {
    DofKeyword keyword;
    std::string_view text;
};

// The order of the rows decides the kind, since the last match wins: a line with both "add" and
// "local" becomes Local.
constexpr KeywordRow kKeywords[] = {
    {DofKeyword::Default, "node DOF"},           {DofKeyword::Add, "add"},
    {DofKeyword::Eliminate, "eliminate"},        {DofKeyword::Free, "free"},
    {DofKeyword::CornerNode, "corner node"},     {DofKeyword::SuperCouple, "super-couple"},
    {DofKeyword::Collinear, "colline"},          {DofKeyword::Coplanar, "coplan"},
    {DofKeyword::MultiCoupled, "multi-coupled"}, {DofKeyword::Local, "local"},
    {DofKeyword::Identical, "identical"},        {DofKeyword::Prescribed, "prescribed"},
    {DofKeyword::BaseFixed, "base-fixed"},       {DofKeyword::LimitedSupport, "limited support"},
    {DofKeyword::LimitedGap, "limited gap"},
};

/// The name of a node, frame, floor or coordinate system, which may hold the letters of a component: "NTX1".
bool IsName(std::string_view word) {
    // The word must not be empty, because its first letter is read unchecked.
    return IsOneOf(word[0], "NXY") || word.starts_with("LC") || IsFloorName(word);
}

}  // namespace

// The keyword must have a row in the table, which None lacks. One that the line does not hold
// gives an empty view.
std::string_view DofLine::Behind(DofKeyword keyword) const {
    return FindText(text, std::ranges::find(kKeywords, keyword, &KeywordRow::keyword)->text).value_or("");
}

DofLine ParseDofLine(const StructureIndex& index, std::string_view text) {
    DofLine line{.text = text, .dofs = ParseDofMask(BlankWords(text, IsName)), .nodes = SelectNodes(index, text)};
    for (const KeywordRow& row : kKeywords) {
        if (!FindText(text, row.text)) continue;
        line.keywords.Set(row.keyword);
        line.kind = row.keyword;
    }
    return line;
}

}  // namespace kovra
