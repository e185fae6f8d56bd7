#pragma once

#include <array>
#include <cstdint>

#include "formats/model_header.h"

namespace kovra::app {

/// The words of the header that the user sets for one run of KV2. A preparation by KV1 just before the run reads
/// the header from the source data file again, which does not hold them all, so they are set again after it.
struct RunWords {
    static constexpr Flags<DampingFlag> kMeasures{DampingFlag::EccentricityByBaseShear,
                                                  DampingFlag::EccentricityByStep};

    std::uint16_t damageInterval{};
    std::uint16_t eccentricityIndex{};
    std::array<std::uint16_t, 5> eccentricityValues{};
    Flags<DampingFlag> measure{};

    static RunWords Of(const ModelHeader& header) {
        return {header.damageInterval, header.eccentricityIndex, header.eccentricityValues,
                header.dampingWord & kMeasures};
    }
    void ApplyTo(ModelHeader& header) const {
        header.damageInterval = damageInterval;
        header.eccentricityIndex = eccentricityIndex;
        header.eccentricityValues = eccentricityValues;
        header.dampingWord.Assign(kMeasures, measure);
    }
};

}  // namespace kovra::app
