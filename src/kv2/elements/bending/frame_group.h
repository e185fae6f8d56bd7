/*
 * Walks the element objects for one pass at a time, taking forces from each element and letting
 * its line turn them into nodal forces, end actions or P-delta coefficients. The results go on to
 * the assembler, the nodal vectors or the story sums. Springs advance in the force update, while
 * the story sums and P-delta coefficients read the state they find. The story passes share one
 * visitor, which selects members along z whose story exists in the model.
 */
#pragma once

#include <span>
#include <vector>

#include "kv2/elements/bending/frame_line.h"
#include "kv2/elements/member_group.h"

namespace kovra::kv2 {

/// The passes over all beams or all columns. `Element` is made for each active record, and does a member's share.
template <typename Element, typename Record>
class FrameGroup : public MemberGroup<Element, Record> {
    using Base = MemberGroup<Element, Record>;

public:
    using Base::Base;

    void AssembleStiffness(LateMembers late, StiffnessMode mode) override {
        // A record comes with KV1's working values in the place of its stiffness.
        if (mode == StiffnessMode::Tangent) {
            // Clears the record of every element, whatever `late` selects, and has to come before
            // the base pass so that it cannot wipe what that pass forms.
            for (Element& element : Elements()) element.Record().basicStiffness = {};
        }
        Base::AssembleStiffness(late, mode);
    }

    // Members that do not take part in the update still add the forces of their present state;
    // otherwise the nodes would lose their share.
    void UpdateWithForces(LateMembers late, NodalForces& forces, NodalForces* loads) override {
        ForEachElement(
            [&](Element& element, bool takesPart) {
                // The state must advance first, so that the forces added next belong to the new
                // state.
                if (takesPart) element.Update();
                element.AddForces(forces);
                if (loads && element.HasCorrections()) element.Line().AddForces(*loads, element.Corrections());
            },
            late);
    }

    // The stiffness acts along the shortening row alone: a value of 20 with a factor of 0.5 adds
    // 10 there, limited to the active components.
    void AddInitialForceStiffness(double factor) override {
        for (const Element& element : Elements()) {
            const double stiffness = element.InitialForceStiffness();
            if (stiffness == 0.0 || !TakesInitialForceStiffness(Context().Header(), element.Record())) continue;
            Context().assembler.AddStiffness(element.Line().Shortening(), factor * stiffness,
                                             {.components = ActiveComponents(Context().Header())});
        }
    }

    void AddElementLoads(NodalForces& forces) const override {
        for (const Element& element : Elements()) {
            if (element.HasCorrections()) element.Line().AddForces(forces, element.Corrections());
        }
    }

    // The forces at the upper end include the fixed-end part of the loads, and count once for the
    // story and again for the member's component if it has one.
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

    // Calls `ActionAt` without loads, so no fixed-end part enters and the pattern moments count in
    // full.
    void AddStoryShear(StoryShearSums& sums) const override {
        ForEachInStory([&](const Element& element) {
            const FrameLine& line = element.Line();
            AddToTotals(sums, element, line.ActionAt(line.UpperEnd(), element.PatternForces(LastFormation())));
        });
    }

    void AddStoryWeight(StoryWeightSums& sums) const override {
        ForEachInStory([&](const Element& element) {
            // This return leaves the visitor for one member; the loop goes on with the next.
            if (!element.ResistsAxialForce()) return;
            const FrameLine& line = element.Line();
            sums.Add(element.Record().story, line.CarriedWeight(element.PredictedForces(), element.Loads()),
                     line.Middle());
        });
    }

    std::vector<PDeltaMember> PDeltaMembers() const override { return TwoNodePDeltaMembers(Records()); }

    double PDeltaCoefficient(const PDeltaMember& member) const override {
        const Element* element = ElementOf(member);
        if (!element) return 0.0;
        FrameForces forces = element->PredictedForces();
        // Works on a copy: the moments stay the predicted ones, and the axial force is replaced by
        // the one that acts.
        forces.axial = element->ActingForces().axial;
        return element->Line().PDeltaCoefficient(forces, element->Loads());
    }

    void UpdateMemberForces(MemberForceStage stage) override {
        if (!Context().Header().HasStaticLoads()) return;
        for (Element& element : Elements()) element.TrackResults(stage);
    }

    // An index without an element yields zero energy.
    double MemberEnergy(std::size_t index) const override {
        const Element* element = ElementOf(index);
        return element ? element->Energy() : 0.0;
    }

protected:
    using Base::Context;
    using Base::ElementOf;
    using Base::Elements;
    using Base::ForEachElement;
    using Base::LastFormation;
    using Base::Records;

private:
    /// Visits the members that rise through a story.
    template <typename Visit>
    void ForEachInStory(Visit visit) const {
        for (const Element& element : Elements()) {
            const Record& record = element.Record();
            if (record.flags.Has(Record::Flag::AlongZ) && IsStory(Context().model, record.story)) visit(element);
        }
    }

    // The force goes through the element, which decides how it enters the sums, while the torsion
    // is taken directly from the moment about the vertical axis.
    static void AddToTotals(StoryShearSums& sums, const Element& element, const EndAction& atUpperEnd) {
        element.AddStoryForce(sums, atUpperEnd.force);
        sums.AddTorsion(element.Record().story, atUpperEnd.moment.z);
    }
};

}  // namespace kovra::kv2
