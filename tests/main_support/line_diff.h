#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// How a saved text differs from the text before it, line by line.
namespace kovra::test {

std::vector<std::string> LinesOf(std::string_view text);

/// A run of lines of the one text replaced by a run of lines of the other.
struct LineHunk {
    std::vector<std::string> removed;
    std::vector<std::string> added;
    std::size_t before = 0;  ///< the place of the first removed line among the lines of the text before, or where
                             ///< the added lines go in it
    std::size_t after = 0;   ///< the place of the first added line among the lines of the text after
};

/// The places where two texts differ, in the order of a shortest edit.
std::vector<LineHunk> LineHunks(std::string_view before, std::string_view after);

/// The lines that one text has and the other has not, all places together.
LineHunk LineChanges(std::string_view before, std::string_view after);

/// The lines of one text that the other has not, both ways, for a failure's message: "- " before a line of `before`
/// and "+ " before one of `after`, in the order of a shortest edit.
std::string Differences(std::string_view before, std::string_view after);

/// The place of a composed record among the composed lines of its section, the one whose title holds `title`: the
/// member's index. A record that the section does not hold fails the test.
std::size_t RecordIndex(std::string_view composed, std::string_view title, std::string_view record);

}  // namespace kovra::test
