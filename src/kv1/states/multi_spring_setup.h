#pragma once

#include <array>

#include "formats/hd/multi_spring_record.h"
#include "kv1/states/member_setup.h"

namespace kovra::kv1 {

/// The two multi-spring sections of a column or a wall, and the elastic part between them.
class MultiSpringEnds {
public:
    /// Sets up the states of both sections. `withOption` says at which ends the springs are output.
    MultiSpringEnds(const MemberSetup& setup, std::array<ComponentRef, 2> sections, Flags<SectionFlag> flags,
                    std::array<bool, 2> withOption, SetupFindings& findings);

    /// EI at both ends, for bending in a plane.
    std::array<double, 2> Rigidities(int plane) const;
    double MeanRigidity(int plane) const { return (Rigidities(plane)[kEnd1] + Rigidities(plane)[kEnd2]) / 2; }
    double MeanAxialRigidity() const { return (double{hds_[kEnd1].EA} + hds_[kEnd2].EA) / 2; }

    /// What is left of the flexibility L/3EI, -L/6EI of a member of this length when its hinge zones, which the
    /// sections stand for, are taken off. An end that is not `bending` has none.
    ElasticFlexibility FlexibilityBetween(int plane, double length, std::array<bool, 2> bending) const;

    /// The length less the hinge zones. One is cut at 0.401 of `clearLength`, and warned of then or when it is less
    /// than its `shortestShare` of the length.
    double LengthBetween(double length, double clearLength, std::array<double, 2> shortestShare) const;

private:
    std::array<MultiSpringHead, 2> hds_;
    std::array<std::array<double, 2>, 2> hingeStiffness_;  ///< [end][plane]: moment per rotation of the section
    SetupFindings& findings_;
};

}  // namespace kovra::kv1
