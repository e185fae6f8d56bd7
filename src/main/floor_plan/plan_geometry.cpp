/*
 * Turns a building model and the user's view settings into the pixel geometry of one floor's plan.
 * FitScale finds a base scale over all structural nodes and sets the fitted bit, MarkFloorNodes
 * picks the nodes of the current floor and their extent, and ProjectNodes turns both into screen
 * points, drawing sizes and the plan frame. The scene holds a pointer to the settings, so zoom,
 * pan, floor and grid changes go straight into them. Scroll, ResetView, EndDrag and StepFloor
 * change settings only: points and frame stay as they were until ProjectNodes runs again. The free
 * functions and the dialog draft work without a scene.
 */
#include "main/floor_plan/plan_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "main/view3d/device_symbol.h"

namespace kovra::app {
namespace {

using enum FloorPlanFlag;

/// The share of the pane that a fitted view gives the plan's frame.
constexpr double kFitShare = 0.9375;

/// Pixels are whole numbers; a value that is not finite, or beyond what a pixel can be, goes to the nearest end.
int Pixel(double value) {
    // 2^28 leaves headroom in an int, so that adding a few such pixels, as margins and pans do,
    // does not overflow.
    constexpr double kMost = 1 << 28;
    // Only NaN differs from itself. It must be caught here, because the clamp would pass it
    // through and converting it to int is undefined.
    if (!(value == value)) return 0;
    return static_cast<int>(std::clamp(value, -kMost, kMost));
}

// The fraction is cut off before the limits apply: 3.9 with limits 3 to 12 gives 3.
int Capped(double value, int least, int most) {
    return std::clamp(Pixel(value), least, most);
}

}  // namespace

// Multiplying a length in millimetres by this gives model units, and by the pixel scale after that
// gives pixels. A header without valid units is read as metres.
double MillimetreFactor(const ModelHeader& header) {
    const UnitPair units = header.Units();
    const float metres = units.IsValid() ? units.Metres() : 1.0F;
    return kLengthUnitTable[kMillimetre].factor / metres;
}

std::optional<DeviceRoute> RouteAlong(bool alongX, PlanPoint p1, PlanPoint p2, double size) {
    // Written for X; for Y the two coordinates change places.
    const auto along = [alongX](PlanPoint p) { return alongX ? p.x : p.y; };
    const auto make = [alongX](double a, double b) {
        return alongX ? PlanPoint{Pixel(a), Pixel(b)} : PlanPoint{Pixel(b), Pixel(a)};
    };
    const auto across = [alongX](PlanPoint p) { return alongX ? p.y : p.x; };
    // For example with alongX, (0,0) and (10,20) give a symbol from (0,10) to (10,10), each lead
    // running straight from its point to the mean line.
    DeviceRoute route;
    if (along(p1) != along(p2)) {
        if (across(p1) == across(p2)) return std::nullopt;
        const double middle = (across(p1) + across(p2)) / 2.0;
        route.bends = 1;
        route.start = make(along(p1), middle);
        route.end = make(along(p2), middle);
        return route;
    }
    // Both on one line across: the symbol crosses it at the mean, and each lead bends twice.
    const double line = along(p1);
    const double middle = (across(p1) + across(p2)) / 2.0;
    route.bends = 2;
    route.start = make(line - size / 2, middle);
    route.end = make(line + size / 2, middle);
    // With alongX, size 40 and points (50,0) and (50,100), the symbol runs from (30,50) to
    // (70,50). The first lead leaves the line at (50,40) and goes over (30,40), the second joins
    // from (70,60) to (50,60). Points no more than a quarter of the size apart leave no room for
    // that offset, so the leads then bend at the points' own level.
    const bool far = std::abs(across(p2) - across(p1)) > size / 4;
    const double side = across(p1) < across(p2) ? -1 : 1;
    const double bend1 = far ? middle + side * size / 4 : across(p1);
    const double bend2 = far ? middle - side * size / 4 : across(p2);
    route.firstBend = {make(line, bend1), make(line - size / 2, bend1)};
    route.secondBend = {make(line + size / 2, bend2), make(line, bend2)};
    return route;
}

std::optional<std::array<std::array<double, 2>, 2>> FrameTraceEnds(const std::array<double, 3>& point,
                                                                   const std::array<double, 3>& normal, double z,
                                                                   const std::array<double, 4>& bounds) {
    const auto [px, py, pz] = point;
    const auto [nx, ny, nz] = normal;
    const auto [left, bottom, right, top] = bounds;
    // How far the level z shifts the trace: a plane through x = 2 at height 0 with normal (1,0,1)
    // has l = 3 at z = 3, and its trace lies at x = 2 - 3 = -1.
    const double l = (z - pz) * nz;
    // The level plane has to go first, since the cases below divide by nx or ny.
    if (nx == 0 && ny == 0) return std::nullopt;
    if (nx == 0) return std::array{std::array{left, py - l / ny}, std::array{right, py - l / ny}};
    if (ny == 0) return std::array{std::array{px - l / nx, bottom}, std::array{px - l / nx, top}};
    // nx (x - px) + ny (y - py) + l = 0, met by the sides in the order left, bottom, right, top.
    const auto yAt = [&](double x) { return py - (nx * (x - px) + l) / ny; };
    const auto xAt = [&](double y) { return px - (ny * (y - py) + l) / nx; };
    std::vector<std::array<double, 2>> ends;
    const auto take = [&](double x, double y) {
        if (ends.size() < 2 && x >= left && x <= right && y >= bottom && y <= top) ends.push_back({x, y});
    };
    // With bounds 0 to 10 both ways and the trace x + y = 5, the left side gives (0,5) and the
    // bottom side (5,0). Two ends are then found and the later sides add nothing.
    take(left, yAt(left));
    take(xAt(bottom), bottom);
    take(right, yAt(right));
    take(xAt(top), top);
    if (ends.size() < 2) return std::nullopt;
    return std::array{ends[0], ends[1]};
}

// A model without floors also ends at index 0, so the index alone does not prove that a floor
// exists.
void PlanScene::ClampFloor() {
    if (settings_->floorIndex < 0 || settings_->floorIndex >= std::ssize(model_->floors)) settings_->floorIndex = 0;
}

void PlanScene::SetFitted(bool fitted) {
    settings_->flags.Set(Fitted, fitted);
}

bool PlanScene::FitScale(int paneWidth, int paneHeight) {
    // Cleared first, so that every early return below leaves the view unfitted and ProjectNodes
    // does nothing.
    SetFitted(false);
    const auto nodes = model_->StructuralNodes();
    if (nodes.size() < 2) return false;
    double xMin = std::numeric_limits<double>::max(), yMin = xMin, xMax = -xMin, yMax = -xMin;
    for (const NodeRecord& node : nodes) {
        xMin = std::min<double>(xMin, node.position[0]);
        xMax = std::max<double>(xMax, node.position[0]);
        yMin = std::min<double>(yMin, node.position[1]);
        yMax = std::max<double>(yMax, node.position[1]);
    }
    // The tighter direction decides: a plan of 20 by 10 units in a pane of 800 by 600 gives 800 *
    // 0.75 / 20 = 30 and 600 * 0.75 / 10 = 45, so 30. A direction without width is left out rather
    // than divided by.
    double scale = std::numeric_limits<double>::max();
    if (xMax > xMin) scale = std::min(scale, std::max(paneWidth, plan::kLeastPaneWidth) * 0.75 / (xMax - xMin));
    if (yMax > yMin) scale = std::min(scale, std::max(paneHeight, plan::kLeastPaneHeight) * 0.75 / (yMax - yMin));
    if (!(xMax > xMin) && !(yMax > yMin)) return false;
    if (!std::isfinite(scale) || scale <= 0) return false;
    settings_->baseScale = static_cast<float>(scale);
    FitGrid(settings_->baseScale);
    SetFitted(true);
    return true;
}

// Starts from the stored interval, so one already 32 to 96 pixels apart stays. At 0.05 pixels a
// millimetre, 100 rises in steps of 100 to 700 (35 pixels), while 4000 falls over 3000 and 2000 to
// 1000 (50 pixels).
void PlanScene::FitGrid(double pixelScale) {
    const double perMillimetre = MillimetreFactor(model_->header) * pixelScale;
    std::uint32_t& grid = settings_->gridInterval;
    const auto pixels = [&] { return Pixel(grid * perMillimetre); };
    while (pixels() < 32) grid += grid > 9999 ? 10000 : grid > 999 ? 1000 : 100;
    // Never below the least interval, which "Grid -" keeps as well: a grid of 0 mm would be drawn at every pixel.
    while (pixels() > 96 && grid > plan::kLeastGrid) {
        // Intervals between the round steps land on 10000 or 1000 first: 1500 goes to 1000, not to
        // 500.
        if (grid >= 20000)
            grid -= 10000;
        else if (grid > 10000)
            grid = 10000;
        else if (grid >= 2000)
            grid -= 1000;
        else if (grid > 1000)
            grid = 1000;
        else
            grid -= 100;
    }
}

// Tests the node's own floor, unlike IsMarked, which also holds for the far ends of members that
// meet the floor.
bool PlanScene::IsOnFloor(int node) const {
    const auto nodes = model_->StructuralNodes();
    return node >= 0 && node < std::ssize(nodes) && nodes[node].floor == settings_->floorIndex;
}

void PlanScene::MarkFloorNodes() {
    ClampFloor();
    const auto nodes = model_->StructuralNodes();
    marks_.assign(nodes.size(), false);
    for (std::size_t i = 0; i < nodes.size(); ++i) marks_[i] = nodes[i].floor == settings_->floorIndex;
    // Elements may name nodes outside the structural range, and these are passed over.
    const auto mark = [&](int node) {
        if (node >= 0 && node < std::ssize(marks_)) marks_[node] = true;
    };
    for (const ShearElementRecord& element : model_->shearElements) {
        if (element.flags.HasAny(ShearElementFlag::Upright)) continue;
        // Asks for the node's floor and not for its mark, so marks do not spread: a beam from this
        // floor to node B marks B, but a further beam from B to C does not mark C.
        if (std::ranges::any_of(element.nodes, [&](int n) { return IsOnFloor(n); })) {
            for (int n : element.nodes) mark(n);
        }
    }
    const auto markEnds = [&](const auto& members, auto x, auto y) {
        for (const auto& member : members) {
            if (!member.flags.HasAny({x, y})) continue;
            if (IsOnFloor(member.nodes[0]) || IsOnFloor(member.nodes[1])) {
                mark(member.nodes[0]);
                mark(member.nodes[1]);
            }
        }
    };
    markEnds(model_->beams, BeamFlag::AlongX, BeamFlag::AlongY);
    markEnds(model_->links, LinkFlag::AlongX, LinkFlag::AlongY);

    // Ordered xMin, xMax, yMin, yMax, whereas FrameTraceEnds takes xMin, yMin, xMax, yMax. The
    // first marked node starts the extent, because starting from zeros would pull the model origin
    // into it. Without marked nodes it stays all zero.
    extent_ = {};
    bool first = true;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!marks_[i]) continue;
        const float x = nodes[i].position[0], y = nodes[i].position[1];
        if (first) extent_ = {x, x, y, y};
        extent_ = {std::min(extent_[0], x), std::max(extent_[1], x), std::min(extent_[2], y), std::max(extent_[3], y)};
        first = false;
    }
}

