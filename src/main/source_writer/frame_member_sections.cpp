// Beams, columns, walls and shear elements.

#include <fmt/core.h>

#include "main/source_writer/member_text.h"
#include "main/source_writer/source_sections.h"
#include "shared/geometry/line_members.h"
#include "shared/geometry/wall_geometry.h"
#include "shared/names/member_names.h"

namespace kovra::app {
namespace {

// A ratio equal to this goes unwritten. 0.5 has an exact binary form, so comparing floats with !=
// is reliable here.
constexpr float kUsualSsRatio = 0.5F;

// Takes the member by value, so the conversion changes a copy and the model's record keeps its
// zones as stored. A faulty member skips the conversion and its zones are passed on unchanged.
template <MemberRecord Member>
Member WithZonesAsLengths(Member member) {
    if (!IsFaulty(member)) RigidZonesToLengths(member);
    return member;
}

// Two values give no text: the usual 0.5 and 0. A ratio of 0.4, for example, is written after
// "ss=".
std::string SsRatio(float ratio) {
    return If(ratio != kUsualSsRatio, UnlessZero(" ss=", ratio));
}

/// The record holds flexibilities; 0 is a rigid connection in both forms.
std::string BendingStiffnesses(const MemberText& text, std::string_view keyword, std::array<float, 2> factors) {
    // The array is a copy, so the caller's record keeps its flexibilities. A flexibility of 0.25
    // becomes the stiffness 4, while 0 is left alone, which also avoids a division by zero.
    for (float& factor : factors) factor = factor != 0 ? 1 / factor : 0;
    return GroupUnlessZero(keyword, factors, text.Moment());
}

// These factors are stored as stiffnesses already and are passed on without the reciprocal that
// bending needs. The parameter is generic because beams and columns have different factor types,
// which both offer an axial and a torsion stiffness.
std::string AxialAndTorsionFactors(const MemberText& text, const auto& factors) {
    return GroupUnlessZero("Ka", factors.axial.stiffness, text.ForcePerLength()) +
           GroupUnlessZero("Kj", factors.torsion.stiffness, text.Moment());
}

// Both vector options read the same reference field, so the keyword alone tells which axis the
// vector stands for. An option outside the three cases adds nothing to the line.
std::string PrincipalAxis(const LocalAxesRecord& axes) {
    switch (axes.option) {
        case PrincipalAxisOption::Angle: return FormatExactNumber(" principal angle =", axes.Angle());
        case PrincipalAxisOption::VectorX: return Group("principal X", axes.reference);
        case PrincipalAxisOption::VectorY: return Group("principal Y", axes.reference);
        default: return "";
    }
}

// Serves beams and columns alike, since each record type supplies its own Flag. A member names a
// single end for its axial roller and a single one for its torsion pin, so at most one word of
// each kind is written.
template <MemberRecord Member>
std::string AxialAndTorsionReleases(const Member& member) {
    return If(member.flags.Has(Member::Flag::AxialRoller), Word(kAxialRollerWords[member.AxialRollerEnd()])) +
           If(member.flags.Has(Member::Flag::TorsionPin), Word(kTorsionPinWords[member.TorsionPinEnd()]));
}

/// The option line's last item. It switches the moment-curvature relation on as well, so it stands only with that.
std::string McEquilibration(const MemberText& text, RunOption momentCurvature) {
    // The header's flag is a negative one, so the words appear while it is clear. The text starts
    // with a comma because it continues an option line that is already begun.
    return If(text.options.Has(momentCurvature) && !text.model.header.Has(DampingFlag::NoMcEquilibration),
              ", MC equilibration");
}

// Beams.

std::string BeamConnections(const MemberText& text, const BeamRecord& beam) {
    using enum BeamFlag;
    std::string words;
    // A pin has no flag of its own here: an end without a flexural spring is what gets the pin
    // word.
    for (int end : kBothEnds) words += If(!beam.HasFlexural(end), Word(kBendingPinWords[end]));
    for (int end : kBothEnds) words += If(beam.flags.Has(BeamShearRollerFlag(end)), Word(kShearRollerWords[end]));
    const bool fromSection = HasSection(beam);
    // The shear switch is considered only for a beam with some flexural flag. For the axial and
    // torsion switches a roller or a pin counts as having the component, so a released beam is not
    // treated as one that lacks it.
    return words + AxialAndTorsionReleases(beam) +
           If(beam.flags.HasAny(Flexural), text.Presence(kBeamShearSwitch, beam.flags.Has(Shear), fromSection)) +
           text.Presence(kBeamAxialSwitch, beam.flags.HasAny({Axial, AxialRoller}), fromSection) +
           text.Presence(kBeamTorsionSwitch, beam.flags.HasAny({Torsion, TorsionPin}), fromSection);
}

std::string BeamLine(const MemberText& text, const BeamRecord& beam) {
    using enum BeamFlag;
    const BeamData data = text.model.elementData.Read(beam);
    std::string line = BeamName(text.model, beam, NameStyle::BlankFields);
    // One flexural flag is enough for the HDs of both ends to be asked for. The end that has no
    // spring is then marked by its pin word in BeamConnections.
    if (beam.flags.HasAny(Flexural)) {
        line += text.Hd("L", beam, beam.flexural[kEnd1]) + text.Hd("R", beam, beam.flexural[kEnd2]);
    }
    if (beam.flags.Has(Shear)) line += text.Hd("S", beam, beam.shear);
    if (beam.flags.Has(Axial)) line += text.Hd("A", beam, beam.axial);
    if (beam.flags.Has(Torsion)) line += text.Hd("J", beam, beam.torsion);
    line += text.Sections(beam.sections) + text.Lengths("r", WithZonesAsLengths(beam).rigidZones);
    line += SsRatio(beam.ssRatio) + text.Damping(beam);
    line += text.EndOffsets(data.endOffsets) + text.Lengths("e", data.elasticZone.lengths);
    line += BendingStiffnesses(text, "Kb", data.factors.flexural.bending) +
            GroupUnlessZero("Ks", data.factors.flexural.shear, text.ForcePerLength()) +
            AxialAndTorsionFactors(text, data.factors);
    line += PrincipalAxis(data.localAxes) + BeamConnections(text, beam);
    return line + text.Switches(kBeamSwitches, beam.flags) + text.Switches(kBeamExtraSwitches, beam.extraFlags);
}

std::string BeamSection(const Model& model) {
    // Not const, because the loop below adjusts its options. That must be finished before the
    // option line is made, as the line is written from these same options.
    MemberText text(model, "beam", model.header.memberSectionUnits.beam.units, model.header.elementDamping.beam);
    // No word on a member's line cancels this option.
    for (const BeamRecord& beam : model.beams) {
        // One beam without the flag clears the option for the whole section. Where there are no
        // beams, it stays as the run set it.
        if (!beam.extraFlags.Has(BeamExtraFlag::ClearSpanWeight)) text.options.Clear(RunOption::BeamClearSpanWeight);
    }
    return text.Section(model.beams, text.OptionLine(kBeamOptionKeywords), BeamLine);
}

// Columns.

/// " BU1" where one HD serves all planes that bend, else " BxU1 ByU2".
std::string PlaneHds(const MemberText& text, const ColumnRecord& column, const std::string& prefix,
                     const std::array<ComponentRef, 2>& springs) {
    const auto& [x, y] = springs;
    const auto hd = [&](const std::string& key, const ComponentRef& spring) { return text.Hd(key, column, spring); };
    // With a single bending plane its HD takes the plain prefix, and with no bending plane the
    // result is empty.
    if (!column.HasPlane(kPlaneX)) return column.HasPlane(kPlaneY) ? hd(prefix, y) : "";
    // The written texts are compared, not the references, so different springs that read the same
    // share one entry. Both calls use the plain prefix; with "Bx" and "By" the texts would differ
    // even for equal HDs.
    if (!column.HasPlane(kPlaneY) || hd(prefix, x) == hd(prefix, y)) return hd(prefix, x);
    return hd(prefix + 'x', x) + hd(prefix + 'y', y);
}

std::string ColumnHds(const MemberText& text, const ColumnRecord& column) {
    using enum ColumnFlag;
    std::string words;
    // A multi-spring column gets no HDs for its ends here, but its axial, shear and torsion HDs
    // are still written when flagged.
    if (!column.flags.Has(MultiSpring)) {
        words += PlaneHds(text, column, "B", column.endSprings[kEnd1]) +
                 PlaneHds(text, column, "T", column.endSprings[kEnd2]);
    }
    if (column.flags.Has(Axial)) words += text.Hd("A", column, column.axial);
    // Biaxial shear is tested first and takes a single HD for both planes. Uniaxial shear goes
    // through PlaneHds, which may give one HD or one per plane.
    if (column.flags.Has(BiaxialShear)) {
        words += text.Hd("S", column, column.BiaxialShear());
    } else if (column.flags.Has(UniaxialShear)) {
        words += PlaneHds(text, column, "S", column.shear);
    }
    if (column.flags.Has(Torsion)) words += text.Hd("J", column, column.torsion);
    return words;
}

std::string ColumnZonesAndFactors(const MemberText& text, const ColumnData& data) {
    std::string zones;
    std::string bending;
    std::string shear;
    // Three strings are filled side by side so that the line is grouped by kind: the zones of both
    // planes, then their bending factors, then their shear factors.
    for (int plane : kBothPlanes) {
        const ColumnPlaneWords& words = kColumnPlaneWords[plane];
        const FlexuralFactors& factors = data.factors.flexural[plane];
        zones += text.Lengths(words.elasticZone, data.elasticZones[plane].lengths);
        bending += BendingStiffnesses(text, words.bendingFactors, factors.bending);
        shear += GroupUnlessZero(words.shearFactors, factors.shear, text.ForcePerLength());
    }
    return text.EndOffsets(data.endOffsets) + zones + bending + shear + AxialAndTorsionFactors(text, data.factors);
}

std::string ColumnConnections(const MemberText& text, const ColumnRecord& column) {
    using enum ColumnFlag;
    std::string pins;
    std::string rollers;
    // Pins and rollers are collected apart, so all pin words of both planes come before the first
    // roller word.
    for (int plane : kBothPlanes) {
        for (int end : kBothEnds) {
            pins += If(!column.HasFlexural(plane, end), Word(kColumnPlaneWords[plane].pins[end]));
            rollers += If(column.flags.Has(kColumnPlaneFlags[plane].shearRoller[end]),
                          Word(kColumnPlaneWords[plane].rollers[end]));
        }
    }
    // Multi-spring sections get no axial spring unless the line names one.
    const bool hasAxial = column.flags.HasAny({Axial, AxialRoller});
    const bool fromSection = HasSection(column);
    return pins + rollers + AxialAndTorsionReleases(column) +
           text.Presence(kColumnShearSwitch, column.flags.HasAny(Shear), fromSection) +
           If(hasAxial || !column.flags.Has(MultiSpring), text.Presence(kColumnAxialSwitch, hasAxial, fromSection)) +
           text.Presence(kColumnTorsionSwitch, column.flags.HasAny({Torsion, TorsionPin}), fromSection);
}

std::string ColumnLine(const MemberText& text, const ColumnRecord& column) {
    const ColumnData data = text.model.elementData.Read(column);
    // The zones are stored by plane and then by end. They are flattened into one list of four:
    // both ends of x, then both ends of y.
    const auto [x, y] = WithZonesAsLengths(column).rigidZones;
    return ColumnName(text.model, column, NameStyle::BlankFields) + ColumnHds(text, column) +
           text.Sections(column.sections) + text.Lengths("r", std::array{x[kEnd1], x[kEnd2], y[kEnd1], y[kEnd2]}) +
           SsRatio(column.ssRatio) + text.Damping(column) + ColumnZonesAndFactors(text, data) +
           PrincipalAxis(data.localAxes) + ColumnConnections(text, column) +
           text.Switches(kColumnSwitches, column.flags) + text.Switches(kColumnExtraSwitches, column.extraFlags);
}

std::string ColumnSection(const Model& model) {
    MemberText text(model, "column", model.header.memberSectionUnits.column.units, model.header.elementDamping.column);
    // Only the name of an HD cancels this option.
    for (const ColumnRecord& column : model.columns) {
        // An empty result means that the line will name no HD for its uniaxial shear and so has
        // nothing to cancel the option with. One such column clears it for the section.
        if (column.flags.Has(ColumnFlag::UniaxialShear) && PlaneHds(text, column, "S", column.shear).empty()) {
            text.options.Clear(RunOption::ColumnBiaxialShear);
        }
    }
    // Made after the loop, since the option line has to show the cleared option. The word for
    // uneven zones gets a line of its own.
    const std::string settings = text.OptionLine(kColumnOptionKeywords, McEquilibration(text, RunOption::ColumnMc)) +
                                 If(text.options.Has(kUnevenZonesKeyword.flag), Line(kUnevenZonesKeyword.written));
    return text.Section(model.columns, settings, ColumnLine);
}

// Walls.

std::string WallLine(const MemberText& text, const WallRecord& wall) {
    std::string line = WallName(text.model, wall, NameStyle::BlankFields) + text.Hd("B", wall, wall.flexural[kEnd1]) +
                       text.Hd("T", wall, wall.flexural[kEnd2]) + text.Hd("S", wall, wall.shear);
    if (!wall.flags.Has(WallFlag::MultiSpring)) line += text.Hd("A", wall, wall.axial);
    line += text.Sections(wall.sections) + text.Lengths("r", WithZonesAsLengths(wall).rigidZones);
    line += SsRatio(wall.ssRatio) + text.Damping(wall);
    line += If(wall.axialOffset != 0, ScaledNumber(" offset ", wall.axialOffset, text.Length())) +
            text.Lengths("perforate", wall.perforation);

    // Works on a copy, because the flags are altered below only to steer which switch words are
    // written.
    Flags<WallFlag> flags = wall.flags;
    // The word that cancels continuation cancels rigidity too. Counting a rigid wall as continued
    // keeps that word from being called for on its line.
    if (flags.Has(WallFlag::Rigid)) flags.Set(WallFlag::Continued);
    // Always the wall's own value: the section's option line may give another default than the usual 0.99.
    if (flags.Has(WallFlag::MidNodes) && wall.midNodeRatio != 0) {
        line += FormatExactNumber(" midnode ", wall.midNodeRatio);
        // The number already says that the wall has mid nodes. Setting the flag equal to the
        // option leaves no difference between them for the switches to express: with the option
        // off the flag is turned off, with it on the flag stays on. A wall with a ratio of 0 keeps
        // its flag and relies on the switch word.
        flags.Set(WallFlag::MidNodes, text.options.Has(RunOption::WallMidNode));
    }
    return line + text.Switches(kWallSwitches, flags);
}

/// Changes the options from which the words of a wall's line cannot lead to its flags.
void FitWallOptions(Flags<RunOption>& options, Flags<WallFlag> flags) {
    for (const auto& row : kWallSwitches) {
        // An empty text means that no word can turn the flag on, so the option has to supply it.
        if (flags.Has(row.flag) && row.text.empty()) options.Set(row.option);
        // The reverse case: without a cancelling word, a wall that lacks the flag can be written
        // only while the option is off.
        if (!flags.Has(row.flag) && row.cancel.empty()) options.Clear(row.option);
    }
    // One word cancels both.
    if (flags.Has(WallFlag::Continued) && !flags.Has(WallFlag::Rigid)) options.Clear(RunOption::WallRigid);
}

std::string WallSection(const Model& model) {
    MemberText text(model, "wall", model.header.memberSectionUnits.wall.units, model.header.elementDamping.wall);
    // The changes add up over all walls, so the option line and the MC words must be written after
    // the last wall has been seen.
    for (const WallRecord& wall : model.walls) FitWallOptions(text.options, wall.flags);
    return text.Section(model.walls, text.OptionLine(kWallOptionKeywords, McEquilibration(text, RunOption::WallMc)),
                        WallLine);
}

// Shear elements.

std::string SpringPair(const MemberText& text, const ShearElementRecord& element, int pair) {
    // A section name takes precedence. The HDs of the shear and axial springs are looked up only
    // when the pair has no section.
    std::string names(text.SectionName(element.sections[pair]));
    if (names.empty()) {
        // A name that the element was kept with for no HD stands as typed, so that KV1 leaves the springs out.
        names = text.HdName(element, element.shear[pair]);
        if (element.HasAxial(pair)) names += text.Hd("", element.Axial(pair));
    }
    // A pair with neither section nor HD names leaves no empty brackets behind. A section called
    // W1 on the x pair gives " x(W1)".
    return If(!names.empty(), fmt::format(" {}({})", pair == kPairX ? 'x' : 'z', names));
}

// The flags decide whether L0 and H0 are written, not the values, so a given distance is not
// confused with one that was never set.
std::string ShearElementLine(const MemberText& text, const ShearElementRecord& element) {
    using enum ShearElementFlag;
    return ShearElementName(text.model, element, NameStyle::BlankFields) + SpringPair(text, element, kPairX) +
           SpringPair(text, element, kPairZ) +
           If(element.flags.Has(SpringDistanceGiven), FormatExactNumber(" L0=", element.springDistance)) +
           If(element.flags.Has(SpringHeightGiven), FormatExactNumber(" H0=", element.springHeight)) +
           SsRatio(element.ssRatio) + text.Damping(element) +
           If(!element.flags.HasAny(AxialSprings), Word(kNoAxialSpringsSwitch)) +
           text.Switches(kShearElementSwitches, element.flags);
}

}  // namespace

// Shear elements use the model's general units and have no option line, so their text needs no
// fitting and can be const. Each section builds its own MemberText, so options cleared for one
// kind of member do not affect another.
std::string WriteFrameMemberSections(const Model& model) {
    const MemberText shear(model, "shear element", model.header.Units(), model.header.elementDamping.shearElement);
    return BeamSection(model) + ColumnSection(model) + WallSection(model) +
           shear.Section(model.shearElements, "", ShearElementLine);
}

}  // namespace kovra::app
