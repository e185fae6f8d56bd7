/*
 * Turns the lines of a column section into column records, with bending and shear handled
 * separately for the planes X and Y. ReadProperties makes a draft from a line, first choosing the
 * spring models from named HDs, the section and the switches, and then reading what depends on
 * that choice. AddColumn gives a copy of the draft its name, nodes and panel zones, checks the
 * geometry and stores it. The column's flags link the steps, so bending is settled before shear,
 * rollers, axial springs and factors.
 */
#include "kv1/members/member_fields.h"
#include "kv1/members/member_locations.h"
#include "kv1/members/member_readers.h"
#include "shared/geometry/joint_panels.h"
#include "shared/text/keyword_search.h"
#include "shared/text/member_settings.h"

namespace kovra::kv1 {
namespace {

using enum ColumnFlag;
using ColumnDraft = MemberDraft<ColumnRecord>;
using PlanePair = std::array<ComponentRef, 2>;

/// In these models the two planes act together.
constexpr Flags<ColumnFlag> kCoupledModels{MultiSpring, BiaxialShear};

std::array<bool, 2> SprungEnds(const ColumnRecord& column, int plane) {
    return {column.HasFlexural(plane, kEnd1), column.HasFlexural(plane, kEnd2)};
}

// The column is just marked here. Reading goes on, and AddColumn does not test the mark, so a
// faulty column can still reach the model.
void Exclude(MemberLine& line, ColumnRecord& column, Kv1Message reason) {
    line.Report(reason);
    column.extraFlags.Set(ColumnExtraFlag::Faulty);
}

/// Returns whether the line names any.
bool ReadPlaneHds(MemberLine& line, const PlanePrefixes& prefixes, PlanePair& springs) {
    const std::int32_t both = line.Hd(prefixes.both);
    // A name common to both planes wins, and the names by plane are then not looked up. Otherwise
    // each plane gets its own, or zero.
    for (int plane : kBothPlanes) springs[plane].hd = both != 0 ? both : line.Hd(prefixes.byPlane[plane]);
    return springs[kPlaneX].hd != 0 || springs[kPlaneY].hd != 0;
}

// HDs 5 and 0 become 5 and 5. Two different names stay as they are, and two zeros stay zero.
void ShareMissingHd(ComponentRef& a, ComponentRef& b) {
    if (a.hd == 0) a.hd = b.hd;
    if (b.hd == 0) b.hd = a.hd;
}

/// A spring without an HD is built from the section or, without one, takes the HD of the other plane. A plane that
/// does not bend keeps none, for nothing would link it.
void CompletePlaneHds(MemberLine& line, const ColumnRecord& column, PlanePair& springs) {
    // Sharing comes before the loop clears a plane that does not bend, so a name given for that
    // plane can still serve the other one.
    if (!HasSection(column)) ShareMissingHd(springs[kPlaneX], springs[kPlaneY]);
    for (int plane : kBothPlanes) {
        if (!column.HasPlane(plane)) {
            springs[plane].hd = 0;
        } else if (springs[plane].hd == 0 && HasSection(column)) {
            line.RequireAutomaticHd();
        }
    }
}

void ReadBendingSprings(const MemberLine& line, ColumnRecord& column) {
    for (int plane : kBothPlanes) {
        const int otherPlane = plane == kPlaneX ? kPlaneY : kPlaneX;
        // A word that restricts the column to the other plane leaves both flexural flags of this
        // plane unset.
        if (FindKeyword(line.Text(), kColumnPlaneWords[otherPlane].only)) continue;
        for (int end : kBothEnds) {
            // A pin word can hold for both planes or for this one alone; either removes the
            // spring.
            const bool pinned = line.Has(kBendingPinWords[end]) || line.Has(kColumnPlaneWords[plane].pins[end]);
            column.flags.Set(kColumnPlaneFlags[plane].flexural[end], !pinned);
        }
    }
}

void ReadFlexuralHds(MemberLine& line, ColumnRecord& column, bool wantsMultiSpring) {
    bool named = false;
    // The |= does not short-circuit, so the names of end 2 are read even when end 1 has some.
    for (int end : kBothEnds) named |= ReadPlaneHds(line, kColumnFlexuralHdPrefixes[end], column.endSprings[end]);

    const bool bends = column.flags.HasAny(Flexural);
    // Named HDs take precedence over the multi-spring switch, which counts only when the line
    // names none. With a section the model is then built automatically, and the sharing of names
    // below is skipped.
    if (wantsMultiSpring && !named) {
        if (HasSection(column)) {
            column.flags.Set(MultiSpring);
            line.RequireAutomaticHd();
            return;
        }
        line.Report(Kv1Message::SectionOrHdRequired);
        // A column that bends is marked further down, since it has neither section nor name there
        // either. One that does not bend returns before that point, so it is marked here.
        column.extraFlags.Set(ColumnExtraFlag::Faulty, !bends);
    }
    for (PlanePair& springs : column.endSprings) CompletePlaneHds(line, column, springs);
    if (!bends || HasSection(column)) return;
    // The planes have shared at each end by now, so this step carries names from end to end. If
    // both planes bend and only X at end 1 has HD 3, Y at end 1 has already taken 3, and end 2 now
    // gets it in both planes. A plane that does not bend is zero at both ends and stays so.
    for (int plane : kBothPlanes) ShareMissingHd(column.Flexural(plane, kEnd1), column.Flexural(plane, kEnd2));
    if (!named) Exclude(line, column, Kv1Message::BendingHdMissing);
}

// The sources are tried in order: a ring HD gives biaxial shear, HDs by plane give uniaxial shear,
// and the section serves when nothing is named. The biaxial wish matters only in that last case.
// With no source at all, no shear flag is set and nothing is reported.
void ReadShear(MemberLine& line, ColumnRecord& column, bool wantsBiaxial) {
    column.BiaxialShear().hd = line.Hd(kShearRingHdPrefix);
    if (column.BiaxialShear().hd != 0) {
        column.flags.Set(BiaxialShear);
    } else if (ReadPlaneHds(line, kColumnShearHdPrefixes, column.shear)) {
        column.flags.Set(UniaxialShear);
        CompletePlaneHds(line, column, column.shear);
    } else if (HasSection(column)) {
        column.flags.Set(wantsBiaxial ? BiaxialShear : UniaxialShear);
        line.RequireAutomaticHd();
    }
}

// Must follow the choice of the bending and shear models, because rollers are accepted or refused
// by those flags.
void ReadShearRollers(MemberLine& line, EndReleases& releases, ColumnRecord& column) {
    bool atPin = false;
    for (int plane : kBothPlanes) {
        if (!column.HasPlane(plane)) continue;
        const std::array rollers = releases.ShearRollers(kColumnPlaneWords[plane].rollers, SprungEnds(column, plane));
        for (int end : kBothEnds) {
            column.flags.Set(kColumnPlaneFlags[plane].shearRoller[end], rollers[end]);
            atPin |= rollers[end] && !column.HasFlexural(plane, end);
        }
    }
    // Rollers in one plane cannot be kept when the planes are coupled, so they are cleared in
    // both. The overlap with a pin is then no longer of interest, hence the else.
    if (column.flags.HasAny(kCoupledModels) && column.flags.HasAny(ShearRollers)) {
        line.Report(Kv1Message::RollerRefused);
        column.flags.Clear(ShearRollers);
    } else if (atPin) {
        line.Report(Kv1Message::PinAndRollerOverlap);
    }
}

// True when the column has exactly two springs, in different planes and at opposite ends. Pins on
// X at end 2 and on Y at end 1 leave X1 and Y2, which is such a case.
bool HasCrossedPins(const ColumnRecord& column) {
    const Flags<ColumnFlag> springs = column.flags & Flexural;
    return springs == Flags{FlexuralX1, FlexuralY2} || springs == Flags{FlexuralY1, FlexuralX2};
}

void ReadBending(MemberLine& line, EndReleases& releases, ColumnRecord& column) {
    // The switches are kept apart as wishes and are not copied into the flags, since each is
    // granted only if the springs allow it.
    const Flags<ColumnFlag> wanted = line.Switches(kColumnSwitches);
    ReadBendingSprings(line, column);
    ReadFlexuralHds(line, column, wanted.Has(MultiSpring));
    // With no bending spring left, shear, rollers, moment-curvature and symmetry are not
    // considered.
    if (!column.flags.HasAny(Flexural)) return;

    if (line.Wants(kColumnShearSwitch)) ReadShear(line, column, wanted.Has(BiaxialShear) || line.Has("/bs"));
    if (column.flags.HasAny(kCoupledModels) && HasCrossedPins(column)) line.Report(Kv1Message::MixedPinConnection);
    ReadShearRollers(line, releases, column);

    column.flags |= wanted & MomentCurvature;
    if (column.flags.HasAny({MultiSpring, MomentCurvature})) return;
    // Symmetry is granted plane by plane: X may keep it while a pin or roller denies it to Y.
    for (const ColumnPlaneFlags& plane : kColumnPlaneFlags) {
        if (column.flags.Has(plane.bothFlexural) && !column.flags.HasAny(plane.shearRollers)) {
            column.flags |= wanted & plane.symmetric;
        }
    }
}

/// Multi-spring sections carry the axial force themselves.
void ReadAxial(MemberLine& line, EndReleases& releases, ColumnRecord& column) {
    const bool multiSpring = column.flags.Has(MultiSpring);
    if (const auto end = releases.OneEnd(kAxialRollerWords)) {
        if (multiSpring) {
            line.Report(Kv1Message::RollerRefused);
        } else {
            column.SetAxialRoller(*end);
        }
    } else if (!column.flags.Has({MultiSpring, MomentCurvature})) {
        // For a multi-spring column the section is not offered as a source, so the axial force is
        // not counted twice; a named HD can still add a spring.
        column.flags.Set(Axial, line.ReadComponent(column.axial, kAxialHdPrefix, HasSection(column) && !multiSpring));
    }
}

void ReadTorsion(MemberLine& line, EndReleases& releases, ColumnRecord& column) {
    if (const auto end = releases.OneEnd(kTorsionPinWords)) {
        column.SetTorsionPin(*end);
    } else {
        column.flags.Set(Torsion, line.ReadComponent(column.torsion, kTorsionHdPrefix, HasSection(column)));
    }
}

// Runs after the springs are read, because each switch is judged by the model finally chosen, not
// by the one the line asked for.
void DropUnfitSwitches(MemberLine& line, ColumnRecord& column) {
    using enum ColumnExtraFlag;
    if (column.extraFlags.Has(FullSpan) && !MayIgnoreRigidZones(column.flags)) {
        line.Report(Kv1Message::InvalidRigidZoneOption);
        column.extraFlags.Clear(FullSpan);
    }
    if (!column.flags.Has(MultiSpring)) column.extraFlags.Clear({OutputSection1, OutputSection2});
    if (!column.flags.Has(BiaxialShear)) column.extraFlags.Clear(OutputShearSprings);
}

/// Two rigid zones serve both planes.
void ReadZones(const MemberLine& line, ColumnRecord& column, ColumnData& data) {
    const std::vector<float> given = line.Field("+4r(", line.Scale().length);
    const auto [x1, x2, y1, y2] = Padded<4>(given);
    column.rigidZones[kPlaneX] = {x1, x2};
    // Two values, say 0.3 and 0.4, give both planes the zones 0.3 and 0.4. With four, the last two
    // belong to Y.
    column.rigidZones[kPlaneY] = given.size() == 2 ? std::array{x1, x2} : std::array{y1, y2};

    column.flags.Set(ColumnFlag::EndOffsets, ReadEndOffsets(line, data.endOffsets));
    for (int plane : kBothPlanes) {
        column.flags.Set(kColumnPlaneFlags[plane].elasticZone,
                         ReadElasticZone(line, kColumnPlaneWords[plane].elasticZone, data.elasticZones[plane]));
    }
}

void ReadStiffnessFactors(const MemberLine& line, ColumnRecord& column, ColumnStiffnessFactors& factors) {
    Flags<ColumnFlag>& flags = column.flags;
    const float perLength = line.Scale().ForcePerLength();
    for (int plane : kBothPlanes) {
        if (!column.HasPlane(plane)) continue;
        const ColumnPlaneWords& words = kColumnPlaneWords[plane];
        FlexuralFactors& own = factors.flexural[plane];
        // Both results are fetched before they are combined: writing the calls into one || would
        // skip the shear factors whenever bending factors are found. A single flag per plane
        // covers the two.
        const bool bending = ReadBendingFactors(line, words.bendingFactors, SprungEnds(column, plane), own.bending);
        const bool shear = !flags.HasAny(kColumnPlaneFlags[plane].shearRollers) &&
                           ReadFactors(line, words.shearFactors, perLength, own.shear);
        flags.Set(kColumnPlaneFlags[plane].factors, bending || shear);
    }
    flags.Set(AxialFactors,
              flags.HasAny(AxialStiffness) && ReadFactors(line, "Ka", perLength, factors.axial.stiffness));
    flags.Set(TorsionFactors,
              flags.Has(Torsion) && ReadFactors(line, "Kj", line.Scale().Moment(), factors.torsion.stiffness));
}

ColumnDraft ReadProperties(MemberLine& line) {
    ColumnDraft draft;
    auto& [column, data] = draft;
    column.extraFlags = line.Switches(kColumnExtraSwitches);
    // The sections must be known before the springs, which may be built from them.
    column.sections = line.Sections();

    EndReleases releases(line);
    ReadBending(line, releases, column);
    if (line.Wants(kColumnAxialSwitch)) ReadAxial(line, releases, column);
    if (line.Wants(kColumnTorsionSwitch)) ReadTorsion(line, releases, column);
    // Asked after bending, axial and torsion, as all three draw on the same releases.
    if (releases.RefusedAny()) line.Report(Kv1Message::EndConnectionChanged);
    DropUnfitSwitches(line, column);

    ReadMemberDamping(line, column);
    column.ssRatio = std::min(ReadSsRatio(line), kMaxLineMemberSsRatio);
    ReadZones(line, column, data);
    ReadStiffnessFactors(line, column, data.factors);
    ReadPrincipalAxis(line, data.localAxes);
    // Axial or torsional stiffness alone is enough to pass, so this waits until those have been
    // read too.
    if (!column.flags.HasAny(Stiffness)) Exclude(line, column, Kv1Message::NoStiffnessContribution);
    return draft;
}

// Works on its own copy of the draft, so that what is set for one place does not reach the next.
void AddColumn(Model& model, MemberLine& line, ColumnDraft draft, const Place<2>& place) {
    auto& [column, data] = draft;
    column.name = place.name;
    column.nodes = place.nodes;
    SetPanelZones(model, column, data);
    LineProblems problems = CheckColumnGeometry(model, column, data);
    // Cleared before the report, so a run that allows uneven zones gets no message about them.
    if (model.header.Has(RunOption::ColumnUnevenZones)) problems.Clear(LineProblem::UnevenZones);
    line.Report(problems, kLineProblemMessages);
    // A size problem keeps the column out of the model. Other problems are reported and the column
    // is stored.
    if (!problems.HasAny(LineProblem::Size)) line.Store(model.columns, column, data);
}

bool ReadSetting(const StageContext& context, std::string_view text) {
    ModelHeader& header = context.model.header;
    if (IsUnevenZonesLine(text)) {
        header.runOptionWord.Set(kUnevenZonesKeyword.flag);
        return true;
    }
    if (ReadOptionLine(text, kColumnOptionKeywords, header, context.flags.arrangeColumns)) {
        // The same text is read a second time here, as an option line may also hold the
        // equilibration setting.
        ReadMcEquilibration(text, header);
        return true;
    }
    return ReadDampingLine(text, header.elementDamping.column);
}

}  // namespace

void ReadColumnData(MemberInput& input, SectionReader section) {
    Model& model = input.context.model;
    model.header.memberSectionUnits.column.units = section.Units();
    const auto readSetting = [&](std::string_view text) { return ReadSetting(input.context, text); };
    model.columns.reserve(model.columns.size() + section.LinesLeft());  // as the beams
    ColumnDraft draft;
    ReadMemberLines(input, section, MemberKind::Column, readSetting, [&](MemberLine& line) {
        // A continuing line takes over the last draft, unless the model has no column yet.
        if (!line.Continues() || model.columns.empty()) draft = ReadProperties(line);
        for (const Place<2>& place : LocateLineMembers(line)) AddColumn(model, line, draft, place);
    });
}

}  // namespace kovra::kv1