PlanSizes PlanScene::ChooseSizes() const {
    const FloorPlanSettings& s = *settings_;
    if (!Shows(AutomaticSizes)) {
        return {s.fontSize, s.nodeSize,   s.crossSectionSize, s.springSize,
                s.boxLine,  s.memberLine, s.otherLine,        s.margin};
    }
    const double unit = pixelScale_ * model_->header.meanMemberLength;
    return {Capped(unit * 0.21875, 0, 36),   Capped(unit * 0.125, 0, 16),
            Capped(unit * 0.1875, 0, 32),    Capped(pixelScale_ * GetSymbolLength(*model_), 0, 128),
            Capped(unit * 0.02734375, 0, 4), Capped(unit * 0.0390625, 3, 12),
            Capped(unit * 0.01953125, 0, 6), Capped(unit * 0.625, 24, 128)};
}

PlanPoint PlanScene::PointAt(double x, double y) const {
    // Screen y grows downwards and model y upwards, hence the minus.
    return {Pixel(originX_ + x * pixelScale_), Pixel(originY_ - y * pixelScale_)};
}

PlanPoint PlanScene::Point(int node) const {
    return node >= 0 && node < std::ssize(points_) ? points_[node] : Origin();
}

void PlanScene::ProjectNodes(int paneWidth, int paneHeight) {
    // While unfitted, the points, sizes and frame of the last projection stay in place.
    if (!IsFitted()) return;
    // Marks and points follow the model as it is now, which may have gained or lost nodes.
    if (marks_.size() != model_->StructuralNodes().size()) MarkFloorNodes();
    pixelScale_ = static_cast<double>(settings_->baseScale) * settings_->zoom;
    // The sizes depend on the pixel scale, and the origin below on the font size, so this order
    // matters.
    sizes_ = ChooseSizes();
    const auto [xMin, xMax, yMin, yMax] = extent_;
    // Puts the middle of the extent in the middle of the pane: for x from 0 to 20 at scale 30 in a
    // pane 800 wide, the origin is 400 - 300 = 100 and the plan spans 100 to 700 before the font
    // shift.
    originX_ = Pixel(paneWidth / 2 + settings_->panX - (xMin + xMax) / 2.0 * pixelScale_);
    originY_ = Pixel(paneHeight / 2 + settings_->panY + (yMin + yMax) / 2.0 * pixelScale_);
    originY_ -= sizes_.font;
    originX_ = Pixel(originX_ + 1.5 * sizes_.font);

    const auto nodes = model_->StructuralNodes();
    points_.resize(nodes.size());
    bool first = true;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        points_[i] = PointAt(nodes[i].position[0], nodes[i].position[1]);
        // Every node gets a point, but only marked ones widen the frame.
        if (!marks_[i]) continue;
        const PlanPoint p = points_[i];
        if (first) frame_ = {p.x, p.y, p.x, p.y};
        frame_ = {std::min(frame_.left, p.x), std::min(frame_.top, p.y), std::max(frame_.right, p.x),
                  std::max(frame_.bottom, p.y)};
        first = false;
    }
    if (first) frame_ = {originX_, originY_, originX_, originY_};
    // The margin is held to a quarter of the longer side: 62 around a plan of 120 by 80 becomes
    // 30. Sizes() reports the reduced value.
    sizes_.margin = std::min(sizes_.margin, std::max(frame_.right - frame_.left, frame_.bottom - frame_.top) / 4);
    frame_ = {frame_.left - sizes_.margin, frame_.top - sizes_.margin, frame_.right + sizes_.margin,
              frame_.bottom + sizes_.margin};
}

