/*
 * Converts a wall between its record and the dialog's fields, and checks what was typed. Build
 * passes one working record through ReadSections, ReadHds and Place; the sections come first
 * because an empty HD field is accepted only where a section stands in for it. FindingsOf turns
 * the collected results into messages, and Complete then writes damping, shear span factor and the
 * Faulty mark. Rigid zones are lengths in the draft and ratios in a stored wall, except in a
 * faulty one, where Load and Complete both leave them unconverted.
 */
#include "main/elements/wall_draft.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "shared/geometry/plane_member_places.h"
#include "shared/geometry/sizes.h"
#include "shared/geometry/wall_geometry.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

using enum WallFlag;

/// The bits of the dialog's boxes and radio buttons.
constexpr Flags<WallFlag> kOptionBits{
    Symmetric,     MomentCurvature, Continued, Rigid,   MidNodes,     MultiSpring, BasePin,        SwitchedOff,
    NoInitialLoad, AllowSteepSides, FullSpan,  Grouped, NoSelfWeight, Output,      OutputSection2, OutputSection1};
constexpr float kUsualShearSpan = 0.5F;
constexpr int kBase = 0, kMiddle = 1, kTop = 2;

}  // namespace

WallDraft::WallDraft(CKovraApp& app, RecordOpening opening) : ElementDraft(app, opening) {
    if (HasSource()) Load();
    TakeSnapshot();
}

void WallDraft::Load() {
    const WallRecord& wall = source_;
    options = wall.flags & kOptionBits;
    // options has to be assigned first, as SymmetricAllowed reads it. A stored Symmetric beside
    // BasePin, for example, is not shown.
    if (!SymmetricAllowed()) options.Clear(Symmetric);
    for (int k = 0; k < 4; ++k) nodes[k] = NodeText(wall.nodes[k]);
    // A multi-spring wall takes no flexural or axial HD: the fields stay empty here, and ReadHds
    // passes over them.
    if (!wall.flags.Has(MultiSpring)) {
        for (int end : kBothEnds) {
            flexuralHd[end] = SourceHdText(wall.flexural[end]);
        }
        axialHd = SourceHdText(wall.axial);
    }
    shearHd = SourceHdText(wall.shear);
    for (int k = 0; k < 3; ++k) sections[k] = SectionText(wall.sections[k]);
    shearSpanFactor = wall.ssRatio;
    axialOffset = wall.axialOffset;
    perforation = wall.perforation;
    midNodeCosine = wall.midNodeRatio;
    dampingRatio = wall.dampingRatio;
    // A copy, because the conversion works in place and source_ must keep its stored values.
    WallRecord zones = wall;
    if (!IsFaulty(wall)) RigidZonesToLengths(zones);
    rigidZone = zones.rigidZones;
}

bool WallDraft::SymmetricAllowed() const {
    return !options.HasAny({MomentCurvature, MultiSpring, BasePin});
}

Flags<WallFlag> WallDraft::Computed() const {
    Flags<WallFlag> flags = options & kOptionBits;
    // Clears the bit in the local word only. The tick in options survives and counts again once
    // moment-curvature, multi-spring and base pin are all off.
    if (!SymmetricAllowed()) flags.Clear(Symmetric);
    // KV1 reads the MS results' marks of MS walls alone, and refuses to ignore the rigid zones of some.
    if (!flags.Has(MultiSpring)) flags.Clear({OutputSection1, OutputSection2});
    if (!MayIgnoreRigidZones(flags)) flags.Clear(FullSpan);
    return flags;
}

std::optional<ui::Findings> WallDraft::Build(WallRecord& wall, WallData& data) {
    wall.flags = Computed();
    const bool multiSpring = wall.flags.Has(MultiSpring);
    const bool unknownSection = ReadSections(wall);
    // ReadSections spreads a known section to all three places, so all zero means that none was
    // recognized. ReadHds may still set `incomplete` for other walls.
    bool incomplete = multiSpring && wall.sections == std::array<std::int32_t, 3>{};
    const HdFindings found = ReadHds(wall, incomplete);
    const Placement placed = Place(wall, data);
    if (incomplete) wall.flags.Set(Faulty);
    hdFindings_ = found.Any();

    // With the MS idealization the multi-spring area stays as it was.
    if (multiSpring && HasSource() && source_.flags.Has(MultiSpring)) data.multiSpring = sourceData_.multiSpring;
    return FindingsOf(found, placed, incomplete, unknownSection);
}

