#pragma once

#include <string>
#include <string_view>

#include "formats/hd/hd_record.h"
#include "formats/model.h"

// Whole HD records as the report shows them, each with its line break in front.

namespace kovra::kv1 {

std::string UniaxialHdText(const HdRecord& hd);
std::string ShearSpringHdText(const HdRecord& hd);
/// A line for the section, and one for each group of springs in terms of stress and strain.
std::string MultiSpringHdText(const HdRecord& hd, const Model& model);

/// " Y(3.0 -2.0)"
std::string SidedText(std::string_view keyword, Sided pair);
/// The groups of a skeleton model that follow its B group: its ultimate point and the parameters of its loops.
std::string LoopParametersText(const UniaxialHdBuffer& hd);

}  // namespace kovra::kv1
