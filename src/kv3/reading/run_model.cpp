/*
 * Fills the run's model from the lent header and block, or from the data file, and decides whether
 * its results can be output. The checks go from the model's soundness through its status to its
 * sizes, and the first one that fails picks the message.
 */
#include "kv3/reading/run_model.h"

#include "formats/data_file.h"
#include "formats/model_check.h"
#include "formats/results/element_rows.h"
#include "formats/work_sizes.h"

namespace kovra::kv3 {
namespace {

// Overwrites the model even when it returns false. The check runs on the copied header, after its
// counts have been brought up to date with the block.
bool CopyModel(const ModelHeader& header, const DataBlock& block, Model& model) {
    model.header = header;
    static_cast<DataBlock&>(model) = block;
    UpdateDataBlockCounts(model.header, model);
    return header.magic == kDataFileMagic && !FindDataBlockFault(model.header, model);
}

bool HasRecords(const ModelHeader& header) {
    return !header.IsFixedLoad() && (header.currentStep != 0 ||
                                     header.statusWord.HasAny({StatusFlag::ModesOfStage0, StatusFlag::ModesOfStage1}));
}

}  // namespace

Kv3Message ReadDataFileHeader(std::string_view dataFile, const ModelHeader* lentHeader, const DataBlock* lentBlock,
                              Model& model) {
    // A project's file begins like an event's, and nothing behind the data block is needed.
    const bool sound = lentHeader && lentBlock ? CopyModel(*lentHeader, *lentBlock, model)
                                               : static_cast<bool>(ReadDataFile(dataFile, model, DataFileKind::Event));
    ModelHeader& header = model.header;
    if (!sound || !header.statusWord.HasAny(StatusFlag::Outcome)) return Kv3Message::IncorrectDataFile;
    if (!HasRecords(header)) return Kv3Message::CannotOpenResults;
    if (FindAnalysisFault(header, model) || header.outputSizes != ComputeOutputSizes(model)) {
        return Kv3Message::IncorrectDataFile;
    }
    // FloorStoryValues sizes its arrays from this layout when it is constructed, so it has to be
    // set before that.
    header.floorStoryLayout = ComputeFloorStoryLayout(header);
    return Kv3Message::Completed;
}

}  // namespace kovra::kv3
