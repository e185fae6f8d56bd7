#pragma once

#include <span>
#include <vector>

#include "kv2/elements/element_rules.h"

namespace kovra::kv2 {

/// What the groups of all kinds but panels, dampers and toggles share. An `Element` is made for each active record, in
/// record order, and has `Form`, `Update` and `AddForces`; its kind's group adds the passes that it takes part in.
template <typename Element, typename Record>
class MemberGroup : public ElementGroup {
public:
    template <typename InitialForce>
    MemberGroup(const ElementContext& context, std::vector<Record>& records, std::span<InitialForce> initialForces)
        : context_(context), records_(records), elementOfRecord_(records.size()) {
        elements_.reserve(records.size());
        for (std::size_t index = 0; index < records.size(); ++index) {
            if (!IsActive(records[index])) continue;
            elementOfRecord_[index] = &elements_.emplace_back(context_, records[index], initialForces[index]);
        }
    }
    MemberGroup(const MemberGroup&) = delete;
    MemberGroup& operator=(const MemberGroup&) = delete;

    MemberKind Kind() const override { return KindOf<Record>(); }

    void AssembleStiffness(LateMembers late, StiffnessMode mode) override {
        if (mode != StiffnessMode::Update) lastFormation_ = mode;
        ForEachElement(
            [&](Element& element, bool takesPart) {
                if (!takesPart) return;
                if (mode == StiffnessMode::Update) {
                    element.Update();
                } else {
                    element.Form(mode);
                }
            },
            late);
    }

    /// A secant pass leaves the records alone; it only makes `AddStoryShear` take the secants until this is called.
    /// The stored stiffness could not be formed again as [K] holds it, because a moment-curvature member's depends on
    /// where its point of contraflexure lay at the time.
    void UpdateElasticCoefficients() override { lastFormation_ = StiffnessMode::Tangent; }

    void SetElementDampingFromMode(double circularFrequency) override {
        SetDampingCoefficients(records_, circularFrequency);
    }

    void AddRestoringForces(NodalForces& forces) const override {
        for (const Element& element : elements_) element.AddForces(forces);
    }

protected:
    const ElementContext& Context() const { return context_; }
    std::vector<Record>& Records() const { return records_; }
    std::span<Element> Elements() { return elements_; }
    std::span<const Element> Elements() const { return elements_; }
    /// Null for a record that is not active.
    const Element* ElementOf(std::size_t index) const { return elementOfRecord_.at(index); }
    const Element* ElementOf(const PDeltaMember& member) const { return ElementOf(member.index); }
    /// Of the last pass that formed [K] whole: the tangent, unless a secant pass has not been followed by
    /// `UpdateElasticCoefficients`.
    StiffnessMode LastFormation() const { return lastFormation_; }
    /// Visits every element in record order, with whether its record takes part in a pass of `AssembleStiffness`.
    template <typename Visit>
    void ForEachElement(Visit visit, LateMembers late) {
        for (std::size_t index = 0; index < records_.size(); ++index) {
            if (Element* element = elementOfRecord_[index]) visit(*element, TakesPart(records_[index], late));
        }
    }

private:
    ElementContext context_;
    std::vector<Record>& records_;
    std::vector<Element> elements_;
    std::vector<Element*> elementOfRecord_;
    StiffnessMode lastFormation_ = StiffnessMode::Tangent;
};

}  // namespace kovra::kv2
