#include <algorithm>
#include <cmath>

#include "shared/hysteresis/materials/group_rule.h"
#include "shared/hysteresis/section.h"
#include "shared/hysteresis/spring.h"
#include "shared/hysteresis/state_manager.h"

namespace kovra {
namespace {

/// At the iteration limit, an axial force within this many convergence tolerances is still accepted.
constexpr float kFailureTolerances = 10;

float CurvatureSign(const SectionHead& head) {
    return head.flags.Has(SectionFlag::ReversedSigns) ? -1.0f : 1.0f;
}

/// Finds the axial strain that gives a target force: Newton steps until the target is bracketed, then false position.
class AxialStrainSearch {
public:
    explicit AxialStrainSearch(float targetForce) : target_(targetForce) {}

    float NextStrain(const SectionHead& head, int correction) {
        const HdPoint tried{head.axialForce.value, head.axialStrain.value};
        if (tried.force < target_ && (!hasLower_ || lower_.force < tried.force)) {
            lower_ = tried;
            hasLower_ = true;
        }
        if (tried.force > target_ && (!hasUpper_ || upper_.force > tried.force)) {
            upper_ = tried;
            hasUpper_ = true;
        }
        if (hasLower_ && hasUpper_) return Interpolate(correction);

        const auto step = static_cast<float>((target_ - tried.force) * head.flexibility.fNN);
        const float limit = std::abs(head.maxAxialStrainStep);
        return tried.deformation + std::clamp(step, -limit, limit);
    }

private:
    /// A search that has taken this long is creeping: it then stays close to the better end of the bracket.
    static constexpr int kFirstCautiousCorrection = 28;
    static constexpr float kCautiousShare = 0.125f;

    float Interpolate(int correction) const {
        const float flexibility = (upper_.deformation - lower_.deformation) / (upper_.force - lower_.force);
        const float excess = upper_.force - target_;
        const float shortfall = target_ - lower_.force;
        if (correction < kFirstCautiousCorrection) return lower_.deformation + shortfall * flexibility;
        return excess > shortfall ? lower_.deformation + kCautiousShare * shortfall * flexibility
                                  : upper_.deformation - kCautiousShare * excess * flexibility;
    }

    float target_;
    HdPoint lower_;
    HdPoint upper_;
    bool hasLower_ = false;
    bool hasUpper_ = false;
};

}  // namespace

/// The flexibility is that of unreversed signs, and its terms are 0 for an axis that does not bend.
void CorrectAllDeformations(SectionHead& head, float axialForce, float moment1, float moment2) {
    const SectionFlexibilityBlock f = head.flexibility;
    const double sign = CurvatureSign(head);
    const double n = axialForce - head.axialForce.value;
    const double m1 = sign * (moment1 - head.moment1.value);
    const double m2 = sign * (moment2 - head.moment2.value);
    head.curvature1.value += static_cast<float>(sign * (f.f11 * m1 + f.f12 * m2 + f.fN1 * n));
    head.curvature2.value += static_cast<float>(sign * (f.f12 * m1 + f.f22 * m2 + f.fN2 * n));
    head.axialStrain.value += static_cast<float>(f.fN1 * m1 + f.fN2 * m2 + f.fNN * n);
}

namespace {

/// The plane to which a pass strains the springs, with the curvatures' signs made those of the strains.
struct StrainPlane {
    float axialStrain;
    float curvature1;
    float curvature2;

