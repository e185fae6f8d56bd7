#pragma once

#include <cstddef>
#include <string_view>

// The name of a member section: S, a capital other than E, L, M, P, S and U (those begin the names of members,
// materials and HD), then letters, digits and '-'. "SQUARE" is a shape's keyword, never a name.
namespace kovra {

inline constexpr std::size_t kSectionNameLength = 9;

/// The name that a line of the section part begins with, if it is a section's.
std::string_view LeadingSectionName(std::string_view line);

/// Whether an editor may give the name: the reader takes it whole, and it fits.
bool IsValidSectionName(std::string_view name);

}  // namespace kovra
