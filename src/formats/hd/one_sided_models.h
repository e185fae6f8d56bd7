#pragma once

#include <cstdint>

#include "formats/hd/hd_record.h"
#include "formats/hd/hd_state.h"

// Parameters and states of the axial models whose two sides follow different laws. Compression is positive.
namespace kovra {

/// AE1: a reinforced concrete member, stiff in compression and soft in tension. The state's k0 includes
/// `stiffnessFactor`, and the other ratios multiply it.
struct AxialStiffnessHd : UniaxialHd {
    float closingForce{};  ///< AS1, AS2: the compression at which the cracks have closed
    float targetForce{};   ///< AS2: the point of the elastic line at which unloading from tension aims
    Sided yieldForce{};
    float stiffnessFactor{};    ///< on K0; 0: none
    float tensionRatio{};       ///< up to tension yield
    float closedRatio{};        ///< AS1, AS2: from the closing of the cracks to compression yield
    float tensionYieldRatio{};  ///< beyond tension yield; may descend
};
static_assert(sizeof(AxialStiffnessHd) == 60);

struct As1Hd : AxialStiffnessHd {
    float closingFactor{};  ///< P1: `closingForce` over the tension yield force
};
static_assert(sizeof(As1Hd) == 64);

struct As2Hd : As1Hd {
    float targetFactor{};  ///< P2: `targetForce` over the tension yield force
};
static_assert(sizeof(As2Hd) == 68);

struct Ae1State : BilinearState {
    float zeroForceDeformation{};  ///< the end of a descending line in tension
};
static_assert(sizeof(Ae1State) == 64);

struct As1State : BilinearState {
    float closingDeformation{};
    float lineEnd{};             ///< the deformation at which the current line meets the next
    HdPoint anchor{};            ///< its other end
    float referenceStiffness{};  ///< k0 as tension yielding has degraded it
};
static_assert(sizeof(As1State) == 80);

struct As2State : BilinearState {
    float closingDeformation{};
    float targetDeformation{};
    HdPoint anchor{};
    float aimingStiffness{};   ///< of unloading from tension, towards the target point
    float crackedStiffness{};  ///< of reloading in tension
    float lineEnd{};
};
static_assert(sizeof(As2State) == 88);
KOVRA_ASSERT_OFFSET(As2State, lineEnd, 84);

/// The branches of AS1 and AS2; AE1 has those of the skeleton only.
enum class AxialStiffnessBranch : std::uint32_t {
    Compression = 0,
    CompressionYield = 0x80000,
    Tension = 0x40000,
    TensionYield = 0x100000,
    Ruptured = 0x400000,
    Closed = 0x20000,
    UnloadingCompression = 0x800000,
    Reopening = 0x80000000,
    TowardsTensionPeak = 0x20000000,
    Closing = 0x10000000,
    LeavingClosing = 0x1000000,
    UnloadingTension = 0x2000000,
    UnloadingTensionYield = 0x4000000,
    UnloadingTowardsPeak = 0x8000000,
    UnloadingRuptured = 0x40000000,
};

/// AC2: a concrete member that softens beyond its strength in compression, and after cracking in tension.
struct Ac2Hd : UniaxialHd {
    float crackForce{};         ///< the end of the elastic line in compression
    float residualForce{};      ///< held beyond the ultimate deformation
    Sided yieldForce{};         ///< the strengths
    float yieldDuctility{};     ///< A+: deformation at the strength, over Fy/k0
    float crackFactor{};        ///< A-: `crackForce` over Fy
    float ultimateDuctility{};  ///< U+: ultimate deformation, over that at the strength
    float residualFactor{};     ///< U-: `residualForce` over Fy
    float unloadingExponent{};  ///< P1
    float focalFactor{};        ///< P2: unloading aims at the point of the elastic line with this many times -Fy
    float tensionDuctility{};   ///< T1: end of tension softening, over the cracking deformation; 0: brittle
    float gapFactor{};          ///< T2: the part of a tensile excursion that stays open
    float gapLimitFactor{};     ///< T3
};
static_assert(sizeof(Ac2Hd) == 80);

struct Ac2State : BilinearState {
    float crackDeformation{};  ///< 0: elastic up to the strength
    float gapLimit{};          ///< 0: no gap stays open
    float lineZero{};          ///< where the current line has zero force
    float lineEnd{};           ///< where it meets the next; in tension softening, its slope
    float baseUnloadingStiffness{};
    float softeningStiffness{};
    float gap{};       ///< the deformation from which compression is carried again
    HdPoint target{};  ///< of reloading in compression
    float unloadingStiffness{};
};
static_assert(sizeof(Ac2State) == 100);
KOVRA_ASSERT_OFFSET(Ac2State, gap, 84);

/// The branches of concrete: AC2, and the materials CE2 to CE4 and CS2 to CS4.
enum class ConcreteBranch : std::uint32_t {
    Elastic = 0,
    Rising = 0x20000,
    Softening = 0x80000,
    Held = 0x80080000,
    Residual = 0x200000,
    Crushed = 0x210000,
    TensionSoftening = 0x40000,
    Cracked = 0x100000,
    CrackedAtOnce = 0x140000,
    UnloadingRising = 0x4000000,
    UnloadingSoftening = 0x8000000,
    UnloadingHeld = 0x10000000,
    Closing = 0x1000000,
    Reloading = 0x20000000,
    Slack = 0x40000000,
    TowardsCracking = 0x80000000,
    UnloadingUncracked = 0x800000,
    UnloadingTensionSoftening = 0x2000000,
};

}  // namespace kovra
