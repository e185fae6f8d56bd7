#include "main/source_writer/member_section_keeping.h"

namespace kovra::app::keeping {

std::optional<Lines> MemberSectionInNewUnits(const Section& file, const Section* base, const Section& now) {
    if (!file.id.starts_with("member section#") || base == nullptr) return std::nullopt;
    const std::string read = UnitsOf(base->title);
    // A file in other units than its composition: a word kept from it would be a number of those other units.
    if (read == UnitsOf(now.title) || UnitsOf(file.title) != read) return std::nullopt;
    return MergeGroups(file.body, base->body, now.body);
}

}  // namespace kovra::app::keeping
