#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/app_settings.h"
#include "formats/member_kinds.h"
#include "formats/model.h"

// The tables of the text results report that the result text window lists for a model.

namespace kovra::app {

/// A table that the window lists. The codes are those of the window's kind list and of `ResultTextKind`.
struct TextKind {
    std::uint32_t code{};
    std::string_view text;  ///< in the kind list
};

/// The kinds that the model has results of, in the list's order.
std::vector<TextKind> ListedKinds(const ModelHeader& header);
/// The rows of the kind's table: 0 when the model has none of its items.
std::int32_t ItemCount(const Model& model, std::uint32_t code);

/// Whether the binary results file holds the modes of any stage of the run.
bool HasModeRecords(const ModelHeader& header);
/// The member kind of a member table.
std::optional<MemberKind> ElementKindOf(ResultTextKind kind);
/// Mode periods and eccentricities have sections of their own.
bool HasOwnSections(ResultTextKind kind);

}  // namespace kovra::app
