#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/load_entries.h"

// The loads that a line gives as groups of values in brackets.

namespace kovra::kv1 {

struct LoadTerms {
    std::vector<LoadEntry> entries;
    std::vector<std::string> malformed;  ///< the word that begins each group that was left out
};

/// Whether the text begins with the type letter and the direction letter of a load along a member.
bool BeginsLoadTerm(std::string_view text);

/// The loads along a member, such as "CZ(2 -5)" and "Lx(0 3 0)", in the order of the line.
LoadTerms ParseMemberLoadTerms(std::string_view line);

/// The "area(" groups of a node line, then its "line(" groups. They always act downwards.
LoadTerms ParseNodeDistributedLoads(std::string_view line);

}  // namespace kovra::kv1
