#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "main/app/kovra_app.h"

// What KV2 reports and computes in its next run beyond its usual results, as the user chooses it before the run.

namespace kovra::app {

enum class EccentricityMeasure { BaseShear, LoadStep, DriftAngle };

/// The characters that the step and eccentricity fields take, and the damage interval field.
inline constexpr int kLongestStepText = 40;
inline constexpr int kLongestIntervalText = 3;
inline constexpr std::uint16_t kMostDamageInterval = 100;

class RunOptions {
public:
    RunOptions(CKovraApp& app, RunForm form);

    std::string Caption() const;
    bool IsBatch() const { return form_ == RunForm::Batch; }

    Kv2Options options;  ///< as the boxes show them
    bool reportsSteps = false;
    bool deletesFiles = false;
    bool eccentricityDuringSteps = false;
    EccentricityMeasure measure = EccentricityMeasure::DriftAngle;
    std::string stepText, damageText, eccentricityText;

    /// A field that the user leaves checks its box when it holds a digit, and clears it otherwise.
    void TakeStepText(std::string text);
    void TakeDamageText(std::string text);
    void TakeEccentricityText(std::string text);
    /// The step interval of the damage report that a run with these choices uses, in words; empty when it reports
    /// no damage.
    std::string DamageIntervalNote() const;

    bool MayChoose(Kv2Option option) const;
    bool MayReportSteps() const { return HasSteps(); }
    /// The box of the listed steps, which counts only while the list begins with a step: a list of none, or one that
    /// begins with step 0, lists none for the run.
    bool MayCheckListedSteps() const { return HasSteps() && ListsSteps(stepText); }
    bool MayDeleteFiles() const { return IsBatch(); }
    /// The story eccentricity after the step-by-step analysis and during it.
    bool MayFollowEccentricity() const;

    /// Why the choices cannot be taken; empty when they can.
    std::string Refusal() const;
    /// Sets the program's options and the header's words of the run. Nothing of the model is marked as changed.
    void Commit();

private:
    bool HasSteps() const { return header_.IsStepByStep(); }
    static bool ListsSteps(std::string_view text);
    /// The number that the damage field begins with; none when it begins with no number.
    std::optional<std::uint32_t> TypedDamageInterval() const;
    /// The header's interval after the run's choices: the typed one up to `kMostDamageInterval`, else as it was.
    std::uint16_t StoredDamageInterval() const;
    bool HasStories() const { return header_.storyCount != 0; }
    /// Whether a monotonic loading may have its eccentricity analysed as it goes.
    bool AllowsEccentricityDuringSteps() const;
    /// Those of the boxes that count for this analysis.
    Kv2Options TakenOptions() const;
    void CommitEccentricity();

    CKovraApp& app_;
    ModelHeader& header_;
    RunForm form_;
};

}  // namespace kovra::app
