#include "kv2/output/device_rows.h"

#include "formats/hd/device_blocks.h"
#include "formats/results/element_tables.h"
#include "kv2/output/run_results.h"
#include "shared/hysteresis/state_manager.h"
#include "shared/names/member_names.h"

namespace kovra::kv2 {
namespace {

/// A damper's own values show the minimum on a tie.
Response DamperResponse(const Tracked& value) {
    return Response::Of(value).WithExtreme(-value.max >= value.min ? value.min : value.max);
}

Response OwnResponse(const DamperRecord& damper) {
    return DamperResponse({damper.value, damper.valueMax, damper.valueMin});
}

}  // namespace

const HdStateRecord& DeviceRows::State(std::int32_t offset) const {
    return run_.hysteresis.State(offset);
}

void DeviceRows::Triple(std::int32_t state) {
    cells_.Cell(Response::PairedForce(State(state)));
    cells_.Cell(Response::Deformation(State(state)));
    text_.Cell(State(state).energy);
}

void DeviceRows::Group(std::string_view opening, std::int32_t state) {
    text_.Add(opening);
    cells_.Value(Response::PairedForce(State(state)));
    cells_.Cell(Response::Deformation(State(state)));
    text_.Cell(State(state).energy);
    text_.Add(')');
}

void DeviceRows::Unit(char letter, std::int32_t state) {
    if (view_ == TableView::MaxMin) {
        Group(fmt::format(", {}(", letter), state);
    } else {
        Triple(state);
    }
}

void DeviceRows::OwnValue(std::string_view label, const DamperRecord& damper) {
    if (view_ == TableView::MaxMin) {
        cells_.Labelled(label, OwnResponse(damper));
    } else {
        cells_.Cell(OwnResponse(damper));
    }
}

void DeviceRows::Write(const IsolatorRecord& isolator) {
    const HdStateRecord& axial = State(isolator.axial.state);
    const auto& ring = run_.hysteresis.Block<IsolatorHead>(isolator.shear.state);
    const bool now = view_ == TableView::Step;
    const auto single = [&](std::string_view label, float value) {
        text_.Label(label);
        text_.Number(value);
    };

    text_.BeginRow(IsolatorName(run_.model, isolator, NameStyle::CommaFields));
    cells_.Labelled("N", Response::PairedForce(axial));
    cells_.Labelled("D", Response::Deformation(axial));
    cells_.DuctilityCell("Du", {isolator.axial});
    if (!now) {
        single("ea", axial.energy);
        single("es", isolator.shear.hd == kNoHd ? 0.0F : RunResults(run_).ShearEnergy(isolator));
        single("Fv", ring.maxResultantForce);
        single("Dv", ring.maxResultantDeformation);
    }
    for (int plane : kBothPlanes) {
        const PlaneLabels& labels = kIsolatorPlaneLabels[plane];
        const Tracked& force = plane == kPlaneX ? ring.forceX : ring.forceY;
        const Response deformation = Response::Deformation(State(isolator.shearSpringStates[plane]));
        if (!now || withDuctilities_) text_.ContinueRow(labels.marker);
        cells_.Labelled(labels.force, Response::Of(force).WithExtreme(force.max));
        if (now) {
            cells_.Cell(deformation);
        } else {
            cells_.Labelled(labels.deformation, deformation);
        }
        cells_.DuctilityCell("Du", {.component = isolator.shear, .ringPlane = plane});
    }
}

void DeviceRows::Write(const DamperRecord& damper) {
    if (damper.IsSubElement()) return;
    text_.BeginRow(DamperName(run_.model, damper, NameStyle::CommaFields));
    const std::span<const DamperRecord> records(&damper, damper.RecordCount());
    const DamperType type = damper.Type();
    switch (type) {
        case DamperType::MultiDirection: return WriteMultiDirection(records);
        case DamperType::Composite: return WriteComposite(records);
        case DamperType::Mass: return WriteMass(damper);
        case DamperType::Spring: text_.Add(",Spring"); return Unit('S', damper.spring.state);
        case DamperType::Dashpot: text_.Add(",Dashpot"); break;
        case DamperType::Voigt: text_.Add(",Voigt"); break;
        case DamperType::Maxwell: text_.Add(",Maxwell"); break;
    }
    OwnValue(type == DamperType::Voigt ? "F" : "D", damper);
    if (type != DamperType::Dashpot) Unit('S', damper.spring.state);
    Unit('C', damper.dashpot.state);
    if (type == DamperType::Maxwell && view_ == TableView::MaxMin && damper.dashpot.hd != kNoHd) {
        const auto& block =
            run_.hysteresis.Block<MaxwellDashpotBlock>(BlockBefore<MaxwellDashpotBlock>(damper.dashpot.state));
        text_.Add(", ");
        cells_.Value({.max = block.maxDeformation, .min = block.minDeformation});
    }
}

void DeviceRows::WriteMultiDirection(std::span<const DamperRecord> records) {
    const bool several = records.size() > 1;
    text_.Add(several ? ",MDD" : ",MDD ");
    if (several) {
        const auto& block = run_.hysteresis.Block<MultiDamperBlock>(records[1].MultiDirectionState());
        for (const Tracked& value : {block.forceZ, block.deformationZ, block.forceX, block.deformationX}) {
            cells_.Cell(DamperResponse(value));
        }
        text_.Cell(records[1].groupEnergy);
    }
    for (int number = 0; const DamperRecord& part : records) {
        if (several) text_.Format("\n,Sub-element {},,", ++number);
        if (part.flags.Has(DamperFlag::SpringType)) {
            text_.Add("spring");
            Unit('S', part.spring.state);
            continue;
        }
        // The extremes of a dashpot's deformation are not kept: its cell stays empty.
        text_.Add("dashpot,");
        if (view_ == TableView::Step) text_.Number(part.value);
        if (view_ == TableView::MaxMin) {
            Group(",C(", part.spring.state);
        } else {
            Triple(part.spring.state);
        }
    }
}

void DeviceRows::WriteComposite(std::span<const DamperRecord> records) {
    const DamperRecord& head = records[0];
    text_.Add(",Composite");
    if (head.spring.hd != kNoHd) Unit('S', head.spring.state);
    cells_.Cell(OwnResponse(head));
    cells_.Cell(OwnResponse(records[1]));
    text_.Cell(records[1].groupEnergy);
    for (int number = 0; const DamperRecord& part : records.subspan(1)) {
        const bool spring = part.flags.Has(DamperFlag::SpringType);
        const bool maxwell = part.flags.Has(DamperFlag::Maxwell);
        text_.Format("\n,Sub-element {},,{}", ++number, spring ? "spring" : maxwell ? "Maxwell" : "dashpot");
        if (spring || maxwell) Unit('S', part.spring.state);
        if (!spring) Unit('C', part.dashpot.state);
    }
}

void DeviceRows::WriteMass(const DamperRecord& damper) {
    const auto& mass = run_.hysteresis.Block<MassBlock>(damper.MassState());
    const bool hasDashpot = damper.dashpot.hd != kNoHd;
    const bool ranges = view_ == TableView::MaxMin;
    const Response acceleration = Response::Of(mass.acceleration, mass.maxAcceleration, mass.minAcceleration);
    text_.Add(hasDashpot ? ",Mass+D" : ",Mass");
    OwnValue("D", damper);
    text_.Add(ranges ? ", M(" : ",");
    cells_.Value(Response::Of(mass.inertiaForce, mass.maxInertiaForce, mass.minInertiaForce).OnSideOf(acceleration));
    cells_.Cell(acceleration);
    text_.Cell(mass.energy);
    if (ranges) text_.Add(')');
    if (hasDashpot) Unit('C', damper.dashpot.state);
}

void DeviceRows::Write(const ToggleRecord& toggle) {
    const auto& block = run_.hysteresis.Block<ToggleBlock>(BlockBefore<ToggleBlock>(toggle.dashpot.state));
    text_.BeginRow('\n' + toggle.name.Text());
    for (std::int32_t node : toggle.nodes) text_.Add(',', NodeName(run_.model, node));
    if (view_ != TableView::Step) text_.Cell(toggle.energy);
    WriteToggleDamper(toggle);

    text_.ContinueRow(",,Arm 0-1");
    Triple(toggle.arm1.state);
    if (toggle.HasInnerLink()) Group(",M(", toggle.joint.state);
    text_.ContinueRow(",,Arm 0-3");
    Triple(toggle.arm2State);
    text_.ContinueRow(",,EED");
    for (std::size_t i = 0; i < block.motions.size(); ++i) {
        cells_.Cell(Response::Of(block.motions[i], block.maxMotions[i], block.minMotions[i]));
    }
}

void DeviceRows::WriteToggleDamper(const ToggleRecord& toggle) {
    const auto& block = run_.hysteresis.Block<ToggleBlock>(BlockBefore<ToggleBlock>(toggle.dashpot.state));
    const HdStateRecord& dashpot = State(toggle.dashpot.state);
    const bool hasSpring = toggle.flags.HasAny(ToggleFlag::Spring);
    if (hasSpring) {
        const float response = ToggleResponse(toggle, dashpot, State(toggle.spring.state));
        cells_.Cell(Response::Of(response, block.maxResponse, block.minResponse));
    }

    // The dashpot of a Voigt unit deforms as its spring does, and only the spring keeps the extremes.
    const Response deformation =
        toggle.flags.Has(ToggleFlag::Voigt)
            ? Response::Deformation(State(toggle.spring.state))
            : Response::Of(toggle.damperDeformation, block.maxDashpotDeformation, block.minDashpotDeformation);
    const Response velocity = Response::Deformation(dashpot);
    text_.ContinueRow(",,Damper,C(");
    cells_.Value(Response::Force(dashpot).OnSideOf(deformation));
    cells_.Cell(velocity.OnSideOf(deformation));
    cells_.Cell(deformation);
    text_.Cell(dashpot.energy);
    text_.Add(')');
    if (hasSpring) Group(",S(", toggle.spring.state);
}

void DeviceRows::Write(const PanelRecord& panel) {
    text_.BeginRow(fmt::format("\nP{},{}", &panel - run_.model.panels.data() + 1, NodeName(run_.model, panel.node)));
    for (int plane : kBothPlanes) {
        if (panel.shear[plane].hd == kNoHd) continue;
        const HdStateRecord& state = State(panel.shear[plane].state);
        const PlaneLabels& labels = kPanelPlaneLabels[plane];
        text_.Add(", ", labels.marker, '(', labels.force, '=');
        cells_.Value(Response::PairedForce(state));
        cells_.Labelled(labels.deformation, Response::Deformation(state));
        cells_.DuctilityCell("Dus", {panel.shear[plane]});
        if (view_ != TableView::Step) text_.Add(", e=", FormatNumber(state.energy));
        text_.Add(')');
    }
}

}  // namespace kovra::kv2
