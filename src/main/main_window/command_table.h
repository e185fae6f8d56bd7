#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "formats/data_kinds.h"
#include "formats/model_header.h"

// Every command of the main window, with its texts, and the rule that enables it.

namespace kovra::app {

enum class Command {
    FileNew,
    FileOpen,
    FileMultiOpen,
    FileSave,
    FileSaveAs,
    Print,
    PrintPreview,
    PrintSetup,
    RecentFile,
    Exit,
    ToggleToolbar,
    ToggleStatusBar,
    Import,
    GeneralControl,
    CaseControl,
    MultiEvent,
    Preprocessing,
    Calculation,
    ResultsOutput,
    FloorPlan,
    Frame3D,
    Deformation3D,
    ModeShape3D,
    ListDatFile,
    ListTmfFile,
    DataTable,  ///< of `CommandInfo::kind`
    HdData,
    SectionData,
    ConcreteMaterial,
    SteelMaterial,
    RebarTable,
    StructuralSteel,
    LoadData,
    EnergyGraph,
    FloorGraph,
    StoryGraph,
    FloorStoryGraph,  ///< of the kind that it showed last
    NodeGraph,        ///< structural nodes or supernodes
    ElementGraph,     ///< of `CommandInfo::kind`
    AnyElementGraph,  ///< of a kind that has results
    StoryAnimation,
    ResultText,  ///< of `CommandInfo::kind`, or without one the kind shown last
    HelpTopics,
    ContextHelp,
    About,
};

struct CommandInfo {
    Command command;
    std::string_view text;    ///< of the menu item, with '&' before its key and a tab before its shortcut
    std::string_view prompt;  ///< for the status bar; after a line feed, the tool tip
    std::string_view icon = {};
    std::uint32_t kind = 0;  ///< `DataKind`, or `ResultTextKind` for the result text
};

struct Menu {
    std::string_view title;
    std::span<const CommandInfo> items;
};

/// The menus in order. The "&Kovra" menu has its "&3D-frame" submenu after "&Floor plan".
std::span<const Menu> MainMenus();
/// The submenu "&3D-frame".
std::span<const CommandInfo> Frame3DMenu();
/// Commands that only the tool bar carries.
std::span<const CommandInfo> ToolbarOnlyCommands();
/// The tool bar from left to right; a null separates.
std::span<const CommandInfo* const> ToolbarItems();

/// What the main window has to show for a command. The commands of windows that the program does not have yet
/// belong here too: `IsBuilt` says which they are.
bool IsBuilt(const CommandInfo& info);
/// The state of the model that the enabling rules look at.
struct CommandState {
    const ModelHeader& header;
    bool isNamed;  ///< the project has a source data file
};
/// An item is enabled exactly when this holds: it is built, and the model is in a state in which it can be used.
bool IsEnabled(const CommandInfo& info, const CommandState& state);

/// The kind that the tool bar's element graph opens on: the one it showed last if that has results, else the first
/// that has, toggles last. Nothing when none has: the user is told "No element results to show!".
std::optional<DataKind> ElementGraphKind(const ModelHeader& header, DataKind shownLast);
/// Whether the output options hold results of this element kind. Toggles have results where the output has those of
/// the dampers, and in a dynamic analysis only.
bool HasElementOutput(const ModelHeader& header, DataKind kind);
std::int32_t CountOf(const ModelHeader& header, DataKind kind);
/// A run of KV2 that ended before the steps has text results when the model has static loads: theirs.
bool HasStaticRunResults(const ModelHeader& header);

}  // namespace kovra::app
