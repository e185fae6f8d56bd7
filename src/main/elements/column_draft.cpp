/*
 * Carries a column between its record and the values of its editing boxes, for two bending planes
 * with two ends each. Compute derives the flag word from the boxes and the shear name, and
 * unchecks releases that cannot stand together. Build then reads the HDs, which can still change
 * the shear and axial flags, places the column by its nodes and zones, and gathers the findings.
 * Complete comes after Build: it uses the flags, hdFindings_ and zeroSize_ left there to mark a
 * kept column as faulty, store the spring factors and convert the rigid zones.
 */
#include "main/elements/column_draft.h"

#include <algorithm>
#include <cctype>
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

using enum ColumnFlag;
using Extra = ColumnExtraFlag;

// Stored in place of a shear span factor entered as 0.
constexpr float kUsualShearSpan = 0.5F;
/// The word of a first column: both planes bend at both ends, and nothing else.
constexpr std::uint32_t kFirstColumnWord = 0xF0;

// Counts from the first character after leading blanks. A place beyond the end gives '\0', so
// callers can test short and empty fields without a length check.
char Letter(std::string_view text, std::size_t at) {
    const std::string_view trimmed = Trim(text);
    return at < trimmed.size() ? trimmed[at] : '\0';
}

bool SecondIsDigit(std::string_view text) {
    // The cast is needed because isdigit is undefined for a negative char. "U7" gives true; "U"
    // and an empty field give false.
    return std::isdigit(static_cast<unsigned char>(Letter(text, 1))) != 0;
}

}  // namespace

ColumnDraft::ColumnDraft(CKovraApp& app, RecordOpening opening) : ElementDraft(app, opening) {
    if (HasSource()) {
        Load();
    } else {
        // A first column starts with bending alone, in line with the word preset below.
        noShear = noAxial = noTorsion = true;
    }
    Recompute();
    if (HasSource()) {
        TakeSnapshot();
    } else {
        PresetSnapshot(kFirstColumnWord);
    }
}

void ColumnDraft::Load() {
    const ColumnRecord& column = source_;
    const ColumnData& data = sourceData_;
    const Flags<ColumnFlag> stored = column.flags;
    const Flags<Extra> options = column.extraFlags;
    output = options.Has(Extra::Output);
    outputMs1 = options.Has(Extra::OutputSection1);
    outputMs2 = options.Has(Extra::OutputSection2);
    outputMss = options.Has(Extra::OutputShearSprings);
    excluded = options.Has(Extra::SwitchedOff);
    noInitialLoad = options.Has(Extra::NoInitialLoad);
    countsAsWall = options.Has(Extra::CountsAsWall);
    noStory = options.Has(Extra::NoStory);
    noSelfWeight = options.Has(Extra::NoSelfWeight);
    fullSpan = options.Has(Extra::FullSpan);
    symmetric = {stored.Has(SymmetricX), stored.Has(SymmetricY)};
    momentCurvature = stored.Has(MomentCurvature);
    // Read ahead of the loop over the ends, which uses it to leave the flexural HD fields of a
    // multi-spring column empty.
    multiSpring = stored.Has(MultiSpring);
    biaxialShear = stored.Has(BiaxialShear);
    // Each model or release of the component counts here, so "no shear" is checked when the record
    // has no shear model and no roller in either plane.
    noShear = !stored.HasAny({BiaxialShear, UniaxialShear, ShearRollers});
    noAxial = !stored.HasAny({MultiSpring, Axial, AxialRoller});
    noTorsion = !stored.HasAny({Torsion, TorsionPin});
    for (int end : kBothEnds) {
        nodes[end] = NodeText(column.nodes[end]);
        axialRoller[end] = stored.Has(AxialRoller) && column.AxialRollerEnd() == end;
        torsionPin[end] = stored.Has(TorsionPin) && column.TorsionPinEnd() == end;
        for (int plane : kBothPlanes) {
            flexuralPin[plane][end] = !column.HasFlexural(plane, end);
            shearRoller[plane][end] = stored.Has(kColumnPlaneFlags[plane].shearRoller[end]);
            if (!multiSpring && column.HasFlexural(plane, end)) {
                flexuralHd[plane][end] = SourceHdText(column.Flexural(plane, end));
            }
        }
    }
    // One field serves two models: the S-type HD of the biaxial springs or the U-type HD of the
    // x-z spring. The x-z name is shown only if the column bends in that plane, so a column
    // bending in y-z alone fills just the y-z field.
    if (stored.Has(BiaxialShear)) shearMssHd = SourceHdText(column.BiaxialShear());
    if (stored.Has(UniaxialShear)) {
        if (column.HasPlane(kPlaneX)) shearMssHd = SourceHdText(column.shear[kPlaneX]);
        if (column.HasPlane(kPlaneY)) shearYHd = SourceHdText(column.shear[kPlaneY]);
    }
    if (stored.Has(Axial)) axialHd = SourceHdText(column.axial);
    if (stored.Has(Torsion)) torsionHd = SourceHdText(column.torsion);
    for (int k = 0; k < 3; ++k) sections[k] = SectionText(column.sections[k]);
    dampingRatio = column.dampingRatio;
    shearSpanFactor = column.ssRatio;

    // A copy, as the conversion works in place. A faulty column still has lengths in its record,
    // since Complete does not turn them into ratios.
    ColumnRecord zones = column;
    if (!IsFaulty(column)) RigidZonesToLengths(zones);
    rigidZone = zones.rigidZones;
    for (int plane : kBothPlanes) {
        if (stored.Has(kColumnPlaneFlags[plane].elasticZone)) elasticZone[plane] = data.elasticZones[plane].lengths;
        // One flag per plane covers its bending and shear springs together. Bending comes back as
        // a reciprocal, so a stored 0.5 is shown as 2.
        if (stored.Has(kColumnPlaneFlags[plane].factors)) {
            for (int end : kBothEnds)
                flexuralSpring[plane][end] = Reciprocal(data.factors.flexural[plane].bending[end]);
            shearSpring[plane] = data.factors.flexural[plane].shear;
        }
    }
    if (stored.Has(EndOffsets)) offsets = data.endOffsets.offsets;
    if (stored.Has(LocalAxes)) principalAxis.Load(data.localAxes);
    if (stored.Has(AxialFactors)) axialSpring = data.factors.axial.stiffness;
    if (stored.Has(TorsionFactors)) torsionSpring = data.factors.torsion.stiffness;
}

