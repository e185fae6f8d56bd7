// The channels of links, cables, springs, isolators, dampers and toggles.

#include "formats/hd/device_blocks.h"
#include "formats/results/element_rows.h"
#include "kv3/channels/member_channels.h"

namespace kovra::kv3 {
namespace {

using Field = DescriptorField;

// The energy follows the spring's chosen values and has an option of its own, so it may be the
// sole channel.
void AddSoleSpring(MemberChannels& list, const ComponentRef& spring) {
    list.AddSpring(spring);
    if (list.output.Has(OutputOption::MemberEnergy)) list.Add("e", list.EnergyOf(spring.state));
}

// Dampers and toggles have no options: they show all their values.

void AddStored(MemberChannels& list, std::string_view label, const float& value) {
    // The channel keeps a reference and reads the value when a row is made. The float must
    // therefore belong to a record that outlives the item; a temporary would leave the reference
    // dangling.
    list.Add(label, [&value] { return value; });
}

// Both values are added whatever the options say, unlike AddSpring, which goes through AddChosen.
void AddPoint(MemberChannels& list, std::int32_t state, std::string_view force, std::string_view deformation) {
    list.Add(force, list.From(state, &HdStateRecord::force));
    list.Add(deformation, list.From(state, &HdStateRecord::deformation));
}

void AddPointAndEnergy(MemberChannels& list, std::int32_t state, std::string_view force = "f",
                       std::string_view deformation = "d") {
    AddPoint(list, state, force, deformation);
    list.Add("e", list.EnergyOf(state));
}

void AddDamperSpring(MemberChannels& list, const DamperRecord& record) {
    AddPointAndEnergy(list, record.spring.state, "spring f");
}

void AddDashpot(MemberChannels& list, const DamperRecord& record) {
    // The deformation field of a dashpot's state is what is listed as "v".
    AddPointAndEnergy(list, record.dashpot.state, "dashpot f", "v");
}

void AddOwnValue(MemberChannels& list, const DamperRecord& damper, std::string_view label) {
    // In text form AddLeading moves this value to the front of the item. In binary form it stays
    // where it is added, so the place of this call among the others matters there.
    list.AddLeading(label, [&damper] { return damper.value; });
}

/// A dashpot with the damper's own value before its energy.
void AddDashpotAroundOwnValue(MemberChannels& list, const DamperRecord& damper, std::string_view label) {
    // The binary order is dashpot f, v, own value, e. The text order is own value, dashpot f, v,
    // e.
    AddPoint(list, damper.dashpot.state, "dashpot f", "v");
    AddOwnValue(list, damper, label);
    list.Add("e", list.EnergyOf(damper.dashpot.state));
}

// The index comes from the address of `head`, which must therefore be an element of the model's
// dampers and not a copy. With `head` at index 4, a distance of 2 gives record 6; a distance past
// the end makes at() throw.
const DamperRecord& RecordBehind(const MemberChannels& list, const DamperRecord& head, int distance) {
    const std::vector<DamperRecord>& records = list.model.dampers;
    return records.at(&head - records.data() + distance);
}

void AddMultiDirectionDamper(MemberChannels& list, const DamperRecord& head) {
    list.Mark(head.SubCount() > 1 ? Field::MultiDirectionDamper : Field::SingleDirectionDamper);
    if (head.SubCount() > 1) {
        // The results of the group as a whole are kept with the record after the head, so they are
        // listed just when the damper has more than one part.
        const DamperRecord& second = RecordBehind(list, head, 1);
        const auto add = [&](std::string_view label, Tracked MultiDamperBlock::*quantity) {
            const auto current = [quantity](const MultiDamperBlock& block) { return (block.*quantity).value; };
            list.Add(label, list.From<MultiDamperBlock>(second.MultiDirectionState(), current));
        };
        add("Fz", &MultiDamperBlock::forceZ);
        add("Dz", &MultiDamperBlock::deformationZ);
        add("Fx", &MultiDamperBlock::forceX);
        add("Dx", &MultiDamperBlock::deformationX);
        AddStored(list, "energy", second.groupEnergy);
    }
    // The head is itself the first part here: three parts are the records at distances 0, 1 and 2.
    // In a composite damper the parts begin behind the head.
    for (int i = 0; i < head.SubCount(); ++i) {
        const DamperRecord& part = RecordBehind(list, head, i);
        if (part.flags.Has(DamperFlag::SpringType)) {
            AddDamperSpring(list, part);
            continue;
        }
        // The dashpot of such a part is reached through the part's `spring` reference, and its
        // displacement is the part's stored value. It takes four channels where a spring part
        // takes three.
        AddPoint(list, part.spring.state, "dashpot f", "v");
        AddStored(list, "d", part.value);
        list.Add("e", list.EnergyOf(part.spring.state));
    }
}

void AddCompositeDamper(MemberChannels& list, const DamperRecord& head) {
    const bool hasOuterSpring = head.spring.hd != kNoHd;
    list.Mark(hasOuterSpring ? Field::CompositeWithOuterSpring : Field::CompositeDamper);
    // The force of the whole is in the head, while its displacement and energy are in the first
    // record behind it. A composite head must therefore have a record after it, or at() throws.
    AddStored(list, "element f", head.value);
    AddStored(list, "d", RecordBehind(list, head, 1).value);
    AddStored(list, "e", RecordBehind(list, head, 1).groupEnergy);
    if (hasOuterSpring) AddPointAndEnergy(list, head.spring.state, "outer-spring f");
    for (int i = 1; i <= head.SubCount(); ++i) {
        const DamperRecord& part = RecordBehind(list, head, i);
        // A part of spring type gives three channels, a Maxwell part without that type gives six
        // (dashpot, then spring), and any other part gives its dashpot alone.
        if (!part.flags.Has(DamperFlag::SpringType)) AddDashpot(list, part);
        if (part.flags.HasAny({DamperFlag::SpringType, DamperFlag::Maxwell})) AddDamperSpring(list, part);
    }
}

void AddMassDamper(MemberChannels& list, const DamperRecord& damper) {
    const auto fromMass = [&](auto read) { return list.From<MassBlock>(damper.MassState(), read); };
    const bool hasDashpot = damper.dashpot.hd != kNoHd;
    list.Mark(hasDashpot ? Field::MassWithDashpot : Field::DashpotOrMass);
    list.Add("mass f", fromMass(&MassBlock::inertiaForce));
    list.Add("a", fromMass(&MassBlock::acceleration));
    // In text form this value goes ahead of "mass f"; in binary form it stays third, before the
    // energy.
    AddOwnValue(list, damper, "element d");
    list.Add("e", fromMass(&MassBlock::energy));
    // Without a dashpot the item ends at four channels, as many as a plain dashpot damper has
    // under the same DashpotOrMass mark.
    if (!hasDashpot) return;
    list.Add("total f", fromMass([](const MassBlock& mass) { return mass.force.value; }));
    AddDashpot(list, damper);
}

void AddMaxwellDamper(MemberChannels& list, const DamperRecord& damper) {
    AddPoint(list.Mark(Field::MaxwellDamper), damper.dashpot.state, "dashpot f", "v");
    // The state's deformation field has already been listed as "v", so the displacement has to be
    // restored from the state.
    list.Add("d", list.From(damper.dashpot.state, RestoredDashpotDeformation));
    list.Add("e", list.EnergyOf(damper.dashpot.state));
    // The text form begins with "total d", although it is added after the dashpot's four channels.
    AddOwnValue(list, damper, "total d");
    AddDamperSpring(list, damper);
}

void AddToggleDamper(MemberChannels& list, const ToggleRecord& toggle) {
    const bool hasSpring = toggle.flags.HasAny(ToggleFlag::Spring);
    // The title goes to "f" alone, as the first channel added after it. A toggle without a spring
    // shows this dashpot as its whole damper.
    AddPoint(list.Mark(Field::ToggleDashpot).Group(hasSpring ? "dashpot" : "damper"), toggle.dashpot.state, "f", "v");
    AddStored(list, "d", toggle.damperDeformation);
    list.Add("e", list.EnergyOf(toggle.dashpot.state));
    if (!hasSpring) return;

    const bool isVoigt = toggle.flags.Has(ToggleFlag::Voigt);
    // One restored value serves both arrangements: the total force of a Voigt toggle, or the
    // damper's displacement of a Maxwell one. The capture binds the model rather than `list`,
    // which is a local of MemberItem and is gone when the channel is read.
    list.Mark(isVoigt ? Field::ToggleVoigt : Field::ToggleMaxwell)
        .Group(isVoigt ? "total" : "damper")
        .Add(isVoigt ? "f" : "d", [&model = list.model, &toggle] { return RestoredToggleResponse(model, toggle); });
    AddPointAndEnergy(list.Group("spring"), toggle.spring.state);
}

void AddToggleMotions(MemberChannels& list, const ToggleRecord& toggle) {
    // The order must be that of `motions` in ToggleBlock, since a label's index is also the index
    // of the value read.
    constexpr std::array kLabels{"dx1", "dz1", "dx2", "dz2", "dx3", "dz3", "dx0", "dz0", "ry0"};
    list.Group("element-end");
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        if (i == ToggleHorizontal(kTogglePivot)) list.Group("inner node");
        // The block is found from the dashpot's state, so that state must be valid even where the
        // motions alone are of interest.
        list.Add(kLabels[i], list.From<ToggleBlock>(BlockBefore<ToggleBlock>(toggle.dashpot.state),
                                                    [i](const ToggleBlock& block) { return block.motions[i]; }));
    }
}

}  // namespace

