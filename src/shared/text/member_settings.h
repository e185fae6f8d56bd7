#pragma once

#include <string_view>

// The setting lines of a member kind's section of the source data file. The preparation tells them from member lines
// by words found anywhere in the line (`FindText`: the first letter may be a capital), each kind's reader asking for
// the settings of its kind in its own order; the kept source file pairs a typed setting line with the composed one by
// the same words, so that "beam option(full span)" is the composed "Option (full span)".

namespace kovra {

/// A line with the word "option": the options of the kind.
bool IsMemberOptionLine(std::string_view line);

/// A line with the word "damping": the default damping of the kind, unless the line is an option line.
bool IsMemberDampingLine(std::string_view line);

/// A line with "allow" and, behind it, "rigid zone": the allowance of uneven rigid zones in a column section.
bool IsUnevenZonesLine(std::string_view line);

}  // namespace kovra
