/*
 * Flattens one mode, or one story of a frame-status or load-case result, into a plain row of
 * floats. A mode gets a head with its participation factors, period and circular frequency,
 * followed by the scaled shape values of its nodes or floors. In the two story functions the order
 * of the loops is the order of the columns, so a change there must keep to the order and the
 * counts of 12 and 18 that the header gives.
 */
#include "kv3/channels/mode_values.h"

#include <numbers>

#include "kv3/reading/mode_shapes.h"
#include "shared/text/quotient.h"

namespace kovra::kv3 {

std::size_t ShapeComponents(const OutputDescriptor& output) {
    if (output.Has(OutputOption::ShapeSixComponents)) return kSixDofs.size();
    return output.options.HasAny({OutputOption::ShapeTranslations, OutputOption::ShapeOfFloors}) ? 3 : 0;
}

ModeValues ValuesOfMode(const OutputContext& context, std::int32_t mode) {
    const Model& model = context.results.model;
    const std::vector<float>& shape = context.results.values.modeShapes.at(mode);
    const float period = context.results.values.periods.at(mode);
    const Participation participation = ModeParticipation(model, shape);

    ModeValues values{{participation.factors, period, Quotient(2 * std::numbers::pi, period)}};
    if (context.output.Has(OutputOption::ShapeOfFloors)) {
        for (const auto& motion : FloorModeShape(model, shape)) {
            values.shape.insert(values.shape.end(), motion.begin(), motion.end());
        }
    } else {
        // Without a shape option this span is empty, so the shape stays empty and only the head is
        // filled.
        const auto components = std::span(kSixDofs).first(ShapeComponents(context.output));
        for (const NodeRecord& node : model.nodes) {
            for (Dof dof : components) values.shape.push_back(shape.at(node.dofNumbers[dof]));
        }
    }
    // Scaling comes after both branches, so floors and nodes get the same factor, taken from the
    // participation of the mode.
    for (float& value : values.shape) value *= participation.scale;
    return values;
}

std::vector<float> FrameStatusValues(const Results& results, std::int32_t story) {
    using enum StoryQuantity;
    const FloorStoryValues& stories = results.values.stories;
    std::vector<float> values;
    for (StoryQuantity quantity : {Shear, Drift, ShearAngle, Rotation, OverturningMoment}) {
        for (int direction : kBothDirections) values.push_back(stories.Story(direction, quantity, story));
    }
    values.push_back(stories.StoryTorque(story));
    values.push_back(stories.StoryTwist(story));
    return values;
}

std::vector<float> LoadCaseValues(const Results& results, std::int32_t story) {
    // The record has three tables of forces, one for each load, and then three of deformations.
    constexpr int kLoads = 3;
    constexpr int kComponents = 3;
    std::vector<float> values;
    for (int load = 0; load < kLoads; ++load) {
        for (int table : {load, kLoads + load}) {
            // With 5 stories, story 2 under load 1 reads tables 1 and 4, which start at (5 + 2) *
            // 3 = 21 and (20 + 2) * 3 = 66.
            const int first = (table * results.header.storyCount + story) * kComponents;
            for (int i = 0; i < kComponents; ++i) values.push_back(results.values.storyLoadCases.at(first + i));
        }
    }
    return values;
}

}  // namespace kovra::kv3
