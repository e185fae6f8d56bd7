/*
 * Turns a stored beam into the values of its editing boxes, and turns those values back into a
 * record, its data and a list of findings. The constructor loads the boxes, and Compute settles
 * the flag word, unchecking releases that exclude one another. On the way back Build comes first:
 * it resolves sections, HDs and nodes, sets the flags that hang on them and gathers the findings.
 * Complete must follow it, because it works on the flags as Build left them and on the HD result
 * kept in hdFindings_.
 */
#include "main/elements/beam_draft.h"

#include <algorithm>
#include <cmath>

#include "main/elements/line_member_draft.h"
#include "main/elements/member_springs.h"
#include "shared/geometry/joint_panels.h"
#include "shared/geometry/line_members.h"
#include "shared/geometry/sizes.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

using enum BeamFlag;

constexpr float kUsualShearSpan = 0.5F;

}  // namespace

void PrincipalAxisEntry::Load(const LocalAxesRecord& axes) {
    mode = axes.option;
    // The value that the stored mode does not use is zeroed, so an entry loaded from a vector mode
    // shows angle 0 and one loaded from an angle shows a zero vector.
    angle = mode == PrincipalAxisOption::Angle ? axes.Angle() : 0;
    vector = mode == PrincipalAxisOption::VectorX || mode == PrincipalAxisOption::VectorY ? axes.reference : Float3{};
}

void PrincipalAxisEntry::Store(LocalAxesRecord& axes) const {
    axes.option = mode;
    // Cleared before the mode's own value is written, so a record that goes from a vector to no
    // axis option keeps no old components.
    axes.reference = {};
    if (mode == PrincipalAxisOption::Angle) axes.Angle() = angle;
    if (mode == PrincipalAxisOption::VectorX || mode == PrincipalAxisOption::VectorY) axes.reference = vector;
}

BeamDraft::BeamDraft(CKovraApp& app, RecordOpening opening) : ElementDraft(app, opening) {
    if (HasSource()) Load();
    // The releases are settled before the snapshot, so that what gets unchecked here does not
    // later look like a change made by the user.
    Recompute();
    if (HasSource()) {
        TakeSnapshot();
    } else {
        // The boxes of a first beam never give this word, so its OK always runs the checks.
        PresetSnapshot(static_cast<std::uint32_t>(Flexural));
    }
}

void BeamDraft::Load() {
    const BeamRecord& beam = source_;
    const BeamData& data = sourceData_;
    const Flags<BeamFlag> stored = beam.flags;
    output = stored.Has(Output);
    excluded = stored.Has(SwitchedOff);
    noStory = stored.Has(NoStory);
    noInitialLoad = stored.Has(NoInitialLoad);
    fullSpan = stored.Has(FullSpan);
    noSelfWeight = beam.extraFlags.Has(BeamExtraFlag::NoSelfWeight);
    clearSpanWeight = beam.extraFlags.Has(BeamExtraFlag::ClearSpanWeight);
    // HasAny is true for either flexural end, Has for both together: moment-curvature needs one
    // bending end, symmetry needs two.
    momentCurvature = stored.HasAny(Flexural) && stored.Has(MomentCurvature);
    symmetric = stored.Has(Flexural) && stored.Has(Symmetric);
    // The "no" boxes are checked when the record has neither the spring nor a release of that
    // component; a roller or pin alone still counts as having it.
    noShear = !stored.HasAny({Shear, ShearRollers});
    noAxial = !stored.HasAny({Axial, AxialRoller});
    noTorsion = !stored.HasAny({Torsion, TorsionPin});
    for (int end : kBothEnds) {
        bendingPin[end] = !beam.HasFlexural(end);
        shearRoller[end] = stored.Has(BeamShearRollerFlag(end));
        // One flag says that there is an axial roller and the record keeps its end apart, so both
        // are needed to check the right box of the pair. The torsion pin works alike.
        axialRoller[end] = stored.Has(AxialRoller) && beam.AxialRollerEnd() == end;
        torsionPin[end] = stored.Has(TorsionPin) && beam.TorsionPinEnd() == end;
        nodes[end] = NodeText(beam.nodes[end]);
        if (beam.HasFlexural(end)) flexuralHd[end] = SourceHdText(beam.flexural[end]);
    }
    if (stored.Has(Shear)) shearHd = SourceHdText(beam.shear);
    if (stored.Has(Axial)) axialHd = SourceHdText(beam.axial);
    if (stored.Has(Torsion)) torsionHd = SourceHdText(beam.torsion);
    for (int k = 0; k < 3; ++k) sections[k] = SectionText(beam.sections[k]);
    dampingRatio = beam.dampingRatio;
    shearSpanFactor = beam.ssRatio;

    // The conversion changes the record in place, so it runs on a copy. A faulty beam is skipped
    // because Complete leaves its zones as lengths; converting them again would spoil them.
    BeamRecord zones = beam;
    if (!IsFaulty(beam)) RigidZonesToLengths(zones);
    rigidZone = zones.rigidZones;
    if (stored.Has(ElasticZone)) elasticZone = data.elasticZone.lengths;
    if (stored.Has(EndOffsets)) offsets = data.endOffsets.offsets;
    if (stored.Has(LocalAxes)) principalAxis.Load(data.localAxes);
    const BeamStiffnessFactors& factors = data.factors;
    if (stored.Has(BendingFactors)) {
        // Bending is stored as the reciprocal of the stiffness on the page: an entered 4 is kept
        // as 0.25 and shown as 4 again. The other three springs are kept as entered.
        for (int end : kBothEnds) bendingSpring[end] = Reciprocal(factors.flexural.bending[end]);
    }
    if (stored.Has(ShearFactors)) shearSpring = factors.flexural.shear;
    if (stored.Has(AxialFactors)) axialSpring = factors.axial.stiffness;
    if (stored.Has(TorsionFactors)) torsionSpring = factors.torsion.stiffness;
}

