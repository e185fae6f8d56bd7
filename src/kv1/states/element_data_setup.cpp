// The walk over all members, and the kinds that are little more than their springs.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "formats/hd/bearing_record.h"
#include "kv1/states/member_setup.h"
#include "kv1/states/state_stages.h"

namespace kovra::kv1 {
namespace {

using enum HdInitBit;

/// Those of the traits that a dashpot cannot have.
constexpr HdInitBits kDashpotTraits = kInteractionModels | SteelBrace;

/// For the members that can work with a gap model.
std::vector<Kv1Message> MessagesAcceptingGaps(HdInitBits traits) {
    // The count and order of the messages stay as MisfitMessages gives them; a gap model is still
    // mentioned, but no longer as a refusal.
    std::vector<Kv1Message> messages = MisfitMessages(traits);
    std::ranges::replace(messages, Kv1Message::GapModelRefused, Kv1Message::GapWithZeroStiffness);
    return messages;
}

// A gap model earns a message but leaves the link in use, since Faulty depends on the interaction
// models and damping alone. The steel brace is masked out first, so it neither prints nor counts.
void InitLinkElementData(const MemberSetup& setup, LinkRecord& link) {
    const HdInitBits traits = setup.Spring(link.axial, link.clearLength) & kSpecialModels.Without(SteelBrace);
    setup.Print(link, MessagesAcceptingGaps(traits));
    link.flags.Set(LinkFlag::Faulty, traits.HasAny(kInteractionModels | Damping));
}

// Compression is the positive direction, so NoPositiveStrength marks a spring that takes tension
// alone. A cable without it gets a recommendation, not a refusal; Accept then judges just the
// special models and StrainInput.
void InitCableElementData(const MemberSetup& setup, CableRecord& cable) {
    const HdInitBits traits = setup.Spring(cable.axial, cable.length);
    if (!traits.Has(NoPositiveStrength)) setup.Print(cable, {Kv1Message::TensionOnlyRecommended});
    setup.Accept(cable, {traits & (kSpecialModels | StrainInput), {}});
}

// A spring with an interaction model is not marked faulty but loses its HD once the message is
// printed. CheckInitialForces then meets kNoHd and takes its force as 0.
void InitSpringElementData(const MemberSetup& setup, SpringRecord& spring) {
    const HdInitBits traits = setup.Spring(spring.spring, 0) & kInteractionModels;
    setup.Print(spring, MisfitMessages(traits));
    if (traits.Any()) spring.spring.hd = kNoHd;
}

/// Returns the problems of the shear springs, given whether the axial spring can lift off.
std::vector<Kv1Message> SetUpIsolatorRing(Model& model, IsolatorRecord& isolator, bool liftsOff) {
    std::vector<Kv1Message> messages;
    const auto [hd, state] = isolator.shear;
    // The thickness must be settled before InitMultiShearHdState takes it. A strain-dependent
    // bearing reads it from its HD, and a zero from either source becomes 1 with a message, so
    // that the setup can go on with a nonzero value.
    if (isolator.flags.Has(IsolatorFlag::StrainDependent)) {
        isolator.thickness = HdAs<LeadRubberHd>(model.hdTable.At(hd)).thickness;  // where every bearing keeps it
    }
    if (isolator.thickness == 0) {
        isolator.thickness = 1;
        messages.push_back(Kv1Message::RubberThicknessRequired);
    }
    const auto bits = InitMultiShearHdState(model.hdTable, model.hdStates, hd, state, isolator.thickness);
    const bool needsPressure = bits.Has(ShearSpringInitBit::NeedsInitialLoad);
    isolator.flags.Set(IsolatorFlag::Sliding, bits.Has(ShearSpringInitBit::Sliding));
    isolator.flags.Set(IsolatorFlag::NeedsInitialPressure, needsPressure);
    // Pressure can come from initial forces or from static loads, and the message is due here when
    // the model has neither. A bearing left unloaded in a model that does have initial forces is
    // caught by the isolator check of CheckInitialForces.
    if (needsPressure && !model.header.HasInitialForces() && !model.header.HasStaticLoads()) {
        messages.push_back(Kv1Message::SliderNeedsPressure);
    }
    if (bits.Any() && !liftsOff) messages.push_back(Kv1Message::SliderNeedsCompressionOnly);
    return messages;
}

void InitIsolatorElementData(const MemberSetup& setup, IsolatorRecord& isolator) {
    HdInitBits traits = setup.Spring(isolator.axial, 0) & (kOneSidedModels | kSpecialModels);
    const auto ringMessages = SetUpIsolatorRing(setup.model, isolator, traits.Has(NoNegativeStrength));
    // The ring must be set up before this line, because that sets the Sliding flag. A sliding
    // bearing needs an axial spring that can lift off, so the trait is no misfit there; on other
    // bearings it stays and is reported.
    if (isolator.flags.Has(IsolatorFlag::Sliding)) traits.Clear(NoNegativeStrength);
    std::vector<Kv1Message> messages = MessagesAcceptingGaps(traits);
    std::ranges::replace(messages, Kv1Message::OneSidedModelRefused, Kv1Message::NonPositiveYieldStiffness);
    setup.Print(isolator, messages);
    setup.Print(isolator, ringMessages);
    // The problems of the ring are printed but do not make the isolator faulty, and neither does a
    // gap in the axial spring.
    isolator.flags.Set(IsolatorFlag::Faulty, traits.HasAny(kSpecialModels.Without(Gap)));
}

void MarkBlock(Model& model, std::int32_t offset, PlainBlockKind kind) {
    MutableRecordAt<PlainBlockKind>(model.hdStates, offset) = kind;
}

// The block ends where the component's state begins: with a state at byte 400 and a block of 32
// bytes, the kind is written at 368.
void MarkBlockBefore(Model& model, ComponentRef component, PlainBlockKind kind) {
    if (component.hd != kNoHd) MarkBlock(model, component.state - PlainBlockBytes(kind), kind);
}

// The floats of a damper's parts in its row of a results record.
constexpr int kSpringRowFloats = 3;

void DeriveMultiDirection(Model& model, std::span<DamperRecord> records) {
    constexpr int kResultantFloats = 5;
    constexpr int kDashpotFloats = 4;
    DamperRecord& head = records.front();
    // The row length must be reset before the loop, which adds to it for the head as well. A
    // single spring gives 3 floats; a head with two more records, all dashpots, gives 5 + 3 * 4 =
    // 17.
    head.RowLength() = records.size() > 1 ? kResultantFloats : 0;
    if (records.size() > 1 && head.spring.hd != kNoHd) {
        MarkBlock(model, records[1].MultiDirectionState(), PlainBlockKind::MultiDamper);
    }
    for (DamperRecord& record : records) {
        const double angle = record.angle * std::numbers::pi / 180;
        record.cosAngle = static_cast<float>(std::cos(angle));
        record.sinAngle = static_cast<float>(std::sin(angle));
        head.RowLength() += record.flags.Has(DeviceFlag::SpringType) ? kSpringRowFloats : kDashpotFloats;
    }
}

/// The whole damper takes as many floats as a spring, and so does each spring and dashpot in it.
void DeriveComposite(std::span<DamperRecord> records) {
    // The head counts once for the whole damper and once more for a spring of its own. A head with
    // a spring, one Maxwell sub-element and one other give 2 + 2 + 1 = 5 parts, or 15 floats.
    int parts = records.front().spring.hd != kNoHd ? 2 : 1;
    for (const DamperRecord& record : records.subspan(1)) parts += record.flags.Has(DeviceFlag::Maxwell) ? 2 : 1;
    records.front().RowLength() = parts * kSpringRowFloats;
}

/// `records` are a damper's head and its sub-elements.
void InitDamperElementData(const MemberSetup& setup, std::span<DamperRecord> records) {
    const DamperRecord& head = records.front();
    if (head.Type() == DamperType::MultiDirection) DeriveMultiDirection(setup.model, records);
    if (head.Type() == DamperType::Composite) DeriveComposite(records);
    if (head.Type() == DamperType::Maxwell) MarkBlockBefore(setup.model, head.dashpot, PlainBlockKind::MaxwellDashpot);
    HdInitBits traits;
    for (const DamperRecord& record : records) {
        ForEachComponent(record, [&](ComponentRef component) { traits |= setup.Spring(component, 0); });
    }
    setup.Print(head, MisfitMessages(traits & kDashpotTraits));
}

void InitToggleElementData(const MemberSetup& setup, ToggleRecord& toggle) {
    constexpr HdInitBits kSpringTraits = kOneSidedModels | kSpecialModels | LosesStiffness;
    MarkBlockBefore(setup.model, toggle.dashpot, PlainBlockKind::Toggle);
    HdInitBits traits = setup.Spring(toggle.dashpot, 0) & kDashpotTraits;
    if (toggle.flags.HasAny(ToggleFlag::Spring))
        traits |= setup.Spring(toggle.spring, 0) & kSpringTraits.Without(Damping);
    // This comes before the arms are added, so a gap is forgiven in the dashpot and its spring,
    // while one in an arm still reaches Accept.
    if (toggle.flags.Has(ToggleFlag::Voigt)) traits.Clear(Gap);
    // The arms share one HD but have separate states, so each state needs its own setup.
    for (std::int32_t state : {toggle.arm1.state, toggle.arm2State}) {
        traits |= setup.Spring({toggle.arm1.hd, state}, toggle.armLength) & kSpringTraits.Without(SteelBrace);
    }
    // A divisor of a third of the length turns EI into 3EI/L, the stiffness of a bar pinned at its
    // far end. No mask is applied, so each trait of the joint reaches Accept.
    if (toggle.HasInnerLink()) traits |= setup.Spring(toggle.joint, toggle.armLength / 3);
    setup.Accept(toggle, {traits, {}});
}

/// The stored form of Kb is its reciprocal, also in a member that was not set up.
template <MemberOfKind<BeamRecord, ColumnRecord> Member>
void InvertBendingFactorsOfFaulty(std::vector<Member>& members, ElementDataBlock& elementData) {
    const auto invert = [](FlexuralFactors& factors) {
        for (float& bending : factors.bending) bending = bending != 0 ? 1 / bending : 0;
    };
    for (Member& member : members) {
        // Accepted members had their factors inverted by DeriveFlexibilities, and a second
        // inversion would bring the original factors back. This must therefore run once, after the
        // setup of its member kind.
        if (!IsFaulty(member) || !member.flags.HasAny(Member::Flag::StiffnessFactors)) continue;
        auto data = elementData.Read(member);
        if constexpr (MemberOfKind<Member, BeamRecord>) {
            invert(data.factors.flexural);
        } else {
            std::ranges::for_each(data.factors.flexural, invert);
        }
        elementData.Write(member, data);
    }
}

/// What meets at each node.
struct Joints {
    std::vector<bool> hasLineMember;
    std::vector<bool> isWallCorner;

