#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// An item list is one text of 11 items, each ended by a zero byte. In a model's names block items 0 to 9 name
// the input record files and item 10 holds the load combinations. Items that a short text lacks are empty.
namespace kovra {

inline constexpr int kListItemCount = 11;

/// The text of one item.
std::string_view ListItem(std::string_view list, int item);

/// The list (all 11 items) with one item replaced by the first line of `text`, less the separators before it
/// and the blanks behind it; items 3 to 9 also end at a comma. An empty text clears the item, while one of
/// separators alone leaves it as it was.
std::string ListItem(std::string_view list, int item, std::string_view text);

/// The item without the folder of `path`, or else without the folder of the ground-motion records, at its front.
/// With an empty `path` the item is returned whole.
std::string_view ListItemRelative(std::string_view list, int item, std::string_view path);

/// An input file name as the source data file holds it: without the folder of `path`, or else without the folder
/// of the ground-motion records, at its front. The analysis keeps the path at which it found a file; the windows
/// show the name by this, as it was typed and is written.
std::string_view RelativeInputName(std::string_view name, std::string_view path);

/// Whether a name typed for an input file names the stored one: the stored path or its name as shown, in any case.
bool NamesStoredFile(std::string_view typed, std::string_view stored, std::string_view path);

/// The length of an item, or by default of the whole list with its 11 zero bytes.
std::size_t ListLength(std::string_view list, int item = kListItemCount);

}  // namespace kovra
