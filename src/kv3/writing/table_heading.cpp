/*
 * Composes the text above the rows of a channel table: one heading function is picked for the
 * output kind and appends to a HeadingText. That object carries the context, the items and the
 * growing string, so the order of calls is the order of the text in the file. In the headings
 * composed here, title and counts come first, legends follow, and the label line is last because
 * the rows come straight after it. Member outputs are handed to ComposeMemberHeading.
 */
#include "kv3/writing/table_heading.h"

#include <algorithm>

#include "kv3/writing/heading_text.h"

namespace kovra::kv3 {
namespace {

using enum OutputOption;

// Passed by both story headings, so that they describe the step column alike.
constexpr std::string_view kStoryStepNote = "(+ Chn.1 = step number)";

// Nodes and supernodes share this heading and differ only in the title and the counted word. Items
// without a channel stay in the list but not in the first count: of three nodes, one of them
// without channels, the heading says "Total 2-node".
void NodeHeading(HeadingText& heading, std::string_view title, std::string_view word) {
    const auto applicable = std::ranges::count_if(heading.items, [](const Item& i) { return !i.channels.empty(); });
    heading.Title(title);
    heading.Print("\nTotal {}-{}", applicable, word);
    if (applicable == 0) heading.Print(" (no applicable {})", word);
    heading.Print("\nTotal {}-channel in output", CountChannels(heading.items));
    heading.StepNote();
    // Pairs a legend with the option of its quantity, so a new node option needs an entry here to
    // be explained in the file.
    heading.Legends({{NodeDisplacement, "D = displacement"},
                     {NodeVelocity, "V = relative velocity"},
                     {AbsoluteAcceleration, "A = absolute acceleration"},
                     {RelativeAcceleration, "RA = relative acceleration"},
                     {Reactions, "RF = support-reactions"},
                     {UnbalancedForces, "UF = unbalanced forces"}});
    heading.ItemLine();
    heading.LabelLine();
}

// Closes the floor, story and story component headings. It has to be their last call, because the
// label line names the columns of the row that comes next.
void EndFloorOrStoryHeading(HeadingText& heading) {
    heading.ItemLine();
    heading.LabelLine(HeadingText::Commas::Before);
}

void FloorHeading(HeadingText& heading) {
    heading.text += heading.output.extremesOnly ? "Floor level extreme results" : "Floor level results";
    heading.Totals("floor");
    heading.StepNote("\nChn.1 = step number");
    heading.Legends({{FloorLoad, "LF = floor lateral load"},
                     {FloorMoment, "OM = overtuning moment"},
                     {FloorDisplacement, "D = floor average displacement"},
                     {FloorAcceleration, "A = floor average acceleration"},
                     {FloorVelocity, "V = floor average velocity"}});
    // These legends are keyed by a channel's label, unlike those of Legends, which are keyed by an
    // output option.
    heading.ChannelLegends({{"Mz", "Mz = floor torsional moment"}, {"Rz", "Rz = floor torsional deformation"}});
    EndFloorOrStoryHeading(heading);
}

void StoryHeading(HeadingText& heading) {
    heading.text += heading.output.extremesOnly ? "Inter-story extreme results" : "Inter-story results";
    heading.Totals("story");
    heading.StepNote(kStoryStepNote);
    heading.Legends({{StoryShear, "Q = story-shear force"},
                     {ShearOverTotalWeight, "B = relative story-shear force (to structural total weight)"},
                     {ShearOverWeightAbove, "f = story-shear factor in respect to story above-weight"},
                     {StoryDrift, "D = interstory horizontal displacement angle at story AC"},
                     {StoryShearAngle, "S = interstory shear displacement angle"},
                     {StoryRotation, "R = interstory rotation"},
                     {StoryMoment, "OM = story-base overturning moment"},
                     {MemberDrift, "EMD = interstory horizontal displacement angle in element maximum"},
                     {CentreDrift, "NCD = interstory horizontal displacement angle at story gravity center (NC)"}});
    heading.ChannelLegends({{"Mz", "Mz = story torsion moment around story AC"}, {"Rz", "Rz = interstory torsion"}});
    EndFloorOrStoryHeading(heading);
}

// OptionOf turns a story component into the output option that Legends expects. ComponentsAsForces
// changes only the title; the legends read the same for forces and for ratios.
void StoryComponentHeading(HeadingText& heading) {
    using enum StoryComponent;
    heading.text += heading.output.Has(ComponentsAsForces)
                        ? "Shear force components"
                        : "Shear force contribution factors (the ratio to total story shear)";
    heading.Totals("story");
    heading.StepNote(kStoryStepNote);
    heading.Legends({{OptionOf(Column), "Vc = column contribtion to story shear"},
                     {OptionOf(Wall), "Vw = wall contribution to story shear"},
                     {OptionOf(Link), "Vw = brace (link-element) contribution to story shear"},
                     {OptionOf(HystereticDamper), "Vh = hysteretic damper contribution to story shear"},
                     {OptionOf(Toggle), "Vt = toggle damper contribution to story shear"},
                     {OptionOf(ViscousDamper), "Vd = Voigt/Dashpot/Spring/Mass/MD dampers contribution to story shear"},
                     {OptionOf(SeriesDamper), "Vm = Maxwell/Composite dampers contribution to story shear"},
                     {OptionOf(PDelta), "Vp = P-Delta load contribution to story shear"}});
    EndFloorOrStoryHeading(heading);
}

void EnergyHeading(HeadingText& heading) {
    // The total is one more than the channels of the items: five channels are announced as "total
    // 6-channel".
    heading.Print("Energy output (total {}-channel)", 1 + CountChannels(heading.items));
    heading.text += "\nEi = input enrgy\nEk = kinematic energy\nEs = strain energy";
    // No line break is added, so these remarks continue the Es line and must come before the next
    // legend. With both channels present the line ends in "(excluding Eh) (excluding E0)".
    if (heading.Has("Eh")) heading.text += " (excluding Eh)";
    if (heading.Has("E0")) heading.text += " (excluding E0)";
    heading.ChannelLegends({{"Ed", "Ed = damping energy"},
                            {"Ev", "Ev= total energy of damping elements"},
                            {"Eh", "Eh = total energy of hysteresis dampers"},
                            {"E0", "E0 = energy of isolators"}});
    // Continues the line written last, which is why E0 closes the list above and Et and E wait for
    // a second call. An entry placed after E0 would take this remark onto its own line.
    if (heading.Has("E0") && heading.Has("Eh")) heading.text += " (excluding the isolator of hysteresis damper)";
    heading.ChannelLegends(
        {{"Et", "Et = energy of toggle elements"}, {"E", "E = System total energy (E=Ek+Es+Ed+Ev+Eh+E0+Et)"}});
    heading.LabelLine(HeadingText::Commas::Before);
}

}  // namespace

// The text writer passes the same items that its rows run through, so labels and cells stay in
// step. It deals with mode, eccentricity and damage outputs itself, before it gets here.
std::string TableHeading(const OutputContext& context, const std::vector<Item>& items) {
    HeadingText heading(context, items);
    switch (context.output.kind) {
        case OutputKind::Node: NodeHeading(heading, "Node", "node"); break;
        case OutputKind::Supernode: NodeHeading(heading, "Supernode", "supernode"); break;
        case OutputKind::Floor: FloorHeading(heading); break;
        case OutputKind::Story: StoryHeading(heading); break;
        case OutputKind::StoryComponents: StoryComponentHeading(heading); break;
        case OutputKind::Energy: EnergyHeading(heading); break;
        default: ComposeMemberHeading(heading);
    }
    // The text is a member of a local object, which would be copied on return without the explicit
    // move.
    return std::move(heading.text);
}

}  // namespace kovra::kv3
