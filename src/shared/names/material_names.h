#pragma once

#include <cstddef>
#include <string_view>

// The IDs of materials, reinforcing bars and rolled shapes, as the reader of the source data file finds them in a
// line and as the editors of the material table give them. An editor gives only IDs that the reader takes whole.
//
//   material     C (concrete) or S (steel), then '-', a digit or M, then letters, digits and '-'   C-30, S0-0240
//   rebar        C, J, U, V or W, then D, d or '#', then digits                                    CD25, Cd16, U#5
//   rolled shape a capital other than S, then C, D, H, I, L or Q (the shape), then letters,
//                digits and '-'                                                                    CH100, BL90x9

namespace kovra {

inline constexpr std::size_t kMaterialIdLength = 8;
inline constexpr std::size_t kRebarIdLength = 7;
inline constexpr std::size_t kSteelShapeNameLength = 11;

/// The run of letters, digits and '-' that the text begins with.
std::string_view LeadingName(std::string_view text);

/// Whether the text begins with C or S and then '-', a digit or M.
bool StartsWithMaterialId(std::string_view text);
/// The ID at the very start of the text: C, J, U, V or W, then D, d or '#', then digits. Empty if there is none.
std::string_view LeadingRebarId(std::string_view text);
/// Whether the text begins with a capital other than S and then the letter of a rolled shape.
bool StartsWithSteelShapeId(std::string_view text);

/// Whether an editor may give the ID to a material of the kind (kConcreteLetter or kSteelLetter): at least three
/// characters, at most `kMaterialIdLength`.
bool IsValidMaterialId(std::string_view id, char kindLetter);
/// At most `kRebarIdLength` characters, so at most five digits.
bool IsValidRebarId(std::string_view id);
/// At least three characters, at most `kSteelShapeNameLength`.
bool IsValidSteelShapeName(std::string_view name);

}  // namespace kovra
