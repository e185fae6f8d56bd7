/*
 * Derives the push direction, the use of the default displacement limit and the one-line name of
 * an analysis from a model header, which it leaves unchanged. The name draws on the direction
 * rules, and the three limit questions come down to one test.
 */
#include "shared/control/analysis_rules.h"

#include <fmt/core.h>

#include <cmath>

#include "formats/source_keywords.h"
#include "shared/control/control_constants.h"
#include "shared/text/number_text.h"

namespace kovra {
namespace {

constexpr std::size_t kLongestText = 79;

std::string DirectionText(const ModelHeader& header) {
    const bool floorLoad = header.Has(AnalysisFlag::FloorLateralLoad);
    // Each non-empty text starts with a space, so `AnalysisText` can append it directly.
    if (header.IsPushover() && !floorLoad) return {};
    if (header.IsPushover() || header.IsModePushover()) {
        const float degrees = PushoverDirection(header);
        const std::string_view axis = AxisDirectionText(degrees);
        return fmt::format(" in {} direction", axis.empty() ? FormatNumber(degrees) : std::string(axis));
    }
    const float degrees = header.loadingDirection;
    if (header.IsAutomaticLoading() && floorLoad) {
        if (degrees == 0 || degrees == 90) return degrees == 0 ? " in X-direction" : " in Y-direction";
        return FormatNumber(" in \f direction", degrees);
    }
    if (header.Is3D()) return " analysis";
    return header.DeformsInX() ? " analysis in X-direction" : " analysis in Y-direction";
}

}  // namespace

float ReduceDirection(float degrees, float period) {
    // With a period of 360, 725 becomes 5 and 360 becomes 0; the finite test keeps NaN and
    // infinity out of `fmod`.
    return std::isfinite(degrees) && degrees > 0 ? std::fmod(degrees, period) : 0;
}

std::string_view AxisDirectionText(float degrees) {
    if (degrees == 0) return "+X";
    if (degrees == 90) return "+Y";
    if (degrees == 180) return "-X";
    return degrees == 270 ? "-Y" : "";
}

float PushoverDirection(const ModelHeader& header) {
    const float degrees = ReduceDirection(header.loadingDirection, 360);
    // After the reduction, a plane model along X gives 0 for 135 degrees and 180 for 136.
    if (!header.DeformsInY()) return degrees <= 135 ? 0 : 180;
    if (!header.DeformsInX()) return degrees <= 135 ? 90 : 270;
    if (!header.IsModePushover()) return degrees;
    return degrees <= 45 ? 0 : degrees <= 135 ? 90 : degrees <= 225 ? 180 : 270;
}

bool TakesDefaultPushoverLimit(const ModelHeader& header, bool hasStories) {
    const bool pushes = header.IsPushover() || header.IsModePushover();
    // A drift limit without stories to measure it does not count, so such a pushover can still
    // take the default.
    const bool limitsDrift = header.driftLimit != 0 && hasStories;
    return pushes && header.absDispLimit == 0 && header.relDispLimit == 0 && !limitsDrift;
}

bool TakesDefaultPushoverLimitBesideRelative(const ModelHeader& header) {
    // Asks the same question of a copy with the relative limit cleared: a pushover whose only
    // limit is the relative one answers true, one that also has an absolute limit false.
    ModelHeader without = header;
    without.relDispLimit = 0;
    return TakesDefaultPushoverLimit(without, header.storyCount != 0);
}

bool MayHoldDefaultPushoverLimit(const ModelHeader& header) {
    return header.relDispLimit == kDefaultPushoverLimit && TakesDefaultPushoverLimitBesideRelative(header);
}

std::string AnalysisText(const ModelHeader& header) {
    std::string_view mode;
    if (header.IsModePushover()) {
        // Any letter but `Mode` is reported as displacement control.
        const bool toTheEnd = header.pushoverMode == ControlLetter::Mode;
        mode = KeywordOf(kPushoverModeWords, toTheEnd ? ControlLetter::Mode : ControlLetter::Displacement).reported;
    }
    const AnalysisFlag kind = header.HasKind() ? header.Kind() : AnalysisFlag::Dynamic;
    const std::string text = fmt::format("{}D {}{}{}", header.Is3D() ? 3 : 2, mode,
                                         KeywordOf(kAnalysisKindKeywords, kind).reported, DirectionText(header));
    return text.substr(0, kLongestText);
}

}  // namespace kovra
