/*
 * Holds the texts, icons and kinds of the main window's commands as constant tables, and decides
 * from the model header which of them can be used. A command together with its kind picks out an
 * entry: `Find` looks entries up by that pair to lay out the tool bar, and the rules read both.
 * `IsEnabled` first asks `IsBuilt`, then decides the simple cases itself and passes graphs to
 * `GraphRule` and result texts to `TextRule`. Nothing here changes or remembers the model, so the
 * answers have to be asked for again after the header changes.
 */
#include "main/main_window/command_table.h"

#include <algorithm>
#include <array>

#include "formats/app_settings.h"
#include "formats/member_kinds.h"
#include "main/model/member_counts.h"
#include "main/results/result_kinds.h"
#include "main/tables/table_format.h"

namespace kovra::app {
namespace {

using enum Command;
using Kind = DataKind;
// Turns an enumerator of `DataKind` or `ResultTextKind` into the plain number that
// `CommandInfo::kind` stores. The cast drops the type, so whoever reads the field has to know from
// the command how to cast it back. Zero is read as "no kind", so an enumerator used here must not
// have that value.
constexpr auto Bits = [](auto kind) { return static_cast<std::uint32_t>(kind); };

// The array size follows from the entries, so one can be added without changing a count. The
// fields are positional: an entry that stops after the prompt gets an empty icon and kind 0.
constexpr std::array kFileMenu{
    CommandInfo{FileNew, "&New\tCtrl+N", "Create a new document\nNew", "new"},
    CommandInfo{FileOpen, "&Open...\tCtrl+O", "Open a KOVRA source data file\nOpen", "open"},
    CommandInfo{FileMultiOpen, "&Multi-open", "Open multiple KOVRA data files for auto-calculation\nMulti-open",
                "multi_open"},
    CommandInfo{FileSave, "&Save\tCtrl+S", "Save the KOVRA source data file\nSave", "save"},
    CommandInfo{FileSaveAs, "Save &As...", "Save the KOVRA source data file with a new name\nSave As"},
    CommandInfo{Print, "&Print...\tCtrl+P", "Print the active document\nPrint", "print"},
    CommandInfo{PrintPreview, "Print Pre&view", "Display full pages\nPrint Preview"},
    CommandInfo{PrintSetup, "P&rint Setup...", "Change the printer and printing options\nPrint Setup"},
    CommandInfo{RecentFile, "Recent File", "Open this document"},
    CommandInfo{Exit, "E&xit", "Quit the application; prompts to save documents\nExit"},
};

constexpr std::array kViewMenu{
    CommandInfo{ToggleToolbar, "&Toolbar", "Show or hide the toolbar\nToggle ToolBar"},
    CommandInfo{ToggleStatusBar, "&Status Bar", "Show or hide the status bar\nToggle StatusBar"},
};

// No entry here has a kind, so `IsEnabled` judges these by the command alone. `MultiEvent`,
// `ResultsOutput` and `FloorPlan` have conditions there; the others are enabled whatever the model
// holds.
constexpr std::array kKovraMenu{
    CommandInfo{Import, "&Import", "Import structural model from desing program\nImport", "import"},
    CommandInfo{GeneralControl, "&General", "Setting analysis general control data\nGeneral control", "general"},
    CommandInfo{CaseControl, "&Settings", "Setting analysis case control data\nCase control", "settings"},
    CommandInfo{MultiEvent, "Multi-&event", "Dialog window for multi-events\nMulti-event", "multi_event"},
    CommandInfo{Preprocessing, "Pre-processing\tCtrl+1", "Run program KV1 to create KOVRA data file\nData check",
                "kv1"},
    CommandInfo{Calculation, "&Caculation\tCtrl+2", "Run program KV2 to calculate\nCalculation", "kv2"},
    CommandInfo{ResultsOutput, "&Results output\tCtrl+3", "Run program KV3 for results output\nOutput", "kv3"},
    CommandInfo{FloorPlan, "&Floor plan", "Floor plan view (only for structural model with floor level)\nFloor plan",
                "floor_plan"},
    CommandInfo{ListDatFile, "List DAT-file", "Open and list the KOVRA source input data file"},
    CommandInfo{ListTmfFile, "List TMF-file", "Open TMF-file and list KOVRA messages\nList TMF", "list"},
};

// Kept out of `kMenus` because a `Menu` holds a flat span of commands and cannot nest another
// menu. `Find` searches this table too, as its three commands have tool buttons.
constexpr std::array kFrame3DMenu{
    CommandInfo{Frame3D, "Unloaded", "3D perspective view of structural model\n3D Frame", "frame_3d"},
    CommandInfo{Deformation3D, "Deformed", "3D displacement animation of deformed frame\nDisplacement animation",
                "deformed_3d"},
    CommandInfo{ModeShape3D, "Mode shape", "3D mode shape animation\nMode shape", "mode_shape"},
};

// The member and geometry tables share the command `DataTable` and differ only in their kind. They
// pass `{}` for the icon to reach the kind, which is the fifth field. `IsBuilt` checks that kind,
// so an entry can be listed here and still be disabled until its table has columns. The entries
// from `HdData` on have commands of their own and need no kind.
constexpr std::array kDataMenu{
    CommandInfo{DataTable,
                "Coordinate system",
                "View and modify the coordinate system\nCoordinate system",
                {},
                Bits(Kind::CoordSystem)},
    CommandInfo{DataTable, "&Floor", "View and modify floor data\nFloor data", {}, Bits(Kind::Floor)},
    CommandInfo{DataTable, "Story", "View and modify story data\nStory data", {}, Bits(Kind::Story)},
    CommandInfo{DataTable, "F&rame", "View and modify frame data\nFrame data", {}, Bits(Kind::Frame)},
    CommandInfo{DataTable, "&Node", "View and modify node data\nNode data", {}, Bits(Kind::Node)},
    CommandInfo{DataTable, "Supernode", "", {}, Bits(Kind::Supernode)},
    CommandInfo{DataTable, "DOF, mass, load", "List node DOFs and initial load data", {}, Bits(Kind::DofMassLoad)},
    CommandInfo{DataTable, "&Beam", "View and modify the data of beam member\nBeam data", {}, Bits(Kind::Beam)},
    CommandInfo{DataTable, "&Column", "View and modify the data of column member\nColumn data", {}, Bits(Kind::Column)},
    CommandInfo{DataTable, "&Wall", "View and modify the data of wall member\nWall data", {}, Bits(Kind::Wall)},
    CommandInfo{DataTable,
                "Shear &element",
                "View and modify shear element data\nShear element data",
                {},
                Bits(Kind::ShearElement)},
    CommandInfo{DataTable, "&Link", "View and nodify the data of link element\n Link data", {}, Bits(Kind::Link)},
    CommandInfo{DataTable, "C&able", "View and modify the data of cable element\nCable data", {}, Bits(Kind::Cable)},
    CommandInfo{
        DataTable, "&Spring", "View and modify the data of spring element\nSpring data", {}, Bits(Kind::Spring)},
    CommandInfo{DataTable,
                "&Isolator",
                "View and modify the data of isolation element\nIsolation data",
                {},
                Bits(Kind::Isolator)},
    CommandInfo{DataTable, "&Damper", "View and modify damper data\nDamper data", {}, Bits(Kind::Damper)},
    CommandInfo{DataTable, "&Toggle", "View and modify toggle data\nToggle data", {}, Bits(Kind::Toggle)},
    CommandInfo{DataTable, "&Panel", "View and modify panel element data\nPanel data", {}, Bits(Kind::Panel)},
    CommandInfo{HdData, "&HD", "View and modify the hysteresis model data\nHD data", "hd"},
    CommandInfo{SectionData, "Section", "View and modify the member section data\nSection data", "section"},
    CommandInfo{ConcreteMaterial, "Concete material", "View and modify concrete material data\nConcrete material",
                "concrete"},
    CommandInfo{SteelMaterial, "Steel material", "View and modify steel material table\nSteel material", "steel"},
    CommandInfo{RebarTable, "Rebar table", "View and modify the reinforcing bar data table\nRebar table", "rebar"},
    CommandInfo{StructuralSteel, "Structural steel", "View and modify structural steel data\nSteel data",
                "steel_shape"},
    CommandInfo{LoadData, "Load data", "View and modify static load data\nLoad data", "load"},
};

// `NodeGraph` stands here twice, and its kind alone tells structural nodes from supernodes.
// `FloorGraph` and `StoryGraph` carry a kind as well, although `GraphRule` does not look at it for
// them. A lookup has to name it all the same: `Find(FloorGraph)` with the default kind 0 would
// match nothing.
constexpr std::array kGraphMenu{
    CommandInfo{EnergyGraph, "Energy", "Energy graph\nEnergy", "energy"},
    CommandInfo{
        FloorGraph, "Floor", "Graphic presentation of floor level results\nFloor results", {}, Bits(Kind::Floor)},
    CommandInfo{StoryGraph, "Story", "Graphic presenation of story results\nStory results", {}, Bits(Kind::Story)},
    CommandInfo{NodeGraph, "Structural node", "Graphic presentation of structural node results\nNode results",
                "node_graph", Bits(Kind::Node)},
    CommandInfo{NodeGraph, "Supernode", "Graphic presentation of supernode results\nSupernode results",
                "supernode_graph", Bits(Kind::Supernode)},
    CommandInfo{
        ElementGraph, "Beam", "Graphic presentation of beam element results\nBeam results", {}, Bits(Kind::Beam)},
    CommandInfo{ElementGraph,
                "Column",
                "Graphic presentation of column element results\nColumn results",
                {},
                Bits(Kind::Column)},
    CommandInfo{
        ElementGraph, "Wall", "Graphic presentation of wall element results\nWall results", {}, Bits(Kind::Wall)},
    CommandInfo{ElementGraph,
                "Shear element",
                "Grapgic presentation of shear-element results\nShear-element results",
                {},
                Bits(Kind::ShearElement)},
    CommandInfo{ElementGraph,
                "Link element",
                "Graphic presenation of link element results\nLink element results",
                {},
                Bits(Kind::Link)},
    CommandInfo{ElementGraph,
                "Cable element",
                "Graphic presentation of cable element results\nCable element results",
                {},
                Bits(Kind::Cable)},
    CommandInfo{ElementGraph,
                "Spring element",
                "Graphic presentation of spring element results\nSpring element results",
                {},
                Bits(Kind::Spring)},
    CommandInfo{ElementGraph,
                "Isolator",
                "Graphic presentation of isolator results\nIsolator results",
                {},
                Bits(Kind::Isolator)},
    CommandInfo{
        ElementGraph, "Damper", "Graphic presentation of damper results\nDamper results", {}, Bits(Kind::Damper)},
    CommandInfo{
        ElementGraph, "Panel element", "Gaphic presentation of panel results\nPanel results", {}, Bits(Kind::Panel)},
    CommandInfo{StoryAnimation, "FR animation", "Animation of floor/story responses\nFloor results animation",
                "story_animation"},
};

// The kinds come from two enums: the first six entries use `ResultTextKind`, the member entries
// `DataKind`. `TextRule` tries the number as a `ResultTextKind` first, so a member kind with the
// same value as one of those would be judged by the wrong rule.
constexpr std::array kTextMenu{
    CommandInfo{ResultText, "Mode", "Text presentation of mode results\nMode results", {}, Bits(ResultTextKind::Modes)},
    CommandInfo{ResultText,
                "Floor results",
                "Text presentation of floor level results\nFloor results",
                {},
                Bits(ResultTextKind::Floors)},
    CommandInfo{ResultText,
                "Story results",
                "Text presentation of story results\nStory results",
                {},
                Bits(ResultTextKind::Stories)},
    CommandInfo{ResultText,
                "Supernode results",
                "Text presentation of supernode results\nSupernode results",
                {},
                Bits(ResultTextKind::Supernodes)},
    CommandInfo{ResultText,
                "Node results",
                "Text presentation of structural node results\nNode results",
                {},
                Bits(ResultTextKind::Nodes)},
    CommandInfo{ResultText,
                "Support reaction",
                "Text presentation of support reactions\nSupport reactions",
                {},
                Bits(ResultTextKind::Reactions)},
    CommandInfo{ResultText, "&Beam", "Text presentation of beam element results\nBeam results", {}, Bits(Kind::Beam)},
    CommandInfo{
        ResultText, "&Column", "Text presentation of column element results\nColumn results", {}, Bits(Kind::Column)},
    CommandInfo{ResultText, "&Wall", "Text presentation of wall element results\nWall results", {}, Bits(Kind::Wall)},
    CommandInfo{ResultText,
                "Shear &element",
                "Text presentation of shear element results\nShear element results",
                {},
                Bits(Kind::ShearElement)},
    CommandInfo{
        ResultText, "&Link element", "Text presentation of link element results\nLink results", {}, Bits(Kind::Link)},
    CommandInfo{ResultText,
                "C&able element",
                "Text presentation of cable element results\nCable results",
                {},
                Bits(Kind::Cable)},
    CommandInfo{ResultText,
                "&Spring element",
                "Text presentation of spring element results\nSpring results",
                {},
                Bits(Kind::Spring)},
    CommandInfo{
        ResultText, "&Isolator", "Text presentation of isolator results\nIsolator results", {}, Bits(Kind::Isolator)},
    CommandInfo{ResultText, "&Damper", "Text presentation of damper results\nDamper results", {}, Bits(Kind::Damper)},
    CommandInfo{ResultText,
                "&Panel element",
                "Text presentation of panel element results\nPanel results",
                {},
                Bits(Kind::Panel)},
};

constexpr std::array kHelpMenu{
    CommandInfo{HelpTopics, "&Help Topics", "List Help topics\nHelp Topics"},
    CommandInfo{About, "&About KOVRA...", "Display program information, version number and copyright\nAbout", "about"},
};

// `ResultText` has kind 0 here, which sets it apart from the entries of `kTextMenu` and makes
// `TextRule` use its rule for no particular kind. `FloorStoryGraph` and `AnyElementGraph` likewise
// leave it to the window which kind is shown.
constexpr std::array kToolbarOnly{
    CommandInfo{FloorStoryGraph, "Floor/story results", "Graphic presentation of floor/story results\nFloor results",
                "floor_graph"},
    CommandInfo{AnyElementGraph, "Element results", "Element results hysteresis view\nElement results",
                "element_graph"},
    CommandInfo{ResultText, "Text results", "List calculated results in text-format\nText results", "text_results"},
    CommandInfo{ContextHelp, "Help", "Display help for clicked on buttons, menus and windows\nHelp", "context_help"},
};

// Each `Menu` only refers to its table. The tables have static storage, so a copied `Menu` stays
// valid.
constexpr std::array kMenus{
    Menu{"&File", kFileMenu},     Menu{"&View", kViewMenu},   Menu{"&Kovra", kKovraMenu}, Menu{"&Data", kDataMenu},
    Menu{"R.&Graph", kGraphMenu}, Menu{"R.&Text", kTextMenu}, Menu{"&Help", kHelpMenu},
};

// Returns the first entry whose command and kind both match. `NodeGraph`, for example, is found
// with the kind of nodes or of supernodes, but not with the default 0. `kViewMenu` and `kTextMenu`
// are not searched, so a tool button for one of their entries needs its table added to this list
// first. `Find(ResultText)` succeeds because `kToolbarOnly` has that command with kind 0.
const CommandInfo* Find(Command command, std::uint32_t kind = 0) {
    for (std::span<const CommandInfo> items :
         {std::span<const CommandInfo>(kFileMenu), std::span<const CommandInfo>(kKovraMenu),
          std::span<const CommandInfo>(kFrame3DMenu), std::span<const CommandInfo>(kDataMenu),
          std::span<const CommandInfo>(kGraphMenu), std::span<const CommandInfo>(kHelpMenu),
          std::span<const CommandInfo>(kToolbarOnly)}) {
        const auto found = std::ranges::find_if(
            items, [&](const CommandInfo& info) { return info.command == command && info.kind == kind; });
        // The span only views a static table, so this address stays valid after `items` is gone.
        if (found != items.end()) return &*found;
    }
    // In `kToolbar` a null is a separator, so a pair that matches no entry would turn its button
    // into a gap without any error.
    return nullptr;
}

/// The tool bar names its buttons by command and kind. Two buttons without a command, which could only ever be
/// disabled, are left out, and so is the separator before them.
const std::array<const CommandInfo*, 39> kToolbar{
    Find(FileNew),
    Find(FileOpen),
    Find(FileMultiOpen),
    Find(FileSave),
    Find(Import),
    nullptr,
    Find(Print),
    Find(About),
    Find(ContextHelp),
    Find(ListTmfFile),
    nullptr,
    Find(GeneralControl),
    Find(CaseControl),
    Find(MultiEvent),
    nullptr,
    Find(Preprocessing),
    Find(Calculation),
    Find(ResultsOutput),
    nullptr,
    Find(RebarTable),
    Find(ConcreteMaterial),
    Find(SteelMaterial),
    Find(StructuralSteel),
    Find(SectionData),
    Find(LoadData),
    nullptr,
    Find(HdData),
    Find(FloorPlan),
    Find(Frame3D),
    Find(ModeShape3D),
    Find(Deformation3D),
    Find(StoryAnimation),
    nullptr,
    Find(FloorStoryGraph),
    Find(NodeGraph, Bits(Kind::Node)),
    Find(NodeGraph, Bits(Kind::Supernode)),
    Find(AnyElementGraph),
    Find(ResultText),
    Find(EnergyGraph),
};

// The order is the order of preference in `ElementGraphKind`, which takes the first kind with
// results. Toggles are left out because that function appends them itself, behind all of these.
constexpr std::array kElementKinds{Kind::Beam,  Kind::Column, Kind::Wall,     Kind::ShearElement, Kind::Link,
                                   Kind::Cable, Kind::Spring, Kind::Isolator, Kind::Damper,       Kind::Panel};

/// The two output options, of some and of all members, that give results of an element kind.
Flags<OutputFlag> ElementOutput(DataKind kind) {
    // Empty for kinds that are no members, such as floors. They then get an empty set, and
    // `HasElementOutput` has no option to look for.
    const std::optional<MemberKind> member = MemberKindOf(kind);
    // Toggles share the options of dampers, but have no element graph of their own.
    if (!member || *member == MemberKind::Toggle) return {};
    // `HasElementOutput` is content with either of the two: results of some members are enough for
    // a graph.
    return {InfoOf(*member).outputSelected, InfoOf(*member).outputAll};
}

// Nodes, reactions and the text button without a kind share this rule. It also accepts a run of
// KV2 that ended before the steps, provided that it left static results.
bool HasNodeResults(const ModelHeader& header) {
    return header.HasKv2Run() || HasStaticRunResults(header);
}

// The condition common to most graphs: they plot over the steps, so there has to be at least one,
// and a fixed load analysis has none to show.
bool ShowsGraphs(const ModelHeader& header) {
    return !header.IsFixedLoad() && header.currentStep != 0;
}

// Decides by the command first and uses the kind only for nodes and elements. A new graph command
// has to be added both here and in the list in `IsEnabled`: missing here it stays disabled,
// missing there it is enabled whatever the model holds.
bool GraphRule(const CommandInfo& info, const ModelHeader& header) {
    using enum OutputFlag;
    const auto kind = static_cast<DataKind>(info.kind);
    const Flags<OutputFlag> output = header.outputWord;
    switch (info.command) {
        // Asks for a dynamic analysis instead of calling `ShowsGraphs`, so a static one never
        // enables the energy graph, however many steps it has.
        case EnergyGraph: return header.IsDynamic() && header.currentStep != 0;
        case FloorGraph:
        case StoryGraph:
        case FloorStoryGraph:
        case StoryAnimation: return header.floorCount != 0 && ShowsGraphs(header);
        // Does not check that some element kind has results. `ElementGraphKind` finds that out
        // when the window is to open, and may return nothing.
        case AnyElementGraph: return ShowsGraphs(header);
        case NodeGraph:
            // Supernodes need to exist and to be in the output, by their own option or by that of
            // all nodes. One of the three motions is enough, whatever the type of analysis.
            if (kind == Kind::Supernode) {
                return header.supernodeCount != 0 && output.HasAny({Supernodes, AllNodes}) && ShowsGraphs(header) &&
                       output.HasAny({Displacement, Acceleration, Velocity});
            }
            // For structural nodes, accelerations and velocities count only in a dynamic analysis.
            // With `Velocity` as the only motion in the output, a static analysis leaves the item
            // disabled, while `Displacement` enables it in both. The nodes come from the option
            // for all nodes or from a list of chosen ones, which `outputNodeDofCount` shows to be
            // non-empty.
            return ShowsGraphs(header) &&
                   (output.Has(Displacement) || (output.HasAny({Acceleration, Velocity}) && header.IsDynamic())) &&
                   (output.Has(AllNodes) || header.outputNodeDofCount != 0);
        case ElementGraph:
            // Dampers need a dynamic analysis on top of a step, an existing member and an output
            // option.
            if (kind == Kind::Damper) {
                return CountOf(header, kind) != 0 && header.IsDynamic() && header.currentStep != 0 &&
                       HasElementOutput(header, kind);
            }
            return CountOf(header, kind) != 0 && ShowsGraphs(header) && HasElementOutput(header, kind);
        default: return false;
    }
}

// Settles the `ResultTextKind` values in the switch, then kind 0, and takes what is left as a
// member kind. Unlike the graphs, the texts do not depend on the output options: with 5 beams, a
// run of KV2 and no beam option set, the beam text is enabled and the beam graph is not.
bool TextRule(const CommandInfo& info, const ModelHeader& header) {
    switch (static_cast<ResultTextKind>(info.kind)) {
        case ResultTextKind::Modes: return header.modeCount != 0 && HasModeRecords(header);
        case ResultTextKind::Floors: return header.floorCount != 0 && header.HasKv2Run();
        case ResultTextKind::Stories: return header.storyCount != 0 && header.HasKv2Run();
        case ResultTextKind::Supernodes: return header.supernodeCount != 0 && header.HasKv2Run();
        case ResultTextKind::Nodes:
        case ResultTextKind::Reactions: return HasNodeResults(header);
        default: break;  // the commands of member kinds, and those without a kind
    }
    // Has to come before the cast below: as a `DataKind`, 0 would be counted as if it named a
    // member.
    if (info.kind == 0) return HasNodeResults(header);
    const auto kind = static_cast<DataKind>(info.kind);
    // `CountOf` gives 0 for a kind it does not know, so such an entry stays disabled.
    return CountOf(header, kind) != 0 && header.HasKv2Run() && (kind != Kind::Damper || header.IsDynamic());
}

}  // namespace

std::span<const Menu> MainMenus() {
    return kMenus;
}

std::span<const CommandInfo> Frame3DMenu() {
    return kFrame3DMenu;
}

std::span<const CommandInfo> ToolbarOnlyCommands() {
    return kToolbarOnly;
}

// The pointers lead into the static tables, so callers may keep them but do not own them. They are
// filled when this unit is initialised, so static initialisers of other units should not read
// them.
std::span<const CommandInfo* const> ToolbarItems() {
    return kToolbar;
}

// Looks at the command alone, except for data tables, where the kind decides. A new command counts
// as built unless it is listed here.
bool IsBuilt(const CommandInfo& info) {
    switch (info.command) {
        // The tables of members wait for their columns.
        case DataTable: return HasTableColumns(static_cast<DataKind>(info.kind));
        // These have no command at all.
        case Print:
        case PrintPreview:
        case PrintSetup:
        case RecentFile: return false;
        default: return true;
    }
}

bool IsEnabled(const CommandInfo& info, const CommandState& state) {
    // Comes first so that no rule below can enable a command that has nothing to show.
    if (!IsBuilt(info)) return false;
    const ModelHeader& header = state.header;
    switch (info.command) {
        case FloorPlan: return header.floorCount != 0;
        case MultiEvent: return state.isNamed;
        // With no step done, output is still possible if the analysis starts from the weight as
        // initial force or has a lateral floor load. A fixed load analysis rules it out in any
        // case.
        case ResultsOutput:
            return !header.IsFixedLoad() &&
                   (header.currentStep != 0 ||
                    header.analysisWord.HasAny({AnalysisFlag::WeightAsInitialForce, AnalysisFlag::FloorLateralLoad}));
        // Without the displacements of all nodes the command offers to calculate them.
        case Deformation3D: return ShowsGraphs(header);
        // Does not need a step, unlike the other animations: mode records and an outcome of the
        // run are enough.
        case ModeShape3D:
            return !header.IsFixedLoad() && HasModeRecords(header) && header.statusWord.HasAny(StatusFlag::Outcome);
        case EnergyGraph:
        case FloorGraph:
        case StoryGraph:
        case FloorStoryGraph:
        case NodeGraph:
        case ElementGraph:
        case AnyElementGraph:
        case StoryAnimation: return GraphRule(info, header);
        case ResultText: return TextRule(info, header);
        // Any other item is enabled when it has a command.
        default: return true;
    }
}

// Looks at counts and output options only, not at the steps; whether there are any is checked by
// `GraphRule`. Example: with no beams, and with columns and walls that both have output, a window
// that last showed walls opens on walls, and one that last showed beams opens on columns.
std::optional<DataKind> ElementGraphKind(const ModelHeader& header, DataKind shownLast) {
    // Toggles have no item of their own: this is their way into the window.
    constexpr auto kinds = [] {
        // Ten element kinds and one more place: the copy fills the first ten, and `back()` is the
        // eleventh, for toggles. The size follows `kElementKinds` if a kind is added there.
        std::array<DataKind, kElementKinds.size() + 1> all{};
        std::ranges::copy(kElementKinds, all.begin());
        all.back() = Kind::Toggle;
        return all;
    }();
    const auto hasResults = [&](DataKind kind) { return CountOf(header, kind) != 0 && HasElementOutput(header, kind); };
    // The search turns away a last kind that has no element graph, such as floors, before its
    // count is looked at.
    if (std::ranges::find(kinds, shownLast) != kinds.end() && hasResults(shownLast)) return shownLast;
    const auto first = std::ranges::find_if(kinds, hasResults);
    return first != kinds.end() ? std::optional(*first) : std::nullopt;
}

bool HasElementOutput(const ModelHeader& header, DataKind kind) {
    // The call with `Damper` does not come back to this line, so the recursion is one level deep.
    if (kind == Kind::Toggle) return header.IsDynamic() && HasElementOutput(header, Kind::Damper);
    return header.outputWord.HasAny(ElementOutput(kind));
}

// `PrepareResults` takes this function by pointer, so its signature has to stay as it is there.
bool HasStaticRunResults(const ModelHeader& header) {
    return header.Has(StatusFlag::NoStepRun) && header.HasStaticLoads();
}

// Floors, stories and the two sorts of nodes have counters of their own in the header; members
// share `memberCounts`. Any other kind gives 0, which the rules read as "nothing to show".
std::int32_t CountOf(const ModelHeader& header, DataKind kind) {
    switch (kind) {
        case Kind::Floor: return header.floorCount;
        case Kind::Story: return header.storyCount;
        case Kind::Supernode: return header.supernodeCount;
        case Kind::Node: return header.structuralNodeCount;
        default: break;
    }
    const std::optional<MemberKind> member = MemberKindOf(kind);
    return member ? MemberCount(header.memberCounts, *member) : 0;
}

}  // namespace kovra::app
