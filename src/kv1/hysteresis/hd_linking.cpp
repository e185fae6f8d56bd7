// From HD names to offsets of the HD table, and the layout of the state memory.

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <utility>

#include "formats/hd/hd_state_memory.h"
#include "kv1/hysteresis/hd_stages.h"
#include "kv1/members/member_title.h"
#include "shared/hysteresis/automatic_hd.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/section/section_hd_models.h"

namespace kovra::kv1 {
namespace {

/// The first record of each name. The table must keep its length.
class HdIndex {
public:
    // `emplace` leaves an existing entry alone, which is why the first of several namesakes wins.
    // The map holds views and pointers into the table, so appending records would leave them
    // dangling.
    explicit HdIndex(HdTable& table) {
        for (std::int32_t offset : table.Offsets()) records_.emplace(table.At(offset).name.View(), &table.At(offset));
    }

    HdRecord* Find(std::string_view name) const {
        const auto entry = records_.find(name);
        return entry != records_.end() ? entry->second : nullptr;
    }

private:
    std::unordered_map<std::string_view, HdRecord*> records_;
};

/// Which models can be built from a section for one of its four components.
struct SectionHdRule {
    // The field of the section that holds the reference, the test that the HD's model must pass,
    // and the message for a model that fails it.
    std::int32_t SectionRecord::*reference;
    bool (*accepts)(HdModel);
    Kv1Message refusal;
};

using enum HdModel;

// Torsion accepts the same models as shear and differs only in its field and message.
constexpr SectionHdRule kSectionHdRules[] = {
    {&SectionRecord::hdFlexural, ServesSectionFlexure, Kv1Message::SectionBadFlexuralHd},
    {&SectionRecord::hdShear, ServesSectionShear, Kv1Message::SectionBadShearHd},
    {&SectionRecord::hdAxial, ServesSectionAxial, Kv1Message::SectionBadAxialHd},
    {&SectionRecord::hdTorsion, ServesSectionShear, Kv1Message::SectionBadTorsionHd},
};

// Returns null both for an unknown name and for an unsuitable model. The caller then clears the
// reference, so the section goes on as if no HD had been named.
HdRecord* FindSectionHd(const Section& section, std::string_view name, const SectionHdRule& rule, const HdIndex& index,
                        MessageLog& log) {
    HdRecord* hd = index.Find(name);
    if (!hd) {
        log.PrintMessage(Kv1Message::SectionUndefinedHd, section.name.View(), name);
        return nullptr;
    }
    if (rule.accepts(hd->Model())) return hd;
    // EL1 asks for what a component without an HD is anyway.
    if (hd->Model() != EL1) log.PrintMessage(rule.refusal, section.name.View(), name, HdModelCode(hd));
    return nullptr;
}

/// A member gets its states only when all its HDs are found, so that the memory has no gaps.
class MemberLinker {
public:
    MemberLinker(Model& model, const HdNameList& hdNames, MessageLog& log)
        : model_(model), hdNames_(hdNames), log_(log), index_(model.hdTable), automatic_(model) {}

    std::int32_t StateLength() const { return stateLength_; }

    // Members that are already faulty get no states and no messages here; only their valid
    // references are kept.
    template <MemberRecord Member>
    void Link(std::vector<Member>& members) {
        for (Member& member : members) {
            if (IsFaulty(member)) {
                KeepGivenHds(member);
            } else {
                Link(member);
            }
        }
    }

    void Link(std::vector<DamperRecord>& dampers) {
        for (auto head = dampers.begin(); head != dampers.end();) {
            // A damper is a head record and the sub-elements that follow it directly. In the
            // sequence head, sub, sub, head the first group is records 0 to 2 and the second is
            // record 3 alone. The search starts behind the head, so a group has at least one
            // record and the loop advances.
            const auto next = std::find_if_not(head + 1, dampers.end(), std::mem_fn(&DamperRecord::IsSubElement));
            LinkDamper({head, next});
            head = next;
        }
    }

private:
    /// Beams, columns, walls, links, cables, isolators, toggles and panels.
    template <MemberRecord Member>
    void Link(Member& member) {
        // The order matters: states are allotted only after both checks, since bytes once allotted
        // are not given back. A member with a failed reference skips `IsComplete`, and so is not
        // also reported for a lacking HD.
        if (FindHds(member, member) && IsComplete(member)) {
            AllotStates(member);
        } else {
            OptionFlags(member).Set(OptionFlag<Member>::Faulty);
        }
    }