// Wraps at both ends. The marks still belong to the old floor, and ProjectNodes renews them only
// when the node count differs, so MarkFloorNodes has to run after this.
void PlanScene::StepFloor(bool forward) {
    const int count = static_cast<int>(model_->floors.size());
    if (count == 0) return;
    int& floor = settings_->floorIndex;
    floor = forward ? (floor + 1 >= count ? 0 : floor + 1) : (floor <= 0 ? count - 1 : floor - 1);
}

bool PlanScene::Scroll(int dx, int dy, int paneWidth, int paneHeight) const {
    const ScreenRect& f = frame_;
    // In a pane 800 wide, a frame from -50 to 700 may not go further left: it is already cut off
    // there and leaves more than 80 pixels free on the right. If either direction is refused,
    // neither pan changes.
    if (dx < 0 && f.left < 0 && f.right + 80 < paneWidth) return false;
    if (dx > 0 && f.left > 80 && f.right > paneWidth) return false;
    if (dy < 0 && f.top < 0 && f.bottom + 80 < paneHeight) return false;
    if (dy > 0 && f.top > 80 && f.bottom > paneHeight) return false;
    settings_->panX += dx;
    settings_->panY += dy;
    return true;
}

void PlanScene::ResetView(int paneWidth, int paneHeight) {
    if (settings_->zoom != 1.0F || settings_->panX != 0 || settings_->panY != 0) {
        settings_->zoom = 1.0F;
    } else {
        // A frame without width or height fits by its other side; one without either keeps the zoom.
        const double width = frame_.right - frame_.left, height = frame_.bottom - frame_.top;
        // The zoom is 1 here, so the ratio is itself the new zoom: a frame of 1000 by 400 in a
        // pane of 800 by 600 gives 750 / 1000 = 0.75.
        double fit = std::numeric_limits<double>::max();
        if (width > 0) fit = std::min(fit, paneWidth * kFitShare / width);
        if (height > 0) fit = std::min(fit, paneHeight * kFitShare / height);
        if (width > 0 || height > 0) settings_->zoom = static_cast<float>(fit);
    }
    settings_->panX = settings_->panY = 0;
}

