/*
 * Turns a stored floor load into dialog fields and back, and decides whether its area can take the
 * load and how to sketch it. The draft's constructor unpacks a LoadItem into plain fields, and
 * Item() packs them again over a copy of the original for IsChanged(), IsAccepted() and Stored().
 * The free functions judge a LoadItem on its own: IsAreaAccepted builds on FindFloorPanels, and
 * SketchOf on both. In corner mode the four frame members of the entry hold node numbers instead
 * of frames.
 */
#include "main/loads/floor_load_draft.h"

#include <utility>

#include <fmt/format.h>

#include "shared/control/floor_load_values.h"

namespace kovra::app {
namespace {

using enum FloorAreaFlag;

// The colon wins when both flags are set. Neither set gives 1, so "~" has no flag of its own.
int SeparatorOf(Flags<FloorAreaFlag> flags, FloorAreaFlag pair, FloorAreaFlag colon) {
    if (flags.Has(colon)) return 2;
    return flags.Has(pair) ? 0 : 1;
}

// The inverse of SeparatorOf. Choice 1 yields an empty set, so Item() has to clear the old
// separator flags before it adds the new one.
Flags<FloorAreaFlag> SeparatorFlag(int separator, FloorAreaFlag pair, FloorAreaFlag colon) {
    if (separator == 0) return pair;
    return separator == 2 ? Flags<FloorAreaFlag>(colon) : Flags<FloorAreaFlag>();
}

// Zero is stored as a null character, not as '0', and 3 as '3'. CountOf reads back 1 to 8 alone,
// so the count must stay within 0 to 8 to survive the round trip.
char CountCode(int count) {
    return count == 0 ? '\0' : static_cast<char>('0' + count);
}

int CountOf(char code) {
    return code >= '1' && code <= '8' ? code - '0' : 0;
}

}  // namespace

// An empty result covers both a reference outside the model and a range in which no floor has a
// panel; callers can't tell the two apart.
std::optional<FloorPanels> FindFloorPanels(const StructureIndex& index, const LoadItem& item) {
    const Model& model = index.IndexedModel();
    const FloorLoadEntry& load = item.floorLoad;
    if (load.IsByCornerNodes()) {
        const PanelCorners corners = load.CornerNodes();
        for (std::size_t k = 0; k < corners.size(); ++k) {
            // Item() writes the structural node count for a corner that has no grid node, and this
            // bound is what refuses such a corner.
            if (corners[k] < 0 || corners[k] >= model.header.structuralNodeCount) return std::nullopt;
            for (std::size_t j = 0; j < k; ++j) {
                if (corners[j] == corners[k]) return std::nullopt;
            }
        }
        return FloorPanels{item.index, {corners}};
    }
    // Together these bounds make each floor visited below a valid index. A last floor below
    // item.index passes, but then the loop takes no turn.
    if (item.index < 0 || load.lastFloor >= std::ssize(model.floors)) return std::nullopt;
    // A model with frames of one direction only offers none for the other side.
    for (const std::int32_t frame : {load.firstXFrame, load.lastXFrame, load.firstYFrame, load.lastYFrame}) {
        if (frame < 0 || frame >= std::ssize(model.frames)) return std::nullopt;
    }
    // The first floor with panels ends the search: for floors 2 to 5 with panels on 4 and 5 alone,
    // the result names floor 4.
    for (std::int32_t floor = item.index; floor <= load.lastFloor; ++floor) {
        if (!LoadsFloor(model, item, floor)) continue;
        auto panels = PanelsOnFloor(index, load, floor);
        if (!panels.empty()) return FloorPanels{floor, std::move(panels)};
    }
    return std::nullopt;
}

bool IsAreaAccepted(const StructureIndex& index, const LoadItem& item, UnitPair blockUnits) {
    const Model& model = index.IndexedModel();
    // all_of is true for an empty list, so a load without panels has to be turned away first.
    if (!FindFloorPanels(index, item) || !blockUnits.IsValid()) return false;
    const double toBlock = LengthRatio(model.header.lengthUnit, blockUnits.length);
    return std::ranges::all_of(PanelsOfItem(index, item), [&](const PanelCorners& corners) {
        return IsPanelLoadable(model, item.floorLoad, corners, toBlock);
    });
}

std::optional<SketchLayout> LayOutSketch(double lx, double ly, int width, int height) {
    // The negated comparisons refuse a NaN span along with zero and negative ones.
    if (!(lx > 0) || !(ly > 0) || width <= 0 || height <= 0) return std::nullopt;
    // The axis with fewer pixels per length unit limits the scale. For 8 by 4 in 400 by 300
    // pixels, 75 against 50 makes it the width: plan 200 by 100, scale 25, margin 100. For 4 by 6,
    // 50 against 100 makes it the height: plan 100 by 150, scale 25, margin 75.
    if (height / ly >= width / lx) {
        const int planWidth = width / 2;
        const double scale = planWidth / lx;
        return SketchLayout{scale, planWidth, static_cast<int>(ly * scale), width / 4};
    }
    const int planHeight = height / 2;
    const double scale = planHeight / ly;
    return SketchLayout{scale, static_cast<int>(lx * scale), planHeight, height / 4};
}

std::optional<FloorSketch> SketchOf(const StructureIndex& index, const LoadItem& item, UnitPair blockUnits) {
    // Acceptance implies at least one panel, so the code below may dereference found and take
    // panels.front() without a test.
    if (!IsAreaAccepted(index, item, blockUnits)) return std::nullopt;
    const Model& model = index.IndexedModel();
    const auto found = FindFloorPanels(index, item);
    const PanelCorners& corners = found->panels.front();
    const auto spans = PanelSpans(model, corners);
    const double toBlock = LengthRatio(model.header.lengthUnit, blockUnits.length);
    FloorSketch sketch{.lx = spans[0], .ly = spans[1], .margins = {}};
    const FloorLoadEntry& load = item.floorLoad;
    if (load.areaFlags.Has(Margins)) {
        // Margins are stored in block units: with a model in metres and a block in millimetres the
        // factor is 1000, and 500 becomes 0.5.
        for (std::size_t k = 0; k < 4; ++k) sketch.margins[k] = load.margins[k] / toBlock;
    }
    const auto floorName = [&](std::int32_t floor) {
        return floor >= 0 && floor < std::ssize(model.floors)
                   ? model.floors[static_cast<std::size_t>(floor)].name.Text()
                   : std::string();
    };
    sketch.title = floorName(found->floor);
    // A range starts at the floor where panels were found, which may lie above item.index.
    if (!load.IsByCornerNodes() && found->floor < load.lastFloor) sketch.title += ":" + floorName(load.lastFloor);
    const auto frameName = [&](std::int32_t frame) {
        return frame >= 0 && frame < std::ssize(model.frames)
                   ? model.frames[static_cast<std::size_t>(frame)].name.Text()
                   : std::string();
    };
    const NodeRecord& a = model.nodes[static_cast<std::size_t>(corners[0])];
    const NodeRecord& d = model.nodes[static_cast<std::size_t>(corners[3])];
    // Corners 0 and 3 are opposite, so their frames give both sides of each axis. If either node
    // has its own name, all four frame names stay empty.
    if (!a.HasOwnName() && !d.HasOwnName()) {
        sketch.frames = {frameName(a.xFrame), frameName(d.xFrame), frameName(a.yFrame), frameName(d.yFrame)};
    }
    return sketch;
}

// Holds a reference to the model, which must outlive the draft, but its own copy of the item.
// Edits go to the public fields only, so original_ remains the measure for IsChanged().
FloorLoadDraft::FloorLoadDraft(const Model& model, const LoadBlock& block, const LoadItem& item, std::optional<int> row)
    : model_(model),
      index_(model),
      original_(item),
      row_(row),
      units_(block.head.units),
      xFrameCount_(model.header.xFrameCount) {
    index_.Rebuild();
    const FloorLoadEntry& load = item.floorLoad;
    const Flags<FloorAreaFlag> flags = load.areaFlags;
    firstFloor = item.index;
    // A load on one floor shows no last floor: index 2 with last floor 2 gives kNoLastFloor, which
    // Item() turns back into 2.
    lastFloor = load.lastFloor > item.index ? load.lastFloor : kNoLastFloor;
    byCornerNodes = load.IsByCornerNodes();
    std::array<std::int32_t, 4> frames{load.firstXFrame, load.lastXFrame, load.firstYFrame, load.lastYFrame};
    if (byCornerNodes) {
        // The corners' frames: of the first and of the last corner.
        const auto frameOf = [&](std::int32_t node, bool x) {
            return node >= 0 && node < std::ssize(model.nodes)
                       ? (x ? model.nodes[static_cast<std::size_t>(node)].xFrame
                            : model.nodes[static_cast<std::size_t>(node)].yFrame)
                       : 0;
        };
        frames = {frameOf(load.firstXFrame, true), frameOf(load.lastYFrame, true), frameOf(load.firstXFrame, false),
                  frameOf(load.lastYFrame, false)};
    } else {
        floorSeparator = SeparatorOf(flags, FloorsByAmpersand, FloorsByColon);
        xSeparator = SeparatorOf(flags, XFramesByDash, XFramesByColon);
        ySeparator = SeparatorOf(flags, YFramesByDash, YFramesByColon);
    }
    firstXFrame = frames[0];
    lastXFrame = frames[1];
    // A new load names no Y frame yet: the first is taken.
    firstYFrame = std::max(frames[2] - xFrameCount_, 0);
    lastYFrame = std::max(frames[3] - xFrameCount_, 0);
    // Taken after the clamping above, so that it matches the fields exactly as the dialog opens
    // with them.
    shownFrames_ = {firstXFrame, lastXFrame, firstYFrame, lastYFrame};
    xSubBeams = CountOf(load.xCode);
    ySubBeams = CountOf(load.yCode);
    subBeamLoad = load.subBeamLoad;
    offsets = flags.Has(MarginsAreOffsets);
    margins = load.margins;
    areaLoad = load.areaLoad;
    cornerNodesOnly = item.kind == LoadTarget::FloorToNodes;
}

std::vector<std::string> FloorLoadDraft::XFrameNames() const {
    std::vector<std::string> names;
    for (int k = 0; k < xFrameCount_ && k < std::ssize(model_.frames); ++k) {
        names.push_back(model_.frames[static_cast<std::size_t>(k)].name.Text());
    }
    return names;
}

std::vector<std::string> FloorLoadDraft::YFrameNames() const {
    std::vector<std::string> names;
    for (std::size_t k = xFrameCount_; k < model_.frames.size(); ++k) names.push_back(model_.frames[k].name.Text());
    return names;
}

std::vector<std::string> FloorLoadDraft::FloorNames() const {
    std::vector<std::string> names;
    for (const FloorRecord& floor : model_.floors) names.push_back(floor.name.Text());
    return names;
}

std::string FloorLoadDraft::UnitText() const {
    return units_.IsValid() ? fmt::format("Unit: {} {}", units_.ForceName(), units_.LengthName()) : "Unit:";
}

LoadItem FloorLoadDraft::Item() const {
    // Starting from the original keeps the stored value of whatever has no field in the draft.
    LoadItem item = original_;
    item.kind = cornerNodesOnly ? LoadTarget::FloorToNodes : LoadTarget::Floor;
    FloorLoadEntry& load = item.floorLoad;
    const bool wasByCorners = original_.floorLoad.IsByCornerNodes();
    // Floors picked in reverse are put in order: 5 and 2 become index 2 and last floor 5. The
    // missing last floor is replaced by the first before comparing, or min would yield -1.
    const int first = std::min(firstFloor, lastFloor == kNoLastFloor ? firstFloor : lastFloor);
    const int last = std::max(firstFloor, lastFloor == kNoLastFloor ? firstFloor : lastFloor);
    item.index = first;
    const std::array<std::int32_t, 4> frames{firstXFrame, lastXFrame, firstYFrame + xFrameCount_,
                                             lastYFrame + xFrameCount_};
    // Separator and corner flags are dropped here because the branches below only add those that
    // now apply.
    Flags<FloorAreaFlag> flags = load.areaFlags & Flags<FloorAreaFlag>({Margins, MarginsAreOffsets});
    if (byCornerNodes) {
        flags.Set(ByCornerNodes);
        load.lastFloor = first;
        // Corners that still stand at the frames shown are kept as they were.
        if (!wasByCorners || !ShowsStoredCorners(first)) {
            const auto corner = [&](std::int32_t x, std::int32_t y) {
                return index_.FindGridNode({first, x, y}).value_or(model_.header.structuralNodeCount);
            };
            load.firstXFrame = corner(frames[0], frames[2]);
            load.lastXFrame = corner(frames[1], frames[2]);
            load.firstYFrame = corner(frames[0], frames[3]);
            load.lastYFrame = corner(frames[1], frames[3]);
        }
    } else {
        if (SpansFloors()) flags.Set(SeparatorFlag(floorSeparator, FloorsByAmpersand, FloorsByColon));
        flags.Set(SeparatorFlag(xSeparator, XFramesByDash, XFramesByColon));
        flags.Set(SeparatorFlag(ySeparator, YFramesByDash, YFramesByColon));
        load.lastFloor = last;
        load.firstXFrame = frames[0];
        load.lastXFrame = frames[1];
        load.firstYFrame = frames[2];
        load.lastYFrame = frames[3];
    }
    load.xCode = CountCode(xSubBeams);
    load.yCode = CountCode(ySubBeams);
    load.subBeamLoad = subBeamLoad;
    load.margins = margins;
    // The flags follow the values: with four zero margins both go off, even when offsets is
    // ticked.
    flags.Set(Margins, HasMargins());
    flags.Set(MarginsAreOffsets, offsets && HasMargins());
    load.areaFlags = flags;
    load.areaLoad = areaLoad;
    return item;
}

// The frame fields reflect only the first and last corner, so stored second and third corners
// can't be rebuilt from them. Item() therefore looks up new nodes only when the floor or a frame
// differs from the one opened.
bool FloorLoadDraft::ShowsStoredCorners(int floor) const {
    return floor == original_.index && firstXFrame == shownFrames_[0] && lastXFrame == shownFrames_[1] &&
           firstYFrame == shownFrames_[2] && lastYFrame == shownFrames_[3];
}

bool FloorLoadDraft::HasMargins() const {
    return std::ranges::any_of(margins, [](float value) { return value != 0; });
}

// Compares the built entry rather than the fields, so a choice that Item() drops, such as a floor
// separator picked for a single floor, is no change.
bool FloorLoadDraft::IsChanged() const {
    const LoadItem item = Item();
    const FloorLoadEntry& a = item.floorLoad;
    const FloorLoadEntry& b = original_.floorLoad;
    if (item.kind != original_.kind || item.index != original_.index || a.areaFlags != b.areaFlags ||
        a.lastFloor != b.lastFloor || a.CornerNodes() != b.CornerNodes() || a.areaLoad != b.areaLoad ||
        a.xCode != b.xCode || a.yCode != b.yCode) {
        return true;
    }
    // The codes are equal by now, so one side is enough to test. A load typed for absent sub-beams
    // doesn't count.
    if ((a.xCode != 0 || a.yCode != 0) && a.subBeamLoad != b.subBeamLoad) return true;
    return a.areaFlags.Has(Margins) && a.margins != b.margins;
}

LoadBlock FloorLoadDraft::Stored(LoadBlock block) const {
    // A row past the end is treated like a new load and appended, whereas Deleted() then leaves
    // the block as it is.
    if (row_ && *row_ < std::ssize(block.items))
        block.items[static_cast<std::size_t>(*row_)] = Item();
    else
        block.items.push_back(Item());
    return block;
}

LoadBlock FloorLoadDraft::Deleted(LoadBlock block) const {
    if (row_ && *row_ < std::ssize(block.items)) block.items.erase(block.items.begin() + *row_);
    return block;
}

std::string_view FloorLoadDraft::ValueFault() const {
    const bool hasSubBeams = xSubBeams != 0 || ySubBeams != 0;
    // Null stands for a part that the load doesn't use, so a value left over in such a field isn't
    // put forward for judging.
    return FloorLoadValueFault(areaLoad, hasSubBeams ? &subBeamLoad : nullptr, HasMargins() ? &margins : nullptr);
}

}  // namespace kovra::app
