#pragma once

#include <string>
#include <string_view>

#include "formats/dofs.h"

namespace kovra {

/// "ND" for none, "TDOF", "RDOF", "5DOF" or "6DOF", else the components run together: "TXTY".
std::string DofSetText(DofSet dofs);

/// The text of one component, "TY", or "ND" for none. With a `bracket` it stands in parentheses behind that
/// character: 'U' gives "U(TY)" and '(' gives "(TY)".
std::string DofText(DofSet dof, char bracket = 0);

/// The components named anywhere in a text, in capitals: "TX" ... "RZ", "TDOF", "RDOF", "PDOF", "5DOF", "6DOF".
DofSet ParseDofMask(std::string_view text);

}  // namespace kovra
