// generated_frame FLOORS X_FRAMES Y_FRAMES FILE.DAT
// Writes the source data file of the frame that File New generates with these numbers, for timing whole runs of
// kvrun on it: the program's own File New and Save As write it, with the current folder as the working folder. Run
// it in the folder that holds the ground motions (EQ/), as the generator looks for them there, and run kvrun there
// too: the frame's sections name the materials of that folder's Kovra_Material.TBL, which File New writes with the
// default table when the folder has none.

#include <fmt/format.h>

#include <cstdlib>
#include <string>

#include "main/app/kovra_app.h"
#include "main/app/model_files.h"
#include "main/app/project_windows.h"
#include "main/app/source_files.h"
#include "main/model/frame_generator.h"
#include "platform/paths.h"
#include "ui/prompter.h"

namespace kovra {
namespace {

/// Says yes to what File New and Save As ask, names the file to write, and prints what they tell.
class Answers final : public ui::Prompter {
public:
    explicit Answers(std::string path) : path_(std::move(path)) {}

    ui::Answer Ask(const ui::Question& question) override {
        switch (question.buttons) {
            case ui::Buttons::Ok: fmt::print(stderr, "{}\n", question.text); return ui::Answer::Ok;
            case ui::Buttons::RetryCancel: fmt::print(stderr, "{}\n", question.text); return ui::Answer::Cancel;
            case ui::Buttons::OkCancel: return ui::Answer::Ok;
            case ui::Buttons::YesNo:
            case ui::Buttons::YesNoCancel: return ui::Answer::Yes;
        }
        return ui::Answer::Cancel;
    }
    std::optional<std::string> ChooseFile(const ui::FileChoice&) override { return path_; }
    std::vector<std::string> ChooseFiles(const ui::FileChoice&) override { return {path_}; }
    void Beep(ui::Sound) override {}

private:
    std::string path_;
};

/// File New and Save As open no window.
class NoWindows final : public app::ProjectWindows {
public:
    void UpdateTitle() override {}
    void CloseChildWindows() override {}
    void CloseGraphicWindows() override {}
    void SetModuleRunning(bool) override {}
    bool AskRunOptions(app::RunForm) override { return false; }
    bool AskTextOutput() override { return false; }
    bool EditEvents() override { return false; }
    bool AskFrameParameters() override { return true; }
    bool AskImportSettings() override { return false; }
    std::optional<std::string> AskFileToList() override { return std::nullopt; }
};

}  // namespace
}  // namespace kovra

int main(int argc, char** argv) {
    using namespace kovra;
    if (argc != 5) {
        fmt::print(stderr, "usage: generated_frame FLOORS X_FRAMES Y_FRAMES FILE.DAT\n");
        return 64;
    }
    Answers answers(AbsolutePath(argv[4]));
    NoWindows windows;
    app::CKovraApp app(answers, windows);
    app.workFolder = CurrentFolder();
    GeneratorParams& params = app.settings.generatorParams;
    params.floors = static_cast<std::uint32_t>(std::atoi(argv[1]));
    params.xFrames = static_cast<std::uint32_t>(std::atoi(argv[2]));
    params.yFrames = static_cast<std::uint32_t>(std::atoi(argv[3]));
    params.units = app::kFrameModelUnits;
    const bool written = app::GenerateFrameModel(app) && app::SaveSourceDataAs(app);
    for (const std::string& line : app.messageText.Lines()) fmt::print("{}\n", line);
    return written ? 0 : 1;
}
