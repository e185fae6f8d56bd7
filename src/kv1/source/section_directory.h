#pragma once

#include <array>
#include <vector>

#include "formats/enum_array.h"
#include "formats/load_blocks.h"
#include "kv1/source/source_reader.h"

namespace kovra {
struct ModelHeader;
}

namespace kovra::kv1 {

class MessageLog;

/// The sections that a source data file holds at most once, load sections apart.
enum class SourceSection {
    Control,
    LoadingPoint,
    Coordinate,
    NodeLocation,
    NodeDof,
    NodeWeight,
    Frame,
    Floor,
    Supernode,
    Beam,
    Column,
    Wall,
    ShearElement,
    Link,
    Cable,
    Spring,
    Isolator,
    Damper,
    Toggle,
    Panel,
    Plane,
    Solid,
    Material,
    MemberSection,
    Hd,
};

/// Where each section of the source data file begins; `kNoSection` for one that is absent.
class SectionDirectory {
public:
    static constexpr std::size_t kMostEvents = 500;

    /// Sorts the titles by their keywords, and warns of those that fit no section or several, and of missing control
    /// data. Two event sections make the header that of a multi-event project.
    void ScanSectionTitles(const SourceReader& source, ModelHeader& header, MessageLog& log);

    SectionOffset Offset(SourceSection section) const { return sections_[section]; }
    bool Has(SourceSection section) const { return Offset(section) != kNoSection; }

    /// The event sections in file order.
    const std::vector<SectionOffset>& Events() const { return events_; }

    /// The section of the initial forces, of a load case or of the load factors.
    SectionOffset LoadSection(LoadCaseSlot slot) const { return loads_.at(slot); }
    /// Whether the load case with this letter has a section.
    bool HasLoadCase(char letter) const;
    /// Whether there is a "load pattern" or "load factor" section.
    bool HasLoadPattern() const;
    bool HasLoadSections() const;

private:
    int FileTitle(std::string_view title, SectionOffset offset);

    EnumArray<SourceSection, SectionOffset, ArrayIndex(SourceSection::Hd) + 1> sections_{};
    std::vector<SectionOffset> events_;
    std::array<SectionOffset, kLoadSlotCount> loads_{};
};

}  // namespace kovra::kv1