bool ColumnDraft::ShearFieldIsMss() const {
    return Has(BiaxialShear);
}

// Starts from bending everywhere and takes away the pinned ends. The later steps depend on the
// earlier ones: the shear model decides whether rollers apply, and the rollers decide whether a
// plane may be symmetric.
Flags<ColumnFlag> ColumnDraft::Compute(Releases& releases) const {
    Flags<ColumnFlag> flags = Flags<ColumnFlag>::FromWord(kFirstColumnWord);
    for (int plane : kBothPlanes) {
        for (int end : kBothEnds) {
            if (flexuralPin[plane][end]) flags.Clear(kColumnPlaneFlags[plane].flexural[end]);
        }
    }
    flags.Set(MultiSpring, multiSpring);
    flags.Set(MomentCurvature, momentCurvature);
    const auto hasPlane = [&](int plane) { return flags.HasAny(kColumnPlaneFlags[plane].bothFlexural); };
    if (!noShear && flags.HasAny(Flexural)) {
        const bool bothPlanes = hasPlane(kPlaneX) && hasPlane(kPlaneY);
        // An S-type name asks for biaxial shear even with its box unchecked. Both planes must bend
        // for it; otherwise the model is uniaxial.
        const bool sTyped = IsValidHdName(Trim(shearMssHd), HdKind::ShearSprings);
        flags.Set(bothPlanes && (biaxialShear || sTyped) ? BiaxialShear : UniaxialShear);
    }
    // Multi-spring and biaxial columns get no roller flags. The roller boxes are left as they are,
    // so they take effect again when the model changes back.
    if (!flags.HasAny({MultiSpring, BiaxialShear})) {
        for (int plane : kBothPlanes) {
            const ColumnPlaneFlags& own = kColumnPlaneFlags[plane];
            std::array<bool, 2>& rollers = releases.shear[plane];
            // Within a plane, a roller needs bending at the opposite end: with end 2 pinned, the
            // roller at end 1 is unchecked.
            if (!flags.Has(own.flexural[kEnd2])) rollers[kEnd1] = false;
            flags.Set(own.shearRoller[kEnd1], rollers[kEnd1]);
            // End 1 goes first and wins. If both rollers of a plane are checked and both ends
            // bend, {true, true} becomes {true, false}.
            if (!flags.Has(own.flexural[kEnd1]) || rollers[kEnd1]) rollers[kEnd2] = false;
            flags.Set(own.shearRoller[kEnd2], rollers[kEnd2]);
        }
    }
    if (!noAxial) {
        flags.Set(Axial);
        // A multi-spring column by moment-curvature gets no separate axial spring, whatever the
        // axial box says.
        if (flags.Has(MultiSpring) && flags.Has(MomentCurvature)) flags.Clear(Axial);
        if (!flags.Has(MultiSpring) && flags.Has(Axial)) {
            OneEnd(releases.axial);
            // The roller replaces the axial spring, so the two flags do not occur together.
            if (releases.axial[kEnd1] || releases.axial[kEnd2]) flags = flags.Without(Axial) | AxialRoller;
        }
    }
    if (!noTorsion) {
        OneEnd(releases.torsion);
        flags.Set(releases.torsion[kEnd1] || releases.torsion[kEnd2] ? TorsionPin : Torsion);
    }
    if (!flags.HasAny({MultiSpring, MomentCurvature})) {
        for (int plane : kBothPlanes) {
            const ColumnPlaneFlags& own = kColumnPlaneFlags[plane];
            // Symmetry is judged plane by plane: one plane can keep it while a pin or roller takes
            // it from the other.
            flags.Set(own.symmetric,
                      symmetric[plane] && flags.Has(own.bothFlexural) && !flags.HasAny(own.shearRollers));
        }
    }
    return flags;
}

