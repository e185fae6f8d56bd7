// The Output and Iteration pages of the general analysis control data.

#include <algorithm>

#include "main/control/general_control.h"
#include "main/model/member_counts.h"
#include "shared/control/analysis_rules.h"
#include "shared/control/control_constants.h"

namespace kovra::app {
namespace {

using enum AnalysisFlag;

// In a model without stories these three bits cannot be edited: MayOutput refuses them and
// CommitOutput takes them from the header again.
constexpr Flags<OutputFlag> kStoryOutputs{OutputFlag::Sfc, OutputFlag::Emd, OutputFlag::Ncd};
// Two bits for one three-way choice. CommitOutput clears both and sets at most one, so that they
// are never stored together.
constexpr Flags<OutputFlag> kNodeOutputs{OutputFlag::Supernodes, OutputFlag::AllNodes};

/// Of dampers alone, for the option that dampers and toggles share.
std::int32_t MemberCountOf(const MemberCounts& counts, OutputFlag selected) {
    // The search stops at the first row with this bit. A bit that no row has counts as 0 members,
    // which closes its option.
    const auto info = std::ranges::find(kMemberKinds, selected, &MemberKindInfo::outputSelected);
    return info != kMemberKinds.end() ? MemberCount(counts, info->kind) : 0;
}

}  // namespace

void GeneralControl::LoadOutput() {
    const Flags<OutputFlag> stored = header_.outputWord;
    output.output = stored;
    // All nodes wins where the header has both bits; the next commit then drops the supernode bit.
    output.nodes = stored.Has(OutputFlag::AllNodes)     ? NodeResults::All
                   : stored.Has(OutputFlag::Supernodes) ? NodeResults::WithSupernodes
                                                        : NodeResults::Selected;
    // This option is a bit of the analysis word, not of the output word, so CommitOutput hands it
    // back through `analysis`.
    output.modesAtInterval = header_.Has(ModesInTimeHistory);
    output.outputInterval = header_.outputInterval;
    output.modeInterval = header_.modeInterval;
    output.outputDirection = header_.outputDirection;
}

// Peaks, acceleration and velocity follow the edited analysis and so change as soon as another
// function is chosen. The other cases look at the header, which stays the same until Commit.
bool GeneralControl::MayOutput(OutputFlag flag) const {
    switch (flag) {
        case OutputFlag::Peaks: return analysis.HasAny({PseudoDynamic, Dynamic});
        case OutputFlag::Sfc:
        case OutputFlag::Emd:
        case OutputFlag::Ncd: return header_.storyCount != 0;
        case OutputFlag::Reactions: return header_.prescribedDofCount != 0 || header_.limitedSupportCount != 0;
        case OutputFlag::Unbalanced: return header_.IsNonlinear();
        case OutputFlag::Supernodes: return header_.supernodeCount != 0;
        case OutputFlag::Acceleration:
        case OutputFlag::Velocity: return analysis.Has(Dynamic);
        default: return true;
    }
}

bool GeneralControl::MayChooseDirection() const {
    const bool isGeneralPattern = analysis.HasAny({Pushover, AutomaticLoading}) && analysis.Has(FloorLateralLoad);
    return analysis.Has(Deform3D) && !analysis.HasAny({FixedLoad, ModePushover, PseudoDynamic}) && !isGeneralPattern;
}

bool GeneralControl::HasMembers(OutputFlag selected) const {
    return MemberCountOf(header_.memberCounts, selected) != 0;
}

bool GeneralControl::MaySelectMembers(OutputFlag selected) const {
    // With all members of the kind chosen, a selection has no effect, as CommitOutput then drops
    // the selected bit.
    return HasMembers(selected) && !output.output.HasAny(AllMembersOutput(selected));
}

void GeneralControl::CommitOutput(Flags<Change>& changes) {
    Flags<OutputFlag> word = output.output;
    // The draft's story bits are replaced by the stored ones, so they cannot count as a change
    // below.
    if (header_.storyCount == 0) word.Assign(kStoryOutputs, header_.outputWord);
    word.Clear(kNodeOutputs);
    if (output.nodes == NodeResults::All) word.Set(OutputFlag::AllNodes);
    if (output.nodes == NodeResults::WithSupernodes) word.Set(OutputFlag::Supernodes);
    for (const MemberKindInfo& info : kMemberKinds) {
        if (word.Has(info.outputAll)) word.Clear(info.outputSelected);
    }
    if (word != header_.outputWord) {
        header_.outputWord = word;
        changes.Set(ControlChange());
    }
    // Changes the edited word alone; CommitAnalysis compares it with the header and stores it. It
    // therefore has to run before CommitAnalysis, and before the early return below, which looks
    // at the intervals and direction only.
    analysis.Set(ModesInTimeHistory, output.modesAtInterval);
    const bool same = output.outputInterval == header_.outputInterval && output.modeInterval == header_.modeInterval &&
                      output.outputDirection == header_.outputDirection;
    if (same) return;
    // An edited 0 is not stored as such for a push kind: the output interval becomes 1. A mode
    // interval of 0 becomes 10 for every kind. The header words have 16 bits, so the draft must
    // stay within kMostInterval; 65536 would be stored as 0.
    const bool stepsEveryOutput = output.outputInterval == 0 && header_.IsPushKind();
    header_.outputInterval = static_cast<std::uint16_t>(stepsEveryOutput ? 1 : output.outputInterval);
    header_.modeInterval = static_cast<std::uint16_t>(output.modeInterval != 0 ? output.modeInterval : 10);
    header_.outputDirection = output.outputDirection;
    changes.Set(ControlChange());
}

// The constructor passes true once; Reset passes false, so edits of the three equilibration values
// outlast it. `analysis` must be set before the call, because the master components may be derived
// from it.
void GeneralControl::LoadIteration(bool withEquilibration) {
    IterationValues& values = iteration;
    values.absDispLimit = header_.absDispLimit;
    values.relDispLimit = header_.relDispLimit;
    values.driftLimit = header_.driftLimit;
    values.iterationLimit = header_.iterationLimit;
    values.forceTol = header_.forceTol;
    values.momentTol = header_.momentTol;
    values.relTol = header_.relTol;
    if (withEquilibration) {
        values.msSteps = header_.msSteps;
        // A header 0 is shown as the default, here 0.0001. CommitIteration recognises that pair
        // and leaves the 0 stored.
        values.msTol1 = header_.msTol1 != 0 ? header_.msTol1 : kDefaultUnbalanceTolerance;
        values.msTol2 = header_.msTol2 != 0 ? header_.msTol2 : kDefaultExcessiveTolerance;
    }
    values.stopAtColumnFailure = header_.Has(DampingFlag::StopAtColumnFailure);
    values.stopAtWallFailure = header_.Has(DampingFlag::StopAtWallFailure);
    values.masterDofs = header_.masterDof & kSixDofSet;
    values.masterNode = StoredMaster();
    // Comes last because, with a general pattern, it replaces the components just loaded from the
    // header.
    ApplyMasterEnabling();
}

bool GeneralControl::HasGeneralPattern() const {
    return analysis.HasAny({Pushover, AutomaticLoading}) && analysis.Has(FloorLateralLoad);
}

// The answer is the index of the first flagged node, or the node count when none is flagged: with
// 5 nodes, 0 to 4 name a node and 5 means no master.
std::int32_t GeneralControl::StoredMaster() const {
    const auto master = std::ranges::find_if(
        model_.nodes, [](const NodeRecord& node) { return node.flags.Has(NodeFlag::MasterDisplacement); });
    return master != model_.nodes.end() ? static_cast<std::int32_t>(master - model_.nodes.begin()) : header_.nodeCount;
}

bool GeneralControl::MayChooseMaster() const {
    return !analysis.HasAny({FixedLoad, ExternalLoading, PseudoDynamic});
}

bool GeneralControl::MayHaveMasterDof(Dof dof) const {
    // With a general pattern the components follow from the deformation directions, so none is
    // left to choose.
    if (HasGeneralPattern() || !MayChooseMaster()) return false;
    // The file gives the components on the line of the master node: without one they would not be kept.
    if (iteration.masterNode >= header_.nodeCount) return false;
    const NodeRecord& node = model_.nodes.at(iteration.masterNode);
    const DofSet allowed = (node.dofWord.Free() | node.dofWord.Identical()).Without(node.flags.Dofs());
    return allowed.Has(dof);
}

// The row must be the index of a node; the node count, which stands for no master, cannot be
// passed here.
std::string GeneralControl::ChooseMaster(std::int32_t row) {
    const NodeRecord& node = model_.nodes.at(row);
    const DofSet limited = node.flags.Dofs();
    // A nonzero system rules out its whole group of components, by the same test with which
    // UsableMasterDofs clears them. One group with a component left is enough.
    const bool hasTranslation = node.translationSystem == 0 && kTranslationSet.Without(limited).Any();
    const bool hasRotation = node.rotationSystem == 0 && kRotationSet.Without(limited).Any();
    bool accepted = node.dofWord.ToWord() != 0 && (hasTranslation || hasRotation);
    // A general pattern uses horizontal components alone, so a node that could serve only by its
    // rotations is refused.
    if (HasGeneralPattern()) accepted = accepted && node.translationSystem == 0 && !limited.Has(kHorizontalSet);
    if (accepted) iteration.masterNode = row;
    ApplyMasterEnabling();
    return accepted ? std::string() : "New selection not available for master node!";
}

// Without a general pattern the ticked components stay as they are. With one they are overwritten:
// DeformX alone gives TX, both directions give TX and TY.
void GeneralControl::ApplyMasterEnabling() {
    if (!HasGeneralPattern()) return;
    iteration.masterDofs = {};
    if (analysis.Has(DeformX)) iteration.masterDofs.Set(Dof::TX);
    if (analysis.Has(DeformY)) iteration.masterDofs.Set(Dof::TY);
}

// The master node must be below the node count, which callers test first. Each step narrows the
// ticked set: TX, TZ and RZ on a node with a nonzero rotation system leave TX and TZ, if its DOF
// word allows both, and a general pattern leaves TX alone.
DofSet GeneralControl::UsableMasterDofs() const {
    const NodeRecord& node = model_.nodes.at(iteration.masterNode);
    DofSet dofs = iteration.masterDofs & (HasGeneralPattern() ? kHorizontalSet : kSixDofSet);
    dofs &= node.dofWord.Free() | node.dofWord.Identical();
    if (node.translationSystem != 0) dofs.Clear(kTranslationSet);
    if (node.rotationSystem != 0) dofs.Clear(kRotationSet);
    return dofs;
}

// Runs while the header still has the old analysis word, so the kind is asked of `analysis`.
void GeneralControl::CommitIteration(Flags<Change>& changes) {
    const std::int32_t stored = StoredMaster();
    const std::int32_t chosen = iteration.masterNode;
    const bool isChosen = chosen < header_.nodeCount;
    // Without a master the stored components are kept, and the node alone decides whether there is
    // a change.
    const DofSet dofs = isChosen ? UsableMasterDofs() : header_.masterDof;
    if (chosen != stored || dofs != header_.masterDof) {
        // The old flag goes first. When only the components change, both nodes are the same, and
        // clearing last would lose the master. A flag left on node 3 beside a new one on node 7
        // would make StoredMaster still answer 3.
        if (stored < header_.nodeCount) model_.nodes[stored].flags.Clear(NodeFlag::MasterDisplacement);
        if (isChosen) model_.nodes[chosen].flags.Set(NodeFlag::MasterDisplacement);
        // KV1 chooses the DOFs of the master displacement again.
        if (isChosen && analysis.HasAny({Pushover, ModePushover, AutomaticLoading, Dynamic}))
            header_.masterDispDof = header_.masterDispDof2 = header_.dofCount;
        header_.masterDof = dofs;
        changes.Set(ControlChange());
    }

    // The comparisons from here on need the header's old values, so they come before the draft is
    // written over them; afterwards no difference would be found.
    const IterationValues& values = iteration;
    // A limit that only the pushover's rule gave, which the user has left as it was shown.
    const bool keepsLimitOfRule = store_.kindRules.pushoverLimit && values.relDispLimit == header_.relDispLimit;
    Flags<DampingFlag> damping = header_.dampingWord;
    damping.Set(DampingFlag::StopAtColumnFailure, values.stopAtColumnFailure);
    damping.Set(DampingFlag::StopAtWallFailure, values.stopAtWallFailure);
    // A tolerance that the header leaves to its default is unchanged while the field shows that default.
    const auto keepsDefault = [](float held, float shown, float usual) { return held == 0 && shown == usual; };
    // With 0 held and 0.0001 shown, the tolerance counts as unchanged and the 0 stays; an edit to
    // 0.001 is a change and is stored.
    const bool keepsTol1 = keepsDefault(header_.msTol1, values.msTol1, kDefaultUnbalanceTolerance);
    const bool keepsTol2 = keepsDefault(header_.msTol2, values.msTol2, kDefaultExcessiveTolerance);
    const bool changed = damping != header_.dampingWord || values.iterationLimit != header_.iterationLimit ||
                         values.msSteps != header_.msSteps || values.absDispLimit != header_.absDispLimit ||
                         values.relDispLimit != header_.relDispLimit || values.driftLimit != header_.driftLimit ||
                         values.forceTol != header_.forceTol || values.momentTol != header_.momentTol ||
                         values.relTol != header_.relTol || (!keepsTol1 && values.msTol1 != header_.msTol1) ||
                         (!keepsTol2 && values.msTol2 != header_.msTol2);
    if (changed) changes.Set(ControlChange());

    header_.dampingWord = damping;
    header_.absDispLimit = values.absDispLimit;
    header_.relDispLimit = values.relDispLimit;
    header_.driftLimit = values.driftLimit;
    header_.iterationLimit = static_cast<std::uint16_t>(values.iterationLimit);
    header_.forceTol = values.forceTol;
    header_.momentTol = values.momentTol;
    header_.relTol = values.relTol;
    header_.msSteps = static_cast<std::uint16_t>(values.msSteps);
    // Has to follow the writing of the limits, since it judges them in the header and may replace
    // the relative one.
    CommitLimitOfRule(keepsLimitOfRule);
    if (!keepsTol1) header_.msTol1 = values.msTol1;
    if (!keepsTol2) header_.msTol2 = values.msTol2;
}

/// A pushover without any limit stops at a relative limit of 0.02, by the rule that the preparation gives a pushover
/// without a limit of its own; the file states none. Such a limit is the kind's, not the user's: it goes with the
/// kind, and a pushover that is given an absolute or inter-story limit stops where it is shown, so that limit becomes
/// its own.
void GeneralControl::CommitLimitOfRule(bool keepsLimitOfRule) {
    // The rule is tried on a copy with the edited word, because the header receives that word
    // later, in CommitAnalysis.
    ModelHeader pushed = header_;
    pushed.analysisWord = analysis;
    const bool stories = header_.storyCount != 0;
    // Leaving both pushover kinds takes the rule's limit along: an untouched 0.02 becomes 0, while
    // one that the user edited to 0.03 stays.
    if (keepsLimitOfRule && !pushed.IsPushover() && !pushed.IsModePushover()) header_.relDispLimit = 0;
    // The limit of the rule, which the user left as shown, is none of the pushover's own.
    if (keepsLimitOfRule) pushed.relDispLimit = 0;
    const bool ofRule = TakesDefaultPushoverLimit(pushed, stories);
    if (ofRule) header_.relDispLimit = kDefaultPushoverLimit;
    // Decided anew at each commit, and read by the next one to tell a limit of the rule from the
    // user's own.
    store_.kindRules.pushoverLimit = ofRule;
}

}  // namespace kovra::app