ScreenRect PlanScene::Picture() const {
    // The 3 and 2 font sizes are twice the shifts in ProjectNodes; changing one without the other
    // puts the picture off centre.
    return {frame_.left - 3 * sizes_.font, frame_.top, frame_.right, frame_.bottom + 2 * sizes_.font};
}

void PlanScene::FitPicture(int paneWidth, int paneHeight) {
    // Returns without projecting. Once this method has zoomed out, the zoom is no longer 1, so
    // later calls end here until the view is reset.
    if (!IsFitted() || settings_->zoom != 1.0F || settings_->panX != 0 || settings_->panY != 0) return;
    // The automatic sizes shrink with the zoom, within their bounds: a second pass takes up what the first left.
    for (int pass = 0; pass < 3; ++pass) {
        ProjectNodes(paneWidth, paneHeight);
        const ScreenRect p = Picture();
        const double width = p.right - p.left, height = p.bottom - p.top;
        if (p.left >= 0 && p.top >= 0 && p.right < paneWidth && p.bottom < paneHeight) return;
        if (!(width > 0) || !(height > 0)) return;
        const double fit = kFitShare * std::min(paneWidth / width, paneHeight / height);
        // Only ever zooms out; a picture that could grow is left as it is.
        if (!(fit < 1)) return;
        settings_->zoom = static_cast<float>(settings_->zoom * fit);
        // The grid keeps the spacing that the fit gave it.
        FitGrid(static_cast<double>(settings_->baseScale) * settings_->zoom);
    }
    // The last pass changed the zoom after its projection, so points and frame are brought up to
    // date here.
    ProjectNodes(paneWidth, paneHeight);
}

