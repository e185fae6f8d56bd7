#pragma once

#include <cstring>

#include "formats/section_data.h"

namespace kovra::test {

/// The two section data blocks hold the same bytes: the head, and every section's record and areas.
inline bool SameSectionBytes(const SectionDataBlock& a, const SectionDataBlock& b) {
    if (std::memcmp(&a.head, &b.head, sizeof a.head) != 0 || a.sections.size() != b.sections.size()) return false;
    for (std::size_t i = 0; i < a.sections.size(); ++i) {
        const Section &x = a.sections[i], &y = b.sections[i];
        if (std::memcmp(&x, &y, sizeof(SectionRecord)) != 0 || x.areas.size() != y.areas.size()) return false;
        if (std::memcmp(x.areas.data(), y.areas.data(), x.areas.size() * sizeof(BasicArea)) != 0) return false;
    }
    return true;
}

}  // namespace kovra::test
