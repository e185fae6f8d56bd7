/*
 * Keeps the names in one list on the model, keyed by kind, member index and component. A member's
 * insertion or removal must be matched here, or names pass to other members.
 */
#include "main/model/undeclared_hds.h"

#include <algorithm>

namespace kovra::app {

std::string_view UndeclaredHdName(const Model& model, MemberKind kind, std::int32_t member, std::int32_t component) {
    const auto found = std::ranges::find_if(model.undeclaredHds, [&](const UndeclaredHd& hd) {
        return hd.kind == kind && hd.member == member && hd.component == component;
    });
    // The view refers to the stored name, so don't keep it across changes to the list.
    return found != model.undeclaredHds.end() ? std::string_view(found->name) : std::string_view();
}

void SetUndeclaredHds(Model& model, MemberKind kind, std::int32_t member, const std::vector<TypedHdName>& names) {
    std::erase_if(model.undeclaredHds, [&](const UndeclaredHd& hd) { return hd.kind == kind && hd.member == member; });
    for (const TypedHdName& typed : names) model.undeclaredHds.push_back({kind, member, typed.component, typed.name});
}

void MakeRoomForUndeclaredHds(Model& model, MemberKind kind, std::int32_t index) {
    for (UndeclaredHd& hd : model.undeclaredHds) {
        if (hd.kind == kind && hd.member >= index) ++hd.member;
    }
}

void RemoveUndeclaredHds(Model& model, MemberKind kind, std::int32_t index, std::int32_t count) {
    std::erase_if(model.undeclaredHds, [&](const UndeclaredHd& hd) {
        return hd.kind == kind && hd.member >= index && hd.member < index + count;
    });
    // Shifting comes after erasing: with index 2 and count 3, names of 2 to 4 go, then 5 becomes
    // 2; shifted first, it would go too.
    for (UndeclaredHd& hd : model.undeclaredHds) {
        if (hd.kind == kind && hd.member >= index + count) hd.member -= count;
    }
}

}  // namespace kovra::app
