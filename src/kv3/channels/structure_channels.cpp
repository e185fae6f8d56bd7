/*
 * Lists the channels of nodes, floors, stories, story components and energies, each as a label
 * with a function that reads its value later. The output's options choose the quantities, and the
 * settings choose the components or directions. The functions refer to the results and the model
 * instead of copying numbers, so they give what the buffers hold when they are called, and both
 * must outlive the items. The order in which channels are added is their order in the item.
 */
#include "kv3/channels/structure_channels.h"

#include <cmath>

#include "formats/results/result_record.h"
#include "kv3/channels/output_names.h"
#include "shared/names/dof_names.h"
#include "shared/text/quotient.h"

namespace kovra::kv3 {
namespace {

using enum OutputOption;

/// In kN: a story with less shear has no shares.
constexpr float kSmallestStoryShear = 0.001F;

/// One channel for each component, labelled like "D(TX)".
void AddComponents(Item& item, std::string_view symbol, DofSet components, auto value, bool hasExtremes = true) {
    for (Dof dof : kEightDofs) {
        if (!components.Has(dof)) continue;
        // The source outlives this call, so it keeps its own copies of `value` and `dof`. What
        // `value` itself refers to must live on elsewhere.
        item.Add(std::string(symbol) + DofText(dof, '('), [=] { return value(dof); });
        // This marks the channel that was just added, so it has to follow `Add` directly.
        item.channels.back().hasExtremes = hasExtremes;
    }
}

/// What the records that a text output takes hold of a node throughout. The step records hold only the motions of
/// the nodes that the run outputs, and reactions and unbalanced forces only when it outputs them; a text leaves out
/// the channels that its step rows would lack, so that no zero stands there as a result. An extraction file keeps
/// the layout that the graphs read, and they offer only what the run output.
struct HeldValues {
    bool displacements = true;
    bool velocities = true;
    bool accelerations = true;
    bool reactions = true;
    bool unbalances = true;
};

HeldValues ValuesHeld(const OutputContext& context, std::int32_t index) {
    // Everything counts as held for an extraction file, and also for a text that takes no step
    // records, such as one of extremes only.
    if (context.form != OutputForm::Text || !context.output.Takes(ResultRecordKind::Step)) return {};
    const Model& model = context.results.model;
    const ResultRecordLayout steps(model.header, {.step = 0, .kind = ResultRecordKind::Step});
    const auto holds = [&steps](ResultBlock block) { return steps.Words(block) > 0; };
    const bool motions = HoldsNodeMotions(model, index, ResultRecordKind::Step);
    // A motion needs both: the node is among those whose motions the steps hold, and the block has
    // words in the record. Reactions need only one of their two blocks.
    return {motions && holds(ResultBlock::Displacements), motions && holds(ResultBlock::Velocities),
            motions && holds(ResultBlock::Accelerations),
            holds(ResultBlock::Reactions) || holds(ResultBlock::LimitedSupports), holds(ResultBlock::Unbalanced)};
}

void AddMotions(Item& item, const OutputContext& context, const NodeRecord& node, const HeldValues& held) {
    const OutputDescriptor& output = context.output;
    const StepValueBuffer& values = context.results.values;
    // A component is listed only if the node has it and the settings choose it, so nodes of one
    // output may differ in their number of channels.
    const DofSet components = node.dofWord.Present() & context.settings.components;
    // Both captures are references into the model and the value buffer. A copy of the vector here
    // would freeze the channel at the values of the moment when it was listed.
    const auto at = [&node](const std::vector<float>& byDof) {
        return [&node, &byDof](Dof dof) { return byDof.at(node.dofNumbers[dof]); };
    };
    // The buffer holds accelerations relative to the ground, so the ground's own is added. It has
    // entries for the six ordinary components only; the others pass unchanged.
    const auto absolute = [&values, held = at(values.acceleration)](Dof dof) {
        return held(dof) + (kSixDofSet.Has(dof) ? values.groundAcceleration[dof] : 0);
    };
    item.descriptor.Add(DescriptorField::NodeMotions, output.options);
    item.descriptor.Add(DescriptorField::NodeComponents, components);
    if (output.Has(NodeDisplacement) && held.displacements) {
        AddComponents(item, "D", components, at(values.displacement));
    }
    if (output.Has(NodeVelocity) && held.velocities) AddComponents(item, "V", components, at(values.velocity));
    if (output.Has(AbsoluteAcceleration) && held.accelerations) AddComponents(item, "A", components, absolute);
    if (output.Has(RelativeAcceleration) && held.accelerations) {
        // Beyond the six components nothing is added for the ground, so a relative channel would
        // only repeat the absolute one. These channels are also marked as having no extremes.
        AddComponents(item, "RA", components & kSixDofSet, at(values.acceleration), false);
    }
}

/// Forces are those of the node's equations, and so act along its local axes if it has any.
void AddForces(Item& item, const OutputContext& context, const NodeRecord& node, const HeldValues& held) {
    const Results& results = context.results;
    if (context.output.Has(Reactions) && held.reactions) {
        // Supports are the prescribed components together with those that have a limited support;
        // a component that is neither gets no reaction channel.
        const DofSet supported = (node.dofWord.Prescribed() | node.LimitedDofs()) & context.settings.components;
        item.descriptor.Add(DescriptorField::NodeReactions, supported);
        // `results` and `node` are references, so this capture reaches the objects behind them and
        // stays valid after the return. A local object captured in the same way would not.
        AddComponents(item, "SF", supported, [&](Dof dof) {
            return node.dofWord.Prescribed().Has(dof)
                       ? results.values.reactions.at(node.OwnEquation(dof) - results.header.independentDofCount)
                       : results.values.limitedSupports.at(node.LimitedSupportIndex(dof));
        });
    }
    if (context.output.Has(UnbalancedForces) && held.unbalances) {
        const DofSet free = node.dofWord.Free() & context.settings.components;
        item.descriptor.Add(DescriptorField::NodeUnbalances, free);
        AddComponents(item, "UF", free, [&](Dof dof) { return results.values.unbalanced.at(node.OwnEquation(dof)); });
    }
}

/// One channel for each direction that is shown, labelled like "Qx" or, in a specific direction, "Q30".
void AddDirections(Item& item, const OutputContext& context, std::string_view symbol, auto value) {
    const ModelHeader& header = context.results.header;
    const DofSet shown = context.settings.components & header.DeformationDofs();
    for (int direction : kBothDirections) {
        // A direction appears only if its translation is both chosen in the settings and among the
        // deformations of the model.
        if (!shown.Has(kTranslations[direction])) continue;
        // Turned directions are labelled by their number from the header, so "Q" with 30 becomes
        // "Q30"; otherwise direction 0 is "x" and direction 1 is "y".
        const std::string suffix = context.settings.TurnsDirections(header)
                                       ? std::to_string(header.specificDir[direction])
                                       : std::string(1, "xy"[direction]);
        item.Add(std::string(symbol) + suffix, [=] { return value(direction); });
    }
}

bool ShowsTorsion(const OutputSettings& settings) {
    // Values about the vertical axis are left out when a specific direction is asked for, even if
    // TZ is chosen.
    return settings.components.Has(Dof::TZ) && !settings.specificDirection;
}

void AddEnergyBalance(Item& item, const ModelHeader& header, const Energies& e) {
    item.Add("Ei", [&] { return e.input; });
    item.Add("Ek", [&] { return e.kinetic; });
    // The isolators' part is taken out of the strain energy here because it has its own channel,
    // E0, in a model with isolators.
    item.Add("Es", [&] { return e.NetStrain() - e.isolator; });
    item.Add("Ed", [&] { return e.NetDamping(); });
    if (header.outputKindWord.HasAny({ComponentKind::ViscousDampers, ComponentKind::SeriesDampers})) {
        item.Add("Ev", [&] { return e.damperInDamping + e.damperAsLoad; });
    }
    if (header.Has(ComponentKind::HystereticDamper)) item.Add("Eh", [&] { return e.hystereticDamper; });
    if (header.memberCounts.isolators > 0) item.Add("E0", [&] { return e.isolator; });
    if (header.memberCounts.toggles > 0) item.Add("Et", [&] { return e.toggle; });
    // The total is formed from the stored sums and not from the channels above. `strain` and
    // `damping` go in whole, so the isolator, hysteretic and in-damping damper parts are not added
    // again. The input is absent, which lets the total be compared with Ei.
    item.Add("E", [&] { return e.toggle + e.damperAsLoad + e.strain + e.damping + e.kinetic; });
}

}  // namespace

Item NodeItem(const OutputContext& context, std::int32_t index) {
    const Model& model = context.results.model;
    Item item{NodeItemName(model, index)};
    // Found once and handed to both steps, so that motions and forces follow the same view of the
    // records.
    const HeldValues held = ValuesHeld(context, index);
    AddMotions(item, context, model.nodes[index], held);
    AddForces(item, context, model.nodes[index], held);
    return item;
}

Item FloorItem(const OutputContext& context, std::int32_t index) {
    const FloorStoryValues& values = context.results.values.stories;
    Item item{context.results.model.floors[index].name.Text()};
    const auto add = [&](OutputOption option, std::string_view symbol, FloorQuantity quantity) {
        if (!context.output.Has(option)) return;
        // `quantity` and `index` are copied because they end with this call, while `values` refers
        // to the results.
        AddDirections(item, context, symbol,
                      [&values, quantity, index](int direction) { return values.Floor(direction, quantity, index); });
    };
    add(FloorLoad, "LF", FloorQuantity::Force);
    add(FloorMoment, "OM", FloorQuantity::Moment);
    add(FloorDisplacement, "D", FloorQuantity::Displacement);
    add(FloorAcceleration, "A", FloorQuantity::Acceleration);
    add(FloorVelocity, "V", FloorQuantity::Velocity);
    // The two channels below have no direction, so `AddDirections` cannot filter them and the test
    // for torsion stands here.
    if (!ShowsTorsion(context.settings)) return item;
    if (context.output.Has(FloorTorque)) item.Add("Mz", [&values, index] { return values.FloorTorque(index); });
    if (context.output.Has(FloorTwist)) item.Add("Rz", [&values, index] { return values.FloorTwist(index); });
    return item;
}

Item StoryItem(const OutputContext& context, std::int32_t index) {
    const FloorStoryValues& values = context.results.values.stories;
    const StoryRecord& story = context.results.model.stories[index];
    const auto& weight = context.results.header.totalWeight;
    Item item{StoryItemName(context.results.model, index)};
    // The default divisors of 1 leave a quantity as it is; the others turn it into a ratio for
    // each direction.
    const auto add = [&](OutputOption option, std::string_view symbol, StoryQuantity quantity,
                         std::array<float, 2> divisors = {1, 1}) {
        if (!context.output.Has(option)) return;
        AddDirections(item, context, symbol, [&values, quantity, index, divisors](int direction) {
            return Quotient(values.Story(direction, quantity, index), divisors[direction]);
        });
    };
    add(StoryShear, "Q", StoryQuantity::Shear);
    // A shear of 200 under a total weight of 1000 shows as 0.2. The total weight may differ by
    // direction, while the weight above a story serves both.
    add(ShearOverTotalWeight, "B", StoryQuantity::Shear, {weight[0], weight[1]});
    add(ShearOverWeightAbove, "f", StoryQuantity::Shear, {story.weightAbove, story.weightAbove});
    add(StoryDrift, "D", StoryQuantity::Drift);
    add(StoryShearAngle, "S", StoryQuantity::ShearAngle);
    add(StoryRotation, "R", StoryQuantity::Rotation);
    add(StoryMoment, "OM", StoryQuantity::OverturningMoment);
    // These two drifts are divided by the story height: 0.02 in a story of height 4 gives 0.005.
    add(MemberDrift, "EMD", StoryQuantity::MemberDrift, {story.height, story.height});
    add(CentreDrift, "NCD", StoryQuantity::CentreDrift, {story.height, story.height});
    if (context.output.Has(StoryTorsion) && ShowsTorsion(context.settings)) {
        item.Add("Mz", [&values, index] { return values.StoryTorque(index); });
        item.Add("Rz", [&values, index] { return values.StoryTwist(index); });
    }
    return item;
}

Item StoryComponentItem(const OutputContext& context, std::int32_t index) {
    const FloorStoryValues& values = context.results.values.stories;
    const bool asForces = context.output.Has(ComponentsAsForces);
    // Brings the limit from kN to the force unit of the results: where a unit is 0.001 kN, the
    // limit becomes 0.001 / 0.001 = 1.
    const float smallestShear = kSmallestStoryShear / context.results.header.Units().Kilonewtons();
    Item item{StoryItemName(context.results.model, index)};
    // Counts the chosen components only. If just the second and the fourth are chosen, they read
    // slots 0 and 1.
    int slot = 0;
    for (StoryComponent component : kStoryComponents) {
        if (!context.output.Has(OptionOf(component))) continue;
        // `slot` must be captured by copy, since it moves on after each component and is gone when
        // the value is read.
        AddDirections(item, context, kStoryComponentNames[component].head, [=, &values](int direction) {
            const float force = values.Component(direction, slot, index);
            const float shear = values.Story(direction, StoryQuantity::Shear, index);
            // A force of 30 in a shear of 120 gives 0.25. The absolute value lets negative shears
            // through, and a shear at or below the limit gives 0 instead of a meaningless or
            // infinite share.
            return asForces ? force : std::abs(shear) > smallestShear ? force / shear : 0;
        });
        ++slot;
    }
    return item;
}

Item EnergyItem(const OutputContext& context) {
    const Energies& e = context.results.values.energies;
    Item item;
    if (context.form == OutputForm::Text) {
        AddEnergyBalance(item, context.results.header, e);
        return item;
    }
    // These channels have no labels, so their place alone tells them apart; a reordered list
    // changes the layout of the extraction file.
    for (const float* sum : {&e.input, &e.kinetic, &e.damping, &e.strain, &e.damperAsLoad, &e.toggle,
                             &e.damperInDamping, &e.isolator, &e.hystereticDamper}) {
        item.Add({}, [sum] { return *sum; });
    }
    return item;
}

}  // namespace kovra::kv3
