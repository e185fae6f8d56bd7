/*
 * Turns a run's energy history into curves and axis ranges, places the labels at the curve ends,
 * and moves limits, tick units and sizes between the graph's record and its dialog.
 * ScaleEnergyAxes fills the record's axes, EnergyEdits::Of copies the record into edits, and
 * ApplyEnergyEdits checks them and writes them back. The decimals flag travels inside the unit
 * text, which EnergyUnitText writes and HasDecimals reads back.
 */
#include "main/graphs/energy_graph.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "main/graphs/graph_settings_draft.h"
#include "shared/text/axis_scaling.h"
#include "shared/text/number_text.h"

namespace kovra::app {
namespace {

/// Of the component kinds: the dampers whose energy the graph shows apart.
constexpr std::uint32_t kDamperKinds = 0xFE8000;
/// Of the damping word: the damping whose energy the graph shows.
constexpr std::uint32_t kDampingKinds = 0x18B0000;

// The form of the typed unit decides, not its value: "5.0" and ".5" ask for decimals, "5" and "5."
// do not.
bool HasDecimals(const std::string& text) {
    const std::size_t point = text.find('.');
    return point != std::string::npos && point + 1 < text.size() && text[point + 1] >= '0' && text[point + 1] <= '9';
}

// Tells whether a typed range may be stored. It must exceed one unit and hold at most `mostTicks`
// of them: with 40 ticks, 0 to 100 passes with a unit of 2.5, but not with 2 (80 at most) or 100.
// The limits must already be in order, as a negative range fails.
bool IsSound(const AxisScale& stored, float max, float min, double unit, double mostTicks, double leastUnit) {
    const double range = double{max} - min;
    if (max == min || !(range > unit) || range > mostTicks * unit) return false;
    if (unit < leastUnit || unit > 10000) return false;
    // The typed range may not lie wholly on the other side of zero from the stored one: an axis
    // stored as 0 to 80 refuses -80 to 0.
    if (stored.axisMax <= 0 && min >= 0) return false;
    if (stored.axisMin >= 0 && max <= 0) return false;
    return true;
}

}  // namespace

std::vector<EnergyCurve> EnergyCurves(const EnergyHistory& history, const Model& model, bool match) {
    using enum EnergyCurveKind;
    const ModelHeader& header = model.header;
    const bool dampers = (header.outputKindWord.ToWord() & kDamperKinds) != 0 || !model.toggles.empty();
    const bool damping = (header.dampingWord.ToWord() & kDampingKinds) != 0;
    std::vector<EnergyCurve> curves{{Input, "Input", {}}, {Kinematic, "Kinematic", {}}, {Strain, "Strain", {}}};
    if (dampers) curves.push_back({Damper, "Damper", {}});
    if (damping) curves.push_back({Damping, "Damping", {}});
    for (const Energies& energy : history.energies) {
        const std::array<float, 9> e{energy.input,           energy.kinetic,      energy.damping,
                                     energy.strain,          energy.damperAsLoad, energy.toggle,
                                     energy.damperInDamping, energy.isolator,     energy.hystereticDamper};
        // In the match mode, with all five curves present, the gap below each curve under Input is
        // the value that curve has in the plain mode. With kinetic 1, damping 2, strain 5,
        // damperAsLoad 1, toggle 0, damperInDamping 0.5 and hystereticDamper 1, Kinematic, Strain,
        // Damper and Damping are 9, 8, 4 and 1.5 in the match mode, and 1, 4, 2.5 and 1.5 in the
        // plain one. A term changed in one formula therefore affects its neighbours.
        for (EnergyCurve& curve : curves) {
            double value = 0;
            switch (curve.kind) {
                case Input: value = e[0]; break;
                case Kinematic: value = match ? double{e[1]} + e[2] + e[3] + e[4] + e[5] : e[1]; break;
                case Strain: value = match ? double{e[2]} + e[3] + e[4] + e[5] : double{e[3]} - e[8]; break;
                case Damper:
                    value = match ? double{e[2]} + e[4] + e[5] + e[8] : double{e[4]} + e[5] + e[6] + e[8];
                    break;
                case Damping: value = double{e[2]} - e[6]; break;
            }
            curve.values.push_back(static_cast<float>(value));
        }
    }
    return curves;
}

bool ScaleEnergyAxes(const EnergyHistory& history, const ModelHeader& header, ResultGraphSettings& record) {
    double most = -INFINITY;
    for (const Energies& e : history.energies) {
        // The sum equals the Kinematic curve of the match mode, and the scale is the same
        // whichever mode is shown.
        most = std::max({most, double{e.input}, double{e.kinetic} + e.damping + e.strain + e.damperAsLoad + e.toggle});
    }
    // An empty history leaves `most` at minus infinity and ends here too, before the record is
    // touched.
    if (!(most > 0)) return false;
    record.xAxis.dataMin = 0;
    record.xAxis.dataMax = static_cast<float>(std::max(header.currentStep, 0) * header.timeStep);
    ComputeAxisScale(record.xAxis, AxisOption::Time);
    // A run shorter than the scaling's tolerance would give a time axis without length.
    KeepAxisLength(record.xAxis);
    record.yAxis.dataMin = 0;
    record.yAxis.dataMax = static_cast<float>(most);
    ComputeAxisScale(record.yAxis, AxisOption::Fine);
    return true;
}

std::vector<double> SpreadEndLabels(const std::vector<double>& wantedTops, double height, double highestTop,
                                    double lowestBottom) {
    std::vector<std::size_t> order(wantedTops.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // From the lowest up, each label ends where the one below it begins.
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) { return wantedTops[a] > wantedTops[b]; });
    std::vector<double> tops(wantedTops.size());
    double bottom = lowestBottom;
    for (std::size_t i : order) {
        // Pixels grow downwards, so the smaller value is the higher place. With height 10 and
        // `lowestBottom` 120, wanted tops 100, 95 and 40 become 100, 90 and 40.
        tops[i] = std::min(wantedTops[i], bottom - height);
        bottom = tops[i];
    }
    if (tops.empty() || bottom >= highestTop) return tops;
    // Pushed above the highest place: from there down, each begins where the one above it ends, as far as there is
    // room above the lowest place.
    if (highestTop + height * static_cast<double>(tops.size()) > lowestBottom) return tops;
    // With `highestTop` 0 and height 10, wanted tops 5 and 3 leave the first pass as 5 and -5, and
    // this one makes them 10 and 0. The room check above keeps the pushed labels from passing
    // `lowestBottom`.
    double top = highestTop;
    for (auto i = order.rbegin(); i != order.rend(); ++i) {
        tops[*i] = std::max(tops[*i], top);
        top = tops[*i] + height;
    }
    return tops;
}

