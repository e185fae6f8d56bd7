/*
 * Carries a toggle's nodes, offsets, HDs and sizes from its record into the dialog's fields, and
 * builds and checks a record from them. Offsets, inner link and self-weight are blank in the
 * dialog where the record holds 0. Build reads the nodes, then the HDs that the damper type and
 * the inner link call for, and checks the geometry only when all three nodes are known. It leaves
 * keepable_ for Complete, which decides by it whether a kept toggle is marked Faulty, so Build has
 * to run first.
 */
#include "main/elements/toggle_draft.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "shared/geometry/toggle_geometry.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

using enum ToggleFlag;

std::optional<float> UnlessZero(float value) {
    return value != 0 ? std::optional(value) : std::nullopt;
}

}  // namespace

ToggleDraft::ToggleDraft(CKovraApp& app, RecordOpening opening) : ElementDraft(app, opening) {
    // Only a toggle opened for editing keeps the name it came with; a new one, or one taken from a
    // source in another mode, starts from T.
    if (opening.mode != RecordOpening::Mode::Edit || !HasSource()) name = "T";
    if (HasSource()) {
        const ToggleRecord& toggle = source_;
        const Flags<ToggleFlag> stored = toggle.flags;
        for (int k = 0; k < 3; ++k) {
            nodes[k] = NodeText(toggle.nodes[k]);
            for (int axis = 0; axis < 3; ++axis) offsets[k][axis] = UnlessZero(toggle.offsets[k][axis]);
        }
        // Decided before the spring's HD is loaded, as HasSpring reads damper: for a plain dashpot
        // springHd stays empty.
        damper = stored.Has(Maxwell) ? ToggleDamper::Maxwell
                 : stored.Has(Voigt) ? ToggleDamper::Voigt
                                     : ToggleDamper::Dashpot;
        damperHd = SourceHdText(toggle.dashpot);
        if (HasSpring()) springHd = SourceHdText(toggle.spring);
        axialHd = SourceHdText(toggle.arm1);
        flexuralHd = SourceHdText(toggle.joint);
        innerLink = UnlessZero(toggle.linkLength);
        selfWeight = UnlessZero(toggle.weight);
        armLength = toggle.armLength;
        innerAngle = toggle.linkAngle;
        arched = stored.Has(Arched);
        noNonlinearity = stored.Has(NoGeometricNonlinearity);
        fixedArm = stored.Has(FixedArmLength);
        fixedDamper = stored.Has(FixedDamperLength);
        output = stored.Has(Output);
        excluded = stored.Has(SwitchedOff);
    }
    TakeSnapshot();
}

std::string ToggleDraft::UnitText() const {
    const UnitPair units = model().header.Units();
    return fmt::format("(Unit: {}, {})", units.ForceName(), units.LengthName());
}

Flags<ToggleFlag> ToggleDraft::Options() const {
    Flags<ToggleFlag> flags;
    flags.Set(Output, output);
    flags.Set(SwitchedOff, excluded);
    flags.Set(NoGeometricNonlinearity, noNonlinearity);
    flags.Set(FixedArmLength, fixedArm);
    flags.Set(FixedDamperLength, fixedDamper);
    flags.Set(Arched, arched);
    // A plain dashpot has no bit of its own; the constructor recognizes it by the absence of these
    // two.
    if (damper == ToggleDamper::Maxwell) flags.Set(Maxwell);
    if (damper == ToggleDamper::Voigt) flags.Set(Voigt);
    return flags;
}

std::uint64_t ToggleDraft::OptionWords() const {
    return Options().ToWord();
}

