#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kovra {

/// The lines of a text, each without its line feed; a text that ends in one has no empty line behind it.
std::vector<std::string_view> LinesOf(std::string_view text);

/// The text without leading and trailing blanks and tabs.
std::string_view Trim(std::string_view text);

/// The line up to its first "//" or "/*".
std::string_view WithoutComment(std::string_view line);

/// `head`, then the separator unless it is 0, then `text`.
std::string AppendText(std::string_view head, std::string_view text, char separator = '\0');

/// The first item of `items`, the separator and `text`; with separator 0 the text is a second item.
std::string AppendItem(std::string_view items, std::string_view text, char separator);

/// The first line of `text`, without leading blanks and with every run of blanks and tabs as one blank.
/// A `limit` other than 0 is the size of a zero-terminated field: at most `limit` - 1 characters are kept.
std::string CopyLineCollapsed(std::string_view text, std::size_t limit = 0);

/// Shortens the small numbers of a result line: 0.0000012345 becomes 0.12345e-5, and 0.0000000 becomes 0.0.
std::string CompactNumbers(std::string_view text);

}  // namespace kovra
