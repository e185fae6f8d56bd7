#pragma once

#include <array>
#include <cstddef>

#include "formats/hd/hd_state_memory.h"

// The blocks that dampers and toggles keep among the hysteresis states.
namespace kovra {

/// Of a mass damper, at its `MassState()`.
struct MassBlock {
    PlainBlockKind kind = PlainBlockKind::Mass;
    float inertiaForce{};
    float acceleration{};
    float energy{};
    std::array<float, 2> previous{};  ///< kept for the integration of the energy
    float maxInertiaForce{};
    float maxAcceleration{};
    float minInertiaForce{};
    float minAcceleration{};
    float unused{};
    Tracked force{};  ///< of the whole damper: the inertia force and that of the dashpot
};
static_assert(sizeof(MassBlock) == PlainBlockBytes(PlainBlockKind::Mass) && offsetof(MassBlock, force) == 44);

/// Of a multi-direction damper with several records, at the `MultiDirectionState()` of the second: the resultants
/// along (z) and across (x) its line.
struct MultiDamperBlock {
    PlainBlockKind kind = PlainBlockKind::MultiDamper;
    Tracked forceZ{};
    Tracked forceX{};
    Tracked deformationZ{};
    Tracked deformationX{};
    std::array<float, 2> unused{};
};
static_assert(sizeof(MultiDamperBlock) == PlainBlockBytes(PlainBlockKind::MultiDamper));

/// Of a Maxwell damper, just before its dashpot's state.
struct MaxwellDashpotBlock {
    PlainBlockKind kind = PlainBlockKind::MaxwellDashpot;
    float maxDeformation{};  ///< of the dashpot: the damper's less the spring's
    float minDeformation{};
};
static_assert(sizeof(MaxwellDashpotBlock) == PlainBlockBytes(PlainBlockKind::MaxwellDashpot));

/// The horizontal and vertical motions of a toggle's points 1, 2 and 3 and of its pivot, then the joint's rotation.
using ToggleMotions = std::array<float, 9>;
/// Where the motions of a toggle's point lie, by its index from 0, among these and the toggle's other values by point.
constexpr std::size_t ToggleHorizontal(std::size_t point) {
    return 2 * point;
}
constexpr std::size_t ToggleVertical(std::size_t point) {
    return 2 * point + 1;
}
constexpr std::size_t kTogglePivot = 3;
constexpr std::size_t kToggleJointRotation = ToggleVertical(kTogglePivot) + 1;
static_assert(kToggleJointRotation + 1 == std::tuple_size_v<ToggleMotions>);

/// Of a toggle, just before its dashpot's state.
struct ToggleBlock {
    PlainBlockKind kind = PlainBlockKind::Toggle;
    float maxResponse{};  ///< of the damper: the force of a Voigt unit, else the deformation
    float minResponse{};
    float maxDashpotDeformation{};
    float minDashpotDeformation{};
    ToggleMotions motions{};  ///< summed over the run
    ToggleMotions maxMotions{};
    ToggleMotions minMotions{};
};
static_assert(sizeof(ToggleBlock) == PlainBlockBytes(PlainBlockKind::Toggle));

/// The offset of the block that ends where a state begins.
template <typename Block>
constexpr std::int32_t BlockBefore(std::int32_t state) {
    return state - std::int32_t{sizeof(Block)};
}

}  // namespace kovra
