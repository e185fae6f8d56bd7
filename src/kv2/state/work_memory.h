#pragma once

#include <span>
#include <vector>

#include "formats/member_forces.h"
#include "formats/model.h"
#include "kv2/state/responses.h"
#include "kv2/state/run_vectors.h"

namespace kovra::kv2 {

/// The matrices, vectors and results of a run. With the `Model` it is the run's whole state: a stopped run stores
/// `SavedFloats` and `SavedDoubles`, so their order is part of the format of the binary data file.
///
/// It owns the storage and hands out views, which stay valid for its life. Each part of the engine takes only the
/// views that it needs. Everything starts at zero.
class WorkMemory {
public:
    /// The model's column pointers must outlive the object. The sizes follow from the model's counts, not from its
    /// `singleWords` and `doubleWords`; the loader compares those with `formats/work_sizes.h`.
    explicit WorkMemory(const Model& model);
    WorkMemory(const WorkMemory&) = delete;
    WorkMemory& operator=(const WorkMemory&) = delete;

    RunMatrices matrices;
    RunVectors vectors;
    /// The members' initial forces and end force results. Without static loads they are zero and not saved.
    MemberForceAreas memberForces;
    std::span<float> memberForceBlock;  ///< the same as one block, as a load vector holds it
    PDeltaValues pDelta;
    StoryResponses stories;
    RunPeaks peaks;
    std::span<float> inputValues;  ///< the current values of the input record files

    /// The `singleWords`: what an event hands on to the next.
    std::span<float> StateFloats() const { return stateFloats_; }
    /// Dynamic analysis: `unbalance`, `dampingForce`, `velocity` and `acceleration`, which an event hands on too.
    std::span<double> MotionState() const { return motionState_; }
    /// What a stopped run stores: `StateFloats` with `inputValues`, and the `doubleWords`.
    std::span<float> SavedFloats() const { return savedFloats_; }
    std::span<double> SavedDoubles() const { return savedDoubles_; }

    /// Sets everything but `inputValues` to zero again.
    void Clear();

private:
    void LayOutFloats(const ModelHeader& header);
    void LayOutDoubles(const Model& model);

    std::vector<float> floats_;
    std::vector<double> doubles_;
    std::vector<float> unsavedFloats_;
    std::vector<double> unsavedDoubles_;
    std::span<float> stateFloats_, savedFloats_;
    std::span<double> motionState_, savedDoubles_;
};

}  // namespace kovra::kv2