std::string EnergyAxisTitle(const ModelHeader& header, const AxisScale& axis) {
    const UnitPair units = header.Units();
    const std::string label = axis.scaleFactor != 0 ? axis.scaleLabel.Text() : std::string();
    return fmt::format("Energy ({}{}.{})", label, units.ForceName(), units.LengthName());
}

std::string EnergyUnitText(const AxisScale& axis, bool time) {
    if (axis.decimals == 0) return FormatNumber("%.0f", axis.tickInterval);
    if (time) return FormatNumber("%.1f", axis.tickInterval);
    std::string text = FormatNumber("%.4f", axis.tickInterval);
    // Without a point, HasDecimals would read the unedited text back as a wish for no decimals and
    // clear the flag.
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

EnergyEdits EnergyEdits::Of(const ResultGraphSettings& record) {
    return {record.xAxis.axisMax,
            record.xAxis.axisMin,
            record.yAxis.axisMax,
            record.yAxis.axisMin,
            EnergyUnitText(record.xAxis, true),
            EnergyUnitText(record.yAxis, false),
            record.fontSize,
            record.axisLineWidth,
            record.graphLineWidth,
            record.flags.Has(GraphOption::AutomaticSizes)};
}

// Orders and clamps the edits in place, so the caller gets the corrected values back even on a
// refusal. Both axes are checked before either is stored, which keeps a refused record unchanged.
std::string ApplyEnergyEdits(EnergyEdits& edits, ResultGraphSettings& record, EnergyRedraw& outcome) {
    outcome = {};
    if (edits.timeMax < edits.timeMin) std::swap(edits.timeMax, edits.timeMin);
    if (edits.energyMax < edits.energyMin) std::swap(edits.energyMax, edits.energyMin);
    edits.axisLine = std::clamp(std::abs(edits.axisLine), 1, 10);
    edits.graphLine = std::clamp(std::abs(edits.graphLine), 1, 20);
    edits.fontSize = std::clamp(std::abs(edits.fontSize), 4, 256);
    // Text that does not start with a number reads as 0, which IsSound refuses as below the least
    // unit.
    const double timeUnit = std::abs(std::strtod(edits.timeUnit.substr(0, 16).c_str(), nullptr));
    const double energyUnit = std::abs(std::strtod(edits.energyUnit.substr(0, 16).c_str(), nullptr));
    if (!IsSound(record.xAxis, edits.timeMax, edits.timeMin, timeUnit, 100, 0.1) ||
        !IsSound(record.yAxis, edits.energyMax, edits.energyMin, energyUnit, 40, 0.0001)) {
        return std::string(kAxisScaleMessage);
    }
    const auto store = [&](AxisScale& axis, float max, float min, double unit, AxisOption mode, bool decimals) {
        const auto interval = static_cast<float>(unit);
        const std::int32_t decimalsFlag = decimals ? 1 : 0;
        // Stands before the early return: changing "5" to "5.0" leaves limits and interval equal,
        // yet needs a redraw.
        if (axis.decimals != decimalsFlag) outcome.redraw = true;
        axis.decimals = decimalsFlag;
        if (max == axis.axisMax && min == axis.axisMin && interval == axis.tickInterval) return;
        axis.axisMax = max;
        axis.axisMin = min;
        axis.tickInterval = interval;
        AdjustAxisScale(axis, mode);
        outcome.axesChanged = true;
    };
    store(record.xAxis, edits.timeMax, edits.timeMin, timeUnit, AxisOption::Time, HasDecimals(edits.timeUnit));
    // The typed limits are in the units that the axis shows, so its factor stays: a factor chosen again to reach the
    // data would make the same typed maximum another energy each time, and no zoom possible.
    store(record.yAxis, edits.energyMax, edits.energyMin, energyUnit, AxisOption{}, HasDecimals(edits.energyUnit));
    // Read before the flag is set, since sizes are stored only when the automatic sizes were off
    // and stay off. Switching them either way reports a change but leaves the three stored sizes
    // alone.
    const bool wasAutomatic = record.flags.Has(GraphOption::AutomaticSizes);
    record.flags.Set(GraphOption::AutomaticSizes, edits.automatic);
    if (!edits.automatic && !wasAutomatic &&
        (edits.fontSize != record.fontSize || edits.axisLine != record.axisLineWidth ||
         edits.graphLine != record.graphLineWidth)) {
        record.fontSize = edits.fontSize;
        record.axisLineWidth = edits.axisLine;
        record.graphLineWidth = edits.graphLine;
        outcome.sizesChanged = true;
    }
    outcome.sizesChanged |= edits.automatic != wasAutomatic;
    outcome.redraw |= outcome.axesChanged || outcome.sizesChanged;
    return {};
}

}  // namespace kovra::app
