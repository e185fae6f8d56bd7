#pragma once

#include "formats/hd/hd_state.h"
#include "formats/member_records.h"
#include "formats/members/sub_records.h"
#include "kv2/elements/element_group.h"

// The small rules that several kinds of element share.
namespace kovra::kv2 {

/// Whether a member is in a pass of `AssembleStiffness`.
template <MemberRecord Member>
bool TakesPart(const Member& member, LateMembers late) {
    return IsActive(member) && (late == LateMembers::Include || !SkipsInitialLoad(member));
}

/// Force over deformation; the initial stiffness while either is 0.
inline double SecantStiffness(const HdStateRecord& state) {
    if (state.force == 0.0F || state.deformation == 0.0F) return state.initialStiffness;
    return double{state.force} / state.deformation;
}

/// The secant in a secant pass, else the tangent.
inline double StiffnessOf(const HdStateRecord& state, StiffnessMode mode) {
    return mode == StiffnessMode::Secant ? SecantStiffness(state) : state.stiffness;
}

/// Marks `components` as changed at each of a member's nodes. Turned axes count as reaching every component that they
/// could, even one that they happen to be square to.
template <typename Nodes>
void MarkTurnedAxes(const ElementContext& context, const Nodes& nodes, DofSet components) {
    for (int node : nodes) context.assembler.MarkDofs(context.Node(node), components, DofFlag::Changed);
}

/// A stiffness in series with a flexibility; either may be 0.
inline double InSeries(double stiffness, double flexibility) {
    return stiffness / (stiffness * flexibility + 1.0);
}

/// The deformation that brings a force about; none when there is no stiffness to take it, as in an open gap.
inline double DeformationFor(double force, double stiffness) {
    return stiffness == 0.0 ? 0.0 : force / stiffness;
}

/// -N/h for the vertical compression N; 0 without a height.
inline double SwayStiffness(double compression, double height) {
    return height == 0.0 ? 0.0 : -compression / height;
}

/// Raises the maximum to the value, or else lowers the minimum.
inline void Widen(float value, float& max, float& min) {
    if (value > max) {
        max = value;
    } else if (value < min) {
        min = value;
    }
}

/// Stores a result and treats its extremes as beams, columns and walls do at that stage.
inline void Track(TrackedValue& result, double value, MemberForceStage stage) {
    result.current = static_cast<float>(value);
    if (stage == MemberForceStage::InitialLoad) result.max = result.min = result.current;
    if (stage == MemberForceStage::Step) Widen(result.current, result.max, result.min);
}

/// The coefficient 2·h/ω of [C] = coefficient·[K] that has the damping ratio h at ω; a ratio of 0 changes nothing.
inline void SetDampingCoefficient(float& coefficient, float ratio, double circularFrequency) {
    if (ratio != 0.0F) coefficient = static_cast<float>(2.0 * ratio / circularFrequency);
}

/// A record's coefficient, for the kinds that have one damping ratio.
template <typename Record>
void SetDampingFromMode(Record& record, double circularFrequency) {
    SetDampingCoefficient(record.dampingCoeff, record.dampingRatio, circularFrequency);
}

/// An isolator's shear and axial parts have ratios of their own.
inline void SetDampingFromMode(IsolatorRecord& isolator, double circularFrequency) {
    SetDampingCoefficient(isolator.dampingCoeff.shear, isolator.dampingRatio.shear, circularFrequency);
    SetDampingCoefficient(isolator.dampingCoeff.axial, isolator.dampingRatio.axial, circularFrequency);
}

/// `ElementGroup::SetElementDampingFromMode`.
template <typename Records>
void SetDampingCoefficients(Records& records, double circularFrequency) {
    for (auto& record : records) SetDampingFromMode(record, circularFrequency);
}

/// Whether the nodes of a member with multi-spring sections feel the forces that the sections were asked to carry. They
/// do, unless the run leaves moment-curvature sections unequilibrated; then they feel what the sections carry.
inline bool SectionsActWithTargets(const ModelHeader& header, bool momentCurvature) {
    return !momentCurvature || !header.Has(DampingFlag::NoMcEquilibration);
}

/// Whether `ElementGroup::AddInitialForceStiffness` reaches a member: one that joins only after the initial load does
/// so when the run includes such members ("/i0") in it.
template <MemberRecord Member>
bool TakesInitialForceStiffness(const ModelHeader& header, const Member& member) {
    return header.Has(AnalysisFlag::IncludeI0) || !SkipsInitialLoad(member);
}

/// The axial force, during the initial load, of the stiffness that `AddInitialForceStiffness` has given a member.
inline double StiffeningForce(const ElementContext& context, double axialStiffness, double shortening) {
    return context.InInitialLoad() ? context.Header().initialForceFactor * axialStiffness * shortening : 0.0;
}

/// What an axial spring carries on top of its shortening while the initial load acts: the force of that stiffness,
/// and in the first iteration the member's initial force.
inline double InitialLoadForce(const ElementContext& context, double axialStiffness, double shortening,
                               double initialForce) {
    double force = StiffeningForce(context, axialStiffness, shortening);
    if (context.InFirstIteration()) force += initialForce;
    return force;
}

/// `ElementGroup::PDeltaMembers` for a kind whose members sway between their first two nodes.
template <typename Records>
std::vector<PDeltaMember> TwoNodePDeltaMembers(const Records& records) {
    std::vector<PDeltaMember> members;
    for (std::size_t index = 0; index < records.size(); ++index) {
        const auto& record = records[index];
        if (IsPDeltaContributor(record))
            members.push_back({.index = index, .pairs = {{record.nodes[0], record.nodes[1]}}});
    }
    return members;
}

}  // namespace kovra::kv2
