#include "shared/names/member_names.h"

#include <fmt/format.h>

#include <algorithm>
#include <type_traits>
#include <vector>

#include "formats/member_kinds.h"
#include "shared/names/member_name_rules.h"
#include "shared/names/name_order.h"

namespace kovra {
namespace {

/// The node names of a member in a model without frames, as one kind joins them in a style.
template <MemberRecord Member>
std::string NodeList(const Model& model, const Member& member, NameStyle style) {
    const auto node = [&](int corner) { return model.nodes.at(member.nodes[corner]).Name(); };
    if constexpr (MemberOfKind<Member, WallRecord, ShearElementRecord>) {
        const bool commas = style == NameStyle::CommaFields;
        const bool blanks = style == NameStyle::BlankFields || (commas && MemberOfKind<Member, ShearElementRecord>);
        const char inEdge = blanks ? ' ' : '-';
        return node(0) + inEdge + node(1) + (blanks || commas ? ' ' : ',') + node(2) + inEdge + node(3);
    } else if constexpr (requires { Member::Flag::OneNode; }) {
        return member.flags.Has(Member::Flag::OneNode) ? node(0) : node(0) + '-' + node(1);
    } else {
        return node(0) + (style == NameStyle::BlankFields ? ' ' : '-') + node(1);
    }
}

/// The records of the member's kind.
template <MemberRecord Member>
const std::vector<Member>& RecordsOf(const Model& model) {
    const std::vector<Member>* found = nullptr;
    ForEachMemberArray(model, [&](const auto& records) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(records)>, std::vector<Member>>) found = &records;
    });
    return *found;
}

template <MemberRecord Member>
std::string NameWithoutFrames(const Model& model, const Member& member, NameStyle style) {
    const std::string nodes = NodeList(model, member, style);
    if (style == NameStyle::BlankFields) return member.name.Text() + ' ' + nodes;
    if (style == NameStyle::CommaFields) return member.name.Text() + ',' + nodes;
    return fmt::format("{} ({})", member.name.View(), nodes);
}

template <MemberRecord Member>
std::string Location(const Model& model, const Member& member, bool parenthesised) {
    return FormatFrameLocation(model, member.nodes.front(), member.nodes.back(), parenthesised);
}

/// Whether the two-node member joins a node of the grid to a node of its own name, which the reader of a source data
/// file takes for a member only under a name of its own.
template <MemberRecord Member>
bool JoinsGridToOwnName(const Model& model, const Member& member) {
    if constexpr (!MemberOfKind<Member, BeamRecord, ColumnRecord, LinkRecord, SpringRecord>) {
        return false;
    } else {
        if constexpr (requires { Member::Flag::OneNode; }) {
            if (member.flags.Has(Member::Flag::OneNode)) return false;
        }
        return model.nodes.at(member.nodes[0]).IsOnGrid() != model.nodes.at(member.nodes[1]).IsOnGrid();
    }
}

/// Whether a line of a source data file may name an unnamed member of the kind so without naming another: no member of
/// the kind has the name as its own, and no range of their names ("C40~C45") takes it in.
template <MemberRecord Member>
bool IsFreeForUnnamed(const Model& model, std::string_view name) {
    bool before = false;
    bool after = false;
    for (const Member& other : RecordsOf<Member>(model)) {
        if (other.name.Empty() || !IsMemberHead(other)) continue;
        if (other.name == name) return false;
        if (!FindNameDifference(name, other.name.View())) continue;
        (CompareNames(other.name.View(), name) < 0 ? before : after) = true;
    }
    return !(before && after);
}

/// The name that a line of a source data file gives the member: its own, or, for a member that the reader takes only
/// under a name, its automatic one; otherwise none. Where that would name another member too, a letter follows the
/// number ("C42A"): the numbers of unnamed members differ, so no two of them get the same name.
template <MemberRecord Member>
std::string WrittenName(const Model& model, const Member& member) {
    if (!member.name.Empty()) return member.name.Text();
    if (member.name.AutomaticNumber().empty() || !JoinsGridToOwnName(model, member)) return {};
    const std::string automatic = fmt::format("{}{}", InfoOf(KindOf(member)).prefix, member.name.AutomaticNumber());
    if (IsFreeForUnnamed<Member>(model, automatic) || automatic.size() >= MemberName::kMaxLength) return automatic;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string lettered = automatic + letter;
        if (letter != 'F' && IsFreeForUnnamed<Member>(model, lettered)) return lettered;
    }
    return automatic;
}