void ListChannels(MemberChannels& list, const LinkRecord& link) {
    AddSoleSpring(list, link.axial);
}

void ListChannels(MemberChannels& list, const CableRecord& cable) {
    AddSoleSpring(list, cable.axial);
}

void ListChannels(MemberChannels& list, const SpringRecord& spring) {
    AddSoleSpring(list, spring.spring);
}

void ListChannels(MemberChannels& list, const IsolatorRecord& isolator) {
    // An output of sub-springs takes the place of all the channels below, because AddSubSpring
    // numbers its channels by how many the item already has.
    if (list.output.IsSubSprings()) return list.AddRingSprings(isolator.shear);

    const bool withEnergy = list.output.Has(OutputOption::MemberEnergy);
    list.Group("Axial").AddSpring(isolator.axial);
    // The title is set again because AddSpring clears it, even when the options chose none of its
    // channels.
    if (withEnergy) list.Group("Axial").Add("e", list.EnergyOf(isolator.axial.state));
    list.Group("X-Z").AddRingPlane(isolator.shear, kPlaneX, isolator.shearSpringStates[kPlaneX]);
    list.Group("Y-Z").AddRingPlane(isolator.shear, kPlaneY, isolator.shearSpringStates[kPlaneY]);
    // This is the energy of the ring as a whole, so it belongs to neither plane and has a title of
    // its own.
    if (withEnergy) list.Group("Lateral").Add("e", list.From<IsolatorHead>(isolator.shear.state, RestoredShearEnergy));
}

