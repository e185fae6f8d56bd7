#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "formats/axis_scale.h"
#include "formats/data_kinds.h"
#include "formats/screen.h"

// What the settings file keeps for the graphic windows of the main program.

namespace kovra {

enum class GraphOption : std::uint32_t {
    // The low bits choose what is shown, and each graph reads them in its own way.
    FloorLateralForce = 0x1,
    FloorXyItems = 0xF000,  ///< of the floor/story graph: the items that plot one story quantity against another
    FloorX = 0x10000,
    FloorY = 0x20000,
    NodeTranslations = 0x7,
    FirstEnergies = 0x6,
    ElementEnergy = 0x20,  ///< of the element graph: its energy, whose second graph has a y axis of its own

    SecondGraph = 0x100000,  ///< of the element graph; of the node graph a second frame
    ThirdGraph = 0x200000,   ///< of the node graph
    AutomaticSizes = 0x400000,
    Animating = 0x800000,
    AxisTitles = 0x1000000,
    TickLabels = 0x2000000,
    ComponentLabels = 0x4000000,
    GridLines = 0x8000000,
    DraggingFirst = 0x10000000,
    DraggingSecond = 0x20000000,
    DraggingThird = 0x40000000,
    Decorations = AxisTitles | TickLabels | ComponentLabels | GridLines,
    DataLoaded = 0x80000000,
};

struct ResultGraphSettings {
    DataKind kind{};
    Flags<GraphOption> flags{};
    AxisScale xAxis{}, secondAxis{}, yAxis{};
    std::uint32_t itemIndex{};
    std::uint32_t itemAux{};
    std::uint32_t firstStep{};
    std::uint32_t lastStep{};  ///< 0: to the end
    ScreenRect plotRect{};
    std::array<std::int32_t, 2> secondOffset{}, thirdOffset{};
    std::int32_t fontSize = 24;
    std::int32_t axisLineWidth = 3;
    std::int32_t graphLineWidth = 4;
    ScreenColor plotFillColour{255, 255, 255};
    ScreenColor axisColour{};
    ScreenColor curveColour{32, 32, 224};
    std::int32_t marginLeft = 96, marginRight = 32, marginTop = 32, marginBottom = 72;
    std::int32_t graphGap = 20;
};
static_assert(sizeof(ResultGraphSettings) == 268 && offsetof(ResultGraphSettings, fontSize) == 224);

struct ResultGraphs {
    ResultGraphSettings floor{
        DataKind::Floor,
        {GraphOption::FloorLateralForce, GraphOption::FloorX, GraphOption::FloorY, GraphOption::Decorations}};
    ResultGraphSettings node{DataKind::Node, {GraphOption::NodeTranslations, GraphOption::Decorations}};
    ResultGraphSettings element{{}, GraphOption::Decorations};
    ResultGraphSettings energy{{}, {GraphOption::FirstEnergies, GraphOption::GridLines}};
};

enum class FloorPlanFlag : std::uint32_t {
    Beams = 0x1,
    Columns = 0x2,
    Walls = 0x4,
    ShearElements = 0x8,
    Links = 0x10,
    Cables = 0x20,
    Springs = 0x40,
    Isolators = 0x80,
    Dampers = 0x100,
    Toggles = 0x200,
    Panels = 0x400,  ///< kept and edited, but the plan draws none; nor supports
    Nodes = 0x1000,
    NodeNames = 0x2000,
    Supports = 0x4000,
    FrameAxes = 0x10000,
    FrameNames = 0x20000,
    Dimensions = 0x40000,
    Grid = 0x80000,
    AutomaticSizes = 0x10000000,
    Everything = 0x7FFFFFFF,  ///< every kind of item and of annotation is drawn
    Fitted = 0x80000000,      ///< `baseScale` suits the model
};

struct FloorPlanSettings {
    Flags<FloorPlanFlag> flags = FloorPlanFlag::Everything;
    std::int32_t floorIndex{};
    std::uint32_t gridInterval = 1000;  ///< millimetres
    float zoom = 1;
    float baseScale{};  ///< pixels per length unit at zoom 1
    std::int32_t panX{}, panY{};
    std::int32_t fontSize = 22, nodeSize = 8, crossSectionSize = 16, springSize = 96;
    std::int32_t boxLine = 2, memberLine = 4, otherLine = 3;
    std::int32_t margin = 64;
};
static_assert(sizeof(FloorPlanSettings) == 60);

enum class StoryAnimationFlag : std::uint32_t {
    // The kind pairs two quantities, a bit each: floor lateral force 0x1, overturning moment 0x2, average
    // displacement 0x4, acceleration 0x8 and velocity 0x10, story shear 0x20 and shear factor 0x40, interstory drift
    // 0x80, shear deformation 0x100 and rotation 0x200.
    FloorMotions = 0x1C,    ///< average displacement, acceleration and velocity
    DynamicMotions = 0x18,  ///< average acceleration and velocity, which only dynamic analyses have
    ShearAndDrift = 0xA0,
    StoryQuantities = 0x3E0,  ///< those of the story results
    Unassigned = 0x801000,    ///< bits of no meaning, which the settings dialog keeps as they are
    Decorations = 0x3F0000,   ///< ground motion, grid lines, floor names, data ranges and component names
    Animating = 0x10000000,
};

struct StoryAnimationSettings {
    struct Scale {
        float limit{}, dataMax{}, dataMin{};
    };

