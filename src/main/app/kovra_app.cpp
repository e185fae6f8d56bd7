/*
 * Names the project and its run files, passes messages to the message text with a fitting sound,
 * and discards what was drawn from results once it no longer holds. Discarding comes in three
 * widths: ResetResultState also resets the header's result state, ResetGraphicWindows drops the
 * marks of all extractions, and ForgetExtractionsOf drops just those that depend on the order of
 * one kind of item. A mark cleared in `currentExtractions` makes the next request extract again.
 */
#include "main/app/kovra_app.h"

#include <fmt/format.h>

#include <algorithm>

namespace kovra::app {
namespace {

void BeepFor(std::string_view text, ui::Prompter& prompter) {
    const auto mentions = [text](std::string_view word) { return text.find(word) != std::string_view::npos; };
    // The search minds case and this test goes first: a text with both "Failed" and "error" gives
    // the error sound alone.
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

// For the project "work/tower" with event 2 open, this gives "work/tower_E2", and with the file
// name "A.TXT" "work/tower_E2/A.TXT".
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
    // The path is not searched, so one that contains "error" causes no beep.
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
    movedSinceResults = {};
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

void CKovraApp::ForgetExtractionsOf(DataKind kind) {
    // Marked before the switch, so that kinds without an extraction of their own are marked too.
    movedSinceResults.Set(kind);
    ResultGraphs& graphs = settings.graphSettings;
    const auto forget = [this](Extraction extraction, ResultGraphSettings* graph = nullptr) {
        currentExtractions.Clear(extraction);
        extractedInstructions.erase(extraction);
        if (graph) graph->flags.Clear({GraphOption::DataLoaded, GraphOption::Animating});
    };
    switch (kind) {
        // The stories lie between the floors.
        case DataKind::Floor: return forget(Extraction::FloorsAndStories, &graphs.floor);
        case DataKind::Supernode: return forget(Extraction::Node, &graphs.node);
        case DataKind::Node:
            forget(Extraction::Node, &graphs.node);
            // The 3D view's files hold every node in order.
            forget(Extraction::Deformation);
            return forget(Extraction::Modes);
        default: break;
    }
    // The member kinds share the element graph and have no case above; a kind that is no member
    // ends here.
    if (!DataKindBits(kind).HasAny(DataKind::AllMembers)) return;
    forget(Extraction::Element, &graphs.element);
    // The damage marks of the 3D view go to the members in their order.
    forget(Extraction::Damage);
}

}  // namespace kovra::app
