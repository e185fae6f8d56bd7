#include "shared/hysteresis/curved/ramberg_osgood.h"

#include <algorithm>
#include <cmath>

namespace kovra {
namespace {

constexpr int kMemoryDepth = std::tuple_size_v<LoopMemory>;
constexpr int kMaxCorrections = 51;
/// The plastic part of a curve that is as good as straight, over its elastic part.
constexpr float kLeastPlasticRatio = 1e-7f;

/// a·|Δf|^(n - 1) of the curve through both points: its plastic deformation over its elastic one.
float PlasticRatio(HdPoint start, HdPoint target, float unloadStiffness) {
    return DivideOr((target.deformation - start.deformation) * unloadStiffness, target.force - start.force, 1) - 1;
}

}  // namespace

float EndTangent(HdPoint start, HdPoint target, float unloadStiffness, float exponent) {
    return DivideOr(unloadStiffness, 1 + exponent * PlasticRatio(start, target, unloadStiffness), unloadStiffness);
}

void RambergOsgoodLoop::Open(Side from) {
    const HdPoint start = state_.Point();
    const float plasticRatio = PlasticRatio(start, outerTarget_, curve_.unloadStiffness);
    // No curve reaches a target that lies beyond the unloading line; the straight way there takes its place.
    if (plasticRatio < 0 && plasticRatio > -1) curve_.unloadStiffness /= 1 + plasticRatio;
    const float logRange = FiniteOr(std::log(std::abs(outerTarget_.force - start.force)), 0);
    curve_.logFactor = std::log(std::max(plasticRatio, kLeastPlasticRatio)) - (law_.exponent - 1) * logRange;

    memory_[0] = start;
    state_.flags.Set(HdFlag::ModelMark, from == Side::Positive);
    Resume(1, Opposite(from));
}

std::optional<Side> RambergOsgoodLoop::Follow(float increment) {
    const float deformation = state_.deformation + increment;
    const bool hasSoftened = state_.stiffness < law_.memoryThreshold * curve_.unloadStiffness;
    if (const int depth = LoopDepth(state_); Towards(Opposite(Heading()), increment)) {
        if (depth <= kMemoryDepth && hasSoftened) {
            if (depth < kMemoryDepth) memory_[depth] = state_.Point();
            StartCurve(depth + 1, Opposite(Heading()), state_.Point(), memory_[depth - 1]);
        } else if (AtOrBeyond(Opposite(Heading()), deformation, curve_.start.deformation)) {
            if (depth <= 1) return Opposite(Heading());
            Resume(depth - 1, Opposite(Heading()));
        }
    }
    while (AtOrBeyond(Heading(), deformation, curve_.target.deformation)) {
        if (LoopDepth(state_) <= 2) return Heading();
        Resume(LoopDepth(state_) - 2, Heading());
    }
    Evaluate(deformation);
    return std::nullopt;
}

Side RambergOsgoodLoop::Heading() const {
    return state_.Branch<CurvedBranch>() == CurvedBranch::TowardsPositive ? Side::Positive : Side::Negative;
}

void RambergOsgoodLoop::Resume(int depth, Side heading) {
    StartCurve(depth, heading, memory_.at(depth - 1), depth > 1 ? memory_[depth - 2] : outerTarget_);
}

void RambergOsgoodLoop::StartCurve(int depth, Side heading, HdPoint start, HdPoint target) {
    state_.SetBranch(BySide(heading, CurvedBranch::TowardsPositive, CurvedBranch::TowardsNegative));
    SetLoopDepth(state_, depth);
    curve_.start = start;
    curve_.target = target;

    const double softening = 1 + law_.exponent * Nonlinearity(target.force - start.force);
    curve_.endStiffness = static_cast<float>(curve_.unloadStiffness / softening);
    // The knee is where the two end tangents meet; on a curve that hardly bends, its middle.
    const float middle = (start.deformation + target.deformation) / 2;
    const auto knee = Line{start, curve_.unloadStiffness}.Meets({target, curve_.endStiffness});
    curve_.breakDeformation = softening >= 1.5 ? knee.value_or(middle) : middle;
}

/// a·|y|^(n - 1).
double RambergOsgoodLoop::Nonlinearity(double force) const {
    return force == 0 ? 0 : std::exp(curve_.logFactor + (law_.exponent - 1) * std::log(std::abs(force)));
}

/// Two parabolas, each tangent to the curve at one of its ends, that meet near the knee.
float RambergOsgoodLoop::EstimateForce(float deformation) const {
    const float knee = curve_.breakDeformation;
    if (!Beyond(Heading(), deformation, knee)) {
        const float x = deformation - curve_.start.deformation;
        return curve_.unloadStiffness * x * (1 - 0.382f * DivideOr(x, knee - curve_.start.deformation));
    }
    const float x = deformation - curve_.target.deformation;
    return curve_.target.force - curve_.start.force +
           curve_.endStiffness * x * (1 + 0.618f * DivideOr(x, knee - curve_.target.deformation));
}

void RambergOsgoodLoop::Evaluate(float deformation) {
    const double ku = curve_.unloadStiffness;
    const double x = deformation - curve_.start.deformation;
    // Newton's method comes down a steep power only slowly, so no trial may go far beyond the target's force.
    const double bound = 1.01 * std::abs(curve_.target.force - curve_.start.force);
    double y = EstimateForce(deformation);
    double tangent = ku;
    for (int correction = 0; correction < kMaxCorrections; ++correction) {
        y = std::clamp(y, -bound, bound);
        const double q = Nonlinearity(y);
        const double residual = x - (1 + q) * y / ku;
        tangent = ku / (1 + law_.exponent * q);
        y += residual * tangent;
        if (std::abs(residual) <= law_.tolerance) break;
    }
    SetStiffness(state_, static_cast<float>(tangent));
    MoveTo(state_, deformation, FiniteOr(curve_.start.force + static_cast<float>(y), state_.force));
}

}  // namespace kovra
