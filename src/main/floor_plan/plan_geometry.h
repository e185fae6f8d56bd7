#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/model.h"
#include "formats/screen.h"
#include "formats/view_settings.h"

// What the floor plan shows of one floor, as numbers: which nodes belong to it, where they lie on the screen, the
// scale, the grid and the sizes of what is drawn. No painting here.

namespace kovra::app {

namespace plan {
/// The least grid interval, in millimetres, and the largest that "Grid +" doubles.
inline constexpr std::uint32_t kLeastGrid = 100, kMostDoubledGrid = 10000;
/// The button column of the window, and the least pane in which the plan can be dragged.
inline constexpr int kColumnWidth = 144, kLeastPaneWidth = 256, kLeastPaneHeight = 256;
}  // namespace plan

struct PlanPoint {
    int x{}, y{};
    friend bool operator==(PlanPoint, PlanPoint) = default;
};

/// The sizes of what is drawn, in pixels.
struct PlanSizes {
    int font{}, node{}, crossSection{}, spring{}, boxLine{}, memberLine{}, otherLine{}, margin{};
};

/// Millimetres in the model's length unit.
double MillimetreFactor(const ModelHeader& header);

/// Where a spring or damper between two points is drawn, for the symbol length `size`.
struct DeviceRoute {
    int bends = 0;  ///< 1: the symbol lies between `start` and `end`; 2: across, with bend points on the leads
    PlanPoint start, end;
    std::array<PlanPoint, 2> firstBend{}, secondBend{};
};
/// `alongX`: the symbol lies horizontally; else vertically. Nothing when the points share the mean line already.
std::optional<DeviceRoute> RouteAlong(bool alongX, PlanPoint p1, PlanPoint p2, double size);

/// The two ends, in model X and Y, of the trace at level `z` of the plane through `point` with the normal `normal`,
/// clipped to `bounds` (xMin, yMin, xMax, yMax). Nothing when the trace misses them or the plane is level.
std::optional<std::array<std::array<double, 2>, 2>> FrameTraceEnds(const std::array<double, 3>& point,
                                                                   const std::array<double, 3>& normal, double z,
                                                                   const std::array<double, 4>& bounds);

/// The floor plan of one floor of a model. The model may change between calls: every call reads it as it is then.
class PlanScene {
public:
    PlanScene(const Model& model, FloorPlanSettings& settings) : model_(&model), settings_(&settings) {}

    /// The floor in range, as the window opens or the model changes.
    void ClampFloor();
    /// Over all structural nodes; false when they span no plan. Sets or clears the fitted bit.
    bool FitScale(int paneWidth, int paneHeight);
    /// The nodes of the shown floor, and the far ends of the beams and links and the flat shear elements that meet it.
    void MarkFloorNodes();
    /// Screen points of every structural node, the sizes and the plan frame. Only while fitted.
    void ProjectNodes(int paneWidth, int paneHeight);

    void StepFloor(bool forward);
    void Zoom(double factor) { settings_->zoom = static_cast<float>(settings_->zoom * factor); }
    /// The base scale, as the pane is resized.
    void ScaleBy(double factor) { settings_->baseScale = static_cast<float>(settings_->baseScale * factor); }
    /// Refused (false) when it would move the plan further out of the pane.
    bool Scroll(int dx, int dy, int paneWidth, int paneHeight) const;
    /// First zoom and pan to their start, then the fit of the frame to the pane.
    void ResetView(int paneWidth, int paneHeight);
    /// The frame with the room of the frame names left of it and below it, for which the projection moves the plan
    /// right by 1.5 and up by 1 font size, so that the whole stands in the middle of the pane.
    ScreenRect Picture() const;
    /// A view at its start (zoom 1, no pan) whose picture spills out of the pane is zoomed out until the picture fills
    /// at most the share of the pane that `ResetView` gives a frame. The base scale fits the nodes alone, and the
    /// margins and names of a plan of few bays can be wider than the room around them. Projects anew.
    void FitPicture(int paneWidth, int paneHeight);
    /// After the frame was dragged to `to`: moved, or resized to zoom.
    void EndDrag(const ScreenRect& to, bool moved);
    /// Where a drag frame may go.
    ScreenRect DragBounds(const ScreenRect& drag, int paneWidth, int paneHeight) const;

    bool GridPlus();
    bool GridMinus();
    /// The grid spacing in pixels, at least 1.
    double GridSpacing() const;

    bool IsFitted() const { return settings_->flags.Has(FloorPlanFlag::Fitted); }
    bool Shows(FloorPlanFlag item) const { return settings_->flags.Has(item); }
    const FloorPlanSettings& Settings() const { return *settings_; }
    const Model& GetModel() const { return *model_; }
    int Floor() const { return settings_->floorIndex; }

    bool IsMarked(int node) const { return node >= 0 && node < std::ssize(marks_) && marks_[node]; }
    bool IsOnFloor(int node) const;
    /// Of a structural node; the origin for one out of range.
    PlanPoint Point(int node) const;
    PlanPoint PointAt(double x, double y) const;
    const std::array<float, 4>& Extent() const { return extent_; }  ///< xMin, xMax, yMin, yMax
    const ScreenRect& Frame() const { return frame_; }
    const PlanSizes& Sizes() const { return sizes_; }
    double PixelScale() const { return pixelScale_; }
    PlanPoint Origin() const { return {originX_, originY_}; }

private:
    PlanSizes ChooseSizes() const;
    /// Raises or lowers the grid interval until it lies 32 to 96 pixels apart at `pixelScale`, in pixels a unit.
    void FitGrid(double pixelScale);
    void SetFitted(bool fitted);

    const Model* model_;
    FloorPlanSettings* settings_;
    std::vector<bool> marks_;
    std::vector<PlanPoint> points_;
    std::array<float, 4> extent_{};
    ScreenRect frame_{};
    PlanSizes sizes_{};
    double pixelScale_ = 0;
    int originX_ = 0, originY_ = 0;
};

/// The settings dialog's values; `Commit` tells whether anything changed.
struct FloorPlanSettingsDraft {
    Flags<FloorPlanFlag> flags{};
    PlanSizes sizes{};

    static FloorPlanSettingsDraft Of(const FloorPlanSettings& settings);
    /// The ranges of the eight sizes, in the order of `PlanSizes`.
    static const std::array<std::array<int, 2>, 8>& SizeRanges();

    struct Outcome {
        bool accepted = false;   ///< something changed
        bool reproject = false;  ///< a size or the automatic mode changed
    };
    /// Keeps the fitted and grid bits of the settings.
    Outcome Commit(FloorPlanSettings& settings) const;
};

}  // namespace kovra::app