void ColumnDraft::Recompute() {
    // Compute changes the copies, and the lines below put them back into the boxes, which makes
    // the excluded ones appear unchecked.
    Releases releases{shearRoller, axialRoller, torsionPin};
    flags_ = Compute(releases);
    shearRoller = releases.shear;
    axialRoller = releases.axial;
    torsionPin = releases.torsion;
}

Flags<ColumnExtraFlag> ColumnDraft::OptionWord() const {
    Flags<Extra> word;
    word.Set(Extra::Output, output);
    // An output request is written only while the column has the model that it concerns; the box
    // itself keeps its check.
    word.Set(Extra::OutputSection1, outputMs1 && Has(MultiSpring));
    word.Set(Extra::OutputSection2, outputMs2 && Has(MultiSpring));
    word.Set(Extra::OutputShearSprings, outputMss && Has(BiaxialShear));
    word.Set(Extra::SwitchedOff, excluded);
    word.Set(Extra::NoInitialLoad, noInitialLoad);
    word.Set(Extra::CountsAsWall, countsAsWall);
    word.Set(Extra::NoStory, noStory);
    word.Set(Extra::NoSelfWeight, noSelfWeight);
    // Depends on flags_, so Recompute has to come first; Build does this.
    word.Set(Extra::FullSpan, fullSpan && MayIgnoreRigidZones(flags_));
    return word;
}

std::uint64_t ColumnDraft::OptionWords() const {
    // The changed copies are dropped here, so reading the words leaves the boxes alone.
    Releases releases{shearRoller, axialRoller, torsionPin};
    const Flags<ColumnFlag> flags = Compute(releases);
    // The released end is part of the words, as the record keeps it.
    const std::uint64_t ends = (releases.axial[kEnd2] ? 0x100 : 0) | (releases.torsion[kEnd2] ? 0x200 : 0);
    // The option word's boxes depend on the flags, which `OptionWord` reads as last computed.
    Flags<Extra> word = OptionWord();
    word.Set(Extra::OutputSection1, outputMs1 && flags.Has(MultiSpring));
    word.Set(Extra::OutputSection2, outputMs2 && flags.Has(MultiSpring));
    word.Set(Extra::OutputShearSprings, outputMss && flags.Has(BiaxialShear));
    word.Set(Extra::FullSpan, fullSpan && MayIgnoreRigidZones(flags));
    // Flags in the low 32 bits, options and released ends in the high ones. With an axial roller
    // at end 2 the end bit is 0x100; at end 1 it is 0 and the AxialRoller flag alone tells of the
    // release.
    return flags.ToWord() | (static_cast<std::uint64_t>(word.ToWord() | ends) << 32);
}

