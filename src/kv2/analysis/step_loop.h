#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "kv2/analysis/analysis_parts.h"
#include "kv2/analysis/step_control.h"
#include "platform/host.h"
#include "shared/hysteresis/state_manager.h"

namespace kovra::kv2 {

/// Advances an analysis step by step. All that one step hands to the next is in the model and the work memory.
class StepLoop {
public:
    /// `committedStates` is the copy of the state memory to which the iterations roll back; empty without one.
    StepLoop(AnalysisParts& parts, std::span<std::byte> committedStates, const OutputStepList& outputSteps);

    /// Returns the message with which the report is to be closed.
    Kv2Message RunStepLoop();

private:
    RunEnd Step();
    RunEnd Decompose(PDeltaCoefficients coefficients);
    RunEnd Iterate();
    void UpdateStructure(int iteration);
    void FindStiffnessChange();
    /// Without `damage`, the states are counted now.
    void ShowProgress(int iteration, std::string_view note = {}, std::optional<DamageCounts> damage = {});
    /// Ends the step, whose progress line ends with the `note`.
    void CollectResults(int iteration, std::string_view note = {});
    RunEnd WriteOutput();
    RunEnd CheckLimits() const;
    RunEnd FollowModes();
    void FollowEccentricity();
    RunEnd PollUser() const;
    bool IsOutputStep() const;
    void CommitStates();

    AnalysisParts& parts_;
    const RunContext& run_;
    ModelHeader& header_;
    std::span<std::byte> committedStates_;
    OutputStepList outputSteps_;
    std::unique_ptr<StepControl> control_;
    Host& host_ = CurrentHost();
    bool stiffnessChangedSinceModes_;
    std::string progressLine_;   ///< kept from step to step, so that showing progress allocates nothing
    std::string unbalanceNote_;  ///< the same for the note of an iteration's unbalanced forces
};

}  // namespace kovra::kv2
