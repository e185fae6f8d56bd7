/*
 * Tests whether the offsets that members hold into the state memory can be followed. The first
 * entry point passes over members whose states are not in use, then matches each component's HD to
 * the kind its place takes and its state to the bounds of the memory; states outside the
 * components have an overload for each member kind that has them. The second compares the word at
 * each state with the component's HD offset and tests no bounds itself, so it may run only on a
 * block that passed the first.
 */
#include "formats/member_state_check.h"

#include <algorithm>
#include <iterator>

#include "formats/hd/hd_state_memory.h"
#include "formats/member_kinds.h"

namespace kovra {
namespace {

// The component is recognised by its address, so it must be the reference that `ForEachComponent`
// hands over; a copy would match nothing and pass for uniaxial.
HdKind KindTakenBy(const ColumnRecord& column, const ComponentRef& component) {
    const bool isEnd = &component == &column.Section(kEnd1) || &component == &column.Section(kEnd2);
    if (isEnd && column.flags.Has(ColumnFlag::MultiSpring)) return HdKind::MultiSpring;
    const bool isRing = &component == &column.BiaxialShear() && column.flags.Has(ColumnFlag::BiaxialShear);
    return isRing ? HdKind::ShearSprings : HdKind::Uniaxial;
}

HdKind KindTakenBy(const WallRecord& wall, const ComponentRef& component) {
    // A multi-spring wall is visited without its axial component, so whatever is not the shear
    // spring is an end section.
    const bool isSection = wall.flags.Has(WallFlag::MultiSpring) && &component != &wall.shear;
    return isSection ? HdKind::MultiSpring : HdKind::Uniaxial;
}

HdKind KindTakenBy(const IsolatorRecord& isolator, const ComponentRef& component) {
    return &component == &isolator.shear ? HdKind::ShearSprings : HdKind::Uniaxial;
}

// Taken by the other member kinds: for an exact match, overload resolution prefers the plain
// functions above to this template.
HdKind KindTakenBy(const auto&, const ComponentRef&) {
    return HdKind::Uniaxial;
}

/// Whether some pass reads the member's states. The rules advance those of an active member; the element tables and
/// the damage report show every member that is not faulty, switched off or not, and a switched-off shear element with
/// side results still works them out. A damper that could not be linked is switched off with no HD and no states.
template <MemberRecord Member>
bool HasStatesInUse(const Member& member) {
    // `IsFaulty` is false for every damper, so a switched-off one has to be judged by its HDs; a
    // single linked component is enough.
    if constexpr (MemberOfKind<Member, DamperRecord>) {
        if (IsActive(member)) return true;
        bool linked = false;
        ForEachComponent(member, [&](const ComponentRef& component) { linked |= component.hd != kNoHd; });
        return linked;
    } else {
        return !IsFaulty(member);
    }
}

class StateChecker {
public:
    explicit StateChecker(const DataBlock& block) : block_(block) {}

    template <MemberRecord Member>
    bool IsSound(const Member& member) const {
        bool sound = true;
        ForEachComponent(member, [&](const ComponentRef& component) {
            const HdKind kind = KindTakenBy(member, component);
            // No HD makes a uniaxial spring elastic; a ring or a multi-spring section cannot do without its HD.
            if (component.hd == kNoHd) {
                sound = sound && kind == HdKind::Uniaxial;
                return;
            }
            // The kind is compared before the state, whose length is derived from the HD. `At`
            // relies on HD references that have already been checked.
            sound =
                sound && block_.hdTable.At(component.hd).Kind() == kind && HoldsStateOf(component.hd, component.state);
        });
        // Comes last, so that a ring's spring model is looked up only once its HD is known to be
        // of the ring kind.
        return sound && HoldsFurtherStates(member);
    }

private:
    bool Holds(std::int64_t offset, std::size_t bytes) const {
        return HoldsRecords<float>(block_.hdStates, offset, bytes / sizeof(float));
    }
    bool HoldsStateOf(std::int32_t hd, std::int32_t offset) const {
        return hd == kNoHd || Holds(offset, StateBytes(block_.hdTable.At(hd)));
    }
    bool HoldsBlock(PlainBlockKind kind, std::int64_t offset) const { return Holds(offset, PlainBlockBytes(kind)); }
    // The block ends where the component's state begins. The subtraction is done in 64 bits: state
    // 8 with a block of 24 bytes gives -16, which is left to `Holds` to judge.
    bool HoldsBlockBefore(PlainBlockKind kind, const ComponentRef& component) const {
        return component.hd == kNoHd || HoldsBlock(kind, std::int64_t{component.state} - PlainBlockBytes(kind));
    }
    bool HoldsRingSpring(const ComponentRef& ring, std::int32_t offset) const {
        return ring.hd == kNoHd || Holds(offset, CatalogueEntry(block_.hdTable.At(ring.hd).SpringModel()).stateBytes);
    }

