#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/member_kinds.h"

namespace kovra {

/// An HD name that a member gives one of its components and that no record of the HD table has. The member is kept
/// incomplete with the name as it was typed, and its line in the source data file names that HD, so that KV1 leaves
/// the member out until the name is mended or the record made. The binary data file has no place for it.
struct UndeclaredHd {
    MemberKind kind{};
    std::int32_t member{};     ///< index among the members of its kind
    std::int32_t component{};  ///< `ComponentPlace` of the component in its member's record
    std::string name;

    bool operator==(const UndeclaredHd&) const = default;
};

/// Where a component's reference lies in its member's record, which tells the components of a member apart.
template <MemberRecord Member>
std::int32_t ComponentPlace(const Member& member, const ComponentRef& component) {
    return static_cast<std::int32_t>(reinterpret_cast<const std::byte*>(&component) -
                                     reinterpret_cast<const std::byte*>(&member));
}

}  // namespace kovra