    float At(SpringPosition position) const { return axialStrain + curvature2 * position.y + curvature1 * position.x; }
};

/// The sums of a pass, taken spring by spring in order.
struct SectionSums {
    double axialForce = 0;
    double moment1 = 0;
    double moment2 = 0;
};

/// What a pass needs of the manager for every spring.
struct PassContext {
    bool noRollback;
    std::span<const std::byte> committed;  ///< empty while nothing rolls back
    const MessageSink* trace;
};

/// Strains the springs of one group by its rule, made once for them all.
template <typename Rule>
SectionSums StrainGroup(const SpringRun& run, Rule& rule, const StrainPlane& plane, const PassContext& pass,
                        SectionSums sums, SpringEvents& any) {
    const HdModel model = run.group.model;
    const double weight = run.weight;
    for (std::uint32_t i = 0; i < run.group.springCount; ++i) {
        HdStateRecord& state = run.State(i);
        const float strain = plane.At(run.positions[i]);
        const RuleInput input{strain - state.deformation, pass.noRollback};
        const HdStateRecord* committed =
            pass.committed.empty() ? nullptr : &RecordAt<HdStateRecord>(pass.committed, run.StateOffset(i));
        any |= AdvanceSpringBy(model, rule, state, input, committed, pass.trace);
        // The sum of the increments could miss the strain by a rounding error, and the next pass reverse by as much.
        state.deformation = strain;
        const double force = double{state.force} * weight;
        sums.axialForce += force;
        sums.moment1 += force * run.positions[i].x;
        sums.moment2 += force * run.positions[i].y;
    }
    return sums;
}

}  // namespace

SpringEvents HdStateManager::StrainSection(const SectionComponent& section, bool mayRollBack) {
    SectionHead& head = section.head;
    const float sign = CurvatureSign(head);
    const StrainPlane plane{head.axialStrain.value, sign * head.curvature1.value, sign * head.curvature2.value};
    const bool rollsBack = mayRollBack && !noRollback_ && iteration_ != 0 && !committed_.empty();
    SpringEvents any;
    SectionSums sums;
    section.ForEachGroup([&](const SpringRun& run) {
        const bool groupRollsBack = rollsBack && RowOf(run.group.model).rollback == Rollback::Yes;
        const PassContext pass{noRollback_, groupRollsBack ? committed_ : std::span<const std::byte>{}, &trace_};
        VisitGroupRule(run.group, [&](auto& rule) { sums = StrainGroup(run, rule, plane, pass, sums, any); });
    });
    head.axialForce.value = static_cast<float>(sums.axialForce);
    head.moment1.value = static_cast<float>(sign * sums.moment1);
    head.moment2.value = static_cast<float>(sign * sums.moment2);
    return any;
}

std::span<const std::byte> HdStateManager::SpringStatesToRetryFrom(const SectionComponent& section) {
    if (!committed_.empty()) return committed_.subspan(section.SpringsOffset(), section.hd.stateBytes);
    const auto states = memory_.subspan(section.SpringsOffset(), section.hd.stateBytes);
    sectionWorkBuffer_.assign(states.begin(), states.end());
    return sectionWorkBuffer_;
}

Flags<SectionEvent> HdStateManager::MaterialRuleDispatch(std::int32_t offset, float axialForce, float moment1,
                                                         float moment2) {
    ForgetStepReadouts();
    const SectionComponent section = Section(offset);
    SectionHead& head = section.head;
    const bool iterates = section.IsStressForm() || iterateAxialForce_;
    const auto retryStates = iterates ? SpringStatesToRetryFrom(section) : std::span<const std::byte>{};
    const float givenStrain = head.axialStrain.value;

    Flags<SectionEvent> events;
    SpringEvents any = StrainSection(section, true);
    AxialStrainSearch search(axialForce);
    int corrections = 0;
    while (any.stiffnessChanged || any.unbalanced) {
        events.Set(SectionEvent::Changed);
        const float residual = std::abs(axialForce - head.axialForce.value);
        if (residual < section.hd.convergenceTolerance) break;
        if (residual > section.hd.equilibriumTolerance) events.Set(SectionEvent::AxialUnbalance);
        if (!iterates) break;
        if (++corrections > iterationLimit_) {
            events.Set(SectionEvent::NotConverged, residual > kFailureTolerances * section.hd.convergenceTolerance);
            break;
        }
        if (head.flags.Has({SectionFlag::StressForm, SectionFlag::CorrectAllDeformations})) {
            CorrectAllDeformations(head, axialForce, moment1, moment2);
        } else {
            head.axialStrain.value = search.NextStrain(head, corrections);
        }
        std::ranges::copy(retryStates, memory_.begin() + section.SpringsOffset());
        any |= StrainSection(section, false);
    }

    head.axialStrainCorrection = corrections > 0 && iteration_ == 0 ? givenStrain - head.axialStrain.value : 0.0f;
    // A retry starts from older states, whose stiffnesses the flexibility may no longer hold.
    if ((any.stiffnessChanged || corrections > 0) && !SectionFlexibility(section)) {
        events.Set(SectionEvent::SingularFlexibility);
    }
    return events;
}

}  // namespace kovra
