#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "formats/hd/hd_model.h"
#include "formats/hd/hd_state.h"
#include "main/hd/bench/input.h"
#include "main/hd/graphs/graph.h"
#include "ui/pixel_map.h"

// The graph of the HD test bench: the scales that fit the tested model's skeleton into the panel, the skeleton with
// its characteristic points, and the loop traced so far. No Qt: the panel paints the items and the loop.
//
// The tables of the scales and the skeletons speak of the tested parameters by byte and of the test state by word:
// R(n) is the float at byte n of the tested parameters (a U-type record, the U-type record of the first spring of a
// ring of uniaxial springs, a strain-dependent S-type record or the 88-byte spring group of an M-type record), S(k) the
// float word k of the test state, as the state panel lists them.

namespace kovra::app {

/// The parameters that the bench traces, read by byte offset; 0 beyond their end.
class TestedParameters {
public:
    explicit TestedParameters(std::span<const std::byte> bytes) : bytes_(bytes) {}
    /// It only looks at the bytes, so they must outlive it.
    explicit TestedParameters(std::vector<std::byte>&&) = delete;
    float R(int byte) const;
    /// The flag byte of a record (byte 13).
    std::uint8_t FlagByte() const;
    Flags<HdRecordFlag> RecordFlags() const { return Flags<HdRecordFlag>::FromWord(FlagByte()); }
    /// The 16-bit word at a byte: the flags (0) and the model (2) of a spring group.
    std::uint16_t Word16(int byte) const;

private:
    std::span<const std::byte> bytes_;
};

/// What the panels read as R(n) of the parameters that the bench traces: for a ring of uniaxial springs, the U-type
/// record of its first spring as the analysis builds it; else the parameters themselves.
std::vector<std::byte> PanelParametersOf(HdModel model, std::span<const std::byte> traced);

/// The fit of the test graph into its panel is that of the HD graphs: W and H of the plot, the origin, the scales
/// (which may be negative, mirroring an axis), the axis pen (`thinPenWidth`), the pen of the skeleton and the loop
/// (`thickPenWidth`) and the label font.
using HdTestLayout = HdGraphLayout;

/// The reference force of SLD, which both its scales and its skeleton use.
double SlidingReferenceForce(const TestedParameters& r);

/// The shear modulus factor G of a high-damping rubber (HM3 to HTG) at a strain, by which the layout fits its
/// skeleton: its force is the modulus factor in model units times the area, the strain and G.
double RubberModulusFactor(HdModel model, double strain);

/// The test graph of one model.
class HdTestGraph {
public:
    HdTestGraph(HdModel model, std::span<const std::byte> parameters, const HdStateBuffer& state);

    HdModel Model() const { return model_; }
    const HdTestLayout& Layout() const { return layout_; }

    /// A new client size: the scales anew.
    std::optional<DeformationRange> SetClientSize(int width, int height, float zoomFactor);
    /// The fit of the skeleton from the record and the state, then the zoom factor; and the deformation range that
    /// the graph shows from x = 16 to the client width less 32.
    std::optional<DeformationRange> ComputeScales(float zoomFactor);
    /// D-extend and D-reduce: the deformation scale times the factor about the same origin, and the range between the
    /// client's edges.
    DeformationRange ZoomDeformation(float factor);

    /// The frame, the axes and the skeleton with its points, names and numbers.
    std::vector<HdItem> Skeleton() const;
    /// Where the loop begins: the origin, or for SG3 and SGA the initial force on the force axis.
    ui::Pixel LoopStart() const;

    /// The pixels of a point of the loop; none when it is not finite.
    std::optional<ui::Pixel> PixelOf(HdPoint point) const { return layout_.Map().At(point.deformation, point.force); }

    /// Whether a click or an auto-load tick may load in a direction: not once the loop's last trail point has left
    /// the client on that side.
    bool MayLoad(bool positive, ui::Pixel lastTrail) const;
    /// The direction of an auto-load tick by the mouse's quadrant about the origin; none in the other two.
    std::optional<bool> AutoLoadDirection(ui::Pixel mouse) const;

private:
    HdModel model_;
    std::span<const std::byte> parameters_;
    const HdStateBuffer& state_;
    HdTestLayout layout_;
};

/// The step size of the load buttons at the start: the plot width times 0.0126 over the deformation scale. None when
/// it is not finite.
std::optional<float> InitialTestStepSize(const HdTestLayout& layout);
/// The step size of the trackbar at p: p⁴ · 7.5·10⁻⁹ · plot width / scale (36 gives about the initial one).
std::optional<float> TestStepSize(int trackbarPosition, const HdTestLayout& layout);
inline constexpr int kTestStepDefaultPosition = 36;

}  // namespace kovra::app
