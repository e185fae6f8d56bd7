#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/units.h"
#include "shared/text/text_edit.h"

namespace kovra::kv1 {

/// Where a section begins in the source text: behind the "//" of its title line.
using SectionOffset = std::size_t;
inline constexpr SectionOffset kNoSection = 0;

/// The units that a line names behind the word "unit"; those that it does not name stay as in `units`.
UnitPair ReadUnitNames(std::string_view line, UnitPair units);

/// Reads one section line by line: `while (const auto line = section.ReadDataLine())`. Several may be in use at a
/// time, and a copy reads on by itself. Every line is a view into the `SourceReader`, valid as long as that is.
class SectionReader {
public:
    SectionReader(std::string_view title, std::string_view body, UnitPair modelUnits)
        : title_(title), body_(body), modelUnits_(modelUnits) {}

    /// The title line without its "//".
    std::string_view Title() const { return title_; }
    /// The units of the section's numbers: those in its title, else the model's.
    UnitPair Units() const { return ReadUnitNames(title_, modelUnits_); }
    /// The factors from the section's units to the model's.
    UnitScale ToModel() const { return UnitScale::Between(Units(), modelUnits_); }

    /// The next line that is neither blank nor a comment, without its leading blanks and cut at "//" or "/*";
    /// nothing at the end of the section.
    std::optional<std::string_view> ReadDataLine();
    /// The lines up to the end of the section, blank and comment lines included: at least as many as its data lines.
    std::size_t LinesLeft() const;
    /// The last data line before it was cut at its comment.
    std::string_view WholeLine() const { return wholeLine_; }
    /// Whether the last data line began with a tab, as a load line that continues another may.
    bool IsLineIndentedByTab() const { return indentedByTab_; }

private:
    std::string_view title_;
    std::string_view body_;
    std::string_view wholeLine_;
    UnitPair modelUnits_;
    bool indentedByTab_ = false;
};

/// The text of a source data file. In its sections a tab inside a line reads as a blank, so that a keyword typed with
/// one is found; the tabs that begin a line stay, and so does the head with the titles.
class SourceReader {
public:
    explicit SourceReader(std::string text);
    SourceReader(const SourceReader&) = delete;
    SourceReader& operator=(const SourceReader&) = delete;

    /// The sections in file order.
    std::vector<SectionOffset> SectionOffsets() const;
    /// `kNoSection` reads as a section without lines.
    SectionReader BeginSection(SectionOffset offset, UnitPair modelUnits = {}) const;
    /// The lines before the first title.
    SectionReader BeginHead() const { return {{}, text_, {}}; }
    /// The whole text, as the sections read it.
    std::string_view Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace kovra::kv1
