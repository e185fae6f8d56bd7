#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A list of channels as the user writes it: numbers between any other characters, and ranges "a~b" or "a-b".
namespace kovra::viewer {

enum class RangeOrder {
    Ascending,  ///< 5~3 is 3, 4, 5
    AsWritten,  ///< 5~3 is 5, 4, 3
};

struct ParsedChannels {
    std::vector<std::uint32_t> channels;
    bool tooMany = false;     ///< the list was cut before the item that did not fit
    bool outOfRange = false;  ///< a number is 0 or above the file's count
};

ParsedChannels ParseChannelList(std::string_view text, std::uint32_t fileChannels, std::size_t mostEntries,
                                RangeOrder order);

/// Runs of consecutive channels become ranges: "1~3,7~5,9".
std::string FormatChannelList(std::span<const std::uint32_t> channels, RangeOrder order);

}  // namespace kovra::viewer
