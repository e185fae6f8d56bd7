/*
 * Prepares what the 3D view draws: which nodes are visible, the scale that fits them into the
 * pane, the ground plane, the places of the frame names, the moved nodes and the texts beside the
 * picture. `Select` comes first, since it sets the centre from which the other coordinates are
 * measured. It does not touch `points`, so `BuildShownCoordinates` has to follow it, and again
 * whenever the deformation, mode or swing changes. Settings are held by reference and must outlive
 * the scene.
 */
#include "main/view3d/view_scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <numbers>

#include "main/view3d/device_symbol.h"
#include "shared/text/number_text.h"

namespace kovra::app {
namespace {

/// Exact at right angles, so that a frame seen edge-on has no width at all.
std::pair<double, double> CosineAndSine(std::int32_t degrees) {
    constexpr std::array<std::pair<double, double>, 4> kRightAngles{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
    // Brings negative angles into 0 to 359 as well: -90 becomes 270 and gives (0, -1).
    const int angle = (degrees % 360 + 360) % 360;
    if (angle % 90 == 0) return kRightAngles[angle / 90];
    const double radians = angle * std::numbers::pi / 180;
    return {std::cos(radians), std::sin(radians)};
}

// The smallest box around the points added so far; the first point sets both corners, so no
// starting bounds are needed.
class Box {
public:
    void Add(const Vec3& point) {
        for (int axis = 0; axis < 3; ++axis) {
            least[axis] = empty_ ? point[axis] : std::min(least[axis], point[axis]);
            most[axis] = empty_ ? point[axis] : std::max(most[axis], point[axis]);
        }
        empty_ = false;
    }
    Vec3 Middle() const { return (least + most) / 2; }
    bool IsEmpty() const { return empty_; }

    Vec3 least, most;

private:
    bool empty_ = true;
};

// Calls `visit` with the index and the record of each node marked visible, in the order of the
// model.
void ForEachVisibleNode(const ViewScene& scene, auto visit) {
    for (int node = 0; node < std::ssize(scene.visible.nodes); ++node) {
        if (scene.visible.nodes[node]) visit(node, scene.model.nodes[node]);
    }
}

double LargestComponent(const std::vector<Vec3>& vectors, int axis) {
    double largest = 0;
    for (const Vec3& vector : vectors) largest = std::max(largest, std::abs(vector[axis]));
    return largest;
}

struct GroundLevel {
    int floor;
    double level;
};

/// The floor "GF", else one at level 0, else the lowest floor or node.
GroundLevel FindGroundLevel(const Model& model) {
    const auto& floors = model.floors;
    if (floors.empty()) {
        // Without floors the floor number 0 is only a filler and must not be used as an index.
        Box box;
        for (const NodeRecord& node : model.StructuralNodes()) box.Add(node.position);
        return {0, box.least.z};
    }
    auto floor = std::ranges::find(floors, "GF", [](const FloorRecord& record) { return record.name.View(); });
    if (floor == floors.end()) floor = std::ranges::find(floors, 0.0F, &FloorRecord::level);
    // The last record is taken as the lowest floor, which relies on the floors being listed from
    // the top down.
    if (floor == floors.end()) --floor;
    return {static_cast<int>(floor - floors.begin()), floor->level};
}

double GroundMargin(const ModelHeader& header) {
    const double metre = 1 / header.Units().Metres();
    const double plan = std::max(header.modelSize[0], header.modelSize[1]);
    const double height = header.Height();
    // Three metres, held between 5% and 50% of the larger plan side; for a building taller than
    // that, raised to 5% of the height but at most 25% of it and 5 m. Plan 20 m and height 100 m
    // give 3, then 5. With no extent in plan the first limits are skipped, as they would make the
    // margin 0.
    double margin = 3 * metre;
    if (plan > 0) margin = std::clamp(margin, 0.05 * plan, 0.5 * plan);
    if (height > plan) margin = std::min({std::max(margin, 0.05 * height), 0.25 * height, 5 * metre});
    return margin;
}

std::vector<std::string> DimensionLines(const ModelHeader& header) {
    const std::string_view unit = header.Units().LengthName();
    std::vector<std::string> lines{"Dimension:", FormatNumber("X=\f%s", header.modelSize[0], unit),
                                   FormatNumber("Y=\f%s", header.modelSize[1], unit),
                                   FormatNumber("Z=\f%s", header.Height(), unit)};
    if (header.floorCount > 0) {
        lines.push_back(fmt::format("Floor = {}", header.floorCount));
        lines.push_back(fmt::format("Story = {}", header.storyCount));
    }
    return lines;
}

std::vector<std::string> DeformationLines(const ModelHeader& header, const std::optional<DeformedShape>& shape) {
    std::vector<std::string> lines{"Displacement", "Animation", ""};
    // Until a step has been read, only the headings are shown.
    if (!shape) return lines;
    lines.push_back(fmt::format("Step {}", shape->step));
    if (header.IsTimeHistory())
        lines.push_back(FormatNumber("At \f sec", static_cast<float>(shape->step * header.timeStep)));
    const std::array largest{LargestComponent(shape->displacements, 0), LargestComponent(shape->displacements, 1)};
    // What lies below single precision beside the larger of the two is the solution's rounding, not a motion.
    constexpr double kRounding = 1e-6;
    // With a largest X of 2 the limit is 0.000002, so a largest Y of 0.0000001 is shown as 0.
    const double noise = kRounding * std::max(largest[0], largest[1]);
    for (int axis : {0, 1}) {
        const auto shown = static_cast<float>(largest[axis] < noise ? 0 : largest[axis]);
        lines.push_back(FormatNumber(axis == 0 ? "Dx=\f%s" : "Dy=\f%s", shown, header.Units().LengthName()));
    }
    return lines;
}

std::vector<std::string> ModeLines(const View3DSettings& settings, const std::optional<ModeShape>& mode) {
    // The names are indexed by `ModeSource` and must stay in the order of its values.
    constexpr EnumArray<ModeSource, const char*, 3> kSourceNames{{"Unloaded frame", "Initial-load", "After analysis"}};
    constexpr std::array kComponentNames{"TX ", "TY ", "TZ ", "RX ", "RY ", "RZ "};

    std::vector<std::string> lines{fmt::format("Mode {}", settings.modeOrder), kSourceNames[ModeSourceOf(settings)]};
    if (!mode) return lines;
    lines.push_back(fmt::format("T{}= {} sec", settings.modeOrder, FormatNumber(mode->head.period)));
    lines.emplace_back("Participation:");
    for (std::size_t i = 0; i < kComponentNames.size(); ++i) {
        const float factor = mode->head.participation[i];
        // Components without participation are left out, so the number of lines varies.
        if (factor != 0) lines.push_back(kComponentNames[i] + FormatNumber(factor));
    }
    return lines;
}

}  // namespace

// The two vectors are perpendicular and of length 1, so projecting is one dot product each. Angles
// (0, 0, 0) give right = X and up = Z; (0, 0, 90) turns right to -Y; (90, 0, 0) gives up = Y, a
// plan.
ViewProjection ViewProjection::FromAngles(const ViewAngles& degrees) {
    const auto [cx, sx] = CosineAndSine(degrees[0]);
    const auto [cy, sy] = CosineAndSine(degrees[1]);
    const auto [cz, sz] = CosineAndSine(degrees[2]);
    return {{cy * cz + sy * sx * sz, sy * sx * cz - cy * sz, sy * cx},
            {cy * sx * sz - sy * cz, sy * sz + cy * sx * cz, cy * cx}};
}

// The lengths and the visibility are read from the member `model`, the parameter having been moved
// from, so `model` has to stay declared before them.
ViewScene::ViewScene(Model shownModel, const View3DSettings& viewSettings)
    : model(std::move(shownModel)),
      settings(viewSettings),
      memberLength(model.header.meanMemberLength),
      symbolLength(GetSymbolLength(model)),
      visible(Visibility::All(model)) {
    // Written as a negation so that a mean that is not a number is replaced too; `FitScale`
    // divides by this length.
    if (!(memberLength > 0)) memberLength = symbolLength;
    BuildShownCoordinates();
}

bool ViewScene::IsSingleNode() const {
    return std::ranges::count(visible.nodes, true) == 1;
}

bool ViewScene::IsOneXFrame() const {
    // A model with one X frame and several Y frames counts as one X frame even when none is
    // chosen.
    return selection.xFrames.IsSingle() ||
           (AllXFrames(model.header).IsSingle() && AllYFrames(model.header).IsSeveral());
}

bool ViewScene::IsOneYFrame() const {
    return selection.yFrames.IsSingle() ||
           (AllYFrames(model.header).IsSingle() && AllXFrames(model.header).IsSeveral());
}

std::string ViewScene::Title() const {
    const std::string suffix = IsSingleNode() ? " (Single node)" : "";
    if (IsAnimation()) return suffix;
    if (IsOneXFrame()) return model.frames[selection.xFrames.begin].name.Text() + suffix;
    if (IsOneYFrame()) {
        // The larger index keeps the name from being taken before the first Y frame when the
        // model's only Y frame is shown without having been chosen.
        return model.frames[std::max(selection.yFrames.begin, AllYFrames(model.header).begin)].name.Text() + suffix;
    }
    return selection.floors.IsSingle() ? model.floors[selection.floors.begin].name.Text() + suffix : suffix;
}

void ViewScene::Select(int paneWidth, int paneHeight) {
    // In an animation the selection and visibility stay as they were; only the fit and what hangs
    // on it are renewed.
    if (!IsAnimation()) {
        selection = ViewSelection::Of(settings, model.header);
        visible = MarkVisibleNodes(model, selection, settings.coordinateRanges, memberLength);
    }
    // Has to come before the ground plane is prepared, which is moved by the centre found here.
    FitScale(paneWidth, paneHeight);
    PrepareGroundPlane();
    FindFrameAnchors();
}

void ViewScene::FitScale(int paneWidth, int paneHeight) {
    constexpr double kFilledShare = 0.8125;
    // A pane too small to draw in is fitted as one of the usual size, so that the picture is whole once the window
    // is widened again. Any other pane is fitted as it is: a picture fitted to a larger one would reach under the
    // information beside it.
    constexpr int kLeastDrawable = 16;
    constexpr int kUsualWidth = 800;
    constexpr int kUsualHeight = 600;
    constexpr double kMostMemberPixels = 128;
    constexpr double kScaleOfPoint = 20;

    Box space;
    ForEachVisibleNode(*this, [&](int, const NodeRecord& node) { space.Add(node.position); });
    // Set before `PlaceGroundPlane` is called below, which falls back on the centre when no node
    // is near the ground.
    centre = space.Middle();

    // The oblique view counts too, so that the picture still fits after it has been turned.
    const auto project = [&](const std::vector<Vec3>& spots) {
        Box picture;
        for (const ViewAngles& angles : {kObliqueAngles, settings.angles}) {
            const auto projection = ViewProjection::FromAngles(angles);
            for (const Vec3& point : spots) picture.Add({Dot(projection.right, point), Dot(projection.up, point), 0});
        }
        return picture;
    };
    std::vector<Vec3> reach;
    ForEachVisibleNode(*this, [&](int, const NodeRecord& node) { reach.push_back(node.position - centre); });
    const Box nodes = project(reach);
    const Vec3 nodesSize = nodes.most - nodes.least;
    // Judged by the nodes alone, before the ground plane is added: a single node has no extent and
    // would otherwise seem to have one.
    isValid = nodesSize.x > 0 || nodesSize.y > 0;
    // The ground plane reaches beyond the nodes, and the names stand beyond it: where the plane is shown, room is
    // kept for it, so that neither leaves the pane.
    if (const GroundPlane plane = PlaceGroundPlane(); plane.shown && isValid) {
        for (const double x : {plane.least.x, plane.most.x}) {
            for (const double y : {plane.least.y, plane.most.y}) reach.push_back(Vec3(x, y, plane.least.z) - centre);
        }
    }
    const Box picture = project(reach);
    // The picture with the ground plane need not be centred on the nodes' centre, so its own
    // middle is kept for placing it in the pane.
    middleRight = picture.Middle().x;
    middleUp = picture.Middle().y;

    const Vec3 size = picture.most - picture.least;
    // At zoom 1 a mean member takes at most 128 pixels, which keeps small models from filling the
    // pane. For a lone point the zoom is divided out, giving 20 pixels per unit at the zoom in
    // force when fitting.
    baseScale = isValid ? kMostMemberPixels / memberLength : kScaleOfPoint / settings.zoom;
    const bool drawable = paneWidth > kLeastDrawable && paneHeight > kLeastDrawable;
    const double width = drawable ? paneWidth : kUsualWidth;
    const double height = drawable ? paneHeight : kUsualHeight;
    // A picture 50 units wide in a pane of 800 pixels is held to 0.8125 * 800 / 50 = 13 pixels per
    // unit. The smaller limit of the two directions wins.
    if (size.x > 0) baseScale = std::min(baseScale, kFilledShare * width / size.x);
    if (size.y > 0) baseScale = std::min(baseScale, kFilledShare * height / size.y);
}

GroundPlane ViewScene::PlaceGroundPlane() const {
    const GroundLevel found = FindGroundLevel(model);
    const double metre = 1 / model.header.Units().Metres();
    GroundPlane plane{.floor = found.floor, .margin = GroundMargin(model.header)};
    Box nearGround;
    bool touchesGround = false;
    ForEachVisibleNode(*this, [&](int, const NodeRecord& node) {
        const double distance = std::abs(node.position[2] - found.level);
        // Nodes within half a metre of the level set the extent of the plane; only those within 5
        // cm count as touching it.
        if (distance < 0.5 * metre) nearGround.Add(node.position);
        touchesGround |= distance < 0.05 * metre;
    });
    // With fewer than two floors the index is not used, which covers a model without floors.
    plane.shown = model.floors.size() < 2 || visible.floors[found.floor];
    if (Has(View3DFlag::FrameMode) && std::ranges::any_of(settings.coordinateRanges, IsSet))
        plane.shown &= touchesGround;
    // Without a node near the ground, the plane lies about the centre.
    if (nearGround.IsEmpty()) nearGround.Add(centre);
    plane.least = nearGround.least - Vec3(plane.margin, plane.margin, 0);
    plane.most = nearGround.most + Vec3(plane.margin, plane.margin, 0);
    plane.least.z = plane.most.z = found.level;
    return plane;
}

// Moves the plane to coordinates from the centre, like `points`; the margin is a length and stays
// as it is.
void ViewScene::PrepareGroundPlane() {
    ground = PlaceGroundPlane();
    ground.least -= centre;
    ground.most -= centre;
}

void ViewScene::FindFrameAnchors() {
    // The smallest sum of x and z picks a node low and to the left: (0, 0) beats (0, 3) and (5,
    // 0). Of equal nodes the first one met stays.
    const auto reach = [](const NodeRecord& node) { return node.position[0] + node.position[2]; };
    // Frames without a visible grid node keep no anchor.
    frameAnchors.assign(model.frames.size(), std::nullopt);
    ForEachVisibleNode(*this, [&](int index, const NodeRecord& node) {
        if (!node.IsOnGrid()) return;
        for (int frame : {node.xFrame, node.yFrame}) {
            if (frame < 0 || frame >= std::ssize(frameAnchors)) continue;
            std::optional<int>& anchor = frameAnchors[frame];
            if (!anchor || reach(node) < reach(model.nodes[*anchor])) anchor = index;
        }
    });
}

void ViewScene::BuildShownCoordinates(double swing) {
    // Starts again from the model's positions, so that repeated calls with a new swing do not add
    // up.
    points.clear();
    for (const NodeRecord& node : model.StructuralNodes()) points.push_back(node.position - centre);
    const auto add = [&](double factor, const std::vector<Vec3>& motions) {
        // The motions are indexed by structural node and must hold at least one vector for each
        // point.
        for (std::size_t node = 0; node < points.size(); ++node) points[node] += factor * motions[node];
    };
    if (deformation) add(settings.deformationScale, deformation->displacements);
    if (mode) {
        double largest = 0;
        for (int axis = 0; axis < 3; ++axis) largest = std::max(largest, LargestComponent(mode->motions, axis));
        // Scaled so that the largest single component becomes the member length times the mode
        // scale. With a largest of 0.02, a member length of 4, a scale of 0.5 and a swing of -1,
        // the factor is -100 and that node moves by 2 against its motion. A mode without motion is
        // skipped, as it would divide by zero.
        if (largest > 0) add(swing * memberLength * settings.modeScale / largest, mode->motions);
    }
}

// Should both flags be set, the modes after the analysis win.
ModeSource ModeSourceOf(const View3DSettings& settings) {
    if (settings.flags.Has(View3DFlag::ModesAfterAnalysis)) return ModeSource::AfterAnalysis;
    return settings.flags.Has(View3DFlag::ModesAfterInitialLoad) ? ModeSource::AfterInitialLoad : ModeSource::Unloaded;
}

// Sets both flags each time, so that at most one is on; `Unloaded` clears both.
void SetModeSource(View3DSettings& settings, ModeSource source) {
    settings.flags.Set(View3DFlag::ModesAfterInitialLoad, source == ModeSource::AfterInitialLoad);
    settings.flags.Set(View3DFlag::ModesAfterAnalysis, source == ModeSource::AfterAnalysis);
}

// Animation is asked first, so its texts win when the mode shape flag is set as well.
std::vector<std::string> InfoLines(const ViewScene& scene) {
    if (scene.IsAnimation()) return DeformationLines(scene.model.header, scene.deformation);
    if (scene.Has(View3DFlag::ModeShapeMode)) return ModeLines(scene.settings, scene.mode);
    return DimensionLines(scene.model.header);
}

}  // namespace kovra::app