    /// A spring without an HD is faulty as it is.
    void Link(SpringRecord& spring) {
        // The result can be ignored, because a failed reference has become `kNoHd` and `Allot`
        // passes over it.
        FindHds(spring, spring);
        AllotEach(spring);
    }

    /// The element does without any spring that fails, as long as it has a shear spring left.
    void Link(ShearElementRecord& element) {
        FindHds(element, element);
        for (int pair : kBothPairs) {
            // An axial spring goes with the shear spring of its pair: without the shear spring it
            // loses its HD, and without an HD of its own its flag is cleared. This has to happen
            // before the states are allotted, or a dropped spring would still take memory.
            if (!element.HasShear(pair)) {
                element.Axial(pair).hd = kNoHd;
            } else if (element.Axial(pair).hd == kNoHd) {
                element.flags.Clear(AxialSpringFlag(pair));
            }
        }
        element.flags.Set(ShearElementFlag::Faulty, !element.HasShear(kPairX) && !element.HasShear(kPairZ));
        AllotEach(element);
    }

    void LinkDamper(std::span<DamperRecord> records) {
        bool found = true;
        // `&=` does not short-circuit, so the faults of all records are reported, each under the
        // title of the head. States wait for the second loop, because a fault in the last record
        // must also keep the first from getting any.
        for (DamperRecord& record : records) found &= FindHds(record, records.front());
        for (DamperRecord& record : records) {
            if (found) {
                AllotDamperStates(record, records);
            } else {
                record.flags.Set(DeviceFlag::SwitchedOff);
                ForEachComponent(record, [](ComponentRef& component) { component = {}; });
            }
        }
    }

    bool IsComplete(const auto& /*member*/) const { return true; }

    // `AllotStates` for isolators looks up the shear HD without asking whether there is one, so an
    // isolator that lacks an HD has to be stopped here.
    bool IsComplete(const IsolatorRecord& isolator) const {
        if (!LacksAnyHd(isolator)) return true;
        log_.PrintMessage(Kv1Message::HdNameRequired, MemberTitle(model_, isolator));
        return false;
    }

    // The HD references.

    /// The components of a member, after the names that it gives for none of them have been dropped.
    template <MemberRecord Member>
    static std::vector<MemberComponent> LinkableComponents(Member& member) {
        // The components point into `member` itself. That lets the search below compare addresses,
        // and lets callers change the member's references through the list.
        std::vector<MemberComponent> components = ComponentsOf(member);
        ForEachComponent(member, [&](ComponentRef& ref) {
            if (std::ranges::find(components, &ref, &MemberComponent::ref) == components.end()) ref.hd = kNoHd;
        });
        return components;
    }

    // Has to be asked while the reference still holds its old value: that tells a name given by
    // the user, which is undeclared, from an automatic one whose record is not there. The null
    // test comes first, so `None` also guarantees that `hd` can be dereferenced.
    static Kv1Message FaultOf(const HdRecord* hd, const MemberComponent& component) {
        if (!hd) return component.ref->hd != kNoHd ? Kv1Message::UndeclaredHdReferred : Kv1Message::HdLinkFailed;
        if (hd->Kind() != component.kind) return Kv1Message::HdLinkFailed;
        const bool deficient = hd->Kind() == HdKind::Uniaxial && hd->Has(HdRecordFlag::Deficient);
        return deficient ? Kv1Message::DeficientHdReferred : Kv1Message::None;
    }