bool ColumnDraft::HdFindings::Any() const {
    const auto either = [](const std::array<bool, 2>& pair) { return pair[kEnd1] || pair[kEnd2]; };
    // The unreadable mark needs no test of its own, because wherever it is set, either the unknown
    // mark or a misfit is set with it. A missing shear HD is left out too, as it makes the column
    // incomplete and so faulty already in Build.
    return unknown || either(flexural[kPlaneX]) || either(flexural[kPlaneY]) || either(shear) || axial || torsion;
}

// The "Shear MSS" field names the S-type HD of the multiple shear springs, or the U-type HD of the x-z shear spring,
// which serves the y-z plane too unless "Shear y-z" names another. Without a usable name a section gives the model.
void ColumnDraft::ReadShear(ColumnRecord& column, bool hasSection, HdFindings& found) {
    const bool wantsShear = column.flags.HasAny(Shear);
    // The wish for shear is remembered and its flags cleared, since the names now decide between
    // the biaxial and the uniaxial model.
    column.flags.Clear(Shear);
    if (!wantsShear) return;
    const bool planeY = column.HasPlane(kPlaneY);
    bool undeclaredXz = false;
    if (column.HasPlane(kPlaneX)) {
        const char first = Letter(shearMssHd, 0);
        // A digit in second place makes the name count whatever the shear box says, so "S3" and
        // "U3" are both looked up. Without it the letter must agree with the box: "Sa" needs
        // biaxial shear and a bending y-z plane, "Ua" needs the box unchecked.
        const bool taken =
            SecondIsDigit(shearMssHd) || (first == 'S' && biaxialShear && planeY) || (first == 'U' && !biaxialShear);
        if (taken) {
            // The x-z shear HD's place holds the ring's too.
            const std::int32_t hd = FieldHdOf(shearMssHd, source_.shear[kPlaneX]);
            if (hd == kNoHd) {
                // Kept, the name is written for the model that it asks for, which KV1 then leaves out.
                found.unknown = true;
                const bool ring = first == 'S';
                // The name is judged by the kind that its first letter asks for, as the two kinds
                // have different forms.
                found.unreadable |= !IsValidHdName(Trim(shearMssHd), ring ? HdKind::ShearSprings : HdKind::Uniaxial);
                column.flags.Set(ring ? BiaxialShear : UniaxialShear);
                if (ring) {
                    NoteUndeclaredHd(column, column.BiaxialShear(), shearMssHd);
                } else {
                    undeclaredXz = true;
                    NoteUndeclaredHd(column, column.shear[kPlaneX], shearMssHd);
                    // With the y-z field empty the x-z spring serves both planes, so the
                    // undeclared name is noted for both.
                    if (planeY && Trim(shearYHd).empty()) NoteUndeclaredHd(column, column.shear[kPlaneY], shearMssHd);
                }
            } else if (first == 'S') {
                column.flags.Set(BiaxialShear);
                column.BiaxialShear().hd = hd;
            } else {
                column.shear[kPlaneX].hd = hd;
                column.flags.Set(UniaxialShear);
                if (HdFits(hd, HdComponent::ShearX)) {
                    // Shared with the y-z plane first; a name in the y-z field replaces it further
                    // down, so the x-z field must be read before.
                    column.shear[kPlaneY].hd = hd;
                } else {
                    found.shear[kPlaneX] = true;
                }
            }
        }
    }
    // Biaxial springs act in both planes at once, so the y-z field is not read beside them.
    if (!column.flags.Has(BiaxialShear) && planeY && !Trim(shearYHd).empty()) {
        const std::int32_t hd = Letter(shearYHd, 0) == 'U' ? FieldHdOf(shearYHd, source_.shear[kPlaneY]) : kNoHd;
        if (Letter(shearYHd, 0) != 'U') {
            found.shear[kPlaneY] = true;
        } else if (hd == kNoHd) {
            found.unknown = true;
            found.unreadable |= !IsValidHdName(Trim(shearYHd), HdKind::Uniaxial);
            column.flags.Set(UniaxialShear);
            // The name takes the place of the x-z HD that the plane would share otherwise.
            column.shear[kPlaneY].hd = kNoHd;
            NoteUndeclaredHd(column, column.shear[kPlaneY], shearYHd);
            // An empty x-z field lets the y-z name stand for that plane too, even when it is
            // undeclared.
            if (column.shear[kPlaneX].hd == kNoHd && !column.flags.Has(BiaxialShear) && Trim(shearMssHd).empty())
                NoteUndeclaredHd(column, column.shear[kPlaneX], shearYHd);
        } else {
            found.shear[kPlaneY] = !HdFits(hd, HdComponent::ShearY);
            column.shear[kPlaneY].hd = hd;
            // The sharing works the other way as well: with "U7" in the y-z field alone, both
            // planes get it. An undeclared x-z name stops this, or the y-z HD would take its
            // place.
            if (column.shear[kPlaneX].hd == kNoHd && !undeclaredXz) column.shear[kPlaneX].hd = hd;
            column.flags.Set(UniaxialShear);
        }
    }
    // No name has settled the model, so the section supplies the shear and the box picks it. A
    // column bending in one plane gets the uniaxial model.
    if (!column.flags.HasAny(Shear) && hasSection) {
        const bool both = column.HasPlane(kPlaneX) && planeY;
        column.flags.Set(both && biaxialShear ? BiaxialShear : UniaxialShear);
    }
    // Asked for with both fields empty and no section: kept as asked and reported, as an empty field of the others.
    if (!column.flags.HasAny(Shear) && Trim(shearMssHd).empty() && Trim(shearYHd).empty()) {
        found.shearMissing = true;
        column.flags.Set(UniaxialShear);
    }
}

