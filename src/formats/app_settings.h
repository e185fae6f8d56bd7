#pragma once

#include <bit>
#include <optional>
#include <string>

#include "formats/data_kinds.h"
#include "formats/enum_array.h"
#include "formats/fixed_text.h"
#include "formats/results/report_titles.h"
#include "formats/units.h"
#include "formats/view_settings.h"

// The settings file of the main program: the magic of the data files, three paths, and `AppSettings`.

namespace kovra {

enum class WindowKind {
    Main,
    DataTable,
    Hd,
    Section,
    StaticLoad,
    View3D,
    StoryAnimation,
    FloorPlan,
    ResultText,
    EnergyGraph,
    HdTestBench,
    MaterialTable,
    BarTable,
    FloorGraph,
    NodeGraph,
    ElementGraph,
};
using WindowRects = EnumArray<WindowKind, ScreenRect, 16>;
WindowRects DefaultWindowRects();

/// The regular frame that File New generates. The defaults give the template model.
struct GeneratorParams {
    std::uint32_t floors = 9;  ///< the ground included
    std::uint32_t xFrames = 3;
    std::uint32_t yFrames = 2;
    float xSpan = 6;
    float ySpan = 6;
    float storyHeight = 3;
    float floorWeight = 12;  ///< per area
    UnitPair units{};
    std::uint32_t reserved{};
};
static_assert(sizeof(GeneratorParams) == 40);

inline constexpr std::uint32_t kMaxGeneratedLines = 10000;  ///< floors, or frames in one direction

enum class ImportOption : std::uint32_t {
    FormFloors = 0x1,
    FormFrames = 0x2,
    BaseFixed = 0x10,
    BasePinned = 0x20,
    BaseAsInData = 0x40,
    RigidDiaphragm = 0x100,
    FreeSlab = 0x200,
    RebarStiffness = 0x1000,
    SteelStiffness = 0x2000,
    ReduceConcrete = 0x4000,
    StiffnessCentre = 0x8000,
    VaryingAxialLoad = 0x10000,
    BeamShear = 0x20000,
    ColumnShear = 0x40000,
    WallShear = 0x80000,
    PexFormat = 0x100000,
    DuvFormat = 0x200000,
};

struct ImportSettings {
    FixedText<256> fileName{"PEX2_KOVRA.T2K"};
    UnitPair units{};
    std::uint32_t reserved{};
    Flags<ImportOption> options{ImportOption::FormFloors, ImportOption::SteelStiffness, ImportOption::ReduceConcrete,
                                ImportOption::StiffnessCentre, ImportOption::PexFormat};
};
static_assert(sizeof(ImportSettings) == 272);

/// The page on which a dialog opens; without its bits, the first.
enum class DialogPage : std::uint32_t {
    GeneralControlSecond = 0x100,
    GeneralControlThird = 0x200,
    GeneralControl = GeneralControlSecond | GeneralControlThird,
    DynamicControlSecond = 0x400,
    TextOutputFloors = 0x800,
    TextOutputStories = 0x1000,
    TextOutputOthers = 0x2000,
    TextOutput = TextOutputFloors | TextOutputStories | TextOutputOthers,
    All = GeneralControl | DynamicControlSecond | TextOutput,
};

/// A table of the result text window, as its kind list and the settings file give it. A node table has its quantity in
/// the top four bits, with `DataKind::Supernode` for supernodes; a member table is the `DataKind` of its member kind.
/// A floor or story table has a bit of its quantity, some with `DataKind::Floor` or `DataKind::Story` to tell them
/// apart from another of the same bit.
enum class ResultTextKind : std::uint32_t {
    Modes = 0x10000,  ///< periods and shapes

    FloorForce = 0x20000,
    FloorMoment = 0x40000,
    FloorDisplacement = 0x80000,
    FloorAcceleration = 0x80001,
    FloorVelocity = 0x40001,
    FloorTorsion = 0x20001,
    FloorSpecific = 0x1,  ///< in the specific direction
    Floors = FloorForce,  ///< the floor table that the window opens at

    StoryShear = 0x100000,
    StoryDrift = 0x200000,
    StoryShearAngle = 0x400000,
    StoryRotation = 0x800000,
    StoryMoment = 0x1000000,
    StoryMemberDrift = 0x1000002,
    StoryNcDrift = 0x200002,
    StoryPDelta = 0x800002,
    StoryTorsion = 0x100002,
    StoryEccentricity = 0x400002,  ///< three rows a story, in sections of their own
    StorySpecific = 0x2,           ///< in the specific direction
    Stories = StoryShear,          ///< the story table that the window opens at

