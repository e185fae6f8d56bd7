#include "kv1/control/analysis_name.h"

#include <fmt/core.h>

#include <algorithm>
#include <functional>

#include "formats/source_keywords.h"
#include "kv1/control/directions.h"
#include "shared/control/control_constants.h"
#include "shared/text/number_text.h"

namespace kovra::kv1 {
namespace {

/// A plane model is pushed along its own axis, and a mode-based pushover along one of the two.
float PushoverDirection(const ModelHeader& header) {
    const float degrees = ReduceDirection(header.loadingDirection, 360);
    if (!header.DeformsInY()) return degrees <= 135 ? 0 : 180;
    if (!header.DeformsInX()) return degrees <= 135 ? 90 : 270;
    if (!header.IsModePushover()) return degrees;
    return degrees <= 45 ? 0 : degrees <= 135 ? 90 : degrees <= 225 ? 180 : 270;
}

void PreparePushover(ModelHeader& header) {
    header.analysisWord.Set(AnalysisFlag::Monotonic);
    if (header.absDispLimit == 0 && header.relDispLimit == 0) header.relDispLimit = kDefaultPushoverLimit;
    header.loadingDirection = PushoverDirection(header);
    if (header.IsModePushover()) {
        header.controlOptionByte = ControlLetter::Mode;
        header.loadControl.stepSize = header.pushoverDBe;
        header.integrationConstants.MasterValue() = 0;
    } else if (header.Has(AnalysisFlag::FloorLateralLoad)) {
        SetDirection(header, header.loadingDirection);
    }
}

std::string DirectionText(const ModelHeader& header) {
    const float degrees = header.loadingDirection;
    const bool floorLoad = header.Has(AnalysisFlag::FloorLateralLoad);
    if (header.IsPushover() && !floorLoad) return {};
    if (header.IsPushover() || header.IsModePushover()) {
        const std::string_view axis = AxisDirectionText(degrees);
        return fmt::format(" in {} direction", axis.empty() ? FormatNumber(degrees) : std::string(axis));
    }
    if (header.IsAutomaticLoading() && floorLoad) {
        if (degrees == 0 || degrees == 90) return degrees == 0 ? " in X-direction" : " in Y-direction";
        return FormatNumber(" in \f direction", degrees);
    }
    if (header.Is3D()) return " analysis";
    return header.DeformsInX() ? " analysis in X-direction" : " analysis in Y-direction";
}

std::string AnalysisText(const ModelHeader& header) {
    std::string_view mode;
    if (header.IsModePushover()) {
        const bool toTheEnd = header.pushoverMode == ControlLetter::Mode;
        mode = KeywordOf(kPushoverModeWords, toTheEnd ? ControlLetter::Mode : ControlLetter::Displacement).reported;
    }
    const AnalysisFlag kind = header.HasKind() ? header.Kind() : AnalysisFlag::Dynamic;
    return fmt::format("{}D {}{}{}", header.Is3D() ? 3 : 2, mode, KeywordOf(kAnalysisKindKeywords, kind).reported,
                       DirectionText(header));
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

std::string_view AxisDirectionText(float degrees) {
    if (degrees == 0) return "+X";
    if (degrees == 90) return "+Y";
    if (degrees == 180) return "-X";
    return degrees == 270 ? "-Y" : "";
}

void ComposeAnalysisName(ModelHeader& header) {
    if (header.IsPushover() || header.IsModePushover()) PreparePushover(header);
    header.analysisText.Assign(AnalysisText(header), sizeof header.analysisText - 1);
    SettleOutputDirection(header);
    OrderEccentricityValues(header);
}

}  // namespace kovra::kv1
