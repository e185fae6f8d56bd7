#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/model_header.h"
#include "platform/file.h"

// Positions in an input record file: some lines of head, then numbers. The header keeps them in 32 bits, and a
// position beyond that is none.

namespace kovra {

/// The start of the first line, from the file's position on, that begins with a number.
std::optional<std::int32_t> FindFirstDataLine(File& file);

/// Where the value for the header's start time lies, in a ground motion whose values begin at `dataPosition` and
/// follow one another at `interval`. When the values end earlier, the position behind the last.
std::optional<std::int32_t> FindRecordStart(File& file, std::int32_t dataPosition, const ModelHeader& header,
                                            float interval);

struct GroundRecord {
    std::int32_t firstPosition{};  ///< of the value at the header's start time
    std::vector<float> samples;    ///< as the file gives them, unscaled
};

/// The first `count` values of a ground motion from the header's start time on, fewer where the file ends. Nothing
/// when the file can't be read or has no line of numbers.
std::optional<GroundRecord> ReadGroundRecord(std::string_view path, const ModelHeader& header, float interval,
                                             std::int64_t count);

/// A line of an input record file, to name in a message.
struct RecordLine {
    std::int64_t line{};  ///< counted from 1 at the start of the file
    std::string text;     ///< the line as it stands, cut to a readable length
};

/// The first line, from `position` to the end of the text, with a value that is not a whole, finite number that
/// single precision can hold, or with anything else between the values than blanks, tabs and line ends. Nothing when
/// every value can be used.
std::optional<RecordLine> FindRecordFault(std::string_view text, std::size_t position);

}  // namespace kovra