// Works on the caller's pairs, which it may uncheck. Bending is settled first, since shear, its
// rollers and symmetry depend on which ends still bend.
Flags<BeamFlag> BeamDraft::Compute(std::array<bool, 2>& shear, std::array<bool, 2>& axial,
                                   std::array<bool, 2>& torsion) const {
    Flags<BeamFlag> flags;
    flags.Set(Flexural1, !bendingPin[kEnd1]);
    flags.Set(Flexural2, !bendingPin[kEnd2]);
    flags.Set(MomentCurvature, momentCurvature);
    OneEnd(axial);
    // The roller takes the place of the axial spring, so the word has one of the two flags and not
    // both. OneEnd has to run before the pair is read here.
    if (!noAxial) flags.Set(axial[kEnd1] || axial[kEnd2] ? AxialRoller : Axial);
    OneEnd(torsion);
    if (!noTorsion) flags.Set(torsion[kEnd1] || torsion[kEnd2] ? TorsionPin : Torsion);
    if (flags.HasAny(Flexural)) {
        flags.Set(Shear, !noShear);
        // A shear roller at one end needs bending at the other. With end 2 pinned, a roller
        // checked at end 1 is unchecked here.
        if (!flags.Has(Flexural2)) shear[kEnd1] = false;
        flags.Set(ShearRoller1, shear[kEnd1]);
        // End 1 wins when both rollers are checked: from {true, true} with both ends bending, end
        // 1 stays and end 2 is unchecked. The test reads the flag set just above, so the two ends
        // must be handled in this order.
        if (!flags.Has(Flexural1) || flags.Has(ShearRoller1)) shear[kEnd2] = false;
        flags.Set(ShearRoller2, shear[kEnd2]);
        flags.Set(Symmetric, symmetric && flags.Has(Flexural) && !flags.HasAny({MomentCurvature, ShearRollers}));
    }
    flags.Set(NoStory, noStory);
    flags.Set(SwitchedOff, excluded);
    flags.Set(NoInitialLoad, noInitialLoad);
    flags.Set(FullSpan, fullSpan);
    flags.Set(Output, output);
    return flags;
}

void BeamDraft::Recompute() {
    // The member pairs themselves are passed, which is how a click on one box unchecks another.
    flags_ = Compute(shearRoller, axialRoller, torsionPin);
}

Flags<BeamExtraFlag> BeamDraft::OptionWord() const {
    Flags<BeamExtraFlag> word;
    word.Set(BeamExtraFlag::NoSelfWeight, noSelfWeight);
    word.Set(BeamExtraFlag::ClearSpanWeight, clearSpanWeight && !noSelfWeight);
    return word;
}

std::uint64_t BeamDraft::OptionWords() const {
    // Copies, because asking for the words must not uncheck the user's boxes.
    std::array<bool, 2> shear = shearRoller;
    std::array<bool, 2> axial = axialRoller;
    std::array<bool, 2> torsion = torsionPin;
    const Flags<BeamFlag> flags = Compute(shear, axial, torsion);
    // The released end is part of the words, as the record keeps it.
    const std::uint64_t ends = (axial[kEnd2] ? 0x1 : 0) | (torsion[kEnd2] ? 0x2 : 0);
    // The flag word fills the low 32 bits, the options and released ends the high ones. Moving an
    // axial roller from end 1 to end 2 leaves the flags as they were and shows up in the end bit
    // alone.
    return flags.ToWord() | (static_cast<std::uint64_t>(OptionWord().ToWord() | ends) << 32);
}

