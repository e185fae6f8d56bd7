#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/flags.h"

namespace kovra {

/// What an area is, and what its dimensions `dim1` to `dim4` mean. B lies along x and D along y; the cover is
/// the distance from a face to the centres of the bars along it.
enum class AreaShape : std::uint32_t {
    None = 0,
    Square = 0x1,                 ///< -, side, spacing of the bars from a corner (0: even), cover
    Rectangle = 0x2,              ///< B, D, spacing of the layers or from a corner, cover
    Slab = 0x4,                   ///< B, thickness, bar spacing, cover
    Wall = 0x8,                   ///< length, thickness, bar spacing, cover
    Triangle = 0x10,              ///< B, D; the right angle is at the origin
    Circle = 0x20,                ///< -, diameter, -, cover
    Oval = 0x40,                  ///< length of the straight part, diameter of the ends, -, cover
    RolledSteel = 0x80,           ///< B, H, tf, tw, copied from the table's SteelShapeRecord `secondId`
    HSteel = 0x100,               ///< depth along x, flange width, tf, tw: the flanges stand upright
    ISteel = 0x200,               ///< top flange width, depth, tf, tw; see BottomFlangeWidth
    LSteel = 0x400,               ///< B, D, thickness of the level leg, thickness of the upright leg
    Channel = 0x800,              ///< flange width, depth, tf, tw
    Plate = 0x1000,               ///< B, -, -, thickness
    Box = 0x2000,                 ///< B, D, then tf and tw (square corners) or thickness and inner corner radius
    Pipe = 0x4000,                ///< -, outer diameter, thickness
    SingleBar = 0x10000,          ///< one bar at the origin
    BarsAlongX = 0x20000,         ///< -, -, spacing: `barCount1` bars
    BarsAlongY = 0x40000,         ///< -, -, -, spacing: `barCount2` bars
    BarLine = 0x80000,            ///< -, -, step in x, step in y: `barCount1` bars
    BarMatrix = 0x100000,         ///< -, -, spacing in x, spacing in y: `barCount1` x `barCount2` bars
    BarCircumference = 0x200000,  ///< radius in x, radius in y, start angle, angle swept: `barCount1` bars
};

/// Three of the bits have a meaning for each shape.
enum class AreaFlag : std::uint32_t {
    ShapeField = 0xFFFFFF,
    Confined = 0x1000000,     ///< "/c": the core concrete is confined
    BarsConfine = 0x2000000,  ///< "/s": the longitudinal bars count in the confinement
    Hoops = 0x4000000,        ///< not of slabs; see HasHoops
    SlabCentreBars = 0x4000000,
    DiamondHoop = 0x8000000,  ///< square, rectangle, circle
    SlabTopBars = 0x8000000,
    SquareCorners = 0x8000000,  ///< box
    CircularHoop = 0x10000000,  ///< square
    FourSideBars = 0x10000000,  ///< rectangle: bars round the sides, not in top and bottom layers
    BarsInSquare = 0x10000000,  ///< circle
    SlabBottomBars = 0x10000000,
    WallOuterLayers = 0x10000000,  ///< a layer of bars at each face, not one in the centre
    Bars = 0x20000000,
    Concrete = 0x40000000,  ///< clear: a concrete shape is a hollow, and a box or pipe is empty
};

/// The copies that a bar layout adds of each of its bars.
enum class BarReflection : std::uint16_t {
    None = 0,
    AboutY = 1,       ///< "A1": (-x, y)
    AboutX = 2,       ///< "A2": (x, -y)
    AboutOrigin = 3,  ///< "A0": (-x, -y)
    AllThree = 4,     ///< "A4"
};

/// The most bars of one area, a bar layout's counted before their mirrored copies: what the source file's reader,
/// the area dialog and a stored section allow.
inline constexpr int kMaxBarsPerArea = 1024;

/// One part of a member section. The `...Id` fields are indices into the material table.
struct BasicArea {
    Flags<AreaFlag> areaFlags{};
    std::uint16_t concreteId{};
    std::uint16_t steelId{};  ///< the steel of the bars or of the steel shape
    /// Rectangle, slab, wall: the second bar. Rolled steel: its shape. H, I, L, channel, box: the steel of the webs.
    std::uint16_t secondId{};
    std::uint16_t barId{};
    std::uint16_t barCount1{};  ///< layered rectangle: bottom row. Slab, wall: per layer. Oval: at each end
    std::uint16_t barCount2{};  ///< layered rectangle: top row. Oval: on each straight face. Wall: see MiddleLayers
    std::uint16_t barCount3{};  ///< layered rectangle: second bottom row. Oval: across each end. Wall: middle bar
    std::uint16_t barCount4{};  ///< layered rectangle: second top row
    std::uint16_t hoopSteelId{};
    std::uint16_t hoopBarId{};
    std::uint16_t tiesX{};
    std::uint16_t tiesY{};
    float hoopConfinement{};  ///< lateral confining stress; see also FilletArea
    float hoopSpacing{};      ///< see also RolledArea and BottomFlangeWidth
    float dim1{};
    float dim2{};
    float dim3{};
    float dim4{};
    float x0{};  ///< the area's origin, or the first bar of a layout
    float y0{};
    float angle{};  ///< degrees, counter-clockwise about the origin

