/*
 * Turns a typed list of channels into numbers and back again. Parsing looks for the next digit and
 * skips whatever stands before it, so no text is rejected; doubtful lists are reported by flags.
 * Formatting takes runs off the front of the list until it is empty.
 */
#include "viewer/data/channel_list.h"

#include <fmt/format.h>

#include "shared/text/characters.h"
#include "shared/text/number_scan.h"

namespace kovra::viewer {

namespace {

/// Takes the digits that the text begins with, and the blanks behind them.
std::int64_t TakeNumber(std::string_view& text) {
    // A number too large for 32 bits counts as 0, which the parser reports as out of range; its
    // digits are skipped all the same.
    const std::uint32_t number = ReadNumber<std::uint32_t>(text).value_or(0);
    text = SkipAnyOf(SkipAnyOf(text, kDigits), kBlanks);
    return number;
}

/// The number of entries, from the first on, that each differ from the one before by `step`.
std::size_t RunLength(std::span<const std::uint32_t> channels, std::int64_t step) {
    std::size_t length = 1;
    while (length < channels.size() && channels[length] == channels[length - 1] + step) ++length;
    return length;
}

}  // namespace

ParsedChannels ParseChannelList(std::string_view text, std::uint32_t fileChannels, std::size_t mostEntries,
                                RangeOrder order) {
    ParsedChannels list;
    for (std::size_t digit = 0; (digit = text.find_first_of(kDigits)) != std::string_view::npos;) {
        text.remove_prefix(digit);
        std::int64_t first = TakeNumber(text);
        std::int64_t last = first;
        if (IsOneOf(CharAt(text, 0), "~-")) {
            text = SkipAnyOf(text.substr(1), kBlanks);
            // Without a number behind the sign, as in "3~", the item is the single channel 3. In
            // "1-3-5" the second dash is a mere separator: 1, 2, 3, 5.
            if (IsDigit(CharAt(text, 0))) last = TakeNumber(text);
        }
        if (order == RangeOrder::Ascending && last < first) std::swap(first, last);
        list.outOfRange |= std::min(first, last) == 0 || std::max(first, last) > fileChannels;
        // Checked before the range is written out, so a huge one costs no memory. With room for 5
        // and 3 already listed, 7~8 fits and 7~9 does not.
        list.tooMany = list.channels.size() + std::abs(last - first) >= mostEntries;
        if (list.tooMany) break;
        const int step = last < first ? -1 : 1;
        // Numbers out of range are listed too; the caller has to look at the flag.
        for (std::int64_t channel = first; channel != last + step; channel += step) list.channels.push_back(channel);
    }
    return list;
}

std::string FormatChannelList(std::span<const std::uint32_t> channels, RangeOrder order) {
    std::string text;
    while (!channels.empty()) {
        std::size_t length = RunLength(channels, 1);
        // Falling runs are joined only where they are read back as written; in ascending order 7,
        // 6, 5 stays "7,6,5".
        if (length == 1 && order == RangeOrder::AsWritten) length = RunLength(channels, -1);
        text += fmt::format("{}{}", text.empty() ? "" : ",", channels[0]);
        if (length > 1) text += fmt::format("~{}", channels[length - 1]);
        channels = channels.subspan(length);
    }
    return text;
}

}  // namespace kovra::viewer
