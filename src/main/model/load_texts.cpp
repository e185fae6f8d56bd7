/*
 * Turns the loads of a model into the short texts that name and describe them, and rescales the
 * stored numbers when a block changes units. The slot of a load case decides how an entry is read,
 * because the same position in its values can mean something else among initial forces, load
 * factors and ordinary loads. The unit tables in the lower half describe the same positions again,
 * so a change of layout has to be made in both the text and the table. The text functions only
 * read; ConvertCaseUnits writes into the block.
 */
#include "main/model/load_texts.h"

#include <fmt/format.h>

#include <array>

#include "shared/names/member_names.h"
#include "shared/names/node_names.h"
#include "shared/text/number_text.h"

namespace kovra {
namespace {

using enum LoadTarget;

std::string Number(float value) {
    return FormatNumber(value);
}

/// `label` and the value, unless the value is 0.
void AddPart(std::string& text, std::string_view label, float value) {
    // An entry of zeros therefore yields an empty text. Callers put the blank into the label,
    // which lets parts be strung together without a separator.
    if (value != 0) text += fmt::format("{}{}", label, Number(value));
}

void AddParts(std::string& text, std::initializer_list<std::pair<std::string_view, float>> parts) {
    for (const auto& [label, value] : parts) AddPart(text, label, value);
}

/// The name of a record in the listing style, without the style's leading line break.
template <typename Record, typename Namer>
std::string ListedName(const Model& model, const std::vector<Record>& records, std::int32_t index, Namer namer) {
    // An index outside the table gives an empty name instead of a read past the records. The later
    // test for an empty name is needed as well, since substr(1) on an empty string throws
    // std::out_of_range.
    if (index < 0 || index >= std::ssize(records)) return {};
    const std::string name = namer(model, records[static_cast<std::size_t>(index)], NameStyle::Listing);
    return name.empty() ? name : name.substr(1);
}

// Returns a view, not a copy, so it has to be used before the frames change. An index out of
// range, such as -1, gives an empty view, which formats as nothing.
std::string_view FrameName(const Model& model, std::int32_t frame) {
    return frame >= 0 && frame < std::ssize(model.frames) ? model.frames[static_cast<std::size_t>(frame)].name.View()
                                                          : std::string_view{};
}

std::string_view FloorName(const Model& model, std::int32_t floor) {
    return floor >= 0 && floor < std::ssize(model.floors) ? model.floors[static_cast<std::size_t>(floor)].name.View()
                                                          : std::string_view{};
}

std::string NodalText(const LoadEntry& entry) {
    const NodalLoad& values = entry.As<NodalLoad>();
    std::string text;
    // Anything but a force is written as a displacement, so callers sort out the other types
    // beforehand.
    if (entry.type == LoadType::Force) {
        AddParts(text, {{" Px=", values[0]},
                        {" Py=", values[1]},
                        {" Pz=", values[2]},
                        {" Mx=", values[3]},
                        {" My=", values[4]},
                        {" Mz=", values[5]}});
    } else {
        AddParts(text, {{" Dx=", values[0]},
                        {" Dy=", values[1]},
                        {" Dz=", values[2]},
                        {" Rx=", values[3]},
                        {" Ry=", values[4]},
                        {" Rz=", values[5]}});
    }
    return text;
}

/// " Px=1.0(Yx=2.0, Zx=3.0)": one force with the locations that its flags give.
void AddEccentricPart(std::string& text, std::string_view label, float force, std::string_view firstLabel,
                      bool hasFirst, float first, std::string_view secondLabel, bool hasSecond, float second) {
    // Without a force its locations are not shown either, and ScaleEccentric leaves them unscaled
    // in the same case. With a force, the flags alone decide: a flagged location of 0 is written,
    // an unflagged one of 2 is not.
    if (force == 0) return;
    text += fmt::format("{}{}", label, Number(force));
    if (!hasFirst && !hasSecond) return;
    text += '(';
    if (hasFirst) text += fmt::format("{}{}", firstLabel, Number(first));
    if (hasFirst && hasSecond) text += ", ";
    if (hasSecond) text += fmt::format("{}{}", secondLabel, Number(second));
    text += ')';
}

std::string EccentricText(const LoadEntry& entry) {
    const EccentricLoad& load = entry.As<EccentricLoad>();
    // The moment each eccentricity gives is about the axis normal to its plane.
    const DofSet planes = entry.EccentricDofs();
    // Each force can be offset in the two planes that contain its axis. Px lies in XY and XZ, so
    // RZ admits its y offset and RY its z offset.
    const bool inXY = planes.Has(Dof::RZ), inXZ = planes.Has(Dof::RY), inYZ = planes.Has(Dof::RX);
    std::string text;
    AddEccentricPart(text, " Px=", load.px, "Yx=", inXY, load.yOfPx, "Zx=", inXZ, load.zOfPx);
    AddEccentricPart(text, " Py=", load.py, "Xy=", inXY, load.xOfPy, "Zy=", inYZ, load.zOfPy);
    AddEccentricPart(text, " Pz=", load.pz, "Xz=", inXZ, load.xOfPz, "Yz=", inYZ, load.yOfPz);
    return text;
}

std::string SpreadText(const LoadEntry& entry) {
    const NodeSpreadLoad& load = entry.As<NodeSpreadLoad>();
    // All five numbers are written even when 0, since only their position tells them apart. Any
    // type other than Area reads as a line load.
    return fmt::format("{}{}, {} {}, {} {})", entry.type == LoadType::Area ? " area(" : " line(",
                       Number(load.intensity), Number(load.x1), Number(load.y1), Number(load.x2), Number(load.y2));
}

std::string EndLoadText(LoadTarget kind, const LoadEntry& entry) {
    const bool forces = entry.type == LoadType::Force;
    const auto& w = entry.values;
    std::string text;
    switch (kind) {
        case Beam:
            // From w[4] on, moment and shear alternate in storage, while the text puts both
            // moments before both shears; hence w[6] comes before w[5]. LoadCaseUnits lists the
            // units in storage order, so compare the two by index and not by sequence.
            if (forces) {
                AddParts(text, {{" N1=", w[0]},
                                {" N2=", w[1]},
                                {" Mj1=", w[2]},
                                {" Mj2=", w[3]},
                                {" M1=", w[4]},
                                {" M2=", w[6]},
                                {" Q1=", w[5]},
                                {" Q2=", w[7]},
                                {" M0=", w[8]},
                                {" Q0=", w[9]}});
            } else {
                AddParts(text, {{" D1=", w[0]},
                                {" D2=", w[1]},
                                {" Rj1=", w[2]},
                                {" Rj2=", w[3]},
                                {" R1=", w[4]},
                                {" R2=", w[6]},
                                {" S1=", w[5]},
                                {" S2=", w[7]}});
            }
            break;
        case Column:
            if (forces) {
                AddParts(text, {{" N1=", w[0]},
                                {" N2=", w[1]},
                                {" Mj1=", w[2]},
                                {" Mj2=", w[3]},
                                {" My1=", w[4]},
                                {" My2=", w[6]},
                                {" Qx1=", w[5]},
                                {" Qx2=", w[7]},
                                {" My0=", w[8]},
                                {" Qx0=", w[9]},
                                {" Mx1=", w[10]},
                                {" Mx2=", w[12]},
                                {" Qy1=", w[11]},
                                {" Qy2=", w[13]},
                                {" Mx0=", w[14]},
                                {" Qy0=", w[15]}});
            } else {
                // Displacements have no counterpart to the M0 and Q0 values of a force entry, so
                // 8, 9, 14 and 15 are passed over. The second axis still starts at w[10] in both
                // forms.
                AddParts(text, {{" D1=", w[0]},
                                {" D2=", w[1]},
                                {" Rj1=", w[2]},
                                {" Rj2=", w[3]},
                                {" Ry1=", w[4]},
                                {" Ry2=", w[6]},
                                {" Sx1=", w[5]},
                                {" Sx2=", w[7]},
                                {" Rx1=", w[10]},
                                {" Rx2=", w[12]},
                                {" Sy1=", w[11]},
                                {" Sy2=", w[13]}});
            }
            break;
        case Wall:
            if (forces) {
                // The same alternation starts earlier here: w[2] and w[3] are moment and shear
                // with the suffix b, w[4] and w[5] those with t.
                AddParts(
                    text,
                    {{" Nb=", w[0]}, {" Nt=", w[1]}, {" Mb=", w[2]}, {" Mt=", w[4]}, {" Qb=", w[3]}, {" Qt=", w[5]}});
            } else {
                AddParts(
                    text,
                    {{" Db=", w[0]}, {" Dt=", w[1]}, {" Rb=", w[2]}, {" Rt=", w[4]}, {" Sb=", w[3]}, {" St=", w[5]}});
            }
            break;
        case Link:
            if (forces)
                AddParts(text, {{" N1=", w[0]}, {" N2=", w[1]}});
            else
                AddParts(text, {{" D1=", w[0]}, {" D2=", w[1]}});
            break;
        case Cable:
        case Spring: AddPart(text, forces ? " F0=" : " D0=", w[0]); break;
        case Isolator:
            if (forces)
                AddParts(text, {{" F0=", w[0]}, {" Qx=", w[1]}, {" Qy=", w[2]}});
            else
                AddParts(text, {{" D0=", w[0]}, {" Sx=", w[1]}, {" Sy=", w[2]}});
            break;
        // A shear element ends up here, so it has no text in an ordinary load case;
        // InitialForceText does write its initial forces.
        default: break;
    }
    return text;
}

bool CarriesSpanLoads(LoadTarget kind) {
    return kind == Beam || kind == Column || kind == Link;
}

std::string EntryText(LoadTarget kind, const LoadEntry& entry) {
    if (kind == Node || kind == Supernode) {
        // The order of the tests matters: the nodal types are taken first and eccentric loads only
        // for a supernode, so whatever remains for a node is written as a line or area load. A
        // supernode with any other type gets an empty text.
        if (entry.type == LoadType::Force || entry.type == LoadType::Displacement) return NodalText(entry);
        if (kind == Supernode && entry.type == LoadType::Eccentric) return EccentricText(entry);
        if (kind == Node) return SpreadText(entry);
        return {};
    }
    // The kind is tested as well as the entry, so kinds that carry no span loads fall through to
    // the end values even if the entry lies along the member.
    if (CarriesSpanLoads(kind) && entry.IsAlongMember()) return MemberLoadText(entry);
    return EndLoadText(kind, entry);
}

}  // namespace

std::string LoadItemName(const Model& model, const LoadItem& item) {
    switch (item.kind) {
        case Node:
        case Supernode: {
            if (item.index < 0 || item.index >= std::ssize(model.nodes)) return {};
            const std::string name = NodeName(model, item.index, NameStyle::Listing);
            return name.empty() ? name : name.substr(1);
        }
        case Beam: return ListedName(model, model.beams, item.index, BeamName);
        case Column: return ListedName(model, model.columns, item.index, ColumnName);
        case Wall: return ListedName(model, model.walls, item.index, WallName);
        case ShearElement: return ListedName(model, model.shearElements, item.index, ShearElementName);
        case Link: return ListedName(model, model.links, item.index, LinkName);
        case Isolator: return ListedName(model, model.isolators, item.index, IsolatorName);
        case Spring: return ListedName(model, model.springs, item.index, SpringName);
        case Cable:
            if (item.index < 0 || item.index >= std::ssize(model.cables)) return {};
            return std::string(model.cables[static_cast<std::size_t>(item.index)].name.View());
        case Floor:
        case FloorToNodes: return FloorLoadName(model, item);
    }
    return {};
}

std::string FloorLoadName(const Model& model, const LoadItem& item) {
    using enum FloorAreaFlag;
    const FloorLoadEntry& load = item.floorLoad;
    if (load.IsByCornerNodes()) {
        // The frame fields hold the four corner nodes; each is named by the frames through it.
        std::string corners;
        // A corner out of range is left out and the others are still listed. Corners at X1 Y1 and
        // X2 Y1 on floor 2F give "X1 Y1,X2 Y1 2F".
        for (const std::int32_t corner : load.CornerNodes()) {
            if (corner < 0 || corner >= std::ssize(model.nodes)) continue;
            const NodeRecord& node = model.nodes[static_cast<std::size_t>(corner)];
            corners += fmt::format("{}{} {}", corners.empty() ? "" : ",", FrameName(model, node.xFrame),
                                   FrameName(model, node.yFrame));
        }
        return fmt::format("{} {}", corners, FloorName(model, item.index));
    }
    // The colon wins when both flags are set, and '~' stands when neither is. X1 to X3 by colon
    // and Y1 to Y2 without flags, on floor 2F, read "X1:X3 Y1~Y2 2F".
    const auto separator = [&](FloorAreaFlag colon, FloorAreaFlag two, char twoLetter) {
        return load.areaFlags.Has(colon) ? ':' : load.areaFlags.Has(two) ? twoLetter : '~';
    };
    std::string text = fmt::format("{}{}{} {}{}{} {}", FrameName(model, load.firstXFrame),
                                   separator(XFramesByColon, XFramesByDash, '-'), FrameName(model, load.lastXFrame),
                                   FrameName(model, load.firstYFrame), separator(YFramesByColon, YFramesByDash, '-'),
                                   FrameName(model, load.lastYFrame), FloorName(model, item.index));
    // A last floor equal to or below the item's own adds nothing, so a load on a single floor
    // shows one floor name.
    if (load.lastFloor > item.index) {
        text += separator(FloorsByColon, FloorsByAmpersand, '&');
        text += FloorName(model, load.lastFloor);
    }
    return text;
}

std::string MemberLoadText(const LoadEntry& entry) {
    const auto& w = entry.values;
    // The enumerator's value is itself the letter that is written, so changing it changes the
    // text. The braces make a string of three characters: blank, type and direction.
    std::string text{' ', static_cast<char>(entry.type), entry.direction};
    switch (entry.type) {
        case LoadType::Trapezoid:
        case LoadType::Triangles: {
            const bool triangles = entry.type == LoadType::Triangles;
            if (triangles) text += entry.variant;
            // If either outer length is set, both are written. For a trapezoid {0, 12, 1.5, 0}
            // gives "(12.0 1.5)", {1, 12, 1.5, 2} gives "(1.0 12.0 1.5 2.0)", and {1, 12, 0, 2}
            // gives "(1.0 12.0 2.0)", where three numbers mean that w[2] is 0.
            const bool bounded = w[0] != 0 || w[3] != 0;
            text += bounded ? fmt::format("({} {}", Number(w[0]), Number(w[1])) : "(" + Number(w[1]);
            // With triangles of variant '1' a stored w[2] is passed over, even when it is not 0.
            if (w[2] != 0 && (!triangles || entry.variant > '1')) text += " " + Number(w[2]);
            if (bounded) text += " " + Number(w[3]);
            return text + ")";
        }
        case LoadType::Linear: {
            const bool full = entry.HasRamps();
            // Ramps force the long form, because the values that follow can be told only by
            // position. Otherwise an equal second intensity is dropped: {0, 5, 5, 0} reads "(5.0)"
            // and {0, 5, 8, 0} reads "(5.0 8.0)".
            const bool bounded = w[0] != 0 || w[3] != 0 || full;
            text += bounded ? fmt::format("({} {}", Number(w[0]), Number(w[1])) : "(" + Number(w[1]);
            if (w[2] != w[1] || full) text += " " + Number(w[2]);
            if (bounded) text += " " + Number(w[3]);
            // w[4] is written even at 0 when w[5] follows, or w[5] would be taken for it: 0 and
            // 1.5 give "0.0 1.5", while 1.5 and 0 give "1.5" alone.
            if (full && (w[4] != 0 || w[5] != 0)) text += " " + Number(w[4]);
            if (full && w[5] != 0) text += " " + Number(w[5]);
            return text + ")";
        }
        default: return text + fmt::format("({} {})", Number(w[0]), Number(w[1]));
    }
}

std::string FloorLoadText(const LoadItem& item) {
    const FloorLoadEntry& load = item.floorLoad;
    std::string text = "Floor load=" + Number(load.areaLoad);
    // The sub-beam load is shown only when a code is set. A load of 2 with xCode '3' and yCode '1'
    // gives " b(2.0 x3y1)".
    if (load.xCode != 0 || load.yCode != 0) {
        text += " b(";
        if (load.subBeamLoad != 0) text += Number(load.subBeamLoad) + " ";
        if (load.xCode != 0) text += std::string{'x', load.xCode};
        if (load.yCode != 0) text += std::string{'y', load.yCode};
        text += ")";
    }
    if (load.areaFlags.Has(FloorAreaFlag::Margins)) {
        const auto& [x1, x2, y1, y2] = load.margins;
        text += fmt::format("{}{} {}, {} {})",
                            load.areaFlags.Has(FloorAreaFlag::MarginsAreOffsets) ? " offset(" : " space(", Number(x1),
                            Number(x2), Number(y1), Number(y2));
    }
    if (item.kind == FloorToNodes) text += " /n";
    return text;
}

std::string InitialForceText(const LoadItem& item) {
    // Only the first entry is read in this slot, though ConvertCaseUnits scales each entry it
    // finds.
    if (item.entries.empty()) return {};
    const auto& w = item.entries.front().values;
    std::string text;
    switch (item.kind) {
        // A node, cable or spring shows its single value even when it is 0, unlike the labelled
        // parts below.
        case Node: return " Pz=" + Number(w[0]);
        case Cable:
        case Spring: return " F0=" + Number(w[0]);
        case Beam:
            // The values are packed here: M2 is w[5], whereas an ordinary beam entry keeps a shear
            // there and M2 in w[6]. The two layouts must not be read with each other's function.
            AddParts(
                text,
                {{" N1=", w[0]}, {" N2=", w[1]}, {" Mj1=", w[2]}, {" Mj2=", w[3]}, {" M1=", w[4]}, {" M2=", w[5]}});
            break;
        case Column:
            AddParts(text, {{" N1=", w[0]},
                            {" N2=", w[1]},
                            {" Mj1=", w[2]},
                            {" Mj2=", w[3]},
                            {" My1=", w[4]},
                            {" My2=", w[5]},
                            {" Mx1=", w[6]},
                            {" Mx2=", w[7]}});
            break;
        case Wall: AddParts(text, {{" Nb=", w[0]}, {" Nt=", w[1]}, {" Mb=", w[2]}, {" Mt=", w[3]}}); break;
        case ShearElement: AddParts(text, {{" Fz=", w[0]}, {" Fx=", w[1]}}); break;
        case Link: AddParts(text, {{" N1=", w[0]}, {" N2=", w[1]}}); break;
        case Isolator: AddParts(text, {{" F0=", w[0]}, {" Qx=", w[1]}, {" Qy=", w[2]}}); break;
        default: break;
    }
    return text;
}

std::string LoadCaseText(const LoadItem& item) {
    // A floor load keeps its data in the item's floorLoad and not in its entries, so it is handled
    // before the loop.
    if (item.IsFloorLoad()) return FloorLoadText(item);
    std::string text;
    for (const LoadEntry& entry : item.entries) text += EntryText(item.kind, entry);
    return text;
}

std::string LoadFactorText(const LoadItem& item) {
    if (item.kind != Node && item.kind != Supernode) return {};
    std::string text;
    // Displacements and spread loads are skipped, so an item that holds nothing else gives an
    // empty text.
    for (const LoadEntry& entry : item.entries) {
        if (entry.type == LoadType::Force)
            text += NodalText(entry);
        else if (item.kind == Supernode && entry.type == LoadType::Eccentric)
            text += EccentricText(entry);
    }
    return text;
}

std::string LoadItemText(LoadCaseSlot slot, const LoadItem& item) {
    if (slot == kInitialForceSlot) return InitialForceText(item);
    if (slot == kLoadFactorSlot) return LoadFactorText(item);
    return LoadCaseText(item);
}

std::string LoadBlockSummary(const LoadBlock& block, float initialForceFactor) {
    const Flags<LoadBlockFlag> flags = block.head.blockFlags;
    // A block without items can still carry the selfweight flag, so the two cases get different
    // texts.
    if (block.items.empty()) {
        return flags.Has(LoadBlockFlag::Selfweight) ? "[Element SelfWeight]" : "[empty load case]";
    }
    const auto plain = [](float value) {
        std::string text = Number(value);
        // Drops only a closing ".0": 1.0 becomes "1", while 1.25 stays as it is.
        if (text.ends_with(".0")) text.resize(text.size() - 2);
        return text;
    };
    std::string text = fmt::format("[F{},W{}", plain(block.head.loadFactor), plain(block.head.weightFactor));
    if (flags.Has(LoadBlockFlag::Selfweight)) text += ",ESW";
    if (flags.Has(LoadBlockFlag::ConstructionLoad)) text += ",CLE1";
    if (initialForceFactor != 0) text += ",CLE2";
    const UnitPair units = block.head.units;
    const bool known = units.IsValid();
    return text + fmt::format("] {}-element with load data (Unit: {}, {})", block.items.size(),
                              known ? units.ForceName() : "", known ? units.LengthName() : "");
}

namespace {

/// The unit of a stored value: what it is multiplied by when the block's units change.
enum class Unit : std::uint8_t { None, Force, Length, Moment, LineLoad, AreaLoad };

float Factor(Unit unit, UnitScale scale) {
    // With a force factor of 1000 and a length factor of 1000, a moment is multiplied by 1000000,
    // a line load by 1 and an area load by 0.001.
    switch (unit) {
        case Unit::None: return 1;
        case Unit::Force: return scale.force;
        case Unit::Length: return scale.length;
        case Unit::Moment: return scale.force * scale.length;
        case Unit::LineLoad: return scale.force / scale.length;
        case Unit::AreaLoad: return scale.force / (scale.length * scale.length);
    }
    return 1;
}

using Units = std::array<Unit, 16>;

Units Of(std::initializer_list<Unit> units) {
    // Value initialisation fills the array with Unit::None, which therefore has to stay the first
    // enumerator; positions that a shorter list does not name are then multiplied by 1. A list of
    // more than 16 units would be copied past the end.
    Units result{};
    std::copy(units.begin(), units.end(), result.begin());
    return result;
}

// Any direction but 'T' counts as rotational: its force is a moment, and its displacement is an
// angle that no change of units touches.
bool IsTranslationalSpring(const LoadEntry& entry) {
    return entry.direction == 'T';
}

// Follows the packed layout of InitialForceText: a column has two forces and then six moments,
// with no shears between them.
Units InitialForceUnits(LoadTarget kind, const LoadEntry& entry) {
    using enum Unit;
    switch (kind) {
        case Node:
        case Cable: return Of({Force});
        case Spring: return Of({IsTranslationalSpring(entry) ? Force : Moment});
        case Beam: return Of({Force, Force, Moment, Moment, Moment, Moment});
        case Column: return Of({Force, Force, Moment, Moment, Moment, Moment, Moment, Moment});
        case Wall: return Of({Force, Force, Moment, Moment});
        case ShearElement:
        case Link: return Of({Force, Force});
        case Isolator: return Of({Force, Force, Force});
        default: return {};
    }
}

Units SpanLoadUnits(const LoadEntry& entry) {
    using enum Unit;
    switch (entry.type) {
        case LoadType::Point: return Of({Length, Force});
        case LoadType::Moment: return Of({Length, Moment});
        // The intensities stand between lengths: w[1] and w[2] are loads per length, while w[0]
        // and w[3] to w[5] are lengths.
        case LoadType::Linear: return Of({Length, LineLoad, LineLoad, Length, Length, Length});
        case LoadType::Trapezoid: return Of({Length, LineLoad, Length, Length});
        case LoadType::Triangles: return Of({Length, LineLoad, Force, Length});
        default: return {};
    }
}

Units LoadCaseUnits(LoadTarget kind, const LoadEntry& entry) {
    using enum Unit;
    const bool forces = entry.type == LoadType::Force;
    const bool displacements = entry.type == LoadType::Displacement;
    switch (kind) {
        case Node:
        case Supernode:
            if (forces) return Of({Force, Force, Force, Moment, Moment, Moment});
            if (displacements) return Of({Length, Length, Length});
            if (kind == Node) {
                // What is left for a node is a spread load, whose third value is the intensity,
                // per area or per length.
                return Of({Length, Length, entry.type == LoadType::Area ? AreaLoad : LineLoad, Length, Length});
            }
            return {};
        case Beam:
        case Column:
        case Link:
            if (entry.IsAlongMember()) return SpanLoadUnits(entry);
            if (kind == Link) return Of({forces ? Force : Length, forces ? Force : Length});
            if (kind == Beam) {
                // Rotations have no unit to convert, so in a displacement entry only the axial
                // values and the shears' counterparts, w[5] and w[7], are lengths.
                return forces ? Of({Force, Force, Moment, Moment, Moment, Force, Moment, Force, Moment, Force})
                              : Of({Length, Length, None, None, None, Length, None, Length});
            }
            return forces ? Of({Force, Force, Moment, Moment, Moment, Force, Moment, Force, Moment, Force, Moment,
                                Force, Moment, Force, Moment, Force})
                          : Of({Length, Length, None, None, None, Length, None, Length, None, None, None, Length, None,
                                Length});
        case Wall:
            return forces ? Of({Force, Force, Moment, Force, Moment, Force})
                          : Of({Length, Length, None, Length, None, Length});
        case Cable: return Of({displacements ? Length : Force});
        case Spring:
            if (IsTranslationalSpring(entry)) return Of({displacements ? Length : Force});
            return Of({displacements ? None : Moment});
        case Isolator: return Of({forces ? Force : Length, forces ? Force : Length, forces ? Force : Length});
        default: return {};
    }
}

/// Each force that is not 0, and then its two locations.
void ScaleEccentric(LoadEntry& entry, float forceFactor, float lengthFactor) {
    EccentricLoad& load = entry.As<EccentricLoad>();
    const auto scale = [&](float& force, float& first, float& second) {
        if (force == 0) return;
        force *= forceFactor;
        first *= lengthFactor;
        second *= lengthFactor;
    };
    scale(load.px, load.yOfPx, load.zOfPx);
    scale(load.py, load.xOfPy, load.zOfPy);
    scale(load.pz, load.xOfPz, load.yOfPz);
}

void ScaleEntry(LoadEntry& entry, const Units& units, UnitScale scale) {
    for (std::size_t k = 0; k < units.size(); ++k) entry.values[k] *= Factor(units[k], scale);
}

}  // namespace

// The block must already carry its new units in head.units, and `from` is the pair its numbers are
// still in. Values are scaled in place, so a second call with the same `from` would scale them
// again. An invalid pair on either side leaves the numbers untouched.
void ConvertCaseUnits(LoadCaseSlot slot, LoadBlock& block, UnitPair from) {
    const UnitPair to = block.head.units;
    if (!from.IsValid() || !to.IsValid() || from == to) return;
    const UnitScale scale = UnitScale::Between(from, to);
    for (LoadItem& item : block.items) {
        if (item.IsFloorLoad()) {
            FloorLoadEntry& load = item.floorLoad;
            load.areaLoad *= Factor(Unit::AreaLoad, scale);
            load.subBeamLoad *= Factor(Unit::LineLoad, scale);
            for (float& margin : load.margins) margin *= scale.length;
            continue;
        }
        for (LoadEntry& entry : item.entries) {
            // This test comes before those of the slot because the unit tables do not cover a
            // supernode's eccentric loads. Among load factors the force keeps its number and only
            // the locations are scaled.
            if (entry.type == LoadType::Eccentric && item.kind == Supernode) {
                ScaleEccentric(entry, slot == kLoadFactorSlot ? 1.0F : scale.force, scale.length);
            } else if (slot == kInitialForceSlot) {
                ScaleEntry(entry, InitialForceUnits(item.kind, entry), scale);
            } else if (slot == kLoadFactorSlot) {
                using enum Unit;
                // The force numbers are factors without a unit here, so the first three stay. The
                // moments change with the length alone: from metres to millimetres, 2 becomes
                // 2000.
                if (entry.type == LoadType::Force)
                    ScaleEntry(entry, Of({None, None, None, Length, Length, Length}), scale);
            } else {
                ScaleEntry(entry, LoadCaseUnits(item.kind, entry), scale);
            }
        }
    }
}

}  // namespace kovra
