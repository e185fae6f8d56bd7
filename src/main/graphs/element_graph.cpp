/*
 * Turns a structural member's record into the ordered list of values in its result row, and that
 * order into graphs, axis titles and menu entries. For each kind of member a value-list function
 * names the values in sequence; Positions turns a name into an index, and the plot functions put
 * those indices into an ElementPlot. PlotOf, ElementValueNames and TitlesOf reach the record
 * through WithMember, and ComponentEntries asks PlotOf which graphs many kinds of member can
 * offer. The value lists are the shared contract: a name added, dropped or moved there shifts
 * every later position, including the literal positions in DamperPlot. No state is kept between
 * calls; everything is worked out again from the Model passed in.
 */
#include "main/graphs/element_graph.h"

#include <fmt/format.h>

#include <algorithm>

#include "formats/results/element_rows.h"
#include "formats/units.h"
#include "shared/names/member_names.h"

namespace kovra::app {
namespace {

using enum ElementComponent;
using Names = std::vector<std::string>;

// Indexed by the values of kBothPlanes. The letter becomes part of names such as "end1x" or "shear
// y" without the space, which the plot functions look up as literals, so a change here must be
// made there too.
constexpr std::array<char, 2> kPlaneLetters{'x', 'y'};
// Indexed by pair, where the second letter is z and not y: a shear element has "shearx" and
// "shearz", while a column has "shearx" and "sheary".
constexpr std::array<char, 2> kPairLetters{'x', 'z'};

// The force goes first and the deformation straight after it. PairCurve looks up the force alone
// and takes the next position as x, so the two must stay adjacent and in this order.
void AddPair(Names& names, const std::string& part) {
    names.push_back(part + " f");
    names.push_back(part + " d");
}

// Puts the energy two places after the force; DamperPlot relies on that distance when it reads a
// spring's energy as the force's position plus 2.
void AddSpringAndEnergy(Names& names, const std::string& part) {
    AddPair(names, part);
    names.push_back(part + " e");
}

// The values of KV3's channel lists for an output "fde" ("fdme" for shear elements, "cn" for toggles).

Names BeamValues(const BeamRecord& beam) {
    // Each flag that is off removes its two values and moves the rest up. A beam with just Torsion
    // and Flexural2 has torsion at 0 and 1, end2 at 2 and 3 and energy at 4.
    Names names;
    if (beam.flags.Has(BeamFlag::Torsion)) AddPair(names, "torsion");
    if (beam.flags.Has(BeamFlag::Axial)) AddPair(names, "axial");
    if (beam.flags.Has(BeamFlag::Flexural1)) AddPair(names, "end1");
    if (beam.flags.Has(BeamFlag::Flexural2)) AddPair(names, "end2");
    if (beam.flags.Has(BeamFlag::Shear)) AddPair(names, "shear");
    names.push_back("energy");
    return names;
}

Names ColumnValues(const ColumnRecord& column, const ModelHeader& header) {
    Names names;
    if (column.flags.Has(ColumnFlag::Torsion)) AddPair(names, "torsion");
    if (column.flags.Has(ColumnFlag::Axial)) AddPair(names, "axial");
    // A multi-spring column gets an axial pair for each end section, placed before that end's
    // flexural pairs. With flexure in plane x alone and no torsion or axial flag: section1 axial 0
    // and 1, end1x 2 and 3, section2 axial 4 and 5, end2x 6 and 7.
    const bool multiSpring = column.flags.Has(ColumnFlag::MultiSpring);
    for (int end : kBothEnds) {
        if (multiSpring) AddPair(names, fmt::format("section{} axial", end + 1));
        for (int plane : kBothPlanes) {
            if (column.HasFlexural(plane, end)) AddPair(names, fmt::format("end{}{}", end + 1, kPlaneLetters[plane]));
        }
    }
    // Written by KV3 after the sections of a monotonic analysis that follows the bond stress.
    if (multiSpring && header.IsMonotonic() && header.Has(DampingFlag::MsBondStress)) names.push_back("stress");
    // The shear pairs come after both ends, so they cannot be folded into the loop above without
    // moving the values of the second end.
    for (int plane : kBothPlanes) {
        if (column.flags.HasAny(ColumnFlag::Shear) && column.HasPlane(plane)) {
            AddPair(names, fmt::format("shear{}", kPlaneLetters[plane]));
        }
    }
    names.push_back("energy");
    return names;
}

// A multi-spring wall has an axial pair per section, interleaved with the ends; any other wall has
// one axial pair in front. The two forms never occur together, which lets WallPlot list all three
// axial names in one call.
Names WallValues(const WallRecord& wall) {
    Names names;
    if (wall.flags.Has(WallFlag::MultiSpring)) {
        AddPair(names, "section1 axial");
        AddPair(names, "end1");
        AddPair(names, "section2 axial");
        AddPair(names, "end2");
    } else {
        AddPair(names, "axial");
        // With a pinned base the first end has no values, so end2 follows the axial pair directly,
        // at 2 and 3 instead of 4 and 5.
        if (!wall.flags.Has(WallFlag::BasePin)) AddPair(names, "end1");
        AddPair(names, "end2");
    }
    AddPair(names, "shear");
    names.push_back("energy");
    return names;
}

Names ShearElementValues(const ShearElementRecord& element) {
    Names names;
    for (int pair : kBothPairs) {
        if (element.HasShear(pair)) AddPair(names, fmt::format("shear{}", kPairLetters[pair]));
        if (element.HasAxial(pair)) AddPair(names, fmt::format("axial{}", kPairLetters[pair]));
    }
    // The moments need a loop of their own because they follow the shear and axial values of both
    // pairs. With everything present, shearx, axialx, shearz and axialz fill 0 to 7, the four
    // moment pairs 8 to 15, and energy is at 16.
    for (int pair : kBothPairs) {
        if (!element.flags.Has(ShearElementFlag::MemberResults) || !element.HasShear(pair)) continue;
        AddPair(names, fmt::format("moment{}1", kPairLetters[pair]));
        AddPair(names, fmt::format("moment{}2", kPairLetters[pair]));
    }
    names.push_back("energy");
    return names;
}

// The record is not consulted, as the list is the same for every isolator: axial at 0 to 2, shearx
// at 3 and 4, sheary at 5 and 6, and one lateral energy for both directions at 7.
Names IsolatorValues(const IsolatorRecord&) {
    Names names;
    AddSpringAndEnergy(names, "axial");
    AddPair(names, "shearx");
    AddPair(names, "sheary");
    names.push_back("lateral e");
    return names;
}

Names PanelValues(const PanelRecord& panel) {
    Names names;
    for (int plane : kBothPlanes) {
        // A plane without a hysteresis number (kNoHd) contributes nothing. With neither plane set
        // the list is empty, and PanelPlot then yields no graph.
        if (panel.shear[plane].hd != kNoHd) AddSpringAndEnergy(names, fmt::format("panel{}", kPlaneLetters[plane]));
    }
    return names;
}

Names ToggleValues(const ToggleRecord& toggle) {
    // These five are present in every toggle, so TogglePlot may dereference their positions
    // without a check.
    Names names{"total e", "dashpot f", "dashpot v", "dashpot d", "dashpot e"};
    if (toggle.flags.HasAny(ToggleFlag::Spring)) {
        // A single value without a suffix, distinct from "total e". TogglePlot uses it as a force
        // when the Voigt flag is set and as a deformation when it is not.
        names.push_back("total");
        AddSpringAndEnergy(names, "spring");
    }
    AddSpringAndEnergy(names, "arm1");
    // The joint sits between the two arms, so an inner link moves arm3 and the motions by three
    // places. Without a spring arm1 is at 5 to 7, and arm3 starts at 8, or at 11 with the joint.
    if (toggle.HasInnerLink()) AddSpringAndEnergy(names, "joint");
    AddSpringAndEnergy(names, "arm3");
    for (int i = 0; i < 9; ++i) names.push_back(fmt::format("motion{}", i));
    return names;
}

/// The records of a damper's sub-elements: with a multi-direction damper its own record first, else those behind.
std::span<const DamperRecord> SubElements(const Model& model, int index) {
    // The index must be valid, as it is not checked here. The result is a view into model.dampers
    // and must not outlive a change to that vector.
    const DamperRecord& head = model.dampers[index];
    const int first = head.Type() == DamperType::MultiDirection ? index : index + 1;
    const int count = head.Type() == DamperType::MultiDirection || head.Type() == DamperType::Composite
                          ? std::max(head.SubCount(), 0)
                          : 0;
    // The count in the record may exceed what the array holds, so it is cut to the records that
    // remain. For a composite head at index 4 of 6 records with a sub-count of 3, first is 5, one
    // record is available and the span has one element. A composite in the last place gives an
    // empty span and not a start beyond the end.
    const auto available = static_cast<int>(model.dampers.size()) - first;
    return std::span(model.dampers).subspan(first, std::clamp(count, 0, std::max(available, 0)));
}

// DamperPlot addresses these lists mostly by literal numbers, so the order of each case below is
// tied to the numbers there. Change the two together.
Names DamperValues(const Model& model, int index) {
    const DamperRecord& head = model.dampers[index];
    Names names;
    const auto subs = SubElements(model, index);
    switch (head.Type()) {
        case DamperType::MultiDirection:
            // The element's own five values exist only when there is more than one sub-element.
            // With a single one the list starts at "sub1 f", so position 0 then belongs to the
            // sub-element.
            if (subs.size() > 1) names = {"Fz", "Dz", "Fx", "Dx", "energy"};
            for (std::size_t i = 0; i < subs.size(); ++i) {
                const std::string sub = fmt::format("sub{}", i + 1);
                if (subs[i].flags.Has(DeviceFlag::SpringType)) {
                    AddSpringAndEnergy(names, sub);
                } else {
                    // A dashpot sub-element here has four values, f, v, d and e, against the three
                    // of a spring. With two dashpots, sub1 is at 5 to 8 and sub2 at 9 to 12.
                    for (const char* value : {" f", " v", " d", " e"}) names.push_back(sub + value);
                }
            }
            break;
        case DamperType::Composite:
            names = {"element f", "element d", "element e"};
            // The outer spring, when there is one, takes 3 to 5, directly after the element's
            // values and before any sub-element.
            if (head.spring.hd != kNoHd) AddSpringAndEnergy(names, "outer");
            for (std::size_t i = 0; i < subs.size(); ++i) {
                const std::string sub = fmt::format("sub{}", i + 1);
                if (!subs[i].flags.Has(DeviceFlag::SpringType)) {
                    // Unlike the sub-elements of a multi-direction damper these have no
                    // deformation value; their force is plotted against the element's deformation
                    // at position 1 instead.
                    for (const char* value : {" f", " v", " e"}) names.push_back(sub + value);
                }
                // A Maxwell sub-element passes both tests, so it has dashpot values and spring
                // values, six in all. A spring has only the spring values, and a plain dashpot
                // only the three above.
                if (subs[i].flags.HasAny({DeviceFlag::SpringType, DeviceFlag::Maxwell})) {
                    AddSpringAndEnergy(names, sub + " spring");
                }
            }
            break;
        case DamperType::Mass:
            // Positions 0 to 3 are there for every mass damper. The dashpot adds total f at 4,
            // dashpot f at 5, dashpot v at 6 and dashpot e at 7.
            names = {"mass f", "mass a", "element d", "mass e"};
            if (head.dashpot.hd != kNoHd) {
                names.push_back("total f");
                for (const char* value : {"dashpot f", "dashpot v", "dashpot e"}) names.push_back(value);
            }
            break;
        case DamperType::Maxwell:
            // The spring starts at 5, after the total deformation at 4, so its deformation is at 6
            // and its energy at 7.
            names = {"dashpot f", "dashpot v", "dashpot d", "dashpot e", "total d"};
            AddSpringAndEnergy(names, "spring");
            break;
        case DamperType::Voigt:
            // Position 2 is the element's force, where a Maxwell damper has the dashpot's
            // deformation. The spring follows at 4 to 6, and its deformation at 5 serves for the
            // whole element.
            names = {"dashpot f", "dashpot v", "element f", "dashpot e"};
            AddSpringAndEnergy(names, "spring");
            break;
        case DamperType::Spring: AddSpringAndEnergy(names, "spring"); break;
        // Position 2 is a deformation and 3 the energy, the same places as in a mass damper;
        // DamperPlot's Energy and Axial cases use this to handle the two alike.
        case DamperType::Dashpot: names = {"dashpot f", "dashpot v", "element d", "dashpot e"}; break;
    }
    return names;
}

// Holds one member's value list and answers at which position a name stands. It owns the list, so
// a plot function can pass in a temporary.
class Positions {
public:
    explicit Positions(Names names) : names_(std::move(names)) {}
    std::optional<int> Find(std::string_view name) const {
        // The match is exact, so "total" does not find "total e". If a name occurred twice the
        // first place would win, hence the numbering of sections, ends and sub-elements in the
        // names.
        const auto at = std::ranges::find(names_, name);
        return at == names_.end() ? std::nullopt : std::optional(static_cast<int>(at - names_.begin()));
    }
    int Count() const { return static_cast<int>(names_.size()); }

private:
    Names names_;
};

/// A force-deformation graph of the pair named `part`: its deformation against its force.
std::optional<ElementCurve> PairCurve(const Positions& at, std::string_view part, bool onSecond = false) {
    const auto force = at.Find(std::string(part) + " f");
    if (!force) return std::nullopt;
    // The order in a curve is x, y, x on second axis, y on second axis. If "end1 f" is at 4, the
    // curve is {5, 4}: deformation across, force up.
    return ElementCurve{*force + 1, *force, onSecond, false};
}

/// The first of the named pairs that the member has, and the next one as its second graph.
ElementPlot FirstTwoPairs(const Positions& at, std::initializer_list<std::string_view> parts) {
    // Names the member lacks are skipped, so a missing first pair promotes the next one to the
    // main graph. For a wall with a pinned base, {"end1", "end2"} gives end2 as the main graph and
    // no second. A third match is ignored.
    ElementPlot plot;
    bool found = false;
    for (std::string_view part : parts) {
        const auto curve = PairCurve(at, part);
        if (!curve) continue;
        if (!found) {
            plot.main = *curve;
            found = true;
        } else if (!plot.second) {
            plot.second = curve;
        }
    }
    // A value count of 0 is the mark for "no graph", which Checked turns into nullopt. Otherwise
    // it is the length of the member's whole list, not the number of values plotted.
    plot.valueCount = found ? at.Count() : 0;
    return plot;
}

std::optional<ElementPlot> Checked(ElementPlot plot) {
    if (plot.valueCount == 0) return std::nullopt;
    return plot;
}

// Builds a graph over time or load step, which is why its curves have no x position. A missing
// first value leaves the value count at 0 and so means no graph; a missing second value just
// leaves the second curve out.
ElementPlot History(const Positions& at, std::string_view first, std::string_view second = {},
                    bool secondOnSecondAxis = false) {
    ElementPlot plot;
    plot.timeHistory = true;
    const auto y = at.Find(first);
    if (!y) return plot;
    plot.main = {std::nullopt, *y};
    // An empty name means that no second curve is wanted, and it is not looked up.
    if (const auto r = second.empty() ? std::nullopt : at.Find(second)) {
        plot.second = ElementCurve{std::nullopt, *r, false, secondOnSecondAxis};
    }
    plot.valueCount = at.Count();
    return plot;
}

std::optional<ElementPlot> BeamPlot(const BeamRecord& beam, ElementComponent component) {
    // The list is built again from the record on every call, so positions always match the flags
    // the beam has now.
    const Positions at(BeamValues(beam));
    switch (component) {
        case Torsion: return Checked(FirstTwoPairs(at, {"torsion"}));
        case Axial: return Checked(FirstTwoPairs(at, {"axial"}));
        case Flexural: return Checked(FirstTwoPairs(at, {"end1", "end2"}));
        case Shear: return Checked(FirstTwoPairs(at, {"shear"}));
        case Energy: return Checked(History(at, "energy"));
        default: return std::nullopt;
    }
}

std::optional<ElementPlot> ColumnPlot(const ColumnRecord& column, const ModelHeader& header,
                                      ElementComponent component) {
    const Positions at(ColumnValues(column, header));
    switch (component) {
        case Torsion: return Checked(FirstTwoPairs(at, {"torsion"}));
        case Axial: {
            ElementPlot plot = FirstTwoPairs(at, {"axial", "section1 axial"});
            // Replaces whatever second pair was found above. A multi-spring column without the
            // axial flag gets section 1 as main and section 2 as second; a column with just the
            // axial pair ends up without a second curve, as "section2 axial" is not in its list.
            plot.second = PairCurve(at, "section2 axial");
            return Checked(plot);
        }
        // For a column the two curves are the two planes at one end, and the other end has its own
        // component. For a beam or wall they are the two ends.
        case Flexural: return Checked(FirstTwoPairs(at, {"end1x", "end1y"}));
        case TerminalEnd: return Checked(FirstTwoPairs(at, {"end2x", "end2y"}));
        case Shear: return Checked(FirstTwoPairs(at, {"shearx", "sheary"}));
        case Energy: return Checked(History(at, "energy"));
        default: return std::nullopt;
    }
}

std::optional<ElementPlot> WallPlot(const WallRecord& wall, ElementComponent component) {
    const Positions at(WallValues(wall));
    switch (component) {
        case Axial: return Checked(FirstTwoPairs(at, {"axial", "section1 axial", "section2 axial"}));
        case Flexural: return Checked(FirstTwoPairs(at, {"end1", "end2"}));
        case Shear: return Checked(FirstTwoPairs(at, {"shear"}));
        case Energy: return Checked(History(at, "energy"));
        default: return std::nullopt;
    }
}

std::optional<ElementPlot> ShearElementPlot(const ShearElementRecord& element, ElementComponent component) {
    const Positions at(ShearElementValues(element));
    switch (component) {
        // TitlesOf names the x axis after pair x if that pair has shear and after pair z
        // otherwise, which follows the order of the names here.
        case Shear: return Checked(FirstTwoPairs(at, {"shearx", "shearz"}));
        case Axial: return Checked(FirstTwoPairs(at, {"axialx", "axialz"}));
        case Flexural: return Checked(FirstTwoPairs(at, {"momentx1", "momentx2"}));
        case TerminalEnd: return Checked(FirstTwoPairs(at, {"momentz1", "momentz2"}));
        case Energy: return Checked(History(at, "energy"));
        default: return std::nullopt;
    }
}

std::optional<ElementPlot> IsolatorPlot(const IsolatorRecord& isolator, ElementComponent component) {
    const Positions at(IsolatorValues(isolator));
    switch (component) {
        case Axial: return Checked(FirstTwoPairs(at, {"axial"}));
        case Shear: return Checked(FirstTwoPairs(at, {"shearx", "sheary"}));
        // Axial energy, at 2, uses the main y axis and lateral energy, at 7, the second one.
        case Energy: return Checked(History(at, "axial e", "lateral e", true));
        default: return std::nullopt;
    }
}

std::optional<ElementPlot> SoleSpringPlot(ElementComponent component) {
    // This list must be the same as the fallback at the end of ElementValueNames. It serves the
    // kinds without a list of their own, with force at 0, deformation at 1 and energy at 2.
    const Positions at({"spring f", "spring d", "spring e"});
    if (component == Axial) return Checked(FirstTwoPairs(at, {"spring"}));
    if (component == Energy) return Checked(History(at, "spring e"));
    return std::nullopt;
}

std::optional<ElementPlot> PanelPlot(const PanelRecord& panel, ElementComponent component) {
    const Positions at(PanelValues(panel));
    if (component == Axial) return Checked(FirstTwoPairs(at, {"panelx", "panely"}));
    if (component == Energy) {
        // With both planes x is main and y is second. With one plane that one becomes main, and
        // the empty name keeps History from looking for a second. With none, "panely e" is not
        // found and the result is nullopt.
        const bool both = at.Find("panelx e") && at.Find("panely e");
        return Checked(History(at,
                               both                  ? "panelx e"
                               : at.Find("panelx e") ? "panelx e"
                                                     : "panely e",
                               both ? "panely e" : ""));
    }
    return std::nullopt;
}

/// A toggle's graphs; those of its damper share the main axes, and a spring's deformation has the second x axis.
std::optional<ElementPlot> TogglePlot(const ToggleRecord& toggle, ElementComponent component) {
    const Positions at(ToggleValues(toggle));
    const bool spring = toggle.flags.HasAny(ToggleFlag::Spring);
    ElementPlot plot;
    plot.valueCount = at.Count();
    // The dashpot's values are consecutive: velocity at f + 1 and deformation at f + 2, that is 1,
    // 2 and 3 in the present list.
    const int f = *at.Find("dashpot f");
    switch (component) {
        case Energy: return History(at, "dashpot e", spring ? "spring e" : "total e");
        case SubEnergy: {
            ElementPlot arms = History(at, "arm1 e", "arm3 e");
            // The flag is set on the plot only for a toggle with an inner link; the two curves are
            // the arms' energies either way.
            arms.rangeOfSum = toggle.HasInnerLink();
            return arms;
        }
        case Axial:
            plot.main = {f + 1, f};  // the dashpot's force against its velocity
            if (!spring) {
                plot.second = ElementCurve{f + 2, f, true, false};  // and against the damper's deformation
            } else {
                const int total = *at.Find("total");
                // The whole damper's loop: a deformation, so on the second axis and not on the velocity's.
                plot.second = toggle.flags.Has(ToggleFlag::Voigt) ? ElementCurve{f + 2, total, true, false}
                                                                  : ElementCurve{total, f, true, false};
            }
            return plot;
        case SecondFd:
            if (!spring) return std::nullopt;
            plot.main = {f + 1, f};
            // Both curves are forces, so they share the y axis, but velocity and deformation
            // differ in unit, so the spring's x goes on the second axis.
            plot.second = PairCurve(at, "spring", true);
            return plot;
        case SubFd: {
            ElementPlot arms = FirstTwoPairs(at, {"arm1", "arm3"});
            return arms;
        }
        case Flexural: return Checked(FirstTwoPairs(at, {"joint"}));
        default: return std::nullopt;
    }
}

/// Dampers, by the positions of their types' values.
std::optional<ElementPlot> DamperPlot(const Model& model, int index, ElementComponent component, int subElement) {
    const DamperRecord& head = model.dampers[index];
    const Positions at(DamperValues(model, index));
    const auto subs = SubElements(model, index);
    const auto o = head.flags;
    const int n = head.SubCount();
    const bool outer = head.spring.hd != kNoHd;
    ElementPlot plot;
    plot.valueCount = at.Count();
    switch (component) {
        case Energy: {
            plot.timeHistory = true;
            // Finds the energy by type: 4 after the four force and deformation values of a
            // multi-direction damper, 2 in lists that start f, d, e, and 3 in the rest. A
            // multi-direction damper with one sub-element falls through to the other two cases,
            // since its list is then just that sub-element's: 2 for a spring, 3 for a dashpot.
            const int q = o.Has(DeviceFlag::MultiDirection) && n > 1                  ? 4
                          : o.HasAny({DeviceFlag::SpringType, DeviceFlag::Composite}) ? 2
                                                                                      : 3;
            plot.main = {std::nullopt, q};
            // The second energy is drawn against its own y axis: the spring's at 7 for Maxwell and
            // 6 for Voigt, the outer spring's at 5 for a composite, and the dashpot's at 7 for a
            // mass damper that has one. Other types have one curve.
            std::optional<int> r;
            if (o.Has(DeviceFlag::Maxwell) || (o.Has(DeviceFlag::MassDamper) && head.dashpot.hd != kNoHd)) r = 7;
            if (o.Has(DeviceFlag::Composite) && outer) r = 5;
            if (o.Has(DeviceFlag::Voigt)) r = 6;
            if (r) plot.second = ElementCurve{std::nullopt, *r, false, true};
            break;
        }
        case Axial: {
            // With one sub-element there are no element values to plot; its loop is offered as
            // SubFd instead.
            if (o.Has(DeviceFlag::MultiDirection) && n <= 1) return std::nullopt;
            // Position 2 is the Maxwell dashpot's deformation. A Voigt damper lists none for its
            // dashpot, so the spring's at 5 is used. Elsewhere 1 holds the element's deformation,
            // the dashpot's velocity or the mass's acceleration.
            const int x = o.Has(DeviceFlag::Maxwell) ? 2 : o.Has(DeviceFlag::Voigt) ? 5 : 1;
            plot.main = {x, 0};
            if (o.Has(DeviceFlag::Composite)) {
                if (outer) plot.second = ElementCurve{4, 3, true, false};
            } else if (o.Has(DeviceFlag::MultiDirection)) {
                // Dx against Fx, beside Dz against Fz as the main curve. Both are on the same
                // axes, unlike the second curves of the other types here.
                plot.second = ElementCurve{3, 2, false, false};
            } else if (o.Has(DeviceFlag::Maxwell)) {
                // The same dashpot force once more, now against the total deformation at 4.
                plot.second = ElementCurve{4, 0, true, false};
            } else if (o.Has(DeviceFlag::Voigt)) {
                // The element's force at 2 over the same deformation as the main curve, whose
                // force is the dashpot's alone.
                plot.second = ElementCurve{5, 2, true, false};
            } else if (!o.Has(DeviceFlag::SpringType)) {
                // Reached by plain dashpots and mass dampers, which both keep the element's
                // deformation at 2. The main curve's x is a velocity or an acceleration, so this
                // one needs the second axis. A spring has its deformation in the main curve
                // already and gets no second.
                plot.second = ElementCurve{2, 0, true, false};
            }
            break;
        }
        case SecondFd: {
            if (o.Has(DeviceFlag::MassDamper)) {
                // Without a dashpot the list ends at position 3, so the positions 4 to 6 used
                // below would not exist.
                if (head.dashpot.hd == kNoHd) return std::nullopt;
                plot.main = {6, 5};
                plot.second = ElementCurve{2, 4, true, false};
            } else if (o.HasAny({DeviceFlag::Maxwell, DeviceFlag::Voigt})) {
                plot.main = {1, 0};
                // First position of the spring: 5 after the Maxwell total deformation, 4 in a
                // Voigt list.
                const int r = o.Has(DeviceFlag::Maxwell) ? 5 : 4;
                plot.second = ElementCurve{r + 1, r, true, false};
            } else {
                return std::nullopt;
            }
            break;
        }
        case SubFd:
        case SubEnergy: {
            // Sub-elements are numbered from 0 here and from 1 in the value names, so subElement 1
            // looks for "sub2".
            if (subElement < 0 || subElement >= std::ssize(subs)) return std::nullopt;
            const DamperRecord& sub = subs[subElement];
            const std::string name = fmt::format("sub{}", subElement + 1);
            const bool springType = sub.flags.Has(DeviceFlag::SpringType);
            if (o.Has(DeviceFlag::MultiDirection)) {
                // In a multi-direction list each sub-element has both "f" and "e", whichever type
                // it is, so these lookups succeed for any index that passed the range check.
                const int q = *at.Find(name + " f");
                if (component == SubEnergy) {
                    plot.timeHistory = true;
                    plot.main = {std::nullopt, *at.Find(name + " e")};
                } else {
                    // The next position is the velocity of a dashpot or the deformation of a
                    // spring. A dashpot's deformation is one further and goes on the second x
                    // axis.
                    plot.main = {q + 1, q};
                    if (!springType) plot.second = ElementCurve{q + 2, q, true, false};
                }
            } else if (o.Has(DeviceFlag::Composite)) {
                // At least one of the two is found for each sub-element, and both for a Maxwell
                // one. Example with an outer spring, a dashpot as sub1 and a Maxwell as sub2:
                // sub2's dashpot is at 9 and its spring at 12, so the loops are {10, 9} and {13,
                // 12} and the energies 11 and 14.
                const auto dashpot = at.Find(name + " f");
                const auto spring = at.Find(name + " spring f");
                if (component == SubEnergy) {
                    plot.timeHistory = true;
                    plot.main = {std::nullopt, *at.Find(dashpot ? name + " e" : name + " spring e")};
                    if (dashpot && spring) plot.second = ElementCurve{std::nullopt, *spring + 2, false, true};
                } else if (!dashpot) {
                    plot.main = {*spring + 1, *spring};
                } else {
                    plot.main = {*dashpot + 1, *dashpot};
                    // A plain dashpot has no deformation of its own in this list, so its force is
                    // drawn against the element's deformation at position 1.
                    plot.second = spring ? ElementCurve{*spring + 1, *spring, true, false}
                                         : ElementCurve{1, *dashpot, true, false};
                }
            } else {
                return std::nullopt;
            }
            break;
        }
        default: return std::nullopt;
    }
    return plot;
}

// Calls visit with the record of the given kind and index, whatever its type, and returns the
// outcome. The result type is taken from a call with a beam, in an unevaluated context, so an
// empty beam array does no harm; visit must return something convertible to that type for every
// record type.
template <typename Visit>
auto WithMember(const Model& model, MemberKind kind, int index, Visit visit) {
    using Result = decltype(visit(model.beams.front()));
    // An index outside the array leaves this value as it is: nullopt, false or an empty string or
    // list, depending on the caller.
    Result result{};
    VisitMemberArray(model, kind, [&](const auto& members) {
        if (index >= 0 && index < std::ssize(members)) result = visit(members[index]);
    });
    return result;
}

const DeviceFlags* SubElementFlags(const Model& model, MemberKind kind, int index, int subElement) {
    // Must come before the call below, as SubElements takes the index to be one of model.dampers.
    // The returned pointer refers into the model and is null if there is no such sub-element.
    if (kind != MemberKind::Damper) return nullptr;
    const auto subs = SubElements(model, index);
    return subElement >= 0 && subElement < std::ssize(subs) ? &subs[subElement].flags : nullptr;
}

/// Dampers whose first graph shows the element's own deformation and force: a spring, a composite damper and a
/// multi-direction damper.
constexpr DeviceFlags kOwnDeformation{DeviceFlag::SpringType, DeviceFlag::Composite, DeviceFlag::MultiDirection};

/// The titles of a second graph that has an x axis, or a y axis, of its own.
void SecondTitles(const Model& model, MemberKind kind, int index, ElementComponent component, DeviceFlags o,
                  DeviceFlags sub, ElementTitles& t) {
    const auto plot = PlotOf(model, kind, index, component, 0);
    // Without a second curve both optional titles stay unset.
    if (!plot || !plot->second) return;
    const UnitPair units = model.header.Units();
    const std::string lengthUnit = std::string(units.LengthName()) + ")";
    const std::string energyUnit = fmt::format("{}.{})", units.ForceName(), units.LengthName());
    // Shear elements, and the flexure of beams and walls, get their second x title as soon as a
    // second curve exists; FirstTwoPairs leaves xOnSecond false for them. The damper branch does
    // ask for xOnSecond.
    if (kind == MemberKind::ShearElement) {
        switch (component) {
            case Axial: t.secondX = AxisTitle{"X-axial deformation (", lengthUnit}; break;
            case Flexural: t.secondX = AxisTitle{"Top x-section rotation (", "rad)"}; break;
            case TerminalEnd: t.secondX = AxisTitle{"Right z-section rotation (", "rad)"}; break;
            case Shear: t.secondX = AxisTitle{"Z-shear deformation (", lengthUnit}; break;
            default: break;
        }
    } else if ((kind == MemberKind::Beam || kind == MemberKind::Wall) && component == Flexural) {
        t.secondX = AxisTitle{"Terminal-end rotation (", "rad)"};
    } else if (kind == MemberKind::Damper && plot->second->xOnSecond) {
        const char* text = "Spring deformation (";
        if (component == Axial) text = o.Has(DeviceFlag::Composite) ? "Spring deformation (" : "Elemenet deformation (";
        if (component == SubFd) {
            const bool spring = (o.Has(DeviceFlag::Composite) && sub.Has(DeviceFlag::Maxwell)) ||
                                (o.Has(DeviceFlag::MultiDirection) && sub.Has(DeviceFlag::SpringType));
            text = spring ? "Spring deformation (" : "Dashpot displacement (";
        }
        if (component == SecondFd) {
            const bool element = o.Has(DeviceFlag::MultiDirection) ||
                                 (o.Has(DeviceFlag::MassDamper) && model.dampers[index].dashpot.hd != kNoHd);
            text = element ? "Element deformation (" : "Spring deformation (";
        }
        t.secondX = AxisTitle{text, lengthUnit};
    }
    if (plot->second->yOnSecond) {
        if (kind == MemberKind::Isolator) {
            t.secondY = AxisTitle{"Lateral strain energy (", energyUnit};
        } else if (kind == MemberKind::Damper) {
            const bool damping = (o.Has(DeviceFlag::MultiDirection) && o.Has(DeviceFlag::HasDashpotPart)) ||
                                 (o.Has(DeviceFlag::MassDamper) && model.dampers[index].dashpot.hd != kNoHd);
            t.secondY = AxisTitle{damping ? "Damping energy (" : "Spring energy (", energyUnit};
        }
    }
}

}  // namespace

// Joins the parts around the label. The text usually ends with an open parenthesis that the unit
// closes: "Shear force (", a label "1e3 " and "kN)" give "Shear force (1e3 kN)". A quantity
// without a unit sets labelInParentheses, and the parentheses then appear only if there is a
// label.
std::string AxisTitle::With(std::string_view powerLabel) const {
    if (labelInParentheses) return powerLabel.empty() ? text : fmt::format("{} ({})", text, powerLabel);
    return text + std::string(powerLabel) + unit;
}

ElementTitles TitlesOf(const Model& model, MemberKind kind, int index, ElementComponent component, int subElement) {
    const UnitPair units = model.header.Units();
    const std::string force(units.ForceName()), length(units.LengthName());
    // The units carry the closing parenthesis, to match the open one at the end of the title
    // texts. A new title must keep to that split or With prints unbalanced parentheses.
    const std::string lengthUnit = length + ")", forceUnit = force + ")";
    const std::string moment = fmt::format("{}*{})", force, length);
    std::uint32_t word = 0;
    // Fetches the flags of any kind of member as a plain word, which stays 0 for an index out of
    // range. The lambda returns 0 merely because WithMember needs a result type that is not void.
    WithMember(model, kind, index, [&](const auto& member) {
        word = member.flags.ToWord();
        return 0;
    });
    // Read as a spring's or a damper's flags; only those kinds consult them.
    const DeviceFlags o = DeviceFlags::FromWord(word);
    // For a damper the index must be valid, since its record is read without a check. Other kinds,
    // and a sub-element out of range, end up with empty flags.
    const DeviceFlags* subFlags = SubElementFlags(model, kind, index, subElement);
    const DeviceFlags sub = subFlags ? *subFlags : DeviceFlags{};
    const bool translational = o.HasAny(DeviceFlag::Translations);
    const bool isDamper = kind == MemberKind::Damper;
    ElementTitles t;
    if (kind == MemberKind::Toggle && (component == Axial || component == SecondFd)) {
        // Both first panes plot the dashpot's force against its velocity; the second pane's deformation, of the
        // whole damper or of its spring, has the second axis and a title of its own.
        t.x = {"Relative velocity (", length + "/sec)"};
        t.y = {"Damping force (", forceUnit};
        t.secondX = AxisTitle{component == Axial ? "Element deformation (" : "Spring deformation (", lengthUnit};
        return t;
    }
    switch (component) {
        case Axial:
            if (kind == MemberKind::Panel) {
                t.x = {"Shear angle", {}, true};
                t.y = {"Element force (", moment};
            } else if (isDamper) {
                // The order of the tests matches the x values of DamperPlot's Axial case: the
                // element's deformation, the dashpot's deformation for Maxwell and Voigt,
                // acceleration for a mass, and velocity for what is left, the plain dashpot.
                const char* text = o.HasAny(kOwnDeformation)                            ? "Element deformation ("
                                   : o.HasAny({DeviceFlag::Maxwell, DeviceFlag::Voigt}) ? "Dashpot displacement ("
                                   : o.Has(DeviceFlag::MassDamper)                      ? "Relative acceleration ("
                                                                                        : "Relative velocity (";
                // The mass is asked for before the general type bits. With a length unit of "m", a
                // translational mass gives "m/sec/sec)", a Maxwell damper "m)" and a plain
                // dashpot, which has no type bit, "m/sec)"; rotational ones start with "rad".
                const std::string end = o.Has(DeviceFlag::MassDamper)    ? "/sec/sec)"
                                        : o.HasAny(DeviceFlag::TypeBits) ? ")"
                                                                         : "/sec)";
                t.x = {text, (translational ? length : std::string("rad")) + end};
                const char* yText = o.HasAny(kOwnDeformation)       ? "Element force ("
                                    : o.Has(DeviceFlag::MassDamper) ? "Inertia force ("
                                                                    : "Damping force (";
                // A rotational damper's force is a moment, so its unit changes with the direction
                // just as the x unit does.
                t.y = {yText, translational ? forceUnit : moment};
            } else if (kind == MemberKind::ShearElement) {
                t.x = {Flags<ShearElementFlag>::FromWord(word).Has(ShearElementFlag::AxialOfPairX)
                           ? "Z-axial deformation ("
                           : "X-axial deformation (",
                       lengthUnit};
                t.y = {"Axial force (", forceUnit};
            } else if (kind == MemberKind::Link || kind == MemberKind::Cable || kind == MemberKind::Spring) {
                // Among these three kinds only a spring can be rotational; links and cables have
                // the length and force units in every case.
                const bool rotation = kind == MemberKind::Spring && !translational;
                t.x = {"Element deformation (", rotation ? "rad)" : lengthUnit};
                t.y = {"Element force (", rotation ? moment : forceUnit};
            } else {
                t.x = {"Axial deformation (", lengthUnit};
                t.y = {"Axial force (", forceUnit};
            }
            break;
        case Torsion:
            t.x = {"Torsional deformation (", "rad)"};
            t.y = {"Torsional moment (", moment};
            break;
        case Flexural:
            t.x = {kind == MemberKind::ShearElement ? "Base x-section rotation (" : "Initial-end rotation (", "rad)"};
            t.y = {kind == MemberKind::Column         ? "Initial-end moment ("
                   : kind == MemberKind::ShearElement ? "X-section moment ("
                                                      : "Moment (",
                   moment};
            break;
        case TerminalEnd:
            t.x = {kind == MemberKind::ShearElement ? "Left z-section rotation (" : "Terminal-end rotation (", "rad)"};
            t.y = {kind == MemberKind::ShearElement ? "Z-section moment (" : "Terminal-end moment (", moment};
            break;
        case Shear:
            if (kind == MemberKind::Isolator &&
                Flags<IsolatorFlag>::FromWord(word).Has(IsolatorFlag::StrainDependent)) {
                t.x = {"Shear strain ratio", {}, true};
            } else if (kind == MemberKind::ShearElement) {
                // Names the pair that is drawn as the main curve: x if it has shear, else z. The
                // record is read directly, so the index must be valid.
                const bool hasX = model.shearElements[index].HasShear(kPairX);
                t.x = {hasX ? "X-shear deformation (" : "Z-shear deformation (", lengthUnit};
            } else {
                t.x = {"Shear deformation (", lengthUnit};
            }
            t.y = {"Shear force (", forceUnit};
            break;
        case Energy:
        case SubEnergy:
            // The same graphs serve analyses without a time scale, where the x axis counts load
            // steps and has no unit to append.
            t.x = model.header.IsTimeHistory() ? AxisTitle{"Time duration (", "sec)"} : AxisTitle{"Load step", {}};
            if (component == SubEnergy) {
                t.y = kind == MemberKind::Toggle        ? AxisTitle{"Arm strain energy (", moment}
                      : sub.Has(DeviceFlag::SpringType) ? AxisTitle{"Spring energy (", moment}
                                                        : AxisTitle{"Dashpot energy (", moment};
            } else if (isDamper) {
                const char* text = o.Has(DeviceFlag::Composite)    ? "Element energy ("
                                   : o.Has(DeviceFlag::MassDamper) ? "Kinematic energy ("
                                   : o.Has(DeviceFlag::SpringType) ? "Spring energy ("
                                                                   : "Dashpot energy (";
                t.y = {text, moment};
            } else if (kind == MemberKind::Toggle) {
                // The upper pane is the energy that the dashpot has taken out; the lower shares its axis.
                t.y = {"Dashpot energy (", moment};
            } else {
                t.y = {kind == MemberKind::Isolator ? "Axial strain energy (" : "Strain energy (", moment};
            }
            break;
        case SecondFd:
            // The units of a spring's deformation or of a dashpot's velocity, as for the loop of a sub-element
            // (SubFd below): a rotational dashpot's velocity is in rad/sec, not in rad.
            t.x = o.Has(DeviceFlag::SpringType)
                      ? AxisTitle{"Spring deformation (", translational ? lengthUnit : "rad)"}
                      : AxisTitle{"Relative velocity (", translational ? length + "/sec)" : "rad/sec)"};
            t.y = {"Damping force (", translational ? forceUnit : moment};
            break;
        case SubFd:
            if (kind == MemberKind::Toggle) {
                t.x = {"Arm axial deformation (", lengthUnit};
                t.y = {"Arm axial force (", forceUnit};
                break;
            }
            t.x = sub.Has(DeviceFlag::SpringType)
                      ? AxisTitle{"Spring deformation (", translational ? lengthUnit : "rad)"}
                      : AxisTitle{"Relative velocity (", translational ? length + "/sec)" : "rad/sec)"};
            t.y = {sub.Has(DeviceFlag::SpringType) ? "Spring force (" : "Damping force (",
                   translational ? forceUnit : moment};
            break;
    }
    // Comes last and fills in just the second axes. Toggles with a second x axis have returned
    // before this point with their title already set.
    SecondTitles(model, kind, index, component, o, sub, t);
    return t;
}

// Agrees with the plots themselves: for these two components the curves have no x position and
// timeHistory is set, in every kind of member.
bool IsTimeHistory(ElementComponent component) {
    return component == Energy || component == SubEnergy;
}

std::string ElementListName(const Model& model, MemberKind kind, int index) {
    // Panels are named from the model and their index, not from the record, so they cannot go
    // through the visitor below.
    if (kind == MemberKind::Panel) return PanelName(model, index);
    std::string name = WithMember(model, kind, index, [&]<typename Member>(const Member& member) -> std::string {
        if constexpr (MemberOfKind<Member, BeamRecord>) return BeamName(model, member, NameStyle::Listing);
        if constexpr (MemberOfKind<Member, ColumnRecord>) return ColumnName(model, member, NameStyle::Listing);
        if constexpr (MemberOfKind<Member, WallRecord>) return WallName(model, member, NameStyle::Listing);
        if constexpr (MemberOfKind<Member, ShearElementRecord>) {
            return ShearElementName(model, member, NameStyle::Listing);
        }
        if constexpr (MemberOfKind<Member, LinkRecord>) return LinkName(model, member, NameStyle::Listing);
        if constexpr (MemberOfKind<Member, SpringRecord>) return SpringName(model, member, NameStyle::Listing);
        if constexpr (MemberOfKind<Member, IsolatorRecord>) return IsolatorName(model, member, NameStyle::Listing);
        if constexpr (MemberOfKind<Member, DamperRecord>) return DamperName(model, member, NameStyle::Listing);
        if constexpr (MemberOfKind<Member, CableRecord> || MemberOfKind<Member, ToggleRecord>) {
            // The leading space stands in for the character that is cut from every name at the
            // end; without it the first letter of the cable's or toggle's name would be lost.
            return " " + member.name.Text();
        }
        return {};
    });
    // The check for an empty name is needed because substr(1) throws std::out_of_range on an empty
    // string, which is what an index out of range produces.
    return name.empty() ? name : name.substr(1);
}

bool HasElementResults(const Model& model, MemberKind kind, int index) {
    return WithMember(model, kind, index,
                      [&](const auto& member) { return HasResultRow(model.header, member, ResultRecordKind::Step); });
}

std::vector<std::string> ElementValueNames(const Model& model, MemberKind kind, int index) {
    // The explicit return type makes each branch yield the same type, which WithMember needs, and
    // lets the braced list at the end work.
    return WithMember(model, kind, index, [&]<typename Member>(const Member& member) -> Names {
        if constexpr (MemberOfKind<Member, BeamRecord>) return BeamValues(member);
        if constexpr (MemberOfKind<Member, ColumnRecord>) return ColumnValues(member, model.header);
        if constexpr (MemberOfKind<Member, WallRecord>) return WallValues(member);
        if constexpr (MemberOfKind<Member, ShearElementRecord>) return ShearElementValues(member);
        if constexpr (MemberOfKind<Member, IsolatorRecord>) return IsolatorValues(member);
        if constexpr (MemberOfKind<Member, PanelRecord>) return PanelValues(member);
        if constexpr (MemberOfKind<Member, ToggleRecord>) return ToggleValues(member);
        if constexpr (MemberOfKind<Member, DamperRecord>) {
            // DamperValues needs the index to find the sub-elements behind the head. It is
            // recovered from the record's address, which works because WithMember passes a
            // reference to the element in the vector and not a copy.
            return DamperValues(model, static_cast<int>(&member - model.dampers.data()));
        }
        // Links, cables and springs end up here, with the list that SoleSpringPlot also uses.
        return {"spring f", "spring d", "spring e"};
    });
}

std::optional<ElementPlot> PlotOf(const Model& model, MemberKind kind, int index, ElementComponent component,
                                  int subElement) {
    // An index out of range gives nullopt, the same answer as a component the member does not
    // have. The sub-element number matters to dampers alone.
    return WithMember(model, kind, index, [&]<typename Member>(const Member& member) -> std::optional<ElementPlot> {
        if constexpr (MemberOfKind<Member, BeamRecord>) return BeamPlot(member, component);
        if constexpr (MemberOfKind<Member, ColumnRecord>) return ColumnPlot(member, model.header, component);
        if constexpr (MemberOfKind<Member, WallRecord>) return WallPlot(member, component);
        if constexpr (MemberOfKind<Member, ShearElementRecord>) return ShearElementPlot(member, component);
        if constexpr (MemberOfKind<Member, IsolatorRecord>) return IsolatorPlot(member, component);
        if constexpr (MemberOfKind<Member, PanelRecord>) return PanelPlot(member, component);
        if constexpr (MemberOfKind<Member, ToggleRecord>) return TogglePlot(member, component);
        if constexpr (MemberOfKind<Member, DamperRecord>) {
            return DamperPlot(model, static_cast<int>(&member - model.dampers.data()), component, subElement);
        }
        return SoleSpringPlot(component);
    });
}

std::vector<ComponentEntry> ComponentEntries(const Model& model, MemberKind kind, int index) {
    std::vector<ComponentEntry> entries;
    const auto add = [&](ElementComponent component, std::string text, int sub = 0) {
        entries.push_back({std::move(text), component, sub});
    };
    // Asking PlotOf keeps the entries in step with the graphs: a component is listed exactly when
    // its plot can be built from the member's present flags.
    const auto offers = [&](ElementComponent component) { return PlotOf(model, kind, index, component).has_value(); };
    switch (kind) {
        case MemberKind::Beam:
        case MemberKind::Column:
        case MemberKind::Wall:
        case MemberKind::ShearElement:
        case MemberKind::Isolator: {
            const bool isColumn = kind == MemberKind::Column;
            const bool isShearElement = kind == MemberKind::ShearElement;
            if (offers(Axial)) add(Axial, "Axial F-D");
            if (offers(Torsion)) add(Torsion, "Torsional F-D");
            if (offers(Flexural)) {
                add(Flexural, isColumn ? "Initial-end M-D" : isShearElement ? "X-direction M-D" : "Flexural M-D");
            }
            if (offers(TerminalEnd)) add(TerminalEnd, isShearElement ? "Z-direction M-D" : "Terminal-end M-D");
            if (offers(Shear)) add(Shear, "Shear F-D");
            // Added without asking, since the lists of all five kinds contain an energy value
            // regardless of flags.
            add(Energy, "Strain energy");
            break;
        }
        case MemberKind::Link:
        case MemberKind::Cable:
        case MemberKind::Spring:
            add(Axial, "Element F-D");
            add(Energy, "Strain energy");
            break;
        case MemberKind::Panel:
            if (offers(Axial)) add(Axial, "Panel shear M-D");
            // Has to be asked for here, because a panel without a hysteresis number in either
            // plane has no values at all.
            if (offers(Energy)) add(Energy, "Strain energy");
            break;
        case MemberKind::Toggle: {
            // Read without a range check, so a toggle's index must be valid; the same holds for
            // dampers below.
            const ToggleRecord& toggle = model.toggles[index];
            add(Energy, "Damper energy");
            add(SubEnergy, "Arm strain energy");
            if (toggle.flags.HasAny(ToggleFlag::Spring)) {
                add(Axial, "Dashpot & damper F-D");
                add(SecondFd, "Dashpot F-V spring F-D");
            } else {
                add(Axial, "Damper F-V, F-D");
            }
            add(SubFd, "Arm axial F-D");
            // The joint of an inner link; the toggle has no option bit of its own for it.
            if (toggle.HasInnerLink()) add(Flexural, "Arm 0-1 flexural M-D");
            break;
        }
        case MemberKind::Damper: {
            const DamperRecord& damper = model.dampers[index];
            const auto o = damper.flags;
            add(Energy, "Damper energy");
            const auto subs = SubElements(model, index);
            // The chain must give each type the components DamperPlot accepts for it: SecondFd for
            // a mass damper with a dashpot, Maxwell and Voigt, and the two sub-element graphs for
            // multi-direction and composite dampers.
            if (o.Has(DeviceFlag::MassDamper)) {
                add(Axial, "Mass F-A, element F-D");
                if (damper.dashpot.hd != kNoHd) add(SecondFd, "Dashpot F-V element F-D");
            } else if (o.HasAny({DeviceFlag::Maxwell, DeviceFlag::Voigt})) {
                add(Axial, "Dashpot & element F-D");
                add(SecondFd, "Dashpot F-V spring F-D");
            } else if (o.Has(DeviceFlag::MultiDirection)) {
                if (subs.size() > 1) add(Axial, "Element F-D");
                for (int i = 0; i < std::ssize(subs); ++i) {
                    const bool spring = subs[i].flags.Has(DeviceFlag::SpringType);
                    // The label counts from 1 while the entry stores i from 0, the number PlotOf
                    // and TitlesOf expect. fmt::runtime is needed because the format string is
                    // chosen at run time and cannot be checked during compilation.
                    add(SubFd, fmt::format(fmt::runtime(spring ? "Sub{} F-D" : "Sub{} F-V, F-D"), i + 1), i);
                    add(SubEnergy, fmt::format("Sub{} energy", i + 1), i);
                }
            } else if (o.Has(DeviceFlag::Composite)) {
                add(Axial, damper.spring.hd != kNoHd ? "Damper/spring F-D" : "Damper F-D");
                for (int i = 0; i < std::ssize(subs); ++i) {
                    add(SubFd, fmt::format("Sub{} F-V, F-D", i + 1), i);
                    add(SubEnergy, fmt::format("Sub{} energy", i + 1), i);
                }
            } else {
                add(Axial, o.Has(DeviceFlag::SpringType) ? "Damper F-D" : "Damper F-V, F-D");
            }
            break;
        }
    }
    return entries;
}

}  // namespace kovra::app
