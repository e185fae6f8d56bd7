#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/dofs.h"
#include "formats/fixed_text.h"
#include "formats/flags.h"

// Records refer to one another by array index, so a record's position is its identity.

namespace kovra {

/// Names of nodes, floors, frames and coordinate systems are at most this long.
inline constexpr std::size_t kStructureNameLength = 7;

enum class CoordFlag : std::uint8_t {
    FirstIsX = 0x1,  ///< the axis that `first` gives; Z unless X or Y is set
    FirstIsY = 0x2,
    FirstIsZ = 0x4,
    SecondIsX = 0x8,  ///< the axis that `second` gives, likewise
    SecondIsY = 0x10,
    SecondIsZ = 0x20,
    ByAngles = 0x40,    ///< defined by the two angles at the start of `first`
    InclinedYZ = 0x80,  ///< with `ByAngles`; otherwise the system is inclined in X-Z
    Vectors = 0x80,     ///< without `ByAngles`: `first` and `second` are directions, not points
};

/// A local coordinate system. Where any exist, record 0 is the global system, so that index 0 means "none".
struct CoordSystemRecord {
    std::array<std::array<float, 3>, 3> axes{};  ///< row k: local axis k in global components
    std::array<float, 3> origin{};
    std::array<float, 3> first{};
    std::array<float, 3> second{};
    FixedText<8> name{};
    Flags<CoordFlag> flags{};
    std::array<std::uint8_t, 3> reserved{};

    bool IsByAngles() const { return flags.Has(CoordFlag::ByAngles); }
    bool IsByPoints() const { return !flags.HasAny({CoordFlag::ByAngles, CoordFlag::Vectors}); }

    static CoordSystemRecord Global() { return {.axes = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, .name = {"Global"}}; }
};
static_assert(sizeof(CoordSystemRecord) == 84 && offsetof(CoordSystemRecord, name) == 72);

enum class NodeFlag : std::uint32_t {
    AboveFloorNode = 0x100,  ///< on no floor, but members lead down to `floorNodeBelow`
    OnFloor = 0x200,
    OnFalseFloor = 0x400,    ///< in place of `OnFloor`
    HasMasterFloor = 0x800,  ///< the false floor follows a master floor
    TiedToFloor = OnFloor | OnFalseFloor | HasMasterFloor,
    NoVerticalMass = 0x1000,  ///< "/m0"
    JointPanel = 0x2000,      ///< "/jp"; no part of the system sets it yet
    NoWeight = 0x4000,        ///< "/w0"
    NotWallMidNode = 0x4000,  ///< the same bit keeps a wall from taking the node as a mid node
    MasterDisplacement = 0x10000,
    OwnName = 0x20000,
    Supernode = 0x100000,
    WholeFloor = 0x200000,  ///< supernode: it couples its floor as a whole
    PlanGiven = 0x400000,   ///< supernode: x and y were given
    LevelGiven = 0x800000,  ///< supernode: z was given, or taken from its floor
    Output = 0x10000000,    ///< "/o"
    /// Moved by an edit; the members at the node are to be located again.
    Moved = 0x20000000,
    // Marks that a stage sets and reads back at once.
    Selected = 0x40000000,
    WorkMark = 0x80000000,
};

/// The stories of its floor that a node belongs to, one bit for each story.
struct StoryBits {
    std::uint16_t asLower{};  ///< the stories above the floor
    std::uint16_t asUpper{};  ///< the stories below it
};

/// A structural node or a supernode.
struct NodeRecord {
    NodeDofWord dofWord{};
    FlagsWithDofs<NodeFlag> flags{};  ///< its `Dofs()` are the components with a limited support
    StoryBits storyBits{};
    std::int32_t floorNodeBelow{};      ///< with `NodeFlag::AboveFloorNode`
    std::int32_t floor{};               ///< the floor count: none
    std::int32_t xFrame{};              ///< of a node on the frame grid; any other keeps its `Name()` in these two
    std::int32_t yFrame{};              ///< an index into all frames, like `xFrame`
    std::uint16_t translationSystem{};  ///< coordinate system of TX, TY, TZ and of nodal forces
    std::uint16_t rotationSystem{};
    std::int32_t firstLimitedSupport{};      ///< its records follow one another in the order TX ... RZ
    std::int32_t supernode{};                ///< node index of what the super-coupled components follow
    DofArray<std::int32_t, 8> dofNumbers{};  ///< in global directions; the DOF count: none
    DofArray<std::int32_t> dofLinks{};       ///< see `MasterNode`, `FirstCoupledRecord` and `LocalEquation`
    std::array<float, 3> position{};
    /// From the node's supernode to the node. Of a floor's supernode: from it to the floor centre.
    std::array<float, 3> offset{};
    std::array<float, 3> weight{};   ///< Wx, Wy, Wz
    std::array<float, 3> inertia{};  ///< Jx, Jy, Jz, as weight times length²

