/*
 * Applies the P-delta effect of members as springs between the nodes that sway against each other.
 * The constructor lists the contributors of all groups, and `UpdateCoefficients` then fills one
 * coefficient for each, in that order. The stiffness and load passes read these stored values, so
 * they stay the same until the next update.
 */
#include "kv2/elements/member_p_delta.h"

namespace kovra::kv2 {

SwaySpring::SwaySpring(const ElementContext& context, const SwayPair& pair) : share_(pair.share) {
    for (Dof direction : {Dof::TX, Dof::TY}) {
        // A direction that the run leaves out keeps an empty gradient, which adds nothing later.
        if (!ActiveComponents(context.Header()).Has(direction)) continue;
        Gradient& sway = sway_[DofAxis(direction)];
        sway = context.dofs.Motion(context.Node(pair.node), direction);
        if (pair.otherNode != SwayPair::kGround) sway -= context.dofs.Motion(context.Node(pair.otherNode), direction);
    }
}

void SwaySpring::AddStiffness(SkylineAssembler& assembler, double coefficient) const {
    for (const Gradient& sway : sway_) assembler.Add(assembler.Effective(), sway, share_ * coefficient);
}

void SwaySpring::AddLoads(NodalForces& loads, double coefficient, std::span<const double> increment) const {
    // Under compression the coefficient is negative, so the load pushes further along the sway:
    // -250 with a share of 1 and a sway of 0.02 gives +5.
    for (const Gradient& sway : sway_) loads.Add(sway, -share_ * coefficient * sway.Of(increment));
}

MemberPDelta::MemberPDelta(const ElementContext& context, const ElementGroups& groups, std::span<float> coefficients)
    : context_(context), coefficients_(coefficients) {
    for (const auto& group : groups) {
        for (const PDeltaMember& member : group->PDeltaMembers()) {
            // Keeps a bare pointer, so the groups must outlive this object.
            contributors_.push_back({group.get(), member, {}});
            for (const SwayPair& pair : member.pairs) contributors_.back().springs.emplace_back(context, pair);
        }
    }
    // The coefficients lie in the caller's storage, which must have room for every contributor.
    if (contributors_.size() > coefficients_.size()) throw RunError(Kv2Message::IncorrectDataFile);
}

void MemberPDelta::UpdateCoefficients() {
    for (std::size_t i = 0; i < contributors_.size(); ++i) {
        coefficients_[i] = static_cast<float>(contributors_[i].group->PDeltaCoefficient(contributors_[i].member));
    }
}

void MemberPDelta::AddPDeltaStiffness() const {
    for (std::size_t i = 0; i < contributors_.size(); ++i) {
        for (const SwaySpring& spring : contributors_[i].springs)
            spring.AddStiffness(context_.assembler, coefficients_[i]);
    }
}

void MemberPDelta::AddPDeltaForces(NodalForces& loads) const {
    for (std::size_t i = 0; i < contributors_.size(); ++i) {
        for (const SwaySpring& spring : contributors_[i].springs) {
            spring.AddLoads(loads, coefficients_[i], context_.vectors.increment);
        }
    }
}

}  // namespace kovra::kv2
