#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kovra {

/// What the data of an LD, RD, RA or RV file are like. A record is one value for each channel.
struct ChannelFileSurvey {
    std::int64_t records = 0;  ///< the complete ones
    bool hasNonNumber = false;
    bool endsInsideRecord = false;
    bool risesAndFalls = false;  ///< some channel that was followed does both

    bool IsUsable() const { return records > 0 && !hasNonNumber; }
};

/// Reads the values from a byte position to the end of the file, or to the first that is no number, and follows the
/// first `followedChannels` channels from record to record. Nothing when the file cannot be opened or positioned.
std::optional<ChannelFileSurvey> SurveyChannelFile(std::string_view path, std::int64_t position, int channels,
                                                   int followedChannels = 0);

}  // namespace kovra
