// The static loads. A block holds its values in its own units, which its title names, so nothing is converted.

#include <fmt/core.h>

#include <initializer_list>
#include <map>
#include <utility>

#include "formats/load_keywords.h"
#include "formats/member_kinds.h"
#include "main/source_writer/source_sections.h"
#include "main/source_writer/source_text.h"
#include "shared/names/member_names.h"

namespace kovra::app {
namespace {

using enum LoadTarget;

/// A line that is longer takes no further load.
constexpr std::size_t kFullLine = 72;

// Gives the text that opens an item's first line; ItemLines puts it in front of the first load
// that has something to write. A cable is spelled out in place, with its own line break.
std::string ItemName(const Model& model, const LoadItem& item) {
    constexpr NameStyle kStyle = NameStyle::SourceLine;
    switch (item.kind) {
        case Beam: return BeamName(model, model.beams.at(item.index), kStyle);
        case Column: return ColumnName(model, model.columns.at(item.index), kStyle);
        case Wall: return WallName(model, model.walls.at(item.index), kStyle);
        case ShearElement: return ShearElementName(model, model.shearElements.at(item.index), kStyle);
        case Link: return LinkName(model, model.links.at(item.index), kStyle);
        case Cable: return "\ncable " + model.cables.at(item.index).name.Text();
        case Spring: return SpringName(model, model.springs.at(item.index), kStyle);
        case Isolator: return IsolatorName(model, model.isolators.at(item.index), kStyle);
        // A kind without a case above is taken for a node, which is named by its index and not by
        // a record.
        default: return NodeName(model, item.index, kStyle);
    }
}

// The kinds whose loads along the member go through SpanLoad and may share a line. Walls are not
// among them, so KeyedValues names them separately for the even axial force.
bool TakesSpanLoads(LoadTarget kind) {
    return kind == Beam || kind == Column || kind == Link;
}

// Writes " key=value" pairs, keys[i] naming entry.values[i]. The text may come out empty, and
// ItemLines then drops the entry.
std::string KeyedValues(LoadTarget kind, const LoadEntry& entry) {
    const std::vector<std::string_view> keys = LoadKeys(kind, entry.type);
    // An initial force that is exactly equal at both ends is written once as N; the loop below
    // then starts at 2, behind the two end values, so they are not written again.
    const bool evenAxialForce = entry.type == LoadType::Initial && (TakesSpanLoads(kind) || kind == Wall) &&
                                entry.values[kEnd1] == entry.values[kEnd2];
    const bool alwaysWritten = kind == Cable || kind == Spring;
    std::string text = If(evenAxialForce, UnlessZero(" N=", entry.values[kEnd1]));
    for (std::size_t i = evenAxialForce ? 2 : 0; i < keys.size(); ++i) {
        // A place without a keyword is skipped but still counted, which keeps keys and values in
        // step. A zero is left out except for cables and springs.
        if (keys[i].empty() || (entry.values[i] == 0 && !alwaysWritten)) continue;
        text += fmt::format(" {}={}", keys[i], FormatExactNumber(entry.values[i]));
    }
    return text;
}

/// " Px=10.0(Yx=1.0, Zx=2.0)". A coordinate that is the lever of no rotation of the supernode is left out.
std::string EccentricForces(const LoadEntry& entry) {
    std::string text;
    for (int axis = 0; axis < 3; ++axis) {
        if (entry.values[axis] == 0) continue;
        // True when the entry's eccentric dofs hold nothing but, at most, the rotation about the
        // force's own axis. Both coordinates are then written, as the brackets would otherwise be
        // empty.
        const bool turnsNothing = entry.EccentricDofs().Without(kRotations[axis]).None();
        std::string position;
        // The three forces come first in the values, then two coordinates for each force: places 3
        // and 4 for axis 0, 5 and 6 for axis 1, 7 and 8 for axis 2.
        std::size_t place = 3 + 2 * axis;
        for (int lever = 0; lever < 3; ++lever) {
            if (lever == axis) continue;
            // A force along one axis with a lever along another turns about the third, and the
            // three indices add up to 3: force 0 with lever 1 gives rotation 2.
            if (turnsNothing || entry.EccentricDofs().Has(kRotations[3 - axis - lever])) {
                position += fmt::format("{}{}={}", position.empty() ? "" : ", ", kLoadPositionKeys[place],
                                        FormatExactNumber(entry.values[place]));
            }
            // Counts a coordinate that was left out too, or the next one would take its key and
            // value.
            ++place;
        }
        text += fmt::format(" {}={}({})", kNodalForceKeys[axis], FormatExactNumber(entry.values[axis]), position);
    }
    return text;
}

// All five values are written, zeros included, since they are known by their places and have no
// keys.
std::string SpreadLoad(const LoadEntry& entry) {
    const auto& load = entry.As<NodeSpreadLoad>();
    return (entry.type == LoadType::Line ? " line" : " area") +
           FormatExactNumbers("({}, {} {}, {} {})", {load.intensity, load.x1, load.y1, load.x2, load.y2});
}

/// The values of a load along a member, as few as KV1 needs to tell which is which.
std::vector<float> SpanValues(const LoadEntry& entry) {
    switch (entry.type) {
        case LoadType::Triangles: {
            const auto& [start, intensity, force, end] = entry.As<TriangleLoad>();
            return force != 0 ? std::vector{start, intensity, force, end} : std::vector{start, intensity, end};
        }
        case LoadType::Trapezoid: {
            const auto& [start, intensity, ramp, end] = entry.As<TrapezoidLoad>();
            return {start, intensity, ramp, end};
        }
        case LoadType::Linear: {
            const auto& [start, first, second, end, ramp1, ramp2] = entry.As<LinearLoad>();
            if (entry.HasRamps()) return {start, first, second, end, ramp1, ramp2};
            // Equal intensities are written once: 0, 5, 5, 6 becomes 0, 5, 6, while 0, 5, 8, 6
            // keeps its four values. With ramps all six stay, even when the intensities are equal.
            return first != second ? std::vector{start, first, second, end} : std::vector{start, first, end};
        }
        default: return {entry.As<PointLoad>().start, entry.As<PointLoad>().value};
    }
}

std::string SpanLoad(const LoadEntry& entry) {
    // The braces make a string of these two characters; parentheses would take the first as a
    // repeat count.
    std::string keyword{static_cast<char>(entry.type), entry.direction};
    if (entry.type == LoadType::Triangles) keyword += entry.variant;
    std::string numbers;
    for (const float value : SpanValues(entry)) numbers += (numbers.empty() ? "" : " ") + FormatExactNumber(value);
    return fmt::format(" {}({})", keyword, numbers);
}

std::string EntryText(LoadTarget kind, const LoadEntry& entry) {
    // This test must come first: entries of nodes can also count as along a member, and those are
    // told apart below by kind and then by type.
    if (!entry.IsAlongMember()) return KeyedValues(kind, entry);
    if (TakesSpanLoads(kind)) return SpanLoad(entry);
    return entry.type == LoadType::Eccentric ? EccentricForces(entry) : SpreadLoad(entry);
}

/// A line that begins with a tab goes on with the item before it. Only loads along a member share a line: KV1 would
/// merge or reorder the others.
std::string ItemLines(const std::string& name, const LoadItem& item) {
    std::string text;
    bool lineIsOpen = false;
    for (const LoadEntry& entry : item.entries) {
        const std::string values = EntryText(item.kind, entry);
        // An item whose entries all come out empty gets no line, not even its name.
        if (values.empty()) continue;
        const bool shares = TakesSpanLoads(item.kind) && entry.IsAlongMember();
        if (text.empty()) {
            text = name;
        } else if (!lineIsOpen || !shares || text.size() - text.rfind('\n') - 1 > kFullLine) {
            // The length is taken before the new values are added, so a line of 70 characters
            // still takes a load and may end up longer than kFullLine.
            text += "\n\t";
        }
        text += values;
        // A keyed entry closes its line. Two span loads, a keyed entry and another span load give
        // three lines: the name with the first two, then one for each of the others.
        lineIsOpen = shares;
    }
    return text;
}

std::string CornerLocation(const Model& model, const LoadItem& item) {
    std::string corners;
    for (std::int32_t corner : item.floorLoad.CornerNodes()) {
        const NodeRecord& node = model.nodes.at(corner);
        // The blank in front of each pair also parts the first from the floor's name, as in "2F X1
        // Y1, X2 Y1".
        corners += fmt::format("{} {} {}", If(!corners.empty(), ","), model.frames.at(node.xFrame).name.View(),
                               model.frames.at(node.yFrame).name.View());
    }
    return model.floors.at(item.index).name.Text() + corners;
}

std::string FrameLocation(const Model& model, const LoadItem& item) {
    using enum FloorAreaFlag;
    const FloorLoadEntry& load = item.floorLoad;
    // The mark between the first and last name of a range: a colon wins over the mark for just
    // two, and a tilde stands for neither.
    const auto join = [&](FloorAreaFlag byPosition, FloorAreaFlag justTwo, char two) {
        return load.areaFlags.Has(byPosition) ? ':' : load.areaFlags.Has(justTwo) ? two : '~';
    };
    const auto frame = [&](std::int32_t index) { return model.frames.at(index).name.View(); };
    std::string text =
        fmt::format("{}{}{} {}{}{} {}", frame(load.firstXFrame), join(XFramesByColon, XFramesByDash, '-'),
                    frame(load.lastXFrame), frame(load.firstYFrame), join(YFramesByColon, YFramesByDash, '-'),
                    frame(load.lastYFrame), model.floors.at(item.index).name.View());
    // A last floor that is not above the item's own gives no range, and the text ends with the one
    // floor.
    if (load.lastFloor <= item.index) return text;
    return text + join(FloorsByColon, FloorsByAmpersand, '&') + model.floors.at(load.lastFloor).name.Text();
}

std::string FloorLoadLine(const Model& model, const LoadItem& item) {
    const FloorLoadEntry& load = item.floorLoad;
    std::string text =
        fmt::format("\nFloor({}) {}", load.IsByCornerNodes() ? CornerLocation(model, item) : FrameLocation(model, item),
                    FormatExactNumber(load.areaLoad));
    // The bracket depends on the two codes, and subBeamLoad is written inside it. A load of 3 with
    // xCode '2' and no yCode gives b(3 x2).
    if (load.xCode != 0 || load.yCode != 0) {
        text += fmt::format(" b({}{}{})", If(load.subBeamLoad != 0, FormatExactNumber(load.subBeamLoad) + " "),
                            If(load.xCode != 0, std::string{'x', load.xCode}),
                            If(load.yCode != 0, std::string{'y', load.yCode}));
    }
    // The flag decides and not the values, so margins of zero are written too.
    if (load.areaFlags.Has(FloorAreaFlag::Margins)) {
        const auto& [x1, x2, y1, y2] = load.margins;
        text += (load.areaFlags.Has(FloorAreaFlag::MarginsAreOffsets) ? " offset" : " space") +
                FormatExactNumbers("({} {}, {} {})", {x1, x2, y1, y2});
    }
    return text + If(item.kind == FloorToNodes, " /n");
}

std::string BlockLines(const Model& model, LoadCaseSlot slot, const LoadBlock& block) {
    std::string text;
    // A location stands for all unnamed members that lie there, so one line loads them all.
    std::map<std::string, std::int32_t> firstNamesakes;
    for (const LoadItem& item : block.items) {
        if (item.IsFloorLoad()) {
            // In the slots that are no load case a floor load is passed over.
            if (IsLoadCaseSlot(slot)) text += FloorLoadLine(model, item);
            continue;
        }
        const std::string name = ItemName(model, item);
        const std::string lines = ItemLines(name, item);
        // The key is the whole text, loads included. If beams 4 and 9 give the same text, the
        // lines of 4 stand for both; a second equal item of beam 4 itself is written again, as its
        // index matches.
        if (firstNamesakes.try_emplace(lines, item.index).first->second == item.index) text += lines;
    }
    return text;
}

std::string BlockHead(const ModelHeader& header, LoadCaseSlot slot, const LoadBlockHeader& head) {
    if (slot == kLoadFactorSlot) {
        // The title leaves out the units where they are the model's own. This block has no factor
        // line.
        return head.units == header.Units() ? "\n//load factor" : SectionTitle("load factor", head.units);
    }
    const std::string factor = FormatExactNumber("\nload factor ", head.loadFactor);
    if (slot == kInitialForceSlot) return SectionTitle("initial force", head.units) + factor;
    return SectionTitle(fmt::format("load {}", LoadCaseLetter(slot)), head.units) + factor +
           FormatExactNumber(", ", head.weightFactor) +
           If(head.blockFlags.Has(LoadBlockFlag::Selfweight), "\nelement selfweight") +
           If(head.blockFlags.Has(LoadBlockFlag::ConstructionLoad), "\nconstruction load");
}

}  // namespace

std::string WriteLoadSections(const Model& model) {
    // The factor serves all load cases, and stands in the first.
    std::string axialStiffness = UnlessZero("\naxial stiffness factor ", model.header.initialForceFactor);
    std::string text;
    for (LoadCaseSlot slot = 0; slot < kLoadSlotCount; ++slot) {
        const std::optional<LoadBlock>& block = model.loads.blocks[slot];
        if (!block) continue;
        text += BlockHead(model.header, slot, block->head);
        // The exchange hands the text over once and leaves it empty, so it lands in the first load
        // case that has a block, between its head and its items.
        if (IsLoadCaseSlot(slot)) text += std::exchange(axialStiffness, "");
        text.append(BlockLines(model, slot, *block)).append(kSectionEnd);
    }
    return text;
}

}  // namespace kovra::app
