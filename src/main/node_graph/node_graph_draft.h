#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/model.h"
#include "formats/view_settings.h"
#include "main/results/graph_results.h"

// What the node graph shows, as numbers: which results a node offers, which of its components are drawn in which
// frame, the range of the chosen result over the step window, and the frames. The window paints these.

namespace kovra::app {

/// The node record's own bits: the chosen components in the low byte, one result kind, the group shown.
namespace node_item {
inline constexpr std::uint32_t kChosenComponents = 0xFF, kDisplacement = 0x100, kAcceleration = 0x200,
                               kRelativeAcceleration = 0x400, kRelativeVelocity = 0x800, kReaction = 0x1000,
                               kUnbalance = 0x2000, kKindBits = 0x3F00, kTranslationsShown = 0x4000,
                               kRotationsShown = 0x8000;
}  // namespace node_item

inline constexpr std::string_view kNoNodeResults = "Selected node has no results available!";
inline constexpr std::string_view kNoComponentResults = "Selected results are not available";
inline constexpr std::string_view kNoFrameResults = "The node has no results available!";

/// The tabs of the panel: structural nodes when they are output, supernodes when the model has them and they are.
struct NodeGraphTabs {
    bool nodes = false;
    bool supernodes = false;
};
NodeGraphTabs TabsOf(const ModelHeader& header);

/// The result kinds the node offers, in the order of the kinds list.
std::vector<std::uint32_t> OfferedKinds(const Model& model, int node);
std::string_view KindText(std::uint32_t kind);
inline std::uint32_t KindOf(const ResultGraphSettings& record) {
    return record.flags.ToWord() & node_item::kKindBits;
}
/// A kind that is not offered gives way to the first offered in the order displacement, acceleration, relative
/// acceleration, relative velocity, unbalanced force, reaction force.
void ChooseKind(ResultGraphSettings& record, const std::vector<std::uint32_t>& offered);
void SetKind(ResultGraphSettings& record, std::uint32_t kind);

/// The components the node has results of that kind for.
DofSet AvailableComponents(const NodeRecord& node, std::uint32_t kind);
DofSet ChosenComponents(const ResultGraphSettings& record);
void SetChosenComponents(ResultGraphSettings& record, DofSet chosen);
/// Stores the available components in `itemAux`; when none of the chosen is among them, all of them are chosen.
void TakeAvailableComponents(ResultGraphSettings& record, DofSet available);

/// The chosen and available components of the group shown, one frame each: the translations when any is chosen,
/// else the rotations, else the shear deformations. Sets the group and frame-count bits; nothing when none is left.
std::vector<Dof> PrepareNodeFrames(ResultGraphSettings& record);
/// As the record's bits say: 1 to 3.
int NodeFrameCount(const ResultGraphSettings& record);

/// The node the record shows, as an index among all nodes.
int RecordNode(const Model& model, const ResultGraphSettings& record);
/// "N5 (X1 Y1 2F)" in the structural node list, or a supernode's own name.
std::string NodeListText(const Model& model, int node);
std::string NodeGraphCaption(const Model& model, int node);

/// The curves of the chosen components over the step window.
struct NodeGraphPlot {
    std::vector<Dof> components;  ///< of each frame, from the top
    std::vector<std::uint32_t> steps;
    std::vector<double> x;               ///< step, or time in a time history
    std::vector<std::vector<double>> y;  ///< of each frame
    bool fromFileStart = false;          ///< the window begins with the file's first record
};

/// The curves of the record's kind and frames; with `scan` the axes are set up from them. Nothing when the file does
/// not hold the record's kind with the components the model gives the node.
std::optional<NodeGraphPlot> BuildNodeGraph(const Model& model, ResultGraphSettings& record, const NodeHistory& history,
                                            bool scan);

/// The frames for a client area, one below the other: from the margins of the record, which `reset` derives from
/// the size first.
void LayoutNodeFrames(ResultGraphSettings& record, int width, int height, bool reset);
/// The top-left corner of a frame: 0, 1 or 2 from the top.
std::array<int, 2> NodeFrameCorner(const ResultGraphSettings& record, int frame);
/// Where a frame that was dragged goes. The second pushes the first up, the third the first two; the margins and
/// the gap follow the frames.
void DropNodeFrame(ResultGraphSettings& record, int frame, const ScreenRect& dropped, int width, int height);

std::string NodeGraphXTitle(const ModelHeader& header);
std::string NodeGraphYTitle(std::uint32_t kind, bool translations, const ModelHeader& header, const AxisScale& axis);

/// Font height, axis pen and curve pen: by the plot's size with automatic sizes, else the record's.
struct NodeGraphSizes {
    int font = 0;
    int axisLine = 0;
    int curveLine = 0;
};
NodeGraphSizes SizesOfNodeGraph(const ResultGraphSettings& record);

}  // namespace kovra::app
