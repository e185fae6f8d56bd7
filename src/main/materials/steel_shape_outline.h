#pragma once

#include <utility>
#include <vector>

namespace kovra::app {

/// The outline of a rolled shape in its own units: one polygon, or two (D) or four (Q) mirrored ones.
std::vector<std::vector<std::pair<double, double>>> SteelShapeOutline(char letter, double B, double H, double tf,
                                                                      double tw, double r);

}  // namespace kovra::app