// The HDs are read before the column is placed, and the stiffness is judged after both, because
// reading them may set or clear flags that the later steps test.
std::optional<ui::Findings> ColumnDraft::Build(ColumnRecord& column, ColumnData& data) {
    Recompute();
    column.flags = flags_;
    SetReleasedEnds(column, axialRoller, torsionPin);
    column.extraFlags = OptionWord();

    const LineSections chosen = SectionsFromFields(*this, sections);
    column.sections = chosen.sections;
    const bool hasSection = HasSection(column);
    // Multi-spring sections are made from the section, so no HD can stand in for it.
    bool incomplete = column.flags.Has(MultiSpring) && !hasSection;
    const HdFindings found = ReadHds(column, hasSection, incomplete);
    const Placement placed = Place(column, data);
    const bool noStiffness = !column.flags.HasAny(ColumnFlag::Stiffness);
    // Set already here, so that Complete leaves the rigid zones of an incomplete column as
    // lengths.
    if (incomplete) column.extraFlags.Set(Extra::Faulty);

    hdFindings_ = found.Any();
    // A column without length keeps its zones as lengths, which the clear lengths would not give back.
    zeroSize_ = placed.problems.Has(LineProblem::ZeroLength);
    return FindingsOf(found, placed, incomplete, chosen.unknown, noStiffness);
}

ColumnDraft::HdFindings ColumnDraft::ReadHds(ColumnRecord& column, bool hasSection, bool& incomplete) {
    HdFindings found;
    // A U-type HD that fits the component; an empty field needs a section. `given` is the source's component.
    const auto take = [&](const std::string& text, ComponentRef& ref, const ComponentRef& given, HdComponent component,
                          bool& unfit) {
        if (Trim(text).empty()) {
            // The HD can come from a section instead, so an empty field is a lack only without
            // one.
            incomplete |= !hasSection;
            return;
        }
        // A name with another first letter is not looked up. It is marked as both unfit and
        // unreadable, which gives the message for its component and the general one on HD names.
        if (Letter(text, 0) != 'U') {
            unfit = true;
            found.unreadable = true;
            return;
        }
        ref.hd = FieldHdOf(text, given);
        if (ref.hd == kNoHd) {
            found.unknown = true;
            found.unreadable |= !IsValidHdName(Trim(text), HdKind::Uniaxial);
            NoteUndeclaredHd(column, ref, text);
        } else if (!HdFits(ref.hd, component)) {
            unfit = true;
        }
    };
    // Multi-spring columns have no flexural HDs, so whatever the fields still hold is passed over.
    if (!column.flags.Has(MultiSpring)) {
        for (int plane : kBothPlanes) {
            for (int end : kBothEnds) {
                if (!column.HasFlexural(plane, end)) continue;
                take(flexuralHd[plane][end], column.Flexural(plane, end), source_.Flexural(plane, end),
                     plane == kPlaneX ? HdComponent::BendingXz : HdComponent::BendingYz, found.flexural[plane][end]);
            }
        }
    }
    // Multi-spring sections carry the axial force themselves; an axial spring beside them is the named HD's alone.
    if (column.flags.Has({MultiSpring, Axial}) && Trim(axialHd).empty()) column.flags.Clear(Axial);
    // A multi-spring column with an empty axial field has just lost the flag, so it does not count
    // as incomplete here.
    if (column.flags.Has(Axial)) take(axialHd, column.axial, source_.axial, HdComponent::Axial, found.axial);
    ReadShear(column, hasSection, found);
    incomplete |= found.shearMissing;
    if (column.flags.Has(Torsion))
        take(torsionHd, column.torsion, source_.torsion, HdComponent::Torsion, found.torsion);
    return found;
}

