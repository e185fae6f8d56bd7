#pragma once

#include <string_view>

#include "kv1/hysteresis/parser.h"

namespace kovra::kv1 {

struct ParsedUniaxialHd {
    UniaxialHdBuffer hd;
    bool accepted{};  ///< by the model's parser
};

/// Builds the record of a U-type line: the head, K0, the shared keywords, the model's own parameters and the option
/// "/c". It is in the units of the HD section and has no components yet. A model that is not uniaxial is refused
/// with `UnknownModel`. The messages are left in the line.
ParsedUniaxialHd ParseUniaxialHd(HdLine& line, std::string_view name, HdModel model);

/// Whether the record has the stiffness that its use asks for; if not, the line gets the reason. A deficient record
/// may be kept as a template, but no member may refer to it.
bool CheckHdStiffness(HdLine& line, const UniaxialHd& hd);

}  // namespace kovra::kv1