    explicit Joints(const Model& model) : hasLineMember(model.nodes.size()), isWallCorner(model.nodes.size()) {
        const auto mark = [](const auto& member, std::vector<bool>& marks) {
            for (int node : member.nodes) marks.at(node) = true;
        };
        for (const BeamRecord& beam : model.beams) mark(beam, hasLineMember);
        for (const ColumnRecord& column : model.columns) mark(column, hasLineMember);
        for (const WallRecord& wall : model.walls) mark(wall, isWallCorner);
        for (const ShearElementRecord& element : model.shearElements) {
            if (element.flags.Has(ShearElementFlag::CountsAsWall)) mark(element, isWallCorner);
        }
    }
};

/// Returns whether the panel is sound.
bool InitPanelElementData(const MemberSetup& setup, const Joints& joints, PanelRecord& panel) {
    SetupFindings findings;
    for (int plane : kBothPlanes) {
        if (!panel.flags.Has(PanelShearFlag(plane))) continue;
        findings.traits |= setup.Spring(panel.shear[plane], 1 / panel.size.back()).Without(AxialBrace);
    }
    // Nothing else holds the node's shear DOFs, so a panel tolerates none of the traits.
    findings.refused = findings.traits.Any();
    // A panel without beams or columns is kept with a warning, whereas one at a wall corner is
    // refused.
    if (!joints.hasLineMember.at(panel.node)) findings.Warn(Kv1Message::PanelWithoutMembers);
    if (joints.isWallCorner.at(panel.node)) findings.Refuse(Kv1Message::PanelAtWallCorner);
    return setup.Accept(panel, findings);
}

}  // namespace

void InitElementData(const StageContext& context) {
    Model& model = context.model;
    const MemberSetup setup(model, context.log);
    const auto initAll = [&setup](auto& members, auto init) {
        for (auto& member : members) {
            if (!IsFaulty(member)) init(setup, member);
        }
    };
    initAll(model.beams, InitBeamElementData);
    initAll(model.columns, InitColumnElementData);
    InvertBendingFactorsOfFaulty(model.beams, model.elementData);
    InvertBendingFactorsOfFaulty(model.columns, model.elementData);
    initAll(model.walls, InitWallElementData);
    InitShearElementData(setup);
    initAll(model.links, InitLinkElementData);
    initAll(model.cables, InitCableElementData);
    initAll(model.springs, InitSpringElementData);
    initAll(model.isolators, InitIsolatorElementData);
    for (std::span<DamperRecord> rest = model.dampers; !rest.empty();) {
        // The clamp keeps the walk moving and inside the table: a count of 0 is taken as 1, and a
        // head that claims 4 records when 2 are left gets those 2.
        const auto records = rest.first(std::clamp<std::size_t>(rest.front().RecordCount(), 1, rest.size()));
        InitDamperElementData(setup, records);
        rest = rest.subspan(records.size());
    }
    initAll(model.toggles, InitToggleElementData);
    const Joints joints(model);
    for (PanelRecord& panel : model.panels) {
        // A panel that was faulty before this stage is skipped and does not raise the flag; one
        // refused here does.
        if (!IsFaulty(panel) && !InitPanelElementData(setup, joints, panel)) context.flags.panelSetAside = true;
    }
}

}  // namespace kovra::kv1
