#pragma once

#include <string>
#include <vector>

#include "formats/model.h"
#include "formats/view_settings.h"
#include "main/results/graph_results.h"

// The energy graph of a dynamic analysis: the input energy and the energies it goes into, each as its own curve, or
// in the match mode stacked on one another under the input, so that the balance can be seen.

namespace kovra::app {

enum class EnergyGraphFlag : std::uint32_t {
    Match = 0x1,
    Graph = 0x2,
    Legend = 0x4,
};

enum class EnergyCurveKind { Input, Kinematic, Strain, Damper, Damping };

struct EnergyCurve {
    EnergyCurveKind kind;
    std::string legend;
    std::vector<float> values;  ///< by record
};

/// The curves that the model has, in the order in which they are drawn.
std::vector<EnergyCurve> EnergyCurves(const EnergyHistory& history, const Model& model, bool match);

/// The time axis from 0 to the last step and the energy axis from 0 to the largest input or sum of the others. False
/// when that is not above 0: then there is nothing to show.
bool ScaleEnergyAxes(const EnergyHistory& history, const ModelHeader& header, ResultGraphSettings& record);

/// The tops of the labels, all of one height, that stand beside the ends of the curves, in pixels downwards. Each is
/// moved as little as keeps it clear of the others, its bottom at most at `lowestBottom`, below which the time axis has
/// its labels, and its top at least at `highestTop` where there is room for all between the two: the values of curves
/// that end close together stand one above the other.
std::vector<double> SpreadEndLabels(const std::vector<double>& wantedTops, double height, double highestTop,
                                    double lowestBottom);

/// "Energy (kN.m)", with the axis's power-of-ten label before the units.
std::string EnergyAxisTitle(const ModelHeader& header, const AxisScale& axis);

/// The edits of the energy dialog, which "Redraw" applies.
struct EnergyEdits {
    float timeMax{}, timeMin{}, energyMax{}, energyMin{};
    std::string timeUnit, energyUnit;
    std::int32_t fontSize{}, axisLine{}, graphLine{};
    bool automatic = false;

    static EnergyEdits Of(const ResultGraphSettings& record);
};

struct EnergyRedraw {
    bool axesChanged = false;
    bool sizesChanged = false;
    bool redraw = false;
};

/// Applies the edits; a refusal (the axis message) leaves the record as it was.
std::string ApplyEnergyEdits(EnergyEdits& edits, ResultGraphSettings& record, EnergyRedraw& outcome);

/// The tick interval as the unit field shows it.
std::string EnergyUnitText(const AxisScale& axis, bool time);

}  // namespace kovra::app
