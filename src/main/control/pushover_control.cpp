/*
 * Carries what the user edits about the two pushover analyses into the model header: each draft is
 * filled from the header by its constructor and written back by `Commit`. The first draft tests
 * its refusals before it writes anything, so a `Stay` leaves the model untouched. It then compares
 * the new values with the header's before it stores them, because the change marks depend on the
 * old ones. The second draft has no refusal and maps its list row onto one of four angles. Both
 * drop `givenDirection` of the kind rules when the loading direction changes.
 */
#include "main/control/pushover_control.h"

#include <algorithm>
#include <cmath>

#include "formats/load_blocks.h"
#include "shared/control/lateral_load.h"

namespace kovra::app {

bool HasGeneralLoadPattern(const Model& model) {
    return model.loads.blocks[kLoadFactorSlot].has_value();
}

// The sign is dropped, not wrapped: -90 becomes 90, not 270, and 450 becomes 90. In a model
// without Y deformation 135 still gives 0 and 136 gives 180; without X deformation the same bound
// chooses between 90 and 270.
float NormalizeDirection(float degrees, const ModelHeader& header) {
    float reduced = std::fmod(std::fabs(degrees), 360.0F);
    if (!header.Has(AnalysisFlag::DeformY)) reduced = reduced > 135 ? 180.0F : 0.0F;
    if (!header.Has(AnalysisFlag::DeformX)) reduced = reduced > 135 ? 270.0F : 90.0F;
    return reduced;
}

bool ChoosesFloorLoadWithoutFloors(const Model& model, bool used) {
    const bool chosen = HasGeneralLoadPattern(model) && !used && !model.header.Has(AnalysisFlag::FloorLateralLoad);
    return chosen && !FloorLateralLoadActs(model.floors.size());
}

std::string_view FloorLoadMasterRefusal(const ModelHeader& header, std::span<const NodeRecord> nodes, float degrees) {
    const bool named =
        std::ranges::any_of(nodes, [](const NodeRecord& node) { return node.flags.Has(NodeFlag::MasterDisplacement); });
    if (!named) return {};
    // The comparisons are exact, so they rely on a direction already reduced by
    // `NormalizeDirection`. At 90 only TY can be required, at 0 only TX, and at 45 in a model that
    // deforms both ways both are.
    const bool inX = header.Has(AnalysisFlag::DeformX) && degrees != 90 && degrees != 270;
    const bool inY = header.Has(AnalysisFlag::DeformY) && degrees != 0 && degrees != 180;
    if ((inX && !header.masterDof.Has(Dof::TX)) || (inY && !header.masterDof.Has(Dof::TY)))
        return kFloorLoadNeedsMaster;
    return {};
}

PushoverControlDraft::PushoverControlDraft(CKovraApp& app) : app_(app) {
    const ModelHeader& header = app.Header();
    speedPosition = std::min<int>(header.pushoverSpeed, 10) * 10;
    // A stored divisor of 0 means that the pattern is not modified; the field then offers 20
    // rather than 0.
    modifiesPattern = header.patternDivisor != 0;
    divisor = header.patternDivisor != 0 ? header.patternDivisor : kShownPatternDivisor;
    direction = header.loadingDirection;
    usesGeneralPattern = !header.Has(AnalysisFlag::FloorLateralLoad);
}

ui::CommitResult PushoverControlDraft::Commit() {
    ModelHeader& header = app_.Header();
    message.clear();
    if (ChoosesFloorLoadWithoutFloors(app_.store.model, usesGeneralPattern)) {
        message = kFloorLoadNeedsFloors;
        return ui::CommitResult::Stay;
    }
    // The fields refuse what is not a finite number; an empty one is 0, an empty divisor the least.
    const float typed = direction.value_or(0);
    // `fmod` of an infinity is not a number, which would differ from any stored angle and so count
    // as a change.
    if (!std::isfinite(typed)) return ui::CommitResult::Stay;
    const float degrees = NormalizeDirection(typed, header);
    // Without a general pattern the choice in the draft has no effect, so the master check applies
    // then too.
    const bool floorPattern = !MayUseGeneralPattern() || !usesGeneralPattern;
    if (const std::string_view refusal = FloorLoadMasterRefusal(header, app_.store.model.nodes, degrees);
        floorPattern && !refusal.empty()) {
        message = refusal;
        return ui::CommitResult::Stay;
    }
    // 250 becomes 100 and 12.7 becomes 12. The clamp comes before the cast because converting a
    // double outside the 16-bit range is undefined.
    const auto limited = static_cast<std::uint16_t>(
        std::clamp(divisor.value_or(0), double{kLeastPatternDivisor}, double{kMostPatternDivisor}));
    const std::uint16_t newDivisor = modifiesPattern ? limited : 0;
    const auto speed = static_cast<std::uint16_t>(speedPosition / 10);

    bool changed = false;
    if (newDivisor != header.patternDivisor || degrees != header.loadingDirection || speed != header.pushoverSpeed) {
        app_.MarkEventChanged();
        changed = true;
    }
    // The flag is the opposite of the choice, so equality here means that the two disagree.
    if (MayUseGeneralPattern() && usesGeneralPattern == header.Has(AnalysisFlag::FloorLateralLoad)) {
        // The lateral load is then built by another rule: the model must be prepared again.
        header.analysisWord.Set(AnalysisFlag::FloorLateralLoad, !usesGeneralPattern);
        app_.store.MarkChanged(Change::ModelData);
        changed = true;
    }
    // A direction of the user's own is the model's in any dimension.
    if (degrees != header.loadingDirection) app_.store.kindRules.givenDirection.reset();
    header.loadingDirection = degrees;
    header.pushoverSpeed = speed;
    header.patternDivisor = newDivisor;
    return changed ? ui::CommitResult::Written : ui::CommitResult::Unchanged;
}

ModePushoverDraft::ModePushoverDraft(CKovraApp& app) : app_(app) {
    const ModelHeader& header = app.Header();
    be = header.pushoverBe;
    dBe = header.pushoverDBe;
    dB = header.pushoverDB;
    alwaysModeBased = header.pushoverMode == ControlLetter::Mode;
    const float degrees = header.loadingDirection;
    sense = degrees == 0     ? LoadingSense::PlusX
            : degrees == 180 ? LoadingSense::MinusX
            : degrees == 90  ? LoadingSense::PlusY
                             : LoadingSense::MinusY;
}

ui::CommitResult ModePushoverDraft::Commit() {
    ModelHeader& header = app_.Header();
    bool changed = false;
    const ControlLetter mode = alwaysModeBased ? ControlLetter::Mode : ControlLetter::Displacement;
    // Only whether the letter is `Mode` counts: any other letter in the header stays as it is
    // while the box is clear.
    if ((mode == ControlLetter::Mode) != (header.pushoverMode == ControlLetter::Mode)) {
        header.pushoverMode = mode;
        changed = true;
    }
    LoadingSense chosen = sense;
    const bool alongY = chosen == LoadingSense::PlusY || chosen == LoadingSense::MinusY;
    const bool positive = chosen == LoadingSense::PlusX || chosen == LoadingSense::PlusY;
    // `alongY` still describes the row as the user chose it, so at most one of the two turns
    // happens. The sign is kept: MinusY in a model without Y deformation becomes MinusX, 180
    // degrees.
    if (!header.Has(AnalysisFlag::DeformY) && alongY) chosen = positive ? LoadingSense::PlusX : LoadingSense::MinusX;
    if (!header.Has(AnalysisFlag::DeformX) && !alongY) chosen = positive ? LoadingSense::PlusY : LoadingSense::MinusY;
    // Indexed by `LoadingSense`, so the angles must stay in the order of its enumerators.
    constexpr float kAngles[] = {0, 90, 180, 270};
    const float angle = kAngles[static_cast<int>(chosen)];
    if (angle != header.loadingDirection) {
        app_.store.kindRules.givenDirection.reset();
        header.loadingDirection = angle;
        changed = true;
    }
    if (be != header.pushoverBe || dBe != header.pushoverDBe || dB != header.pushoverDB) {
        header.pushoverBe = be;
        header.pushoverDBe = dBe;
        header.pushoverDB = dB == 0 ? kLeastLoadStep : dB;
        changed = true;
    }
    if (!changed) return ui::CommitResult::Unchanged;
    app_.MarkEventChanged();
    return ui::CommitResult::Written;
}

}  // namespace kovra::app