    /// A reference that fails becomes none, and is reported under the name of `element`.
    template <MemberRecord Member>
    bool FindHds(Member& member, const Member& element) {
        bool found = true;
        for (const MemberComponent& component : LinkableComponents(member)) {
            std::int32_t& reference = component.ref->hd;
            // No name and no section means that the component is meant to have no HD, as at a
            // pinned end. That is no fault, and `found` stays true.
            if (reference == kNoHd && component.section == 0) continue;
            // Up to here the reference is an index into the list of HD names; from below on it is
            // an offset into the table. Linking the same member twice would therefore take an
            // offset for a name. A component with a section but no name is looked up under the
            // name of its automatic record.
            const std::string name = reference != kNoHd ? std::string(hdNames_.Name(reference))
                                                        : automatic_.Of(component, OwnHdName(model_, member)).name;
            HdRecord* hd = index_.Find(name);
            if (const Kv1Message fault = FaultOf(hd, component); fault != Kv1Message::None) {
                log_.PrintMessage(fault, name, MemberTitle(model_, element));
                reference = kNoHd;
                found = false;
                continue;
            }
            reference = model_.hdTable.OffsetOf(*hd);
            if (hd->Kind() != HdKind::MultiSpring) hd->hdFlags.Set(HdRecordFlag::Referred);
        }
        return found;
    }

    /// A faulty member stays in the model for the user to mend, and should not lose its HDs meanwhile.
    template <MemberRecord Member>
    void KeepGivenHds(Member& member) {
        // Works silently and does not mark the records as referred. A uniaxial HD that only faulty
        // members name is thus still reported as unreferred.
        for (const MemberComponent& component : LinkableComponents(member)) {
            const HdRecord* hd = index_.Find(hdNames_.Name(component.ref->hd));
            component.ref->hd = FaultOf(hd, component) == Kv1Message::None ? model_.hdTable.OffsetOf(*hd) : kNoHd;
        }
    }

    // The states.

    std::int32_t Allot(std::int32_t bytes) { return std::exchange(stateLength_, stateLength_ + bytes); }
    std::int32_t Allot(PlainBlockKind kind) { return Allot(PlainBlockBytes(kind)); }

    void Allot(ComponentRef& component) {
        if (component.hd != kNoHd) component.state = Allot(StateBytes(model_.hdTable.At(component.hd)));
    }

    void AllotEach(auto& member) {
        for (const MemberComponent& component : ComponentsOf(member)) Allot(*component.ref);
    }

    /// The state of that spring of a ring which lies in the plane.
    std::int32_t RingSpringState(const ComponentRef& ring, int plane) const {
        // The ring's state is a head followed by the states of its springs, all of the same size.
        // With 8 springs plane X takes spring 0, right behind the head, and the other plane takes
        // spring 4. The ring must have its HD and its state before this is called.
        const HdRecord& hd = model_.hdTable.At(ring.hd);
        const int spring = plane == kPlaneX ? 0 : hd.SpringCount() / 2;
        return ring.state + std::int32_t{sizeof(IsolatorHead)} + spring * CatalogueEntry(hd.SpringModel()).stateBytes;
    }

    void AllotStates(auto& member) { AllotEach(member); }

    /// The state words of the first and of the axial spring tell where those would lie, also without the springs.
    void AllotStates(BeamRecord& beam) {
        // Set before the allotment, so that a first end with an HD overwrites it with its own
        // offset and one without keeps the start of the beam's states.
        beam.flexural[kEnd1].state = stateLength_;
        AllotEach(beam);
        if (!beam.flags.HasAny({BeamFlag::Axial, BeamFlag::AxialRoller})) {
            // Has to follow the allotment, since it uses the torsion state or the end of the
            // beam's states, neither of which is known earlier.
            beam.axial.state = beam.flags.Has(BeamFlag::Torsion) ? beam.torsion.state : stateLength_;
        }
    }