ColumnDraft::Placement ColumnDraft::Place(ColumnRecord& column, ColumnData& data) {
    const std::optional<std::int32_t> node1 = NodeOf(nodes[kEnd1]);
    const std::optional<std::int32_t> node2 = NodeOf(nodes[kEnd2]);
    Placement placed{.nodes = node1 && node2};
    // The problems stay empty, so a bad node is reported without geometry messages that would mean
    // nothing.
    if (!placed.nodes) return placed;
    column.nodes = {*node1, *node2};
    for (int plane : kBothPlanes) {
        const ColumnPlaneFlags& own = kColumnPlaneFlags[plane];
        // Still lengths at this stage; Complete turns them into ratios.
        column.rigidZones[plane] = rigidZone[plane];
        // A plane takes elastic zones if it bends and has no shear roller. The last test is for
        // both flags together: multi-spring or moment-curvature alone does not rule the zones out.
        const bool admits = column.HasPlane(plane) && !column.flags.HasAny(own.shearRollers) &&
                            !column.flags.Has({MultiSpring, MomentCurvature});
        if (AnyNonZero(elasticZone[plane]) && admits) {
            column.flags.Set(own.elasticZone);
            data.elasticZones[plane].lengths = elasticZone[plane];
        }
    }
    if (AnyOffset(offsets)) {
        column.flags.Set(EndOffsets);
        data.endOffsets.offsets = offsets;
    }
    // Runs before the geometry check, so that the check sees the panel zones as well as the typed
    // ones.
    SetPanelZones(model(), column, data);
    principalAxis.Store(data.localAxes);
    placed.problems = CheckColumnGeometry(model(), column, data);
    // As KV1 takes them under the option that allows them.
    if (model().header.Has(RunOption::ColumnUnevenZones)) placed.problems.Clear(LineProblem::UnevenZones);
    placed.unnamed = CheckUnnamed(column);
    return placed;
}

