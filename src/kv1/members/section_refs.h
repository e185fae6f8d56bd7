#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "formats/section_data.h"

namespace kovra::kv1 {

/// The sections of a beam, column or wall, as byte offsets into the section data.
struct SectionRefs {
    std::array<std::int32_t, 3> sections{};
    bool allFound = true;
};

/// Finds the sections that member lines name, and marks them as in use. A section's name is a word of at least three
/// characters that begins with S and a capital other than E, L, M, P, S and U; it may hold hyphens.
class SectionNames {
public:
    /// The block must not change its sections while this is in use.
    explicit SectionNames(SectionDataBlock& block);

    /// One name serves the whole member, two the ends and the middle, three end 1, the middle and end 2. A section
    /// that was found stands in for one that was not.
    SectionRefs ReadSectionRefs(std::string_view text);
    /// The offset of the first section named; 0 when it does not exist, and nothing when the text names none.
    std::optional<std::int32_t> FindSectionRef(std::string_view text);

private:
    struct Entry {
        Section* section;
        std::int32_t offset;
    };

    std::int32_t Use(std::string_view name);

    std::unordered_map<std::string_view, Entry> entries_;
};

}  // namespace kovra::kv1
