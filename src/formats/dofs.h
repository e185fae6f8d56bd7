#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "formats/enum_array.h"
#include "formats/flags.h"

namespace kovra {

/// A component of a node's motion. SX and SY are the shear distortions of a joint panel.
enum class Dof : std::uint8_t { TX = 0x1, TY = 0x2, TZ = 0x4, RX = 0x8, RY = 0x10, RZ = 0x20, SX = 0x40, SY = 0x80 };
using DofSet = Flags<Dof>;

inline constexpr std::array kTranslations{Dof::TX, Dof::TY, Dof::TZ};
inline constexpr std::array kRotations{Dof::RX, Dof::RY, Dof::RZ};
inline constexpr std::array kSixDofs{Dof::TX, Dof::TY, Dof::TZ, Dof::RX, Dof::RY, Dof::RZ};
inline constexpr std::array kEightDofs{Dof::TX, Dof::TY, Dof::TZ, Dof::RX, Dof::RY, Dof::RZ, Dof::SX, Dof::SY};

inline constexpr DofSet kTranslationSet{Dof::TX, Dof::TY, Dof::TZ};  ///< "TDOF"
inline constexpr DofSet kRotationSet{Dof::RX, Dof::RY, Dof::RZ};     ///< "RDOF"
inline constexpr DofSet kSixDofSet = kTranslationSet | kRotationSet;
inline constexpr DofSet kFiveDofSet = kSixDofSet.Without(Dof::RZ);
inline constexpr DofSet kFloorPlaneSet{Dof::TX, Dof::TY, Dof::RZ};  ///< the motion of a rigid floor, "PDOF"
inline constexpr DofSet kHorizontalSet{Dof::TX, Dof::TY};
inline constexpr DofSet kShearDofSet{Dof::SX, Dof::SY};

/// 0 for TX ... 5 for RZ, 6 for SX, 7 for SY.
constexpr int DofIndex(Dof dof) {
    return std::countr_zero(static_cast<std::uint8_t>(dof));
}
constexpr std::size_t ArrayIndex(Dof dof) {
    return DofIndex(dof);
}
/// The axis that the component moves along or turns about: 0 for X, 1 for Y, 2 for Z.
constexpr int DofAxis(Dof dof) {
    return DofIndex(dof) % 3;
}
constexpr bool IsTranslation(Dof dof) {
    return kTranslationSet.Has(dof);
}
constexpr bool IsRotation(Dof dof) {
    return kRotationSet.Has(dof);
}
constexpr int CountDofs(DofSet set) {
    return std::popcount(set.ToWord());
}

/// One value for each of TX ... RZ, or with `Size` 8 for each of TX ... SY.
template <typename Value, std::size_t Size = 6>
using DofArray = EnumArray<Dof, Value, Size>;

/// A flag word whose lowest `DofBits` bits hold a `DofSet`.
template <typename Bit, int DofBits = 6>
class FlagsWithDofs : public Flags<Bit> {
public:
    using Flags<Bit>::Flags;
    constexpr FlagsWithDofs(Flags<Bit> bits) : Flags<Bit>(bits) {}
    constexpr FlagsWithDofs(DofSet dofs, Flags<Bit> bits) : Flags<Bit>(bits) { SetDofs(dofs); }

