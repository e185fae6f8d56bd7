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

}  // namespace kovra::kv1
