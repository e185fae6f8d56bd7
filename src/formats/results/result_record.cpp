/*
 * Works out from the model's header and a record's head how many words each block takes, and keeps
 * the record's bytes in memory to match. Next builds a head that refers back to the one in the
 * header, and StoreIn puts a head there for the following Next to find. The layout, RecordDofs and
 * HoldsNodeMotions judge by the same flags and counts which DOFs a record holds, so a change to
 * that choice has to reach all three.
 */
#include "formats/results/result_record.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace kovra {
namespace {

// The head as the header keeps it: the step, then one word that packs the kind, the subkind and
// the two previous ones, a byte each. The bit_casts compile only while both types have the same
// size.
struct HeadWords {
    std::int32_t step;
    std::uint32_t kindWord;
};

template <typename Record>
constexpr std::int64_t kWordsOf = sizeof(Record) / sizeof(float);
// Three loads times six values (QX, QY, MZ, DX, DY, RZ); 5 stories take 90 words.
constexpr std::int64_t kLoadCaseWordsPerStory = 18;

// Output flags thin out the nodes of step records only; the other kinds count as complete.
bool HoldsAllDofs(const ModelHeader& header, ResultRecordKind kind) {
    return kind != ResultRecordKind::Step || header.Has(OutputFlag::AllNodes);
}

void AppendDofs(std::vector<std::int32_t>& dofs, const NodeRecord& node, DofSet components) {
    for (Dof dof : kEightDofs) {
        if (components.Has(dof)) dofs.push_back(node.dofNumbers[dof]);
    }
}

}  // namespace

ResultRecordHead ResultRecordHead::Of(const ModelHeader& header) {
    return std::bit_cast<ResultRecordHead>(HeadWords{header.currentStep, header.brfKindWord});
}

void ResultRecordHead::StoreIn(ModelHeader& header) const {
    header.currentStep = step;
    header.brfKindWord = std::bit_cast<HeadWords>(*this).kindWord;
}

// Leaves the header as it is, so StoreIn must follow before the next call, or two records name the
// same predecessor. After a plain step record, a Peak head gets previousKind Step and an empty
// previousSubKind.
ResultRecordHead ResultRecordHead::Next(const ModelHeader& header, ResultRecordKind kind,
                                        Flags<ResultSubKind> subKind) {
    const ResultRecordHead last = Of(header);
    return {last.step, kind, subKind, last.kind, last.subKind};
}

ResultRecordLayout::ResultRecordLayout(const ModelHeader& header, const ResultRecordHead& head) {
    // All lengths start at 0, so a record of an unknown kind has an empty payload, and a block not
    // set below counts as absent.
    if (!IsKnownKind(head.kind)) return;
    if (head.kind == ResultRecordKind::Modes) {
        words_[ResultBlock::Periods] = header.modeCount;
        // Widened before multiplying, since modes times DOFs may exceed 32 bits.
        words_[ResultBlock::ModeShapes] = std::int64_t{header.modeCount} * header.independentDofCount;
        if (head.subKind.Has(ResultSubKind::WithDampingFactors)) {
            words_[ResultBlock::ModeDampingFactors] = header.modeCount;
        }
        return;
    }
    if (header.floorCount > 0) words_[ResultBlock::FloorStory] = header.floorStoryLayout.floorStoryFloats;
    if (head.kind == ResultRecordKind::Eccentricity) {
        words_[ResultBlock::Eccentricities] = kWordsOf<StoryEccentricityValues> * header.storyCount;
        words_[ResultBlock::StoryLoadCases] = kLoadCaseWordsPerStory * header.storyCount;
        return;
    }
    // Of the two records of extremes, only Extreme carries the energies.
    if (header.IsDynamic() && head.kind != ResultRecordKind::MaxMin) words_[ResultBlock::Energies] = kWordsOf<Energies>;
    if (head.kind != ResultRecordKind::Step || header.Has(OutputFlag::Reactions)) {
        words_[ResultBlock::Reactions] = header.prescribedDofCount;
        words_[ResultBlock::LimitedSupports] = header.limitedSupportCount;
    }
    if (HoldsExtremes(head.kind)) {
        LayOutExtremes(header, head.kind);
    } else {
        LayOutCurrentValues(header, head.kind);
    }
}

void ResultRecordLayout::LayOutCurrentValues(const ModelHeader& header, ResultRecordKind kind) {
    const bool isStep = kind == ResultRecordKind::Step;
    const bool allDofs = HoldsAllDofs(header, kind);
    const bool supernodes = header.Has(OutputFlag::Supernodes);
    if (allDofs || supernodes || header.outputNodeDofCount > 0) {
        // With 12 DOFs at output nodes and 6 at supernodes, a step record holds 18 values per
        // quantity if supernodes are asked for, else 12. RecordDofs must list as many numbers in
        // the same order.
        const std::int64_t dofs =
            allDofs ? header.dofCount
                    : std::int64_t{header.outputNodeDofCount} + (supernodes ? header.supernodeDofCount : 0);
        if (header.Has(OutputFlag::Displacement)) words_[ResultBlock::Displacements] = dofs;
        if (header.IsDynamic() && header.Has(OutputFlag::Acceleration)) {
            // The ground values come only together with accelerations, which are relative to the
            // ground in these records.
            words_[ResultBlock::GroundValues] = std::ssize(header.groundValues);
            words_[ResultBlock::Accelerations] = dofs;
        }
        if (header.IsDynamic() && header.Has(OutputFlag::Velocity)) words_[ResultBlock::Velocities] = dofs;
    }
    if (isStep && header.IsNonlinear() && header.Has(OutputFlag::Unbalanced)) {
        words_[ResultBlock::Unbalanced] = header.independentDofCount;
    }
    const OutputSizes& sizes = header.outputSizes;
    // The header gives element sizes in bytes, the layout counts 4-byte words.
    words_[ResultBlock::Elements] = (isStep ? sizes.stepElementBytes : sizes.peakElementBytes) / 4;
    if (header.Has(OutputFlag::Damage)) words_[ResultBlock::Damage] = DamageWordCount(header.memberCounts);
}

