#pragma once

#include <optional>
#include <span>
#include <string>

#include "formats/model.h"
#include "kv2/state/run_log.h"

namespace kovra::kv2 {

/// The histories of loads, support motions and ground accelerations. How far they have been read is kept in the header
/// and in the run's input buffer, so a stopped run continues where it was.
class InputRecords {
public:
    /// `buffer` has the header's `InputBufferWords`.
    InputRecords(Model& model, std::span<float> buffer);

    /// Loads the files that the header names. A failure is reported, and gives `AlreadyReported`.
    Kv2Message Open(const RunLog& log);
    /// At the beginning of an analysis: reads ahead in the ground motions, and makes their first values the current.
    void Start();
    /// Begins the next record interval: sets the increments of its computation steps.
    void ReadInputIncrements();

    /// Of LD, RD, RA or RV: one increment for each loading point that has a channel; none without the file.
    std::span<const float> Increments(InputFile file) const;
    /// External loading: the increments of the interval before, which the caller keeps.
    std::span<float> PreviousIncrements() const;

private:
    const std::vector<LoadingPointRecord>& PointsOf(InputFile file) const;
    std::optional<float> NextValue(InputFile file);
    double ScaleOf(InputFile file, const LoadingPointRecord& point) const;
    bool ReadChannels(InputFile file);
    void AdvanceChannelFiles(std::span<const InputFile> files, StatusFlag ended, StatusFlag finished);
    void ReadGroundBlock(InputFile file);
    void AdvanceGroundMotions();
    float StepsPerInterval() const;

    Model& model_;
    std::span<float> buffer_;
    /// Of a channel file the increments and then the values, of a ground motion the values read ahead.
    InputFileArray<std::span<float>> parts_{};
    InputFileArray<std::string> texts_{};
};

}  // namespace kovra::kv2
