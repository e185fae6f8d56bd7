/*
 * Composes the text of the structure sections of a source data file from the model's records,
 * without changing the model. One helper per kind of record builds its lines as a string, and
 * WriteStructureSections puts each string between a title and an end mark and joins them.
 * Coordinate systems and floors come ahead of the sections whose lines refer to them by name.
 * Lengths pass through Coordinate, which ties the number of digits to Resolution.
 */
#include <fmt/core.h>

#include <cmath>
#include <utility>

#include "main/source_writer/source_sections.h"
#include "main/source_writer/source_text.h"
#include "shared/geometry/frame_grid.h"
#include "shared/names/dof_names.h"

namespace kovra::app {
namespace {

/// A tenth of a millimetre, well within the tolerance by which points count as one.
double Resolution(const Model& model) {
    // Both the digit count in Coordinate and the rounding step in GridOffset follow from this
    // value, so changing it alters coordinates and offsets alike.
    return model.header.LengthTolerance() / 10;
}

/// Five digits would move a point beyond 100 m by millimetres, so a coordinate gets as many as it needs.
std::string Coordinate(const Model& model, float value) {
    // With a resolution of 0.0001 the limit is 10.1 at five digits and 101 at six, so 10 keeps
    // five digits, 50 gets six and 150 gets seven. The margin of 1.01 keeps a round 10 or 100 from
    // taking a digit more. Eight is about all that a float holds.
    int digits = 5;
    while (digits < 8 && std::abs(value) > 1.01 * std::pow(10.0, digits) * Resolution(model)) ++digits;
    return FormatExactNumber(fmt::format("%{}", digits), value);
}

// The values are separated by single spaces with none at either end; callers add the parentheses
// or the leading space.
std::string Point(const Model& model, std::span<const float> point) {
    std::string text;
    for (float value : point) text += (text.empty() ? "" : " ") + Coordinate(model, value);
    return text;
}

std::string AxisDefinition(const Model& model, const CoordSystemRecord& system) {
    using enum CoordFlag;
    if (system.IsByAngles()) {
        // By angles, only the first two values of `first` count and `second` is not read.
        return Group("rotation angle ", std::span(system.first).first(2)) +
               (system.flags.Has(InclinedYZ) ? "Y-Z inclined" : "X-Z inclined");
    }
    const auto axis = [&](CoordFlag isX, CoordFlag isY, const Float3& values) {
        // No flag stands for Z: it is what remains when neither X nor Y is set.
        const char* letter = system.flags.Has(isX) ? "X" : system.flags.Has(isY) ? "Y" : "Z";
        return system.IsByPoints() ? fmt::format(" {}({})", letter, Point(model, values)) : Group(letter, values);
    };
    return If(!system.IsByPoints(), " vector") + axis(FirstIsX, FirstIsY, system.first) +
           axis(SecondIsX, SecondIsY, system.second);
}

/// The first record is the global system, which KV1 supplies.
std::string CoordSystemLines(const Model& model) {
    std::string text;
    for (std::size_t i = 1; i < model.coordSystems.size(); ++i) {
        const CoordSystemRecord& system = model.coordSystems[i];
        text += fmt::format("\n{} new origin ({}){}", system.name.View(), Point(model, system.origin),
                            AxisDefinition(model, system));
    }
    return text;
}

std::string FloorLines(const Model& model) {
    std::string text;
    for (const FloorRecord& floor : model.floors) {
        text += Line(floor.name.View()) + " Z=" + Coordinate(model, floor.level);
        // Typed factors and offsets are read back as typed: five digits would turn 0.104166 into 0.10417.
        for (const auto& [lead, value] : {std::pair(" Lf=", floor.loadFactor), std::pair(" Df=", floor.dispFactor),
                                          std::pair(" UZ=", floor.upOffset), std::pair(" DZ=", floor.downOffset)}) {
            // Only an exact zero is left out, so a factor of 1 is written.
            if (value != 0) text += FormatExactNumber(lead, value);
        }
        // The order of the cases matters: a false floor is written with its master's name if it
        // has one, else with a bare /f, and in both cases its centre is not written.
        if (floor.flags.Has({FloorFlag::False, FloorFlag::HasMasterFloor})) {
            text += fmt::format(" /f({})", model.floors.at(floor.masterFloor).name.View());
        } else if (floor.IsFalse()) {
            text += " /f";
        } else if (floor.flags.HasAny({FloorFlag::CentreGiven, FloorFlag::CentreAtSupernode})) {
            // A centre at the supernode gives empty parentheses, "FCP()"; a given centre puts its
            // point inside them and wins when both flags are set.
            text += fmt::format(" FCP({})", If(floor.flags.Has(FloorFlag::CentreGiven), Point(model, floor.centre)));
        }
    }
    return text;
}

std::string FrameLines(const Model& model) {
    std::string text;
    for (const FrameRecord& frame : model.frames) {
        text += Line(frame.name.View());
        // Index 0 is the global system, which has no line in the coordinate section and so is not
        // named here. An index past the end throws.
        if (frame.coordSystem != 0) text += fmt::format("({})", model.coordSystems.at(frame.coordSystem).name.View());
        text += Word(Coordinate(model, frame.position));
    }
    return text;
}

/// " W=5.0" where the three agree, else " Wx=5.0 Wy=5.0".
std::string WeightFields(char letter, const Float3& values) {
    // The comparison is exact. Three zeros agree too and take the single field, so a caller that
    // wants nothing for them has to test first, as NodeWeightLines does.
    if (values[0] == values[1] && values[0] == values[2])
        return FormatExactNumber(fmt::format(" {}=", letter), values[0]);
    std::string text;
    for (int axis = 0; axis < 3; ++axis) text += UnlessZero(fmt::format(" {}{}=", letter, "xyz"[axis]), values[axis]);
    return text;
}

/// KV1 places a supernode at the centre of its nodes unless it is given a place, and would keep a place written
/// here where the nodes move later. Its level alone cannot be given.
std::string CentreGroup(const Model& model, const NodeRecord& supernode) {
    if (!supernode.flags.Has(NodeFlag::PlanGiven)) return "";
    const auto given = std::span(supernode.position).first(supernode.flags.Has(NodeFlag::LevelGiven) ? 3 : 2);
    return fmt::format(" G({})", Point(model, given));
}

/// Only the components that a supernode is given can be prescribed afterwards.
std::string SupernodeLines(const Model& model) {
    std::string text;
    for (const NodeRecord& supernode : model.Supernodes()) {
        text +=
            fmt::format("\n{}({})", supernode.Name(), DofSetText(supernode.dofWord.FreeOrPrescribed() & kSixDofSet));
        if (supernode.flags.Has(NodeFlag::WholeFloor) && supernode.floor < std::ssize(model.floors)) {
            text += Word(model.floors[supernode.floor].name.View());
        }
        text +=
            CentreGroup(model, supernode) + WeightFields('W', supernode.weight) + WeightFields('J', supernode.inertia);
    }
    return text;
}

/// The round-off in a node's position is no offset.
std::string GridOffset(const Model& model, const NodeRecord& node) {
    // A node without a frame position is compared with itself, which makes its offset zero and
    // leaves the group out.
    const Vec3 offset = node.position - FrameNodePosition(model, node).value_or(node.position);
    Float3 rounded{};
    for (int axis = 0; axis < 3; ++axis) {
        // At a resolution of 0.0001, an offset of 0.00003 rounds to 0 and one of 0.25004 to 0.25.
        rounded[axis] = static_cast<float>(std::round(offset[axis] / Resolution(model)) * Resolution(model));
    }
    return GroupUnlessZero("offset", rounded);
}

std::string NodeLocationLines(const Model& model) {
    std::string text;
    // The index runs over the structural nodes but is used on model.nodes, which relies on the
    // structural nodes coming first there.
    for (int index = 0; index < std::ssize(model.StructuralNodes()); ++index) {
        const NodeRecord& node = model.nodes[index];
        text += NodeName(model, index, NameStyle::BlankFields);
        // A node on the grid gets no coordinates, only its offset if any; without frames there is
        // no grid to place it, so its coordinates are written.
        if (!model.frames.empty() && node.IsOnGrid()) {
            text += GridOffset(model, node);
        } else {
            text += Word(Point(model, node.position));
            if (node.IsTiedToFloor() && node.floor < std::ssize(model.floors)) {
                text += Word(model.floors[node.floor].name.View());
            }
        }
        text += If(node.flags.Has(NodeFlag::Output), " /o") + If(node.flags.Has(NodeFlag::NoVerticalMass), " /m0") +
                If(node.flags.Has(NodeFlag::NoWeight), " /w0");
    }
    return text;
}

std::string NodeWeightLines(const Model& model) {
    std::string text;
    for (int index = 0; index < std::ssize(model.StructuralNodes()); ++index) {
        const NodeRecord& node = model.nodes[index];
        const std::string fields = If(AnyNonZero(node.weight), WeightFields('W', node.weight)) +
                                   If(AnyNonZero(node.inertia), WeightFields('J', node.inertia));
        // A node with neither weight nor inertia gets no line at all.
        if (!fields.empty()) text += NodeName(model, index, NameStyle::BlankFields) + fields;
    }
    return text;
}

}  // namespace

// UndeclaredHdsInFile also splits this text and builds its Grid from it, so a change of layout
// here affects how it matches lines of a file.
std::string WriteStructureSections(const Model& model) {
    const auto section = [&](std::string_view name, const std::string& lines) {
        return SectionTitle(name, model.header.Units()).append(lines).append(kSectionEnd);
    };
    const auto sectionIfAny = [&](std::string_view name, const std::string& lines) {
        return If(!lines.empty(), section(name, lines));
    };
    // The node location and node weight sections are written even when they have no lines; the
    // ones through sectionIfAny then vanish with their titles.
    return sectionIfAny("local coordinate", CoordSystemLines(model)) + sectionIfAny("floor", FloorLines(model)) +
           sectionIfAny("frame", FrameLines(model)) + sectionIfAny("supernode", SupernodeLines(model)) +
           WriteNodeDofSection(model) + section("node location", NodeLocationLines(model)) +
           section("node weight", NodeWeightLines(model));
}

}  // namespace kovra::app
