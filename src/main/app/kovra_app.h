#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "formats/app_settings.h"
#include "formats/data_kinds.h"
#include "formats/kv2_options.h"
#include "formats/load_blocks.h"
#include "formats/module_entries.h"
#include "formats/prepared_record.h"
#include "main/app/message_text.h"
#include "main/app/project_windows.h"
#include "main/app/run_words.h"
#include "main/model/model_store.h"
#include "platform/project_mark.h"
#include "ui/prompter.h"

namespace kovra::app {

inline constexpr std::string_view kMessageCaption = "KOVRA Program Message";

/// The files that KV3 extracts from the results for the graphic windows.
enum class Extraction : std::uint32_t {
    Deformation = 0x1,
    Damage = 0x2,
    Modes = 0x4,
    FloorsAndStories = 0x8,
    Node = 0x10,
    Energy = 0x20,
    Element = 0x40,
};

struct ModuleEntries {
    Kv1Entry kv1Entry = nullptr;
    Kv2Entry kv2Entry = nullptr;
    Kv3Entry kv3Entry = nullptr;
};

/// All that the commands and the windows of the main program share. The commands are the functions of this folder.
struct CKovraApp : SettingsFile {
    CKovraApp(ui::Prompter& user, ProjectWindows& programWindows) : prompter(user), windows(programWindows) {}

    ui::Prompter& prompter;
    ProjectWindows& windows;
    ModelStore store;
    /// The material table file as it was last read or written, in its own units. What nobody has edited since is
    /// stored again as it was.
    std::unique_ptr<const MT_table> materialFile;
    MessageText messageText;
    ModuleEntries modules;
    std::string workFolder;  ///< ends in a separator
    /// The project as this program's, for as long as it has the project open.
    ProjectMark projectMark;
    /// What the project's binary data file holds was read or prepared from.
    DataFileOrigin dataFileOrigin;
    int currentEvent = 0;  ///< of a multi-event project, from 1
    Kv2Options runOptions{};
    OutputStepList outputSteps{};
    bool reportsOutputSteps = false;      ///< KV2 is given `outputSteps`
    bool deletesFilesAfterBatch = false;  ///< the binary files, once the text results are written
    /// Those of the next run, until it starts.
    std::optional<RunWords> runWords;
    Flags<Extraction> currentExtractions{};
    /// The instructions of which each of them was made, as far as they were made in this run of the program.
    std::map<Extraction, std::string> extractedInstructions;
    /// The kinds whose items an edit gave other indices since the results were calculated. KV3 finds an item's
    /// results by its index, and would give those of another item.
    DataKindBits movedSinceResults{};
    /// The row of each kind of data table that was selected when the table last closed.
    std::map<DataKind, int> lastDataRows;
    /// The animation of the result graphs, not saved: milliseconds between ticks (at most 500), and records drawn a
    /// tick (1 to 50).
    std::uint32_t graphTimeInterval = 64;
    std::uint32_t graphStepInterval = 2;
    /// What the node and the element graph showed last, of each kind.
    std::uint32_t lastNodeIndex = 0;
    std::uint32_t lastSupernodeIndex = 0;
    std::map<DataKind, std::uint32_t> lastElementIndex;
    /// The HD record that an HD dialog last loaded, or whose name it last checked: the HD data window opens on it.
    /// Empty when a model is loaded, created or prepared anew.
    std::string currentHdName;
    /// What the static load window showed last: its load block, and the kind and item last chosen to add a load to.
    LoadCaseSlot currentLoadCaseSlot = kInitialForceSlot;
    /// The record that each material window ('C', 'S', 'B', 'X') showed when it last closed; not saved.
    std::map<char, int> lastMaterialRecords;
    /// The section that the section window showed when it last closed: it opens on it again. Empty when a model is
    /// created or read.
    std::string currentSectionName;
    char lastLoadKind = 0;
    std::int32_t lastLoadItemIndex = 0;

    ModelHeader& Header() { return store.model.header; }
    const ModelHeader& Header() const { return store.model.header; }
    bool IsNamed() const { return !projectPath.empty(); }
    /// "KOVRA " and the project, with its event.
    std::string Title() const;
    /// The project's path, or that of its open event; with a file name, that file in the folder of this name.
    std::string GetRunBaseName(std::string_view fileName = {}) const;

    /// A text that begins with a line feed is a new line; any other replaces the last one. Bad news beeps.
    void ReportMessage(std::string_view text);
    void ReportMessagePair(std::string_view text, std::string_view path);
    MessageSink Messages() {
        return [this](std::string_view text) { ReportMessage(text); };
    }

    /// For an edit of the control data that belong to the analysis, and so to the open event if there are several.
    void MarkEventChanged() { store.MarkChanged(Header().IsMultiEvent() ? Change::EventControl : Change::ControlData); }
    /// Forgets that the model was prepared and calculated and which HD record was edited, and closes the graphic
    /// windows.
    void ResetResultState();
    /// Closes the graphic windows and forgets what was extracted for them and the step windows chosen on them.
    void ResetGraphicWindows();
    /// After an edit that gave items of the kind other indices: what was extracted and read of their results for the
    /// graphs is no longer taken as theirs, for it was found by the old indices, and the kind is marked moved.
    void ForgetExtractionsOf(DataKind kind);
};

}  // namespace kovra::app
