#pragma once

#include <string>

#include "formats/hd/hd_record.h"
#include "formats/model.h"

// Whole HD records as the report shows them, each with its line break in front.

namespace kovra::kv1 {

std::string UniaxialHdText(const HdRecord& hd);
std::string ShearSpringHdText(const HdRecord& hd);
/// A line for the section, and one for each group of springs in terms of stress and strain.
std::string MultiSpringHdText(const HdRecord& hd, const Model& model);

}  // namespace kovra::kv1