    NodeDisplacement = 0x10000000,
    NodeAcceleration = 0x20000000,
    NodeVelocity = 0x40000000,
    SupernodeDisplacement = NodeDisplacement | static_cast<std::uint32_t>(DataKind::Supernode),
    SupernodeAcceleration = NodeAcceleration | static_cast<std::uint32_t>(DataKind::Supernode),
    SupernodeVelocity = NodeVelocity | static_cast<std::uint32_t>(DataKind::Supernode),
    Nodes = NodeDisplacement,            ///< the node table that the window opens at
    Supernodes = SupernodeDisplacement,  ///< the supernode table that the window opens at
    Reactions = 0x80000000,              ///< of the supports
};

/// The table of a quantity of nodes, or of supernodes.
constexpr ResultTextKind NodeTextKind(NodeQuantity quantity, bool supernodes) {
    using enum ResultTextKind;
    constexpr EnumArray<NodeQuantity, ResultTextKind, 3> kNodes{{NodeDisplacement, NodeAcceleration, NodeVelocity}};
    const auto supernode = supernodes ? static_cast<std::uint32_t>(DataKind::Supernode) : 0;
    return static_cast<ResultTextKind>(static_cast<std::uint32_t>(kNodes[quantity]) | supernode);
}

/// A quantity of nodes or of supernodes; support reactions are not one.
constexpr bool IsNodeQuantity(ResultTextKind kind) {
    for (NodeQuantity quantity : {NodeQuantity::Displacement, NodeQuantity::Acceleration, NodeQuantity::Velocity}) {
        if (kind == NodeTextKind(quantity, false) || kind == NodeTextKind(quantity, true)) return true;
    }
    return false;
}

/// A quantity of supernodes.
constexpr bool IsSupernodeQuantity(ResultTextKind kind) {
    return IsNodeQuantity(kind) && (static_cast<std::uint32_t>(kind) & static_cast<std::uint32_t>(DataKind::Supernode));
}

/// The quantity of a node or supernode table.
constexpr NodeQuantity NodeQuantityOf(ResultTextKind kind) {
    using enum NodeQuantity;
    for (NodeQuantity quantity : {Acceleration, Velocity}) {
        if (kind == NodeTextKind(quantity, false) || kind == NodeTextKind(quantity, true)) return quantity;
    }
    return Displacement;
}

/// Has one row for each floor.
constexpr bool IsFloorTable(ResultTextKind kind) {
    using enum ResultTextKind;
    switch (kind) {
        case FloorForce:
        case FloorMoment:
        case FloorDisplacement:
        case FloorAcceleration:
        case FloorVelocity:
        case FloorTorsion:
        case FloorSpecific: return true;
        default: return false;
    }
}

/// Stands in the story part of the report; the eccentricities included, which have three rows a story.
constexpr bool IsStoryTable(ResultTextKind kind) {
    using enum ResultTextKind;
    switch (kind) {
        case StoryShear:
        case StoryDrift:
        case StoryShearAngle:
        case StoryRotation:
        case StoryMoment:
        case StoryMemberDrift:
        case StoryNcDrift:
        case StoryPDelta:
        case StoryTorsion:
        case StoryEccentricity:
        case StorySpecific: return true;
        default: return false;
    }
}

/// The table of the members of one kind: `members` is a single bit of `DataKind::AllMembers`.
constexpr ResultTextKind MemberTextKind(DataKind members) {
    return static_cast<ResultTextKind>(members);
}

/// The member kind of a member table, as its `DataKind`.
constexpr std::optional<DataKind> MembersOf(ResultTextKind kind) {
    const DataKindBits bits = DataKindBits::FromWord(static_cast<std::uint32_t>(kind));
    const bool single = std::has_single_bit(static_cast<std::uint32_t>(kind));
    if (!single || !DataKindBits(DataKind::AllMembers).Has(bits)) return std::nullopt;
    return static_cast<DataKind>(kind);
}

struct AppSettings {
    WindowRects windowRects = DefaultWindowRects();
    std::array<std::int32_t, 4> tableWindowState{};
    ResultGraphs graphSettings{};
    GeneratorParams generatorParams{};
    FloorPlanSettings floorPlanSettings{};
    StoryAnimationSettings storyAnimationSettings{};
    View3DSettings view3dSettings{};
    ImportSettings importSettings{};
    Flags<DialogPage> dialogPages{};
    ResultTextKind textResultKind = ResultTextKind::Nodes;
    DataKind listKind = DataKind::Node;  ///< whose items the text output dialog lists
};
static_assert(sizeof(AppSettings) == 2096 && offsetof(AppSettings, generatorParams) == 1344);

struct SettingsFile {
    std::string sourceFolder = "C:\\KOVRA\\SAMPLE";  ///< of the source data file that was last chosen
    std::string projectPath;                         ///< without extension; empty: the model has no name
    std::string tableOutputPath;
    AppSettings settings;
};

/// Nothing when the bytes are too few or of another version. Values are held to their ranges, and the views start
/// from their usual position.
std::optional<SettingsFile> DecodeSettings(std::string_view bytes);
/// The source folder of a file that `DecodeSettings` refuses, which is kept from a file of another version; nothing
/// when the bytes do not hold it whole.
std::optional<std::string> DecodeSourceFolder(std::string_view bytes);
/// A path that is too long for its field is left out: cut short, it might name another file.
std::string EncodeSettings(const SettingsFile& file);

}  // namespace kovra
