#pragma once

#include <span>
#include <vector>

#include "kv2/elements/bending/member_springs.h"
#include "kv2/elements/element_rules.h"

namespace kovra::kv2 {

/// Advances a spring by a deformation, and by what more it takes to carry `extraForce` on top.
inline UniaxialResult DeformAndLoad(const MemberSpring& spring, double deformation, double extraForce) {
    return spring.Deform(deformation + DeformationFor(extraForce, spring.State().stiffness), 0.0);
}

/// What the groups of walls, shear elements, links, cables, springs and isolators share. An `Element` is made for each
/// active record, and has `Form`, `Update` and `AddForces`.
template <typename Element, typename Record>
class AxialGroup : public ElementGroup {
public:
    template <typename InitialForce>
    AxialGroup(const ElementContext& context, std::vector<Record>& records, std::span<InitialForce> initialForces)
        : context_(context), records_(records), elementOfRecord_(records.size()) {
        elements_.reserve(records.size());
        for (std::size_t index = 0; index < records.size(); ++index) {
            if (!IsActive(records[index])) continue;
            elementOfRecord_[index] = &elements_.emplace_back(context_, records[index], initialForces[index]);
        }
    }
    AxialGroup(const AxialGroup&) = delete;
    AxialGroup& operator=(const AxialGroup&) = delete;

    MemberKind Kind() const override { return KindOf<Record>(); }

    void AssembleStiffness(LateMembers late, StiffnessMode mode) override {
        for (const Element& element : elements_) {
            if (!TakesPart(element.record, late)) continue;
            if (mode == StiffnessMode::Update) {
                element.Update();
            } else {
                element.Form(mode);
            }
        }
    }

    void SetElementDampingFromMode(double circularFrequency) override {
        SetDampingCoefficients(records_, circularFrequency);
    }

    void AddRestoringForces(NodalForces& forces) const override {
        for (const Element& element : elements_) element.AddForces(forces);
    }

protected:
    const ElementContext& Context() const { return context_; }
    std::vector<Record>& Records() const { return records_; }
    std::span<const Element> Elements() const { return elements_; }
    /// Null for a record that is not active.
    const Element* ElementOf(std::size_t index) const { return elementOfRecord_.at(index); }
    const Element* ElementOf(const PDeltaMember& member) const { return ElementOf(member.index); }

private:
    ElementContext context_;
    std::vector<Record>& records_;
    std::vector<Element> elements_;
    std::vector<const Element*> elementOfRecord_;
};

}  // namespace kovra::kv2
