#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "formats/axis_scale.h"
#include "formats/bytes.h"
#include "formats/hd/hd_record.h"
#include "formats/units.h"
#include "ui/pixel_map.h"
#include "ui/row_source.h"

// The graph of one HD record, as the HD data window's graph panel shows it: the layout that fits the record into the
// panel, and the drawing as a list of lines, arcs, texts and marks in whole pixels. No Qt: the widget only paints the
// list.

namespace kovra::app {

/// What the panel shows: the kind letter of the record, or nothing.
enum class HdGraphKind : char { None = 0, MultiSpring = 'M', ShearSprings = 'S', Uniaxial = 'U' };

/// The pens of the HD graphs.
enum class HdPen : std::uint8_t {
    Thin,      ///< solid black, one pixel: stiffness arcs and their notes
    Axis,      ///< solid black, `thinPenWidth`
    Curve,     ///< the skeleton: solid RGB(255, 48, 48), `thickPenWidth`
    Second,    ///< a second curve: RGB(48, 64, 255) of `thickPenWidth`; S-type blue of 2 pixels
    Guide,     ///< dotted black, one pixel: projections and guide curves
    Envelope,  ///< SG3, SGA: solid RGB(48, 48, 255), (W + H) / 200
    Outline,   ///< solid black, two pixels
};

/// Where a text stands against its point: its top-left corner, its top-right corner, or the middle of its top.
enum class HdAnchor : std::uint8_t { TopLeft, TopRight, TopCentre };

struct HdPolyline {
    HdPen pen{};
    std::vector<ui::Pixel> points;
};

/// The arc of the circle of `radius` about `centre`, counterclockwise on the screen from the ray through `from` to the
/// ray through `to`.
struct HdArc {
    HdPen pen{};
    ui::Pixel centre;
    int radius = 0;
    ui::Pixel from;
    ui::Pixel to;
};

struct HdText {
    std::string text;
    ui::Pixel at;
    HdAnchor anchor = HdAnchor::TopLeft;
    int fontHeight = 0;  ///< pixels
    ui::Rgb colour = 0;
};

/// A spring of the section image: a filled square of half side `radius`, outlined, or a filled circle; or the
/// outline of a circle on white.
struct HdMark {
    enum class Shape : std::uint8_t { Square, Circle, Ring };
    Shape shape{};
    ui::Pixel centre;
    int radius = 0;
    ui::Rgb fill = 0;
};

/// A spring symbol from end to end, of waves of length `size`.
struct HdZigzag {
    HdPen pen{};
    ui::Pixel from;
    ui::Pixel to;
    double size = 0;
};

/// An arrow head of length `size` at the end `to` of the segment.
struct HdArrowHead {
    HdPen pen{};
    ui::Pixel from;
    ui::Pixel to;
    double size = 0;
};

using HdItem = std::variant<HdPolyline, HdArc, HdText, HdMark, HdZigzag, HdArrowHead>;

/// The fit of a record into the panel. The key values are the characteristic deformations and forces of the skeleton
/// that the layout leaves to the painters, V0 to V7.
struct HdGraphLayout {
    int clientWidth = 0;
    int clientHeight = 0;
    int width = 600;  ///< W, of the plot
    int height = 500;
    int originX = 0;
    int originY = 0;
    float scaleX = 0;  ///< pixels per deformation (or strain, or moment) unit
    float scaleY = 0;  ///< pixels per force unit
    /// Whether the skeleton is drawn: false where the record's extents are reversed or empty, which gives a scale
    /// that is finite but not positive; then only the frame is drawn. A scale that is not finite leaves out only the
    /// points that need it. Models drawn without a scale count as scaled.
    bool scaled = false;
    int thinPenWidth = 3;
    int thickPenWidth = 4;
    int fontHeight = 22;
    std::array<float, 8> keys{};

    // M-type: the plot frame, and for the section image the pixels per axis unit and per coordinate unit.
    int frameLeft = 0;
    int frameTop = 0;
    int frameRight = 0;
    int frameBottom = 0;
    double axisPixels = 0;
    double coordinatePixels = 0;

    ui::PixelMap Map() const { return {originX, originY, scaleX, scaleY}; }
};

struct HdDrawing {
    HdGraphKind kind = HdGraphKind::None;
    HdGraphLayout layout;
    std::vector<HdItem> items;
};

inline constexpr std::string_view kNoSectionImageText = "Data not available for the graph of M_type HD!";

/// The state of the graph panel: a copy of the record shown, the M-type view and the axes of the section image.
class HdGraphDraft {
public:
    /// The record to show, copied; none: a blank panel. An M-type record keeps the group shown unless it has fewer
    /// groups, and its section image is scaled anew.
    void SetRecord(const HdRecord* record);
    void SetUnits(UnitPair units) { units_ = units; }
    void SetClientSize(int width, int height);

