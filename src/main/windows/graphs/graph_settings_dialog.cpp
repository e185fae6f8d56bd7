/*
 * Lays out the form that edits the axes, step range, animation speed, sizes, colours and options
 * of one result graph. The constructor fills a draft from the settings record and the
 * application's values and ties the fields to its members. Finish commits that draft as a whole,
 * keeps the outcome for the caller and tells the form whether to stay open.
 */
#include "main/windows/graphs/graph_settings_dialog.h"

#include <fmt/format.h>

namespace kovra::app {

using ui::Bit;
using ui::Form;

CGraphSettingsDlg::CGraphSettingsDlg(CKovraApp& app, ResultGraphSettings& record, GraphOf graph, QWidget* parent)
    : FormDialog("KOVRA - Graph scaling and settings", parent),
      app_(app),
      draft_(record, graph, app.Header(), app.graphTimeInterval, app.graphStepInterval) {
    // The enabling conditions are kept by the form and run after this constructor has returned.
    // They may refer to the draft because it is a member of the dialog, whereas the local `second`
    // has to be captured by value.
    GraphSettingsDraft& d = draft_;
    const bool second = d.HasSecondAxis();
    Form axes = Body().Row().Box();
    axes.Row().Skip().Label("X-axis").Label(second ? d.SecondAxisTitle() : "2nd X-axis").Label("Y-axis");
    // Adds one row with the same limit for all three axes, picked by a pointer to member. With
    // "Max." the fields are named "X Max.", "2nd Max." and "Y Max.", so names stay distinct under
    // one row label.
    const auto limits = [&](std::string_view label, float GraphSettingsDraft::Axis::*field) {
        axes.Row(label);
        axes.Number(d.x.*field).Named(fmt::format("X {}", label));
        axes.Number(d.second.*field).Named(fmt::format("2nd {}", label)).EnabledWhen([second] { return second; });
        axes.Number(d.y.*field).Named(fmt::format("Y {}", label));
    };
    limits("Max.", &GraphSettingsDraft::Axis::max);
    limits("Min.", &GraphSettingsDraft::Axis::min);
    axes.Row("Unit").Text(d.x.interval, 31).Named("X Unit");
    axes.Text(d.second.interval, 31).Named("2nd Unit").EnabledWhen([second] { return second; });
    axes.Text(d.y.interval, 31).Named("Y Unit");

    Form scaling = Body().Row().Box();
    scaling.Row().Check("Re-scaling data to meet axis value range", d.rescale).EnabledWhen([&d] {
        return !d.noFactor;
    });
    scaling.Row().Check("Rescale prohibiting data reduce/enlarge", d.noFactor);
    Form steps = Body().Row().Box();
    steps.Row("Graph data step from").Number(d.firstStep).Label("to").Number(d.lastStep).Named("to");
    steps.Label(d.StepRangeNote());

    Form lower = Body().Row().Box();
    Form speed = lower.Group("Animation speed");
    speed.Row("Step interval").Number(d.stepInterval, 0U, 999U).Width(4);
    speed.Row("Time interval").Number(d.timeInterval, 0U, 999U).Width(4).Note([] { return std::string("ms"); });
    Form sizes = lower.Group("Sizes");
    sizes.Row().Check("Automatic", Bit(d.options, GraphOption::AutomaticSizes));
    // Reads the flag in the draft at each call, so the three sizes follow the box above.
    const auto manual = [&d] { return !d.options.Has(GraphOption::AutomaticSizes); };
    sizes.Row("Font size").Number(d.fontSize, 0, 256).Width(4).EnabledWhen(manual);
    sizes.Row("Axis line").Number(d.axisLine, 0, 10).Width(4).EnabledWhen(manual);
    sizes.Row("Graph line").Number(d.graphLine, 0, 20).Width(4).EnabledWhen(manual);
    Form colours = lower.Group("Colours");
    colours.Row("Bkgd.").Colour(d.fill);
    colours.Row("F.A.L").Colour(d.axisColour);
    colours.Row("Graph").Colour(d.curveColour);
    Form options = lower.Group("Options:");
    options.Row().Check("Grid line", Bit(d.options, GraphOption::GridLines));
    options.Row().Check("Axis label", Bit(d.options, GraphOption::AxisTitles));
    options.Row().Check("Axis tick mark", Bit(d.options, GraphOption::TickLabels));
    options.Row().Check("Component label", Bit(d.options, GraphOption::ComponentLabels));
}

// A non-empty text from Commit is a refusal: it is shown and the form stays open. Otherwise the
// outcome's changed flag alone decides between written and unchanged.
ui::CommitResult CGraphSettingsDlg::Finish() {
    const std::string refusal = draft_.Commit(outcome_);
    if (!refusal.empty()) {
        app_.prompter.Tell(refusal);
        return ui::CommitResult::Stay;
    }
    return outcome_.changed ? ui::CommitResult::Written : ui::CommitResult::Unchanged;
}

}  // namespace kovra::app
