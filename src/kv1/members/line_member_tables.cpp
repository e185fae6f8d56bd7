/*
 * Lists the line members of the model as report text, one function for each kind. Each writes a
 * heading and the damping of its kind, then takes the records in order and adds name, axis, HDs,
 * lengths, rigid zones, factors and switches through the shared MemberTable, so moving a call
 * moves its words in the report. Data kept outside the records, such as panel zones, end offsets
 * and the nodes of a cable, comes from model.elementData. Releases and missing stiffnesses are
 * derived from flags and HDs while writing.
 */
#include <fmt/core.h>

#include "kv1/members/member_table.h"
#include "shared/geometry/directions.h"
#include "shared/names/member_names.h"

// The report's tables of beams, columns, links and cables.
namespace kovra::kv1 {
namespace {

// The axis flags are turned into a vector, so that AlongY alone gives (0, 1, 0). AxisLetters can
// then serve these members as well as the computed directions that EchoSegment passes to it.
template <MemberOfKind<BeamRecord, ColumnRecord, LinkRecord> Member>
void EchoAxis(MemberTable& table, const Member& member) {
    using Flag = typename Member::Flag;
    const auto along = [&](Flag axis) { return member.flags.Has(axis) ? 1.0F : 0.0F; };
    table.AxisLetters({along(Flag::AlongX), along(Flag::AlongY), along(Flag::AlongZ)});
}

template <MemberOfKind<BeamRecord, ColumnRecord> Member>
void EchoAxialReleases(MemberTable& table, const Member& member) {
    // The word is looked up before the flag is acted on, because arguments are evaluated in any
    // case. The end returned must therefore be a valid index even for a member without a roller;
    // the same holds for the pin below.
    table.Word(member.flags.Has(Member::Flag::AxialRoller), kAxialRollerWords[member.AxialRollerEnd()]);
    table.Word(member.flags.Has(Member::Flag::TorsionPin), kTorsionPinWords[member.TorsionPinEnd()]);
}

void EchoBeamSubRecords(MemberTable& table, const BeamRecord& beam, const BeamData& data) {
    table.PanelZones(data.panelZones);
    table.Offsets(data.endOffsets);
    table.GivenGroup(" e(", data.elasticZone.lengths);
    table.GivenGroup(" Kb(", data.factors.flexural.bending, ",");
    table.GivenGroup(" Ks(", data.factors.flexural.shear, ",");
    table.GivenGroup(" Ka(", data.factors.axial.stiffness, ",");
    table.GivenGroup(" Kj(", data.factors.torsion.stiffness, ",");
    // Local axes depend on a flag of the beam, not on the values found in the data.
    if (beam.flags.Has(BeamFlag::LocalAxes)) table.LocalAxes(data.localAxes);
}

void EchoBeamSwitches(MemberTable& table, const BeamRecord& beam) {
    using enum BeamFlag;
    const Flags<BeamFlag> flags = beam.flags;
    // A pin has no flag that is looked at here: an end without a flexural part is listed as
    // pinned. The shear rollers below do come from flags.
    for (int end : kBothEnds) table.Word(!beam.HasFlexural(end), kBendingPinWords[end]);
    for (int end : kBothEnds) table.Word(flags.Has(BeamShearRollerFlag(end)), kShearRollerWords[end]);
    EchoAxialReleases(table, beam);
    table.Switches(kBeamSwitches, flags, {MomentCurvature});
    // Missing shear is remarked on only for a beam that has some flexural part.
    table.Without(flags.HasAny(Flexural) && !flags.Has(Shear), kBeamShearSwitch);
    // A roller already accounts for the missing axial stiffness, so the remark is made only when
    // neither flag is set. Torsion and its pin are treated alike below.
    table.Without(!flags.HasAny({Axial, AxialRoller}), kBeamAxialSwitch);
    table.Without(!flags.HasAny({Torsion, TorsionPin}), kBeamTorsionSwitch);
    table.Switches(kBeamSwitches, flags, {Symmetric, FullSpan, NoStory, SwitchedOff, NoInitialLoad});
    table.OutputSwitch(beam);
    table.Switches(kBeamExtraSwitches, beam.extraFlags, {BeamExtraFlag::NoSelfWeight, BeamExtraFlag::ClearSpanWeight});
    table.CheckMark(beam);
}

void EchoColumnHds(MemberTable& table, const ColumnRecord& column) {
    for (int end : kBothEnds) {
        const std::string key = end == kEnd1 ? " B" : " T";
        // With multi-spring sections an end has one HD for both planes, so the planes are not
        // visited and the key stays " B" or " T".
        if (column.flags.Has(ColumnFlag::MultiSpring)) {
            table.Hd(key, column.Section(end));
            continue;
        }
        for (int plane : kBothPlanes) {
            // The plane's letter is picked from "xy" by index, which gives keys such as " Bx" for
            // the first end and " Ty" for the second. A plane without a flexural part at this end
            // is skipped here and shows up as a pin in EchoColumnSwitches.
            if (column.HasFlexural(plane, end)) table.Hd(key + "xy"[plane], column.Flexural(plane, end));
        }
    }
    table.Hd(" A", column.axial);
    // Biaxial shear has a single HD that takes the place of the separate ones for x and y.
    if (column.flags.Has(ColumnFlag::BiaxialShear)) {
        table.Hd(" S", column.BiaxialShear());
    } else {
        table.Hd(" Sx", column.shear[kPlaneX]);
        table.Hd(" Sy", column.shear[kPlaneY]);
    }
    table.Hd(" J", column.torsion);
}

void EchoColumnSubRecords(MemberTable& table, const ColumnRecord& column, const ColumnData& data) {
    const auto key = [](std::string_view word) { return fmt::format(" {}(", word); };
    const auto& [zonesX, zonesY] = column.rigidZones;
    // Zones that are the same in both planes are written once: lengths of 0.3 and 0.2 in x and
    // again in y give one group under " r(". If either length differs, x and y each get their own
    // key.
    table.GivenGroup(zonesX == zonesY ? " r(" : " rx(", zonesX);
    if (zonesX != zonesY) table.GivenGroup(" ry(", zonesY);
    table.PanelZones(data.panelZones);
    table.Offsets(data.endOffsets);
    // The elastic zones of both planes come before any factors, which is why the planes are looped
    // over twice.
    for (int plane : kBothPlanes) {
        table.GivenGroup(key(kColumnPlaneWords[plane].elasticZone), data.elasticZones[plane].lengths);
    }
    for (int plane : kBothPlanes) {
        table.GivenGroup(key(kColumnPlaneWords[plane].bendingFactors), data.factors.flexural[plane].bending, ",");
        table.GivenGroup(key(kColumnPlaneWords[plane].shearFactors), data.factors.flexural[plane].shear, ",");
    }
    table.GivenGroup(" Ka(", data.factors.axial.stiffness, ",");
    table.GivenGroup(" Kj(", data.factors.torsion.stiffness, ",");
    if (column.flags.Has(ColumnFlag::LocalAxes)) table.LocalAxes(data.localAxes);
}

/// At each end one word where both planes are released, else the word of the plane that is.
template <typename IsReleased>
void EchoPlaneReleases(MemberTable& table, const EndWords& bothPlanes, EndWords ColumnPlaneWords::*onePlane,
                       IsReleased isReleased) {
    // An end released in x and y gets the common word once, and both calls in the inner loop then
    // write nothing. An end released only in y gets the word for that plane. The pointer to member
    // chooses between the words for pins and those for rollers.
    for (int end : kBothEnds) {
        const bool both = isReleased(kPlaneX, end) && isReleased(kPlaneY, end);
        table.Word(both, bothPlanes[end]);
        for (int plane : kBothPlanes) {
            table.Word(!both && isReleased(plane, end), (kColumnPlaneWords[plane].*onePlane)[end]);
        }
    }
}

void EchoColumnSwitches(MemberTable& table, const ColumnRecord& column) {
    using enum ColumnFlag;
    using enum ColumnExtraFlag;
    const Flags<ColumnFlag> flags = column.flags;
    // Pins are found from the absence of a flexural part, whereas the rollers below are found from
    // flags. Both go through the same helper, so two planes are merged into one word in the same
    // way.
    EchoPlaneReleases(table, kBendingPinWords, &ColumnPlaneWords::pins,
                      [&](int plane, int end) { return !column.HasFlexural(plane, end); });
    EchoPlaneReleases(table, kShearRollerWords, &ColumnPlaneWords::rollers,
                      [&](int plane, int end) { return flags.Has(kColumnPlaneFlags[plane].shearRoller[end]); });
    EchoAxialReleases(table, column);
    table.Switches(kColumnSwitches, flags, {MultiSpring, MomentCurvature, BiaxialShear, SymmetricX, SymmetricY});
    table.Without(flags.HasAny(Flexural) && !flags.HasAny(Shear), kColumnShearSwitch);
    // As with beams, a roller or a torsion pin keeps the matching remark from being written.
    table.Without(!flags.HasAny({AxialStiffness, AxialRoller}), kColumnAxialSwitch);
    table.Without(!flags.HasAny({Torsion, TorsionPin}), kColumnTorsionSwitch);
    table.Switches(kColumnExtraSwitches, column.extraFlags,
                   {FullSpan, NoStory, SwitchedOff, NoInitialLoad, CountsAsWall, NoSelfWeight});
    table.OutputSwitch(column);
    // These come from the same flags as the group above but are written apart, so that they follow
    // the general output switch.
    table.Switches(kColumnExtraSwitches, column.extraFlags, {OutputSection1, OutputSection2, OutputShearSprings});
    table.CheckMark(column);
}

void EchoSegment(const Model& model, MemberTable& table, std::int32_t from, std::int32_t to) {
    // The vector runs from the first node to the second, so exchanging the nodes turns its signs
    // around. It is a unit vector and tells nothing of the length.
    const Float3 direction = Narrow(NodeDirection(model, from, to).unit);
    table.Text(NodeName(model, from, NameStyle{' '}) + NodeName(model, to, NameStyle{'-'}));
    table.AxisLetters(direction);
    table.Group("(", direction, ",");
}

}  // namespace

void EchoBeamData(const Model& model, MemberTable& table) {
    table.Heading("Beam", "beams", model.beams.size());
    table.Text("\nNo N1-N2(location) type HD L r(r1 r2) vector xyz");
    table.OptionLine(table.Options(kBeamOptionKeywords));
    table.DampingLine(model.header.elementDamping.beam);
    for (const BeamRecord& beam : model.beams) {
        table.Text(BeamName(model, beam, NameStyle::Listing));
        EchoAxis(table, beam);
        // A beam's ends are keyed L and R, while a column's are keyed B and T; in both the first
        // end is written first.
        table.Hd(" L", beam.flexural[kEnd1]);
        table.Hd(" R", beam.flexural[kEnd2]);
        table.Hd(" S", beam.shear);
        table.Hd(" A", beam.axial);
        table.Hd(" J", beam.torsion);
        table.Sections(beam.sections);
        table.Number(" ", beam.length);
        table.GivenGroup(" r(", beam.rigidZones);
        EchoBeamSubRecords(table, beam, model.elementData.Read(beam));
        table.SsRatio(beam.ssRatio);
        table.Damping(beam.dampingRatio, beam.dampingCoeff);
        EchoBeamSwitches(table, beam);
    }
}

void EchoColumnData(const Model& model, MemberTable& table) {
    table.Heading("Column", "columns", model.columns.size());
    table.Text("\nNo N1-N2(location) type HD H r(r1 r2) vector xyz");
    std::vector<std::string> options = table.Options(kColumnOptionKeywords);
    // This entry is not among the keywords of the options. It is worked out from the header and
    // all columns together, and has to be added before the option line is written.
    if (EquilibratesMc(model.header, model.columns)) options.emplace_back("MC equilibration");
    table.OptionLine(options);
    table.DampingLine(model.header.elementDamping.column);
    for (const ColumnRecord& column : model.columns) {
        table.Text(ColumnName(model, column, NameStyle::Listing));
        EchoAxis(table, column);
        // The letters follow the axis directly and tell which planes the column has; one with both
        // gets "xy".
        if (column.HasPlane(kPlaneX)) table.Text("x");
        if (column.HasPlane(kPlaneY)) table.Text("y");
        EchoColumnHds(table, column);
        table.Sections(column.sections);
        table.Number(" ", column.length);
        EchoColumnSubRecords(table, column, model.elementData.Read(column));
        table.SsRatio(column.ssRatio);
        table.Damping(column.dampingRatio, column.dampingCoeff);
        EchoColumnSwitches(table, column);
    }
}

void EchoLinkData(const Model& model, MemberTable& table) {
    using enum LinkFlag;
    table.Heading("Link element", "link elements", model.links.size());
    table.DampingLine(model.header.elementDamping.link);
    table.Text("\nNo N1-N2(location) type HD L (axial line vector), offset");
    for (const LinkRecord& link : model.links) {
        const LinkData data = model.elementData.Read(link);
        table.Text(LinkName(model, link, NameStyle::Listing));
        EchoAxis(table, link);
        table.Hd(" ", link.axial);
        table.Section(link.section);
        table.Damping(link.dampingRatio, link.dampingCoeff);
        table.Number(" ", link.clearLength);
        table.GivenGroup(" r(", link.rigidZones);
        table.Group(" (", link.axisVector);
        table.PanelZones(data.panelZones);
        table.Offsets(data.endOffsets);
        // The switches are written in two groups so that the damper word stands between them.
        table.Switches(kLinkSwitches, link.flags, {Output, NoStory});
        table.Word(link.flags.Has(ActsAsDamper), "(damper)");
        table.Switches(kLinkSwitches, link.flags, {NoSelfWeight, SwitchedOff, NoInitialLoad});
        table.CheckMark(link);
    }
}

void EchoCableData(const Model& model, MemberTable& table) {
    table.Heading("Cable");
    table.DampingLine(model.header.elementDamping.cable);
    for (const CableRecord& cable : model.cables) {
        const std::span<const std::int32_t> nodes = model.elementData.CableNodes(cable);
        // A cable with two nodes is a single segment and fits on its own line, ahead of the
        // properties. With more nodes the segments follow the properties, each on a new line.
        const bool straight = nodes.size() == 2;
        table.Text('\n' + cable.name.Text());
        if (straight) EchoSegment(model, table, nodes.front(), nodes.back());
        table.Hd(" ", cable.axial);
        table.Damping(cable.dampingRatio, cable.dampingCoeff);
        table.Number(" ", cable.length);
        table.OutputSwitch(cable);
        table.Switches(kCableSwitches, cable.flags, {CableFlag::SwitchedOff, CableFlag::NoInitialLoad});
        table.CheckMark(cable);
        // Segment n joins nodes n-1 and n, so four nodes give segments 1 to 3. Starting at 1 keeps
        // the index from going below zero, and a list of fewer than two nodes writes no segment.
        for (std::size_t segment = 1; segment < nodes.size() && !straight; ++segment) {
            table.Text(fmt::format("\n\tsegment-{}", segment));
            EchoSegment(model, table, nodes[segment - 1], nodes[segment]);
        }
    }
}

}  // namespace kovra::kv1
