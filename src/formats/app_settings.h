#pragma once

#include <optional>
#include <string>

#include "formats/enum_array.h"
#include "formats/fixed_text.h"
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

/// A table of the result text window. The members have the values of their `DataKind`.
enum class ResultTextKind : std::uint32_t {
    Modes = 0x10000,
    Floors = 0x20000,
    Stories = 0x100000,
    Nodes = 0x10000000,
    Supernodes = 0x10000004,
    Reactions = 0x80000000,
};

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
/// A path that is too long for its field is left out: cut short, it might name another file.
std::string EncodeSettings(const SettingsFile& file);

}  // namespace kovra
