/*
 * Writes the text tables of the results report and appends records to the binary results file.
 * Each table method builds a short-lived TableText over the report, hands it with the run to a
 * free function that produces the rows, and lets the destructor flush what is left. Each record
 * method derives a head from the model header, has the payload filled, and passes both to Append,
 * which stores the head back in the header before writing. A mode record may leave its damping
 * factors open; the offset kept for them ties WriteModeRecord to the later
 * WriteModeDampingFactors.
 */
#include "kv2/output/results_writer.h"

#include <algorithm>

#include "formats/results/element_rows.h"
#include "kv2/output/binary_records.h"
#include "kv2/output/report_tables.h"

namespace kovra::kv2 {
namespace {

// The entries stand in the order of the stage values. The last stage has an empty set, so its
// records carry no sub-kind of stage.
Flags<ResultSubKind> SubKindOf(RunStage stage) {
    constexpr EnumArray<RunStage, Flags<ResultSubKind>, 4> kSubKinds{
        {{ResultSubKind::Unloaded, ResultSubKind::BeforeSteps, ResultSubKind::AfterSteps, {}}}};
    return kSubKinds[stage];
}

Flags<StatusFlag> ModesWrittenFlag(RunStage stage) {
    constexpr EnumArray<RunStage, Flags<StatusFlag>, 4> kFlags{
        {{StatusFlag::ModesOfStage0, StatusFlag::ModesOfStage1, StatusFlag::ModesOfStage2, {}}}};
    return kFlags[stage];
}

Kv2Message ResultOf(bool written) {
    return written ? Kv2Message::NormalEnd : Kv2Message::OutputError;
}

}  // namespace

ResultsWriter::ResultsWriter(const RunContext& run, ReportFile& report, File& binaryFile)
    : run_(run), report_(report), binaryFile_(binaryFile) {
    // Readers find their way through the records by these words, so they must be those of this very run.
    ModelHeader& header = run_.model.header;
    header.brfKindWord = 0;
    // A fixed-load run keeps the sizes and the layout that its header already holds.
    if (header.IsFixedLoad()) return;
    header.outputSizes = ComputeOutputSizes(run_.model);
    header.floorStoryLayout = ComputeFloorStoryLayout(header);
}

void ResultsWriter::WriteElements(TableView view, Ductilities ductilities) {
    // The node and story methods do not restart the tables; theirs take whatever number the report
    // gives next.
    report_.RestartTables();
    TableText text(report_);
    WriteElementTables(run_, view, ductilities == Ductilities::Write, text);
}

void ResultsWriter::WriteElementResults(Ductilities ductilities) {
    WriteElements(TableView::Step, ductilities);
}

void ResultsWriter::WriteElementExtremes(Ductilities ductilities) {
    WriteElements(TableView::Extreme, ductilities);
}

void ResultsWriter::WriteElementMaxMin(Ductilities ductilities) {
    WriteElements(TableView::MaxMin, ductilities);
}

void ResultsWriter::WriteNodeResults(bool flag) {
    StepNodeValues values = StepNodeValues::Current;
    // What `flag` does depends on the analysis. With a fixed load, false cuts the output down to
    // the reactions. In a monotonic run, true replaces the current values by the extremes. In
    // other runs it has no effect.
    if (run_.Header().IsFixedLoad()) {
        if (!flag) values = StepNodeValues::ReactionsOnly;
    } else if (flag && run_.Header().IsMonotonic()) {
        values = StepNodeValues::MonotonicExtremes;
    }
    TableText text(report_);
    WriteStepNodeTables(run_, values, text);
}

void ResultsWriter::WriteNodeExtremes() {
    TableText text(report_);
    WritePeakNodeTables(run_, TableView::Extreme, text);
}

void ResultsWriter::WriteNodeMaxMin() {
    TableText text(report_);
    WritePeakNodeTables(run_, TableView::MaxMin, text);
}

void ResultsWriter::WriteStories(void (*write)(const RunContext&, TableText&)) {
    // Leaves before a TableText exists, so a model without floors uses up no table number.
    if (run_.Header().floorCount == 0) return;
    TableText text(report_);
    write(run_, text);
}

void ResultsWriter::WriteStoryResults() {
    WriteStories(WriteStepStoryTables);
}

void ResultsWriter::WriteStoryShearComponents() {
    WriteStories(WriteStepComponentTable);
}

void ResultsWriter::WriteStoryExtremes() {
    WriteStories(WriteExtremeStoryTables);
}

void ResultsWriter::WriteStoryMaxMin() {
    WriteStories(WriteMaxMinStoryTables);
}

void ResultsWriter::WriteDamageReport() {
    TableText text(report_);
    WriteDamageLines(run_, text);
}

ResultRecord ResultsWriter::NextRecord(ResultRecordKind kind, Flags<ResultSubKind> subKind) const {
    // The head follows from the header as it stands, which holds what Append stored for the record
    // before. A record must therefore be appended before the next one is made.
    return {run_.Header(), ResultRecordHead::Next(run_.Header(), kind, subKind)};
}

bool ResultsWriter::Append(ResultRecord& record) {
    // The header takes over the head before anything is written, so it has moved on even when the
    // write then fails.
    record.Head().StoreIn(run_.model.header);
    // The parts must go out in this order, and the first failure stops the chain. Success means
    // that head, payload and flush all went through.
    return binaryFile_.WriteRecord(record.Head()) && binaryFile_.WriteBytes(record.Payload()) && binaryFile_.Flush();
}

Kv2Message ResultsWriter::WriteStepRecord(StepRecordKind kind) {
    // A file that is not open means that no records are wanted, so this counts as success, as in
    // the other record methods.
    if (!binaryFile_.IsOpen()) return Kv2Message::NormalEnd;
    const ResultRecordKind recordKind = kind == StepRecordKind::Step ? ResultRecordKind::Step : ResultRecordKind::Peak;
    StepRecord& kept = kind == StepRecordKind::Step ? stepRecord_ : peakRecord_;
    // Taken afresh at each call, also for a kept record, because each appended record changes the
    // header from which it is derived.
    const ResultRecordHead head = ResultRecordHead::Next(run_.Header(), recordKind, {});
    if (kept.record) {
        kept.record->Renew(run_.Header(), head);
    } else {
        kept.record.emplace(run_.Header(), head);
        // Worked out once, together with the record, and used again for as long as the record is
        // kept. Step and peak records have separate lists because the DOFs depend on the record
        // kind.
        kept.dofs = RecordDofs(run_.model, recordKind);
    }
    FillStepRecord(run_, kept.dofs, *kept.record);
    return ResultOf(Append(*kept.record));
}

Kv2Message ResultsWriter::WriteExtremeRecords() {
    if (!binaryFile_.IsOpen()) return Kv2Message::NormalEnd;
    const auto write = [&](ResultRecordKind kind) {
        ResultRecord record = NextRecord(kind);
        FillExtremeRecord(run_, record);
        return Append(record);
    };
    // The second record is made inside the condition, after the first has been appended, so its
    // head follows on from the first. A failed first record skips the second, and a monotonic run
    // has no MaxMin record.
    return ResultOf(write(ResultRecordKind::Extreme) &&
                    (run_.Header().IsMonotonic() || write(ResultRecordKind::MaxMin)));
}

Kv2Message ResultsWriter::WriteModeRecord(RunStage stage, const ModeExtractor& modes) {
    ModelHeader& header = run_.model.header;
    // Modes during the steps are written only on request; those of the other stages need no flag.
    const bool wanted = stage != RunStage::DuringSteps || header.Has(AnalysisFlag::ModesInTimeHistory);
    if (!binaryFile_.IsOpen() || !wanted) return Kv2Message::NormalEnd;

    const bool withFactors =
        stage == RunStage::BeforeSteps && header.Has(AnalysisFlag::FormDamping) && header.Has(DampingFlag::ModeDamping);
    Flags<ResultSubKind> subKind = SubKindOf(stage);
    subKind.Set(ResultSubKind::WithDampingFactors, withFactors);
    // The sub-kind goes into the head, so the flag for the factors has to be set before this line.
    ResultRecord record = NextRecord(ResultRecordKind::Modes, subKind);
    FillModeRecord(modes, record);
    if (!Append(record)) return Kv2Message::OutputError;

    // The record is whole even if the run ends before it has the factors; they overwrite its last words.
    if (withFactors) dampingFactorsOffset_ = binaryFile_.Tell() - std::int64_t{sizeof(float)} * header.modeCount;
    // Reached only after a successful Append, so the status does not claim a stage whose record
    // failed.
    header.statusWord.Set(ModesWrittenFlag(stage));
    return Kv2Message::NormalEnd;
}

Kv2Message ResultsWriter::WriteModeDampingFactors(std::span<const float> factors) {
    // The offset serves one call. The exchange empties it, so a second call, or one without a
    // waiting mode record, writes nothing and succeeds.
    const std::optional<std::int64_t> offset = std::exchange(dampingFactorsOffset_, std::nullopt);
    if (!offset) return Kv2Message::NormalEnd;
    // Surplus factors are cut off, as they would run past the end of the record. With 5 modes the
    // offset lies 20 bytes before the end; 3 factors overwrite the first 12 of these, and the last
    // 8 keep what the record already had there.
    factors = factors.first(std::min<std::size_t>(factors.size(), run_.Header().modeCount));
    // The position must go back to the end of the file, or the next Append would write over the
    // records that follow this point.
    return ResultOf(binaryFile_.Seek(*offset) && binaryFile_.WriteRecords(factors) && binaryFile_.SeekToEnd() &&
                    binaryFile_.Flush());
}

Kv2Message ResultsWriter::WriteEccentricityRecord(RunStage stage, std::span<const float> values) {
    if (!binaryFile_.IsOpen()) return Kv2Message::NormalEnd;
    ResultRecord record = NextRecord(ResultRecordKind::Eccentricity, SubKindOf(stage));
    FillEccentricityRecord(run_, values, record);
    if (!Append(record)) return Kv2Message::OutputError;
    // As with the modes, the status is set only once the record has been written.
    run_.model.header.statusWord.Set(StatusFlag::EccentricityWritten);
    return Kv2Message::NormalEnd;
}

}  // namespace kovra::kv2
