#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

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

}  // namespace kovra
