#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines of a source data file as the user's editor ended them. The file is read and composed with lines that end
// in a line feed alone; a save of the file gives each line that it keeps the end that it had, a line written in the
// place of one that it drops that line's end, and each line that it adds the end that most of the file's lines have
// (a line feed where as many end in one as in a carriage return and a line feed). A final line without an end keeps
// none, and a byte-order mark stays at the front.

namespace kovra::app {

/// How the lines of a file end.
struct SourceLineEnds {
    bool byteOrderMark = false;
    /// For each line that ends, in the order of the file: whether it ends in a carriage return and a line feed.
    std::vector<bool> crlf;
};

struct SplitSource {
    std::string text;  ///< without the byte-order mark, each "\r\n" a "\n"
    SourceLineEnds ends;
};

SplitSource SplitLineEnds(std::string_view file);

/// The composition `text`, of lines ended by line feeds, with the ends of the file that `asRead` (as `SplitLineEnds`
/// gave it) was read from: a line of `text` that is a line of `asRead` left in its place among the others takes that
/// line's end, and one in the place of a line of `asRead` that is gone takes that one's.
std::string WithLineEnds(std::string_view text, std::string_view asRead, const SourceLineEnds& ends);

}  // namespace kovra::app
