/*
 * Cuts, joins and tidies text, mostly single lines. LinesOf, Trim and WithoutComment return views,
 * so their argument must outlive the result; the others build new strings.
 */
#include "shared/text/text_edit.h"

#include <algorithm>

#include "shared/text/characters.h"

namespace kovra {

std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        lines.push_back(text.substr(0, end));
        // Behind a last line without a line feed, `end` + 1 would lie past the text, hence the
        // bound.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::string_view Trim(std::string_view text) {
    text = SkipAnyOf(text, kBlanks);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string AppendText(std::string_view head, std::string_view text, char separator) {
    std::string result(head);
    if (separator != '\0') result += separator;
    return result.append(text);
}

std::string AppendItem(std::string_view items, std::string_view text, char separator) {
    std::string result(items.substr(0, items.find('\0')));
    result += separator;
    return result.append(text);
}

std::string CopyLineCollapsed(std::string_view text, std::size_t limit) {
    std::string line;
    for (char c : text.substr(0, text.find_first_of("\r\n"))) {
        // Leaves room for the terminating zero: a limit of 8 keeps 7 characters, a limit of 1
        // none.
        if (limit != 0 && line.size() + 1 >= limit) break;
        if (!IsBlank(c)) {
            line += c;
        } else if (!line.empty() && line.back() != ' ') {
            line += ' ';
        }
    }
    return line;
}

std::string CompactNumbers(std::string_view text) {
    constexpr std::string_view kSmallNumber = "0.00000";
    std::string result;
    for (std::size_t at; (at = text.find(kSmallNumber)) != std::string_view::npos;) {
        result += text.substr(0, at);
        // In "10.000001" the match begins at the second digit; that number is not small, so its
        // decimals are copied unchanged.
        const bool endsLongerInteger = !result.empty() && IsDigit(result.back());
        result += "0.";
        text.remove_prefix(at + 2);
        if (endsLongerInteger) continue;

        // For "0.0000012345" the text is now "0000012345": five zeros are counted and "12345"
        // follows, giving "0.12345e-5".
        const std::string_view significant = SkipAnyOf(text, "0");
        const std::size_t zeroCount = text.size() - significant.size();
        text = SkipAnyOf(significant, kDigits);
        const std::string_view digits = significant.substr(0, significant.size() - text.size());
        result += digits.empty() ? "0" : std::string(digits) + "e-" + std::to_string(zeroCount);
    }
    return result.append(text);
}

std::string_view WithoutComment(std::string_view line) {
    // `npos` is the largest value, so the minimum is the earlier mark, or the whole line when
    // there is none.
    return line.substr(0, std::min(line.find("//"), line.find("/*")));
}

}  // namespace kovra
