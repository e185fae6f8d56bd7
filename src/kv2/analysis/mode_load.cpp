/*
 * Builds the load pattern of a pushover from a mode shape. It picks the first mode that mainly
 * sways in the loading direction, multiplies the shape by the masses, drops negligible loads while
 * listing the rest, and sets the scale that brings the pattern up to the building's weight. The
 * unit load vector and the load scale belong together, so both are usable only when the result is
 * true.
 */
#include "kv2/analysis/mode_load.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"
#include "shared/text/number_text.h"

namespace kovra::kv2 {
namespace {

constexpr double kNegligibleLoadShare = 0.00001;

std::optional<int> FirstSwayMode(const Model& model, const ModeExtractor& modes, Dof direction) {
    for (int mode = 0; mode < modes.ModeCount(); ++mode) {
        const auto share = [&](Dof dof) { return std::abs(Participation(model, modes.ModeShape(mode), dof)); };
        const double along = share(direction);
        const double across = share(direction == Dof::TX ? Dof::TY : Dof::TX);
        // Participations of 0.8 along, 0.3 across, 0.05 vertical and 5 in rotation pass, as 0.8
        // exceeds 0.3, 0.5 and 0.5. A vertical share of 0.1 would raise its bound to 1 and rule
        // the mode out.
        if (along > across && along > 10 * share(Dof::TZ) && along > 0.1 * share(Dof::RZ)) return mode;
    }
    return std::nullopt;
}

std::string Ordinal(int mode) {
    constexpr std::array kWords{"first", "second", "third"};
    return mode < std::ssize(kWords) ? kWords[mode] : fmt::format("{}-th", mode + 1);
}

/// Drops the negligible loads and lists the others. Returns their resultant in the direction.
double ListLoads(const Model& model, std::span<double> loads, Dof direction, ReportFile& report) {
    // The projection only guides the comparison and the load found keeps its sign, hence the outer
    // `abs`. The span must not be empty.
    const double largest = std::abs(std::ranges::max(loads, {}, [](double load) { return std::abs(load); }));
    DofArray<float> unit{};
    unit[direction] = 1;
    double resultant = 0.0;
    int listedNode = -1;
    for (int i = 0; i < std::ssize(loads); ++i) {
        // With a largest load of 2000, anything up to 0.02 goes. If all loads are 0, all are
        // dropped and the resultant of 0 makes the caller fail.
        if (std::abs(loads[i]) <= kNegligibleLoadShare * largest) {
            loads[i] = 0.0;
            continue;
        }
        // The name is written when the node changes, so the loads of one node share a heading if
        // their equations are adjacent.
        if (model.dofNodes[i] != listedNode) report.Write(NodeName(model, model.dofNodes[i], NameStyle::BlankFields));
        listedNode = model.dofNodes[i];
        report.Write(fmt::format(" {}[{}]={}", DofText(model.dofFlags[i].Dofs()), i + 1,
                                 FormatNumber(static_cast<float>(loads[i]))));
        resultant += loads[i] * GroundComponent(model, i, unit);
    }
    return resultant;
}

}  // namespace

bool FormModeUnitLoadVector(const RunContext& run, const ModeExtractor& modes, ReportFile& report) {
    ModelHeader& header = run.model.header;
    const Dof direction = ModeLoadDirection(header);
    const auto mode = FirstSwayMode(run.model, modes, direction);
    if (!mode) return false;

    // A shape has no sign of its own: dividing by its participation makes the resultant +1.
    const bool positive =
        (header.loadingDirection == 0 || header.loadingDirection == 90) != run.Has(Kv2Option::ReverseLoading);
    const std::span<const double> shape = modes.ModeShape(*mode);
    // The divisor cannot be 0: the chosen mode's participation here is strictly larger than the
    // one across.
    const double scale = (positive ? 1.0 : -1.0) / Participation(run.model, shape, direction);
    for (int i = 0; i < header.independentDofCount; ++i) {
        run.vectors.unitLoad[i] = IsFixed(run.model, i) ? 0.0 : scale * MassOf(run.model, i) * shape[i];
    }

    report.Write(fmt::format("\n\nMLP-analysis: unit load vector according to the {} mode in loading {}{} direction",
                             Ordinal(*mode), positive ? '+' : '-', direction == Dof::TX ? 'X' : 'Y'));
    const double resultant = ListLoads(run.model, run.vectors.unitLoad, direction, report);
    if (resultant == 0.0) return false;
    // Uses the resultant of the loads that were kept. A resultant of -1 and a weight of 5000 give
    // +5000, since the direction is already in the signs of the unit loads.
    header.integrationConstants.LoadScale() = header.totalWeight[DofAxis(direction)] / std::abs(resultant);
    return true;
}

}  // namespace kovra::kv2
