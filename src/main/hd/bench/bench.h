#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/hd/hd_state.h"
#include "main/hd/bench/input.h"
#include "main/hd/bench/test_graph.h"
#include "main/hd/hd_data_draft.h"

// The HD test bench: one model driven through a load history, step by step, by the loop tracer. The bench owns the
// tracer's state and its own point buffer; nothing is written into the model.

namespace kovra::app {

inline constexpr std::string_view kHdTestTitle = "KOVRA - HD Test - ";
inline constexpr std::string_view kDefaultTestInputFile = "C:\\KOVRA\\EQ\\ElCentro1940\\ElCentro.NS";

/// The floats of the point buffer, and how many of them steps may fill: a step writes its points and two words behind
/// them, the UF value and the stop mark.
inline constexpr std::uint32_t kTestPointBufferFloats = 131072;
inline constexpr std::uint32_t kTestPointLimit = 130944;

/// D-extend and D-reduce.
inline constexpr float kDeformationExtend = 0.78125f;
inline constexpr float kDeformationReduce = 1.25f;

/// What traces the loop: prepares the state of the model for its parameters, then advances it by increments.
class HdTracer {
public:
    virtual ~HdTracer() = default;
    virtual void Initialize(HdModel model, std::span<const std::byte> parameters, HdStateBuffer& state,
                            bool skeletonOnly) = 0;
    /// Appends the points of one step as (force, deformation) pairs to `out` and returns their floats; behind them
    /// go the UF value and the stop mark.
    virtual std::uint32_t Entry(std::span<float> out, float increment) = 0;
};

/// Whether the Skeleton/Loop switch is offered for a model.
bool OffersSkeletonOnly(HdModel model);

class HdTestBench {
public:
    HdTestBench(HdTestCopy copy, std::unique_ptr<HdTracer> tracer);
    HdTestBench(const HdTestBench&) = delete;
    HdTestBench& operator=(const HdTestBench&) = delete;

    HdModel Model() const { return copy_.model; }
    std::string Title() const;
    const HdStateBuffer& State() const { return state_; }
    /// The parameters that the tracer is handed, and what the graph reads of them as R(n) (`PanelParametersOf`).
    std::span<const std::byte> Parameters() const { return copy_.parameters; }
    std::span<const std::byte> PanelParameters() const { return panelParameters_; }
    HdTestGraph& Graph() { return graph_; }
    const HdTestGraph& Graph() const { return graph_; }

    /// The floats in use: (force, deformation) pairs.
    std::span<const float> Points() const { return {points_.data(), pointCount_}; }
    std::uint32_t PointCount() const { return pointCount_; }
    /// Counts the resets: a loop drawn before the last one is another loop.
    std::uint32_t Resets() const { return resets_; }
    /// The word behind the points: the UF value; and whether the next one marks a stop.
    float BehindPoints() const { return points_[pointCount_]; }
    bool StopMarked() const { return points_[pointCount_ + 1] != 0; }

    /// What the state panel shows beside the state.
    std::uint32_t stepNumber = 0;
    float ufValue = 0;

    float StepSize() const { return stepSize_; }
    /// The step size of the trackbar's position; a step size that is not finite is refused.
    void SetStepPosition(int position);
    float ZoomFactor() const { return zoomFactor_; }
    /// D-extend (0.78125) and D-reduce (1.25).
    void Zoom(float factor);
    bool SkeletonOnly() const { return skeletonOnly_; }
    /// Switches between the skeleton and the loop, and starts again.
    void SetSkeletonOnly(bool on);

    /// The panel's size: its scales anew, and the step size of the start when there was none.
    void SetGraphSize(int width, int height);
    /// The deformations at the ends of the graph, as the graph last published them.
    const DeformationRange& ShownRange() const { return range_; }

    /// Starts again from the virgin state and fits the graph anew.
    void Reset();
    /// One load step of plus or minus the step size; false when none was taken.
    bool StepLoad(bool positive);

    HdTestInput input;
    /// Starts a run of the input file: Reset, then the file from its data offset. False when it cannot be opened.
    bool StartFeed();
    /// Feeds the next row; false when the run has ended.
    bool FeedRow();
    bool Feeding() const { return feed_ != nullptr; }
    void StopFeed() { feed_.reset(); }

private:
    void Publish(std::optional<DeformationRange> range) {
        if (range) range_ = *range;
    }

    HdTestCopy copy_;
    /// What the graph reads as R(n): `PanelParametersOf` the copy.
    std::vector<std::byte> panelParameters_;
    std::unique_ptr<HdTracer> tracer_;
    HdStateBuffer state_{};
    std::vector<float> points_;
    std::uint32_t pointCount_ = 0;
    std::uint32_t resets_ = 0;
    float stepSize_ = 0;
    bool stepSet_ = false;
    float zoomFactor_ = 1;
    bool skeletonOnly_ = false;
    HdTestGraph graph_;
    DeformationRange range_{};
    std::unique_ptr<TestInputFeed> feed_;
    std::uint32_t feedRow_ = 0;
};

}  // namespace kovra::app
