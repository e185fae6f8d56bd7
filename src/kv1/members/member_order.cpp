/*
 * Sorts members by their place on the frame grid and gives numbers to those without a name.
 * Sorting compares a key of four integers that is built from one node of each member. Numbering
 * follows the positions in the member arrays, so `ArrangeMembers` has to run before `NameMembers`
 * if the numbers are to follow the sorted order. Given names are checked for duplicates within
 * each kind.
 */
#include "kv1/members/member_order.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>
#include <unordered_set>

#include "formats/member_kinds.h"
#include "shared/names/member_name_rules.h"
#include "shared/names/member_names.h"

namespace kovra::kv1 {
namespace {

/// A group, then three grid lines from the slowest to the fastest.
using OrderKey = std::array<std::int32_t, 4>;
// Group 2 with zeros behind it, which is greater than any key of groups 0 and 1. All members with
// this key are equal, so the stable sort leaves them in their order.
constexpr OrderKey kLast{2};

// Beams along X precede all beams along Y, whatever their frames, because the group is compared
// first. Within a group they go frame by frame, then floor by floor, then along the frame. Only
// end 1 is looked at, and a beam with neither flag goes last.
OrderKey KeyOf(const Model& model, const BeamRecord& beam) {
    const NodeRecord& node = model.nodes[beam.nodes[kEnd1]];
    if (!node.IsOnGrid()) return kLast;
    if (beam.flags.Has(BeamFlag::AlongX)) return {0, node.yFrame, node.floor, node.xFrame};
    return beam.flags.Has(BeamFlag::AlongY) ? OrderKey{1, node.xFrame, node.floor, node.yFrame} : kLast;
}

OrderKey KeyOf(const Model& model, const ColumnRecord& column) {
    const NodeRecord& node = model.nodes[column.nodes[kEnd1]];
    return node.IsOnGrid() ? OrderKey{0, node.xFrame, node.yFrame, node.floor} : kLast;
}

// Unlike a beam, a wall without the Y flag is not put last but sorted with the walls in the Y
// frames.
OrderKey KeyOf(const Model& model, const WallRecord& wall) {
    const NodeRecord& node = model.nodes[wall.nodes[kUpperLeft]];
    if (!node.IsOnGrid()) return kLast;
    if (wall.flags.Has(WallFlag::AlongY)) return {1, node.xFrame, node.yFrame, node.floor};
    return {0, node.yFrame, node.xFrame, node.floor};
}

// The floor changes slowest here, so these elements are ordered story by story.
OrderKey KeyOf(const Model& model, const ShearElementRecord& element) {
    const NodeRecord& node = model.nodes[element.nodes[kUpperLeft]];
    return node.IsOnGrid() ? OrderKey{0, node.floor, node.yFrame, node.xFrame} : kLast;
}

template <MemberRecord Member>
void Arrange(const Model& model, std::vector<Member>& members) {
    // The keys are compared element by element from the front, which is why the slowest grid line
    // stands first in them.
    std::ranges::stable_sort(members, {}, [&](const Member& member) { return KeyOf(model, member); });
}

/// A name as one number, its characters as the digits of base 256. A name holds no zero byte, so that no two names
/// have the same number.
std::uint64_t NameNumber(std::string_view name) {
    static_assert(MemberName::kMaxLength <= sizeof(std::uint64_t));
    std::uint64_t number = 0;
    // The cast keeps characters above 127 from being sign-extended over the digits before them.
    // "B1" gives 66 * 256 + 49 = 16945.
    for (char c : name) number = number << 8 | static_cast<unsigned char>(c);
    return number;
}

class NameCheck {
public:
    NameCheck(MessageLog& log, std::size_t count) : log_(log) { names_.reserve(count); }

    void Add(const MemberName& name) {
        // The first holder of a name passes silently and each later one is reported, so three
        // equal names give two messages.
        if (!names_.insert(NameNumber(name.View())).second) {
            log_.PrintMessage(Kv1Message::ElementNameNotUnique, name.View());
        }
    }

private:
    MessageLog& log_;
    std::unordered_set<std::uint64_t> names_;
};

template <MemberRecord Member>
void NameKind(const Model& model, std::vector<Member>& members,
              std::string (*describe)(const Model&, const Member&, NameStyle), MessageLog& log) {
    NameCheck names(log, members.size());
    std::set<MemberPlace> unnamedPlaces;
    int number = 0;
    for (Member& member : members) {
        // Compiled for dampers only. Sub-elements are skipped before the count goes up, so they
        // take no number and are not checked.
        if constexpr (MemberOfKind<Member, DamperRecord>) {
            if (member.IsSubElement()) continue;
        }
        // Named members use up a number too: if the second of three members has a name, the other
        // two get 1 and 3.
        ++number;
        if (!member.name.Empty()) {
            names.Add(member.name);
            continue;
        }
        GiveNumberedName(model, member, number);
        if (!model.frames.empty()) {
            // The first unnamed member at a place is accepted, and further ones are reported but
            // keep their numbers. Without frames no places are compared.
            if (unnamedPlaces.insert(PlaceOf(member)).second) continue;
            log.PrintMessage(Kv1Message::OverlappingElement, describe(model, member, NameStyle::Plain));
        }
    }
}

// For kinds whose members are not numbered here; it only looks for names given twice.
template <MemberRecord Member>
void CheckNames(const std::vector<Member>& members, MessageLog& log) {
    NameCheck names(log, members.size());
    for (const Member& member : members) names.Add(member.name);
}

}  // namespace

// A name has seven characters, so behind a prefix of two the numbers from 100,000 on are a letter and four
// hexadecimal digits.
std::string NumberedName(std::string_view prefix, int number) {
    constexpr int kFirstLettered = 100'000;
    constexpr int kNamesPerLetter = 65'535;
    constexpr std::string_view kLetters = "abcdefghijkmnxyz";
    // One letter and six digits still fill just seven characters, so a prefix of one letter stays
    // decimal.
    if (prefix.size() == 1 || number < kFirstLettered) return fmt::format("{}{}", prefix, number);
    const int beyond = number - kFirstLettered;
    // Each letter covers 65,535 numbers, from 0000 to fffe. Behind two letters, 100,000 becomes
    // a0000 and 165,536 becomes b0001. From 1,148,560 on the 16 letters are used up and `at`
    // throws.
    return fmt::format("{}{}{:04x}", prefix, kLetters.at(beyond / kNamesPerLetter), beyond % kNamesPerLetter);
}

void ArrangeMembers(Model& model, const RunFlags& flags) {
    if (model.frames.empty()) return;
    if (flags.arrangeBeams) Arrange(model, model.beams);
    if (flags.arrangeColumns) Arrange(model, model.columns);
    if (flags.arrangeWalls) Arrange(model, model.walls);
    if (flags.arrangeShearElements) Arrange(model, model.shearElements);
}

// Each kind is counted from 1 and checked on its own, so a beam and a column may have the same
// name.
void NameMembers(Model& model, MessageLog& log) {
    NameKind(model, model.beams, BeamName, log);
    NameKind(model, model.columns, ColumnName, log);
    NameKind(model, model.walls, WallName, log);
    NameKind(model, model.shearElements, ShearElementName, log);
    NameKind(model, model.links, LinkName, log);
    CheckNames(model.cables, log);
    NameKind(model, model.springs, SpringName, log);
    NameKind(model, model.isolators, IsolatorName, log);
    NameKind(model, model.dampers, DamperName, log);
    CheckNames(model.toggles, log);
}

}  // namespace kovra::kv1
