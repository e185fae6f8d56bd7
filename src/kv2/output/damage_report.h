#pragma once

#include <string>
#include <string_view>

#include "shared/hysteresis/components.h"

// What the damage report says of one component; nothing when it is undamaged.
namespace kovra::kv2 {

/// The moments at the bottom of columns and walls are shown negated, and so are the signs of their codes.
enum class CodeSigns { AsStored, Swapped };

/// A blank, the label and the branches that the state is on: " L+Y-C".
std::string FormatStateCodes(const HdStateRecord& state, std::string_view label, CodeSigns signs = CodeSigns::AsStored);

/// The shares of the steel that yields in compression and in tension, and of the concrete that is cracked and crushed:
/// " bMS(St0.25 Ct0.5 yield)". The section of a member that has failed ends in "damage" whatever its springs say.
std::string FormatSectionDamage(const SectionComponent& section, bool memberFailed = false);

/// The numbers of yielded and cracked springs: " MSS12(+Y3 -C2)". The springs of a member that failed by them end in
/// "damage": " MSS12(+Y6 -Y5 damage)".
std::string FormatShearSpringCounts(const IsolatorComponent& ring, bool memberFailed = false);

}  // namespace kovra::kv2
