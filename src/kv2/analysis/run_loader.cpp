/*
 * Brings a run's data file into a `Model` and refuses it before any analysis memory is sized.
 * `ReadRunModel` reads the header, then the body of the kind that the header implies, then
 * refreshes the counts, checks the contents and derives the work sizes. The order matters, since
 * each check indexes arrays by counts that the earlier ones have accepted.
 */
#include "kv2/analysis/run_loader.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "formats/model_check.h"
#include "formats/work_sizes.h"
#include "platform/file.h"
#include "platform/paths.h"

namespace kovra::kv2 {
namespace {

void Require(bool condition, Kv2Message failure = Kv2Message::IncorrectDataFile) {
    if (!condition) throw RunError(failure);
}

void CheckDofFlags(const Model& model) {
    const auto require = [](bool condition) { Require(condition, Kv2Message::DefectiveNumbering); };
    // The last entry may carry no flag except `Changed`.
    require(model.dofFlags.back().Without(DofFlag::Changed).None());
    for (int dof = 0; dof < model.header.dofCount; ++dof) {
        const DofFlags flags = model.dofFlags[dof];
        // Must hold before the next line asks for the component, which is meaningful for a single
        // one only. A DOF in local axes also needs a node that names a system for that component.
        require(flags.HasOneComponent());
        require(!flags.Has(DofFlag::LocalAxes) || model.nodes[model.dofNodes[dof]].SystemOf(flags.Component()) != 0);
    }
    for (const LimitedSupportRecord& support : model.limitedSupports) {
        // The number is used directly as an equation index into the flags and solution vectors, so
        // it must be an independent one.
        require(support.dofNumber < model.header.independentDofCount);
    }
}

/// The sizes of the work memory follow from the control data, which may have been edited since KV1 ran.
void DeriveWorkSizes(ModelHeader& header) {
    Require(!header.HasStaticLoads() || header.loadVectorPart == header.memberCounts.LoadVectorPart());
    // Added up in 64 bits, so that a total beyond 2,147,483,647 words is seen here and reported as
    // `InsufficientMemory` instead of wrapping in the 32-bit header fields below.
    const std::int64_t floats = ComputeSingleWorkSize(header);
    const std::int64_t doubles = ComputeDoubleWorkSize(header);
    Require(std::in_range<std::int32_t>(std::max(floats + InputBufferWords(header), doubles)),
            Kv2Message::InsufficientMemory);
    header.singleWords = static_cast<std::int32_t>(floats);
    header.doubleWords = static_cast<std::int32_t>(doubles);
    header.floorStoryLayout = ComputeFloorStoryLayout(header);
}

}  // namespace

void RequireRead(const DataFileResult& result, const std::string& path, const RunLog& log) {
    if (result.status == DataFileStatus::CannotOpen) {
        log.ToCallback(MessageText(Kv2Message::CannotOpenDataFile) + path);
        throw RunError(Kv2Message::CannotOpenDataFile);
    }
    Require(static_cast<bool>(result));
}

void ReadRunModel(const std::string& path, const ModelHeader* callerHeader, Model& model, const RunLog& log) {
    ModelHeader stored;
    // The run ends by storing its state in the data file: one that could not do so need not begin, nor empty the
    // results of the run that the file holds.
    const bool replaceable = IsWritable(path) && ReplacementFile(path).IsOpen();
    RequireRead(replaceable ? ReadDataFileHeader(path, stored) : DataFileResult{DataFileStatus::CannotOpen}, path, log);
    const ModelHeader& header = callerHeader != nullptr ? *callerHeader : stored;
    // Exactly one analysis kind may be set: with none or two, the choices made by kind further on
    // would be ambiguous.
    Require(header.Has(StatusFlag::Kv1Completed) &&
            std::has_single_bit((header.analysisWord & AnalysisFlag::Kinds).ToWord()));
    const DataFileKind kind = RunFileKind(header);
    RequireRead(ReadDataFile(path, model, kind), path, log);

    // Reading the body also filled the model's header, so the header chosen above is put back
    // before anything is counted or checked.
    model.header = header;
    kind == DataFileKind::Project ? UpdateCounts(model) : UpdateDataBlockCounts(model.header, model);
    Require(!FindHeaderFault(model.header) && !FindAnalysisFault(model.header, model));
    CheckDofFlags(model);
    DeriveWorkSizes(model.header);

    const bool lacksSupportAcceleration = header.HasSupportInput() && !header.HasInput(InputFile::RA);
    Require(!(lacksSupportAcceleration && header.Has(ComponentKind::MassDamper)), Kv2Message::MassDamperNeedsRaInput);
}

}  // namespace kovra::kv2
