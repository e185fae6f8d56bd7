/*
 * Compares two texts line by line through a table of common lines, and finds a line's place within
 * a titled section. LineHunks does the comparison, Differences prints its hunks as text, and
 * LineChanges joins them into one whose two places stay 0.
 */
#include "main_support/line_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace kovra::test {

// A final newline adds no line: "a" and "a\n" both give one line, and an empty text gives none.
std::vector<std::string> LinesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream stream{std::string(text)};
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// length[i][j] is the longest common run of lines of a[i..] and b[j..]; the walk keeps what both share.
std::vector<LineHunk> LineHunks(std::string_view before, std::string_view after) {
    const std::vector<std::string> a = LinesOf(before);
    const std::vector<std::string> b = LinesOf(after);
    std::vector<std::vector<int>> length(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;) {
            // Filled from the end, so that the three neighbours are known; the extra row and
            // column of zeros stand for a text used up.
            length[i][j] = a[i] == b[j] ? length[i + 1][j + 1] + 1 : std::max(length[i + 1][j], length[i][j + 1]);
        }
    }
    std::vector<LineHunk> hunks;
    bool open = false;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            ++i;
            ++j;
            open = false;
            continue;
        }
        if (!open) hunks.push_back({.before = i, .after = j});
        open = true;
        // The end checks come first and keep the index i + 1 inside the table. On a tie the
        // removal goes first: "x" against "y" compares 0 with 0, so x is removed, then y added to
        // the same hunk.
        if (j == b.size() || (i < a.size() && length[i + 1][j] >= length[i][j + 1])) {
            hunks.back().removed.push_back(a[i++]);
        } else {
            hunks.back().added.push_back(b[j++]);
        }
    }
    return hunks;
}

std::string Differences(std::string_view before, std::string_view after) {
    std::string text;
    for (const LineHunk& hunk : LineHunks(before, after)) {
        for (const std::string& line : hunk.removed) text += "- " + line + '\n';
        for (const std::string& line : hunk.added) text += "+ " + line + '\n';
    }
    return text;
}

LineHunk LineChanges(std::string_view before, std::string_view after) {
    LineHunk changes;
    for (LineHunk& hunk : LineHunks(before, after)) {
        changes.removed.insert(changes.removed.end(), hunk.removed.begin(), hunk.removed.end());
        changes.added.insert(changes.added.end(), hunk.added.begin(), hunk.added.end());
    }
    return changes;
}

std::size_t RecordIndex(std::string_view composed, std::string_view title, std::string_view record) {
    std::istringstream lines{std::string(composed.substr(composed.find(title)))};
    std::string line;
    // Reads off the rest of the title's line, so that index 0 is the line below it.
    std::getline(lines, line);
    for (std::size_t index = 0; std::getline(lines, line) && line != "//"; ++index) {
        if (line == record) return index;
    }
    // The failure does not stop the test, and 0 is also a valid index.
    ADD_FAILURE() << record;
    return 0;
}

}  // namespace kovra::test
