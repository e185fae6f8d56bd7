#pragma once

// The table of member kinds, and the visitors of what a member refers to. A visitor hands over each reference as it
// is stored: `std::int32_t&` of a mutable member, so that one loop serves for checking, searching and renumbering.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "formats/data_kinds.h"
#include "formats/element_data.h"
#include "formats/enum_array.h"
#include "formats/header_flags.h"
#include "formats/member_records.h"

namespace kovra {

/// In the order of the arrays in a model.
enum class MemberKind { Beam, Column, Wall, ShearElement, Link, Cable, Spring, Isolator, Damper, Toggle, Panel };
inline constexpr std::size_t kMemberKindCount = 11;

template <typename Value>
using MemberKindArray = EnumArray<MemberKind, Value, kMemberKindCount>;

/// No kind may have more members.
inline constexpr std::int32_t kMaxMembersOfKind = 999'999;

struct MemberKindInfo {
    MemberKind kind;
    std::string_view word;    ///< in messages: "shear element"
    std::string_view prefix;  ///< what its names begin with; a beam's may also begin with "G"
    char loadLetter;          ///< of its static loads; 0: it takes none
    std::size_t recordSize;
    int nodeCount;  ///< 0: varies from member to member
    DataKind dataKind;
    OutputFlag outputSelected;  ///< the members marked "/o" are output
    OutputFlag outputAll;
};

// clang-format off
inline constexpr std::array<MemberKindInfo, kMemberKindCount> kMemberKinds{{
    {MemberKind::Beam, "beam", "B", 'B', sizeof(BeamRecord), 2,
     DataKind::Beam, OutputFlag::SelectedBeams, OutputFlag::AllBeams},
    {MemberKind::Column, "column", "C", 'C', sizeof(ColumnRecord), 2,
     DataKind::Column, OutputFlag::SelectedColumns, OutputFlag::AllColumns},
    {MemberKind::Wall, "wall", "W", 'W', sizeof(WallRecord), 4,
     DataKind::Wall, OutputFlag::SelectedWalls, OutputFlag::AllWalls},
    {MemberKind::ShearElement, "shear element", "SE", 'E', sizeof(ShearElementRecord), 4,
     DataKind::ShearElement, OutputFlag::SelectedShearElements, OutputFlag::AllShearElements},
    {MemberKind::Link, "link", "L", 'L', sizeof(LinkRecord), 2,
     DataKind::Link, OutputFlag::SelectedLinks, OutputFlag::AllLinks},
    {MemberKind::Cable, "cable", "A", 'A', sizeof(CableRecord), 0,
     DataKind::Cable, OutputFlag::SelectedCables, OutputFlag::AllCables},
    {MemberKind::Spring, "spring", "SP", 'S', sizeof(SpringRecord), 2,
     DataKind::Spring, OutputFlag::SelectedSprings, OutputFlag::AllSprings},
    {MemberKind::Isolator, "isolator", "I", 'I', sizeof(IsolatorRecord), 2,
     DataKind::Isolator, OutputFlag::SelectedIsolators, OutputFlag::AllIsolators},
    {MemberKind::Damper, "damper", "D", 0, sizeof(DamperRecord), 2,
     DataKind::Damper, OutputFlag::SelectedDampers, OutputFlag::AllDampers},
    {MemberKind::Toggle, "toggle", "T", 0, sizeof(ToggleRecord), 3,
     DataKind::Toggle, OutputFlag::SelectedDampers, OutputFlag::AllDampers},
    {MemberKind::Panel, "panel", "P", 0, sizeof(PanelRecord), 1,
     DataKind::Panel, OutputFlag::SelectedPanels, OutputFlag::AllPanels},
}};
// clang-format on

constexpr const MemberKindInfo& InfoOf(MemberKind kind) {
    return kMemberKinds[static_cast<std::size_t>(kind)];
}

constexpr std::optional<MemberKind> MemberKindOf(DataKind dataKind) {
    for (const MemberKindInfo& info : kMemberKinds) {
        if (info.dataKind == dataKind) return info.kind;
    }
    return std::nullopt;
}

constexpr std::optional<MemberKind> MemberKindOfLoadLetter(char letter) {
    for (const MemberKindInfo& info : kMemberKinds) {
        if (letter != 0 && info.loadLetter == letter) return info.kind;
    }
    return std::nullopt;
}

template <MemberRecord Member>
constexpr MemberKind KindOf() {
    if (MemberOfKind<Member, BeamRecord>) return MemberKind::Beam;
    if (MemberOfKind<Member, ColumnRecord>) return MemberKind::Column;
    if (MemberOfKind<Member, WallRecord>) return MemberKind::Wall;
    if (MemberOfKind<Member, ShearElementRecord>) return MemberKind::ShearElement;
    if (MemberOfKind<Member, LinkRecord>) return MemberKind::Link;
    if (MemberOfKind<Member, CableRecord>) return MemberKind::Cable;
    if (MemberOfKind<Member, SpringRecord>) return MemberKind::Spring;
    if (MemberOfKind<Member, IsolatorRecord>) return MemberKind::Isolator;
    if (MemberOfKind<Member, DamperRecord>) return MemberKind::Damper;
    return MemberOfKind<Member, ToggleRecord> ? MemberKind::Toggle : MemberKind::Panel;
}

template <MemberRecord Member>
constexpr MemberKind KindOf(const Member&) {
    return KindOf<Member>();
}

/// `visit(records)` for the array of each kind of a model, in the order of `MemberKind`.
template <typename Members, typename Visit>
void ForEachMemberArray(Members& model, Visit&& visit) {
    visit(model.beams);
    visit(model.columns);
    visit(model.walls);
    visit(model.shearElements);
    visit(model.links);
    visit(model.cables);
    visit(model.springs);
    visit(model.isolators);
    visit(model.dampers);
    visit(model.toggles);
    visit(model.panels);
}

/// `visit(records)` for the array of one kind.
template <typename Members, typename Visit>
void VisitMemberArray(Members& model, MemberKind kind, Visit&& visit) {
    ForEachMemberArray(model, [&](auto& records) {
        if (KindOf<decltype(records[0])>() == kind) visit(records);
    });
}

/// `visit(member)` for every record of a model, the `SubElement` records of dampers included.
template <typename Members, typename Visit>
void ForEachMember(Members& model, Visit&& visit) {
    ForEachMemberArray(model, [&](auto& records) {
        for (auto& member : records) visit(member);
    });
}

/// `visit(node index)` for every node of a member, a wall's mid nodes included. The `SubElement` records of a damper
/// have none of their own.
template <MemberRecord Member, typename Block, typename Visit>
void ForEachNodeRef(Member& member, Block& elementData, Visit&& visit) {
    if constexpr (MemberOfKind<Member, PanelRecord>) {
        visit(member.node);
    } else if constexpr (MemberOfKind<Member, CableRecord>) {
        for (auto& node : elementData.CableNodes(member)) visit(node);
    } else {
        if constexpr (MemberOfKind<Member, DamperRecord>) {
            if (member.IsSubElement()) return;
        }
        for (auto& node : member.nodes) visit(node);
        if constexpr (MemberOfKind<Member, WallRecord>) {
            for (auto& node : elementData.MidNodes(member)) visit(node);
        }
    }
}

/// `visit(section offset)` for every section reference of a member, those that are 0 included.
template <MemberRecord Member, typename Visit>
void ForEachSectionRef(Member& member, Visit&& visit) {
    if constexpr (requires { member.sections; }) {
        for (auto& section : member.sections) visit(section);
    } else if constexpr (requires { member.section; }) {
        visit(member.section);
    }
}

// `ForEachComponent(member, visit)` calls `visit(ComponentRef)` for every component that the member's flags give it.
// Its `hd` may still be 0. Words that hold something else under these flags are left out.

void ForEachComponent(MemberOfKind<BeamRecord> auto& beam, auto&& visit) {
    if (beam.flags.HasAny(BeamFlag::Flexural)) {
        for (auto& spring : beam.flexural) visit(spring);
    }
    if (beam.flags.Has(BeamFlag::Shear)) visit(beam.shear);
    if (beam.flags.Has(BeamFlag::Axial)) visit(beam.axial);
    if (beam.flags.Has(BeamFlag::Torsion)) visit(beam.torsion);
}

void ForEachComponent(MemberOfKind<ColumnRecord> auto& column, auto&& visit) {
    if (column.flags.Has(ColumnFlag::Torsion)) visit(column.torsion);
    for (int end : kBothEnds) {
        if (column.flags.Has(ColumnFlag::MultiSpring)) {
            visit(column.Section(end));
            continue;
        }
        for (int plane : kBothPlanes) {
            if (column.HasPlane(plane)) visit(column.Flexural(plane, end));
        }
    }
    if (column.flags.Has(ColumnFlag::BiaxialShear)) {
        visit(column.BiaxialShear());
    } else if (column.flags.Has(ColumnFlag::UniaxialShear)) {
        for (int plane : kBothPlanes) {
            if (column.HasPlane(plane)) visit(column.shear[plane]);
        }
    }
    if (column.flags.Has(ColumnFlag::Axial)) visit(column.axial);
}

void ForEachComponent(MemberOfKind<WallRecord> auto& wall, auto&& visit) {
    for (auto& spring : wall.flexural) visit(spring);
    visit(wall.shear);
    if (!wall.flags.Has(WallFlag::MultiSpring)) visit(wall.axial);
}

void ForEachComponent(MemberOfKind<ShearElementRecord> auto& element, auto&& visit) {
    for (int pair : kBothPairs) {
        visit(element.shear[pair]);
        if (element.flags.Has(AxialSpringFlag(pair))) visit(element.Axial(pair));
    }
}

void ForEachComponent(MemberOfKind<LinkRecord, CableRecord> auto& member, auto&& visit) {
    visit(member.axial);
}

void ForEachComponent(MemberOfKind<SpringRecord> auto& spring, auto&& visit) {
    visit(spring.spring);
}

void ForEachComponent(MemberOfKind<IsolatorRecord> auto& isolator, auto&& visit) {
    visit(isolator.axial);
    visit(isolator.shear);
}

void ForEachComponent(MemberOfKind<DamperRecord> auto& damper, auto&& visit) {
    switch (damper.Type()) {
        case DamperType::Dashpot:
        case DamperType::Mass: visit(damper.dashpot); break;
        case DamperType::Spring:
        case DamperType::Composite:
        case DamperType::MultiDirection: visit(damper.spring); break;
        case DamperType::Maxwell:
        case DamperType::Voigt:
            visit(damper.dashpot);
            visit(damper.spring);
            break;
    }
}

/// Arm 2 is left out: it has a state, but no HD reference of its own.
void ForEachComponent(MemberOfKind<ToggleRecord> auto& toggle, auto&& visit) {
    visit(toggle.dashpot);
    if (toggle.flags.HasAny(ToggleFlag::Spring)) visit(toggle.spring);
    visit(toggle.arm1);
    if (toggle.HasInnerLink()) visit(toggle.joint);
}

void ForEachComponent(MemberOfKind<PanelRecord> auto& panel, auto&& visit) {
    for (auto& spring : panel.shear) visit(spring);
}

/// `visit(HD offset)` for every HD reference of a member that is not 0.
template <MemberRecord Member, typename Visit>
void ForEachHdRef(Member& member, Visit&& visit) {
    ForEachComponent(member, [&](auto& component) {
        if (component.hd != 0) visit(component.hd);
    });
}

/// Whether a component of the member has no HD.
template <MemberRecord Member>
bool LacksAnyHd(const Member& member) {
    bool lacks = false;
    ForEachComponent(member, [&](const ComponentRef& component) { lacks |= component.hd == 0; });
    return lacks;
}

/// The local coordinate system that a member refers to; 0 for none.
template <MemberRecord Member>
std::int32_t CoordSystemOf(const Member& member, const ElementDataBlock& elementData) {
    if constexpr (DeviceRecord<Member>) {
        return elementData.CoordSystem(member);
    } else if constexpr (MemberOfKind<Member, PanelRecord>) {
        return member.coordSystem;
    } else {
        return 0;
    }
}

/// Renumbers the reference of a member that has one.
template <MemberRecord Member>
void SetCoordSystem(Member& member, ElementDataBlock& elementData, std::int32_t system) {
    if constexpr (DeviceRecord<Member>) {
        DeviceData data = elementData.Read(member);
        data.coordSystem = system;
        elementData.Write(member, data);
    } else if constexpr (MemberOfKind<Member, PanelRecord>) {
        member.coordSystem = static_cast<std::uint16_t>(system);
    }
}

/// Releases a member's entry in the element data and moves the references to the entries behind it. The member itself
/// is to be removed or replaced next.
template <typename Members, MemberRecord Member>
void RemoveElementData(Members& model, const Member& member) {
    if constexpr (requires { member.elementDataOffset; }) {
        const auto length = static_cast<std::int32_t>(ElementDataLength(member));
        if (length == 0) return;
        const std::int32_t offset = member.elementDataOffset;
        model.elementData.Erase(offset, length);
        ForEachMember(model, [&](auto& other) {
            if constexpr (requires { other.elementDataOffset; }) {
                if (other.elementDataOffset > offset) SetElementDataOffset(other, other.elementDataOffset - length);
            }
        });
    }
}

/// Puts a changed member and its element data in the place of `stored`, a record of the model.
template <typename Members, MemberRecord Member>
void ReplaceMember(Members& model, Member& stored, Member changed, const ElementDataOf<Member>& data) {
    if constexpr (requires { stored.elementDataOffset; }) {
        if (ElementDataLength(changed) == ElementDataLength(stored)) {
            SetElementDataOffset(changed, stored.elementDataOffset);
            model.elementData.Write(changed, data);
        } else {
            RemoveElementData(model, stored);
            model.elementData.Append(changed, data);
        }
    }
    stored = changed;
}

}  // namespace kovra
