/*
 * Moves an isolator between its stored record and the values that its dialog edits. The
 * constructor copies the source element into the public fields, fills both HD lists and takes the
 * snapshot that later tells whether an option was changed. On OK, Build sets the flags, end nodes
 * and HDs of the working record and collects the findings; Complete then adds thickness, rigid
 * zones and damping. Complete depends on Build having run before it in the same commit, because
 * Build leaves its verdict in faultFindings_.
 */
#include "main/elements/isolator_draft.h"

#include "shared/hysteresis/member_components.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

using enum IsolatorFlag;

/// The component that an isolator's axial HD serves: what its list offers, what OK stamps and what KV1 reads.
std::uint32_t AxialComponent() {
    IsolatorRecord isolator{};
    const std::optional<HdComponent> served = ServedComponent(isolator, isolator.axial);
    return served ? Flags(*served).ToWord() : 0;
}

}  // namespace

IsolatorDraft::IsolatorDraft(CKovraApp& app, RecordOpening opening) : ElementDraft(app, opening) {
    const IsolatorRecord& isolator = source_;
    if (HasSource()) {
        const Flags<IsolatorFlag> stored = isolator.flags;
        excluded = stored.Has(SwitchedOff);
        noInitialLoad = stored.Has(NoInitialLoad);
        noStory = stored.Has(NoStory);
        damper = stored.Has(ActsAsDamper);
        // The box is the reverse of the flag, and Options() reverses it back. A draft without a
        // source leaves the box unchecked and so has RigidZones set.
        ignoreRigidZone = !stored.Has(RigidZones);
        outputElement = stored.Has(Output);
        outputSprings = stored.Has(OutputShearSprings);
        topNode = NodeText(isolator.nodes[1]);
        // With OneNode both entries hold the same node, so only the top field is filled and the
        // empty base field tells Build to set OneNode again.
        if (!stored.Has(OneNode)) baseNode = NodeText(isolator.nodes[0]);
        const IsolatorValues& factors = isolator.dampingRatio;
        const IsolatorValues& coefficients = isolator.dampingCoeff;
        // One pair of damping values is shown, and the factors win when either is nonzero. With
        // factors 0.05 axial and 0 shear, the fields show 0.05 and 0 even if a coefficient is
        // stored; with all four values 0 the fields count as factors.
        const bool byFactor = factors.axial != 0 || factors.shear != 0;
        inCoefficient = !byFactor && (coefficients.axial != 0 || coefficients.shear != 0);
        const IsolatorValues& shown = inCoefficient ? coefficients : factors;
        axialDamping = shown.axial;
        lateralDamping = shown.shear;
        thickness = isolator.thickness;
        rb = isolator.rigidZones[0];
        rt = isolator.rigidZones[1];
    }
    axialHd.Fill(model(), AxialComponent(), HasSource() ? isolator.axial.hd : kNoHd, false);
    lateralHd.Fill(model(), kShearSpringHd, HasSource() ? isolator.shear.hd : kNoHd, false);
    // Must stay behind the option assignments, or HasChanges() would report a change in a dialog
    // just opened.
    TakeSnapshot();
}

bool IsolatorDraft::HasBase() const {
    return !Trim(baseNode).empty();
}

// OneNode and Faulty are left out because they are results: Build derives the first from the
// fields, Complete the second from the findings.
Flags<IsolatorFlag> IsolatorDraft::Options() const {
    Flags<IsolatorFlag> flags;
    flags.Set(NoStory, noStory);
    flags.Set(ActsAsDamper, damper);
    flags.Set(SwitchedOff, excluded);
    flags.Set(NoInitialLoad, noInitialLoad);
    flags.Set(Output, outputElement);
    flags.Set(OutputShearSprings, outputSprings);
    flags.Set(RigidZones, !ignoreRigidZone);
    return flags;
}

std::uint64_t IsolatorDraft::OptionWords() const {
    return Options().ToWord();
}

std::optional<ui::Findings> IsolatorDraft::Build(IsolatorRecord& isolator, ElementDataOf<IsolatorRecord>&) {
    isolator.flags = Options();
    const std::optional<std::int32_t> top = NodeOf(topNode);
    // Without a base text the base takes the top's result, so one unknown top name makes both
    // invalid. A base text that names no node is invalid, not a missing base.
    const std::optional<std::int32_t> base = HasBase() ? NodeOf(baseNode) : top;
    // A base node that names the top node again makes no bearing; KV1 refuses such an isolator.
    const bool nodesValid = top && base && (!HasBase() || *base != *top);
    if (nodesValid) {
        if (!HasBase()) {
            isolator.flags.Set(OneNode);
            isolator.nodes = {*top, *top};
        } else if (model().nodes[*base].position[2] > model().nodes[*top].position[2]) {
            // The node with the greater third coordinate goes to index 1, whichever field named
            // it: a base at 3.5 and a top at 3.0 are stored as top, base. At equal height the
            // order of the fields stays.
            isolator.nodes = {*top, *base};
        } else {
            isolator.nodes = {*base, *top};
        }
    }

    bool unknownHd = false;
    bool missingHd = false;
    for (const auto& [choice, ref] : {std::pair{&axialHd, &isolator.axial}, {&lateralHd, &isolator.shear}}) {
        const std::string chosen = choice->Chosen();
        if (chosen.empty()) {
            missingHd = true;
            continue;
        }
        ref->hd = HdOf(chosen);
        unknownHd |= ref->hd == kNoHd;
    }
    const UnnamedFindings unnamed = nodesValid ? CheckUnnamed(isolator) : UnnamedFindings{};

    ui::Findings findings(std::string(TextsOf(kKind).heading));
    if (!nodesValid) findings.Add("\ninvalid element-end node!");
    if (unknownHd) findings.Add("\ninvalid/undefined HD name!", false);
    if (missingHd) findings.Add("\nHD required!", false);
    if (unnamed.namedNode) findings.Add(std::string(kNameForNamedNode), false);
    if (unnamed.overlapped) findings.Add(std::string(kNameForOverlap), false);
    // A bearing model keeps its thickness in its HD; any other lateral HD takes it from here, and the preparation
    // would put 1 in place of 0.
    if (thickness == 0 && isolator.shear.hd != kNoHd && !model().hdTable.At(isolator.shear.hd).IsStrainDependent())
        findings.Add("\nrubber thickness required!", false);
    // An HD name that names nothing leaves the isolator without that HD, as a missing one does.
    faultFindings_ = missingHd || unknownHd || unnamed.namedNode || unnamed.overlapped;
    return findings;
}

void IsolatorDraft::Complete(IsolatorRecord& isolator, ElementDataOf<IsolatorRecord>&, bool kept) {
    // Both conditions are needed: a clean check clears the flag, and so does a kept finding about
    // thickness alone, which faultFindings_ does not count.
    isolator.flags.Set(Faulty, kept && faultFindings_);
    isolator.thickness = thickness;
    isolator.rigidZones = {rb, rt};
    const IsolatorValues values{.shear = lateralDamping, .axial = axialDamping};
    (inCoefficient ? isolator.dampingCoeff : isolator.dampingRatio) = values;
}

}  // namespace kovra::app