    void AllotStates(ColumnRecord& column) {
        column.Flexural(kPlaneX, kEnd1).state = stateLength_;
        AllotEach(column);
        // `RingSpringState` reads the record of the ring, so a column without a biaxial HD has to
        // leave here.
        if (!column.flags.Has(ColumnFlag::BiaxialShear) || column.BiaxialShear().hd == kNoHd) return;
        for (int plane : kBothPlanes) column.BiaxialSpringState(plane) = RingSpringState(column.BiaxialShear(), plane);
    }

    void AllotStates(IsolatorRecord& isolator) {
        AllotEach(isolator);
        for (int plane : kBothPlanes) isolator.shearSpringStates[plane] = RingSpringState(isolator.shear, plane);
        if (model_.hdTable.At(isolator.shear.hd).IsStrainDependent()) isolator.flags.Set(IsolatorFlag::StrainDependent);
    }

    void AllotStates(ToggleRecord& toggle) {
        Allot(PlainBlockKind::Toggle);
        for (const MemberComponent& component : ComponentsOf(toggle)) {
            Allot(*component.ref);
            // The second arm has no component of its own here, so it gets a block as long as the
            // first arm's, directly behind it. If arm 1 starts at 200 and takes 48 bytes, the
            // length is 248, and arm 2 gets 48 bytes at 248.
            if (component.ref == &toggle.arm1) toggle.arm2State = Allot(stateLength_ - toggle.arm1.state);
        }
    }

    void AllotDamperStates(DamperRecord& record, std::span<DamperRecord> damper) {
        const bool isHead = !record.IsSubElement();
        if (record.Type() == DamperType::Mass) record.MassState() = Allot(PlainBlockKind::Mass);
        // The offset of this block is not stored. It lies directly in front of the states of the
        // head's components, so the two lines must keep their order.
        if (record.Type() == DamperType::Maxwell && isHead) Allot(PlainBlockKind::MaxwellDashpot);
        AllotEach(record);
        if (record.Type() == DamperType::MultiDirection && isHead && damper.size() > 1) {
            // The offset is kept in the second record, though the block is allotted with the head
            // and lies before that record's own states. A damper of one record has no place for it
            // and gets no block.
            damper[1].MultiDirectionState() = Allot(PlainBlockKind::MultiDamper);
        }
    }

    Model& model_;
    const HdNameList& hdNames_;
    MessageLog& log_;
    HdIndex index_;
    AutomaticHdNames automatic_;
    // The end of the memory laid out so far, which is also the offset of the next block.
    std::int32_t stateLength_ = 0;
};

}  // namespace

void LinkHdToSections(Model& model, const HdNameList& hdNames, MessageLog& log) {
    // This index serves only this stage. `BuildHdAutomatically` appends to the table afterwards,
    // so `LinkHdToElements` has to build a new one.
    const HdIndex index(model.hdTable);
    for (Section& section : model.sectionData.sections) {
        for (const SectionHdRule& rule : kSectionHdRules) {
            std::int32_t& reference = section.*rule.reference;
            if (reference == kNoHd) continue;
            HdRecord* hd = FindSectionHd(section, hdNames.Name(reference), rule, index, log);
            reference = hd ? model.hdTable.OffsetOf(*hd) : kNoHd;
            if (!hd) continue;
            hd->hdFlags.Set(HdRecordFlag::Referred);
            if (IsOneOf(hd->Model(), AM1, AM2)) section.options.Set(SectionOption::FlexuralHdSectionWide);
            // Here the flag depends on the field as well as on the model: AF1 sets it only as the
            // shear HD of the section.
            if (hd->Model() == AF1 && rule.reference == &SectionRecord::hdShear) {
                section.options.Set(SectionOption::ShearHdSectionWide);
            }
        }
    }
}

void LinkHdToElements(Model& model, const HdNameList& hdNames, MessageLog& log) {
    MemberLinker linker(model, hdNames, log);
    ForEachMemberArray(model, [&](auto& members) { linker.Link(members); });
    // The memory can be created only now, when all members have added their blocks. The length in
    // the header has to match it.
    model.hdStates.assign(linker.StateLength(), std::byte{});
    model.header.hdStateLength = linker.StateLength();
}

}  // namespace kovra::kv1
