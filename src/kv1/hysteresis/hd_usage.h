#pragma once

#include <cstdint>
#include <map>

#include "formats/model.h"
#include "kv1/hysteresis/parser.h"

namespace kovra::kv1 {

/// The components that the members' uniaxial HD references serve, by the value of the reference. Before linking
/// that value stands for a name in the list of HD names.
using HdUsage = std::map<std::int32_t, Flags<HdComponent>>;
HdUsage CollectHdUsage(const DataBlock& model);

/// Notes in a U-type record the components of all references to its name. False, with the reason printed to the
/// line, when it cannot serve them all.
bool CheckHdUsage(HdLine& line, HdRecord& hd, Flags<HdComponent> components);

}  // namespace kovra::kv1
