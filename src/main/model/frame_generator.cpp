/*
 * Turns a few counts, spans and a story height into a complete model, from control data and nodes
 * to members and their initial forces. BuildFrameModel checks the parameters, and BuildIfItFits
 * gives an empty result for an oversized frame so that default counts can be tried instead. Build
 * works in a fixed order, because the section design reads the stored units and floors, and the
 * members need the designs. Grid holds the converted dimensions and the index arithmetic that ties
 * nodes, floors and supernodes together. Floors run from the roof down and X frames precede Y
 * frames, as SortFloorsByLevel and SortFrames keep them.
 */
#include "main/model/frame_generator.h"

#include <fmt/format.h>

#include <algorithm>
#include <new>

#include "formats/member_kinds.h"
#include "main/model/frame_sections.h"
#include "platform/file.h"
#include "shared/control/record_file.h"

namespace kovra::app {
namespace {

/// The frames of one direction, which lie a span apart.
struct FrameRow {
    // At least 1 once WhyFrameImpossible has passed the parameters; with 1 there is no span
    // between frames and Size is 0.
    int count;
    float span;

    float Size() const { return Position(count - 1); }
    float Position(int frame) const { return static_cast<float>(frame) * span; }
    bool IsInner(int frame) const { return frame > 0 && frame < count - 1; }
    /// The spans of floor that a frame carries; a single frame carries one.
    float Share(int frame) const { return count == 1 || IsInner(frame) ? 1.0F : 0.5F; }
    // Equals the sum of Share over the row, so the node weights of a floor add up to FloorWeight:
    // three frames give 0.5 + 1 + 0.5 = 2 spans, a single frame gives 1.
    float CarriedSpans() const { return static_cast<float>(std::max(count - 1, 1)); }
};

/// The frame's dimensions in the model's units. Floor 0 is the roof.
struct Grid {
    // Lengths are scaled once, here, so whatever is derived from the grid is in model units. The
    // floor weight is per area and takes the stress factor; the two scaled spans turn it into the
    // weight of one bay.
    explicit Grid(const GeneratorParams& params, UnitScale scale)
        : floors(static_cast<int>(params.floors)),
          x{static_cast<int>(params.xFrames), params.xSpan * scale.length},
          y{static_cast<int>(params.yFrames), params.ySpan * scale.length},
          storyHeight(params.storyHeight * scale.length),
          bayWeight(params.floorWeight * scale.Stress() * x.span * y.span) {}

    int floors;
    // Must stay declared before bayWeight: members are initialised in the order of declaration,
    // and bayWeight reads both spans.
    FrameRow x, y;
    float storyHeight;
    float bayWeight;

    int Ground() const { return floors - 1; }
    int NodesOnFloor() const { return x.count * y.count; }
    // Matches the order in which AddStructure pushes the nodes, with the Y frame running fastest.
    // For 3 X frames and 4 Y frames, floor 1, X frame 2, Y frame 1 is node (1 * 3 + 2) * 4 + 1 =
    // 21.
    int Node(int floor, int xFrame, int yFrame) const { return (floor * x.count + xFrame) * y.count + yFrame; }
    // Supernodes lie behind all the grid nodes, one per floor: with 5 floors of 12 nodes, that of
    // floor 2 is node 62.
    int Supernode(int floor) const { return floors * NodesOnFloor() + floor; }
    // Heights grow upwards while indices grow downwards: with 4 floors and stories of 3, floor 0
    // lies at 9 and floor 3 at 0.
    float Level(int floor) const { return static_cast<float>(Ground() - floor) * storyHeight; }
    std::array<float, 2> Centre() const { return {x.Size() / 2, y.Size() / 2}; }
    float FloorWeight() const { return bayWeight * x.CarriedSpans() * y.CarriedSpans(); }
    float NodeWeight(int xFrame, int yFrame) const { return bayWeight * x.Share(xFrame) * y.Share(yFrame); }
    /// The floors of a single frame do not turn in plan.
    DofSet FloorDofs() const { return x.count == 1 || y.count == 1 ? kHorizontalSet : kFloorPlaneSet; }
    /// The base is pinned where the beams of the ground floor hold the columns' ends. Across a single frame there is
    /// no beam, and a column pinned at both ends would leave the floors free to sway that way, so the base is fixed
    /// against the rotation of that sway: RY for sway along X, RX for sway along Y.
    DofSet FixedAtBase() const {
        DofSet fixed;
        if (x.count == 1) fixed.Set(Dof::RY);
        if (y.count == 1) fixed.Set(Dof::RX);
        return fixed;
    }