void ListChannels(MemberChannels& list, const DamperRecord& damper) {
    switch (damper.Type()) {
        case DamperType::MultiDirection: return AddMultiDirectionDamper(list, damper);
        case DamperType::Composite: return AddCompositeDamper(list, damper);
        case DamperType::Mass: return AddMassDamper(list, damper);
        case DamperType::Maxwell: return AddMaxwellDamper(list, damper);
        case DamperType::Voigt:
            // In text form the item reads element f, dashpot f, v, e, spring f, d, e.
            AddDashpotAroundOwnValue(list.Mark(Field::VoigtDamper), damper, "element f");
            return AddDamperSpring(list, damper);
        case DamperType::Spring: return AddDamperSpring(list.Mark(Field::SpringDamper), damper);
        case DamperType::Dashpot: return AddDashpotAroundOwnValue(list.Mark(Field::DashpotOrMass), damper, "element d");
    }
}

/// A toggle's name stands in the line of the groups, above its first channel.
void ListChannels(MemberChannels& list, const ToggleRecord& toggle) {
    AddStored(list.Mark(Field::ToggleMechanism).Group(toggle.name.View()), "total e", toggle.energy);
    AddToggleDamper(list, toggle);
    AddPointAndEnergy(list.Group("arm 0-1"), toggle.arm1.state);
    // The joint's moment and rotation are added just for a toggle with an inner link, so two
    // toggles may differ in their number of channels. The ToggleJoint mark records this in the
    // descriptor.
    if (toggle.HasInnerLink()) {
        AddPointAndEnergy(list.Mark(Field::ToggleJoint).Group("flexural"), toggle.joint.state, "m", "r");
    }
    AddPointAndEnergy(list.Group("arm 0-3"), toggle.arm2State);
    AddToggleMotions(list, toggle);
}

}  // namespace kovra::kv3
