/*
 * Splits a data line into its text and the file names in it, so that later searches for keywords
 * never meet a path. `ReadControlLine` repeatedly finds the next file keyword, measures the name
 * behind it and moves on with the rest.
 */
#include "kv1/control/control_line.h"

#include "shared/text/characters.h"
#include "shared/text/text_edit.h"

namespace kovra::kv1 {
namespace {

struct FileKeyword {
    InputFile file;
    // Offset just behind " file"; for "LD file = a" it is 7.
    std::size_t end;
};

std::optional<FileKeyword> FirstFileKeyword(std::string_view text) {
    constexpr std::string_view kFile = " file";
    for (std::size_t at = text.find(kFile); at != text.npos; at = text.find(kFile, at + 1)) {
        for (InputFile file : kInputFiles) {
            // The key must stand directly before " file"; other uses of the word are passed over.
            if (text.substr(0, at).ends_with(InputKey(file))) return FileKeyword{file, at + kFile.size()};
        }
    }
    return std::nullopt;
}

/// Inside a name, "//" and "/*" begin a comment only with a blank on one side.
bool BeginsComment(std::string_view name, std::size_t at) {
    // "d//a" is part of a name, while "d //a" and "d// a" hold a comment. The end of the text
    // counts as a blank.
    if (name[at] != '/' || !IsOneOf(CharAt(name, at + 1), "/*")) return false;
    return (at > 0 && IsBlank(name[at - 1])) || at + 2 == name.size() || IsBlank(name[at + 2]);
}

std::size_t NameLength(std::string_view text, InputFile file) {
    // Relies on the order of `InputFile`: from `RV` on a comma ends the name, before it a comma
    // belongs to the name.
    const bool endsAtComma = file >= InputFile::RV;
    std::size_t length = 0;
    while (length < text.size() && !BeginsComment(text, length) && !(endsAtComma && text[length] == ',')) ++length;
    return length;
}

}  // namespace

std::optional<ControlLine> ReadControlLine(SectionReader& section) {
    if (!section.ReadDataLine()) return std::nullopt;
    ControlLine line;
    std::string_view rest = section.WholeLine();
    // Keywords are sought outside the comment only, but the name is cut from the uncut rest, as it
    // may hold "//" itself. "LD file = d//a.txt // old" gives the text "LD file" and the name
    // "d//a.txt".
    while (const auto keyword = FirstFileKeyword(WithoutComment(rest))) {
        line.text += rest.substr(0, keyword->end);
        line.keywordEnds.push_back(line.text.size());
        rest = SkipAnyOf(rest.substr(keyword->end), " \t,:=");
        const std::size_t length = NameLength(rest, keyword->file);
        std::string& name = line.fileNames[keyword->file];
        // The first name that isn't empty wins; a repeated one is still removed from the text.
        if (name.empty()) {
            name = Trim(rest.substr(0, length));
            line.nameKeywordEnd[keyword->file] = line.text.size();
        }
        rest.remove_prefix(length);
    }
    line.text += WithoutComment(rest);
    return line;
}

}  // namespace kovra::kv1
