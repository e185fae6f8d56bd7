/*
 * Holds the source text and hands out views of its sections and lines. The constructor cleans the
 * text once, before offsets or views are taken; after that, `SectionOffsets` finds the titles and
 * `BeginSection` opens a reader at one of them. The views point into the stored text, so the
 * `SourceReader` must outlive their use.
 */
#include "kv1/source/source_reader.h"

#include <algorithm>
#include <utility>

#include "shared/text/characters.h"
#include "shared/units/unit_text.h"

namespace kovra::kv1 {
namespace {

constexpr std::string_view kTitleMark = "//";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Takes the first line off the text.
std::string_view TakeLine(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    // The last line may lack its line feed; the limit keeps the cut within the text.
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return line;
}

std::string_view UpToCarriageReturn(std::string_view line) {
    return line.substr(0, line.find('\r'));
}

}  // namespace

UnitPair ReadUnitNames(std::string_view line, UnitPair units) {
    return UnitsNamedIn(line, units);
}

std::optional<std::string_view> SectionReader::ReadDataLine() {
    // Stops in front of the next title without taking it, so further calls also return nothing.
    while (!body_.empty() && !body_.starts_with(kTitleMark)) {
        // Noted before the leading blanks are stripped, which would remove the tab.
        indentedByTab_ = body_.starts_with('\t');
        const std::string_view line = UpToCarriageReturn(SkipAnyOf(TakeLine(body_), " \t\r"));
        if (line.empty() || line.starts_with("/*") || line.starts_with("/ *")) continue;
        wholeLine_ = line;
        return WithoutComment(line);
    }
    return std::nullopt;
}

std::size_t SectionReader::LinesLeft() const {
    std::size_t count = 0;
    // Blank and comment lines count too, so the result may exceed the number of data lines.
    for (std::string_view rest = body_; !rest.empty() && !rest.starts_with(kTitleMark); TakeLine(rest)) ++count;
    return count;
}

SourceReader::SourceReader(std::string text) : text_(std::move(text)) {
    if (text_.starts_with(kByteOrderMark)) text_.erase(0, kByteOrderMark.size());
    // A zero byte would end a name or a title early once it is stored.
    std::ranges::replace(text_, '\0', ' ');
    // The head before the first section holds the titles, which are kept as typed.
    const std::size_t firstTitle = text_.starts_with(kTitleMark) ? 0 : text_.find("\n//");
    bool lineBegun = false;
    // Tabs inside a line become blanks; those that lead it stay, as `ReadDataLine` looks for them.
    // A text without a title is left as it is.
    for (std::size_t at = firstTitle == std::string::npos ? text_.size() : firstTitle; at < text_.size(); ++at) {
        char& c = text_[at];
        if (c == '\t' && lineBegun) c = ' ';
        lineBegun = c != '\n' && (lineBegun || !IsBlank(c));
    }
}

std::vector<SectionOffset> SourceReader::SectionOffsets() const {
    std::vector<SectionOffset> offsets;
    for (std::string_view rest = text_; !rest.empty(); TakeLine(rest)) {
        // The offset points behind the mark, at the title itself.
        if (rest.starts_with(kTitleMark)) offsets.push_back(text_.size() - rest.size() + kTitleMark.size());
    }
    return offsets;
}

SectionReader SourceReader::BeginSection(SectionOffset offset, UnitPair modelUnits) const {
    // An absent section gets an empty title and body, so reading it yields no lines.
    std::string_view body = offset == kNoSection ? std::string_view() : std::string_view(text_).substr(offset);
    const std::string_view title = UpToCarriageReturn(TakeLine(body));
    return {title, body, modelUnits};
}

}  // namespace kovra::kv1