// Sections are read before the HDs, because an empty HD field is acceptable when the beam has a
// section. The flags must be final before the geometry is checked.
std::optional<ui::Findings> BeamDraft::Build(BeamRecord& beam, BeamData& data) {
    Recompute();
    beam.flags = flags_;
    SetReleasedEnds(beam, axialRoller, torsionPin);
    beam.extraFlags = OptionWord();

    const LineSections chosen = SectionsFromFields(*this, sections);
    const bool unknownSection = chosen.unknown;
    beam.sections = chosen.sections;
    const bool hasSection = HasSection(beam);

    // HDs, each of a component that the beam has.
    bool incomplete = false;
    bool unknownHd = false;
    bool unreadableHd = false;
    std::array<bool, 5> unfit{};  // 1-end, 2-end, shear, axial, torsion
    const auto take = [&](const std::string& text, ComponentRef& ref, const ComponentRef& given, HdComponent component,
                          bool& unfitting) {
        // False means an empty field and nothing else. An unknown or unfitting name returns true,
        // so it is reported as such and not as missing too.
        if (Trim(text).empty()) return false;
        ref.hd = FieldHdOf(text, given);
        if (ref.hd == kNoHd) {
            unknownHd = true;
            // The file can name it only as KV1 reads a name: else KV1 would take the beam without it.
            unreadableHd |= !IsValidHdName(Trim(text), HdKind::Uniaxial);
            NoteUndeclaredHd(beam, ref, text);
        } else if (!HdFits(ref.hd, component)) {
            unfitting = true;
        }
        return true;
    };
    for (int end : kBothEnds) {
        if (!beam.HasFlexural(end)) continue;
        // The call stands before the section test on purpose: with the two swapped,
        // short-circuiting would skip reading the HD of a beam that has a section. The shear,
        // axial and torsion tests below keep the same order.
        if (!take(flexuralHd[end], beam.flexural[end], source_.flexural[end], HdComponent::BendingXz, unfit[end]) &&
            !hasSection)
            incomplete = true;
    }
    // A shear spring asked for with neither its HD nor a section is reported like the others, not dropped unseen.
    if (beam.flags.Has(Shear) && !take(shearHd, beam.shear, source_.shear, HdComponent::ShearX, unfit[2]) &&
        !hasSection)
        incomplete = true;
    if (beam.flags.Has(Axial) && !take(axialHd, beam.axial, source_.axial, HdComponent::Axial, unfit[3]) && !hasSection)
        incomplete = true;
    if (beam.flags.Has(Torsion) && !take(torsionHd, beam.torsion, source_.torsion, HdComponent::Torsion, unfit[4]) &&
        !hasSection)
        incomplete = true;
    // Compute sets MomentCurvature from its box alone, so a beam pinned at both ends still has the
    // flag at this point.
    if (!beam.flags.HasAny(Flexural)) beam.flags.Clear({MomentCurvature, Shear});
    if (!beam.flags.Has(Flexural) || beam.flags.HasAny({MomentCurvature, ShearRollers})) beam.flags.Clear(Symmetric);

    const std::optional<std::int32_t> node1 = NodeOf(nodes[kEnd1]);
    const std::optional<std::int32_t> node2 = NodeOf(nodes[kEnd2]);
    LineProblems problems;
    UnnamedFindings unnamed;
    // With a node missing there is no geometry to judge; the problems stay empty and the bad node
    // is reported without follow-up messages.
    if (node1 && node2) {
        beam.nodes = {*node1, *node2};
        if (AnyOffset(offsets)) {
            beam.flags.Set(EndOffsets);
            data.endOffsets.offsets = offsets;
        }
        beam.rigidZones = rigidZone;
        // Elastic zones are not written beside a shear roller, though the boxes keep their values.
        if (AnyNonZero(elasticZone) && !beam.flags.HasAny(ShearRollers)) {
            beam.flags.Set(ElasticZone);
            data.elasticZone.lengths = elasticZone;
        }
        principalAxis.Store(data.localAxes);
        SetPanelZones(model(), beam, data);
        problems = CheckBeamGeometry(model(), beam, data);
        unnamed = CheckUnnamed(beam);
    }
    // An unknown HD is reported by itself, so the lack of stiffness is not added to it.
    const bool noStiffness = !beam.flags.HasAny(Stiffness) && !unknownHd;
    // Set before Complete runs, which then leaves the rigid zones as lengths.
    if (incomplete) beam.flags.Set(Faulty);

    ui::Findings findings(std::string(TextsOf(kKind).heading));
    // An unknown section name can itself leave the beam without a section, so that message is
    // given instead of this one. The beam is marked faulty either way.
    if (incomplete && !unknownSection) findings.Add("\nHD or section name is required!", false);
    if (!node1 || !node2) findings.Add("\ninvalid element-end node!");
    if (unknownHd) findings.Add("\ninavalid/undefined HD name!", unreadableHd);
    constexpr std::array<std::string_view, 5> kUnfit{"\ninvalid 1-end HD!", "\ninvalid 2-end HD!",
                                                     "\ninvalid shear HD!", "\ninvalid axial HD!",
                                                     "\ninvalid torsion HD!"};
    for (int k = 0; k < 5; ++k) {
        if (unfit[k]) findings.Add(std::string(kUnfit[k]), false);
    }
    if (unnamed.namedNode) findings.Add(std::string(kNameForNamedNode), false);
    if (unnamed.overlapped) findings.Add(std::string(kNameForOverlap), false);
    if (unknownSection) findings.Add("\ninvalid section name!", false);
    if (problems.Has(LineProblem::ZeroLength)) findings.Add("\nzero size element!");
    if (problems.Has(LineProblem::NoClearLength)) findings.Add("\ntoo large rigid zone!");
    // The sizes are tested as typed, so a negative value is reported even where the beam does not
    // take it over.
    if (AnyNegativeSize(rigidZone)) findings.Add(std::string(kNegativeRigidZone));
    if (problems.Has(LineProblem::NoInnerLength)) findings.Add("\ntoo large elastic zone!");
    if (AnyNegativeSize(elasticZone)) findings.Add(std::string(kNegativeElasticZone));
    if (IsNegativeSize(dampingRatio)) findings.Add(std::string(kNegativeDamping));
    if (AnyNegativeSize(bendingSpring) || AnyNegativeSize(shearSpring) || AnyNegativeSize(axialSpring) ||
        AnyNegativeSize(torsionSpring))
        findings.Add(std::string(kNegativeSpring));
    if (noStiffness) findings.Add("\nno stiffness!", false);
    if (problems.Has(LineProblem::NegativeAxis)) findings.Add("\nparallel to global axis in minus direction!", false);
    if (problems.Has(LineProblem::BadPrincipalAxis)) findings.Add("\ninvalid data for principal axis!", false);
    // Kept for Complete, which does not receive the findings.
    hdFindings_ = unknownHd || std::ranges::any_of(unfit, [](bool b) { return b; });
    return findings;
}

