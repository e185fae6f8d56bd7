/*
 * Turns a result graph record, a model and a node's history into curves, axes and frame
 * rectangles. The record carries the state between calls: its flag word holds the chosen
 * components, the kind and the group shown, `itemAux` the available components, and the rest the
 * margins, offsets and axes. ChooseKind and TakeAvailableComponents come first, since
 * PrepareNodeFrames reads what they store; its group bits then decide which components
 * BuildNodeGraph draws. LayoutNodeFrames comes after a scan, because the left margin depends on
 * the scaled y axis, and the corners, dropping and automatic sizes work on the rectangle it
 * leaves.
 */
#include "main/node_graph/node_graph_draft.h"

#include <algorithm>
#include <cmath>

#include "formats/results/result_record.h"
#include "main/graphs/element_graph_data.h"
#include "shared/names/node_names.h"
#include "shared/text/axis_scaling.h"
#include "shared/text/number_text.h"

namespace kovra::app {
namespace {

using namespace node_item;
using enum OutputFlag;

// Ties a kind's bit in the record's flag word to the quantity looked up in the history and to its
// text in the list. OfferedKinds walks the table, so the order of its rows is the order the user
// sees.
struct KindInfo {
    std::uint32_t bit;
    NodeQuantity quantity;
    std::string_view text;
};

/// In the order of the kinds list.
constexpr KindInfo kKinds[] = {
    {kDisplacement, NodeQuantity::Displacement, "Displacement"},
    {kAcceleration, NodeQuantity::Acceleration, "Acceleration"},
    {kRelativeAcceleration, NodeQuantity::RelativeAcceleration, "Relative accel"},
    {kRelativeVelocity, NodeQuantity::Velocity, "Relative velocity"},
    {kReaction, NodeQuantity::Reaction, "Reaction force"},
    {kUnbalance, NodeQuantity::Unbalance, "Unbalanced force"},
};

/// The order in which a kind is taken when the record's is not offered.
constexpr std::uint32_t kPreferred[] = {kDisplacement,     kAcceleration, kRelativeAcceleration,
                                        kRelativeVelocity, kUnbalance,    kReaction};

// Null unless exactly one known kind bit is given: a word with no kind, or with two at once,
// matches no row. Callers test for it.
const KindInfo* InfoOf(std::uint32_t kind) {
    const auto found = std::ranges::find(kKinds, kind, &KindInfo::bit);
    return found != std::end(kKinds) ? &*found : nullptr;
}

constexpr DofSet kShearDeformationSet{Dof::SX, Dof::SY};

/// The narrowest that the user can drag a frame to.
constexpr int kLeastFrameWidth = 80;

/// With automatic sizes the labels are a forty-second of the frame's width and height together.
constexpr int kNodeFontShare = 42;

/// The groups of components that share the frames, in the order they are preferred.
struct Group {
    DofSet components;
    // Zero for the last group, which has no bit of its own: it counts as shown when neither of the
    // other two bits is set.
    std::uint32_t shownBit;
};
constexpr Group kGroups[] = {
    {kTranslationSet, kTranslationsShown}, {kRotationSet, kRotationsShown}, {kShearDeformationSet, 0}};

// Reads back what PrepareNodeFrames stored. Translations win if both bits are set, and with
// neither the shear deformations are taken, even when none of them is chosen.
DofSet ShownGroup(const ResultGraphSettings& record) {
    const std::uint32_t word = record.flags.ToWord();
    return (word & kTranslationsShown) ? kTranslationSet
           : (word & kRotationsShown)  ? kRotationSet
                                       : kShearDeformationSet;
}

// A component gets a frame when it is chosen, available and in the group shown. The choice may
// hold components that this node lacks, so the mask by `itemAux` is needed here. The result
// follows the order of `kEightDofs`, which is the order of the frames from the top.
std::vector<Dof> FrameComponents(const ResultGraphSettings& record) {
    const DofSet shown =
        ChosenComponents(record) & DofSet::FromWord(static_cast<std::uint8_t>(record.itemAux)) & ShownGroup(record);
    std::vector<Dof> components;
    for (Dof dof : kEightDofs) {
        if (shown.Has(dof)) components.push_back(dof);
    }
    return components;
}

/// The axis from -1 to 1 of a history that is all zero, or of small unbalanced forces.
void FixAxis(AxisScale& axis, float tick, bool decimals, int ticks) {
    axis.dataMax = axis.axisMax = 1;
    axis.dataMin = axis.axisMin = -1;
    // The tick interval and the count have to cover the span of 2 together: 2 ticks of 1, or 4
    // ticks of 0.5.
    axis.tickInterval = tick;
    axis.decimals = decimals ? 1 : 0;
    axis.scaleFactor = 0;
    axis.scaleLabel = {};
    axis.tickCount = ticks;
}

// The text ends with the open parenthesis of the unit, so the factor's label lands inside it, in
// front of the unit. A factor of 0 means that the numbers are drawn unscaled.
std::string WithFactor(std::string text, const AxisScale& axis) {
    if (axis.scaleFactor != 0) text += axis.scaleLabel.Text();
    return text;
}

}  // namespace

NodeGraphTabs TabsOf(const ModelHeader& header) {
    const Flags<OutputFlag> output = header.outputWord;
    // Accelerations and velocities count in a dynamic analysis alone; in any other, displacements
    // are the one motion that opens a tab. Reactions or unbalanced forces by themselves open none.
    const bool results = output.Has(Displacement) || (header.IsDynamic() && output.HasAny({Acceleration, Velocity}));
    return {results && (output.Has(AllNodes) || header.outputNodeDofCount != 0),
            results && header.supernodeCount != 0 && output.HasAny({Supernodes, AllNodes})};
}

std::vector<std::uint32_t> OfferedKinds(const Model& model, int node) {
    const ModelHeader& header = model.header;
    const NodeRecord& record = model.nodes[node];
    std::uint32_t offered = 0;
    // A node whose motions were not written offers its forces alone.
    if (HoldsNodeMotions(model, node, ResultRecordKind::Step)) {
        if (header.Has(Displacement)) offered |= kDisplacement;
        // One output flag offers both accelerations, the absolute and the relative one.
        if (header.IsDynamic() && header.Has(Acceleration)) offered |= kAcceleration | kRelativeAcceleration;
        if (header.IsDynamic() && header.Has(Velocity)) offered |= kRelativeVelocity;
    }
    // The forces do not depend on the node's motions being written. A reaction needs a component
    // that is prescribed or limited, an unbalanced force a free one, so a partly supported node
    // can offer both.
    if ((record.dofWord.Prescribed() | record.LimitedDofs()).Any() && header.Has(Reactions)) offered |= kReaction;
    if (record.dofWord.Free().Any() && header.IsNonlinear() && header.Has(Unbalanced)) offered |= kUnbalance;
    std::vector<std::uint32_t> kinds;
    for (const KindInfo& kind : kKinds) {
        if (offered & kind.bit) kinds.push_back(kind.bit);
    }
    return kinds;
}

std::string_view KindText(std::uint32_t kind) {
    const KindInfo* info = InfoOf(kind);
    return info ? info->text : std::string_view();
}

// The old kind bits are cleared first, as two kinds in the word would match no row in InfoOf.
// Setting 0x1000 in 0x4107 gives 0x5007: the components and the group stay.
void SetKind(ResultGraphSettings& record, std::uint32_t kind) {
    record.flags = Flags<GraphOption>::FromWord((record.flags.ToWord() & ~kKindBits) | kind);
}

void ChooseKind(ResultGraphSettings& record, const std::vector<std::uint32_t>& offered) {
    // With nothing offered the record keeps its kind, so a caller cannot tell from the record
    // alone that the node has results.
    if (offered.empty() || std::ranges::find(offered, KindOf(record)) != offered.end()) return;
    for (std::uint32_t kind : kPreferred) {
        if (std::ranges::find(offered, kind) != offered.end()) return SetKind(record, kind);
    }
}

// BuildNodeGraph compares this set with the one in the history for equality, so a change here must
// agree with what the results file holds for the kind, or the graph is refused.
DofSet AvailableComponents(const NodeRecord& node, std::uint32_t kind) {
    switch (kind) {
        case kUnbalance: return node.dofWord.Free();
        case kReaction: return node.dofWord.Prescribed() | node.LimitedDofs();
        case kRelativeAcceleration: return node.dofWord.Present() & kSixDofSet;
        default: return node.dofWord.Present();
    }
}

DofSet ChosenComponents(const ResultGraphSettings& record) {
    return DofSet::FromWord(static_cast<std::uint8_t>(record.flags.ToWord() & kChosenComponents));
}

void SetChosenComponents(ResultGraphSettings& record, DofSet chosen) {
    record.flags = Flags<GraphOption>::FromWord((record.flags.ToWord() & ~kChosenComponents) | chosen.ToWord());
}

void TakeAvailableComponents(ResultGraphSettings& record, DofSet available) {
    record.itemAux = available.ToWord();
    // A choice that overlaps the available set even in one component stays whole, including the
    // components this node lacks. They are masked out when frames are made, and show again on a
    // node that has them.
    if (!(ChosenComponents(record) & available).Any()) SetChosenComponents(record, available);
}

// Expects `itemAux` to be that of the current node and kind. With two translations and one
// rotation chosen it returns two frames; the rotation is drawn once no available translation is
// chosen.
std::vector<Dof> PrepareNodeFrames(ResultGraphSettings& record) {
    // The old group bits have to go first: the shear deformation group adds no bit, so a
    // translation bit left behind would make ShownGroup pick the wrong group.
    const std::uint32_t cleared = record.flags.ToWord() & ~(kTranslationsShown | kRotationsShown);
    record.flags = Flags<GraphOption>::FromWord(cleared);
    record.flags.Clear({GraphOption::SecondGraph, GraphOption::ThirdGraph});
    const DofSet chosen = ChosenComponents(record) & DofSet::FromWord(static_cast<std::uint8_t>(record.itemAux));
    for (const Group& group : kGroups) {
        if (!(chosen & group.components).Any()) continue;
        record.flags = Flags<GraphOption>::FromWord(record.flags.ToWord() | group.shownBit);
        break;
    }
    // Comes after the loop, because FrameComponents reads the group bit set there. The frame-count
    // bits follow from the number of components, and both are set at three.
    std::vector<Dof> components = FrameComponents(record);
    record.flags.Set(GraphOption::SecondGraph, components.size() >= 2);
    record.flags.Set(GraphOption::ThirdGraph, components.size() >= 3);
    return components;
}

// Gives 1 also when PrepareNodeFrames found no component, so the count does not tell whether there
// is anything to draw.
int NodeFrameCount(const ResultGraphSettings& record) {
    return record.flags.Has(GraphOption::ThirdGraph) ? 3 : record.flags.Has(GraphOption::SecondGraph) ? 2 : 1;
}

// Supernodes stand behind the structural nodes in the model's list, while the record counts them
// from 0. With 120 structural nodes, supernode index 3 is node 123. The result is not checked
// against the node list here; BuildNodeGraph does that.
int RecordNode(const Model& model, const ResultGraphSettings& record) {
    const auto index = static_cast<int>(record.itemIndex);
    return record.kind == DataKind::Supernode ? model.header.structuralNodeCount + index : index;
}

std::string NodeListText(const Model& model, int node) {
    if (node >= model.header.structuralNodeCount) return NodeName(model, node, NameStyle::Listing).substr(1);
    return NodeName(model, node, NameStyle::Located);
}

std::string NodeGraphCaption(const Model& model, int node) {
    const NodeRecord& record = model.nodes[node];
    if (record.IsSupernode()) return "KOVRRA - Graphic presenting results of supernode " + record.Name();
    std::string caption = "KOVRRA - Graphic presenting results of structural node ";
    // A node on no floor holds the floor count as its floor, and so gets no floor name.
    const auto name = [](const auto& records, std::int32_t index) {
        return index >= 0 && index < std::ssize(records) ? records[index].name.Text() : std::string();
    };
    // Without frames, or with a name of its own, the node is placed by its coordinates. Otherwise
    // its number, counted from 1, and the names of its two frames and its floor place it: node
    // index 4 may read "N5 (X1 Y1 2F)".
    if (model.frames.empty() || record.HasOwnName()) {
        const auto& [x, y, z] = record.position;
        caption += FormatNumber("%s (", x, record.Name()) + FormatNumber(",", y) + FormatNumber(",\f)", z);
        if (!model.floors.empty()) caption += " " + name(model.floors, record.floor);
        return caption;
    }
    return caption + "N" + std::to_string(node + 1) + " (" + name(model.frames, record.xFrame) + " " +
           name(model.frames, record.yFrame) + " " + name(model.floors, record.floor) + ")";
}

std::optional<NodeGraphPlot> BuildNodeGraph(const Model& model, ResultGraphSettings& record, const NodeHistory& history,
                                            bool scan) {
    const ModelHeader& header = model.header;
    const KindInfo* kind = InfoOf(KindOf(record));
    const int node = RecordNode(model, record);
    if (!kind || node < 0 || node >= std::ssize(model.nodes)) return std::nullopt;
    // The file must hold the kind for just those components of the node that the model gives it.
    const DofSet available = AvailableComponents(model.nodes[node], kind->bit);
    if (history.components[kind->quantity] != available ||
        record.itemAux != static_cast<std::uint32_t>(available.ToWord())) {
        return std::nullopt;
    }

    NodeGraphPlot plot;
    plot.components = FrameComponents(record);
    if (plot.components.empty()) return std::nullopt;
    std::vector<int> positions;
    // Rests on the comparison above: the frames' components are a subset of `itemAux`, which
    // equals the set the history holds, so each has a position to look up.
    for (Dof dof : plot.components) positions.push_back(*history.Position(kind->quantity, dof));
    plot.y.resize(plot.components.size());

    // A window left from longer results, or one of a single step, is held within these.
    const auto [first, last] = GraphStepWindow(record, header);
    const bool time = header.IsTimeHistory();
    const StepHistory& records = history.records;
    // Starting from 0 keeps zero within the range: values from 3 to 8 give a range from 0 to 8.
    double low = 0, high = 0;
    for (int r = 0; r < records.RecordCount(); ++r) {
        const std::uint32_t step = records.Step(r);
        if (step < first) continue;
        // A last step of 0 leaves the window open at its end. Leaving the loop here relies on the
        // records standing in ascending order of steps.
        if (last != 0 && step > last) break;
        // True when the first record kept is the file's first. With steps 10, 20 and 30 and a
        // window from 15, the curve begins at the second record and this stays false.
        if (plot.steps.empty()) plot.fromFileStart = r == 0;
        plot.steps.push_back(step);
        plot.x.push_back(time ? step * header.timeStep : step);
        for (std::size_t f = 0; f < positions.size(); ++f) {
            const double value = records.Value(r, positions[f]);
            plot.y[f].push_back(value);
            // A value that is not finite stays in the curve, so that `y` keeps one value per step,
            // but it must not reach the range, where an infinity would spoil the axis.
            if (!std::isfinite(value)) continue;
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    // Up to here the record is only read; a caller that wants to keep the axes it has passes
    // `scan` as false.
    if (!scan) return plot;

    ScaleStepAxis(record, header);

    AxisScale& y = record.yAxis;
    // Also the case when the window holds no record or no finite value, which leaves no range to
    // scale by.
    if (low == 0 && high == 0) {
        FixAxis(y, 1, false, 2);
    } else if (kind->bit == kUnbalance && low > -1 && high < 1) {
        // Unbalanced forces that stay small keep a fixed axis, in which they show as small.
        FixAxis(y, 0.5F, true, 4);
    } else {
        y.dataMax = static_cast<float>(high);
        y.dataMin = static_cast<float>(low);
        ComputeAxisScale(y, time ? Flags<AxisOption>{AxisOption::Fine, AxisOption::Symmetric} : AxisOption::Fine);
    }
    return plot;
}

void LayoutNodeFrames(ResultGraphSettings& record, int width, int height, bool reset) {
    if (reset) ResetGraphMargins(record, width, height, kNodeFontShare);
    const int frames = NodeFrameCount(record);
    ScreenRect& r = record.plotRect;
    // A left margin that a wider graph was given leaves the frames room here, while the margin stays for it: no
    // layout takes it anew. One too narrow for the numbers and the title is widened, here only.
    r.left = std::clamp(FramesLeft(record, width, height, kNodeFontShare, {{record.yAxis, 2}}), 0,
                        std::max(width - record.marginRight - kLeastFrameWidth, 0));
    r.top = FramesTop(record, width, height, kNodeFontShare);
    // Keeps the frame at least one pixel wide in a client area smaller than the margins; the
    // height below is held to 1 likewise.
    r.right = std::max(width - record.marginRight, r.left + 1);
    int h = height - record.marginBottom - r.top;
    // The gaps come off before the height is shared: 400 pixels with a gap of 20 give three frames
    // of 120, or two of 190.
    if (frames == 3) h = (h - 2 * record.graphGap) / 3;
    if (frames == 2) h = (h - record.graphGap) / 2;
    // A frame is at most half as high as it is wide, so a tall, narrow area leaves space below the
    // frames.
    h = std::max(std::min(h, (r.right - r.left) / 2), 1);
    r.bottom = r.top + h;
    // Each offset is measured from the frame before, not from the first, which is why both are the
    // same here.
    record.secondOffset = record.thirdOffset = {0, h + record.graphGap};
}

// Adds the offsets up along the chain. With the first corner at (60, 40) and both offsets {0,
// 140}, frame 2 stands at (60, 320).
std::array<int, 2> NodeFrameCorner(const ResultGraphSettings& record, int frame) {
    std::array corner{record.plotRect.left, record.plotRect.top};
    if (frame >= 1) corner = {corner[0] + record.secondOffset[0], corner[1] + record.secondOffset[1]};
    if (frame >= 2) corner = {corner[0] + record.thirdOffset[0], corner[1] + record.thirdOffset[1]};
    return corner;
}

void DropNodeFrame(ResultGraphSettings& record, int frame, const ScreenRect& dropped, int width, int height) {
    ScreenRect& r = record.plotRect;
    const int h = r.bottom - r.top;
    const auto moveFirstBy = [&r](int dy) {
        r.top += dy;
        r.bottom += dy;
    };
    if (frame == 0) {
        // The offsets stay, so the frames below move along with the first.
        r = dropped;
    } else if (frame == 1) {
        // Moves the first frame up until its bottom meets the dropped top. It must precede the
        // offset, which is taken from the first frame's final place.
        if (dropped.top < r.bottom) moveFirstBy(dropped.top - r.bottom);
        record.secondOffset = {dropped.left - r.left, dropped.top - r.top};
    } else {
        const int secondBottom = r.top + record.secondOffset[1] + h;
        if (dropped.top < secondBottom) {
            // With the first top at 40, a height of 120 and the second at 180, a third dropped at
            // 290 only lifts the second to 170. Dropped at 250 it leaves no room for two frames,
            // so the first goes up to 10 and the second to 130.
            if (dropped.top - 2 * h < r.top) moveFirstBy(dropped.top - 2 * h - r.top);
            record.secondOffset[1] = dropped.top - r.top - h;
        }
        // Read after the second frame has its final offset, since the third is measured from it.
        const auto second = NodeFrameCorner(record, 1);
        record.thirdOffset = {dropped.left - second[0], dropped.top - second[1]};
    }
    const int frames = NodeFrameCount(record);
    const int frameHeight = r.bottom - r.top;
    record.marginLeft = r.left;
    record.marginTop = r.top;
    record.marginRight = width - r.right;
    record.marginBottom = height - r.bottom - (frames - 1) * record.secondOffset[1];
    // The reverse of the layout's offset: 140 less a height of 120 gives a gap of 20. A single
    // frame has no gap to measure, so the stored one stays.
    if (frames > 1) record.graphGap = record.secondOffset[1] - frameHeight;
}

std::string NodeGraphXTitle(const ModelHeader& header) {
    return header.IsTimeHistory() ? "Time duration (sec)" : "Load step";
}

std::string NodeGraphYTitle(std::uint32_t kind, bool translations, const ModelHeader& header, const AxisScale& axis) {
    const std::string force(header.Units().ForceName()), length(header.Units().LengthName());
    // `translational` is the unit for translations and `otherwise` the one for the rest; both
    // close the parenthesis that `text` opens.
    const auto title = [&](std::string_view text, const std::string& translational, std::string_view otherwise) {
        return WithFactor(std::string(text), axis) + (translations ? translational : std::string(otherwise));
    };
    switch (kind) {
        case kDisplacement: return title("Node displacement (", length + ")", "rad)");
        // Every unit closes its parenthesis.
        case kAcceleration: return title("Node acceleration (", length + "/sec2)", "rad/sec2)");
        case kRelativeAcceleration: return title("Relative acceleration (", length + "/sec2)", "rad/sec2)");
        case kRelativeVelocity: return title("Node velocity (", length + "/sec)", "rad/sec)");
        case kReaction: return title("Support reaction (", force + ")", force + "*" + length + ")");
        case kUnbalance: return title("Unbalanced force (", force + ")", force + "*" + length + ")");
        default: return {};
    }
}

// With automatic sizes the frames must be laid out first, as the sizes come from one frame's
// rectangle. A frame of 600 by 240 sums to 840 and gives a font of 20, an axis line of 2 and a
// curve of 3, as the divisions drop the remainder.
NodeGraphSizes SizesOfNodeGraph(const ResultGraphSettings& record) {
    if (!record.flags.Has(GraphOption::AutomaticSizes)) {
        return {record.fontSize, record.axisLineWidth, record.graphLineWidth};
    }
    const int s = (record.plotRect.right - record.plotRect.left) + (record.plotRect.bottom - record.plotRect.top);
    return {s / kNodeFontShare, s / 300, s / 240};
}

}  // namespace kovra::app
