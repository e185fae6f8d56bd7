#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The forms of the lines of the text results report: section heads, table titles and rows of comma-separated cells.

namespace kovra::app {

/// Without leading blanks and tabs, nor trailing blanks, tabs and a carriage return.
std::string_view Trimmed(std::string_view text);
/// The trimmed cells between the commas of a line; a line ending in a comma has an empty last cell.
std::vector<std::string> SplitCells(std::string_view line);
/// The label of a cell "Du1=1.52Y", or nothing for a plain value.
std::optional<std::string_view> LabelOf(std::string_view cell);
/// "(12) Beam element extreme results" → "Beam element extreme results".
std::optional<std::string_view> TitleOf(std::string_view line);
/// "12. EXTREME RESULTS", or a combination's head.
bool IsSectionHead(std::string_view line);
/// A line ends a table when it is empty, a title or a section head.
bool EndsTable(std::string_view line);

}  // namespace kovra::app
