#pragma once

#include "kv1/hysteresis/parser.h"

namespace kovra::kv1 {

/// Whether the keywords Y, C, A and B are read in the usual way before the model's parser runs.
enum class Keywords { Own, Shared };

struct ParserRow {
    HdModel model{};
    Keywords keywords{};
    UniaxialParser parser{};
};

/// The row of a uniaxial model; null for a material or a bearing model.
const ParserRow* FindParser(HdModel model);

/// The parser of a bearing model finds the name, the model and `StrainDependent` set in a whole record. It reads the
/// number of springs (`ReadSpringCount`) and its parameters, converts them to the model's units, and says whether the
/// record is accepted. The length and the springs' directions are left to the caller.
using BearingParser = bool (*)(HdLine& line, BearingHd& hd);

/// Null for a model that is not a bearing's.
BearingParser FindBearingParser(HdModel model);

}  // namespace kovra::kv1
