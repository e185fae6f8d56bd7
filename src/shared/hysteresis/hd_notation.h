#pragma once

#include <array>
#include <string>
#include <string_view>

#include "formats/hd/shear_spring_record.h"

// HD records in the notation of the HD section, for the source data file and for KV1's report. What a parser has
// derived is turned back into what was given.
namespace kovra {

/// The numbers of the notation: with its digits, as the report shows them, or with as many more as a number needs to
/// read back as the same float, as the source data file needs them where a record holds values converted to other
/// units.
enum class HdDigits { Notation, ReadBack };

/// " Y(3.0 -2.0)"
std::string SidedText(std::string_view keyword, Sided pair, HdDigits digits = HdDigits::Notation);

/// The groups that follow the first number of a U-type record; for a skeleton model, those up to its B group.
std::string ModelGroupsText(const UniaxialHdBuffer& hd, HdDigits digits = HdDigits::Notation);
/// The groups of a skeleton model that follow its B group: its ultimate point and the parameters of its loops.
std::string LoopParametersText(const UniaxialHdBuffer& hd, HdDigits digits = HdDigits::Notation);
/// " /c" and " /s" of a U-type record.
std::string HdOptionsText(const HdRecord& hd);

/// That of the whole ring in x and in y, which its springs have been calibrated to.
std::array<float, 2> RingStiffness(const ShearSpringHd& ring);
/// The strengths of a ring, and its A and B groups.
std::string RingSkeletonText(const ShearSpringHd& ring, HdDigits digits = HdDigits::Notation);

}  // namespace kovra