    AreaShape Shape() const { return static_cast<AreaShape>((areaFlags & AreaFlag::ShapeField).ToWord()); }
    void SetShape(AreaShape shape) { areaFlags.Assign(AreaFlag::ShapeField, static_cast<AreaFlag>(shape)); }
    bool Has(AreaFlag flag) const { return areaFlags.Has(flag); }

    bool IsConcreteShape() const { return Shape() >= AreaShape::Square && Shape() <= AreaShape::Oval; }
    bool IsSteelShape() const { return Shape() >= AreaShape::RolledSteel && Shape() <= AreaShape::Pipe; }
    bool IsBarLayout() const { return Shape() >= AreaShape::SingleBar && Shape() <= AreaShape::BarCircumference; }
    bool IsSlabOrWall() const { return Shape() == AreaShape::Slab || Shape() == AreaShape::Wall; }
    bool IsTube() const { return Shape() == AreaShape::Box || Shape() == AreaShape::Pipe; }
    /// A square, rectangle, circle or oval without concrete: it cuts a hole into the concrete it lies in.
    bool IsHollow() const {
        return IsConcreteShape() && !IsSlabOrWall() && Shape() != AreaShape::Triangle && !Has(AreaFlag::Concrete);
    }
    bool HasHoops() const { return IsConcreteShape() && Shape() != AreaShape::Slab && Has(AreaFlag::Hoops); }
    bool HasSecondBar() const { return Has(AreaFlag::Bars) && (Shape() == AreaShape::Rectangle || IsSlabOrWall()); }
    bool HasWebSteel() const {
        return (Shape() >= AreaShape::HSteel && Shape() <= AreaShape::Channel) || Shape() == AreaShape::Box;
    }

    float Cover() const { return dim4; }
    float BarSpacing() const { return dim3; }

    /// Wall: the layers between those at its faces, 1 for "M" and 2 for "Q".
    int MiddleLayers() const { return barCount2 > 4 ? 0 : barCount2 > 2 ? barCount2 - 2 : barCount2; }
    /// Wall: whether the middle layers are of a bar of their own, MiddleBarId.
    bool HasMiddleBar() const { return Shape() == AreaShape::Wall && barCount2 > 2; }
    std::uint16_t MiddleBarId() const { return barCount3; }
    void SetMiddleLayers(int layers, std::optional<std::uint16_t> ownBar) {
        barCount2 = static_cast<std::uint16_t>(ownBar ? layers + 2 : layers);
        barCount3 = ownBar.value_or(0);
    }

    /// A bar layout's bars before their mirrored copies; 0 for the other shapes.
    std::int64_t LayoutBarCount() const;

    BarReflection Reflection() const { return barCount3 >= 4 ? BarReflection::AllThree : BarReflection{barCount3}; }
    void SetReflection(BarReflection reflection) { barCount3 = static_cast<std::uint16_t>(reflection); }

    /// I-steel; 0: it has no bottom flange.
    float BottomFlangeWidth() const { return hoopSpacing; }
    float& BottomFlangeWidth() { return hoopSpacing; }
    /// Rolled steel: its whole area, and that of one root fillet.
    float RolledArea() const { return hoopSpacing; }
    float FilletArea() const { return hoopConfinement; }
    void SetRolledArea(float area) { hoopSpacing = area; }
    void SetFilletArea(float area) { hoopConfinement = area; }
};
static_assert(sizeof(BasicArea) == 64 && offsetof(BasicArea, hoopConfinement) == 28 && offsetof(BasicArea, x0) == 52);

enum class MaterialList { Materials, Rebars, SteelShapes };

/// The fields of an area that hold an index into one list of the material table.
std::vector<std::uint16_t BasicArea::*> TableReferences(const BasicArea& area, MaterialList list);

}  // namespace kovra
