/*
 * Rebuilds the load data of the model: the initial force, then the load cases, then the load
 * factors, as far as the input has sections for them. The flags in the header follow from the
 * blocks that were read, and they decide in turn whether node weights are collected from the loads
 * at the end.
 */
#include <algorithm>

#include "kv1/loads/load_readers.h"
#include "kv1/loads/load_stages.h"
#include "kv1/loads/node_weights.h"

namespace kovra::kv1 {
namespace {

bool HasSection(const StageContext& context, LoadCaseSlot slot) {
    return context.sections.LoadSection(slot) != kNoSection;
}

void ReadLoadCases(const StageContext& context) {
    Model& model = context.model;
    bool selfweightTaken = false;
    for (LoadCaseSlot slot = kFirstLoadCaseSlot; slot <= kLastLoadCaseSlot; ++slot) {
        if (!HasSection(context, slot)) continue;
        context.log.Tell(fmt::format("\nReading load {} ......", LoadCaseLetter(slot)));
        const auto& block = model.loads.blocks[slot] = ReadLoadCase(context, slot, selfweightTaken);
        if (!block) continue;
        // Passed on to the later cases, so that the selfweight goes to the first one that asks for
        // it.
        selfweightTaken |= block->head.blockFlags.Has(LoadBlockFlag::Selfweight);
        model.header.analysisWord.Set(AnalysisFlag::LoadBlocks);
        // A block with a load factor of 0 still counts as a load block, and can thus supply node
        // weights, but it does not make a static load.
        if (block->head.loadFactor != 0) model.header.analysisWord.Set(AnalysisFlag::StaticLoads);
    }
}

}  // namespace

void BuildLoadDataFile(const StageContext& context) {
    Model& model = context.model;
    ModelHeader& header = model.header;
    // Blocks and flags of an earlier run must go first, as the code below mostly sets flags and
    // would leave old ones standing.
    model.loads = {};
    header.analysisWord.Clear({AnalysisFlag::StaticLoads, AnalysisFlag::LoadBlocks, AnalysisFlag::InitialForce});

    if (HasSection(context, kInitialForceSlot)) {
        context.log.Tell("\nReading element initial force ......");
        const auto& block = model.loads.blocks[kInitialForceSlot] = ReadInitialForce(context);
        header.analysisWord.Set(AnalysisFlag::InitialForce, block && block->head.loadFactor != 0);
    }
    ReadLoadCases(context);
    if (HasSection(context, kLoadFactorSlot)) {
        context.log.Tell("\nReading load factor ......");
        model.loads.blocks[kLoadFactorSlot] = ReadLoadFactor(context);
    }
    header.loadDataLength = model.loads.Length();

    const bool weightsWanted =
        header.Has(AnalysisFlag::CollectWeight) || !context.sections.Has(SourceSection::NodeWeight);
    // An initial force alone does not lead to weights, because it does not set LoadBlocks.
    if (!header.Has(AnalysisFlag::LoadBlocks) || !weightsWanted) return;
    context.log.Tell("\nCollecting node weight from dead load data ......");
    if (context.flags.collectWeightOnly) {
        for (NodeRecord& node : model.nodes) node.weight = {};
    }
    const auto isWeightless = [](const NodeRecord& node) { return node.weight == Float3{}; };
    header.runOptionWord.Set(RunOption::WeightsCollected);
    // Has to be tested before CollectNodeWeights changes the weights. One node that has a weight
    // already is enough to leave WeightsAllCollected unset.
    header.runOptionWord.Set(RunOption::WeightsAllCollected, std::ranges::all_of(model.nodes, isWeightless));
    CollectNodeWeights(model, context.index);
}

}  // namespace kovra::kv1