std::optional<ui::Findings> ToggleDraft::Build(ToggleRecord& toggle, NoElementData&) {
    toggle.flags = Options();
    toggle.linkAngle = innerAngle;
    toggle.armLength = armLength;
    // Written before the HDs are read, since toggle.HasInnerLink() is asked of this record to
    // decide whether the flexural HD is needed.
    toggle.linkLength = innerLink.value_or(0);

    bool badNode = false;
    for (int k = 0; k < 3; ++k) {
        const std::optional<std::int32_t> node = Trim(nodes[k]).empty() ? std::nullopt : NodeOf(nodes[k]);
        if (!node && !badNode) faultField = &nodes[k];
        badNode |= !node;
        if (node) toggle.nodes[k] = *node;
    }

    std::vector<const std::string*> invalidFields;
    bool unknownHd = false;
    bool missingHd = false;
    bool unreadableHd = false;
    // `given` is the source's component. Whether the field names no HD.
    const auto take = [&](const std::string& text, ComponentRef& ref, const ComponentRef& given, HdComponent use) {
        const std::string_view trimmed = Trim(std::string_view(text).substr(0, kMaxHdNameLength));
        if (trimmed.empty()) {
            missingHd = true;
        } else if (trimmed.front() != 'U') {
            // The address of the draft's own field is kept, so `take` must be given the member and
            // not a copy: the search below compares it with the addresses of the four members.
            invalidFields.push_back(&text);
        } else if (ref.hd = FieldHdOf(trimmed, given); ref.hd == kNoHd) {
            unknownHd = true;
            // Kept, the toggle names it in the file as typed, and KV1 leaves it out until the name is mended. The file
            // can name it only as KV1 reads a name: else KV1 would take the toggle without that HD.
            unreadableHd |= !IsValidHdName(trimmed, HdKind::Uniaxial);
            NoteUndeclaredHd(toggle, ref, trimmed);
        } else if (!HdFits(ref.hd, use)) {
            invalidFields.push_back(&text);
        }
        return trimmed.empty();
    };
    // For a plain dashpot `take` is not called, so noSpring is false and an empty spring field is
    // not reported as missing.
    const bool noSpring = HasSpring() && take(springHd, toggle.spring, source_.spring, HdComponent::Translation);
    const bool noDashpot = take(damperHd, toggle.dashpot, source_.dashpot, HdComponent::TranslationalDamping);
    take(axialHd, toggle.arm1, source_.arm1, HdComponent::Axial);
    if (toggle.HasInnerLink()) take(flexuralHd, toggle.joint, source_.joint, HdComponent::BendingXz);

    const bool invalidHd = !invalidFields.empty();
    // A bad node has already claimed faultField and goes first. invalidFields is in reading order,
    // spring before damper, so a search in the dialog's order is needed: with both invalid it
    // picks damperHd.
    if (!badNode && invalidHd) {
        // The first of them in the dialog's order.
        for (const std::string* field : {&damperHd, &springHd, &axialHd, &flexuralHd}) {
            if (std::ranges::find(invalidFields, field) != invalidFields.end()) {
                faultField = field;
                break;
            }
        }
    }

    ToggleProblems problems;
    if (!badNode) {
        for (int k = 0; k < 3; ++k) {
            for (int axis = 0; axis < 3; ++axis) toggle.offsets[k][axis] = offsets[k][axis].value_or(0);
        }
        // Runs once the nodes, offsets, arm length, link length and angle are all in the record.
        problems = ToggleGeometry(model(), toggle);
    }

    ui::Findings findings(std::string(TextsOf(kKind).heading));
    if (badNode) findings.Add("\ninvalid/undefined node!");
    if (problems.Has(ToggleProblem::NotInVerticalPlane)) findings.Add("\ninclined/skewed element!", false);
    if (problems.Has(ToggleProblem::ImproperLocation)) findings.Add("\nimproper node location!");
    if (invalidHd) findings.Add("\ninvalid HD!");
    if (unknownHd) findings.Add("\ninvalid/undefined HD name!", unreadableHd);
    // The file names a Maxwell unit's two HDs in one group, "C(dashpot spring)": with either missing, KV1 would read
    // the toggle as a plain dashpot, so such a toggle cannot be kept. A Voigt unit's spring has a group of its own.
    const bool halfMaxwell = damper == ToggleDamper::Maxwell && (noSpring || noDashpot);
    if (missingHd) findings.Add("\nHD is required!", halfMaxwell);
    // Set afresh by each Build for Complete. The flags start from Options, which does not hold
    // Faulty, so an old mark is not carried over from the fields.
    keepable_ = problems.Has(ToggleProblem::NotInVerticalPlane) || unknownHd || missingHd;
    return findings;
}

void ToggleDraft::Complete(ToggleRecord& toggle, NoElementData&, bool kept) {
    if (kept && keepable_) toggle.flags.Set(Faulty);
    toggle.weight = selfWeight.value_or(0);
}

}  // namespace kovra::app
