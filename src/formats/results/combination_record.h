#pragma once

#include <array>
#include <cstdint>

#include "formats/dofs.h"
#include "formats/fixed_text.h"
#include "formats/member_forces.h"
#include "formats/model_header.h"

// The binary results file of a static analysis of fixed load, with C combinations:
//
//     C + 1 offsets (u32): of each record, and of what follows the last; 0 for a record that was not written
//     `CombinationListText` and a zero
//     the records
//     on request the reduced flexibility: N (u32), N `FlexibilityLabel`s, N rows of N floats
//
// A record is
//
//     `CombinationHead`
//     with `CombinationOption::FixedEndForces`: the start of each beam's, column's, wall's and link's entry in the
//         `MemberForceAreas` (`kFixedEndBytes`), then the whole entries of cables, springs and isolators
//     a row for every member record, kind after kind as in the head; zeros for a member that is not active
//     for every node: the name (8 bytes) of a supernode, `CombinationNodeHead`, its values
//     the floors' names, their centres, then F, M, D in X, the same in Y (each if active), then Mz, Rz
//     the stories' upper and lower floor names, their centres, then Q, D in X, the same in Y, then Mz, Rz

namespace kovra {

struct CombinationHead {
    std::int32_t beams{}, columns{}, walls{}, shearElements{}, links{}, cables{}, springs{}, isolators{}, panels{};
    std::int32_t structuralNodes{}, supernodes{}, floors{}, stories{};

    static CombinationHead Of(const ModelHeader& header) {
        const MemberCounts& n = header.memberCounts;
        return {n.beams,
                n.columns,
                n.walls,
                n.shearElements,
                n.links,
                n.cables,
                n.springs,
                n.isolators,
                n.panels,
                header.structuralNodeCount,
                header.supernodeCount,
                header.floorCount,
                header.storyCount};
    }
};

template <typename Entry>
inline constexpr std::size_t kFixedEndBytes = sizeof(Entry);
template <>
inline constexpr std::size_t kFixedEndBytes<BeamForceRecord> = offsetof(BeamForceRecord, initialNodeForce);
template <>
inline constexpr std::size_t kFixedEndBytes<ColumnForceRecord> = offsetof(ColumnForceRecord, results);
template <>
inline constexpr std::size_t kFixedEndBytes<WallForceRecord> = offsetof(WallForceRecord, shear);
template <>
inline constexpr std::size_t kFixedEndBytes<LinkInitialForce> = offsetof(LinkInitialForce, nodeForce);

/// A value at each end of a member.
using EndValues = std::array<float, 2>;

struct CombinationBending {
    EndValues moment{};
    EndValues shear{};
    float middleMoment{};
    float middleShear{};
};

struct CombinationBeamRow {
    CombinationBending bending{};
    EndValues axial{};
    EndValues torsion{};
};

struct CombinationColumnRow {
    EndValues axial{};
    EndValues torsion{};
    std::array<CombinationBending, 2> bending{};  ///< by plane
};

struct CombinationWallRow {
    EndValues moment{};
    EndValues shear{};
    EndValues axial{};
};

struct CombinationShearElementRow {
    struct Pair {
        float shear{}, axial{};
    };
    std::array<Pair, 2> forces{};        ///< by pair
    std::array<EndValues, 2> moments{};  ///< by pair; with `ShearElementFlag::MemberResults`
};

struct CombinationLinkRow {
    EndValues axial{};
};

/// The row of a cable or spring.
struct CombinationSpringRow {
    float force{}, deformation{};
};

struct CombinationIsolatorRow {
    CombinationSpringRow axial{}, x{}, y{};
};

/// By plane.
using CombinationPanelRow = std::array<CombinationSpringRow, 2>;

/// Which values of a node follow: those of each set in turn, in the order TX ... SY.
struct CombinationNodeHead {
    DofSet displacements{};
    DofSet reactions{};   ///< of prescribed components and of limited supports
    DofSet unbalances{};  ///< those beyond the tolerances
    std::uint8_t reserved{};
    std::uint32_t valueCount{};
};

struct FlexibilityLabel {
    FixedText<4> component{};  ///< "(TX)"
    FixedText<8> supernode{};
};

static_assert(sizeof(CombinationHead) == 52 && sizeof(CombinationNodeHead) == 8 && sizeof(FlexibilityLabel) == 12);
static_assert(sizeof(CombinationBeamRow) == 40 && sizeof(CombinationColumnRow) == 64);
static_assert(sizeof(CombinationWallRow) == 24 && sizeof(CombinationShearElementRow) == 32);
static_assert(kFixedEndBytes<BeamForceRecord> == 56 && kFixedEndBytes<ColumnForceRecord> == 96);

}  // namespace kovra
