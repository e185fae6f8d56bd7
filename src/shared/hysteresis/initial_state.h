#pragma once

#include <cstdint>
#include <span>

#include "formats/hd/hd_state_memory.h"
#include "shared/hysteresis/rule.h"

// Each of these writes the first state of one component, `StateBytes` long, at `stateOffset` of the state memory.
// Every slot of the memory needs its first state, that of an excluded member too: one left at zeros reads as a mass
// block of another length, and the memory can then no longer be walked.

namespace kovra {

/// A component with a U-type HD. K0 is divided by `divisor`, a length of the member, unless that is 0.
HdInitBits InitMemberHdState(const HdTable& table, std::span<std::byte> memory, std::int32_t hdOffset,
                             std::int32_t stateOffset, float divisor);

/// A section with an M-type HD, whose flag byte learns which materials it holds. False when the springs give no
/// section flexibility.
bool InitSectionHdState(HdTable& table, std::span<std::byte> memory, std::int32_t hdOffset, std::int32_t stateOffset,
                        Flags<SectionFlag> flags);

enum class ShearSpringInitBit : std::uint8_t {
    Sliding = 0x4,           ///< the model is SLD
    NeedsInitialLoad = 0x8,  ///< and its friction force is fixed by the normal force that it first meets
};

/// A ring of shear springs with an S-type HD. A `height` of 0 makes it one that is driven by forces.
Flags<ShearSpringInitBit> InitMultiShearHdState(const HdTable& table, std::span<std::byte> memory,
                                                std::int32_t hdOffset, std::int32_t stateOffset, float height);

}  // namespace kovra
