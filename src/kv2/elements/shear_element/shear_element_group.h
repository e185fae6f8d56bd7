#pragma once

#include "kv2/elements/member_group.h"
#include "kv2/elements/shear_element/shear_element.h"

namespace kovra::kv2 {

class ShearElementGroup final : public MemberGroup<ShearElement, ShearElementRecord> {
public:
    explicit ShearElementGroup(const ElementContext& context);

    void AddInitialForceStiffness(double factor) override;

    /// The left and the right side of an upright element each give their own story the force at their upper corner.
    void CollectResponses(StoryShearSums& sums) const override;
    void AddStoryShear(StoryShearSums& sums) const override;
    void AddStoryWeight(StoryWeightSums& sums) const override;

    /// One for each axial spring that spans a story; `part` is its pair.
    std::vector<PDeltaMember> PDeltaMembers() const override;
    double PDeltaCoefficient(const PDeltaMember& member) const override;

    /// Also of the switched-off elements that keep side results: their springs stay as they were, but the members
    /// along their sides and their corners move.
    void UpdateMemberForces(MemberForceStage stage) override;

private:
    std::vector<ShearElement> switchedOffWithResults_;
};

}  // namespace kovra::kv2