bool WallDraft::HdFindings::Any() const {
    // `unreadable` needs no test of its own: it is set only together with `unknown`.
    return unknown || std::ranges::any_of(invalid, std::identity{});
}

bool WallDraft::ReadSections(WallRecord& wall) const {
    bool unknownSection = false;
    std::array<std::int32_t, 3>& section = wall.sections;
    for (int k = 0; k < 3; ++k) {
        section[k] = SectionOf(sections[k]);
        unknownSection |= section[k] == 0 && !Trim(sections[k]).empty();
    }
    // Fills gaps from the sections that are known: base from top, else middle; middle from top,
    // else base; top from base, else middle. With base 5 and top 3, middle becomes 3. With middle
    // 7 alone, base takes 7 and top then takes it from base. A name that was not found is 0 here
    // and is filled like an empty one, while unknownSection still reports it.
    if (section[kBase] == 0) section[kBase] = section[kTop] != 0 ? section[kTop] : section[kMiddle];
    if (section[kMiddle] == 0) section[kMiddle] = section[kTop] != 0 ? section[kTop] : section[kBase];
    if (section[kTop] == 0) section[kTop] = section[kBase] != 0 ? section[kBase] : section[kMiddle];
    return unknownSection;
}

WallDraft::HdFindings WallDraft::ReadHds(WallRecord& wall, bool& incomplete) {
    HdFindings found;
    const auto take = [&](const std::string& text, ComponentRef& ref, const ComponentRef& sourceRef,
                          HdComponent component, bool& bad) {
        const std::string_view hdName = Trim(std::string_view(text).substr(0, kMaxHdNameLength));
        if (hdName.empty()) {
            // An empty HD field is an error only without a section. Testing the base is enough, as
            // ReadSections leaves the three places either all zero or all nonzero.
            if (wall.sections[kBase] == 0) incomplete = true;
            return;
        }
        if (hdName.front() != 'U') {
            bad = true;
            return;
        }
        const std::int32_t hd = FieldHdOf(hdName, sourceRef);
        if (hd == kNoHd) {
            found.unknown = true;
            // Kept, the wall names it in the file as typed, and KV1 leaves it out until the name is mended. The file
            // can name it only as KV1 reads a name: else KV1 would take the wall without it.
            found.unreadable |= !IsValidHdName(hdName, HdKind::Uniaxial);
            NoteUndeclaredHd(wall, ref, hdName);
        } else if (!HdFits(hd, component)) {
            bad = true;
        } else {
            ref.hd = hd;
        }
    };
    const bool multiSpring = wall.flags.Has(MultiSpring);
    // By place: 0 base, 1 top, 2 shear, 3 axial. FindingsOf picks its messages by the same places.
    std::array<bool, 4>& invalid = found.invalid;
    if (!multiSpring) {
        take(flexuralHd[kEnd2], wall.flexural[kEnd2], source_.flexural[kEnd2], HdComponent::BendingXz, invalid[1]);
        take(flexuralHd[kEnd1], wall.flexural[kEnd1], source_.flexural[kEnd1], HdComponent::BendingXz, invalid[0]);
    }
    take(shearHd, wall.shear, source_.shear, HdComponent::ShearX, invalid[2]);
    if (!multiSpring) take(axialHd, wall.axial, source_.axial, HdComponent::Axial, invalid[3]);
    return found;
}