void PlanScene::EndDrag(const ScreenRect& to, bool moved) {
    if (moved) {
        settings_->panX += to.left - frame_.left;
        settings_->panY += to.top - frame_.top;
        return;
    }
    const double width = frame_.right - frame_.left, height = frame_.bottom - frame_.top;
    // The width alone sets the zoom, 400 dragged to 500 giving 1.25 times; the height counts only
    // for a frame without width.
    if (width > 0)
        settings_->zoom = static_cast<float>(settings_->zoom * (to.right - to.left) / width);
    else if (height > 0)
        settings_->zoom = static_cast<float>(settings_->zoom * (to.bottom - to.top) / height);
}

ScreenRect PlanScene::DragBounds(const ScreenRect& drag, int paneWidth, int paneHeight) const {
    const int w = drag.right - drag.left, h = drag.bottom - drag.top;
    // A frame 1000 wide in a pane of 800 may range from -280 to 1080, so at either end 80 pixels
    // of the pane stay free beside it, as in Scroll.
    return {std::min(0, paneWidth - (w + 80)), std::min(0, paneHeight - (h + 80)), std::max(paneWidth, w + 80),
            std::max(paneHeight, h + 80)};
}

bool PlanScene::GridPlus() {
    std::uint32_t& grid = settings_->gridInterval;
    if (grid > plan::kMostDoubledGrid) return false;
    grid = grid == 0 ? plan::kLeastGrid : grid * 2;
    // Keeps round steps: 100, 200, 500, 1000, 2000, 5000, 10000, 20000, after which the method
    // refuses.
    if (grid == 4000) grid = 5000;
    if (grid == 400) grid = 500;
    return true;
}