template <MemberRecord Member>
std::string NameWithFrames(const Model& model, const Member& member, NameStyle style) {
    const bool parenthesised = style == NameStyle::Plain || style == NameStyle::Listing;
    const bool commas = style == NameStyle::CommaFields;
    std::string name = style == NameStyle::BlankFields ? WrittenName(model, member) : member.name.Text();
    if (name.empty() && (parenthesised || commas)) {
        name = fmt::format("{}{}", InfoOf(KindOf(member)).prefix, member.name.AutomaticNumber());
    }
    if (!name.empty()) name += commas ? ',' : ' ';
    return name + Location(model, member, parenthesised);
}

template <MemberRecord Member>
std::string NameOf(const Model& model, const Member& member, NameStyle style) {
    const std::string word = std::string(InfoOf(KindOf(member)).word) + ' ';
    const bool hasFrames = !model.frames.empty();
    // Dampers take no loads, so no line of a source data file names one by its kind.
    if (style == NameStyle::SourceLine && !MemberOfKind<Member, DamperRecord>) {
        const std::string name = hasFrames ? WrittenName(model, member) : member.name.Text();
        return '\n' + word + (name.empty() ? Location(model, member, false) : name);
    }
    const std::string lead = style == NameStyle::Plain ? word : "\n";
    return lead + (hasFrames ? NameWithFrames(model, member, style) : NameWithoutFrames(model, member, style));
}

std::string DirectionField(Flags<DeviceFlag> flags, NameStyle style) {
    const bool reversed = flags.Has(DeviceFlag::Reversed);
    const std::string direction = (reversed ? "-" : "") + DeviceDirectionText(flags);
    if (style != NameStyle::CommaFields) return ' ' + direction;
    return reversed ? ",(" + direction + ')' : ',' + direction;
}

}  // namespace

std::string BeamName(const Model& model, const BeamRecord& beam, NameStyle style) {
    return NameOf(model, beam, style);
}

std::string ColumnName(const Model& model, const ColumnRecord& column, NameStyle style) {
    return NameOf(model, column, style);
}

std::string WallName(const Model& model, const WallRecord& wall, NameStyle style) {
    return NameOf(model, wall, style);
}

std::string ShearElementName(const Model& model, const ShearElementRecord& element, NameStyle style) {
    return NameOf(model, element, style);
}

std::string LinkName(const Model& model, const LinkRecord& link, NameStyle style) {
    return NameOf(model, link, style);
}

std::string IsolatorName(const Model& model, const IsolatorRecord& isolator, NameStyle style) {
    return NameOf(model, isolator, style);
}

std::string SpringName(const Model& model, const SpringRecord& spring, NameStyle style) {
    return NameOf(model, spring, style) + DirectionField(spring.flags, style);
}

std::string DamperName(const Model& model, const DamperRecord& damper, NameStyle style) {
    return NameOf(model, damper, style) + DirectionField(damper.flags, style);
}

std::string PanelName(const Model& model, std::int32_t panel) {
    return fmt::format("P{}({})", panel + 1, NodeName(model, model.panels.at(panel).node));
}

std::string DeviceDirectionText(Flags<DeviceFlag> flags) {
    const char kind = flags.Has(DeviceFlag::AcrossLine) ? 'S' : flags.HasAny(DeviceFlag::Translational) ? 'T' : 'R';
    if (flags.HasAny(DeviceFlag::LineDirections)) return {kind, 'N'};
    if (flags.HasAny({DeviceFlag::TX, DeviceFlag::RX})) return {kind, 'X'};
    return {kind, flags.HasAny({DeviceFlag::TY, DeviceFlag::RY}) ? 'Y' : 'Z'};
}

std::int32_t CountDamperSubElements(std::span<const DamperRecord> dampers, std::int32_t records) {
    const auto first = dampers.first(std::clamp<std::ptrdiff_t>(records, 0, std::ssize(dampers)));
    return static_cast<std::int32_t>(std::ssize(first) - std::ranges::count_if(first, &DamperRecord::IsSubElement));
}

std::int32_t DamperSubElementIndex(std::span<const DamperRecord> dampers, std::int32_t number) {
    std::int32_t index = 0;
    for (std::int32_t begun = 0; index < std::ssize(dampers); ++index) {
        if (!dampers[index].IsSubElement() && ++begun > number) break;
    }
    return index;
}

}  // namespace kovra
