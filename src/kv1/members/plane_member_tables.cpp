/*
 * Prints the report tables that echo walls, shear elements and joint panels as they were stored.
 * Each public function writes a heading, the damping line and the column titles, then one entry
 * per record; the wall table adds a line of run options. Fields are appended to the MemberTable in
 * the order of the calls, so moving a call moves a column. Optional values are printed according
 * to flags or non-zero values. Nothing in the model is changed.
 */
#include <fmt/core.h>

#include "kv1/members/member_table.h"
#include "shared/names/member_names.h"

// The report's tables of walls, shear elements and joint panels.
namespace kovra::kv1 {
namespace {

// Gathers the wall options of the run in the words of the input keywords, in the fixed order of
// the flag list below.
std::vector<std::string> WallOptions(const Model& model, const MemberTable& table) {
    using enum RunOption;
    // The search result is dereferenced unchecked, so a flag added to the list below must have an
    // entry in kWallOptionKeywords.
    const auto keyword = [](RunOption flag) {
        return *std::ranges::find(kWallOptionKeywords, flag, &MemberOptionKeyword::flag);
    };
    std::vector<MemberOptionKeyword> keywords;
    for (RunOption flag : {WallContinue, WallRigid, WallGroup, WallMidNode, WallFullSpan, WallClearSpanWeight,
                           WallNoDofSearch, WallMs, WallMc}) {
        keywords.push_back(keyword(flag));
    }
    std::vector<std::string> options = table.Options(keywords);
    // The linear flexibility word is joined to the text of the last option, so WallMc has to stay
    // last in the list above. Both flags are asked for because the word qualifies the MC option
    // and does not stand alone.
    if (model.header.runOptionWord.Has({WallMc, WallLinearFlexibility})) {
        options.back().append(" ").append(keyword(WallLinearFlexibility).reported);
    }
    if (EquilibratesMc(model.header, model.walls)) options.emplace_back("MC equilibration");
    return options;
}

// Nodes are stored from 0 and printed from 1. With the key " b|" and nodes 4 and 7 the output is "
// b|N5,N8|"; an empty list prints nothing, not even the key.
void EchoMidNodes(MemberTable& table, std::string_view key, const std::vector<std::int32_t>& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i) table.Text(fmt::format("{}N{}", i == 0 ? key : ",", nodes[i] + 1));
    if (!nodes.empty()) table.Text("|");
}

// The tests run in order and the first match wins. A wall with none of the three flags is printed
// as " Yx".
std::string_view OrientationOf(const WallRecord& wall) {
    if (wall.flags.Has(WallFlag::AlongX)) return " X";
    if (wall.flags.Has(WallFlag::SkewedX)) return " Xy";
    return wall.flags.Has(WallFlag::AlongY) ? " Y" : " Yx";
}

void EchoWallDimensions(MemberTable& table, const WallRecord& wall) {
    table.Number(" ", wall.height);
    table.Group(" w(", wall.widths);
    // The full-span switch concerns rigid zones, so it is printed only when at least one of them
    // is not zero.
    if (wall.rigidZones != std::array<float, 2>{}) {
        table.Group(" r(", wall.rigidZones);
        table.Switches(kWallSwitches, wall.flags, {WallFlag::FullSpan});
    }
    if (wall.axialOffset != 0) table.Number(" offset=", wall.axialOffset);
    table.GivenGroup(" perforate(", wall.perforation);
    table.SsRatio(wall.ssRatio);
    // End 1 is the base and end 2 the top, matching the "base" and "top" of the column titles.
    table.Group(" b(", wall.cornerWeights[kEnd1]);
    table.Group(" t(", wall.cornerWeights[kEnd2]);
}

// Switches come out in the order of these calls, with the words that are not plain switches placed
// between them.
void EchoWallSwitches(MemberTable& table, const WallRecord& wall) {
    using enum WallFlag;
    table.Switches(kWallSwitches, wall.flags, {Continued, Rigid});
    // When the run groups walls by default, the wall that stays out is the exception worth
    // printing. Without that option nothing is printed here.
    table.Word(table.Header().Has(RunOption::WallGroup) && !wall.flags.Has(Grouped), "/g0");
    table.Switches(kWallSwitches, wall.flags, {MultiSpring, MomentCurvature, Symmetric, SwitchedOff, NoInitialLoad});
    table.Word(wall.flags.Has(BasePin), "base-pin");
    table.Switches(kWallSwitches, wall.flags, {NoSelfWeight, ClearSpanWeight, AllowSteepSides});
    table.OutputSwitch(wall);
    table.Switches(kWallSwitches, wall.flags, {OutputSection1, OutputSection2});
    table.CheckMark(wall);
}

// The flags tell which global axes the element's normal has a part in. A normal with no Z or Y
// part belongs to the YZ plane, one with no Z or X part to the XZ plane.
std::string_view PlaneOf(const ShearElementRecord& element) {
    using enum ShearElementFlag;
    if (!element.flags.HasAny({NormalZ, NormalY})) return " YZ";
    if (!element.flags.HasAny({NormalZ, NormalX})) return " XZ";
    return element.flags.Has({NormalY, NormalX}) ? "XYZ-" : " XY";
}

void EchoPair(const Model& model, MemberTable& table, const ShearElementRecord& element, int pair) {
    // A pair without properties leaves no empty parentheses in the line.
    if (!element.DefinesPair(pair)) return;
    table.Text(pair == kPairX ? " x(" : " z(");
    // Section 0 means that the pair has none, so At must not be asked for it. The HDs are printed
    // after the name in either case.
    if (element.sections[pair] != 0) table.Text(model.sectionData.At(element.sections[pair]).name.View());
    table.Hd("", element.shear[pair]);
    table.Hd(" ", element.Axial(pair));
    table.Text(")");
}

// Writes one element, starting with its name, its plane and whether it counts as a wall or a slab,
// as in " YZ-wall".
void EchoShearElement(const Model& model, MemberTable& table, const ShearElementRecord& element) {
    using enum ShearElementFlag;
    const Flags<ShearElementFlag> flags = element.flags;
    table.Text(ShearElementName(model, element, NameStyle::Listing));
    table.Text(PlaneOf(element));
    table.Text(flags.Has(CountsAsWall) ? "-wall" : "-slab");
    for (int pair : kBothPairs) EchoPair(model, table, element, pair);
    table.Number(" L=", element.length);
    table.Number(" H=", element.height);
    // Height and distance of the springs are printed when the input gave them, which the flags
    // record; the values alone do not decide.
    if (flags.Has(SpringHeightGiven)) table.Number(" H0=", element.springHeight);
    if (flags.Has(SpringDistanceGiven)) table.Number(" L0=", element.springDistance);
    table.Damping(element.dampingRatio, element.dampingCoeff);
    table.SsRatio(element.ssRatio);
    const ShearElementAxes axes = model.elementData.Read(element).localAxes;
    table.GivenGroup(" Vx(", axes.x, ",");
    table.GivenGroup(" Vz(", axes.z, ",");
    table.Switches(kShearElementSwitches, flags, {CountsAsWall, NoSelfWeight, NoStory, SwitchedOff, NoInitialLoad});
    // This word is the input's own switch for leaving out the axial springs, printed when neither
    // pair has one.
    table.Word(!flags.HasAny(AxialSprings), kNoAxialSpringsSwitch);
    table.Switches(kShearElementSwitches, flags, {MemberResults, Output});
    table.CheckMark(element);
}

}  // namespace

