#pragma once

// A bar of a model's own material section, "CD25 507": its area and, behind it, its diameter and its weight per
// length where these are not what the area gives, "JD25 506.7 25.4 0.0398". Without them a bar is round, of
// diameter 2·√(A/π), and weighs nothing of its own.

namespace kovra {

/// The diameter of a round bar of this area.
float RoundBarDiameter(float area);

/// Whether the diameter is the round bar's, as near as a change of units lets it be told: such a diameter is not
/// written, since the area gives it again.
bool IsRoundBarDiameter(float area, float diameter);

}  // namespace kovra
