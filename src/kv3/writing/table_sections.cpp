/*
 * Builds the text of the mode and eccentricity outputs, where a record becomes a titled section
 * with tables instead of one row. The heading functions give the text at the top of the file, the
 * section functions the text of the record now held in context.results.values. Sections loop over
 * the chosen items, turn their floats into cells and append lines that begin with their own break,
 * so no text made here ends in one.
 */
#include "kv3/writing/table_sections.h"

#include <fmt/format.h>

#include "kv3/channels/mode_values.h"
#include "kv3/channels/output_names.h"
#include "kv3/instructions/output_selection.h"
#include "shared/names/node_names.h"
#include "shared/text/number_text.h"

namespace kovra::kv3 {
namespace {

using enum OutputOption;

/// The cells of all values of the given runs of floats.
template <typename... Runs>
std::string Cells(const Runs&... runs) {
    // Joins the runs in the order given, which is therefore the order of the columns; an empty run
    // adds nothing. Callers put the result straight after a name or number, so each formatted
    // value has to bring its own comma.
    std::string text;
    for (std::span<const float> run : {std::span<const float>(runs)...}) {
        for (float value : run) text += FormatCommaNumber(value);
    }
    return text;
}

// The first flag that matches wins. The step is used only when none of the three is set, so such a
// record of step 250 reads "AT STEP 250".
std::string StageText(const ResultRecordHead& record) {
    if (record.subKind.Has(ResultSubKind::Unloaded)) return "BEFORE LOAD";
    if (record.subKind.Has(ResultSubKind::BeforeSteps)) return "BEFORE STEP-BY-STEP ANALYSIS";
    if (record.subKind.Has(ResultSubKind::AfterSteps)) return "AFTER STEP-BY-STEP ANALYSIS";
    return fmt::format("AT STEP {}", record.step);
}

// Earlier options win when several are set, and the damping title is what remains when none of the
// tested ones is.
std::string_view ModeTitle(const OutputDescriptor& output) {
    if (output.Has(ModeFactors)) return "Mode factors";
    if (output.Has(ShapeTranslations)) return "Mode shape in node 3-component";
    if (output.Has(ShapeSixComponents)) return "Mode shape in node 6-component";
    return output.Has(ShapeOfFloors) ? "Mode shape in floor lateral displacement" : "Mode damping factor";
}

// Shared by heading and section, so that the damping column is named and filled under the same
// options. Each adds a test of its own: the heading asks the model header, the section whether the
// record holds any factors.
bool ShowsDampingFactors(const OutputDescriptor& output) {
    return output.options.HasAny({ModeFactors, ModeDamping});
}

std::string ShapeTable(const OutputContext& context, std::span<const float> shape) {
    const Model& model = context.results.model;
    const std::size_t components = ShapeComponents(context.output);
    // The loop below advances by this count, so with zero it would never reach the end of a shape
    // that is not empty.
    if (components == 0) return {};
    const bool ofFloors = context.output.Has(ShapeOfFloors);
    std::string text = ofFloors ? "\nFloor,TX,TY,RZ" : "\nNode,TX,TY,TZ";
    if (context.output.Has(ShapeSixComponents)) text += ",RX,RY,RZ";
    // Consumes the shape from the front; the position of a row is the index of its node or floor.
    // Twelve floats with six components give rows 0 and 1. The length has to be a multiple of the
    // component count, as first() and subspan() need that many values left.
    for (std::int32_t row = 0; !shape.empty(); ++row, shape = shape.subspan(components)) {
        text +=
            '\n' + (ofFloors ? model.floors[row].name.Text() : NodeName(model, row)) + Cells(shape.first(components));
    }
    return text;
}

/// `cells(story)` continues the line that begins with the story's name.
std::string StoryTable(const OutputContext& context, std::string text, auto cells) {
    for (std::int32_t story : context.output.items) {
        text += '\n' + StoryItemName(context.results.model, story) + cells(story);
    }
    return text;
}

/// Three lines, each with a centre and a row of the stiffness matrix.
std::string EccentricityCells(const StoryRecord& story, const StoryEccentricityValues& v) {
    // Only the first line follows the story's name. The other two begin directly with a cell,
    // whose comma leaves the name column empty, and fill the columns from XC/XQ to KZ.
    return Cells(story.centre, v.stiffness[0], v.rigidityCentre, v.eccentricity, v.elasticRadius, v.eccentricityRatio) +
           '\n' + Cells(v.shearCentre, v.stiffness[1]) + '\n' + Cells(story.gravityCentre, v.stiffness[2]);
}

}  // namespace

std::string ModeHeading(const OutputContext& context) {
    const OutputDescriptor& output = context.output;
    std::string text = fmt::format("{}\nTotal {}-mode", ModeTitle(output), output.items.size());
    if (output.allItems) {
        text += " (all modes)";
    } else {
        text += ':';
        // Modes are counted from zero inside and from one in the text: items 0 and 2 give "Total
        // 2-mode: 1 3".
        for (std::int32_t mode : output.items) text += fmt::format(" {}", mode + 1);
    }
    text += "\nMode,period,circular frequency,6 participation factors";
    // One label stands over six participation factors, which take columns 4 to 9. The six commas
    // step past them and put the damping label in column 10.
    if (ShowsDampingFactors(output) && RecordsModeDamping(context.results.header)) text += ",,,,,,damping factor";
    return text;
}

std::string ModeSection(const OutputContext& context) {
    const StepValueBuffer& record = context.results.values;
    std::string text = "\n\nMODE " + StageText(record.head);
    for (std::int32_t mode : context.output.items) {
        const auto [head, shape] = ValuesOfMode(context, mode);
        text += fmt::format("\nMode {}{}", mode + 1,
                            Cells(std::array{head.period, head.circularFrequency}, head.participation));
        if (ShowsDampingFactors(context.output) && !record.modeDampingFactors.empty()) {
            // Indexed by the mode's own number, not by its place among the chosen items.
            text += FormatCommaNumber(record.modeDampingFactors.at(mode));
        }
        text += ShapeTable(context, shape);
    }
    return text;
}

std::string EccentricityHeading(const ModelHeader& header) {
    return fmt::format("Story eccentricity\nTotal number of {}-story", header.storyCount);
}

// Table (2) is written for every record, (1) and (3) only when their options are set. The numbers
// are fixed, so without FrameStatus the section starts at (2).
std::string EccentricitySection(const OutputContext& context) {
    const Results& results = context.results;
    std::string text = "\n\nSTORY ECCENTRICITY " + StageText(results.values.head);
    if (context.output.Has(FrameStatus)) {
        text += StoryTable(context, "\n(1) Frame load-deformation status\nStory,QX,QY,DX,DY,SX,SY,RX,RY,MX,MY,MZ,RZ",
                           [&](int story) { return Cells(FrameStatusValues(results, story)); });
    }
    text +=
        StoryTable(context, "\n(2) Story eccentricity results\nStory,XC/XQ,YC/YQ,KX,KY,KZ,XS,YS,ex,ey,rx,ry,erx,ery",
                   [&](int story) {
                       return EccentricityCells(results.model.stories[story], results.values.eccentricities.at(story));
                   });
    if (context.output.Has(LoadCases)) {
        // The load names are spaced for six columns a load and stand in columns 2, 8 and 14, above
        // each QX. LoadCaseValues has to deliver its values load by load in that order.
        text += StoryTable(context,
                           "\n(3) Story (QX QY MZ)-(DX DY RZ) of 3-loads"
                           "\n,under X-direction load,,,,,,under Y-direction load,,,,,,under torsional load"
                           "\nStory,QX,QY,MZ,DX,DY,RZ,QX,QY,MZ,DX,DY,RZ,QX,QY,MZ,DX,DY,RZ",
                           [&](int story) { return Cells(LoadCaseValues(results, story)); });
    }
    return text;
}

}  // namespace kovra::kv3