void EchoWallData(const Model& model, MemberTable& table) {
    table.Heading("Wall", "walls", model.walls.size());
    table.Text("\nNo type (location) |mid nodes| H w(Lb Lt) r(rb rt) base(c1,c2) top(c1,c2) vector x y z");
    table.OptionLine(WallOptions(model, table));
    table.DampingLine(model.header.elementDamping.wall);
    for (const WallRecord& wall : model.walls) {
        // Mid nodes and local axes are kept in the element data, apart from the wall record, so
        // they are read once here for the whole entry.
        const WallData data = model.elementData.Read(wall);
        table.Text(WallName(model, wall, NameStyle::Listing));
        EchoMidNodes(table, " b|", data.midNodes[kEnd1]);
        EchoMidNodes(table, " t|", data.midNodes[kEnd2]);
        table.Text(OrientationOf(wall));
        table.Hd(" B", wall.flexural[kEnd1]);
        table.Hd(" T", wall.flexural[kEnd2]);
        table.Hd(" S", wall.shear);
        // A multi-spring wall has no axial spring HD of its own, so the "A" field is left out.
        if (!wall.flags.Has(WallFlag::MultiSpring)) table.Hd(" A", wall.axial);
        table.Sections(wall.sections);
        EchoWallDimensions(table, wall);
        if (wall.flags.Has(WallFlag::LocalAxes)) table.LocalAxes(data.localAxes);
        table.Damping(wall.dampingRatio, wall.dampingCoeff);
        EchoWallSwitches(table, wall);
    }
}

void EchoShearElementData(const Model& model, MemberTable& table) {
    table.Heading("Shear element", "the elements", model.shearElements.size());
    table.DampingLine(model.header.elementDamping.shearElement);
    table.Text("\nNo type (location) x(section/HD) z(section/HD) L H (L1 H1) he Vx(X1,Y1,Z1) Vz(X3,Y3,Z3)");
    for (const ShearElementRecord& element : model.shearElements) EchoShearElement(model, table, element);
}

void EchoPanelData(const Model& model, MemberTable& table) {
    using enum PanelFlag;
    table.Heading("Panel element", "panel elements", model.panels.size());
    table.DampingLine(model.header.elementDamping.panel);
    table.Text("\nNo location dimension HD offset");
    // The loop runs by index because a panel has no stored name here: PanelName works from its
    // position in the list.
    for (std::int32_t index = 0; index < std::ssize(model.panels); ++index) {
        const PanelRecord& panel = model.panels[index];
        table.Text('\n' + PanelName(model, index));
        table.Group(" D(", panel.size, ", ");
        table.Hd(" Ux", panel.shear[kPlaneX]);
        table.Hd(" Uy", panel.shear[kPlaneY]);
        table.Section(panel.section);
        // The flag is set by the reader for a non-zero offset that fits inside the panel.
        if (panel.flags.Has(OffsetGiven)) table.Group(" offset(", panel.offset, ", ");
        table.Damping(panel.dampingRatio, panel.dampingCoeff);
        // System 0 means that the panel names no coordinate system, so nothing is printed for it.
        if (panel.coordSystem != 0) table.Word(true, model.coordSystems[panel.coordSystem].name.View());
        table.Switches(kPanelSwitches, panel.flags, {Output, NoSelfWeight, SwitchedOff});
        table.CheckMark(panel);
    }
}

}  // namespace kovra::kv1