    // A direction with fewer than three frames has no inner ones, so it is not held against the
    // column. With 3 by 2 frames both columns of the middle X frame are inner; with 2 by 2 none
    // is.
    bool IsInnerColumn(int xFrame, int yFrame) const {
        return (x.IsInner(xFrame) && (y.IsInner(yFrame) || y.count < 3)) || (y.IsInner(yFrame) && x.count < 3);
    }

    float MeanMemberLength() const {
        // The mean counts each member once. Two floors of 2 by 2 frames, story 3 and spans 6, have
        // 4 columns and 4 beams each way: (12 + 24 + 24) / 12 = 5. Two floors give at least one
        // column, so the divisor is not 0.
        const double columns = Ground() * NodesOnFloor();
        const double xBeams = floors * (x.count - 1) * y.count;
        const double yBeams = floors * (y.count - 1) * x.count;
        return static_cast<float>((columns * storyHeight + xBeams * x.span + yBeams * y.span) /
                                  (columns + xBeams + yBeams));
    }

    template <typename Visit>
    void ForEachCrossing(Visit&& visit) const {
        for (int xFrame = 0; xFrame < x.count; ++xFrame) {
            for (int yFrame = 0; yFrame < y.count; ++yFrame) visit(xFrame, yFrame);
        }
    }
};

struct MemberTotals {
    std::uint64_t beams, columns;
};

MemberTotals CountMembers(const GeneratorParams& params) {
    // Zero is caught because the unsigned subtraction would wrap to a huge number, and
    // EstimateFrameModelBytes does not check its parameters first.
    const auto between = [](std::uint64_t lines) { return lines == 0 ? 0 : lines - 1; };
    const std::uint64_t floors = params.floors, x = params.xFrames, y = params.yFrames;
    // Beams lie on the ground floor too, columns only between floors: 5 floors of 3 by 4 frames
    // have 5 * (2 * 4 + 3 * 3) = 85 beams and 4 * 12 = 48 columns.
    return {floors * (between(x) * y + x * between(y)), between(floors) * x * y};
}

/// Where the values of an installed ground motion begin, behind its head; 0 when it is missing, which KV1 is going
/// to report.
std::int32_t FirstDataPosition(const std::string& name) {
    // The fixed folder goes before the one relative to the working directory. A file that opens
    // but has no data line does not end the search.
    for (const char* folder : {"C:\\KOVRA\\EQ\\", "EQ\\"}) {
        File file(folder + name, File::Mode::Read);
        if (!file.IsOpen()) continue;
        if (const auto position = FindFirstDataLine(file)) return *position;
    }
    return 0;
}

/// The installed records are in cm/s².
void AddGroundMotion(Model& model, Dof direction, const std::string& name) {
    const InputFile file = GroundFile(direction);
    model.inputFileNames[file] = name;
    model.header.statusWord.Set(InputStatusFlag(file));
    // The model keeps only the name of the file and the place where its values begin, not the
    // values.
    model.header.inputPositions[file] = FirstDataPosition(name);
    model.header.inputFactors[direction] = 1;
    model.header.groundLengthScales[direction] = LengthRatio(kCentimetre, kFrameModelUnits.length);
}

void SetControlData(Model& model) {
    using enum OutputFlag;
    ModelHeader& header = model.header;
    header.magic.Assign(kDataFileMagic);
    header.SetUnits(kFrameModelUnits);
    header.title.Assign("NEW DATA FILE");
    header.analysisText.Assign("3D DYNAMIC analysis");
    header.analysisWord = {AnalysisFlag::Dynamic, AnalysisFlag::Deform3D};
    header.dampingWord = {DampingFlag::Constants, DampingFlag::SimpleStories, DampingFlag::EquilibriumAtAllDofs,
                          DampingFlag::Nonlinear};
    header.outputWord = {Damage,     Reactions, AllNodes,         Displacement, Acceleration, Velocity,  AllBeams,
                         AllColumns, AllWalls,  AllShearElements, AllPanels,    AllLinks,     AllSprings};
    header.workWords = 8192;
    header.relDispLimit = 0.04F;
    header.relTol = 0.001F;
    header.gravity = 9.805F;
    header.masterDof = kHorizontalSet;

    // The time figures depend on each other and have to change together: 20 at steps of 0.005
    // makes 4000 steps, and an interval of 0.02 is 4 steps.
    header.endTime = 20;
    header.recordInterval = 0.02F;
    header.timeStep = 0.005;
    header.stepCount = 4;
    header.stepTotal = 4000;
    // Beta 1/4 with gamma 1/2 is Newmark's average acceleration method, unconditionally stable for
    // linear systems.
    header.newmarkBeta = 0.25;
    header.newmarkGamma = 0.5;
    header.dynamicControl.stiffness = 0.05F;
    AddGroundMotion(model, Dof::TX, "ElCentro1940\\ElCentro.NS");
    AddGroundMotion(model, Dof::TY, "ElCentro1940\\ElCentro.EW");
}

void SetModelTotals(ModelHeader& header, const Grid& grid) {
    header.modelSize = {grid.x.Size(), grid.y.Size(), grid.Level(0)};
    // The ground floor's weight is left out: 5 floors count 4 floor weights.
    header.totalWeight.fill(static_cast<float>(grid.Ground()) * grid.FloorWeight());
    header.meanMemberLength = grid.MeanMemberLength();
    header.defaultDofWord.Assign(ModelDofs::AtNodes, kFiveDofSet);
    header.defaultDofWord.Assign(ModelDofs::NodeDefault, kFiveDofSet);
    // The same directions that GridNode and FloorSupernode prescribe on the ground floor; a change
    // to one has to be made in the others.
    header.defaultDofWord.Assign(ModelDofs::AtSupports, grid.FloorDofs() | Dof::TZ | grid.FixedAtBase());
    header.defaultDofWord.Assign(ModelDofs::AtSupernodes, grid.FloorDofs());
    header.defaultDofWord.Assign(ModelDofs::SupernodeDefault, grid.FloorDofs());
}

NodeRecord GridNode(const Grid& grid, int floor, int xFrame, int yFrame) {
    const auto [centreX, centreY] = grid.Centre();
    // All frames share one list with the X frames first, so with 3 X frames the first Y frame has
    // index 3.
    NodeRecord node{.flags = NodeFlag::OnFloor,
                    .floor = floor,
                    .xFrame = xFrame,
                    .yFrame = grid.x.count + yFrame,
                    .supernode = grid.Supernode(floor),
                    .position = {grid.x.Position(xFrame), grid.y.Position(yFrame), grid.Level(floor)}};
    node.offset = {node.position[0] - centreX, node.position[1] - centreY, 0};
    node.weight.fill(grid.NodeWeight(xFrame, yFrame));
    // The horizontal movement comes from the supernode, so these two directions are added neither
    // as Free nor as Prescribed below.
    node.dofWord.Add(DofKind::SuperCoupled, kHorizontalSet);
    const bool base = floor == grid.Ground();
    const DofSet fixed = base ? grid.FixedAtBase() : DofSet{};
    // Taking the fixed rotations out here keeps a rotation from being both Free and Prescribed.
    node.dofWord.Add(DofKind::Free, DofSet{Dof::RX, Dof::RY}.Without(fixed));
    node.dofWord.Add(DofKind::Prescribed, fixed);
    node.dofWord.Add(base ? DofKind::Prescribed : DofKind::Free, Dof::TZ);
    return node;
}

NodeRecord FloorSupernode(const Grid& grid, int floor) {
    const auto [centreX, centreY] = grid.Centre();
    NodeRecord node{.flags = {NodeFlag::Supernode, NodeFlag::WholeFloor, NodeFlag::OnFloor},
                    .floor = floor,
                    .position = {centreX, centreY, grid.Level(floor)}};
    // Numbered from the ground up, against the index: of 5 floors the roof is R5 and the ground
    // R1.
    node.SetName(fmt::format("R{}", grid.floors - floor));
    node.flags.Set(NodeFlag::MasterDisplacement, floor == 0);
    node.dofWord.Add(floor == grid.Ground() ? DofKind::Prescribed : DofKind::Free, grid.FloorDofs());
    node.weight.fill(grid.FloorWeight());
    // A uniform rectangle turning about its centre, in terms of weight: a plan of 12 by 6 weighing
    // 100 gives 100 * (144 + 36) / 12 = 1500.
    node.inertia[2] = grid.FloorWeight() * (grid.x.Size() * grid.x.Size() + grid.y.Size() * grid.y.Size()) / 12;
    return node;
}

FloorRecord Floor(const Grid& grid, int index) {
    FloorRecord floor{.flags = FloorFlag::CentreAtSupernode,
                      .masterNode = grid.Supernode(index),
                      .level = grid.Level(index),
                      .centre = grid.Centre(),
                      .weight = grid.FloorWeight(),
                      .carriedWeight = static_cast<float>(index + 1) * grid.FloorWeight()};
    // Five floors are named RF, 4F, 3F, 2F and GF.
    floor.name.Assign(index == 0 ? "RF" : index == grid.Ground() ? "GF" : fmt::format("{}F", grid.floors - index));
    floor.flags.Set(grid.x.count == 1 ? Flags(FloorFlag::OneNode) : Flags{FloorFlag::HasSupernode, FloorFlag::Rigid});
    floor.flags.Set(FloorFlag::StoryAbove, index != 0);
    floor.flags.Set({FloorFlag::StoryBelow, FloorFlag::OneStoryBelow}, index != grid.Ground());
    // Falls linearly from the roof to 0 at the ground: five floors get 0.2, 0.15, 0.1, 0.05 and 0.
    // The divisor needs two floors or more, which WhyFrameImpossible demands.
    floor.dispFactor = static_cast<float>(grid.Ground() - index) / static_cast<float>(grid.floors * grid.Ground());
    floor.loadFactor = floor.dispFactor;
    return floor;
}

// Not to be called for the ground floor, where `floor + 1` would name a floor and a supernode that
// do not exist.
StoryRecord StoryBelow(const Grid& grid, int floor) {
    const auto columns = static_cast<float>(grid.NodesOnFloor());
    return {.flags = {StoryFlag::WholeUpperFloor, StoryFlag::WholeLowerFloor},
            .upperFloor = floor,
            .lowerFloor = floor + 1,
            .upperMasterNode = grid.Supernode(floor),
            .lowerMasterNode = grid.Supernode(floor + 1),
            .weightAbove = static_cast<float>(floor + 1) * grid.FloorWeight(),
            .share = {columns, columns},
            .height = grid.storyHeight,
            .centre = grid.Centre(),
            .gravityCentre = grid.Centre()};
}

void AddFrames(Model& model, char axis, const FrameRow& row) {
    for (int frame = 0; frame < row.count; ++frame) {
        model.frames.push_back({.name = {fmt::format("{}{}", axis, frame + 1)}, .position = row.Position(frame)});
    }
}

void AddStructure(Model& model, const Grid& grid) {
    for (int floor = 0; floor < grid.floors; ++floor) {
        grid.ForEachCrossing([&](int x, int y) { model.nodes.push_back(GridNode(grid, floor, x, y)); });
        model.floors.push_back(Floor(grid, floor));
        // Pushed in step with the floors, so a story has the index of its upper floor; AddColumn
        // relies on that.
        if (floor != grid.Ground()) model.stories.push_back(StoryBelow(grid, floor));
    }
    // Only after the nodes of every floor, or the indices from Node and Supernode, already stored
    // in nodes, floors and stories, would be wrong.
    for (int floor = 0; floor < grid.floors; ++floor) model.nodes.push_back(FloorSupernode(grid, floor));
    AddFrames(model, 'X', grid.x);
    AddFrames(model, 'Y', grid.y);
}

void AddBeam(Model& model, std::array<std::int32_t, 2> nodes, BeamFlag direction, float span, MemberDesign design) {
    BeamRecord& beam = model.beams.emplace_back();
    beam.name.SetAutomatic(static_cast<std::uint32_t>(model.beams.size()));
    beam.flags = {direction, BeamFlag::Flexural, BeamFlag::Output};
    beam.nodes = nodes;
    beam.flexural.fill({design.hd});
    beam.sections.fill(design.section);
    // One past the last story index, so it names no story. The stories must all have been added by
    // now.
    beam.story = static_cast<std::int32_t>(model.stories.size());
    beam.length = beam.clearLength = beam.innerLength = span;
}

void AddBeams(Model& model, const Grid& grid, int floor, const FrameDesigns& designs) {
    for (int x = 0; x < grid.x.count; ++x) {
        for (int y = 1; y < grid.y.count; ++y) {
            // A beam along Y lies in an X frame, so it is the place of that frame that decides
            // between the inner design, with slab on both sides, and the outer one. A single frame
            // counts as outer.
            AddBeam(model, {grid.Node(floor, x, y - 1), grid.Node(floor, x, y)}, BeamFlag::AlongY, grid.y.span,
                    grid.x.IsInner(x) ? designs.innerBeam : designs.outerBeam);
        }
    }
    for (int y = 0; y < grid.y.count; ++y) {
        for (int x = 1; x < grid.x.count; ++x) {
            AddBeam(model, {grid.Node(floor, x - 1, y), grid.Node(floor, x, y)}, BeamFlag::AlongX, grid.x.span,
                    grid.y.IsInner(y) ? designs.innerBeam : designs.outerBeam);
        }
    }
}

/// The column below a node, with the weight of the floors above it as its initial force.
void AddColumn(Model& model, const Grid& grid, int floor, int x, int y, MemberDesign design) {
    // Taken before the record is added, so it is the column's own index; the load item below
    // refers to the column by it.
    const auto index = static_cast<std::int32_t>(model.columns.size());
    ColumnRecord& column = model.columns.emplace_back();
    column.name.SetAutomatic(static_cast<std::uint32_t>(index + 1));
    column.flags = {ColumnFlag::AlongZ, ColumnFlag::Flexural, ColumnFlag::MultiSpring};
    column.extraFlags = ColumnExtraFlag::Output;
    // The lower node comes first; `floor` is the upper one, so it must not be the ground.
    column.nodes = {grid.Node(floor + 1, x, y), grid.Node(floor, x, y)};
    for (int end : kBothEnds) column.Section(end).hd = design.hd;
    column.sections.fill(design.section);
    column.story = floor;
    column.length = column.meanClearLength = grid.storyHeight;
    column.clearLength = column.innerLength = {grid.storyHeight, grid.storyHeight};
    model.elementData.Append(column, ColumnData{});

    // The node weights of floors 0 to `floor`: below floor 2, a node weight of 50 gives 3 * 50 =
    // 150.
    const float axialForce = static_cast<float>(floor + 1) * grid.NodeWeight(x, y);
    LoadEntry entry{LoadType::Initial};
    entry.As<ColumnInitialForce>() = {.n1 = axialForce, .n2 = axialForce};
    model.loads.blocks[kInitialForceSlot]->items.push_back({LoadTarget::Column, index, {entry}});
}

void AddMembers(Model& model, const Grid& grid, const FrameDesigns& designs) {
    for (int floor = 0; floor < grid.floors; ++floor) AddBeams(model, grid, floor, designs);
    // AddColumn adds its force to this block through the pointer, so the block has to exist before
    // the first column.
    model.loads.blocks[kInitialForceSlot] = LoadBlock::Empty(kInitialForceSlot, kFrameModelUnits);
    for (int floor = 0; floor < grid.Ground(); ++floor) {
        grid.ForEachCrossing([&](int x, int y) {
            AddColumn(model, grid, floor, x, y, grid.IsInnerColumn(x, y) ? designs.innerColumn : designs.outerColumn);
        });
    }
}

bool Build(const GeneratorParams& params, const MT_table& table, Model& model, const MessageSink& messages) {
    const Grid grid(params, UnitScale::Between(params.units, kFrameModelUnits));
    model = {};
    SetControlData(model);
    SetModelTotals(model.header, grid);
    AddStructure(model, grid);

    const auto materials = FindFrameMaterials(table);
    // Needs the header's units and the list of floors, which decides the member size, so it cannot
    // move ahead of the steps above.
    const auto designs =
        materials ? DesignFrameMembers(model, table, *materials, grid.storyHeight, messages) : std::nullopt;
    if (designs) AddMembers(model, grid, *designs);
    UpdateCounts(model);
    // Missing materials still give a usable model, without members; only a design that failed
    // makes the result false.
    return designs || !materials;
}

/// Nothing when the frame has more members than a model can hold, or than there is memory for.
std::optional<bool> BuildIfItFits(const GeneratorParams& params, const MT_table& table, Model& model,
                                  const MessageSink& messages) {
    const MemberTotals members = CountMembers(params);
    // Checked on the 64-bit counts before Build, where Grid converts the parameters to int.
    if (std::max(members.beams, members.columns) > kMaxMembersOfKind) return std::nullopt;
    try {
        return Build(params, table, model, messages);
    } catch (const std::bad_alloc&) {
        // Gives back the memory of the half-built model, which the smaller attempt may need.
        model = {};
        return std::nullopt;
    }
}

}  // namespace

std::string_view WhyFrameImpossible(const GeneratorParams& params) {
    if (params.floors < 2) return "Floor levels, the ground included, must be 2 or more.";
    if (params.xFrames == 0) return "X frames must be 1 or more.";
    if (params.yFrames == 0) return "Y frames must be 1 or more.";
    // Written as a negation so that NaN is rejected along with zero and negative values.
    if (!(params.xSpan > 0)) return "X span must not be 0.";
    if (!(params.ySpan > 0)) return "Y span must not be 0.";
    if (!(params.storyHeight > 0)) return "Story height must not be 0.";
    return {};
}

bool IsFramePossible(const GeneratorParams& params) {
    return WhyFrameImpossible(params).empty();
}

std::uint64_t EstimateFrameModelBytes(const GeneratorParams& params) {
    constexpr std::uint64_t kHdAndControlBytes = 12052;
    const MemberTotals members = CountMembers(params);
    const std::uint64_t x = params.xFrames, y = params.yFrames;
    const std::uint64_t floorBytes = (x * y + 1) * sizeof(NodeRecord) + sizeof(FloorRecord) + sizeof(StoryRecord);
    return params.floors * floorBytes + (x + y) * sizeof(FrameRecord) + members.beams * sizeof(BeamRecord) +
           members.columns * sizeof(ColumnRecord) + kHdAndControlBytes;
}

bool BuildFrameModel(const GeneratorParams& params, const MT_table& table, Model& model, const MessageSink& messages) {
    // The model is still untouched at this point, so impossible parameters leave the old one as it
    // was.
    if (!IsFramePossible(params)) {
        messages(fmt::format("\n{}", kImpossibleFrameText));
        return false;
    }
    // Tests whether there is a result, not whether it is true: a failed design returns false at
    // once and is not tried again at a smaller size.
    if (const auto built = BuildIfItFits(params, table, model, messages)) return *built;

    messages("\nInsufficient memory!\nThe system created a small model.\nYou can try again in reduced model.");
    const GeneratorParams defaults;
    // Only the three counts go back to their defaults; units, spans, story height and floor weight
    // stay as the user gave them.
    GeneratorParams small = params;
    small.floors = defaults.floors;
    small.xFrames = defaults.xFrames;
    small.yFrames = defaults.yFrames;
    if (const auto built = BuildIfItFits(small, table, model, messages)) return *built;

    messages("\nInsufficient memory!\nYou have to terminate the system!");
    return false;
}

}  // namespace kovra::app
