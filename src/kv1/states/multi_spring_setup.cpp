/*
 * Prepares the two end sections of a multi-spring member and works out the flexibility and length
 * of the elastic part between them. The constructor sets up both section states and keeps their
 * heads and hinge stiffnesses, from which the other methods calculate. Problems go into the
 * caller's findings, held by reference, so those must outlive this object.
 */
#include "kv1/states/multi_spring_setup.h"

#include <algorithm>
#include <utility>

namespace kovra::kv1 {
namespace {

constexpr double kLongestHingeShare = 0.401;
/// The elastic part keeps at least this share of the flexibility at an end.
constexpr double kLeastElasticShare = 0.1;

}  // namespace

MultiSpringEnds::MultiSpringEnds(const MemberSetup& setup, std::array<ComponentRef, 2> sections,
                                 Flags<SectionFlag> flags, std::array<bool, 2> withOption, SetupFindings& findings)
    : findings_(findings) {
    Model& model = setup.model;
    flags.Set(SectionFlag::CorrectAllDeformations, !model.header.Has(DampingFlag::NoMcEquilibration));
    for (int end : kBothEnds) {
        const auto [hd, state] = sections[end];
        // One flag set serves both ends in turn, so the flags that differ by end are given anew in
        // each pass.
        flags.Set(SectionFlag::ReversedSigns, end == kEnd1);
        flags.Set(SectionFlag::EndOption, withOption[end]);
        if (!InitSectionHdState(model.hdTable, model.hdStates, hd, state, flags)) {
            findings.Refuse(Kv1Message::MsSpringsMisarranged);
        }
        hds_[end] = MultiSpringAt(model.hdTable.Data(), hd).head;
        auto& head = MutableRecordAt<SectionHead>(model.hdStates, state);
        // The hinge stiffnesses are picked up from the two max fields, which are left at zero.
        // This has to follow the section's set-up, and a second read would find nothing.
        hingeStiffness_[end] = {std::exchange(head.moment1.max, 0.0F), std::exchange(head.moment2.max, 0.0F)};
    }
}

std::array<double, 2> MultiSpringEnds::Rigidities(int plane) const {
    if (plane == kPlaneX) return {hds_[kEnd1].EIy, hds_[kEnd2].EIy};
    return {hds_[kEnd1].EIx, hds_[kEnd2].EIx};
}

ElasticFlexibility MultiSpringEnds::FlexibilityBetween(int plane, double length, std::array<bool, 2> bending) const {
    const std::array<double, 2> rigidities = Rigidities(plane);
    std::array<float, 2> ends{};
    for (int end : kBothEnds) {
        if (!bending[end]) continue;
        const double whole = length / (3 * rigidities[end]);
        // The hinge's own flexibility, 1/k, is taken off L/3EI. With L = 3, EI = 1000 and k =
        // 4000, the whole is 0.001 and the share 1 - 1/4 = 0.75, which leaves 0.00075.
        double share = 1 - 1 / (hingeStiffness_[end][plane] * whole);
        // Written as a negation so that a NaN share also falls back to the least share.
        if (!(share >= kLeastElasticShare)) {
            share = kLeastElasticShare;
            findings_.Warn(Kv1Message::BadHingeZone);
        }
        ends[end] = static_cast<float>(share * whole);
    }
    const double coupling = bending[kEnd1] && bending[kEnd2] ? -length / (6 * MeanRigidity(plane)) : 0;
    return {ends[kEnd1], static_cast<float>(coupling), ends[kEnd2]};
}

double MultiSpringEnds::LengthBetween(double length, double clearLength, std::array<double, 2> shortestShare) const {
    const double longest = kLongestHingeShare * clearLength;
    double between = length;
    for (int end : kBothEnds) {
        const double hinge = hds_[end].hingeLength;
        // A hinge that is too short is only warned of and still taken off in full. With a length
        // of 3 and a clear length of 2.5, a hinge of 1.2 counts as 1.0025.
        if (hinge < shortestShare[end] * length || hinge >= longest) findings_.Warn(Kv1Message::BadHingeZone);
        between -= std::min(hinge, longest);
    }
    return between;
}

}  // namespace kovra::kv1
