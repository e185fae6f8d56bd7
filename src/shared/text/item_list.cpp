/*
 * Reads and rewrites texts that hold zero-ended items, and shortens stored file names to the part
 * behind a known folder. Reading returns views into the given text, which must outlive them;
 * replacing an item builds a new string and leaves the given list alone. Names are shortened by
 * trying folders in a fixed order, and a typed name is compared with both the stored and the
 * shortened form.
 */
#include "shared/text/item_list.h"

#include <algorithm>
#include <optional>

#include "platform/paths.h"
#include "shared/text/characters.h"
#include "shared/text/path_parts.h"
#include "shared/text/text_edit.h"

namespace kovra {
namespace {

constexpr int kFirstCommaEndedItem = 3;
constexpr int kLastCommaEndedItem = 9;
constexpr std::string_view kRecordFolder = "C:\\KOVRA\\EQ\\";

// The cast keeps bytes above 127 from turning negative, and so counting as blanks, where char is
// signed.
bool IsLeadingSeparator(char c) {
    return static_cast<unsigned char>(c) <= ' ' || IsOneOf(c, ",:=");
}

bool IsSlash(char c) {
    return c == '/' || c == '\\';
}

// Either slash matches the other and case is ignored: "C:\Runs\a.txt" behind "c:/runs" is "a.txt".
std::optional<std::string_view> BehindFolder(std::string_view path, std::string_view folder) {
    const auto same = [](char a, char b) { return ToUpper(a) == ToUpper(b) || (IsSlash(a) && IsSlash(b)); };
    if (folder.empty() || !std::ranges::equal(path.substr(0, folder.size()), folder, same)) return std::nullopt;
    path.remove_prefix(folder.size());
    return path.substr(IsSlash(CharAt(path, 0)) ? 1 : 0);
}

}  // namespace

std::string_view ListItem(std::string_view list, int item) {
    for (int passed = 0; passed < item; ++passed) {
        const std::size_t end = list.find('\0');
        if (end == std::string_view::npos) return {};
        list.remove_prefix(end + 1);
    }
    return list.substr(0, list.find('\0'));
}

std::string ListItem(std::string_view list, int item, std::string_view text) {
    text = text.substr(0, text.find('\0'));
    if (!text.empty()) {
        while (!text.empty() && IsLeadingSeparator(text.front())) text.remove_prefix(1);
        const bool endsAtComma = item >= kFirstCommaEndedItem && item <= kLastCommaEndedItem;
        // From " = a.txt, b" item 3 takes "a.txt" and item 0 takes "a.txt, b".
        text = text.empty() ? ListItem(list, item)
                            : Trim(text.substr(0, text.find_first_of(endsAtComma ? "\r\n," : "\r\n")));
    }
    std::string result;
    for (int i = 0; i < kListItemCount; ++i) {
        result += i == item ? text : ListItem(list, i);
        result += '\0';
    }
    return result;
}

std::string_view ListItemRelative(std::string_view list, int item, std::string_view path) {
    return RelativeInputName(ListItem(list, item), path);
}

std::string_view RelativeInputName(std::string_view name, std::string_view path) {
    if (path.empty()) return name;
    if (const auto relative = BehindFolder(name, FolderPart(path))) return *relative;
    // The joined folder text is gone after this initializer, but the result points into `name`.
    if (const auto relative = BehindFolder(name, UserDataFolder() + "EQ/")) return *relative;
    return BehindFolder(name, kRecordFolder).value_or(name);
}

bool NamesStoredFile(std::string_view typed, std::string_view stored, std::string_view path) {
    return EqualsIgnoringCase(typed, stored) || EqualsIgnoringCase(typed, RelativeInputName(stored, path));
}

std::size_t ListLength(std::string_view list, int item) {
    if (item < kListItemCount) return ListItem(list, item).size();
    // Counts the zero bytes that a short text lacks: "a\0bc" has 4 bytes and gives 14.
    std::size_t length = kListItemCount;
    for (int i = 0; i < kListItemCount; ++i) length += ListItem(list, i).size();
    return length;
}

}  // namespace kovra