    bool IsSupernode() const { return flags.Has(NodeFlag::Supernode); }
    bool HasOwnName() const { return flags.Has(NodeFlag::OwnName); }
    bool IsOnFloor() const { return flags.Has(NodeFlag::OnFloor); }
    bool IsTiedToFloor() const { return flags.HasAny(NodeFlag::TiedToFloor); }
    /// Whether a node of a model with frames is a crossing of frames, and so has no name.
    bool IsOnGrid() const { return !HasOwnName() && !IsSupernode(); }

    std::string Name() const { return std::bit_cast<FixedText<8>>(std::array{xFrame, yFrame}).Text(); }
    /// Leaves `NodeFlag::OwnName` to the caller: supernodes and numbered nodes have a name without it.
    void SetName(std::string_view name) {
        const auto words =
            std::bit_cast<std::array<std::int32_t, 2>>(FixedText<8>(name.substr(0, kStructureNameLength)));
        xFrame = words[0];
        yFrame = words[1];
    }

    bool HasDof(Dof dof) const { return dofWord.Present().Has(dof); }
    bool HasHorizontalDof() const { return dofWord.Present().HasAny(kHorizontalSet); }
    /// The coordinate system of a component; 0 is global.
    int SystemOf(Dof dof) const {
        return IsTranslation(dof) ? translationSystem : IsRotation(dof) ? rotationSystem : 0;
    }

    /// Of an identical component: the node whose DOF it shares.
    std::int32_t& MasterNode(Dof dof) { return dofLinks[dof]; }
    std::int32_t MasterNode(Dof dof) const { return dofLinks[dof]; }
    /// Of a multi-coupled component: the first `CoupledDofRecord` of its equation.
    std::int32_t& FirstCoupledRecord(Dof dof) { return dofLinks[dof]; }
    std::int32_t FirstCoupledRecord(Dof dof) const { return dofLinks[dof]; }
    /// Of a free or prescribed component in local axes: the equation along that local axis.
    std::int32_t& LocalEquation(Dof dof) { return dofLinks[dof]; }
    std::int32_t LocalEquation(Dof dof) const { return dofLinks[dof]; }

    /// Of a free or prescribed component: its equation, whether the axes are local or global.
    std::int32_t OwnEquation(Dof dof) const { return SystemOf(dof) != 0 ? LocalEquation(dof) : dofNumbers[dof]; }

    DofSet LimitedDofs() const { return flags.Dofs(); }
    /// The `LimitedSupportRecord` of one of `LimitedDofs()`.
    std::int32_t LimitedSupportIndex(Dof dof) const {
        const auto earlier = DofSet::FromWord(static_cast<std::uint8_t>(DofSet(dof).ToWord() - 1));
        return firstLimitedSupport + CountDofs(LimitedDofs() & earlier);
    }
};
static_assert(sizeof(NodeRecord) == 144 && offsetof(NodeRecord, xFrame) == 20);
static_assert(offsetof(NodeRecord, dofNumbers) == 40 && offsetof(NodeRecord, position) == 96);

/// Where a set of nodes lies about a centre, for fitting a rigid motion in plan to their displacements.
struct RigidFit {
    float ex{}, ey{};     ///< mean offsets
    float polarSpread{};  ///< mean (dx² + dy²) − (ex² + ey²)
};

enum class FloorFlag : std::uint32_t {
    StoryAbove = 0x1,
    StoryBelow = 0x2,
    False = 0x4,             ///< "/f": a level that bounds no story
    HasMasterFloor = 0x8,    ///< a false floor that follows `masterFloor`
    NoHorizontalDof = 0x10,  ///< none of its nodes has a horizontal translation of its own
    HasSupernode = 0x20,     ///< `masterNode` is a supernode
    Rigid = 0x40,            ///< that supernode couples every node of the floor
    OneNode = 0x80,          ///< `masterNode` is all there is of the floor
    MovesWithMaster = HasSupernode | OneNode,
    MovesAsOne = Rigid | OneNode,
    CentreGiven = 0x100,        ///< "FCP(" with values; with neither bit the centre is that of gravity
    CentreAtSupernode = 0x200,  ///< "FCP(" without values
    OneStoryBelow = 0x1000,
    WorkMark = 0x20000000,
    Selected = 0x80000000,
};

/// Floors are held from the highest level down.
struct FloorRecord {
    FixedText<8> name{};
    Flags<FloorFlag> flags{};
    std::int32_t masterFloor{};
    std::int32_t masterNode{};
    std::int32_t nodeCount{};            ///< structural nodes on the floor
    std::int32_t horizontalNodeCount{};  ///< those with TX or TY
    float level{};
    std::array<float, 2> centre{};  ///< FCP
    float upOffset{};               ///< UZ: taken off the story above
    float downOffset{};             ///< DZ: taken off the story below
    float dispFactor{};             ///< Df: mode of the pseudo-dynamic analysis
    float loadFactor{};             ///< Lf: lateral load pattern
    float weight{};
    float carriedWeight{};  ///< with the floors above and its false floors
    RigidFit fit{};

