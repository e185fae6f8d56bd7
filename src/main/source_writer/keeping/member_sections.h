#pragma once

#include <optional>

#include "main/source_writer/keeping/internal.h"

namespace kovra::app::keeping {

/// The line that begins a section with the edit from `before` to `after`, where each value that the line holds is
/// one of `before`: a changed value in its place, a new one behind the name (the spring counts) or at the end, and
/// the values that KV1 completed for the line, which nobody typed, left out unless the edit is of them. Where the line
/// gives one of EIx and EIy, or of GAx and GAy, alone, an edit of either writes both. Nothing where the line holds a
/// value of its own beyond `before`, or is not that section's.
std::optional<std::string> MergedSectionLine(std::string_view line, std::string_view before, std::string_view after);

/// The area line with the edit from `before` to `after`, value by value, where each value that the line holds is
/// one of `before` in its place, whatever its spelling ("wall(5300 250)" for "wall(5300.0, 250.0)"): a changed value
/// in its place, and a value that KV1 completed for the line written as the model holds it, since it may depend on
/// the edited one ("27" bars of a layer filled at its spacing, in front of its bar: "S-345(27JD13@200 40)"). Nothing
/// where the edit changes the brackets and marks of the line, or the line leaves out a value that it cannot place.
std::optional<std::string> MergedAreaLine(std::string_view line, std::string_view before, std::string_view after);

/// `MergeLine` for a line of the member section: one that begins a section as `MergedSectionLine` merges it, and an
/// area line as `MergedAreaLine`, where they can.
std::string MergeSectionGroupLine(std::string_view line, std::string_view before, std::string_view after);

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