bool PlanScene::GridMinus() {
    std::uint32_t& grid = settings_->gridInterval;
    const double spacing = grid * MillimetreFactor(model_->header) * pixelScale_;
    // Refused at the least interval, and when the lines are already under 9 pixels apart, as
    // halving would crowd them.
    if (grid < plan::kLeastGrid + 1 || Pixel(spacing) < 9) return false;
    grid /= 2;
    // The way down from 5000 is 2500, 1000, 500, 250, 100, so it does not retrace every step of
    // GridPlus.
    if (grid == 1250) grid = 1000;
    if (grid == 125) grid = 100;
    return true;
}

double PlanScene::GridSpacing() const {
    // Before the first projection the pixel scale is 0, and the result is then 1.
    return std::max(1.0, settings_->gridInterval * MillimetreFactor(model_->header) * pixelScale_);
}

// Takes the stored sizes, not the ones computed in automatic mode. The order must match the fields
// of PlanSizes.
FloorPlanSettingsDraft FloorPlanSettingsDraft::Of(const FloorPlanSettings& s) {
    return {s.flags,
            {s.fontSize, s.nodeSize, s.crossSectionSize, s.springSize, s.boxLine, s.memberLine, s.otherLine, s.margin}};
}

const std::array<std::array<int, 2>, 8>& FloorPlanSettingsDraft::SizeRanges() {
    // Wider than the automatic limits for the font (256 against 36), the nodes (20 against 16) and
    // the margin (from 0 instead of 24).
    static constexpr std::array<std::array<int, 2>, 8> kRanges{
        {{0, 256}, {0, 20}, {0, 32}, {0, 128}, {0, 4}, {3, 12}, {0, 6}, {0, 128}}};
    return kRanges;
}

FloorPlanSettingsDraft::Outcome FloorPlanSettingsDraft::Commit(FloorPlanSettings& s) const {
    const Flags<FloorPlanFlag> kept{Fitted, Grid};
    // The fitted and grid bits come from the live settings, so a draft taken earlier cannot undo a
    // change to them.
    const Flags<FloorPlanFlag> newFlags = (flags.Without(kept)) | (s.flags & kept);
    Outcome outcome;
    outcome.reproject = newFlags.Has(AutomaticSizes) != s.flags.Has(AutomaticSizes);
    const PlanSizes old = Of(s).sizes;
    const auto tie = [](const PlanSizes& z) {
        return std::array{z.font, z.node, z.crossSection, z.spring, z.boxLine, z.memberLine, z.otherLine, z.margin};
    };
    // A changed size asks for a new projection even in automatic mode, where the stored sizes are
    // not drawn.
    if (tie(old) != tie(sizes)) {
        s.fontSize = sizes.font;
        s.nodeSize = sizes.node;
        s.crossSectionSize = sizes.crossSection;
        s.springSize = sizes.spring;
        s.boxLine = sizes.boxLine;
        s.memberLine = sizes.memberLine;
        s.otherLine = sizes.otherLine;
        s.margin = sizes.margin;
        outcome.reproject = true;
    }
    // Must be worked out before the new flags are stored, or the comparison would find no
    // difference.
    outcome.accepted = newFlags != s.flags || outcome.reproject;
    s.flags = newFlags;
    return outcome;
}

}  // namespace kovra::app