    Flags<StoryAnimationFlag> flags{StoryAnimationFlag::ShearAndDrift, StoryAnimationFlag::Decorations};
    std::array<Scale, 10> scale{};
    float accMax{}, accMin{};
    std::array<std::uint32_t, 4> specialDrift{800, 400, 200, 100};  ///< N of 1/N
    std::uint32_t accGraphSize = 15;                                ///< percent
    std::uint32_t stepInterval = 5;
    std::uint32_t timeInterval = 64;  ///< milliseconds
    std::int32_t aboveFloor{}, belowFloor{};
    std::uint32_t fontSize = 22, frameLine = 2, graphLine = 4;
    ScreenColor extremeColour{255, 68, 68};
    ScreenColor specialColour{};
    ScreenColor currentColour{68, 68, 255};
};
static_assert(sizeof(StoryAnimationSettings) == 192 && offsetof(StoryAnimationSettings, timeInterval) == 156);

enum class View3DFlag : std::uint32_t {
    Beams = 0x1,
    Columns = 0x2,
    Walls = 0x4,
    ShearElements = 0x8,
    Links = 0x10,
    Cables = 0x20,
    Springs = 0x40,
    Isolators = 0x80,
    Dampers = 0x100,
    Toggles = 0x200,
    Panels = 0x400,
    Nodes = 0x1000,
    NodeNames = 0x2000,
    Supports = 0x4000,
    AllButNodeNames = 0xDFFF,

    FrameMode = 0x10000,
    AnimationMode = 0x20000,
    ModeShapeMode = 0x40000,
    Modes = FrameMode | AnimationMode | ModeShapeMode,

    Animating = 0x100000,
    ModesPrepared = 0x200000,  ///< for the current results
    DeformationPrepared = 0x400000,
    ResultStates = Animating | ModesPrepared | DeformationPrepared,

    ModesAfterInitialLoad = 0x4000000,  ///< with neither of these two: the modes of the unloaded frame
    ModesAfterAnalysis = 0x8000000,
    Damage = 0x10000000,
    GroundLevel = 0x20000000,
    FloorAndFrameNames = 0x40000000,
};

struct View3DSettings {
    /// Both 0: no limits.
    struct CoordinateRange {
        float from{}, to{};
        friend bool operator==(const CoordinateRange&, const CoordinateRange&) = default;
    };
    /// -1: no limit.
    struct IndexRange {
        std::int32_t first = -1, last = -1;
        friend bool operator==(const IndexRange&, const IndexRange&) = default;
    };

    Flags<View3DFlag> flags{View3DFlag::AllButNodeNames, View3DFlag::GroundLevel, View3DFlag::FloorAndFrameNames};
    float zoom = 1;
    float baseScale{};  ///< pixels per length unit at zoom 1
    float deformationScale = 20;
    float modeScale = 0.5F;
    std::array<CoordinateRange, 3> coordinateRanges{};
    std::array<float, 3> centre{};
    float symbolLength{};
    std::array<float, 8> shownValues{};  ///< of the step or the mode that was last shown
    std::int32_t panX{}, panY{};
    std::array<std::int32_t, 3> angles{15, 0, 35};  ///< degrees about X, Y and Z
    std::int32_t angleIncrement = 5;
    IndexRange floors{}, xFrames{}, yFrames{};  ///< the Y frames are counted on from the X frames
    std::uint32_t modeOrder = 1;
    std::uint32_t step = 1;
    std::uint32_t stepsPerCycle = 10;
    std::int32_t stepInterval = 5;
    std::uint32_t timeInterval = 64;  ///< milliseconds
    std::int32_t nodeRadius{}, memberWidth{}, panelWidth{}, deviceWidth{};
};
static_assert(sizeof(View3DSettings) == 176 && offsetof(View3DSettings, panX) == 92 &&
              offsetof(View3DSettings, modeOrder) == 140);

}  // namespace kovra