    bool IsFalse() const { return flags.Has(FloorFlag::False); }
    bool IsBasement() const { return name.View().starts_with('B'); }
};
static_assert(sizeof(FloorRecord) == 76 && offsetof(FloorRecord, level) == 28 && offsetof(FloorRecord, fit) == 64);

enum class FrameFlag : std::uint8_t { Selected = 0x80 };

/// A grid line of the plan.
struct FrameRecord {
    FixedText<9> name{};  ///< begins with the axis letter
    Flags<FrameFlag> flags{};
    std::uint16_t coordSystem{};
    float position{};

    bool IsXFrame() const { return name.View().starts_with('X'); }
};
static_assert(sizeof(FrameRecord) == 16 && offsetof(FrameRecord, coordSystem) == 10);

enum class StoryFlag : std::uint16_t {
    PDeltaSpring = 0x2000,     ///< between two floors that each move as one: one spring gives its P-Delta effect
    WholeUpperFloor = 0x4000,  ///< the story takes in all of that floor, and so moves with it
    WholeLowerFloor = 0x8000,
};

/// The part of the structure between two floors that members join.
struct StoryRecord {
    Flags<StoryFlag> flags{};
    std::uint16_t upperBit{};  ///< the story's bit among the stories below its upper floor
    StoryBits nodeBits{};      ///< a node belongs to the story when its `storyBits` share a bit with these
    std::int32_t upperFloor{};
    std::int32_t lowerFloor{};
    std::int32_t upperMasterNode{};
    std::int32_t lowerMasterNode{};
    std::int32_t upperNodeCount{};  ///< joined nodes with TX or TY
    std::int32_t lowerNodeCount{};
    float weightAbove{};  ///< Wa; KV2 collects it again from the axial forces
    /// X, Y: the number of joining members; where several stories carry one floor, this one's fraction of them.
    std::array<float, 2> share{};
    float height{};
    std::array<float, 2> centre{};         ///< story torsion is taken about it
    std::array<float, 2> gravityCentre{};  ///< KV2; the first moments of the weight while they are collected
    float pDeltaCoefficient{};             ///< `weightAbove` / `height`
    RigidFit upperFit{};
    RigidFit lowerFit{};

    /// What the data table calls a simple story: the one that `StoryFlag::PDeltaSpring` marks.
    bool IsSimple() const { return flags.Has(StoryFlag::PDeltaSpring); }
};
static_assert(sizeof(StoryRecord) == 92 && offsetof(StoryRecord, weightAbove) == 32);
static_assert(offsetof(StoryRecord, pDeltaCoefficient) == 64);

enum class CoupledFlag : std::uint32_t {
    MoreFollow = 0x8000,      ///< the next record is a term of the same equation
    FromWallLine = 0x100000,  ///< made by KV1's wall line search, so not written to the source data file
};

/// One term of the equation of a multi-coupled DOF: slave = Σ coefficient × master.
struct CoupledDofRecord {
    FlagsWithDofs<CoupledFlag> flags{};  ///< its `Component()` is the master's
    std::int32_t node{};
    std::int32_t dofNumber{};
    float coefficient{};

    bool IsLastTerm() const { return !flags.Has(CoupledFlag::MoreFollow); }

    friend bool operator==(const CoupledDofRecord&, const CoupledDofRecord&) = default;
};
static_assert(sizeof(CoupledDofRecord) == 16);

enum class SupportFlag : std::uint32_t {
    LowerLimit = 0x100,
    UpperLimit = 0x200,
    Gap = 0x400,  ///< the limits are displacements
    // Set by KV2 during a run.
    Changed = 0x800,
    AtLower = 0x40000,
    AtUpper = 0x80000,
    SpringRemoved = 0x100000,
};

/// A support that carries force only within limits, or only once a gap has closed.
struct LimitedSupportRecord {
    FlagsWithDofs<SupportFlag> flags{};  ///< with the supported `Component()`
    std::int32_t node{};
    std::int32_t dofNumber{};
    float lowerForce{};  ///< of a gap: `stiffness` times the gap
    float upperForce{};
    float lowerGap{};  ///< zero or negative
    float upperGap{};
    float stiffness{};  ///< K0, while the gap is open
    float previousForce{};
    float force{};
    float maxForce{};  ///< under monotonic loading, the extreme
    float minForce{};

    bool IsGap() const { return flags.Has(SupportFlag::Gap); }
};
static_assert(sizeof(LimitedSupportRecord) == 48 && offsetof(LimitedSupportRecord, force) == 36);

/// Of LD points only.
enum class PointFlag : std::uint32_t {
    MainLoad = 0x10000,  ///< its reversals are the peaks of the loading
    Load = 0x20000,
    Displacement = 0x40000,
};

/// Ties a column of an input record file to a DOF. A file stores a group of points field by field.
struct LoadingPointRecord {
    std::int32_t node{};
    FlagsWithDofs<PointFlag> kind{};  ///< with the loaded `Component()`
    std::int32_t dofNumber{};
};
static_assert(sizeof(LoadingPointRecord) == 12);

}  // namespace kovra
