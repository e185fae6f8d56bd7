#include "main/main_window/result_commands.h"

#include <optional>

#include "main/app/runs.h"
#include "main/main_window/command_table.h"
#include "main/results/result_kinds.h"

namespace kovra::app {
namespace {

using enum OutputFlag;

/// The output options lack what the window shows. After a run of KV2 the user decides whether it runs again, and has
/// agreed then to give up what it left.
std::optional<Replacing> ChangeOutput(CKovraApp& app, const std::string& question, Flags<OutputFlag> dropped,
                                      Flags<OutputFlag> added) {
    const bool asked = app.Header().HasKv2Run();
    if (asked && !app.prompter.Confirm(question)) return std::nullopt;
    app.Header().outputWord.Clear(dropped);
    app.Header().outputWord.Set(added);
    app.MarkEventChanged();
    return asked ? Replacing::Agreed : Replacing::Ask;
}

/// KV2 runs unless it has, or unless its last run, which ended before the steps, left what `hasResults` looks for:
/// a new run would only repeat that.
bool PrepareResults(CKovraApp& app, bool (*hasResults)(const ModelHeader&)) {
    if (!CheckDataBeforeRun(app, Needs::PreparedData)) return false;
    return hasResults(app.Header()) || CheckDataBeforeRun(app, Needs::Results);
}

}  // namespace

std::optional<std::string> View3DRefusal(const ModelHeader& header, View3DFlag mode) {
    if (header.modelSize != std::array<float, 3>{}) return std::nullopt;
    const char* view = mode == View3DFlag::FrameMode       ? "Cannot show 3D frame."
                       : mode == View3DFlag::ModeShapeMode ? "Cannot show the mode in 3D frame."
                                                           : "Cannot show the deformation in 3D frame.";
    return std::string("The structural model has no dimension.\n") + view;
}

bool PrepareDeformation(CKovraApp& app) {
    Flags<View3DFlag>& view = app.settings.view3dSettings.flags;
    if (view.Has(View3DFlag::DeformationPrepared)) return true;
    std::optional<Replacing> replacing = Replacing::Ask;
    if (!app.Header().outputWord.Has({Displacement, AllNodes})) {
        replacing = ChangeOutput(app,
                                 "Results not available for 3D deformation/animation!\nDo you want to run program KV2 "
                                 "to calculate for the results?",
                                 Supernodes, {Damage, AllNodes, Displacement});
    }
    if (!replacing || !CheckDataBeforeRun(app, Needs::Results, *replacing)) return false;
    view.Set(View3DFlag::DeformationPrepared);
    return true;
}

bool PrepareModeShapes(CKovraApp& app) {
    Flags<View3DFlag>& view = app.settings.view3dSettings.flags;
    if (view.Has(View3DFlag::ModesPrepared)) return true;
    app.runOptions.Set(Kv2Option::ModesBeforeSteps);
    if (!PrepareResults(app, [](const ModelHeader& header) { return header.Has(StatusFlag::NoStepRun); })) return false;
    if (!HasModeRecords(app.Header())) {
        app.prompter.Tell("No available results for 3D Mode shape view");
        return false;
    }
    view.Set(View3DFlag::ModesPrepared);
    return true;
}

bool PrepareResultText(CKovraApp& app) {
    return PrepareResults(app, HasStaticRunResults);
}

bool PrepareNodeGraph(CKovraApp& app, DataKind kind) {
    const ModelHeader& header = app.Header();
    const bool isNode = kind == DataKind::Node;
    const bool lacksMotion = !header.outputWord.HasAny({Displacement, Acceleration, Velocity});
    const bool lacksNodes = isNode && !header.outputWord.Has(AllNodes) && header.outputNodeDofCount == 0;
    std::optional<Replacing> replacing = Replacing::Ask;
    if (lacksMotion || lacksNodes) {
        const char* subject = isNode ? "Structural node" : "Supernode";
        // A graph of structural nodes needs them in the output, whether or not the supernodes were all there was.
        Flags<OutputFlag> added{Displacement, Acceleration, Velocity, Reactions};
        if (lacksNodes) added.Set(AllNodes);
        const std::string question =
            std::string(subject) + " results not available!\nDo you want to run program KV2 for the results?";
        replacing = ChangeOutput(app, question, lacksNodes ? Supernodes : Flags<OutputFlag>{}, added);
    }
    return replacing && CheckDataBeforeRun(app, Needs::Results, *replacing);
}

bool PrepareMovedItems(CKovraApp& app, DataKindBits shown) {
    return !app.movedSinceResults.HasAny(shown) || CheckDataBeforeRun(app, Needs::Results);
}

}  // namespace kovra::app
