#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "main/source_writer/keeping/internal.h"
#include "main_support/line_diff.h"

// How the item rule places the lines of a source data file, for the rules of the file that look past one item.
namespace kovra::test::scope {

namespace keeping = app::keeping;

struct PlacedLine {
    std::string section;             ///< the id of its section; empty outside the sections
    std::vector<std::string> items;  ///< the items that it belongs to, one of which an edit changed
    bool many = false;               ///< a record line that names many records by lists or ranges
    /// A record line's words behind those that name its record: what an edit of the record's name or place keeps.
    std::optional<std::string> rest;
    bool setting = false;  ///< a line of the section's settings, which holds for its records
};

bool IsNameCharacter(char c);
std::vector<std::string_view> WordsOf(std::string_view line);
/// The line with each run of characters that `inName` takes as a name's passed through `renamed`, the rest as it
/// stands.
std::string WithNameRuns(const std::string& line, const std::function<bool(char)>& inName,
                         const std::function<std::string(const std::string&)>& renamed);

/// The sections and items of each line of a text, as the keeper splits it; a section that `other` does not have is
/// one item, title and close included.
std::vector<PlacedLine> Place(const std::vector<std::string>& lines, const keeping::SplitText& split,
                              const keeping::SplitText& other);

/// The removed lines of a section that name many records, each with the added lines that give them way.
struct GivenWay {
    std::set<std::size_t> removed;
    std::set<std::size_t> added;
};

GivenWay LinesGivenWay(const std::vector<std::size_t>& removed, const std::vector<std::size_t>& added,
                       const std::vector<std::vector<std::string_view>>& removedWords,
                       const std::vector<std::vector<std::string_view>>& addedWords,
                       const std::vector<PlacedLine>& from, const std::vector<PlacedLine>& to,
                       const keeping::Grid& grid);

struct Changes {
    std::vector<std::size_t> removed;  ///< places among the lines before
    std::vector<std::size_t> added;    ///< places among the lines after
};

Changes ChangesOf(const std::vector<LineHunk>& hunks);

/// A line that an edit removed or added, with the section that it stands in.
struct ChangedLine {
    std::string section;  ///< the id of its section; empty outside the sections
    std::string text;
    bool added = false;
    bool sectionIsNew = false;  ///< the section is one that the text before did not have
};

std::vector<ChangedLine> ChangedLinesOf(std::string_view before, std::string_view after);

/// The lines that a rule does not allow, listed with their sections; empty for none.
std::string Disallowed(std::string_view rule, const std::vector<const ChangedLine*>& lines);

}  // namespace kovra::test::scope
