#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "main/elements/element_draft.h"
#include "shared/text/text_edit.h"

// What the beam and column drafts read alike from their fields: the released ends, the three sections and the end
// offsets.

namespace kovra::app {

/// The end of the axial roller and of the torsion pin that the member's flags hold: end 2 where its box is checked.
template <MemberRecord Member>
void SetReleasedEnds(Member& member, const std::array<bool, 2>& axialRoller, const std::array<bool, 2>& torsionPin) {
    using Flag = typename Member::Flag;
    if (member.flags.Has(Flag::AxialRoller)) member.SetAxialRoller(axialRoller[kEnd2] ? kEnd2 : kEnd1);
    if (member.flags.Has(Flag::TorsionPin)) member.SetTorsionPin(torsionPin[kEnd2] ? kEnd2 : kEnd1);
}

/// The sections of a line member's three fields (end 1, middle, end 2).
struct LineSections {
    std::array<std::int32_t, 3> sections{};
    bool unknown = false;  ///< a field names no section
};

/// A field that names no section takes one that another names: end 1 that of end 2, else the middle's; the middle
/// that of end 2, else end 1's; end 2 that of end 1, else the middle's.
template <MemberRecord Member>
LineSections SectionsFromFields(const ElementDraft<Member>& draft, const std::array<std::string, 3>& fields) {
    LineSections chosen;
    std::array<std::int32_t, 3> given{};
    for (int k = 0; k < 3; ++k) {
        given[k] = draft.SectionOf(fields[k]);
        chosen.unknown |= given[k] == 0 && !Trim(fields[k]).empty();
    }
    const auto either = [&](int first, int second) { return given[first] != 0 ? given[first] : given[second]; };
    chosen.sections = given;
    if (given[kSectionEnd1] == 0) chosen.sections[kSectionEnd1] = either(kSectionEnd2, kSectionMiddle);
    if (given[kSectionMiddle] == 0) chosen.sections[kSectionMiddle] = either(kSectionEnd2, kSectionEnd1);
    if (given[kSectionEnd2] == 0) chosen.sections[kSectionEnd2] = either(kSectionEnd1, kSectionMiddle);
    return chosen;
}

/// Whether either end is set off from its node, so that the member keeps its offsets.
inline bool AnyOffset(const std::array<Float3, 2>& offsets) {
    return std::ranges::any_of(offsets, [](const Float3& offset) { return offset != Float3{}; });
}

}  // namespace kovra::app
