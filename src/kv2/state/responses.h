#pragma once

#include <span>

#include "formats/enum_array.h"
#include "formats/work_sizes.h"

// Views into the `WorkMemory`. A quantity that the run does not have is an empty span.
namespace kovra::kv2 {

/// The floor and story results in X or in Y: one value for each story, or for each floor.
struct DirectionResponses {
    std::span<float> block;  ///< all that follow, in this order, which is that of the binary results file

    std::span<float> storyShear;         ///< Q
    std::span<float> storyDrift;         ///< D, as an angle
    std::span<float> storyShearAngle;    ///< S: the drift angle less the mean rotation of the two floors
    std::span<float> storyRotation;      ///< R: the difference of those rotations
    std::span<float> overturningMoment;  ///< OM
    std::span<float> memberDrift;        ///< EMD, a length: the largest across one column or wall
    std::span<float> centreDrift;        ///< NCD, a length: at the centre of gravity
    std::span<float> floorForce;         ///< F
    std::span<float> floorMoment;        ///< M
    std::span<float> floorDisplacement;  ///< D
    std::span<float> floorAcceleration;  ///< A, absolute
    std::span<float> floorVelocity;      ///< V
    EnumArray<StoryComponent, std::span<float>, kStoryComponents.size()> components{};

    bool IsActive() const { return !block.empty(); }
};

/// The floor and story results about Z.
struct TorsionResponses {
    std::span<float> block;  ///< all that follow, in this order

    std::span<float> storyMz;
    std::span<float> storyRz;
    std::span<float> floorMz;
    std::span<float> floorRz;
};

/// The floor and story results of the current step.
struct StoryResponses {
    std::span<float> all;  ///< the blocks of `x`, `y` and `torsion`: what a record of the binary results file holds
    DirectionResponses x;
    DirectionResponses y;
    TorsionResponses torsion;
};

/// The peaks of one value of the X block together with the value at the same place of the Y block. Under monotonic
/// loading each maximum holds the value of largest magnitude, and the minima are not used.
struct StoryPeak {
    float xMax{}, xMin{}, yAtXMax{}, yAtXMin{};
    float yMax{}, yMin{}, xAtYMax{}, xAtYMin{};
    float alongMax{}, alongMin{};    ///< of c·X + s·Y, with the cosine and sine of the specific direction
    float acrossMax{}, acrossMin{};  ///< of c·Y - s·X
};

/// The maxima, or the minima, of the values that have no companion.
struct Extremes {
    std::span<float> torsion;    ///< as `TorsionResponses::block`
    std::span<float> reactions;  ///< as `RunVectors::supportReactions`
    std::span<float> nodes;      ///< the three that follow, each with one value for each DOF
    std::span<float> displacement;
    std::span<float> acceleration;  ///< absolute
    std::span<float> velocity;      ///< relative
};

/// The peaks of a step-by-step analysis.
struct RunPeaks {
    std::span<StoryPeak> stories;  ///< one for each value of a direction block
    Extremes max;                  ///< under monotonic loading: the signed values of largest magnitude
    Extremes min;                  ///< under monotonic loading: empty
    std::span<float> unbalance;    ///< nonlinear models: the largest magnitude at each independent DOF
};

/// What the P-delta effect keeps from one pass to the next.
struct PDeltaValues {
    std::span<float> coefficients;  ///< one for each contributing member
    std::span<float> floorLoadsX;   ///< the lateral load that the effect has put on each floor so far
    std::span<float> floorLoadsY;
};

}  // namespace kovra::kv2
