/*
 * Composes the heading for each kind of member output. ComposeMemberHeading first separates the
 * tables of sub-springs and then chooses by member kind. The functions for whole members write a
 * title and totals, then the legends that apply, and last the column lines, whose commas line up
 * with the channels. They share a HeadingText and append to it, so the order of the calls is the
 * order in the text.
 */
#include <algorithm>

#include "kv3/writing/heading_text.h"

namespace kovra::kv3 {
namespace {

using enum OutputOption;

// The opening that most kinds share. The wording of the channel count differs between kinds, so
// the caller can pass its own.
void Begin(HeadingText& heading, std::string_view title, std::string_view channelWord = "channel") {
    heading.Title(title);
    heading.Totals("element", channelWord);
    heading.StepNote();
}

// The three lines describe the same columns. For an item "C1" with the labels f and d in group g
// they read ",C1,,", then ",g,g,", then "Step,f,d,".
void EndWithGroups(HeadingText& heading) {
    heading.ItemLine();
    heading.GroupLine();
    heading.LabelLine();
}

// These lines depend on the chosen options, not on the labels that the channels have, unlike those
// of ChannelLegends.
void SpringLegends(HeadingText& heading) {
    heading.Legends({{Force, "f = force"}, {Deformation, "d = deformation"}, {Ductility, "u = ductility factor"}});
}

void SectionLegends(HeadingText& heading, std::string_view concreteLead, std::string_view member) {
    // The label "um" stands for the whole set of section channels: without it, none of these lines
    // is printed, even if one of the other labels is there.
    if (!heading.Has("um")) return;
    heading.Print(
        "\num = MS element flexural ductility factor\nra = MS element steel yielding ratio"
        "\n(-s +s) = MS element steel material ductility factor\nc = {}concrete material ductility factor"
        "\n*The axial ductility for {} in MS model is the stress ratio (axial force to capacity ratio)",
        concreteLead, member);
}

void BeamHeading(HeadingText& heading) {
    Begin(heading, "Beam element", "channels");
    // Lines appear in the order of this list, whatever the order of the channels. A key has to
    // equal a label or group title exactly, or its line is silently left out.
    heading.ChannelLegends({{"e", "e = strain energy"},
                            {"Mj", "Mj = torsional moment"},
                            {"rj", "rj = torsional rotation"},
                            {"duj", "dja = torsional ductility factor"},
                            {"Fa", "Fa = axial force"},
                            {"da", "da = axial deformation"},
                            {"dua", "dua = axial ductility factor"},
                            {"M1", "M1 = initial-end moment"},
                            {"r1", "r1 = initial-end rotation"},
                            {"du1", "du1 = initial-end ductility factor"},
                            {"M2", "M2 = terminal-end moment"},
                            {"r2", "r2 = terminal-end rotation"},
                            {"du2", "du2 = terminal-end ductility factor"},
                            {"Qs", "Qs = shear force"},
                            {"ds", "ds = shear deformation"},
                            {"dus", "dus = shear ductility factor"},
                            {"Q1", "Q1 = left-end shear force"},
                            {"Q2", "Q2 = right-end shear force"},
                            {"Qc", "Qc = mid-span shear force"},
                            {"Mc", "Mc = mid-span moment"}});
    // Beams have no group line, so the labels stand directly under the beam names.
    heading.ItemLine();
    heading.LabelLine();
}

void ColumnHeading(HeadingText& heading) {
    Begin(heading, "Column element", "channels");
    // The list is split in two because the spring and section legends stand between the end
    // components and the shear and mid-span values.
    heading.ChannelLegends({{"My1", "My1 = initial-end one-component bending in column x-z plane"},
                            {"Mx1", "Mx1 = initial-end one-component bending in column y-z plane"},
                            {"MS1 my", "MS1 my = initial-end MS element bending in column x-z plane"},
                            {"MS1 mx", "MS1 mx = initial-end MS element bending in column y-z plane"},
                            {"MS2 my", "MS2 my = terminal-end MS element bending in column x-z plane"},
                            {"MS2 mx", "MS2 mx = terminal-end MS element bending in column y-z plane"},
                            {"My2", "My2 = terminal-end one-component bending in column x-z plane"},
                            {"Mx2", "Mx2 = terminal-end one-component bending in column y-z plane"}});
    SpringLegends(heading);
    SectionLegends(heading, "MS element ", "column");
    heading.ChannelLegends({{"Qx1", "Qx1 = initial-end shear force in column x-z plane"},
                            {"Qx2", "Qx2 = terminal-end shear force in column x-z plane"},
                            {"Qxc", "Qxc = mid-span shear forcet in column x-z plane"},
                            {"Myc", "Myc = mid-span moment in column x-z plane"},
                            {"Qy1", "Qy1 = initial-end shear force in column y-z plane"},
                            {"Qy2", "Qy2 = terminal-end shear force in column y-z plane"},
                            {"Qyc", "Qyc = mid-span shear forcet in column y-z plane"},
                            {"Mxc", "Mxc = mid-span moment in column y-z plane"}});
    EndWithGroups(heading);
}

void WallHeading(HeadingText& heading) {
    Begin(heading, "Wall element", "channels");
    SpringLegends(heading);
    SectionLegends(heading, "", "wall");
    // One option brings two lines, since the text has a line break of its own.
    heading.Legends({{SpanForces, "Qb = wall base shear force\nQt = wall top shear force"}});
    EndWithGroups(heading);
}

void ShearElementHeading(HeadingText& heading) {
    Begin(heading, "Shear-element");
    SpringLegends(heading);
    // One key decides for four labels: "mb" brings the line for mb, rb, mt and rt, and the other
    // three are not looked for.
    heading.ChannelLegends({{"mb", "mb,rb,mt,rt = base and top side moment-rotation"},
                            {"ml", "ml,rl,mr,rr = left and right side moment-rotation"}});
    EndWithGroups(heading);
}

// Serves the kinds that have a single spring, which differ only in the title. With one component
// there is nothing to group, so the group line is left out.
void SoleSpringHeading(HeadingText& heading, std::string_view title) {
    Begin(heading, title);
    heading.Legends({{Force, "f = element force"},
                     {Deformation, "d = element deformation"},
                     {Ductility, "u = ductility factor"},
                     {MemberEnergy, "e = strain energy"}});
    heading.ItemLine();
    heading.LabelLine();
}

void GroupedHeading(HeadingText& heading, std::string_view title) {
    Begin(heading, title);
    EndWithGroups(heading);
}

void DamperHeading(HeadingText& heading) {
    // Does not use Begin, because the step note is worded differently here.
    heading.Title("Damping element");
    heading.Totals("element", "channel data");
    heading.StepNote(" (+Chn.1 = step number)");
    heading.ItemLine();
    heading.LabelLine();
}

void ToggleHeading(HeadingText& heading) {
    Begin(heading, "Toggle element");
    const auto differ = [](const Item& a, const Item& b) { return a.channels.size() != b.channels.size(); };
    // The count is printed only if it holds for all items: 4, 4, 4 prints 4, while 4, 6, 4 finds a
    // differing pair and prints nothing. Comparing neighbours is enough, since a list without a
    // differing pair is equal throughout. The test for an empty list protects `front` below.
    if (!heading.items.empty() && std::ranges::adjacent_find(heading.items, differ) == heading.items.end()) {
        heading.Print("\n{}-channels per element", heading.items.front().channels.size());
    }
    heading.GroupLine();
    heading.LabelLine();
}

// Describes the table of one member, the first item, so there has to be at least one. No title is
// written, and the label line is the only column line.
void SubSpringHeading(HeadingText& heading) {
    const OutputDescriptor& output = heading.output;
    const Item& member = heading.items.front();
    // Each sub-spring has two channels, one for each quantity of its curve, so 20 channels mean 10
    // springs.
    const std::size_t springs = member.channels.size() / 2;
    if (output.kind == OutputKind::Isolator) {
        heading.Print("\nIsolator {}\nTotal {}-shear sub-springsforce-displacement", member.name, springs);
    } else if (output.Has(ShearSprings)) {
        heading.Print("Column {} multi-shear spring element\nspring force-displacement of {} shear sub-springs",
                      member.name, springs);
    } else {
        // What is neither an isolator nor a shear-spring output is taken as a section of a column
        // or, failing that, of a wall. The item's index is used in that kind's array, so another
        // kind must not get here.
        const Model& model = heading.context.results.model;
        const bool isColumn = output.kind == OutputKind::Column;
        // The wording follows the flag of this one member, so two members of the same model can
        // have different headings.
        const bool stressForm = isColumn ? model.columns[output.items.front()].flags.Has(ColumnFlag::MomentCurvature)
                                         : model.walls[output.items.front()].flags.Has(WallFlag::MomentCurvature);
        // Only Section1Springs is tested, so any other section output is called "top".
        heading.Print("{} {} {} MS element\n{} of {} sub-springs", isColumn ? "Column" : "Wall", member.name,
                      output.Has(Section1Springs) ? "base" : "top", stressForm ? "Stress-strain" : "force-displacement",
                      springs);
    }
    heading.LabelLine();
}

}  // namespace

void ComposeMemberHeading(HeadingText& heading) {
    // Has to come before the switch: columns, walls and isolators also have tables of sub-springs,
    // and by kind alone they would get the heading for whole members.
    if (heading.output.IsSubSprings()) return SubSpringHeading(heading);
    // The kind must be one that belongs to a member. For the others the optional is empty, and
    // reading it is undefined.
    switch (*InfoOf(heading.output.kind).member) {
        case MemberKind::Beam: return BeamHeading(heading);
        case MemberKind::Column: return ColumnHeading(heading);
        case MemberKind::Wall: return WallHeading(heading);
        case MemberKind::ShearElement: return ShearElementHeading(heading);
        case MemberKind::Link: return SoleSpringHeading(heading, "Link element");
        case MemberKind::Cable: return SoleSpringHeading(heading, "Cable element");
        case MemberKind::Spring: return SoleSpringHeading(heading, "Spring element");
        case MemberKind::Isolator: return GroupedHeading(heading, "Isolation element");
        case MemberKind::Damper: return DamperHeading(heading);
        case MemberKind::Toggle: return ToggleHeading(heading);
        case MemberKind::Panel: return GroupedHeading(heading, "Panel element");
    }
}

}  // namespace kovra::kv3
