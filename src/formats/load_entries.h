#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/bytes.h"
#include "formats/dofs.h"
#include "formats/flags.h"

namespace kovra {

/// What a load item acts on.
enum class LoadTarget : char {
    Node = 'N',
    Supernode = 'R',
    Beam = 'B',
    Column = 'C',
    Wall = 'W',
    ShearElement = 'E',
    Link = 'L',
    Cable = 'A',
    Spring = 'S',
    Isolator = 'I',
    Floor = 'F',
    FloorToNodes = 'f',  ///< a floor load with "/n"
};

enum class LoadType : char {
    Initial = 'I',
    Force = 'F',         ///< loads of a node, end forces of a member; in the load factor block, factors
    Displacement = 'D',  ///< prescribed at a node; end deformations of a member
    Eccentric = 'P',     ///< `EccentricLoad` on a supernode
    // On nodes: `NodeSpreadLoad`.
    Area = 'A',
    Line = 'L',
    // Along beams, columns and links.
    Point = 'C',      ///< `PointLoad`
    Moment = 'J',     ///< `PointLoad`
    Triangles = 'A',  ///< `TriangleLoad`
    Trapezoid = 'T',  ///< `TrapezoidLoad`
    Linear = 'L',     ///< `LinearLoad`
};

// The values of the entries. Where forces and deformations share a struct, the names are those of the forces.

/// `Force` or `Displacement` of a node or supernode.
using NodalLoad = DofArray<float>;

/// `Initial` of a node (Pz); every entry of a cable or spring.
struct SingleLoad {
    float value{};
};

/// An intensity over the rectangle between two corners, or along the line between two points.
struct NodeSpreadLoad {
    float x1{}, y1{}, intensity{}, x2{}, y2{};
    float lineLength{};  ///< set by KV1
};

/// Forces that act away from the supernode: px at (yOfPx, zOfPx), and so on.
struct EccentricLoad {
    float px{}, py{}, pz{};
    float yOfPx{}, zOfPx{}, xOfPy{}, zOfPy{}, xOfPz{}, yOfPz{};
};

/// End moments and shears in one bending plane, or end rotations and sways.
struct PlaneEndLoad {
    float m1{}, q1{}, m2{}, q2{};
    float m0{}, q0{};  ///< at mid-span; forces only
};

struct BeamEndLoad {
    float n1{}, n2{}, mj1{}, mj2{};
    PlaneEndLoad bending{};
};

struct ColumnEndLoad {
    float n1{}, n2{}, mj1{}, mj2{};
    PlaneEndLoad xz{};  ///< My, Qx
    PlaneEndLoad yz{};  ///< Mx, Qy
};

struct WallEndLoad {
    float nb{}, nt{}, mb{}, qb{}, mt{}, qt{};
};

/// `Initial`, `Force` or `Displacement` of a link.
struct LinkEndLoad {
    float n1{}, n2{};
};

/// Every entry of an isolator.
struct IsolatorLoad {
    float f0{}, qx{}, qy{};
};

struct BeamInitialForce {
    float n1{}, n2{}, mj1{}, mj2{}, m1{}, m2{};
};

struct ColumnInitialForce {
    float n1{}, n2{}, mj1{}, mj2{}, my1{}, my2{}, mx1{}, mx2{};
};

struct WallInitialForce {
    float nb{}, nt{}, mb{}, mt{};
};

struct ShearInitialForce {
    float fz{}, fx{};
};

// Loads along a member: `start` is measured from end 1 and `end` from end 2.

struct PointLoad {
    float start{}, value{};
};

/// `LoadEntry::PanelCount` triangles of height `intensity`, and `force` at each inner panel edge.
struct TriangleLoad {
    float start{}, intensity{}, force{}, end{};
};

/// Rises to `intensity` over the length `ramp`, and falls over the same length.
struct TrapezoidLoad {
    float start{}, intensity{}, ramp{}, end{};
};

struct LinearLoad {
    float start{}, intensity1{}, intensity2{}, end{};
    float ramp1{}, ramp2{};  ///< long form only: from 0 at the start, to 0 at the end
};

/// One load of a `LoadItem`. Its values are reached as the struct that goes with its kind and type.
struct LoadEntry {
    static constexpr char kShortLinearForm = '1';

    LoadType type{};
    /// Along a member: 'x', 'y', 'z' in its own axes or 'X', 'Y', 'Z'. Of a spring: 'T' or 'R'. See `EccentricDofs`.
    char direction{};
    char variant{};  ///< `Triangles`: the panel count as a digit; `Linear`: 0, or `kShortLinearForm`
    std::array<float, 16> values{};

    template <StoredRecord Values>
    const Values& As() const {
        return RecordAt<Values>(std::as_bytes(std::span(values)), 0);
    }
    template <StoredRecord Values>
    Values& As() {
        return MutableRecordAt<Values>(std::as_writable_bytes(std::span(values)), 0);
    }

    /// Of an entry of a member: whether it is a load along the span.
    bool IsAlongMember() const {
        return type != LoadType::Initial && type != LoadType::Force && type != LoadType::Displacement;
    }
    bool IsGlobalDirection() const { return direction >= 'X' && direction <= 'Z'; }
    /// 0, 1 or 2.
    int DirectionAxis() const { return direction - (IsGlobalDirection() ? 'X' : 'x'); }
    int PanelCount() const { return variant - '0'; }
    bool HasRamps() const { return variant == 0; }
    /// Of an `Eccentric` load: the rotations that its positions load.
    DofSet EccentricDofs() const { return DofSet::FromWord(static_cast<std::uint8_t>(direction)) & kRotationSet; }
    void SetEccentricDofs(DofSet dofs) { direction = static_cast<char>((dofs & kRotationSet).ToWord()); }

    /// How many of `values` an entry of an item of this kind has; 0 when the kind takes no such entry.
    int ValueCount(LoadTarget kind) const;

    friend bool operator==(const LoadEntry&, const LoadEntry&) = default;
};

/// How the ranges of a floor load were written.
enum class FloorAreaFlag : std::uint8_t {
    FloorsByAmpersand = 0x1,
    XFramesByDash = 0x2,
    YFramesByDash = 0x4,
    FloorsByColon = 0x8,
    XFramesByColon = 0x10,
    YFramesByColon = 0x20,
    ByCornerNodes = 0x3F,      ///< with all six bits, the area is given by four nodes
    Margins = 0x40,            ///< "space"
    MarginsAreOffsets = 0x80,  ///< with `Margins`: "offset"
};

/// A load over a floor area, on the floors from the item's index to `lastFloor`.
struct FloorLoadEntry {
    LoadTarget kind{};  ///< set on writing
    char xCode{};       ///< sub-beams in x: '1' to '8', or 0
    char yCode{};
    Flags<FloorAreaFlag> areaFlags{};
    std::int32_t lastFloor{};
    std::int32_t firstXFrame{}, lastXFrame{}, firstYFrame{}, lastYFrame{};
    float areaLoad{};                ///< along Z, so negative for gravity
    float subBeamLoad{};             ///< likewise
    std::array<float, 4> margins{};  ///< from the four frames, in their order

    bool IsByCornerNodes() const { return areaFlags.Has(FloorAreaFlag::ByCornerNodes); }
    /// What the four frame fields hold in that case.
    std::array<std::int32_t, 4> CornerNodes() const { return {firstXFrame, lastXFrame, firstYFrame, lastYFrame}; }
};
static_assert(sizeof(FloorLoadEntry) == 48 && offsetof(FloorLoadEntry, areaLoad) == 24);

}  // namespace kovra
