#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/member_kinds.h"
#include "formats/model.h"
#include "shared/geometry/location_selector.h"

namespace kovra::kv1 {

/// None for loads on nodes and floors.
constexpr std::optional<MemberKind> MemberKindOfLoad(LoadTarget kind) {
    return MemberKindOfLoadLetter(static_cast<char>(kind));
}

struct MemberSelection {
    std::vector<int> members;  ///< ascending; empty when the text names none, or names one wrongly
    std::string_view rest;     ///< behind the names, if the members were called by names; else the whole text
};

/// Finds the members that a load line names: by their names ("B1 B4~B9"), by a grid location in a model with frames
/// (members without a name of their own), or by their numbers in a model that numbers its nodes ("1 4~9@2").
class MemberSelector {
public:
    explicit MemberSelector(const StructureIndex& index) : index_(index) {}

    /// `text` is what follows the keyword of the kind.
    MemberSelection Select(MemberKind kind, std::string_view text);

private:
    /// The members of one kind, as far as they are told apart.
    struct Directory {
        std::vector<std::string_view> names;
        std::unordered_map<std::string_view, int> byName;
        std::vector<std::vector<int>> nodes;
        std::unordered_multimap<int, int> unnamedByFirstNode;
    };

    const Directory& DirectoryOf(MemberKind kind);
    MemberSelection ByNames(MemberKind kind, std::string_view text);
    std::vector<int> ByLocation(MemberKind kind, const LocationSelector& location);
    std::vector<int> ByEnds(MemberKind kind, NodePair ends);
    std::optional<MemberSelection> ByPlace(MemberKind kind, std::string_view text);

    const StructureIndex& index_;
    MemberKindArray<std::optional<Directory>> directories_;
};

}  // namespace kovra::kv1
