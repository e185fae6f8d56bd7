/*
 * Completes the members that are already in the model, as a whole rather than line by line.
 * LoadMemberRecords runs the steps: it counts, fills in default damping, marks slabs, notes in the
 * header which features the members use, takes a mean length, and finally arranges and names the
 * members. The steps communicate through the member records and the flag words of model.header, so
 * their order matters.
 */
#include <algorithm>

#include "formats/member_kinds.h"
#include "kv1/control/damping_lines.h"
#include "kv1/members/member_order.h"
#include "kv1/members/member_stages.h"
#include "shared/geometry/directions.h"

namespace kovra::kv1 {
namespace {

/// The mean member length, in metres, of a model in which nothing has a length.
constexpr double kDefaultMemberLength = 6;

// A ratio sets both flags, a coefficient alone only the general one. Nothing is cleared here, so
// the caller must clear the flags before the first member.
void NoteDamping(ModelHeader& header, bool hasRatio, bool hasCoefficient) {
    if (hasRatio) header.dampingWord.Set(DampingFlag::HasElementRatios);
    if (hasRatio || hasCoefficient) header.dampingWord.Set(DampingFlag::HasElementDamping);
}

template <MemberRecord Member>
void CompleteDamping(ModelHeader& header, std::vector<Member>& members, float defaultRatio) {
    for (Member& member : members) {
        // The default is for members with neither value. With a default of 0.03, a member that has
        // only a coefficient keeps its ratio of 0, while one whose two values are 0 gets 0.03,
        // even if the zero was written out. Inactive members are filled in too, but do not reach
        // the header.
        if (member.dampingRatio == 0 && member.dampingCoeff == 0) member.dampingRatio = defaultRatio;
        if (IsActive(member)) NoteDamping(header, member.dampingRatio != 0, member.dampingCoeff != 0);
    }
}

void CompleteIsolatorDamping(ModelHeader& header, std::vector<IsolatorRecord>& isolators) {
    const auto isGiven = [](IsolatorValues values) { return values.shear != 0 || values.axial != 0; };
    const auto [shear, axial] = header.elementDamping.isolator;
    for (IsolatorRecord& isolator : isolators) {
        // A value in one direction counts for both: an isolator with a shear ratio of 0.05 and an
        // axial ratio of 0 keeps that 0 and does not take the axial default.
        if (!isGiven(isolator.dampingRatio) && !isGiven(isolator.dampingCoeff)) isolator.dampingRatio = {shear, axial};
        if (IsActive(isolator)) NoteDamping(header, isGiven(isolator.dampingRatio), isGiven(isolator.dampingCoeff));
    }
}

/// Gives the members their section's damping, and drops the forms of damping that no member contributes to.
void CompleteDamping(Model& model) {
    using enum DampingFlag;
    ModelHeader& header = model.header;
    const ElementDamping& defaults = header.elementDamping;
    // The calls below only set these flags. Without the clearing, a flag could stay on with no
    // active member behind it.
    header.dampingWord.Clear({HasElementDamping, HasElementRatios});
    CompleteDamping(header, model.beams, defaults.beam);
    CompleteDamping(header, model.columns, defaults.column);
    CompleteDamping(header, model.walls, defaults.wall);
    CompleteDamping(header, model.shearElements, defaults.shearElement);
    CompleteDamping(header, model.links, defaults.link);
    CompleteDamping(header, model.cables, defaults.cable);
    CompleteDamping(header, model.springs, defaults.spring);
    CompleteDamping(header, model.panels, defaults.panel);
    CompleteIsolatorDamping(header, model.isolators);
    SettleElementDamping(header);
}

/// A shear element that lies flat, or within one floor, carries no story shear.
void MarkSlabs(Model& model) {
    for (ShearElementRecord& element : model.shearElements) {
        const std::int32_t floor = model.nodes[element.nodes.front()].floor;
        const auto isOnFloor = [&](std::int32_t node) { return model.nodes[node].floor == floor; };
        // An index at or past the end of the floor list stands for no floor, so nodes that merely
        // share such an index do not put the element within one.
        const bool withinFloor = floor < std::ssize(model.floors) && std::ranges::all_of(element.nodes, isOnFloor);
        if (element.flags.HasAny(ShearElementFlag::Upright) && !withinFloor) continue;
        element.flags.Clear(ShearElementFlag::CountsAsWall);
        element.flags.Set(ShearElementFlag::NoStory);
    }
}

// Derives the kinds from the parts that the head's flags name and from whether the head has a
// spring HD, here the outer spring. A dashpot as the only part gives CompositeBareDashpot without
// an outer spring, and DamperSeriesSpring with one.
Flags<ComponentKind> CompositeKinds(const DamperRecord& head) {
    using enum ComponentKind;
    const bool maxwell = head.flags.Has(DeviceFlag::HasMaxwellPart);
    const bool dashpot = head.flags.Has(DeviceFlag::HasDashpotPart);
    const bool spring = head.flags.Has(DeviceFlag::HasSpringPart);
    const bool outerSpring = head.spring.hd != 0;
    Flags<ComponentKind> kinds = CompositeDamper;
    kinds.Set(CompositeMaxwell, maxwell);
    kinds.Set(CompositeDashpot, dashpot);
    kinds.Set(CompositeSpring, spring);
    kinds.Set(CompositeOuterSpring, outerSpring);
    // With an outer spring, the sub-element is noted only when there is neither a Maxwell part nor
    // a dashpot, whatever HasSpringPart says. Without one, HasSpringPart alone decides.
    kinds.Set(SpringSubElement, outerSpring ? !maxwell && !dashpot : spring);
    kinds.Set(CompositeBareDashpot, dashpot && !outerSpring);
    kinds.Set(DamperSeriesSpring, maxwell || (dashpot && outerSpring));
    return kinds;
}

Flags<ComponentKind> MultiDirectionKinds(const DamperRecord& head) {
    using enum ComponentKind;
    // With fewer than two sub-elements the damper is noted as a plain spring or dashpot damper,
    // and the part flags are not looked at.
    if (head.SubCount() < 2) return head.flags.Has(DeviceFlag::SpringType) ? SpringDamper : DashpotDamper;
    Flags<ComponentKind> kinds = MultiDamper;
    kinds.Set(SpringSubElement, head.flags.Has(DeviceFlag::HasSpringPart));
    kinds.Set(MultiDamperDashpot, head.flags.Has(DeviceFlag::HasDashpotPart));
    return kinds;
}

Flags<ComponentKind> DamperKinds(const DamperRecord& head) {
    using enum ComponentKind;
    switch (head.Type()) {
        case DamperType::MultiDirection: return MultiDirectionKinds(head);
        case DamperType::Composite: return CompositeKinds(head);
        case DamperType::Mass: return head.dashpot.hd != 0 ? Flags{MassDamper, MassDamperDashpot} : MassDamper;
        case DamperType::Maxwell: return {MaxwellDamper, DamperSeriesSpring};
        case DamperType::Voigt: return VoigtDamper;
        case DamperType::Spring: return SpringDamper;
        case DamperType::Dashpot: break;
    }
    return DashpotDamper;
}

/// What the analysis must know of a member that takes part in it.
template <MemberRecord Member>
void NoteMember(ModelHeader& header, const Member& member) {
    using Flag = OptionFlag<Member>;
    const auto& flags = OptionFlags(member);
    if (SkipsInitialLoad(member)) header.analysisWord.Set(AnalysisFlag::HasI0Elements);
    // The kinds are told apart at compile time, because flags such as ActsAsDamper or OneNode need
    // exist only for the kinds named in each condition.
    if constexpr (MemberOfKind<Member, WallRecord>) header.outputKindWord.Set(ComponentKind::WallShare);
    if constexpr (MemberOfKind<Member, ColumnRecord, ShearElementRecord>) {
        if (flags.Has(Flag::CountsAsWall)) header.outputKindWord.Set(ComponentKind::WallShare);
    }
    if constexpr (MemberOfKind<Member, LinkRecord, SpringRecord, IsolatorRecord>) {
        if (flags.Has(Flag::ActsAsDamper)) header.outputKindWord.Set(ComponentKind::HystereticDamper);
    }
    if constexpr (MemberOfKind<Member, SpringRecord, IsolatorRecord>) {
        if (flags.Has(Flag::OneNode)) header.runOptionWord.Set(RunOption::BaseDevices);
    }
    if constexpr (MemberOfKind<Member, DamperRecord>) {
        // Sub-elements are passed over because the kinds are worked out from the head, whose flags
        // cover all the parts. In an analysis that is not dynamic, dampers add no kinds.
        if (header.IsDynamic() && !member.IsSubElement()) header.outputKindWord |= DamperKinds(member);
    }
}

template <MemberRecord Member>
bool AsksForOutput(const Member& member) {
    if constexpr (MemberOfKind<Member, ColumnRecord>) {
        return IsActive(member) && member.extraFlags.HasAny(ColumnExtraFlag::AnyOutput);
    } else {
        // A marked damper counts even when it is inactive. The other kinds must be active as well
        // as marked, and columns are judged by their extra flags instead.
        return (IsActive(member) || MemberOfKind<Member, DamperRecord>)&&IsOutputMarked(member);
    }
}

// Switches off the output of kinds that are present but have no member asking for it. If the model
// has beams and links and only a beam is marked, the link flag is cleared and the beam flag stays
// as it was. Flags of kinds without members are not touched, and none is switched on.
void NoteMembers(Model& model) {
    Flags<OutputFlag> present;
    Flags<OutputFlag> selected;
    ForEachMember(model, [&](const auto& member) {
        const OutputFlag kindFlag = InfoOf(KindOf(member)).outputSelected;
        present.Set(kindFlag);
        if (AsksForOutput(member)) selected.Set(kindFlag);
        if (IsActive(member)) NoteMember(model.header, member);
    });
    model.header.outputWord.Clear(present.Without(selected));
}

struct Mean {
    double sum = 0;
    int count = 0;

