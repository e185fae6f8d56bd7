/*
 * Traces one spring of a tested record step by step. Initialising checks that the given code names
 * the record's model, copies the spring's parameters into the tracer, resets the caller's state
 * and keeps a pointer to it. Each later step advances that state in place, accounts for the step's
 * work and writes the new point with two trailing values. The tracer's kind is set only after the
 * checks have passed and decides which parameters are read; while it is `None`, no step is taken.
 */
#include "qolt/loop_tracer.h"

#include <cstring>
#include <optional>

#include "formats/hd/bearing_record.h"
#include "formats/hd/hd_table.h"
#include "shared/hysteresis/isolator.h"
#include "shared/hysteresis/materials/material.h"
#include "shared/hysteresis/spring.h"
#include "shared/hysteresis/spring_energy.h"

namespace kovra::qolt {
namespace {

/// The model that a record's springs follow, and whether the tracer has a rule for it.
std::optional<HdModel> TracedModel(const HdRecord& record) {
    switch (record.Kind()) {
        case HdKind::Uniaxial: return record.Model();
        case HdKind::ShearSprings: return record.SpringModel();
        case HdKind::MultiSpring: break;
    }
    // An empty result equals no model, so an M-type record fails the comparison in
    // `QOLT_initialize` under every code.
    return std::nullopt;
}

HdStateBuffer& Cleared(HdStateBuffer& state) {
    state = HdStateBuffer{};
    return state;
}

/// The input of one step: the bench has no clock, so a step takes unit time.
RuleInput InputOf(HdModel model, float increment, bool skeletonOnly, float slidingNormalForce) {
    RuleInput input{increment, skeletonOnly};
    // With unit time the increment is also the velocity: an increment of 0.5 gives SLD a velocity
    // of 0.5.
    switch (model) {
        case HdModel::VED:
        case HdModel::VH3: input.companion = increment; break;
        case HdModel::SLD:
            input.companion = slidingNormalForce;
            input.velocity = increment;
            break;
        default: break;  // AF1, AM1 and AM2 are tested without an axial force
    }
    return input;
}

}  // namespace

bool IsTestable(const HdRecord& record) {
    if (record.Kind() == HdKind::ShearSprings) return true;
    if (record.Kind() != HdKind::Uniaxial) return false;
    const HdModel model = record.Model();
    if (model == HdModel::EL1 || record.Has(HdRecordFlag::Deficient)) return false;
    return model != HdModel::VED || record.Has(HdRecordFlag::CompanionAmplitude);
}

bool QOLT_initialize(LoopTracer& tracer, unsigned code, TestedRecord record, HdStateBuffer& state, bool skeletonOnly) {
    // Both resets come before the first check, so a refusal leaves no earlier spring or state
    // behind.
    tracer = LoopTracer{};
    Cleared(state);
    if (code >= kHdModelCount) return false;
    const auto model = static_cast<HdModel>(code);

    if (const auto* group = std::get_if<std::reference_wrapper<const SpringGroup>>(&record)) {
        if (group->get().model != model || !IsMaterialModel(model)) return false;
        tracer.group_ = group->get();
        tracer.kind_ = LoopTracer::Kind::Group;
        InitSpring(model, HdParameters(tracer.group_), state, 0, InitialModulus(tracer.group_));
    } else {
        const HdRecord& hd = std::get<std::reference_wrapper<const HdRecord>>(record);
        if (TracedModel(hd) != model || !IsTestable(hd)) return false;
        // Spring 0 is taken from the direction list below, so an empty list must be refused first;
        // a strain-dependent ring does not use the list.
        if (hd.Kind() == HdKind::ShearSprings && !hd.IsStrainDependent() && SpringDirections(hd).empty()) return false;
        float stiffness = 0;
        tracer.kind_ = hd.Kind() == HdKind::Uniaxial ? LoopTracer::Kind::Uniaxial : LoopTracer::Kind::RingSpring;
        if (hd.Kind() == HdKind::Uniaxial) {
            tracer.record_ = HdRecordBuffer::CopyOf(hd);
            stiffness = InitialStiffnessOf(HdAs<UniaxialHd>(tracer.record_), 0);
        } else if (hd.IsStrainDependent()) {
            tracer.record_ = HdRecordBuffer::CopyOf(hd);
            stiffness = HdAs<BearingHd>(tracer.record_).springStiffness;
        } else {
            // The ring head is no rule's parameters: spring 0 reads the rule block as the analysis builds it.
            const UniaxialHdBuffer view = SpringRuleView(hd, SpringDirections(hd)[0]);
            // Overwrites the front of the record buffer with the view, which must fit into it;
            // `Record()` and the steps then read the view as the record.
            std::memcpy(static_cast<void*>(&tracer.record_), &view, sizeof(view));
            stiffness = view.initialStiffness;
        }
        InitSpring(model, HdParameters(tracer.record_), state, kFirstHdOffset, stiffness);
    }
    tracer.model_ = model;
    tracer.skeletonOnly_ = skeletonOnly;
    tracer.state_ = &state;
    return true;
}

std::uint32_t QOLT_entry(LoopTracer& tracer, std::span<float> out, float increment) {
    if (tracer.kind_ == LoopTracer::Kind::None || out.size() < kStepFloats) {
        // With 0 returned, the caller's count stays put and it reads the stop mark from out[1],
        // which is why the 1 goes there.
        if (out.size() >= 2) out[1] = 1;
        return 0;
    }
    HdStateBuffer& state = *tracer.state_;
    const HdModel model = tracer.model_;
    const bool isGroup = tracer.kind_ == LoopTracer::Kind::Group;
    const HdParameters parameters = isGroup ? HdParameters(tracer.group_) : HdParameters(tracer.record_);
    // Taken before the advance, which overwrites the state. With stiffness 100, force 20 and
    // increment 0.1, the straight line predicts 30; if the rule reaches 26, out[2] is 4.
    const float stiffnessBefore = state.stiffness;
    const float forceBefore = state.force;

    const float normalForce = model == HdModel::SLD ? HdAs<SlidingBearingHd>(tracer.record_).slidingArea : 0;
    AdvanceSpring(model, parameters, state, InputOf(model, increment, tracer.skeletonOnly_, normalForce), nullptr,
                  nullptr);
    switch (tracer.kind_) {
        case LoopTracer::Kind::Uniaxial: AddWork(UniaxialComponent{tracer.record_, state}, EnergyOf::Step); break;
        case LoopTracer::Kind::RingSpring: AddRingSpringWork(model, state, EnergyOf::Step); break;
        default: AddWork(state, EnergyOf::Step); break;
    }

    out[0] = state.force;
    out[1] = state.deformation;
    out[2] = stiffnessBefore * increment + forceBefore - state.force;
    out[3] = state.flags.Has(HdFlag::Trace) ? 1.0f : 0.0f;
    // Only the point counts: a caller that moves on by 2 has the UF value and the stop mark
    // overwritten by the next point.
    return 2;
}

}  // namespace kovra::qolt
