#pragma once

#include <optional>

#include "formats/hd/curved_models.h"
#include "shared/hysteresis/rule.h"

// Loops of Ramberg-Osgood curves with a memory of their reversal points. Measured from its start, a curve is
//
//     x = y/ku · (1 + a·|y|^(n - 1))        x deformation, y force
//
// The outermost curve fixes `a` so that it passes through its target. A reversal starts the same curve the other
// way, which by symmetry leads back to the start of the curve it left; there that inner loop closes, and the curve
// that it interrupted is resumed.

namespace kovra {

struct CurveLaw {
    float exponent{};         ///< n
    float memoryThreshold{};  ///< a reversal starts a new curve only where the tangent is below this times ku
    float tolerance{};        ///< of the iteration, a deformation
};

/// The tangent at `target` of the curve that leads there from `start`.
float EndTangent(HdPoint start, HdPoint target, float unloadStiffness, float exponent);

/// A view of the words of one state.
class RambergOsgoodLoop {
public:
    /// `outerTarget` is that of the outermost curve, which runs away from the side on which the loop began.
    RambergOsgoodLoop(HdStateRecord& state, LoopCurve& curve, LoopMemory& memory, CurveLaw law, HdPoint outerTarget)
        : state_(state), curve_(curve), memory_(memory), law_(law), outerTarget_(outerTarget) {}

    /// Leaves the skeleton of side `from` at the state's point, with the tangent `curve.unloadStiffness`.
    void Open(Side from);
    /// Moves the state by the increment, across as many curves as that takes. If the loop ends on the way, the state
    /// keeps its point and the answer is the side whose skeleton it has to join.
    std::optional<Side> Follow(float increment);

private:
    Side Heading() const;
    void Resume(int depth, Side heading);
    void StartCurve(int depth, Side heading, HdPoint start, HdPoint target);
    double Nonlinearity(double force) const;
    float EstimateForce(float deformation) const;
    void Evaluate(float deformation);

    HdStateRecord& state_;
    LoopCurve& curve_;
    LoopMemory& memory_;
    CurveLaw law_;
    HdPoint outerTarget_;
};

}  // namespace kovra
