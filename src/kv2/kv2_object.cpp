/*
 * Takes one run from the entry's arguments to its stored outcome. RunKv2 packs the arguments into
 * a request, and Kv2Object reads the data file into its model, lays out the Engine on it, opens
 * the result files and runs either the load combinations or the step-by-step driver. Failures in
 * loading and analysis are thrown as far as Guarded, which makes them messages. TerminateRun then
 * closes the results, writes the outcome into the data file and, when that has worked, hands the
 * state to a caller who gave a header. The Engine is built on model_, so the model must be read
 * first.
 */
#include "kv2/kv2_object.h"

#include <algorithm>
#include <bit>
#include <new>
#include <utility>

#include "kv2/analysis/analysis_driver.h"
#include "kv2/analysis/hd_rebuild.h"
#include "kv2/analysis/load_combination.h"
#include "kv2/analysis/run_loader.h"
#include "kv2/analysis/run_report.h"
#include "platform/clock.h"
#include "shared/hysteresis/state_manager.h"
#include "shared/text/path_parts.h"

namespace kovra::kv2 {
namespace {

constexpr std::string_view kBanner = "\nKOVRA KV2: nonlinear static and dynamic analysis of building structures";

/// Runs `work`, and turns what it throws into the message that ends the run.
template <typename Work>
Kv2Message Guarded(Work&& work) {
    // std::bad_alloc has to be caught before std::exception, its base, or a lack of memory would
    // be told as an incorrect data file.
    try {
        return work();
    } catch (const RunError& error) {
        return error.Message();
    } catch (const std::bad_alloc&) {
        return Kv2Message::InsufficientMemory;
    } catch (const std::exception&) {
        // An index or an offset of the data led outside its block.
        return Kv2Message::IncorrectDataFile;
    }
}

/// The loading failures that name a file have been reported with it.
bool HasBeenReported(Kv2Message failure) {
    return failure == Kv2Message::AlreadyReported || failure == Kv2Message::CannotOpenDataFile ||
           failure == Kv2Message::CannotOpenOutputFile;
}

// DisplacementLimit is not counted here, since it is a success for push runs alone; TerminateRun
// decides that from the header.
bool IsSuccess(Kv2Message end) {
    return end == Kv2Message::NormalEnd || end == Kv2Message::StoppedByUser;
}

}  // namespace

/// All that is laid out from the model once that has been read.
struct Kv2Object::Engine {
    // Members are initialised in the order of their declaration: the assembler and the solver need
    // the matrices in memory, and run is put together from the others, so it stays last.
    Engine(Model& model, RunLog& log, Kv2Options options)
        : memory(model),
          dofs(model),
          assembler(model, dofs, memory.matrices),
          solver(model, memory.matrices, log),
          input(model, memory.inputValues),
          run{{model, hysteresis, dofs, assembler, log, memory.vectors, memory.memberForces},
              memory,
              solver,
              groups,
              options} {
        const ModelHeader& header = model.header;
        // Other kinds of run leave committedStates empty, and Prepare and the driver then receive
        // it so.
        if (header.IsStepByStep() && header.IsNonlinear() && header.iterationLimit != 0)
            committedStates = model.hdStates;
        hysteresis.Attach(model.hdTable, model.hdStates);
        const auto trace = [&log](std::string_view text) { log.HdMessageCallback(text); };
        if (!hysteresis.Prepare(trace, committedStates, header.msSteps)) throw RunError(Kv2Message::InsufficientMemory);
        // Rollback is switched off for fixed loads, and for monotonic loading unless it follows a
        // cyclic event.
        hysteresis.SetNoRollback(header.IsFixedLoad() ||
                                 (header.IsMonotonic() && !header.Has(StatusFlag::AfterCyclicEvent)));
        // The groups are made from run, so they can be filled only once it is complete; by now the
        // hysteresis states are attached and prepared as well.
        groups = MakeElementGroups(run);
    }

