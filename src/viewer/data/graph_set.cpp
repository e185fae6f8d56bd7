/*
 * Keeps the graphs in fixed slots and carries out the commands that add, close, save, load and
 * animate them. A record can wait in a slot without a window; `Open` loads its data, marks the
 * slot open and notifies the owner through `opened`, and `CloseGraph` reverses this but leaves the
 * record behind. The in-use flag decides which records are written, both to the settings and to a
 * graph file. Reading either one only fills records, so `ReopenGraphWindows` has to follow. The
 * modified flag ties the commands together, as it decides whether the user is asked to save.
 */
#include "viewer/data/graph_set.h"

#include <fmt/format.h>

#include <utility>

#include "platform/paths.h"
#include "shared/text/characters.h"
#include "shared/text/path_parts.h"

namespace kovra::viewer {

namespace {

using ui::Answer;
using ui::FileChoice;

constexpr std::string_view kSettingsName = "Virdalux.LOG";
constexpr std::string_view kExtension = ".VXG";

// The `min` keeps the subtraction from wrapping for names shorter than the extension. "plot.vxg"
// has 8 characters, so the stem is 4 and "plot" remains; a name with another ending comes back
// unchanged, which `ReadGraphFile` tests for.
std::string WithoutGraphExtension(std::string path) {
    const std::size_t stem = path.size() - std::min(path.size(), kExtension.size());
    if (EqualsIgnoringCase(std::string_view(path).substr(stem), kExtension)) path.resize(stem);
    return path;
}

std::string GraphFilePath(const std::string& name) {
    return name + std::string(kExtension);
}

/// A new graph window opens below and right of any that already stands in its place.
void Cascade(GraphRecord& record, const std::vector<ScreenRect>& taken) {
    constexpr std::int32_t kStep = 28;
    // Only an equal top left corner counts as taken, and all four edges move together, so the size
    // stays. With windows at (100, 100) and (128, 128), a new one meant for (100, 100) lands at
    // (156, 156).
    while (std::ranges::any_of(taken, [&](const ScreenRect& rect) {
        return rect.left == record.windowRect.left && rect.top == record.windowRect.top;
    })) {
        record.windowRect = {record.windowRect.left + kStep, record.windowRect.top + kStep,
                             record.windowRect.right + kStep, record.windowRect.bottom + kStep};
    }
}

}  // namespace

std::string GraphSet::MainTitle(char activeLetter) const {
    if (activeLetter != 0) {
        return fmt::format("VIRDA - {} (Graph {})", graphFileName_.empty() ? "[new]" : graphFileName_, activeLetter);
    }
    return graphFileName_.empty() ? "Graphs of multi-channel text data (VIRDA)" : "VIRDA - " + graphFileName_;
}

bool GraphSet::ReadSettings() {
    const std::string current = CurrentFolder();
    // The current folder is kept only when its path begins with the user data folder. Names are
    // appended directly to these folders, so their text has to end in a separator.
    startFolder_ = current.starts_with(UserDataFolder()) ? current : UserDataFolder();
    if (!MakeFolders(startFolder_)) return false;

    File file(startFolder_ + std::string(kSettingsName), File::Mode::Read);
    // Settings beside the current folder are a fallback for reading; `WriteSettings` writes to the
    // start folder alone.
    if (!file.IsOpen()) file = File(current + std::string(kSettingsName), File::Mode::Read);
    const ViewerSettingsFile stored = ReadViewerSettings(file);
    settings = stored.settings;
    for (std::size_t slot = 0; slot < stored.graphs.size(); ++slot) graphs_[slot].record = stored.graphs[slot];
    listFileName = graphs_[0].record.file1Path.Text();
    return true;
}

bool GraphSet::WriteSettings() {
    // The window's present state becomes the one to start with next time.
    settings.appFlags.Set(ViewerFlag::StartMaximized, settings.appFlags.Has(ViewerFlag::Maximized));
    const std::string path = startFolder_ + std::string(kSettingsName);
    // Each retry builds and writes a new replacement file, as the one whose commit failed is gone
    // with its scope.
    do {
        ReplacementFile file(path);
        WriteViewerSettings(file, settings, RecordsInUse());
        if (file.Commit()) return true;
    } while (prompter_.Retry(path + " file cannot created!"));
    return false;
}

// Gaps are closed up here: graphs in slots 0 and 3 are stored as the first two records, and return
// in slots 0 and 1. Their letters travel in the records.
std::vector<GraphRecord> GraphSet::RecordsInUse() const {
    std::vector<GraphRecord> records;
    for (const Graph& graph : graphs_) {
        if (graph.record.Has(GraphFlag::InUse)) records.push_back(graph.record);
    }
    return records;
}

/// The viewer's own sample files follow the working folder.
void GraphSet::ResolveSamplePath(StoredPath& path) const {
    for (std::string_view sample : {"VIRDA_D.KV3", "VIRDA_T.DAT", "VIRDA_X.DAT", "VIRDA_Y.DAT"}) {
        const std::string moved = fmt::format("{}Sample/{}", startFolder_, sample);
        // Only the file name is compared, in any case and from any folder. A result too long for
        // the record leaves the path as it was.
        if (EqualsIgnoringCase(FileNamePart(path.View()), sample) && moved.size() < sizeof path) path.Assign(moved);
    }
}

void GraphSet::ReopenGraphWindows() {
    for (std::size_t slot = 0; slot < kMaxGraphs; ++slot) {
        GraphRecord& record = graphs_[slot].record;
        // The flag is stored with the record, and `StepAnimation` goes by it, so one left from an
        // earlier run would set the graph moving.
        record.flags.Clear(GraphFlag::Animating);
        if (!record.Has(GraphFlag::InUse)) continue;
        ResolveSamplePath(record.file1Path);
        ResolveSamplePath(record.file2Path);
        Open(slot);
    }
}

// The data is loaded and the slot marked before `opened` runs, so the new window finds both in
// place. A failed load still opens the slot, and the graph then shows its error lines.
void GraphSet::Open(std::size_t slot) {
    graphs_[slot].Rewind();
    graphs_[slot].LoadGraphData();
    open_[slot] = true;
    opened(slot);
}

void GraphSet::OnAddGraph(const std::function<bool(GraphRecord&)>& choose) {
    // Letters of open graphs are struck out and the first one left is given. A letter need not
    // match its slot number.
    std::string letters(kGraphLetters);
    for (std::size_t slot = 0; slot < kMaxGraphs; ++slot) {
        if (open_[slot]) std::erase(letters, graphs_[slot].record.Letter());
    }
    const std::size_t slot = std::ranges::find(open_, false) - open_.begin();
    // Leaving here also protects `letters.front()` below, given that `kGraphLetters` has at least
    // `kMaxGraphs` letters: with a slot free, one letter is left.
    if (slot == kMaxGraphs) return prompter_.Tell("\nNo more graph window available!");

    std::vector<ScreenRect> taken;
    for (std::size_t open = 0; open < kMaxGraphs; ++open) {
        if (open_[open]) taken.push_back(graphs_[open].record.windowRect);
    }
    InitGraphRecord(graphs_[slot].record, letters.front(), settings.mainRect);
    Cascade(graphs_[slot].record, taken);
    // Declining leaves the slot closed and the modified flag alone; the record stays in the slot
    // for the next attempt.
    if (!choose(graphs_[slot].record)) return;
    Open(slot);
    MarkModified();
}

void GraphSet::CloseGraph(std::size_t slot) {
    // Closing a closed slot does nothing, so `closed` runs once for each opening.
    if (!std::exchange(open_.at(slot), false)) return;
    closed(slot);
    GraphRecord record = graphs_[slot].record;
    record.flags.Clear({GraphFlag::InUse, GraphFlag::Animating, GraphFlag::Ready});
    // Assigning an empty graph frees its channels and resets its animation. The record is put back
    // so that a graph added here later can take over its files, colours and sizes.
    graphs_[slot] = {};
    graphs_[slot].record = record;
    MarkModified();
}

void GraphSet::CloseAllGraphs() {
    for (std::size_t slot = 0; slot < kMaxGraphs; ++slot) CloseGraph(slot);
}

bool GraphSet::OfferToSave(const std::string& question) {
    // After all graphs are closed the modified flag may still be set, but there is nothing to
    // save, so no question is asked.
    if (!settings.appFlags.Has(ViewerFlag::Modified) || RecordsInUse().empty()) return true;
    const Answer answer = prompter_.Ask({question, ui::Buttons::YesNoCancel});
    // Cancelling and a failed save both give false, which stops the caller before it closes any
    // graph.
    return answer == Answer::No || (answer == Answer::Yes && SaveGraphFile());
}

void GraphSet::OnFileNew() {
    if (!OfferToSave("Graph data exists, \ndo you want to save it?")) return;
    CloseAllGraphs();
    graphFileName_.clear();
}

bool GraphSet::ConfirmExit() {
    // The graphs in use stay in the settings, and come back at the next start.
    return prompter_.Confirm("Do you want to terminate?", ui::Icon::Warning);
}

void GraphSet::OnFileOpen() {
    if (!OfferToSave("Do you want to save current graph before open?") || !ReadGraphFile()) return;
    ReopenGraphWindows();
    // Must come last, because closing the previous graphs in `ReadGraphFile` sets the flag.
    settings.appFlags.Clear(ViewerFlag::Modified);
}

void GraphSet::OnFileSave() {
    if (graphFileName_.empty()) return OnFileSaveAs();
    if (settings.appFlags.Has(ViewerFlag::Modified) && !RecordsInUse().empty()) SaveGraphFile();
}

void GraphSet::OnFileSaveAs() {
    if (!RecordsInUse().empty()) SaveGraphFileAs();
}

bool GraphSet::ReadGraphFile() {
    const auto chosen = prompter_.ChooseFile({FileChoice::Purpose::Open,
                                              "Open VIRDA Graph File",
                                              {{"VIRDA graph file *.VXG", "*.VXG"}, {"All file *.*", "*"}},
                                              startFolder_ + "Sample",
                                              "VXG"});
    if (!chosen) return false;
    // Whatever file is chosen, its graph file is read: "R_NodeD.KV3" stands for "R_NodeD.VXG".
    std::string name = WithoutGraphExtension(*chosen);
    if (name == *chosen) name = std::string(StripAnyExtension(*chosen));
    File file(GraphFilePath(name), File::Mode::Read);
    const auto records = ReadGraphRecords(file);
    // The records are read in full before any graph is closed, so a bad file leaves the present
    // graphs standing.
    if (!records) {
        prompter_.Tell(GraphFilePath(name) + (file.IsOpen() ? " file access error!" : " file cannot open!"));
        return false;
    }
    // Has to precede the assignment, as closing puts each old record back into its slot. It also
    // clears their in-use flags: when two records replace five open graphs, the last three slots
    // keep old records that `ReopenGraphWindows` passes over.
    CloseAllGraphs();
    for (std::size_t slot = 0; slot < records->size(); ++slot) graphs_[slot].record = (*records)[slot];
    listFileName = graphs_[0].record.file1Path.Text();
    graphFileName_ = name;
    return true;
}

bool GraphSet::WriteGraphFile(const std::string& path, const std::string& backupPath) {
    ReplacementFile file(path);
    WriteGraphRecords(file, RecordsInUse());
    if (file.Commit(backupPath)) return true;
    prompter_.Tell(path + " file access error!");
    return false;
}

bool GraphSet::SaveGraphFile() {
    if (graphFileName_.empty()) return SaveGraphFileAs();
    const std::string path = GraphFilePath(graphFileName_);
    // The old version becomes the backup; without one the user is told, and chooses Save As for a new file.
    if (!FileExists(path)) {
        prompter_.Tell(path + " file access error!");
        return false;
    }
    if (!WriteGraphFile(path, graphFileName_ + ".BAK")) return false;
    // Reached only after a successful write, so a failed one leaves the question of saving open.
    settings.appFlags.Clear(ViewerFlag::Modified);
    prompter_.Tell(path + " file updated!");
    return true;
}

// Gives the name without its extension. A free name is taken at once; declining to replace a file
// brings the dialog back. For a file that cannot be written, yes leads to another choice and no
// gives up, with the same empty result as a cancelled dialog.
std::optional<std::string> GraphSet::ChooseNewGraphFile() {
    while (const auto chosen = prompter_.ChooseFile({FileChoice::Purpose::Name,
                                                     "Save as new VIRDA Graph File",
                                                     {{"VIRDA Graph File *.VXG", "*.VXG"}, {"All file *.*", "*"}},
                                                     startFolder_ + "Sample",
                                                     "VXG"})) {
        const std::string name = WithoutGraphExtension(*chosen);
        const std::string path = GraphFilePath(name);
        if (!FileExists(path)) return name;
        if (!prompter_.Confirm(path + " file exists already!\nDo you want to replace?", ui::Icon::None)) continue;
        if (IsWritable(path)) return name;
        if (!prompter_.Confirm(path + " file has no write-permission.\nDo you want to try others?", ui::Icon::None))
            break;
    }
    return std::nullopt;
}

bool GraphSet::SaveGraphFileAs() {
    const auto name = ChooseNewGraphFile();
    if (!name || !WriteGraphFile(GraphFilePath(*name), "")) return false;
    // The name changes only once the file is written, so after a failure later saves still go to
    // the former file.
    graphFileName_ = *name;
    prompter_.Tell(graphFileName_ + ".VXG file cretaed!");
    return true;
}

void GraphSet::StartAnimation(Direction direction) {
    // One direction is shared by all graphs, and `StepAnimation` reads it at each step.
    direction_ = direction;
    for (std::size_t slot = 0; slot < kMaxGraphs; ++slot) {
        if (!open_[slot] || !graphs_[slot].IsReady()) continue;
        graphs_[slot].record.flags.Set(GraphFlag::Animating);
        graphs_[slot].StartAnimation(direction);
    }
}

void GraphSet::StopAnimation() {
    // The position stays, so a later start goes on from there unless the graph stands at its end.
    for (Graph& graph : graphs_) graph.record.flags.Clear(GraphFlag::Animating);
}

void GraphSet::ResetAnimation() {
    StopAnimation();
    for (Graph& graph : graphs_) graph.Rewind();
}

bool GraphSet::StepAnimation() {
    bool running = false;
    for (Graph& graph : graphs_) {
        // A graph that is not animating is not stepped. One at its end reports false and loses its
        // flag, while longer ones go on: with 100 and 250 records the result stays true until the
        // second has finished.
        const bool stepped = graph.record.Has(GraphFlag::Animating) && graph.StepAnimation(direction_);
        graph.record.flags.Set(GraphFlag::Animating, stepped);
        running |= stepped;
    }
    return running;
}

}  // namespace kovra::viewer
