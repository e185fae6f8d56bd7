#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/hd/hd_state.h"
#include "formats/hd/hd_table.h"

// The `HdStateMemory` holds the states of all components back to back. The first word of each says what it is: the
// offset of its HD, or a `PlainBlockKind`.
//   U-type HD:  one state of the model
//   M-type HD:  a SectionHead, then the state of each spring
//   S-type HD:  an IsolatorHead, then the state of each spring

namespace kovra {

using HdStateMemory = Bytes;

/// Blocks that elements keep among the states. They have no HD, and the hysteresis library only steps over them.
enum class PlainBlockKind : std::int32_t { Mass = 0, MultiDamper = 1, MaxwellDashpot = 2, Toggle = 3 };

constexpr std::int32_t PlainBlockBytes(PlainBlockKind kind) {
    constexpr std::array kBytes{56, 60, 12, 128};
    return kBytes.at(static_cast<std::size_t>(kind));
}

/// A value with its extremes.
struct Tracked {
    float value{};
    float max{};
    float min{};

    void UpdateExtremes() {
        if (value > max) {
            max = value;
        } else if (value < min) {
            min = value;
        }
    }
    void ResetExtremes() { max = min = value; }
};

enum class SectionFlag : std::uint32_t {
    Bending1 = 0x1,       ///< bends with the springs' first coordinate as lever arm
    Bending2 = 0x2,       ///< the same with the second coordinate
    ReversedSigns = 0x8,  ///< the section at end 1: curvatures and moments change their signs
    Wall = 0x10,
    EndOption = 0x20,   ///< the member's "/o1" or "/o2"
    StressForm = 0x40,  ///< MC model: the springs hold stresses and strains, and are weighted by their areas
    CorrectAllDeformations = 0x80,  ///< with `StressForm`: the iteration corrects the curvatures as well

    Biaxial = 0x3,
};

#pragma pack(push, 4)

/// The symmetric flexibility of a section: (axial strain, curvature 1, curvature 2) over (N, M1, M2). The terms of
/// an axis that does not bend are 0.
struct SectionFlexibilityBlock {
    double f22{};
    double f12{};
    double fN2{};
    double f11{};
    double fN1{};
    double fNN{};
};

/// The head of a multi-spring section. Axial strain and force are positive in compression.
struct SectionHead {
    std::int32_t hdOffset{};
    Flags<SectionFlag> flags{};
    float maxAxialStrainStep{};     ///< of one correction of the axial-force iteration
    float axialStrainCorrection{};  ///< strain given minus strain found, when iteration 0 of a step iterated
    Tracked axialStrain{};
    Tracked curvature2{};
    Tracked curvature1{};
    float yieldCurvature{};  ///< at which the yielded area reached the section's limit; 0 until then
    float resultantCurvature{};
    float maxResultantCurvature{};
    Tracked axialForce{};
    Tracked moment2{};
    Tracked moment1{};
    float yieldedArea{};  ///< of the steel springs that are yielding now
    float maxYieldedArea{};
    std::int32_t reserved{};
    SectionFlexibilityBlock flexibility{};
};
static_assert(sizeof(SectionHead) == 160 && offsetof(SectionHead, axialForce) == 64 &&
              offsetof(SectionHead, flexibility) == 112);

/// A symmetric stiffness or flexibility in the two horizontal directions.
struct IsolatorMatrix {
    double xx{};
    double yy{};
    double xy{};
};

/// The head of a ring of shear springs.
struct IsolatorHead {
    std::int32_t hdOffset{};
    float height{};  ///< divides the springs' stiffness; 0 for a ring that is driven by forces
    Tracked forceX{};
    Tracked forceY{};
    float maxResultantForce{};
    float maxResultantDeformation{};
    IsolatorMatrix isolatorMatrix{};  ///< the stiffness, or the flexibility of a ring that is driven by forces

    bool IsForceDriven() const { return height == 0; }
};
static_assert(sizeof(IsolatorHead) == 64 && offsetof(IsolatorHead, isolatorMatrix) == 40);

#pragma pack(pop)

/// The room that a component with this HD takes in the state memory.
std::int32_t StateBytes(const HdRecord& hd);

/// The bytes of a component's state, set to zeros. Throws when they do not lie inside the memory.
std::span<std::byte> ClaimState(std::span<std::byte> memory, std::int32_t offset, const HdRecord& hd);

/// Copies the whole state of a model, its own words included.
void CopyState(const HdStateRecord& from, HdStateRecord& to, HdModel model);
/// Sets the whole state of a model to zeros.
void ClearState(HdStateRecord& state, HdModel model);

/// Where a component's state begins, and the kind of its HD.
struct StateEntry {
    std::int32_t offset{};
    HdKind kind{};
};

/// The states that have an HD, in order. Nothing when a first word is neither a `PlainBlockKind` nor the offset of a
/// record, or a state does not end inside the memory. The table must be valid.
std::optional<std::vector<StateEntry>> ListStates(const HdTable& table, std::span<const std::byte> memory);

}  // namespace kovra