    bool HoldsFurtherStates(const ColumnRecord& column) const {
        return !column.flags.Has(ColumnFlag::BiaxialShear) || std::ranges::all_of(kBothPlanes, [&](int plane) {
            return HoldsRingSpring(column.BiaxialShear(), column.BiaxialSpringState(plane));
        });
    }

    bool HoldsFurtherStates(const IsolatorRecord& isolator) const {
        return std::ranges::all_of(isolator.shearSpringStates,
                                   [&](std::int32_t state) { return HoldsRingSpring(isolator.shear, state); });
    }

    // The flags of a side decide which record its state must have room for; with neither flag set,
    // its offset is not looked at.
    bool HoldsFurtherStates(const ShearElementRecord& element) const {
        for (std::size_t side = 0; side < kShearElementSides.size(); ++side) {
            const ShearElementSide& flags = kShearElementSides[side];
            const std::int32_t state = element.boundaryStates[side];
            if (element.flags.Has(flags.member) && !Holds(state, sizeof(HdStateRecord))) return false;
            if (element.flags.Has(flags.multiSpringMember) && !Holds(state, sizeof(SectionHead))) return false;
        }
        return true;
    }

    /// `damper` lies in the block's array, with its sub-elements behind it.
    bool HoldsFurtherStates(const DamperRecord& damper) const {
        if (damper.IsSubElement()) return true;
        switch (damper.Type()) {
            case DamperType::Mass: return HoldsBlock(PlainBlockKind::Mass, damper.MassState());
            case DamperType::Maxwell: return HoldsBlockBefore(PlainBlockKind::MaxwellDashpot, damper.dashpot);
            // The state offset is kept in the record behind this one, so `damper` must be the
            // array element itself, not a copy. The count is tested first, which keeps `std::next`
            // from being followed when there are fewer than two.
            case DamperType::MultiDirection:
                return damper.SubCount() < 2 ||
                       HoldsBlock(PlainBlockKind::MultiDamper, std::next(&damper)->MultiDirectionState());
            default: return true;
        }
    }

    // Arm 2 is not visited as a component; its state is measured with the HD of arm 1.
    bool HoldsFurtherStates(const ToggleRecord& toggle) const {
        return HoldsBlockBefore(PlainBlockKind::Toggle, toggle.dashpot) &&
               HoldsStateOf(toggle.arm1.hd, toggle.arm2State);
    }

    bool HoldsFurtherStates(const auto&) const { return true; }

    const DataBlock& block_;
};

}  // namespace

bool MemberStatesAreSound(const DataBlock& block) {
    const StateChecker checker(block);
    bool sound = true;
    // After the first failure the walk goes on, but `&&` skips all further lookups.
    ForEachMember(block,
                  [&](const auto& member) { sound = sound && (!HasStatesInUse(member) || checker.IsSound(member)); });
    return sound;
}

bool MemberStatesNameTheirHds(const DataBlock& block) {
    bool named = true;
    ForEachMember(block, [&](const auto& member) {
        if (!HasStatesInUse(member)) return;
        // A component with HD offset 96 and state 400 passes if the word at 400 is 96. One without
        // an HD has nothing to compare.
        ForEachComponent(member, [&](const ComponentRef& component) {
            named = named &&
                    (component.hd == kNoHd || RecordAt<std::int32_t>(block.hdStates, component.state) == component.hd);
        });
    });
    return named;
}

}  // namespace kovra