ui::Findings ColumnDraft::FindingsOf(const HdFindings& found, const Placement& placed, bool incomplete,
                                     bool unknownSection, bool noStiffness) const {
    const LineProblems& problems = placed.problems;
    ui::Findings findings(std::string(TextsOf(kKind).heading));
    // An unknown section name also leaves the column without a section, and the message on the
    // name says more.
    if (incomplete && !unknownSection) findings.Add("\nSection name is required!", false);
    if (problems.Has(LineProblem::ZeroLength)) findings.Add("\nzero size element!", false);
    if (problems.Has(LineProblem::NoClearLength)) findings.Add("\ntoo large rigid zone!");
    // The typed sizes are tested, so a negative zone is reported even in a plane that does not use
    // it.
    if (AnyNegativeSize(rigidZone[kPlaneX]) || AnyNegativeSize(rigidZone[kPlaneY]))
        findings.Add(std::string(kNegativeRigidZone));
    if (problems.Has(LineProblem::NoInnerLength)) findings.Add("\ntoo large elastic zone!");
    if (AnyNegativeSize(elasticZone[kPlaneX]) || AnyNegativeSize(elasticZone[kPlaneY]))
        findings.Add(std::string(kNegativeElasticZone));
    if (IsNegativeSize(dampingRatio)) findings.Add(std::string(kNegativeDamping));
    // The algorithm needs one definite function, so the size of the pair is spelled out for the
    // template.
    const bool negativeSpring = std::ranges::any_of(flexuralSpring, AnyNegativeSize<2>) ||
                                std::ranges::any_of(shearSpring, AnyNegativeSize<2>) || AnyNegativeSize(axialSpring) ||
                                AnyNegativeSize(torsionSpring);
    if (negativeSpring) findings.Add(std::string(kNegativeSpring));
    if (problems.Has(LineProblem::ElasticZoneDropped)) findings.Add("\nhinge-section unconformity!");
    if (problems.Has(LineProblem::UnevenZones)) findings.Add("\nuneven lengths between elastic zones!");
    if (noStiffness) findings.Add("\nno stiffness!");
    if (problems.Has(LineProblem::NegativeAxis)) findings.Add("\nparallel to global axis in minus direction!");
    if (problems.Has(LineProblem::BadPrincipalAxis)) findings.Add("\ninvalid data for principal axis!");
    if (!placed.nodes) findings.Add("\ninvalid element-end node!");
    // One message serves both cases; the second argument tells whether a name was unreadable and
    // not merely undeclared.
    if (found.unknown || found.unreadable) findings.Add("\ninavalid/undefined HD name!", found.unreadable);
    constexpr std::array<std::array<std::string_view, 2>, 2> kFlexural{
        {{"\ninvalid 1-end x-z HD!", "\ninvalid 2-end x-z HD!"},
         {"\ninvalid 1-end y-z HD!", "\ninvalid 2-end y-z HD!"}}};
    for (int plane : kBothPlanes) {
        for (int end : kBothEnds) {
            if (found.flexural[plane][end]) findings.Add(std::string(kFlexural[plane][end]), false);
        }
    }
    if (found.shear[kPlaneX]) findings.Add("\ninvalid shear x-z HD!", false);
    if (found.shear[kPlaneY]) findings.Add("\ninvalid shear y-z HD!", false);
    if (found.axial) findings.Add("\ninvalid axial stiffness HD!", false);
    if (found.torsion) findings.Add("\ninvalid torsion stiffness HD!", false);
    if (placed.unnamed.namedNode) findings.Add(std::string(kNameForNamedNode), false);
    if (placed.unnamed.overlapped) findings.Add(std::string(kNameForOverlap), false);
    if (unknownSection) findings.Add("\ninvalid/undefined section name!", false);
    return findings;
}

void ColumnDraft::Complete(ColumnRecord& column, ColumnData& data, bool kept) {
    // Stands first because the conversion at the end leaves a faulty column alone. An HD finding
    // or zero length marks the column only if it is kept in spite of them.
    if (kept && (hdFindings_ || zeroSize_)) column.extraFlags.Set(Extra::Faulty);
    ColumnStiffnessFactors& factors = data.factors;
    for (int plane : kBothPlanes) {
        const ColumnPlaneFlags& own = kColumnPlaneFlags[plane];
        // Springs typed for a plane that does not bend are not stored.
        if (!column.HasPlane(plane)) continue;
        const bool bends = AnyNonZero(flexuralSpring[plane]);
        const bool shears = !column.flags.HasAny(own.shearRollers) && AnyNonZero(shearSpring[plane]);
        // The plane's one flag covers both kinds, so a single non-zero spring of either kind is
        // enough to set it.
        if (!bends && !shears) continue;
        column.flags.Set(own.factors);
        FlexuralFactors& springs = factors.flexural[plane];
        for (int end : kBothEnds) {
            // A pinned end gets 0. With springs {5, 10} and end 2 pinned, {0.2, 0} is stored.
            springs.bending[end] = column.HasFlexural(plane, end) ? Reciprocal(flexuralSpring[plane][end]) : 0;
        }
        // Uses the plane's own clear length, as the two planes can have different rigid zones.
        SetShearSprings(springs, shearSpring[plane], column.clearLength[plane]);
    }
    // Tests the whole group of axial stiffness flags, not the axial spring alone, as a column may
    // carry axial force in more than one way.
    if (column.flags.HasAny(AxialStiffness) && AnyNonZero(axialSpring)) {
        column.flags.Set(AxialFactors);
        factors.axial = SeriesSprings(axialSpring);
    }
    if (column.flags.Has(Torsion) && AnyNonZero(torsionSpring)) {
        column.flags.Set(TorsionFactors);
        factors.torsion = SeriesSprings(torsionSpring);
    }
    column.ssRatio = shearSpanFactor != 0 ? shearSpanFactor : kUsualShearSpan;
    column.dampingRatio = dampingRatio;
    // Load undoes this step under the same test, so both must agree on which columns hold ratios
    // and which hold lengths.
    if (!IsFaulty(column)) RigidZonesToRatios(column);
}

}  // namespace kovra::app
