/*
 * Drives one model through a load history, by single steps or by the rows of an input file, and
 * collects the points that the tracer returns. StepLoad and FeedRow append to the same buffer and
 * move `pointCount_` on. Reset ends a running feed and empties the buffer; StartFeed and
 * SetSkeletonOnly both go through it.
 */
#include "main/hd/bench/bench.h"

#include <algorithm>

#include "platform/paths.h"

namespace kovra::app {

bool OffersSkeletonOnly(HdModel model) {
    const int code = int(IndexOf(model));
    if (code >= 12 && code <= 16) return false;
    if (code >= 67 && code <= 70) return false;
    return !IsOneOf(model, HdModel::SE3, HdModel::CE2, HdModel::CE3, HdModel::CE4, HdModel::EL2, HdModel::EL3,
                    HdModel::EL4, HdModel::AE1);
}

// The panel parameters are read from the member `copy_`, not from the moved argument, so `copy_`
// must stay declared before them.
HdTestBench::HdTestBench(HdTestCopy copy, std::unique_ptr<HdTracer> tracer)
    : copy_(std::move(copy)),
      panelParameters_(PanelParametersOf(copy_.model, copy_.parameters)),
      tracer_(std::move(tracer)),
      points_(kTestPointBufferFloats, 0.0f),
      graph_(copy_.model, panelParameters_, state_) {
    input.fileName = ResolvePath(kDefaultTestInputFile);
    tracer_->Initialize(copy_.model, copy_.parameters, state_, false);
}

std::string HdTestBench::Title() const {
    return std::string(kHdTestTitle) + std::string(CatalogueEntry(copy_.model).code);
}

void HdTestBench::SetGraphSize(int width, int height) {
    Publish(graph_.SetClientSize(width, height, zoomFactor_));
    // Only the first layout that yields a step size sets it; later resizes keep it, as they do one
    // chosen on the trackbar.
    if (stepSet_) return;
    if (const std::optional<float> step = InitialTestStepSize(graph_.Layout())) {
        stepSize_ = *step;
        stepSet_ = true;
    }
}

void HdTestBench::SetStepPosition(int position) {
    if (const std::optional<float> step = TestStepSize(position, graph_.Layout())) {
        stepSize_ = *step;
        stepSet_ = true;
    }
}

void HdTestBench::Zoom(float factor) {
    zoomFactor_ *= factor;
    range_ = graph_.ZoomDeformation(factor);
}

void HdTestBench::SetSkeletonOnly(bool on) {
    skeletonOnly_ = on;
    Reset();
}

void HdTestBench::Reset() {
    StopFeed();
    state_ = HdStateBuffer{};
    tracer_->Initialize(copy_.model, copy_.parameters, state_, skeletonOnly_);
    // Two more than the points, to clear the UF value and the stop mark behind them as well.
    std::fill(points_.begin(), points_.begin() + std::min<std::size_t>(pointCount_ + 2, points_.size()), 0.0f);
    pointCount_ = 0;
    ++resets_;
    Publish(graph_.ComputeScales(zoomFactor_));
    stepNumber = 0;
    ufValue = 0;
}

bool HdTestBench::StepLoad(bool positive) {
    // A step starts only below the limit, which leaves the tracer more than 128 floats for its
    // points and the two words behind them.
    if (pointCount_ >= kTestPointLimit) return false;
    pointCount_ += tracer_->Entry(std::span(points_).subspan(pointCount_), positive ? stepSize_ : -stepSize_);
    ++stepNumber;
    ufValue = BehindPoints();
    return true;
}

bool HdTestBench::StartFeed() {
    Reset();
    auto feed = std::make_unique<TestInputFeed>(input);
    if (!feed->IsOpen()) return false;
    feed_ = std::move(feed);
    feedRow_ = 0;
    return true;
}

bool HdTestBench::FeedRow() {
    if (!feed_ || pointCount_ >= kTestPointLimit) {
        StopFeed();
        return false;
    }
    const TestInputFeed::Row row = feed_->Next();
    // A row without an increment adds no points but still counts towards `inputStepCount`; an
    // incomplete row with one is traced before the run ends.
    if (row.increment) {
        pointCount_ += tracer_->Entry(std::span(points_).subspan(pointCount_), float(*row.increment));
        stepNumber = feedRow_;
        ufValue = BehindPoints();
    }
    ++feedRow_;
    const bool goOn = row.complete && !StopMarked() && pointCount_ < kTestPointLimit && feedRow_ < input.inputStepCount;
    if (!goOn) StopFeed();
    return goOn;
}

}  // namespace kovra::app
