#pragma once

// The HD names that members give for no HD: each belongs to one component of one member, and goes where its member
// goes.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/model.h"

namespace kovra::app {

/// A component's place in its record, and the name typed for it.
struct TypedHdName {
    std::int32_t component{};
    std::string name;
};

/// The name typed for a component of member `member` of its kind that names no HD; empty when it has none.
std::string_view UndeclaredHdName(const Model& model, MemberKind kind, std::int32_t member, std::int32_t component);

/// The same of a member that lies in the model's array of its kind, for the component at `place` in its record;
/// empty for any other record.
template <MemberRecord Member>
std::string_view UndeclaredHdAt(const Model& model, const Member& member, std::int32_t place) {
    std::string_view name;
    VisitMemberArray(model, KindOf<Member>(), [&](const auto& records) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(records[0])>, Member>) {
            const std::less<const Member*> before;
            if (records.empty() || before(&member, records.data()) || !before(&member, records.data() + records.size()))
                return;
            const auto index = static_cast<std::int32_t>(&member - records.data());
            name = UndeclaredHdName(model, KindOf<Member>(), index, place);
        }
    });
    return name;
}

template <MemberRecord Member>
std::string_view UndeclaredHdOf(const Model& model, const Member& member, const ComponentRef& component) {
    return UndeclaredHdAt(model, member, ComponentPlace(member, component));
}

/// Member `member` of `kind` gives these names for no HD, in the place of those that it gave.
void SetUndeclaredHds(Model& model, MemberKind kind, std::int32_t member, const std::vector<TypedHdName>& names);

/// After a member of `kind` has come in at `index`, the names of those behind it follow them.
void MakeRoomForUndeclaredHds(Model& model, MemberKind kind, std::int32_t index);
/// After `count` records of `kind` at `index` have gone, their names go, and those behind them follow them.
void RemoveUndeclaredHds(Model& model, MemberKind kind, std::int32_t index, std::int32_t count);

}  // namespace kovra::app
