#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "formats/kv2_options.h"
#include "formats/material_table.h"
#include "formats/model.h"
#include "kv2/state/report_file.h"
#include "kv2/state/run_log.h"
#include "platform/file.h"

namespace kovra::kv2 {

class MemberSnapshot;

/// The body of `KV2_entry` (formats/module_entries.h). Throws nothing.
int RunKv2(const char* runName, ReportMessage callback, ModelHeader* header, ModelBuffer* dataBlock,
           const MT_table* table, std::uint32_t options, const std::uint32_t* outputSteps);

/// What the caller asks for, and what it lends for the length of the run.
struct Kv2Request {
    std::string basePath;  ///< of the project, or of one of its events
    MessageSink callback = [](std::string_view) {};
    /// Null, or the header to run with. It and `dataBlock` receive the state in which the run ends, once the data
    /// file holds it.
    ModelHeader* header = nullptr;
    ModelBuffer* dataBlock = nullptr;
    const MT_table* materials = nullptr;
    Kv2Options options{};
    OutputStepList outputSteps{};
};

/// One run: it owns the model, the work memory and the files, and hands them to the analysis.
class Kv2Object {
public:
    explicit Kv2Object(Kv2Request request);
    ~Kv2Object();

    /// Loads, analyses and terminates. Returns the message that ended the run.
    Kv2Message Run();

private:
    struct Engine;

    void ReadBdfAndInitialize();
    void ReadStartingState();
    void ReadBaseEvent();
    const Model& Project();
    File OpenOutput(std::string_view extension, File::Mode mode) const;
    void OpenResultFiles();
    Kv2Message RunAnalysis();
    void ReinitializeElements(const MemberSnapshot& unloaded);
    Kv2Message TerminateRun(Kv2Message end);
    bool StoreOutcome(Kv2Message& end);
    std::string DataFileFailureText() const;
    void NoteOutcome(Kv2Message end);
    bool WriteBack(Kv2Message end);
    void CutResultsBack() const;
    std::string DataPath() const;

    Kv2Request request_;
    Model model_;
    std::optional<Model> project_;  ///< of an event, once it has been needed
    DofArray<float> groundAtBaseEvent_{};
    File messageFile_;
    File reportFile_;
    File binaryFile_;
    /// Of the report and the binary results, when the run continues a stopped one: where its stored state ends them.
    std::optional<std::pair<std::int64_t, std::int64_t>> continuedLengths_;
    RunLog log_;
    ReportFile report_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace kovra::kv2
