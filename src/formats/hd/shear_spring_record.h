#pragma once

#include <span>

#include "formats/hd/hd_record.h"

// S-type records: a ring of n shear springs at the angles i·π/n, which resists alike in every horizontal direction.
//   strain-independent:  ShearSpringHd, n SpringDirections, the rule block (a U-type body of the spring model)
//   strain-dependent:    BearingHd and its model's parameters (80 bytes together), n SpringDirections

namespace kovra {

inline constexpr int kMinShearSprings = 2;
inline constexpr int kMaxShearSprings = 20;

/// The direction of one spring, measured from the x axis.
struct SpringDirection {
    float sin{};
    float sinSquared{};
    float cos{};
    float cosSquared{};
    float sinCos{};
};
static_assert(sizeof(SpringDirection) == 20);

/// The fixed part of a strain-independent record. A spring's value is the base term plus the sine term times the
/// sine of its angle, which lets x and y differ.
struct ShearSpringHd : HdRecord {
    float baseStiffness{};  ///< Kx before calibration
    float sineStiffness{};  ///< Ky before calibration
    Sided sineCrackForce{};
    Sided sineYieldForce{};
    Sided baseCrackForce{};
    Sided baseYieldForce{};
    Sided xCrackForce{};  ///< the strengths of the whole ring, as the user gave them
    Sided xYieldForce{};
    Sided yCrackForce{};
    Sided yYieldForce{};
};
static_assert(sizeof(ShearSpringHd) == 96);
KOVRA_ASSERT_OFFSET(ShearSpringHd, baseCrackForce, 48);

/// What every strain-dependent record begins with; the parameters of the bearing model fill bytes 32 to 79.
struct BearingHd : HdRecord {
    float springStiffness{};  ///< ke: initial stiffness of one spring
    float limit{};            ///< limit strain; for SLD the largest sliding distance
};
inline constexpr std::int32_t kBearingHdBytes = 80;

/// The length of an S-type record with this head.
std::int32_t ShearSpringRecordLength(const HdRecord& head);

// These reach behind the head: the record must be whole.
std::span<const SpringDirection> SpringDirections(const HdRecord& record);
std::span<SpringDirection> SpringDirections(HdRecord& record);
/// The byte offset of the rule block within a strain-independent record.
std::int32_t RuleBlockOffset(const HdRecord& record);
/// A copy of the rule block, with the model and length of the spring model in its head.
UniaxialHdBuffer ReadRuleBlock(const HdRecord& record);
void WriteRuleBlock(HdRecord& record, const UniaxialHdBuffer& block);

/// Room for any U-type or S-type record.
struct HdRecordBuffer : HdRecord {
    std::array<std::byte, sizeof(ShearSpringHd) - sizeof(HdRecord) + kMaxShearSprings * sizeof(SpringDirection) +
                              sizeof(UniaxialHdBuffer)>
        body{};

    /// A copy of a whole record, which must fit.
    static HdRecordBuffer CopyOf(const HdRecord& record);
};

}  // namespace kovra
