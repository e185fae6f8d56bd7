#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "main/app/kovra_app.h"
#include "ui/findings.h"

// The case control data of the two pushover analyses as the user edits them: under a load pattern, and under a
// load that follows a mode shape. Nothing of the model changes before `Commit`.

namespace kovra::app {

/// The load pattern is modified after the stiffness fell below 1/N, N within these bounds.
inline constexpr std::uint32_t kLeastPatternDivisor = 10;
inline constexpr std::uint32_t kMostPatternDivisor = 100;
/// What an unmodified pattern offers.
inline constexpr std::uint32_t kShownPatternDivisor = 20;
/// A nonlinear load step of 0 is stored as this.
inline constexpr float kLeastLoadStep = 0.000001F;

inline constexpr std::string_view kFloorLoadNeedsMaster =
    "Floor lateral load requires the master displacement in the loading direction!";

/// Whether the model has the general load pattern, the load factor block.
bool HasGeneralLoadPattern(const Model& model);

/// A loading direction in degrees as the analysis takes it: a negative one mirrored, reduced to 0 ... 360, and in a
/// plane model turned onto the plane's axis.
float NormalizeDirection(float degrees, const ModelHeader& header);

class PushoverControlDraft {
public:
    explicit PushoverControlDraft(CKovraApp& app);

    int speedPosition = 0;  ///< of the slider, 0 ... 100: ten times the speed
    bool modifiesPattern = false;
    std::optional<double> divisor;   ///< none: empty
    std::optional<float> direction;  ///< none: empty
    bool usesGeneralPattern = false;

    bool MayUseGeneralPattern() const { return HasGeneralLoadPattern(app_.store.model); }

    /// Why OK stays, for the message line; empty when it did not.
    std::string message;

    ui::CommitResult Commit();

private:
    CKovraApp& app_;
};

/// Whether a model whose general load pattern is `used` or not would take the floors' lateral load in place of it
/// for the first time, though it has no floors: the preparation would find no load distribution. A lateral load of
/// the floors that its file gives is kept.
bool ChoosesFloorLoadWithoutFloors(const Model& model, bool used);

/// Why the floors' lateral load in the direction `degrees` (as stored) cannot be steered: a master node is named
/// but not its displacement in that direction, which the preparation steers the load by; empty when it can.
std::string_view FloorLoadMasterRefusal(const ModelHeader& header, std::span<const NodeRecord> nodes, float degrees);

/// The rows of the direction list of the mode-load pushover.
enum class LoadingSense { PlusX, PlusY, MinusX, MinusY };

class ModePushoverDraft {
public:
    explicit ModePushoverDraft(CKovraApp& app);

    float be = 0, dBe = 0, dB = 0;
    bool alwaysModeBased = true;
    LoadingSense sense = LoadingSense::PlusX;

    ui::CommitResult Commit();

private:
    CKovraApp& app_;
};

}  // namespace kovra::app
