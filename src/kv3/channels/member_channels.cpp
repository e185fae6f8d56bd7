/*
 * Builds the item of one member and supplies the steps that the ListChannels overloads share.
 * MemberItem makes a MemberChannels over a new item and passes it to the overload for the record's
 * type. That overload sets titles, adds to the descriptor and appends channels, whose order is the
 * order of the columns. The channels do not store numbers: they read the model's current state
 * when called, so the results must outlive the item.
 */
#include "kv3/channels/member_channels.h"

#include <algorithm>
#include <utility>

#include "formats/results/element_rows.h"
#include "kv3/channels/output_names.h"
#include "shared/hysteresis/isolator.h"
#include "shared/hysteresis/uniaxial_queries.h"

namespace kovra::kv3 {
namespace {

float SpringDuctility(Model& model, const ComponentRef& spring) {
    // A spring without an HD shows 0; the table must not be asked for it.
    if (spring.hd == kNoHd) return 0;
    return Ductility({model.hdTable.At(spring.hd), MutableRecordAt<HdStateRecord>(model.hdStates, spring.state)},
                     DuctilityOf::Current);
}

/// Of the spring of a ring that lies in a plane. A bearing has no ductility, and shows its strain instead.
float ComponentDuctility(Model& model, const ComponentRef& ring, int plane, std::int32_t springState) {
    if (ring.hd == kNoHd) return 0;
    const HdRecord& hd = model.hdTable.At(ring.hd);
    HdStateRecord& state = MutableRecordAt<HdStateRecord>(model.hdStates, springState);
    if (hd.IsStrainDependent()) return state.deformation;
    ShearSpringParameters parameters(hd);
    // The first spring of the ring lies along X and the one halfway round along Y: with 8 springs
    // these are 0 and 4. `springState` must be the state of that same spring.
    const SpringDirection& direction = SpringDirections(hd)[plane == kPlaneX ? 0 : hd.SpringCount() / 2];
    return Ductility({parameters.For(direction).As<HdRecord>(), state}, DuctilityOf::Current);
}

auto ScaledDeformation(float scale) {
    return [scale](const HdStateRecord& state) { return scale * state.deformation; };
}

}  // namespace

Item MemberItem(const OutputContext& context, std::int32_t index) {
    const Model& model = context.results.model;
    const MemberKind kind = *InfoOf(context.output.kind).member;
    Item item{FormatOutputName(model, kind, index)};
    MemberChannels list(context, item);
    VisitMemberArray(model, kind, [&](const auto& members) {
        // The peak record stands for all records other than steps, matching the two flags that
        // Item::Value chooses between.
        item.inStepRecords = HasResultRow(model.header, members[index], ResultRecordKind::Step);
        item.inOtherRecords = HasResultRow(model.header, members[index], ResultRecordKind::Peak);
        ListChannels(list, members[index]);
    });
    return item;
}

MemberChannels& MemberChannels::Group(std::string_view title) {
    group_ = title;
    return *this;
}

MemberChannels& MemberChannels::Describe(DescriptorField field, OutputOptions options) {
    item_.descriptor.Add(field, options);
    return *this;
}

MemberChannels& MemberChannels::Mark(DescriptorField field) {
    item_.descriptor.Add(field);
    return *this;
}

void MemberChannels::Add(std::string_view label, Channel::Source value) {
    item_.Add(label, std::move(value));
    // The title is moved to this channel and the pending one is left empty, so the channels after
    // it continue the group without repeating its title.
    item_.channels.back().group = std::exchange(group_, {});
}

void MemberChannels::AddStepOnly(std::string_view label, Channel::Source value) {
    Add(label, std::move(value));
    item_.channels.back().hasExtremes = false;
}

void MemberChannels::AddLeading(std::string_view label, Channel::Source value) {
    Add(label, std::move(value));
    // The last channel goes to the front and the others move back by one: f, d, e becomes e, f, d.
    // Of two leading channels, the one added later would come first.
    if (form == OutputForm::Text) std::ranges::rotate(item_.channels, item_.channels.end() - 1);
}

void MemberChannels::AddChosen(const SpringLabels& labels, Channel::Source force, Channel::Source deformation,
                               Channel::Source ductility) {
    if (output.Has(OutputOption::Force)) Add(labels[0], std::move(force));
    if (output.Has(OutputOption::Deformation)) Add(labels[1], std::move(deformation));
    // An empty ductility source means that the component has none, and the option is then passed
    // over.
    if (output.Has(OutputOption::Ductility) && ductility) Add(labels[2], std::move(ductility));
    // If the options chose nothing, the title is still pending here and would end up over the
    // next, unrelated channel.
    group_.clear();
}

void MemberChannels::AddSpring(const ComponentRef& spring, const SpringStyle& style) {
    // The sign applies to all three values, the scale to the deformation alone. With a sign of -1
    // and a scale of 9 the deformation is multiplied by -9.
    const float sign = style.sign;
    AddChosen(style.labels, From(spring.state, [sign](const HdStateRecord& state) { return sign * state.force; }),
              From(spring.state, ScaledDeformation(sign * style.deformationScale)),
              [&owner = model, spring, sign] { return sign * SpringDuctility(owner, spring); });
}

void MemberChannels::AddRingPlane(const ComponentRef& ring, int plane, std::int32_t springState,
                                  float deformationScale) {
    const auto force = [plane](const IsolatorHead& head) {
        return (plane == kPlaneX ? head.forceX : head.forceY).value;
    };
    // The force is the ring's total in this plane, but the deformation comes from the state of the
    // single spring that lies in it.
    AddChosen(SpringStyle{}.labels, From<IsolatorHead>(ring.state, force),
              From(springState, ScaledDeformation(deformationScale)),
              [=, &owner = model] { return ComponentDuctility(owner, ring, plane, springState); });
}

void MemberChannels::AddSectionSprings(const ComponentRef& section) {
    SectionComponent(model.hdTable, model.hdStates, section.state).ForEachSpring([this](const SectionSpring& spring) {
        AddSubSpring(spring.offset, 1);
    });
}

void MemberChannels::AddRingSprings(const ComponentRef& ring, float deformationScale) {
    const IsolatorComponent springs(model.hdTable, model.hdStates, ring.state);
    for (int i = 0; i < springs.SpringCount(); ++i) AddSubSpring(springs.SpringOffset(i), deformationScale);
}

void MemberChannels::AddSubSpring(std::int32_t state, float deformationScale) {
    // Each sub-spring adds two channels, so the number follows from the count: 0 channels give 1,
    // 2 give 2, 4 give 3. This holds as long as the item has no channels of another sort.
    const std::string number = std::to_string(item_.channels.size() / 2 + 1);
    Add('f' + number, From(state, &HdStateRecord::force));
    Add('d' + number, From(state, ScaledDeformation(deformationScale)));
}

}  // namespace kovra::kv3
