/*
 * Reads a file's numbers one after another, counts the complete records and notes whether a
 * followed channel both rises and falls.
 */
#include "shared/control/channel_file.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/file.h"
#include "shared/text/characters.h"
#include "shared/text/number_scan.h"

namespace kovra {
namespace {

/// Loading starts from zero, so the first value of a channel counts as a rise or a fall too.
struct Trend {
    double last = 0;
    bool rose = false;
    bool fell = false;

    /// Returns whether the channel has now done both.
    bool Follow(double value) {
        rose |= value > last;
        fell |= value < last;
        last = value;
        return rose && fell;
    }
};

}  // namespace

std::optional<ChannelFileSurvey> SurveyChannelFile(std::string_view path, std::int64_t position, int channels,
                                                   int followedChannels) {
    constexpr std::string_view kWhiteSpace = " \t\r\f\v";
    File file(path, File::Mode::Read);
    if (!file.Seek(position)) return std::nullopt;
    ChannelFileSurvey survey;
    // Returns before the remainder by `channels` is taken; with no records, the survey is not
    // usable.
    if (channels <= 0) return survey;
    std::vector<Trend> trends(std::clamp(followedChannels, 0, channels));
    // Carried over from line to line, so a record may span lines: with 3 channels, 7 values give 2
    // records and leave this at 1, inside a third.
    int channel = 0;
    for (std::string line; file.ReadLine(line);) {
        for (std::string_view rest = SkipAnyOf(line, kWhiteSpace); !rest.empty();) {
            const auto number = ScanDouble(rest);
            survey.hasNonNumber = !number;
            // Stops with the records completed so far; `endsInsideRecord` stays false even within
            // a record.
            if (!number) return survey;
            if (channel < std::ssize(trends)) survey.risesAndFalls |= trends[channel].Follow(number->value);
            channel = (channel + 1) % channels;
            survey.records += channel == 0;
            rest = SkipAnyOf(number->rest, kWhiteSpace);
        }
    }
    survey.endsInsideRecord = channel != 0;
    return survey;
}

}  // namespace kovra
