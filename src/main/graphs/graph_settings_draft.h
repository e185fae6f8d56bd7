#pragma once

#include <cstdint>
#include <string>

#include "formats/model_header.h"
#include "formats/view_settings.h"
#include "shared/text/axis_scaling.h"

// What the settings dialog of the floor/story, node and element graphs edits of a graph's record, and how OK stores
// it. Nothing is stored until OK, but for the two animation intervals that all graphs share.

namespace kovra::app {

inline constexpr std::string_view kAxisScaleMessage =
    "Axis scale:\ntoo small or too large unit, or\nimproper max, min value!";

enum class GraphOf { FloorStory, Node, Element };

/// What the graph must do after OK.
struct GraphSettingsOutcome {
    bool changed = false;    ///< anything at all; else the dialog ends as cancelled
    bool newScales = false;  ///< the pixel scales must be computed again
    bool readAgain = false;  ///< the step window changed: the results must be read again
};

class GraphSettingsDraft {
public:
    struct Axis {
        float max{}, min{};
        std::string interval;  ///< as typed: a point followed by a digit asks for decimals
    };

    GraphSettingsDraft(ResultGraphSettings& record, GraphOf graph, const ModelHeader& header,
                       std::uint32_t& timeInterval, std::uint32_t& stepInterval);

    /// The element graph's second axis, when it has one, and its title.
    bool HasSecondAxis() const { return hasSecond_; }
    std::string SecondAxisTitle() const;
    std::string StepRangeNote() const;

    Axis x, second, y;
    bool rescale = false;   ///< choose a new power-of-ten factor
    bool noFactor = false;  ///< no power-of-ten factor
    std::uint32_t firstStep{}, lastStep{};
    std::uint32_t timeInterval{}, stepInterval{};
    Flags<GraphOption> options{};  ///< the automatic sizes and the four display options
    std::int32_t fontSize{}, axisLine{}, graphLine{};
    ScreenColor fill{}, axisColour{}, curveColour{};

    /// OK. Empty text: stored, with the outcome; else the refusal, and the record is as it was.
    std::string Commit(GraphSettingsOutcome& outcome);

private:
    bool StoreAxis(AxisScale& stored, const Axis& typed, Flags<AxisOption> fixedMode, std::uint32_t& change) const;

    ResultGraphSettings& record_;
    GraphOf graph_;
    const ModelHeader& header_;
    std::uint32_t& appTimeInterval_;
    std::uint32_t& appStepInterval_;
    bool hasSecond_;
};

/// Of the options that the dialog shows.
inline constexpr Flags<GraphOption> kGraphDialogOptions{GraphOption::AutomaticSizes, GraphOption::AxisTitles,
                                                        GraphOption::TickLabels, GraphOption::ComponentLabels,
                                                        GraphOption::GridLines};

}  // namespace kovra::app
