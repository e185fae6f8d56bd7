/*
 * Turns the lines of a beam section into beam records of the model. ReadProperties builds one
 * draft from a line, and AddBeam completes and checks a copy of it for each member placed by that
 * line. The readers pass their findings on through the beam's flags: the bending springs decide
 * which rollers, factors and elastic zones are read, so the springs come first. An unusable beam
 * is either flagged Faulty and kept, or, when its geometry leaves no length, not stored.
 */
#include "kv1/members/member_fields.h"
#include "kv1/members/member_locations.h"
#include "kv1/members/member_readers.h"
#include "shared/geometry/joint_panels.h"

namespace kovra::kv1 {
namespace {

using enum BeamFlag;
using BeamDraft = MemberDraft<BeamRecord>;

std::array<bool, 2> SprungEnds(const BeamRecord& beam) {
    return {beam.HasFlexural(kEnd1), beam.HasFlexural(kEnd2)};
}

/// Without a section, one name serves both ends.
void ReadFlexuralHds(MemberLine& line, BeamRecord& beam) {
    auto& [left, right] = beam.flexural;
    // With no section and HD 7 named for end 2 alone, the left spring takes 7 here and the right
    // one then reads it itself. With end 1 alone named, the right spring copies the left.
    if (!line.ReadComponent(left, kBeamFlexuralHdPrefixes[kEnd1], HasSection(beam)))
        left.hd = line.Hd(kBeamFlexuralHdPrefixes[kEnd2]);
    if (!line.ReadComponent(right, kBeamFlexuralHdPrefixes[kEnd2], HasSection(beam))) right.hd = left.hd;
    // The left HD speaks for both ends: it has already tried the other end's name, so zero without
    // a section means that neither was given.
    if (left.hd != 0 || HasSection(beam)) return;
    line.Report(Kv1Message::SectionOrHdRequired);
    beam.flags.Set(Faulty);
}

void ReadBending(MemberLine& line, EndReleases& releases, BeamRecord& beam) {
    // An end bends unless the line holds its pin word. Everything below relies on these flags.
    for (int end : kBothEnds) beam.flags.Set(BeamFlexuralFlag(end), !line.Has(kBendingPinWords[end]));
    if (beam.flags.HasAny(Flexural)) {
        ReadFlexuralHds(line, beam);
        // The switch is tested first, so a shear HD on a line that does not want shear is not
        // read.
        beam.flags.Set(
            Shear, line.Wants(kBeamShearSwitch) && line.ReadComponent(beam.shear, kShearHdPrefix, HasSection(beam)));
        // SprungEnds reads the flexural flags, so the rollers must be read after those are set.
        const std::array rollers = releases.ShearRollers(kShearRollerWords, SprungEnds(beam));
        for (int end : kBothEnds) beam.flags.Set(BeamShearRollerFlag(end), rollers[end]);
    } else {
        beam.flags.Clear(MomentCurvature);
    }
    // Symmetry needs springs at both ends and neither moment-curvature nor a shear roller,
    // whatever the switch on the line says.
    if (!beam.flags.Has(Flexural) || beam.flags.HasAny({MomentCurvature, ShearRollers})) beam.flags.Clear(Symmetric);
}

void ReadAxialAndTorsion(MemberLine& line, EndReleases& releases, BeamRecord& beam) {
    if (line.Wants(kBeamAxialSwitch)) {
        // A roller takes the place of the axial spring, so the axial HD is looked up just when no
        // roller is given.
        if (const auto end = releases.OneEnd(kAxialRollerWords)) {
            beam.SetAxialRoller(*end);
        } else {
            beam.flags.Set(Axial, line.ReadComponent(beam.axial, kAxialHdPrefix, HasSection(beam)));
        }
    }
    if (line.Wants(kBeamTorsionSwitch)) {
        if (const auto end = releases.OneEnd(kTorsionPinWords)) {
            beam.SetTorsionPin(*end);
        } else {
            beam.flags.Set(Torsion, line.ReadComponent(beam.torsion, kTorsionHdPrefix, HasSection(beam)));
        }
    }
}

void ReadSprings(MemberLine& line, BeamRecord& beam) {
    EndReleases releases(line);
    ReadBending(line, releases, beam);
    ReadAxialAndTorsion(line, releases, beam);
    // Bending, axial and torsion share one EndReleases, so refusals can be reported once, after
    // the last of them has asked.
    if (releases.RefusedAny()) line.Report(Kv1Message::EndConnectionChanged);
    for (int end : kBothEnds) {
        // The overlap is reported, but both releases stay in the flags.
        if (beam.flags.Has(BeamShearRollerFlag(end)) && !beam.HasFlexural(end)) {
            line.Report(Kv1Message::PinAndRollerOverlap);
        }
    }
    if (beam.flags.HasAny(Stiffness)) return;
    line.Report(Kv1Message::NoStiffnessContribution);
    beam.flags.Set(Faulty);
}

void ReadStiffnessFactors(const MemberLine& line, BeamRecord& beam, BeamStiffnessFactors& factors) {
    Flags<BeamFlag>& flags = beam.flags;
    const UnitScale scale = line.Scale();
    if (flags.HasAny(Flexural)) {
        flags.Set(BendingFactors, ReadBendingFactors(line, "Kb", SprungEnds(beam), factors.flexural.bending));
        // A shear roller at either end rules out shear factors for the whole beam.
        flags.Set(ShearFactors, !flags.HasAny(ShearRollers) &&
                                    ReadFactors(line, "Ks", scale.ForcePerLength(), factors.flexural.shear));
    }
    flags.Set(AxialFactors,
              flags.Has(Axial) && ReadFactors(line, "Ka", scale.ForcePerLength(), factors.axial.stiffness));
    flags.Set(TorsionFactors, flags.Has(Torsion) && ReadFactors(line, "Kj", scale.Moment(), factors.torsion.stiffness));
}

BeamDraft ReadProperties(MemberLine& line) {
    BeamDraft draft;
    auto& [beam, data] = draft;
    // This assignment replaces the whole flag word, so it has to precede the readers below, which
    // set and clear single bits.
    beam.flags = line.Switches(kBeamSwitches);
    beam.extraFlags = line.Switches(kBeamExtraSwitches);
    beam.sections = line.Sections();
    ReadSprings(line, beam);
    ReadStiffnessFactors(line, beam, data.factors);
    ReadMemberDamping(line, beam);
    beam.ssRatio = std::min(ReadSsRatio(line), kMaxLineMemberSsRatio);
    beam.rigidZones = ReadRigidZones(line);
    beam.flags.Set(BeamFlag::EndOffsets, ReadEndOffsets(line, data.endOffsets));
    beam.flags.Set(ElasticZone, beam.flags.HasAny(Flexural) && ReadElasticZone(line, "e", data.elasticZone));
    ReadPrincipalAxis(line, data.localAxes);
    return draft;
}

// The draft is taken by value: panel zones and a Faulty flag set for one place must not carry over
// to the next member of the same line.
void AddBeam(Model& model, MemberLine& line, BeamDraft draft, const Place<2>& place) {
    auto& [beam, data] = draft;
    beam.name = place.name;
    beam.nodes = place.nodes;
    SetPanelZones(model, beam, data);
    const LineProblems problems = CheckBeamGeometry(model, beam, data);
    line.Report(problems, kLineProblemMessages);
    if (problems.HasAny({LineProblem::ZeroLength, LineProblem::NoClearLength})) return;
    // A beam with no inner length is stored all the same, marked Faulty.
    if (problems.Has(LineProblem::NoInnerLength)) beam.flags.Set(Faulty);
    line.Store(model.beams, beam, data);
}

}  // namespace

void ReadBeamData(MemberInput& input, SectionReader section) {
    Model& model = input.context.model;
    ModelHeader& header = model.header;
    header.memberSectionUnits.beam.units = section.Units();
    const auto readSetting = [&](std::string_view text) {
        return ReadOptionLine(text, kBeamOptionKeywords, header, input.context.flags.arrangeBeams) ||
               ReadDampingLine(text, header.elementDamping.beam);
    };
    // Most lines hold one member; room for them all at once spares the copies of an array that grows by doubling.
    model.beams.reserve(model.beams.size() + section.LinesLeft());
    // Kept outside the callback so that it lasts from line to line.
    BeamDraft draft;
    ReadMemberLines(input, section, MemberKind::Beam, readSetting, [&](MemberLine& line) {
        // A continuing line reuses the properties read last. While the model has no beams the line
        // is read in full, even if it continues.
        if (!line.Continues() || model.beams.empty()) draft = ReadProperties(line);
        for (const Place<2>& place : LocateLineMembers(line)) AddBeam(model, line, draft, place);
    });
}

}  // namespace kovra::kv1