    constexpr DofSet Dofs() const { return DofSet::FromWord(static_cast<std::uint8_t>(this->ToWord() & kMask)); }
    constexpr void SetDofs(DofSet dofs) {
        this->Assign(Flags<Bit>::FromWord(kMask), Flags<Bit>::FromWord(dofs.ToWord()));
    }
    /// The component of a word that holds exactly one.
    constexpr Dof Component() const { return static_cast<Dof>(Dofs().ToWord()); }
    constexpr bool HasOneComponent() const { return CountDofs(Dofs()) == 1; }

private:
    static constexpr std::uint32_t kMask = (1U << DofBits) - 1;
};

enum class DofFlag : std::uint32_t {
    // Set by KV1.
    Mass = 0x100,
    LimitedSupport = 0x200,
    Supernode = 0x800,
    SuperCoupled = 0x1000,  ///< a translation that follows its supernode as a rigid body
    MultiCoupled = 0x2000,  ///< a linear combination of master DOFs
    LocalAxes = 0x4000,     ///< of a node with local axes: set on the global component and on the local equation
    Constrained = SuperCoupled | MultiCoupled | LocalAxes,
    Prescribed = 0x8000,
    Device = 0x80000,  ///< reached by a base isolator or a one-node spring; held in a mode extraction at fixed base
    // Tags of the DOF table, "MLD", "LD" and "PD"; no part of the system sets them yet.
    MemberLoadTag = 0x10000,
    LoadTag = 0x20000,
    PDeltaTag = 0x40000,
    // Set by KV2 during a run.
    Fixed = 0x400,               ///< a limited support holds the DOF at present
    Changed = 0x100000,          ///< the equation's row or column of [K] changed since the last decomposition
    ElementMark = 0x200000,      ///< an element left an unbalanced force here
    EffectiveMark = 0x400000,    ///< the equation takes terms of the effective matrix
    Singular = 0x40000000,       ///< the diagonal of [K] is below the pivot tolerance
    Skipped = Singular | Fixed,  ///< with either, the solver passes over the equation
    StartVector = 0x80000000,    ///< mode extraction: candidate for a start vector
    WasSingular = 0x80000000,    ///< story stiffness: keeps `Singular` while another matrix is checked
};
/// The word that every DOF number has: its component (`Component()`), its kind and the marks of a run.
using DofFlags = FlagsWithDofs<DofFlag, 8>;

/// Five `DofSet`s in one word: the first with all eight components, the others with TX ... RZ.
template <typename Group>
class PackedDofSets {
public:
    constexpr DofSet Of(Group group) const {
        return DofSet::FromWord(static_cast<std::uint8_t>(word_ >> Shift(group) & Mask(group)));
    }
    /// Whether the group holds all of `dofs`.
    constexpr bool Has(Group group, DofSet dofs) const { return Of(group).Has(dofs); }
    constexpr bool HasAny(Group group, DofSet dofs) const { return Of(group).HasAny(dofs); }
    constexpr void Add(Group group, DofSet dofs) { word_ |= Bits(group, dofs); }
    constexpr void Remove(Group group, DofSet dofs) { word_ &= ~Bits(group, dofs); }
    constexpr void Assign(Group group, DofSet dofs) {
        Remove(group, Of(group));
        Add(group, dofs);
    }
    constexpr std::uint32_t ToWord() const { return word_; }

    friend constexpr bool operator==(PackedDofSets, PackedDofSets) = default;

private:
    static constexpr int Shift(Group group) { return group == Group{} ? 0 : 2 + 6 * static_cast<int>(group); }
    static constexpr std::uint32_t Mask(Group group) { return group == Group{} ? 0xFF : 0x3F; }
    static constexpr std::uint32_t Bits(Group group, DofSet dofs) {
        return (dofs.ToWord() & Mask(group)) << Shift(group);
    }

    std::uint32_t word_ = 0;
};

/// What a component of a node is. A component of no kind is eliminated. SX and SY can only be free.
enum class DofKind { Free, Prescribed, Identical, MultiCoupled, SuperCoupled };
inline constexpr std::array kDofKinds{DofKind::Free, DofKind::Prescribed, DofKind::Identical, DofKind::MultiCoupled,
                                      DofKind::SuperCoupled};

/// The kind of every component of a node: `node.dofWord.Has(DofKind::Free, Dof::TX)`.
class NodeDofWord : public PackedDofSets<DofKind> {
public:
    constexpr DofSet Free() const { return Of(DofKind::Free); }
    constexpr DofSet Prescribed() const { return Of(DofKind::Prescribed); }
    constexpr DofSet Identical() const { return Of(DofKind::Identical); }
    constexpr DofSet MultiCoupled() const { return Of(DofKind::MultiCoupled); }
    constexpr DofSet SuperCoupled() const { return Of(DofKind::SuperCoupled); }
    /// The components that have an equation of their own.
    constexpr DofSet FreeOrPrescribed() const { return Free() | Prescribed(); }
    /// The components that exist in any kind.
    constexpr DofSet Present() const { return FreeOrPrescribed() | Identical() | MultiCoupled() | SuperCoupled(); }

    constexpr std::optional<DofKind> KindOf(Dof dof) const {
        for (DofKind kind : kDofKinds) {
            if (Has(kind, dof)) return kind;
        }
        return std::nullopt;
    }
    constexpr void Eliminate(DofSet dofs) {
        for (DofKind kind : kDofKinds) Remove(kind, dofs);
    }
    /// Makes the components of this kind and of no other.
    constexpr void SetKind(DofKind kind, DofSet dofs) {
        Eliminate(dofs);
        Add(kind, dofs);
    }
};

/// The sets in the header's `defaultDofWord`.
enum class ModelDofs {
    AtNodes,           ///< components present at some structural node
    AtSupports,        ///< components prescribed, or under a limited support, somewhere
    NodeDefault,       ///< what a new structural node gets
    SupernodeDefault,  ///< what a new supernode gets
    AtSupernodes,      ///< components present at some supernode
};

}  // namespace kovra
