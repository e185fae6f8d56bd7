#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "formats/viewer_settings.h"
#include "ui/prompter.h"
#include "viewer/data/graph.h"

namespace kovra::viewer {

/// The viewer's sixteen graphs, its settings, and the commands on their files. A slot is open while it has a window.
class GraphSet {
public:
    explicit GraphSet(ui::Prompter& prompter) : prompter_(prompter) {}

    /// Told when a slot has been opened or closed, to make or remove its window.
    std::function<void(std::size_t slot)> opened = [](std::size_t) {};
    std::function<void(std::size_t slot)> closed = [](std::size_t) {};

    ViewerSettings settings;
    std::string listFileName;

    Graph& operator[](std::size_t slot) { return graphs_.at(slot); }
    bool IsOpen(std::size_t slot) const { return open_.at(slot); }
    const std::string& StartFolder() const { return startFolder_; }
    void MarkModified() { settings.appFlags.Set(ViewerFlag::Modified); }
    /// `activeLetter` is 0 when no graph is active.
    std::string MainTitle(char activeLetter) const;

    /// False when the working folder cannot be made. The graphs of the last run wait for `ReopenGraphWindows`.
    bool ReadSettings();
    void ReopenGraphWindows();
    bool WriteSettings();

    /// `choose` lets the user fill the new record, and tells whether they did.
    void OnAddGraph(const std::function<bool(GraphRecord&)>& choose);
    void CloseGraph(std::size_t slot);
    /// Unless the user cancels, no graph is left, and none has a graph file.
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    /// Whether the program may end.
    bool ConfirmExit();

    /// These apply to every graph that is ready.
    void StartAnimation(Direction direction);
    void StopAnimation();
    void ResetAnimation();
    /// False when no graph is animating any more.
    bool StepAnimation();

private:
    std::vector<GraphRecord> RecordsInUse() const;
    void Open(std::size_t slot);
    void CloseAllGraphs();
    void ResolveSamplePath(StoredPath& path) const;
    /// False when the user cancels, or the saving fails.
    bool OfferToSave(const std::string& question);
    bool ReadGraphFile();
    bool SaveGraphFile();
    bool SaveGraphFileAs();
    std::optional<std::string> ChooseNewGraphFile();
    bool WriteGraphFile(const std::string& path, const std::string& backupPath);

    ui::Prompter& prompter_;
    std::array<Graph, kMaxGraphs> graphs_{};
    std::array<bool, kMaxGraphs> open_{};
    std::string graphFileName_;  ///< without its extension
    std::string startFolder_;
    Direction direction_ = Direction::Forward;
};

}  // namespace kovra::viewer
