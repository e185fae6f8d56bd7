#pragma once

#include <span>
#include <vector>

#include "kv2/elements/bending/frame_line.h"

namespace kovra::kv2 {

/// The passes over all beams or all columns. `Element` is made for each active record, and does a member's share.
template <typename Element, typename Record>
class FrameGroup : public ElementGroup {
public:
    template <typename ForceRecord>
    FrameGroup(const ElementContext& context, std::vector<Record>& records, std::span<ForceRecord> forces)
        : context_(context), records_(records), elementOfRecord_(records.size()) {
        elements_.reserve(records.size());
        for (std::size_t index = 0; index < records.size(); ++index) {
            if (!IsActive(records[index])) continue;
            elementOfRecord_[index] = &elements_.emplace_back(context_, records[index], forces[index]);
        }
    }
    FrameGroup(const FrameGroup&) = delete;
    FrameGroup& operator=(const FrameGroup&) = delete;

    MemberKind Kind() const override { return KindOf<Record>(); }

    void AssembleStiffness(LateMembers late, StiffnessMode mode) override {
        if (mode != StiffnessMode::Update) lastFormation_ = mode;
        for (Element& element : elements_) {
            // A record comes with KV1's working values in the place of its stiffness.
            if (mode == StiffnessMode::Tangent) element.Record().basicStiffness = {};
            if (!TakesPart(element.Record(), late)) continue;
            if (mode == StiffnessMode::Update) {
                element.Update();
            } else {
                element.Form(mode);
            }
        }
    }

    /// A secant pass leaves the records alone. Their stiffness could not be formed again as [K] holds it, because a
    /// moment-curvature member's depends on where its point of contraflexure lay at the time.
    void UpdateElasticCoefficients() override { lastFormation_ = StiffnessMode::Tangent; }

    void AddInitialForceStiffness(double factor) override {
        for (const Element& element : elements_) {
            const double stiffness = element.InitialForceStiffness();
            if (stiffness == 0.0 || !TakesInitialForceStiffness(context_.Header(), element.Record())) continue;
            context_.assembler.AddStiffness(element.Line().Shortening(), factor * stiffness,
                                            {.components = ActiveComponents(context_.Header())});
        }
    }

    void SetElementDampingFromMode(double circularFrequency) override {
        SetDampingCoefficients(records_, circularFrequency);
    }

    void AddRestoringForces(NodalForces& forces) const override {
        for (const Element& element : elements_) {
            element.Line().AddForces(forces, element.ActingForces(), element.Loads());
        }
    }

    void AddElementLoads(NodalForces& forces) const override {
        for (const Element& element : elements_) {
            if (element.HasCorrections()) element.Line().AddForces(forces, element.Corrections());
        }
    }

    void CollectResponses(StoryShearSums& sums) const override {
        ForEachInStory([&](const Element& element) {
            const FrameLine& line = element.Line();
            const EndAction action = line.ActionAt(line.UpperEnd(), element.PredictedForces(), element.Loads());
            AddToTotals(sums, element, action);
            if (const auto component = element.Component()) {
                sums.AddComponent(*component, element.Record().story, action.force);
            }
        });
    }

    void AddStoryShear(StoryShearSums& sums) const override {
        ForEachInStory([&](const Element& element) {
            const FrameLine& line = element.Line();
            AddToTotals(sums, element, line.ActionAt(line.UpperEnd(), element.PatternForces(lastFormation_)));
        });
    }

    void AddStoryWeight(StoryWeightSums& sums) const override {
        ForEachInStory([&](const Element& element) {
            if (!element.ResistsAxialForce()) return;
            const FrameLine& line = element.Line();
            sums.Add(element.Record().story, line.CarriedWeight(element.PredictedForces(), element.Loads()),
                     line.Middle());
        });
    }

    std::vector<PDeltaMember> PDeltaMembers() const override { return TwoNodePDeltaMembers(records_); }

    double PDeltaCoefficient(const PDeltaMember& member) const override {
        const Element* element = elementOfRecord_[member.index];
        if (!element) return 0.0;
        FrameForces forces = element->PredictedForces();
        forces.axial = element->ActingForces().axial;
        return element->Line().PDeltaCoefficient(forces, element->Loads());
    }

    void UpdateMemberForces(MemberForceStage stage) override {
        if (!context_.Header().HasStaticLoads()) return;
        for (Element& element : elements_) element.TrackResults(stage);
    }

    double MemberEnergy(std::size_t index) const override {
        const Element* element = elementOfRecord_.at(index);
        return element ? element->Energy() : 0.0;
    }

protected:
    const ElementContext& Context() const { return context_; }

private:
    /// Visits the members that rise through a story.
    template <typename Visit>
    void ForEachInStory(Visit visit) const {
        for (const Element& element : elements_) {
            const Record& record = element.Record();
            if (record.flags.Has(Record::Flag::AlongZ) && IsStory(context_.model, record.story)) visit(element);
        }
    }

    static void AddToTotals(StoryShearSums& sums, const Element& element, const EndAction& atUpperEnd) {
        element.AddStoryForce(sums, atUpperEnd.force);
        sums.AddTorsion(element.Record().story, atUpperEnd.moment.z);
    }

    ElementContext context_;
    std::vector<Record>& records_;
    std::vector<Element> elements_;
    std::vector<const Element*> elementOfRecord_;  ///< null for a record that is not active
    StiffnessMode lastFormation_ = StiffnessMode::Tangent;
};

}  // namespace kovra::kv2