WallDraft::Placement WallDraft::Place(WallRecord& wall, WallData& data) {
    std::array<std::int32_t, 4> corners{};
    Placement placed{.nodes = true};
    for (int k = 0; k < 4; ++k) {
        const std::optional<std::int32_t> node = NodeOf(nodes[k]);
        if (!node && placed.nodes) faultField = &nodes[k];
        placed.nodes &= node.has_value();
        if (node) corners[k] = *node;
    }
    // These sizes are written before CheckWallGeometry, whose problems include the axial offset
    // and the rigid zones. Perforations and rigid zones lose their sign, so -0.3 becomes 0.3,
    // while the axial offset keeps its own.
    wall.axialOffset = axialOffset;
    wall.perforation = {std::abs(perforation[0]), std::abs(perforation[1])};
    wall.midNodeRatio = midNodeCosine;
    wall.rigidZones = {std::abs(rigidZone[kEnd1]), std::abs(rigidZone[kEnd2])};
    // With a bad node the record's nodes are left alone and no placement finding is raised, only
    // the one about the node.
    if (!placed.nodes) return placed;
    wall.nodes = corners;
    placed.problems = CheckWallGeometry(model(), wall, data);
    placed.unnamed = CheckUnnamed(wall);
    // The wall's line names its place by N1 and N4: in a frame model it cannot hold other corners.
    placed.offGrid = !SourceLineCanPlace(model(), wall.nodes, false);
    return placed;
}

ui::Findings WallDraft::FindingsOf(const HdFindings& found, const Placement& placed, bool incomplete,
                                   bool unknownSection) const {
    using enum WallProblem;
    ui::Findings findings(std::string(TextsOf(kKind).heading));
    // An unknown section name already explains the gap by its own finding.
    if (incomplete && !unknownSection) findings.Add("\nHD or section name is required!", false);
    constexpr std::array<std::pair<WallProblem, std::string_view>, 12> kGeometry{{
        {ZeroHeight, "\nInvalid element location!"},
        {NoClearHeight, "\nIncorrect rigid zone!"},
        {AxialOffsetTooLarge, "\nWall axial line offset too much!"},
        {BaseOrTopSlopes, "\nBase/top side inclined too much!"},
        {SidesLean, "\nLeft/right side inclined too much!"},
        {LeansOutOfPlane, "\nOut-wall-plane inclined too much!"},
        {CornersOutOfOrder, "\nFour corner nodes disorder!"},
        {NotPlanar, "\nCrooked wall not accepted!"},
        {ZeroWidth, "\nNo span size!"},
        {DifferentFloors, "\nInteracting with different floors!"},
        {DifferentSupernodes, "\nInteracting with different supernodes!"},
        {TopAndBaseExchanged, "\nTop and base sides overturned!"},
    }};
    // A wall that its source line cannot place shares the ZeroHeight message. One test covers both
    // causes, so the line appears once even if both hold.
    for (const auto& [problem, line] : kGeometry) {
        if (placed.problems.Has(problem) || (problem == ZeroHeight && placed.offGrid)) findings.Add(std::string(line));
    }
    if (!placed.nodes) findings.Add("\nInvalid/undefined node!");
    // Reads the draft's field, as the record gets its damping only in Complete.
    if (IsNegativeSize(dampingRatio)) findings.Add(std::string(kNegativeDamping));
    if (found.unknown) findings.Add("\nInvalid/undefined HD name!", found.unreadable);
    if (found.invalid[0]) findings.Add("\nInvalid base HD!", false);
    if (found.invalid[1]) findings.Add("\nInvalid top HD!", false);
    if (found.invalid[2]) findings.Add("\nInvalid shear HD!", false);
    if (found.invalid[3]) findings.Add("\nInvalid axial HD!", false);
    if (placed.unnamed.overlapped) findings.Add("\nelement name required for overlapped element", false);
    if (unknownSection) findings.Add("\nInvalid section name!", false);
    return findings;
}

void WallDraft::Complete(WallRecord& wall, WallData& /*data*/, bool kept) {
    if (kept && hdFindings_) wall.flags.Set(Faulty);
    if (opening_.IsNew()) {
        // No box shows them: a new wall has them as a line of the source data file that says nothing of them.
        wall.flags.Set(LinearFlexibility, model().header.Has(RunOption::WallLinearFlexibility));
        wall.flags.Set(ClearSpanWeight, model().header.Has(RunOption::WallClearSpanWeight));
    }
    wall.dampingRatio = dampingRatio;
    // A factor of 0 counts as not given and is stored as 0.5; another value is stored as it is.
    wall.ssRatio = shearSpanFactor != 0 ? shearSpanFactor : kUsualShearSpan;
    // Comes after both places that set Faulty, in Build and at the top of this method, so that the
    // test sees the final mark. Load makes the same test before it converts back.
    if (!IsFaulty(wall)) RigidZonesToRatios(wall);
}

}  // namespace kovra::app