    HdGraphKind Kind() const { return kind_; }
    /// None for a blank panel. References hold until the next `SetRecord`.
    const HdRecord* Record() const;

    /// M-type: 0 shows the section image, 1 to `GroupCount()` a group's skeleton.
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int group);
    int GroupCount() const;
    /// The group view shows the stress-strain form of the group instead of its spring force-deformation form.
    bool StressStrainMode() const { return stressStrainMode_; }
    void SetStressStrainMode(bool on) { stressStrainMode_ = on; }
    bool ShowConcreteNumbers() const { return showConcreteNumbers_; }
    void SetShowConcreteNumbers(bool on) { showConcreteNumbers_ = on; }
    bool ShowSteelNumbers() const { return showSteelNumbers_; }
    void SetShowSteelNumbers(bool on) { showSteelNumbers_ = on; }
    /// Whether the springs of the M-type record span both directions, so that the section image has a scale.
    bool SectionScaleValid() const { return sectionScaleValid_; }
    const AxisScale& XAxis() const { return xAxis_; }
    const AxisScale& YAxis() const { return yAxis_; }
    void SetAxes(const AxisScale& x, const AxisScale& y);

    const HdGraphLayout& Layout() const { return layout_; }
    HdDrawing Draw() const;

private:
    void Relayout();

    Bytes record_;
    HdGraphKind kind_ = HdGraphKind::None;
    UnitPair units_{};
    int clientWidth_ = 632;
    int clientHeight_ = 532;
    int groupIndex_ = 0;
    bool stressStrainMode_ = false;
    bool showConcreteNumbers_ = false;
    bool showSteelNumbers_ = false;
    bool sectionScaleValid_ = false;
    AxisScale xAxis_{};
    AxisScale yAxis_{};
    HdGraphLayout layout_{};
};

// The layouts, one per kind of record.
HdGraphLayout LayoutUniaxialGraph(const HdRecord& record, int clientWidth, int clientHeight);
HdGraphLayout LayoutShearSpringGraph(const HdRecord& record, int clientWidth, int clientHeight);

/// The section image's axes from the spring positions of an M-type record; false when the springs do not span both
/// directions.
bool ComputeSectionScale(const HdRecord& record, AxisScale& x, AxisScale& y);
/// The plot of an M-type record: the frame of a group's schematic, or the section image's equal scale on its axes.
HdGraphLayout LayoutMultiSpringGraph(int groupIndex, bool sectionScaleValid, const AxisScale& x, const AxisScale& y,
                                     int clientWidth, int clientHeight);

// The painters. Each draws the whole client area from the record and its layout.
std::vector<HdItem> DrawUniaxialGraph(const HdRecord& record, const HdGraphLayout& layout);
std::vector<HdItem> DrawShearSpringGraph(const HdRecord& record, const HdGraphLayout& layout);
struct MultiSpringGraphView {
    int groupIndex = 0;
    bool stressStrainMode = false;
    bool showConcreteNumbers = false;
    bool showSteelNumbers = false;
    bool sectionScaleValid = false;
    AxisScale x{};
    AxisScale y{};
    UnitPair units{};
};
std::vector<HdItem> DrawMultiSpringGraph(const HdRecord& record, const HdGraphLayout& layout,
                                         const MultiSpringGraphView& view);

/// The MS axis scale dialog's check of an entry: the limits of both axes and one tick interval. The maxima and
/// minima may come in either order.
struct SectionAxisEntry {
    float xMax{};
    float xMin{};
    float yMax{};
    float yMin{};
    std::string tickText;
};
inline constexpr std::string_view kSectionAxisRefusal =
    "Axis scale:\ntoo small or too large unit, or\nimproper max, min value!";
/// The tick interval as the dialog shows it.
std::string SectionTickText(const AxisScale& x);
enum class SectionAxisResult { Refused, Unchanged, Changed };
/// Applies the entry to the axes: refused (nothing changes), unchanged (only the decimals setting may have changed),
/// or changed. The axis whose data span more leads the other.
SectionAxisResult ApplySectionAxisEntry(const SectionAxisEntry& entry, AxisScale& x, AxisScale& y);

}  // namespace kovra::app