    void Add(double value) {
        sum += value;
        ++count;
    }
};

/// Springs and dampers count only where there is nothing else.
double MeanMemberLength(const Model& model) {
    Mean mean;
    for (const BeamRecord& beam : model.beams) mean.Add(beam.length);
    for (const ColumnRecord& column : model.columns) mean.Add(column.length);
    for (const WallRecord& wall : model.walls) mean.Add(wall.height);
    for (const ShearElementRecord& element : model.shearElements) {
        const ShearElementPreparedValues& sides = element.prepared;
        // Each side counts as a length of its own, so one element weighs as much as four beams. A
        // beam of 8 and an element with sides 6, 6, 3 and 3 give 26 / 5 = 5.2.
        for (float side : {sides.baseLength, sides.topLength, sides.leftLength, sides.rightLength}) mean.Add(side);
    }
    for (const LinkRecord& link : model.links) mean.Add(link.clearLength);

    if (mean.count == 0) {
        const auto addDevice = [&](const auto& device) {
            // A device with one node has no second end to measure to. Leaving out sub-elements
            // makes a device of several parts count once, through its head.
            if (device.flags.HasAny({DeviceFlag::OneNode, DeviceFlag::SubElement})) return;
            mean.Add(NodeDistance(model, device.nodes[kEnd1], device.nodes[kEnd2]));
        };
        std::ranges::for_each(model.springs, addDevice);
        std::ranges::for_each(model.dampers, addDevice);
    }
    // The test on the sum covers both an empty model, where the count is 0, and one whose lengths
    // are all zero. The default is converted from metres: in a model in centimetres, 6 / 0.01
    // gives 600.
    return mean.sum > 0 ? mean.sum / mean.count : kDefaultMemberLength / model.header.Units().Metres();
}

}  // namespace

Kv1Message LoadMemberRecords(const StageContext& context) {
    Model& model = context.model;
    UpdateCounts(model);
    // Dampers, toggles and panels have no share in a load vector, and make no structure by themselves.
    model.header.loadVectorPart = model.header.memberCounts.LoadVectorPart();
    // This return leaves the members without default damping, order or names.
    if (model.header.loadVectorPart == 0) return Kv1Message::NoElements;

    CompleteDamping(model);
    // Must come before NoteMembers, which reads CountsAsWall to decide whether the model has a
    // wall share. A slab still marked as a wall would switch that on.
    MarkSlabs(model);
    NoteMembers(model);
    model.header.meanMemberLength = static_cast<float>(MeanMemberLength(model));
    // Arranging comes before naming, since numbered names depend on a member's place in its list.
    ArrangeMembers(model, context.flags);
    NameMembers(model, context.log);
    return Kv1Message::None;
}

}  // namespace kovra::kv1
