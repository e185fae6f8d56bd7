#pragma once

#include <array>
#include <cstdint>

#include "formats/hd/hd_record.h"
#include "formats/hd/hd_state.h"

// Parameters and states of the models whose force depends on the deformation alone. Ratios multiply K0.
namespace kovra {

struct Ec1Hd : UniaxialHd {
    float negativeRatio{};  ///< 0: no resistance to negative deformation
};
static_assert(sizeof(Ec1Hd) == 32);

/// EC1: the deformation is negative.
inline constexpr HdFlag kEc1OnNegativeSide = HdFlag::ModelMark;

struct El0Hd : UniaxialHd {
    Sided gapEnd{};         ///< deformations at which contact begins
    float gapRatio{};       ///< inside the gap
    float negativeRatio{};  ///< beyond the negative end; beyond the positive end the stiffness is K0

    bool HasGap() const { return gapEnd != Sided{}; }
};
static_assert(sizeof(El0Hd) == 44);

struct El0State : HdStateRecord {
    Sided gapEndForce{};
};
static_assert(sizeof(El0State) == 60);

enum class El0Branch : std::uint32_t { Contact = 0, Open = 0x40000000 };

/// EL0, EM0: the contact is at the positive end of the gap.
inline constexpr HdFlag kPositiveContact = HdFlag::ModelMark;

/// A turning point of EM0 on one side, with the stiffness ratio beyond it.
struct TurningPoint {
    float force{};
    float ratio{};
};

struct TurningPointPair {
    TurningPoint positive{};
    TurningPoint negative{};

    TurningPoint& operator[](Side side) { return side == Side::Positive ? positive : negative; }
    const TurningPoint& operator[](Side side) const { return side == Side::Positive ? positive : negative; }
};

/// A turning point exists, on both sides, when its positive force is not 0.
struct Em0Hd : UniaxialHd {
    Sided firstForce{};
    Sided secondForce{};
    Sided initialRatio{};  ///< from the gap to the first point
    Sided firstRatio{};    ///< beyond the first point
    Sided gapEnd{};
    Sided secondRatio{};
    TurningPointPair third{};
    TurningPointPair fourth{};

    static constexpr int kTurningPoints = 4;

    bool HasGap() const { return gapEnd != Sided{}; }
    /// Turning point 1 to 4; point 0 is the end of the gap.
    TurningPoint Point(int number, Side side) const {
        switch (number) {
            case 0: return {0, initialRatio[side]};
            case 1: return {firstForce[side], firstRatio[side]};
            case 2: return {secondForce[side], secondRatio[side]};
            case 3: return third[side];
            default: return fourth[side];
        }
    }
    bool HasPoint(int number) const { return number <= kTurningPoints && Point(number, Side::Positive).force != 0; }
};
static_assert(sizeof(Em0Hd) == 108);
KOVRA_ASSERT_OFFSET(Em0Hd, gapEnd, 60);
KOVRA_ASSERT_OFFSET(Em0Hd, third, 76);

struct Em0State : HdStateRecord {
    std::array<Sided, Em0Hd::kTurningPoints> pointDeformations{};  ///< of the points 2, 1, 3, 4

    /// The deformation of turning point 1 to 4.
    Sided& PointDeformation(int number) { return pointDeformations[Slot(number)]; }
    Sided PointDeformation(int number) const { return pointDeformations[Slot(number)]; }

private:
    static constexpr int Slot(int number) { return number <= 2 ? 2 - number : number - 1; }
};
static_assert(sizeof(Em0State) == 84);

enum class Em0Branch : std::uint32_t {
    Open = 0x40000000,
    Segment1 = 0x1000000,
    Segment2 = 0x2000000,
    Segment3 = 0x800000,
    Segment4 = 0x4000000,
    Segment5 = 0x8000000,
};

/// The branch of the segment that begins at each point, from the end of the gap outwards.
inline constexpr std::array kEm0Segments{Em0Branch::Segment1, Em0Branch::Segment2, Em0Branch::Segment3,
                                         Em0Branch::Segment4, Em0Branch::Segment5};

/// The bit that says the segment beginning at this point has been reached.
constexpr HdFlag Em0HistoryBit(int point, Side side) {
    constexpr std::array<std::uint32_t, 5> kPositiveBits{0x10, 0x40, 0x400, 0x1000, 0x4000};
    return HdFlag{kPositiveBits.at(point) << static_cast<int>(side)};
}

// EL2 and EL3 have a `SkeletonHd`, EL4 a `QuadrilinearHd`. `zeroForceDeformation` is where a descending last line
// comes down to zero force; 0 if it does not descend.

struct El2State : BilinearState {
    Sided zeroForceDeformation{};
};
static_assert(sizeof(El2State) == 68);

struct El3State : TrilinearState {
    Sided zeroForceDeformation{};
};
static_assert(sizeof(El3State) == 76);

struct El4State : TrilinearState {
    Sided ultimateDeformation{};  ///< the yield deformation on a side without an ultimate point
    Sided zeroForceDeformation{};
};
static_assert(sizeof(El4State) == 84);

/// EL2, EL3, EL4: the state is on a side whose yield force is 0.
enum class AbsentSideBranch : std::uint32_t { Positive = 0x40080000, Negative = 0x40100000 };

}  // namespace kovra