void BeamDraft::Complete(BeamRecord& beam, BeamData& data, bool kept) {
    // Must precede the conversion below, which a faulty beam skips; Load relies on the same rule
    // when it reads the zones back.
    if (kept && hdFindings_) beam.flags.Set(Faulty);
    if (!IsFaulty(beam)) RigidZonesToRatios(beam);
    // Zero stands for the usual span: 0 is stored as 0.5, while 0.3 stays 0.3.
    beam.ssRatio = shearSpanFactor != 0 ? shearSpanFactor : kUsualShearSpan;
    beam.dampingRatio = dampingRatio;

    BeamStiffnessFactors& factors = data.factors;
    if (beam.flags.HasAny(Flexural) && AnyNonZero(bendingSpring)) {
        beam.flags.Set(BendingFactors);
        for (int end : kBothEnds) {
            // One non-zero spring is enough to store the pair, and a pinned end gets 0. Springs
            // {4, 8} with end 2 pinned give {0.25, 0}.
            factors.flexural.bending[end] = beam.HasFlexural(end) ? Reciprocal(bendingSpring[end]) : 0;
        }
    }
    if (beam.flags.HasAny(Flexural) && !beam.flags.HasAny(ShearRollers) && AnyNonZero(shearSpring)) {
        beam.flags.Set(ShearFactors);
        SetShearSprings(factors.flexural, shearSpring, beam.clearLength);
    }
    // Asks for the axial spring itself, so a beam with an axial roller stores no axial factors.
    // Torsion below treats its pin likewise.
    if (beam.flags.Has(Axial) && AnyNonZero(axialSpring)) {
        beam.flags.Set(AxialFactors);
        factors.axial = SeriesSprings(axialSpring);
    }
    if (beam.flags.Has(Torsion) && AnyNonZero(torsionSpring)) {
        beam.flags.Set(TorsionFactors);
        factors.torsion = SeriesSprings(torsionSpring);
    }
}

}  // namespace kovra::app
