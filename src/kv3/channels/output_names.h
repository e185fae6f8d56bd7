#pragma once

#include <cstdint>
#include <string>

#include "formats/member_kinds.h"
#include "formats/model.h"

// The names of items in the text result files. They are cells of comma-separated lines, so their layout has no comma.
namespace kovra::kv3 {

/// A member's name and where it sits: "B1 (X1-X2 Y1 3F)", "SP3 -TX (N5)". A cable or toggle has only its name.
std::string FormatOutputName(const Model& model, MemberKind kind, std::int32_t index);
/// "N5(X1 Y1 2F)" for a crossing of frames, else the node's own name.
std::string NodeItemName(const Model& model, std::int32_t index);
/// "1F-2F".
std::string StoryItemName(const Model& model, std::int32_t index);

}  // namespace kovra::kv3
