#include "main/app/modules.h"

#include <utility>

#include "formats/model_header.h"
#include "formats/results/output_instructions.h"
#include "main/app/prepared_record.h"
#include "main/app/run_progress.h"
#include "platform/clock.h"
#include "platform/module.h"

namespace kovra::app {
namespace {

/// The time for which a module runs. Its callback has no argument but the text, so it finds the program here.
class ModuleRun {
public:
    explicit ModuleRun(CKovraApp& app) : outer_(std::exchange(running_, &app)) { app.windows.SetModuleRunning(true); }
    ~ModuleRun() {
        running_->windows.SetModuleRunning(false);
        running_ = outer_;
        progress_ = outerProgress_;
    }
    ModuleRun(const ModuleRun&) = delete;
    ModuleRun& operator=(const ModuleRun&) = delete;

    static void Report(const char* text) {
        running_->ReportMessage(progress_ ? progress_->Shown(text, TickCount()) : std::string(text));
    }

    /// The progress lines of this run are shown with how far it has come.
    void FollowProgress(const RunProgress& progress) { progress_ = &progress; }

private:
    static inline CKovraApp* running_ = nullptr;
    static inline const RunProgress* progress_ = nullptr;
    CKovraApp* outer_;
    const RunProgress* outerProgress_ = std::exchange(progress_, nullptr);
};

template <typename Entry>
bool Load(CKovraApp& app, ModuleName module, Entry& entry) {
    if (!entry) entry = LoadModuleEntry<Entry>(module.file, module.entry);
    if (!entry) app.prompter.Tell("Cannot load the " + std::string(module.file), ui::Icon::Information);
    return entry != nullptr;
}

bool RunKv3(CKovraApp& app, const char* instructions, Kv3Mode mode) {
    const ModuleRun run(app);
    const Model& model = app.store.model;
    return app.modules.kv3Entry(app.GetRunBaseName().c_str(), run.Report, &model.header, &model, instructions,
                                static_cast<int>(mode)) == 0;
}

}  // namespace

bool LoadModules(CKovraApp& app) {
    ModuleEntries& entries = app.modules;
    return Load(app, kKv1Module, entries.kv1Entry) && Load(app, kKv2Module, entries.kv2Entry) &&
           Load(app, kKv3Module, entries.kv3Entry);
}

Kv1Outcome CallKv1(CKovraApp& app) {
    constexpr int kIncomplete = 9;
    const ModuleRun run(app);
    Model& model = app.store.model;
    const int result =
        app.modules.kv1Entry(app.projectPath.c_str(), run.Report, &model.header, &model, &app.store.Table());
    if (result == 0) return Kv1Outcome::Completed;
    // KV1 also ends a run as incomplete before it has prepared anything; then it hands back no model.
    const bool prepared = result == kIncomplete && model.header.Has(StatusFlag::PreparedData);
    return prepared ? Kv1Outcome::Incomplete : Kv1Outcome::Failed;
}

bool CallKv2(CKovraApp& app, const OutputStepList* outputSteps) {
    app.windows.CloseChildWindows();
    app.ResetGraphicWindows();
    ModuleRun run(app);
    Model& model = app.store.model;
    // Only a time history knows its last step before it runs.
    const RunProgress progress(model.header.currentStep, model.header.stepTotal, TickCount());
    if (model.header.IsTimeHistory()) run.FollowProgress(progress);
    const bool ended =
        app.modules.kv2Entry(app.GetRunBaseName().c_str(), run.Report, &model.header, &model, &app.store.Table(),
                             app.runOptions.ToWord(), outputSteps ? outputSteps->data() : nullptr) == 0;
    RecordRunResults(app);
    return ended;
}

bool CallKv3(CKovraApp& app) {
    return RunKv3(app, nullptr, Kv3Mode::Text);
}

bool CallKv3(CKovraApp& app, const std::string& instructions) {
    return RunKv3(app, instructions.c_str(), Kv3Mode::Binary);
}

}  // namespace kovra::app
