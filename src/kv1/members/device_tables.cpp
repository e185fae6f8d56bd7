/*
 * Prints stored device records back as text, in keywords much like those of the input. Each
 * exported function writes a heading and then walks its list in the model, adding a record's name,
 * HDs, dimensions and switches to the table piece by piece, so the order of the calls is the order
 * of the words in the report. Springs and dampers keep their direction vectors, end offsets and
 * coordinate system outside the record, and these are fetched through model.elementData.
 */
#include <fmt/core.h>

#include "kv1/members/member_table.h"
#include "shared/names/member_names.h"

// The report's tables of springs, isolators, dampers and toggles.
namespace kovra::kv1 {
namespace {

void EchoSystem(const Model& model, MemberTable& table, const DeviceData& data) {
    // Index 0 means that no system was given, so nothing is written for it.
    if (data.coordSystem != 0) table.Text(fmt::format("({})", model.coordSystems[data.coordSystem].name.View()));
}

void EchoDirectionVector(MemberTable& table, Flags<DeviceFlag> flags, const DeviceData& data) {
    // The two kinds share the key but hold their vector in different parts of the data, and only
    // the AcrossLine kind has a split length.
    if (flags.Has(DeviceFlag::MultiDirection)) table.Group(" x(", data.multiDirection.across);
    if (!flags.Has(DeviceFlag::AcrossLine)) return;
    table.Group(" x(", data.acrossLine.direction);
    table.Number(" SL=", data.acrossLine.splitLength);
}

void EchoBoth(MemberTable& table, std::string_view key, IsolatorValues values) {
    table.Number(key, values.shear);
    table.Number(",", values.axial);
}

void EchoIsolatorDamping(MemberTable& table, const IsolatorRecord& isolator) {
    if (!table.ShowsDamping()) return;
    const auto [shear, axial] = isolator.dampingRatio;
    // A ratio takes precedence over a coefficient. When it equals the pair in the header it is
    // left out, and the coefficient is not shown either: with 0.02 and 0.01 in both places nothing
    // is written, while 0.03 and 0.01 here are written as a pair.
    if (shear != 0 || axial != 0) {
        if (std::array{shear, axial} != table.Header().elementDamping.isolator) EchoBoth(table, " he=", {shear, axial});
    } else if (isolator.dampingCoeff.shear != 0 || isolator.dampingCoeff.axial != 0) {
        EchoBoth(table, " Ce=", isolator.dampingCoeff);
    }
}

/// A spring, a dashpot or both, in the groups that the source data file gives them in.
std::string UnitText(const MemberTable& table, DamperType type, std::int32_t dashpotHd, std::int32_t springHd) {
    const std::string_view dashpot = table.HdName(dashpotHd);
    const std::string_view spring = table.HdName(springHd);
    // With dashpot U1 and spring U2 a Maxwell unit gives " C(U1 U2)" and a Voigt unit " C(U1)
    // S(U2)". A type without a case of its own shows the dashpot alone, and its spring reference
    // is ignored.
    switch (type) {
        case DamperType::Spring: return fmt::format(" S({})", spring);
        case DamperType::Maxwell: return fmt::format(" C({} {})", dashpot, spring);
        case DamperType::Voigt: return fmt::format(" C({}) S({})", dashpot, spring);
        default: return fmt::format(" C({})", dashpot);
    }
}

void EchoViscousUnit(MemberTable& table, DamperType type, std::int32_t dashpotHd, std::int32_t springHd) {
    table.Text(type == DamperType::Voigt ? " Voigt" : type == DamperType::Maxwell ? " Maxwell" : " Dashpot");
    table.Text(UnitText(table, type, dashpotHd, springHd));
}

void EchoMultiDirection(MemberTable& table, std::span<const DamperRecord> records) {
    table.Text(" MD-damper");
    for (const DamperRecord& record : records) {
        // Either kind keeps its HD in the spring field here, so the letter alone tells the two
        // apart.
        const char key = record.flags.Has(DeviceFlag::SpringType) ? 'S' : 'C';
        // The text up to the HD name is passed as the key of the group, so that the angle comes
        // after the name: " C(U3 " and then the angle.
        table.Group(fmt::format(" {}({} ", key, table.HdName(record.spring.hd)), std::array{record.angle});
    }
}

void EchoComposite(MemberTable& table, const DamperRecord& head, std::span<const DamperRecord> subElements) {
    // The head holds the spring HD of the whole device, or 0 for none, and is not counted as a
    // sub-element: a head with two records after it is listed with 2.
    table.Text(head.spring.hd != 0 ? fmt::format("Composite S({}) +", table.HdName(head.spring.hd)) : " Composite");
    table.Text(fmt::format(" {} sub-element", subElements.size()));
    for (const DamperRecord& sub : subElements) table.Text(UnitText(table, sub.Type(), sub.dashpot.hd, sub.spring.hd));
}

void EchoMassDamper(MemberTable& table, const DamperRecord& damper) {
    table.Text(" Mass damper");
    if (damper.dashpot.hd != 0) table.Text(UnitText(table, DamperType::Dashpot, damper.dashpot.hd, 0));
    // The record holds a mass in either case. One that was given as a weight is multiplied by
    // gravity, so a mass of 2 with a gravity of 9.8 shows as a weight of 19.6.
    if (damper.flags.Has(DeviceFlag::GivenAsWeight)) {
        table.Number(" W=", table.Header().gravity * damper.mass);
    } else {
        table.Number(" M=", damper.mass);
    }
}

void EchoDamperParts(MemberTable& table, std::span<const DamperRecord> records) {
    // The span must hold at least one record. The first decides how the whole device is written,
    // and only the multi-direction and composite types look at the others.
    const DamperRecord& head = records.front();
    switch (head.Type()) {
        case DamperType::MultiDirection: return EchoMultiDirection(table, records);
        case DamperType::Composite: return EchoComposite(table, head, records.subspan(1));
        case DamperType::Mass: return EchoMassDamper(table, head);
        case DamperType::Spring: return table.Hd(" Spring ", head.spring);
        default: return EchoViscousUnit(table, head.Type(), head.dashpot.hd, head.spring.hd);
    }
}

DamperType DamperTypeOf(const ToggleRecord& toggle) {
    // Voigt is tested first and wins if both flags are set; with neither flag the toggle's unit is
    // a dashpot.
    if (toggle.flags.Has(ToggleFlag::Voigt)) return DamperType::Voigt;
    return toggle.flags.Has(ToggleFlag::Maxwell) ? DamperType::Maxwell : DamperType::Dashpot;
}

}  // namespace

void EchoSpringData(const Model& model, MemberTable& table) {
    using enum DeviceFlag;
    table.Heading("Spring: No N1-N2(location) Dir HD");
    table.DampingLine(model.header.elementDamping.spring);
    for (const SpringRecord& spring : model.springs) {
        const DeviceData data = model.elementData.Read(spring);
        table.Text(SpringName(model, spring, NameStyle::Listing));
        EchoSystem(model, table, data);
        table.Hd(" ", spring.spring);
        table.Damping(spring.dampingRatio, spring.dampingCoeff);
        EchoDirectionVector(table, spring.flags, data);
        table.Offsets(data.endOffsets);
        table.Word(spring.flags.Has(ActsAsDamper), "(damper)");
        table.OutputSwitch(spring);
        table.Switches(kSpringSwitches, spring.flags, {NoStory, SwitchedOff, NoInitialLoad});
        table.CheckMark(spring);
    }
}

void EchoIsolatorData(const Model& model, MemberTable& table) {
    using enum IsolatorFlag;
    table.Heading("Isolation element: No N(location) HD");
    if (const auto [shear, axial] = model.header.elementDamping.isolator; table.ShowsDamping()) {
        // One value stands for both components when they are equal: 0.02 and 0.02 give a single
        // number, 0.02 and 0.01 give two. Unequal values cannot both be zero, so the comma below
        // never appears without the first number.
        if (shear != 0 || axial != 0) table.Number("\nDamping he=", shear);
        if (shear != axial) table.Number(",", axial);
    }
    for (const IsolatorRecord& isolator : model.isolators) {
        const bool atBase = isolator.flags.Has(OneNode);
        table.Text(IsolatorName(model, isolator, NameStyle::Listing));
        if (atBase) table.Text("base");
        table.Hd(" S", isolator.shear);
        table.Hd(" A", isolator.axial);
        table.Number(" Tr=", isolator.thickness);
        EchoIsolatorDamping(table, isolator);
        if (isolator.flags.Has(RigidZones)) {
            // At a single node the reader sets the first zone to zero, so only the second is worth
            // showing.
            if (!atBase) table.Number(", r1=", isolator.rigidZones[kEnd1]);
            table.Number(", r2=", isolator.rigidZones[kEnd2]);
        }
        table.Word(isolator.flags.Has(ActsAsDamper), "(damper)");
        table.OutputSwitch(isolator);
        table.Switches(kIsolatorSwitches, isolator.flags, {OutputShearSprings, NoStory, SwitchedOff, NoInitialLoad});
        table.CheckMark(isolator);
    }
}

void EchoDamperData(const Model& model, MemberTable& table) {
    using enum DeviceFlag;
    table.Heading("Damper: No N(location) Dir HD");
    // A device may take several records in a row, so the loop moves on by the head's count: a head
    // that counts 3 passes three records to EchoDamperParts, and the next head is the fourth. The
    // count must be at least 1, or the loop would not advance.
    for (std::span rest = model.dampers; !rest.empty(); rest = rest.subspan(rest.front().RecordCount())) {
        const DamperRecord& head = rest.front();
        const DeviceData data = model.elementData.Read(head);
        table.Text(DamperName(model, head, NameStyle::Listing));
        EchoSystem(model, table, data);
        EchoDamperParts(table, rest.first(head.RecordCount()));
        EchoDirectionVector(table, head.flags, data);
        if (head.factor != 0) table.Number(" factor=", head.factor);
        table.Offsets(data.endOffsets);
        // This matches the placement of such dampers, which keeps only the translations when
        // WithRotation is not set.
        table.Word(head.flags.Has(MultiDirection) && !head.flags.Has(WithRotation), kNoRotationSwitch);
        table.OutputSwitch(head);
        table.Switches(kDamperSwitches, head.flags, {SwitchedOff});
    }
}

void EchoToggleData(const Model& model, MemberTable& table) {
    using enum ToggleFlag;
    table.Heading("Toggle: Name N1 N2 N3 HD offset ...");
    for (const ToggleRecord& toggle : model.toggles) {
        table.Text('\n' + toggle.name.Text());
        for (std::int32_t node : toggle.nodes) table.Text(NodeName(model, node, NameStyle{' '}));
        for (const Float3& offset : toggle.offsets) table.Group(" offset(", offset);
        EchoViscousUnit(table, DamperTypeOf(toggle), toggle.dashpot.hd, toggle.spring.hd);
        // The bracket opened here is closed two statements on, so that the joint's HD can join the
        // arm's inside it when there is an inner link.
        table.Text(fmt::format(" A({}", table.HdName(toggle.arm1.hd)));
        if (toggle.HasInnerLink()) table.Text(fmt::format(" {}", table.HdName(toggle.joint.hd)));
        table.Text(")");
        if (toggle.HasInnerLink()) table.Group(" r(", std::array{toggle.linkLength, toggle.linkAngle});
        table.Number(" La=", toggle.armLength);
        table.Number(" Ld=", toggle.damperLength);
        if (toggle.weight != 0) table.Number(" W=", toggle.weight);
        table.Switches(kToggleSwitches, toggle.flags,
                       {Arched, NoGeometricNonlinearity, FixedDamperLength, FixedArmLength, SwitchedOff});
        table.OutputSwitch(toggle);
    }
}

}  // namespace kovra::kv1
