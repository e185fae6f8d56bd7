#pragma once

#include <optional>

#include "main/source_writer/source_keeping_internal.h"

namespace kovra::app::keeping {

/// The body of the member section after a change of its units: in other units every value is another number, so
/// each line whose composition changed takes the new one, word by word where it can; the lines that hold no value in
/// those units stay as typed, and so do the comments; option lines that nobody typed are not added. Nothing where the
/// section's units did not change, or where the file was not written in the units it was read in.
std::optional<Lines> MemberSectionInNewUnits(const Section& file, const Section* base, const Section& now);

/// The member section as composed now, with the HD keyword alone ("flexural") on the line of a section whose
/// component had an HD and has none now. The composition leaves out a component that the stiffness line in effect
/// does not give; but the file may have a stiffness line of its own there, which a line without the keyword would
/// take the HD from again.
Lines WithRemovedHdsNamed(const Lines& base, const Lines& now);

}  // namespace kovra::app::keeping
