#include "main/app/kovra_app.h"

#include <fmt/format.h>

#include <algorithm>

namespace kovra::app {
namespace {

void BeepFor(std::string_view text, ui::Prompter& prompter) {
    const auto mentions = [text](std::string_view word) { return text.find(word) != std::string_view::npos; };
    if (mentions("Failed")) {
        prompter.Beep(ui::Sound::Error);
    } else if (std::ranges::any_of(std::array{"error", "Error", "warning", "Warning"}, mentions)) {
        prompter.Beep(ui::Sound::Warning);
    }
}

}  // namespace

std::string CKovraApp::Title() const {
    if (!IsNamed()) return "KOVRA [new]";
    return currentEvent == 0 ? "KOVRA " + projectPath : fmt::format("KOVRA {} [Event {}]", projectPath, currentEvent);
}

std::string CKovraApp::GetRunBaseName(std::string_view fileName) const {
    const std::string name = Header().IsMultiEvent() ? fmt::format("{}_E{}", projectPath, currentEvent) : projectPath;
    return fileName.empty() ? name : fmt::format("{}/{}", name, fileName);
}

void CKovraApp::ReportMessage(std::string_view text) {
    if (text.starts_with('\n')) {
        messageText.AppendText(text);
    } else {
        messageText.ReplaceLastLine(text);
    }
    BeepFor(text, prompter);
}

void CKovraApp::ReportMessagePair(std::string_view text, std::string_view path) {
    messageText.AppendText(fmt::format("{}{}", text, path));
    BeepFor(text, prompter);
}

void CKovraApp::ResetResultState() {
    Header().ResetResultState();
    currentHdName.clear();
    ResetGraphicWindows();
}

void CKovraApp::ResetGraphicWindows() {
    windows.CloseGraphicWindows();
    currentExtractions = {};
    settings.view3dSettings.flags.Clear(View3DFlag::ResultStates);
    settings.storyAnimationSettings.flags.Clear(StoryAnimationFlag::Animating);
    for (ResultGraphSettings* graph : {&settings.graphSettings.floor, &settings.graphSettings.node,
                                       &settings.graphSettings.element, &settings.graphSettings.energy}) {
        graph->flags.Clear({GraphOption::DataLoaded, GraphOption::Animating});
        // A step window was chosen on the results that go now: the next ones are shown from their first step.
        graph->firstStep = 0;
        graph->lastStep = 0;
    }
    settings.floorPlanSettings.flags.Clear(FloorPlanFlag::Fitted);
}

}  // namespace kovra::app