    WorkMemory memory;
    DofMap dofs;
    SkylineAssembler assembler;
    LduSolver solver;
    InputRecords input;
    Bytes committedStates;
    HdStateManager hysteresis;
    ElementGroups groups;
    RunContext run;
};

int RunKv2(const char* runName, ReportMessage callback, ModelHeader* header, ModelBuffer* dataBlock,
           const MT_table* table, std::uint32_t options, const std::uint32_t* outputSteps) {
    // The callback is optional; without one, the returned code alone tells the failure.
    const auto tell = [callback](const char* text, Kv2Message result) {
        if (callback != nullptr) callback(text);
        return static_cast<int>(result);
    };
    if (runName == nullptr || *runName == '\0') {
        return tell("\nKOVRA BDF-filename is required!", Kv2Message::CannotOpenDataFile);
    }
    try {
        // The extension is dropped because each file of the run adds its own to this base path.
        Kv2Request request{std::string(StripExtension(runName)), SinkTo(callback), header, dataBlock, table,
                           Kv2Options::FromWord(options)};
        // A caller who passes steps must supply as many words as the request's array holds, for
        // that many are read.
        if (outputSteps != nullptr) std::copy_n(outputSteps, request.outputSteps.size(), request.outputSteps.begin());
        // Run turns failures of loading and analysis into messages itself. What reaches the
        // handler below was thrown while the request or the object was built, or while the run was
        // being closed.
        return static_cast<int>(std::make_unique<Kv2Object>(std::move(request))->Run());
    } catch (const std::exception&) {
        return tell("\nFailed to create KV2 object!", Kv2Message::InsufficientMemory);
    }
}

// The sinks look up their files at each call, so log and report can be made before those are
// opened. They capture `this`, so the object must not move.
Kv2Object::Kv2Object(Kv2Request request)
    : request_(std::move(request)),
      log_(
          model_, [this](std::string_view text) { messageFile_.WriteText(text); }, request_.callback),
      report_(model_.header, [this](std::string_view text) { return reportFile_.WriteText(text); }) {}

// Defined here because deleting engine_ needs the complete Engine, which the header does not have.
Kv2Object::~Kv2Object() = default;

Kv2Message Kv2Object::Run() {
    // A run that fails to load does not reach TerminateRun, so its data file is not written back.
    // A failed analysis does, and leaves its status there.
    const Kv2Message loaded = Guarded([this] {
        ReadBdfAndInitialize();
        return Kv2Message::NormalEnd;
    });
    if (loaded == Kv2Message::NormalEnd) return TerminateRun(Guarded([this] { return RunAnalysis(); }));
    if (!HasBeenReported(loaded)) log_.ToCallback(Kv2MessageTable(loaded));
    return loaded;
}

std::string Kv2Object::DataPath() const {
    return DataFilePath(request_.basePath);
}

void Kv2Object::ReadBdfAndInitialize() {
    log_.ToCallback(kBanner);
    log_.ToCallback("\nReading KOVRA BDF-file and initializing memory ......");
    ReadRunModel(DataPath(), request_.header, model_, log_);
    ModelHeader& header = model_.header;
    // These marks belong to an earlier run and must be gone before the Engine is built on the
    // header.
    header.analysisWord.Clear({AnalysisFlag::FormDamping, AnalysisFlag::RunMark});
    header.brfKindWord = 0;
    if (request_.header == nullptr && header.IsPushover() && !header.IsRestartable()) {
        // The speed value rises by the number of option bits that are set: none adds 0, two add 2.
        // A restart is left out, as it goes on with the value it was stored with.
        header.pushoverSpeed += std::popcount((request_.options & Kv2Option::SlowerPushover).ToWord());
    }

    engine_ = std::make_unique<Engine>(model_, log_, request_.options);
    messageFile_ = OpenOutput(".TMF", File::Mode::Append);
    if (!header.IsFixedLoad()) ReadStartingState();
    OpenResultFiles();
}

// The state comes from one of three places: the run's own file on a restart, the end of the base
// event, or else the starting loads. A restart is tested first, so an event that was stopped
// resumes its own state and does not begin again from its base.
void Kv2Object::ReadStartingState() {
    const ModelHeader& header = model_.header;
    if (header.IsRestartable()) {
        RunState state;
        RequireRead(ReadRestartState(DataPath(), RunFileKind(header), state), DataPath(), log_);
        TakeRestartState(engine_->memory, state);
    } else if (header.ContinuesEvent()) {
        ReadBaseEvent();
    } else {
        ReadStartingLoads(engine_->run, Project());
    }
    AbortOnFailure(engine_->input.Open(log_));
    // A restart has its input opened but not started, because it takes up a stored state.
    if (!header.IsRestartable()) engine_->input.Start();
}

void Kv2Object::ReadBaseEvent() {
    // The base event's file shares the base path without the event suffix, and is told apart by
    // its number.
    const std::string path = DataFilePath(StripEventSuffix(request_.basePath), model_.header.baseEventNumber);
    ModelHeader base;
    RunState state;
    RequireRead(ReadDataFileHeader(path, base), path, log_);
    RequireRead(ReadEventEndState(path, state), path, log_);
    TakeEventEndState(engine_->run, base, state);
    // Kept for the driver, which receives these values when RunAnalysis sets it up.
    if (ContinuesMotion(model_.header)) groundAtBaseEvent_ = base.groundValues;
    if (NeedsStoredUnitLoad(model_.header)) ReadUnitLoad(engine_->run, Project());
}

/// The model that has the load vectors and the sections.
const Model& Kv2Object::Project() {
    // A run of a single event is its own project. Otherwise the project's file is read at the
    // first call and kept, so later calls cost nothing and the returned reference stays valid as
    // long as this object.
    if (!model_.header.IsMultiEvent()) return model_;
    if (!project_) {
        const std::string path = DataFilePath(StripEventSuffix(request_.basePath));
        RequireRead(ReadDataFile(path, project_.emplace()), path, log_);
    }
    return *project_;
}

File Kv2Object::OpenOutput(std::string_view extension, File::Mode mode) const {
    const std::string path = request_.basePath + std::string(extension);
    File file(path, mode);
    if (!file.IsOpen()) {
        // The path is told here, where it is known; Run then recognises the message and does not
        // report it again.
        log_.ToCallback(MessageText(Kv2Message::CannotOpenOutputFile) + path);
        throw RunError(Kv2Message::CannotOpenOutputFile);
    }
    return file;
}

/// The old results go only once both files are known to open.
void Kv2Object::OpenResultFiles() {
    const bool withRecords = !request_.options.Has(Kv2Option::NoBinaryResults);
    const auto open = [&](File::Mode mode) {
        reportFile_ = OpenOutput(".TRF", mode);
        if (withRecords) binaryFile_ = OpenOutput(".BRF", mode);
    };
    // Opening to append leaves the contents alone. If the second file fails to open, the first
    // still has its old results.
    open(File::Mode::Append);
    const bool continues = model_.header.IsRestartable() && !model_.header.IsFixedLoad();
    // The lengths are taken before the banner is appended, so that CutResultsBack can take the
    // banner off too.
    if (continues) continuedLengths_.emplace(reportFile_.Size(), binaryFile_.Size());
    if (!continues) open(File::Mode::Create);
    // The banner starts with a line break to part it from earlier text; a new file has none, so
    // the break is dropped.
    report_.Write(continues ? kBanner : kBanner.substr(1));
}

Kv2Message Kv2Object::RunAnalysis() {
    const RunContext& run = engine_->run;
    WriteReportHead(model_.header, Now(), report_);
    // Load combinations take no steps, so they need neither the driver nor the input records.
    if (model_.header.IsFixedLoad()) {
        LoadCombinations(run, report_, binaryFile_).RunLoadCombination();
        WriteClosingSections(model_.header, run.options, Kv2Message::NormalEnd, report_);
        return Kv2Message::NormalEnd;
    }

    DriverSetup setup{request_.outputSteps, engine_->committedStates, groundAtBaseEvent_};
    if (RebuildsHd(model_.header)) {
        // The snapshot is taken as the lambda is made, before the driver starts, so a later
        // rebuild restores the members as they are now and not as the analysis left them.
        setup.reinitializeElements = [this, unloaded = MemberSnapshot(model_)] { ReinitializeElements(unloaded); };
    }
    AnalysisParts parts(run, report_, binaryFile_, engine_->input);
    return AnalysisDriver(parts, std::move(setup)).RunAnalysis();
}

void Kv2Object::ReinitializeElements(const MemberSnapshot& unloaded) {
    const Model& project = Project();
    if (&project != &model_) model_.sectionData = project.sectionData;
    std::unique_ptr<MT_table> carried;
    // The caller's material table is preferred. Without one, a table is filled from the project,
    // and `carried` keeps it alive until the end of this method.
    if (request_.materials == nullptr) {
        carried = std::make_unique<MT_table>();
        project.materialPart.CopyInto(*carried);
    }
    const MT_table& materials = carried ? *carried : *request_.materials;
    // Checked before the rebuild, so that sections which do not fit the table end the run with the
    // members' hysteresis data untouched.
    if (!SectionsFitMaterialTable(model_.sectionData, materials)) throw RunError(Kv2Message::IncorrectDataFile);

    // The order matters: the members get back their earlier values before the states are set up
    // anew, and the loads are read after Clear(), which would otherwise wipe what they put into
    // the working memory.
    RebuildMemberHds(engine_->run, materials);
    unloaded.Restore(model_);
    ReinitializeStates(engine_->run);
    engine_->memory.Clear();
    ReadStartingLoads(engine_->run, project);
}

Kv2Message Kv2Object::TerminateRun(Kv2Message end) {
    const ModelHeader& header = model_.header;
    // For a push run, the displacement limit is the goal; in other runs it remains a failure.
    const bool reachedTarget = end == Kv2Message::DisplacementLimit && header.IsPushKind();
    const bool succeeds = IsSuccess(end) || reachedTarget;
    const bool reportStored = reportFile_.Close();
    const bool recordsStored = !binaryFile_.IsOpen() || binaryFile_.Close();
    // Closing may be what reveals a failed write, so a success stands only if both files closed. A
    // run that failed before keeps its own message.
    if (succeeds && !(reportStored && recordsStored)) end = Kv2Message::OutputError;
    // The text and the status part here: a push run that reached its target closes with the
    // DisplacementLimit message, but is stored and returned as NormalEnd.
    const Kv2Message closing = end;
    if (reachedTarget && end == Kv2Message::DisplacementLimit) end = Kv2Message::NormalEnd;
    const bool endsAsWanted = IsSuccess(end);

    // The closing message is the last line of the message file, and it tells a normal end or a stop only once the
    // data file holds it: a run whose state could not be stored has not ended as it would say. A failure is told
    // whatever became of the data file.
    NoteOutcome(end);
    // This may change `end` to a data file error, whereas endsAsWanted keeps what held before.
    // Together they suppress a closing text that would claim a success which was not stored.
    bool storedBack = StoreOutcome(end);
    const bool ruleError = header.Has(DampingFlag::HysteresisError);
    const std::string_view closingText = storedBack || !endsAsWanted ? Kv2MessageTable(closing) : "";
    const std::string failure = storedBack ? "" : DataFileFailureText();
    // In the message file, the warning of a rule error takes the place of the closing text. The
    // callback gets neither of the two then, just a failure to store.
    log_.ToFile((ruleError ? "\nWarning!! Hysteresis rule error occurred" : std::string(closingText)) + failure);
    if (!messageFile_.Close() && IsSuccess(end)) {
        // `end` can still be a success here only if the data file was written, so that file now
        // tells a success which no longer holds and is written again.
        NoteOutcome(end = Kv2Message::OutputError);
        storedBack = StoreOutcome(end);
        log_.ToCallback(std::string(Kv2MessageTable(end)) + (storedBack ? "" : DataFileFailureText()));
    } else if (const std::string told = (ruleError ? "" : std::string(closingText)) + failure; !told.empty()) {
        log_.ToCallback(told);
    }
    if (request_.header == nullptr) return end;

    log_.ToCallback("\nResults text-format output in " + request_.basePath + ".TRF\nStep information and messages in " +
                    request_.basePath + ".TMF");
    if (header.Has(DampingFlag::MsDamage)) log_.ToCallback("\nWarning!! MS/MSS element damage occurred");
    // The caller keeps the state that the data file holds: the one in which this run ended is not there.
    if (!storedBack) return end;
    *request_.header = header;
    // The cast limits the assignment to the DataBlock part; the header has gone back separately
    // above.
    if (request_.dataBlock != nullptr) static_cast<DataBlock&>(*request_.dataBlock) = model_;
    return end;
}

void Kv2Object::NoteOutcome(Kv2Message end) {
    ModelHeader& header = model_.header;
    // Load combinations leave the step count at 0 and yet have results. A step-by-step run that
    // ends normally at step 0 is marked NoStepRun.
    const bool hasResults = header.currentStep != 0 || header.IsFixedLoad();
    // The earlier outcome is cleared first because this may be called twice in a run, when storing
    // or closing fails after a success was noted.
    header.statusWord.Clear(StatusFlag::Outcome);
    if (end == Kv2Message::NormalEnd) {
        header.statusWord.Set(hasResults ? StatusFlag::Calculated : StatusFlag::NoStepRun);
    } else {
        header.statusWord.Set(end == Kv2Message::StoppedByUser ? StatusFlag::Restartable
                                                               : StatusFlag::TerminatedForError);
    }
    if (header.currentStep != 0) header.statusWord.Set(StatusFlag::StepsRun);
}

/// A data file that could not be written back still holds the state that the run started from, and a run that
/// continues from it again would append its steps a second time.
void Kv2Object::CutResultsBack() const {
    // Lengths exist only for a run that appended to earlier results; other runs have nothing to go
    // back to.
    if (!continuedLengths_) return;
    const auto cut = [this](std::string_view extension, std::int64_t length) {
        if (length < 0) return;  // a file that the run did not write
        const std::string path = request_.basePath + std::string(extension);
        File file(path, File::Mode::Update);
        // TerminateRun has closed both result files by now, so they are opened again by path. A
        // cut that fails is told but changes nothing else, as the run already counts as failed.
        if (!(file.Seek(length) && file.Truncate() && file.Close())) {
            log_.ToCallback(MessageText(Kv2Message::CannotOpenOutputFile) + path);
        }
    };
    cut(".TRF", continuedLengths_->first);
    cut(".BRF", continuedLengths_->second);
}

/// Writes the outcome back into the data file; when it cannot, the run has failed, and what it appended to its
/// results goes again.
bool Kv2Object::StoreOutcome(Kv2Message& end) {
    if (WriteBack(end)) return true;
    // A run that had already failed keeps its first failure, which says more about its end than
    // the data file does.
    if (IsSuccess(end)) NoteOutcome(end = Kv2Message::DataFileAccessError);
    CutResultsBack();
    return false;
}

std::string Kv2Object::DataFileFailureText() const {
    return std::string(Kv2MessageTable(Kv2Message::DataFileAccessError)) + ": " + DataPath();
}

bool Kv2Object::WriteBack(Kv2Message end) {
    std::optional<RunState> tail;
    // A stop is tested first, so a stopped event stores what a restart needs. An event that ended
    // otherwise stores its end state, from which ReadBaseEvent can start a later event; other runs
    // store no tail.
    if (end == Kv2Message::StoppedByUser) {
        tail = RestartStateOf(engine_->memory);
    } else if (model_.header.IsMultiEvent()) {
        tail = EventEndStateOf(engine_->memory);
    }
    // The options hold a pointer to the tail, which must therefore live until the write has
    // returned.
    return static_cast<bool>(
        WriteDataFile(DataPath(), model_, {.kind = RunFileKind(model_.header), .tail = tail ? &*tail : nullptr}));
}

}  // namespace kovra::kv2