// Extremes ignore the output flags for motions and cover all DOFs. Velocities and accelerations
// depend only on the analysis being dynamic, and there is no damage block.
void ResultRecordLayout::LayOutExtremes(const ModelHeader& header, ResultRecordKind kind) {
    if (header.floorCount > 0 && header.HasSpecificDirection()) {
        words_[ResultBlock::SpecificDirections] = 2 * std::int64_t{header.floorStoryLayout.directionBlockFloats};
    }
    words_[ResultBlock::Displacements] = header.dofCount;
    if (header.IsDynamic()) words_[ResultBlock::Accelerations] = words_[ResultBlock::Velocities] = header.dofCount;
    if (kind == ResultRecordKind::Extreme && header.IsNonlinear()) {
        words_[ResultBlock::Unbalanced] = header.independentDofCount;
    }
    const OutputSizes& sizes = header.outputSizes;
    words_[ResultBlock::Elements] = (std::int64_t{sizes.peakElementBytes} + sizes.extremeExtraBytes) / 4;
}

// Sums the lengths in enum order, so the order of ResultBlock is the file's order. For 3 modes of
// 100 DOFs, ModeShapes start at word 3 and ModeDampingFactors at 303. An absent block starts where
// the next one does.
std::int64_t ResultRecordLayout::Start(ResultBlock block) const {
    return std::accumulate(words_.begin(), words_.begin() + ArrayIndex(block), std::int64_t{0});
}

std::int64_t ResultRecordLayout::PayloadWords() const {
    return std::accumulate(words_.begin(), words_.end(), std::int64_t{0});
}

// The payload is sized from layout_, which therefore has to stay declared before payload_.
ResultRecord::ResultRecord(const ModelHeader& header, const ResultRecordHead& head)
    : head_(head), layout_(header, head), payload_(layout_.PayloadBytes()) {}

// Compares block by block, because equal totals may still be divided differently.
bool ResultRecordLayout::SameAs(const ResultRecordLayout& other) const {
    return std::ranges::equal(words_, other.words_);
}

// Spans taken from Payload or Block before the call must be fetched again when the layout changes,
// as assign may move the memory.
void ResultRecord::Renew(const ModelHeader& header, const ResultRecordHead& head) {
    const ResultRecordLayout layout(header, head);
    head_ = head;
    if (!layout.SameAs(layout_)) {
        layout_ = layout;
        payload_.assign(layout_.PayloadBytes(), std::byte{0});
        return;
    }
    std::ranges::fill(payload_, std::byte{0});
}

std::vector<std::int32_t> RecordDofs(const Model& model, ResultRecordKind kind) {
    const ModelHeader& header = model.header;
    std::vector<std::int32_t> dofs;
    if (HoldsAllDofs(header, kind)) {
        dofs.resize(header.dofCount);
        std::iota(dofs.begin(), dofs.end(), 0);
        return dofs;
    }
    // From here on the record is a step record without all nodes. The index in this span is also
    // the index among all nodes, since structural nodes come first.
    const std::span<const NodeRecord> structural = model.StructuralNodes();
    for (std::size_t i = 0; i < structural.size(); ++i) {
        if (HoldsNodeMotions(model, static_cast<int>(i), kind)) {
            AppendDofs(dofs, structural[i], structural[i].dofWord.Present());
        }
    }
    // The first index behind the structural nodes stands for all supernodes: the answer there
    // depends on the flag alone, and no node is looked up, so it holds even when the model has no
    // supernodes.
    if (!HoldsNodeMotions(model, header.structuralNodeCount, kind)) return dofs;
    for (const NodeRecord& node : model.Supernodes()) {
        AppendDofs(dofs, node, node.dofWord.FreeOrPrescribed() & kSixDofSet);
    }
    return dofs;
}

bool HoldsNodeMotions(const Model& model, int node, ResultRecordKind kind) {
    const ModelHeader& header = model.header;
    if (HoldsAllDofs(header, kind)) return true;
    if (node >= header.structuralNodeCount) return header.Has(OutputFlag::Supernodes);
    // The count is tested as the layout tests it; when it is 0, marked nodes add no values.
    return header.outputNodeDofCount > 0 && model.nodes.at(node).flags.Has(NodeFlag::Output);
}

}  // namespace kovra
