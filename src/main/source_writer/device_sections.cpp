// Links, cables, springs, toggles, dampers, isolators and panels.

#include <fmt/core.h>

#include "main/model/gravity.h"
#include "main/source_writer/member_text.h"
#include "main/source_writer/source_sections.h"
#include "shared/names/member_names.h"

namespace kovra::app {
namespace {

std::string NodeList(const Model& model, std::span<const std::int32_t> nodes) {
    std::string text;
    for (std::int32_t node : nodes) text += NodeName(model, node, kListedNodeStyle);
    return text;
}

/// " C(U1 U2)"
std::string HdGroup(const MemberText& text, char key, ComponentRef first, ComponentRef second = {}) {
    // A default second reference names no HD, so the parentheses then hold one name, as in "
    // C(U1)".
    return fmt::format(" {}({}{})", key, text.HdName(first), text.Hd("", second));
}

// The rigid zones stand in the record itself, the end offsets in the model's element data, where
// they are looked up by the record.
std::string LinkLine(const MemberText& text, const LinkRecord& link) {
    return LinkName(text.model, link, NameStyle::BlankFields) + text.Hd("", link.axial) +
           Word(text.SectionName(link.section)) + text.Lengths("r", link.rigidZones) + text.Damping(link) +
           text.EndOffsets(text.model.elementData.Read(link).endOffsets) + text.Switches(kLinkSwitches, link.flags);
}

std::string CableLine(const MemberText& text, const CableRecord& cable) {
    return Line(cable.name.View()) + NodeList(text.model, text.model.elementData.CableNodes(cable)) +
           text.Hd("", cable.axial) + text.Damping(cable) + text.Switches(kCableSwitches, cable.flags);
}

/// What the lines of springs and dampers say of their geometry behind their HDs.
std::string DeviceGeometry(const MemberText& text, Flags<DeviceFlag> flags, const DeviceData& data) {
    const auto vector = [](const Float3& v) {
        return FormatExactNumber(" x(%6", v[0]) + FormatExactNumber(" %6", v[1]) + FormatExactNumber(" %6\f)", v[2]);
    };
    std::string words;
    // MultiDirection is asked first, so the direction and split length of an across line are not
    // written beside it. The end offsets follow in either case, and also where neither flag is
    // set.
    if (flags.Has(DeviceFlag::MultiDirection)) {
        words = vector(data.multiDirection.across) + If(!flags.Has(DeviceFlag::WithRotation), Word(kNoRotationSwitch));
    } else if (flags.Has(DeviceFlag::AcrossLine)) {
        words = vector(data.acrossLine.direction) + FormatExactNumber(" SL=", data.acrossLine.splitLength);
    }
    return words + text.EndOffsets(data.endOffsets);
}

std::string SpringLine(const MemberText& text, const SpringRecord& spring) {
    const DeviceData data = text.model.elementData.Read(spring);
    return SpringName(text.model, spring, NameStyle::BlankFields) + text.CoordSystem(data.coordSystem) +
           text.Hd("", spring.spring) + text.Damping(spring) + DeviceGeometry(text, spring.flags, data) +
           text.Switches(kSpringSwitches, spring.flags);
}

/// " C(U1 U2)" of a toggle; a name that the toggle was kept with for no HD stands as typed, so that KV1 leaves the
/// toggle out until it is mended.
std::string ToggleHdGroup(const MemberText& text, const ToggleRecord& toggle, char key, const ComponentRef& first,
                          const ComponentRef* second = nullptr) {
    return fmt::format(" {}({}{})", key, text.HdName(toggle, first), second ? text.Hd("", toggle, *second) : "");
}

std::string ToggleLine(const MemberText& text, const ToggleRecord& toggle) {
    // A component counts as named when it has an HD or a kept name that leads to none; asking for
    // the HD alone would lose what was typed.
    const auto named = [&](const ComponentRef& component) {
        return component.hd != kNoHd || !text.HdName(toggle, component).empty();
    };
    std::string line = Line(toggle.name.View()) + NodeList(text.model, toggle.nodes);
    if (named(toggle.dashpot)) {
        // A Maxwell unit holds its spring beside the dashpot, " C(U1 U2)"; a Voigt unit gives the
        // spring a group of its own, " C(U1) S(U2)".
        const bool maxwell = toggle.flags.Has(ToggleFlag::Maxwell);
        line += ToggleHdGroup(text, toggle, 'C', toggle.dashpot, maxwell ? &toggle.spring : nullptr);
    }
    // A Voigt unit kept without its dashpot HD stays one: "S(...)" alone tells KV1 so.
    if (toggle.flags.Has(ToggleFlag::Voigt)) line += ToggleHdGroup(text, toggle, 'S', toggle.spring);
    // The HD of the joint joins the arm group only where there is an inner link, as do the length
    // and angle of that link further on.
    if (named(toggle.arm1)) {
        line += ToggleHdGroup(text, toggle, 'A', toggle.arm1, toggle.HasInnerLink() ? &toggle.joint : nullptr);
    }
    // A zero offset is still written, as the bare word, so that the offsets behind it keep their
    // place in the row.
    for (const Float3& offset : toggle.offsets) line += AnyNonZero(offset) ? Group("offset", offset) : " offset";
    return line + If(toggle.HasInnerLink(), Group("r", std::array{toggle.linkLength, toggle.linkAngle})) +
           FormatExactNumbers(" L={} W={}", {toggle.armLength, toggle.weight}) +
           text.Switches(kToggleSwitches, toggle.flags);
}

/// A simple damper, or one sub-element of a damper.
std::string DamperUnit(const MemberText& text, const DamperRecord& record) {
    switch (record.Type()) {
        case DamperType::MultiDirection:
            // The HD is held in record.spring for both letters; SpringType only picks S or C.
            return fmt::format(" {}({}, {})", record.flags.Has(DeviceFlag::SpringType) ? 'S' : 'C',
                               text.HdName(record.spring), FormatExactNumber(record.angle));
        case DamperType::Composite: return text.Hd("", record.spring);
        case DamperType::Maxwell: return HdGroup(text, 'C', record.dashpot, record.spring);
        case DamperType::Voigt: return HdGroup(text, 'C', record.dashpot) + HdGroup(text, 'S', record.spring);
        case DamperType::Spring: return HdGroup(text, 'S', record.spring);
        case DamperType::Mass:
            // The record holds a mass in either case, so a weight is worked back with the
            // effective gravity: a mass of 2 at 980 is written as W=1960.
            return (record.flags.Has(DeviceFlag::GivenAsWeight)
                        ? FormatExactNumber(" W=", record.mass * EffectiveGravity(text.model.header))
                        : FormatExactNumber(" M=", record.mass)) +
                   If(record.dashpot.hd != kNoHd, HdGroup(text, 'C', record.dashpot));
        case DamperType::Dashpot: break;
    }
    // A dashpot that heads its line is written as a bare HD; as a sub-element it goes into a group
    // with its letter, " C(U1)".
    return record.IsSubElement() ? HdGroup(text, 'C', record.dashpot) : text.Hd("", record.dashpot);
}

/// `head` is a record of the model; the records behind it that continue it get no line of their own.
std::string DamperLine(const MemberText& text, const DamperRecord& head) {
    if (head.IsSubElement()) return "";
    const Model& model = text.model;
    const DeviceData data = model.elementData.Read(head);
    std::string line = DamperName(model, head, NameStyle::BlankFields) + text.CoordSystem(data.coordSystem);
    // The index comes from the address, so a copy of the record would not do. A head at index 4
    // with a RecordCount of 3 writes the units 4, 5 and 6, itself included, and at() throws if the
    // count runs past the records.
    const auto first = static_cast<std::size_t>(&head - model.dampers.data());
    for (int i = 0; i < head.RecordCount(); ++i) line += DamperUnit(text, model.dampers.at(first + i));
    return line + UnlessZero(" factor=", head.factor) + DeviceGeometry(text, head.flags, data) +
           text.Switches(kDamperSwitches, head.flags);
}

/// One value serves both components where they agree.
std::string IsolatorPair(std::string_view keyword, float shear, float axial) {
    // Nothing is written only when both are 0; a shear of 0 beside an axial value still stands,
    // because the first number is the shear. 0.05 and 0.05 become one number, 0.05 and 0.02 two.
    return If(shear != 0 || axial != 0,
              FormatExactNumber(keyword, shear) + If(axial != shear, FormatCommaNumber(axial)));
}

std::string IsolatorDamping(const ModelHeader& header, const IsolatorRecord& isolator) {
    const auto [shear, axial] = isolator.dampingRatio;
    // The coefficients count only when both ratios are 0. Ratios equal to those of the header are
    // left out, because WriteDeviceSections already passes them on for the whole isolator section.
    if (shear == 0 && axial == 0) return IsolatorPair(" Ce=", isolator.dampingCoeff.shear, isolator.dampingCoeff.axial);
    return If(std::array{shear, axial} != header.elementDamping.isolator, IsolatorPair(" he=", shear, axial));
}

std::string IsolatorLine(const MemberText& text, const IsolatorRecord& isolator) {
    const Conversion length = text.Length();
    const auto& zones = isolator.rigidZones;
    // The flag says whether the rigid zones turn. With it r1 and r2 are written even as 0; without
    // it they are written only if one of them is not 0, and the no-rotation word follows.
    const bool turns = isolator.flags.Has(IsolatorFlag::RigidZones);
    return IsolatorName(text.model, isolator, NameStyle::BlankFields) + text.Hd("A", isolator.axial) +
           text.Hd("S", isolator.shear) + ScaledNumber(" thickness ", isolator.thickness, length) +
           If(turns || AnyNonZero(zones), ScaledNumbers(" r1={} r2={}", {zones[kEnd1], zones[kEnd2]}, length) +
                                              If(!turns, Word(kNoRotationSwitch))) +
           IsolatorDamping(text.model.header, isolator) + text.Switches(kIsolatorSwitches, isolator.flags);
}

std::string PanelLine(const MemberText& text, const PanelRecord& panel) {
    const auto lengths = [length = text.Length()](std::string_view pattern, const Float3& v) {
        return ScaledNumbers(pattern, {v[0], v[1], v[2]}, length);
    };
    // The offset goes by its flag and not by its value, so a given offset of 0 is written.
    std::string line = NodeName(text.model, panel.node, NameStyle::BlankFields) +
                       lengths(" D({}, {}, {})", panel.size) +
                       If(panel.flags.Has(PanelFlag::OffsetGiven), lengths(" offset({}, {}, {})", panel.offset));
    for (int plane : kBothPlanes) {
        // A plane without its shear flag is passed over, so the line may name both planes, one or
        // none.
        if (!panel.flags.Has(PanelShearFlag(plane))) continue;
        line += text.Hd(plane == kPlaneX ? "Sx" : "Sy", panel.shear[plane]);
        // A section serves both planes unless one is named.
        if (panel.section != 0 && !panel.flags.Has(PanelFlag::Shear)) line += Word(kColumnPlaneWords[plane].only);
    }
    return line + Word(text.SectionName(panel.section)) + text.Damping(panel) + text.CoordSystem(panel.coordSystem) +
           text.Switches(kPanelSwitches, panel.flags);
}

}  // namespace

std::string WriteDeviceSections(const Model& model) {
    const MemberSectionUnits& units = model.header.memberSectionUnits;
    const ElementDamping& damping = model.header.elementDamping;
    // Isolators have one ratio for shear and one for axial, so their damping is built here and
    // handed to Section as text, where links, cables, springs and panels pass theirs to
    // MemberText. IsolatorDamping relies on it when it leaves a ratio out.
    const std::string isolatorDamping = IsolatorPair("\ndamping he=", damping.isolator[0], damping.isolator[1]);
    return MemberText(model, "link", units.link.units, damping.link).Section(model.links, "", LinkLine) +
           MemberText(model, "cable", {}, damping.cable).Section(model.cables, "", CableLine) +
           MemberText(model, "spring", {}, damping.spring).Section(model.springs, "", SpringLine) +
           MemberText(model, "toggle").Section(model.toggles, "", ToggleLine) +
           MemberText(model, "damper").Section(model.dampers, "", DamperLine) +
           MemberText(model, "isolation", units.isolator.units)
               .Section(model.isolators, isolatorDamping, IsolatorLine) +
           MemberText(model, "panel", units.panel.units, damping.panel).Section(model.panels, "", PanelLine);
}

}  // namespace kovra::app
