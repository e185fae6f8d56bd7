#include "kv1/control/analysis_name.h"

#include <algorithm>
#include <functional>

#include "kv1/control/directions.h"
#include "shared/control/analysis_rules.h"
#include "shared/control/control_constants.h"

namespace kovra::kv1 {
namespace {

void PreparePushover(ModelHeader& header) {
    header.analysisWord.Set(AnalysisFlag::Monotonic);
    // The stories are not known yet: a drift limit of a model with floors may be in force.
    if (TakesDefaultPushoverLimit(header, header.floorCount != 0)) header.relDispLimit = kDefaultPushoverLimit;
    header.loadingDirection = PushoverDirection(header);
    if (header.IsModePushover()) {
        header.controlOptionByte = ControlLetter::Mode;
        header.loadControl.stepSize = header.pushoverDBe;
        header.integrationConstants.MasterValue() = 0;
    } else if (header.Has(AnalysisFlag::FloorLateralLoad)) {
        SetDirection(header, header.loadingDirection);
    }
}

/// Where the load has no direction of its own, floor and story results are resolved along the output direction.
void SettleOutputDirection(ModelHeader& header) {
    const float degrees = ReduceDirection(header.outputDirection, 180);
    header.outputDirection = degrees == 0 && header.outputDirection > 0 ? 180 : degrees;

    const bool byPattern =
        (header.IsPushover() || header.IsAutomaticLoading()) && !header.Has(AnalysisFlag::FloorLateralLoad);
    if (!header.IsExternalLoading() && !header.IsDynamic() && !byPattern) return;
    if (!header.DeformsInX() || degrees == 90) {
        SetDirection(header, 90);
    } else {
        SetDirection(header, header.Is3D() ? degrees : 0);
    }
}

/// In the order in which the analysis reaches them: a drift 1/N grows as N falls.
void OrderEccentricityValues(ModelHeader& header) {
    auto& values = header.eccentricityValues;
    std::ranges::sort(values, std::greater());
    if (header.dampingWord.HasAny({DampingFlag::EccentricityByBaseShear, DampingFlag::EccentricityByStep})) {
        std::reverse(values.begin(), std::ranges::find(values, 0));
    }
    const bool isStatic = header.IsPushKind() || header.IsExternalLoading();
    const bool applies = isStatic && header.Is3D() && header.floorCount > 0 && values[0] != 0;
    header.eccentricityIndex = applies ? 0 : values.size();
}

}  // namespace

void ComposeAnalysisName(ModelHeader& header) {
    if (header.IsPushover() || header.IsModePushover()) PreparePushover(header);
    header.analysisText.Assign(AnalysisText(header), sizeof header.analysisText - 1);
    SettleOutputDirection(header);
    OrderEccentricityValues(header);
}

void SettleDefaultPushoverLimit(ModelHeader& header) {
    if (TakesDefaultPushoverLimit(header, header.storyCount != 0)) header.relDispLimit = kDefaultPushoverLimit;
}

}  // namespace kovra::kv1
