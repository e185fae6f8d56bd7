#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "formats/model_header.h"
#include "platform/file.h"
#include "shared/control/record_file.h"
#include "shared/units/unit_text.h"

// An input record file holds head lines of free text, and then numbers from the first line that begins with one.
// The analysis and the windows that name such files read the head alike, and look for the file in the same places.

namespace kovra {

/// What the head lines say.
struct InputFileHead {
    std::optional<UnitFactors> units;  ///< of the last unit line
    bool lacksLength = false;          ///< some unit line names no length unit
    bool lacksForce = false;
    float interval = 0;                      ///< 0 when no line gives it
    std::optional<RecordLine> intervalLine;  ///< the last line that gave or named the interval
    std::int32_t channels = 0;
    bool hasChannels = false;  ///< some line gives "data channel"
    float peakAcceleration = 0;
    std::optional<std::int32_t> dataPosition;  ///< none when the file ends before a line of numbers
};

/// Takes what one head line gives: "unit", "data sample" or "record frequency" n, "time interval", "data channel"
/// and "PA". A later line overrides an earlier one.
void ReadInputHeadLine(std::string_view line, const ModelHeader& header, InputFileHead& head);

/// Reads the head lines from the start of the file up to the first line of numbers, handing each to `onLine` too.
InputFileHead ReadInputHead(File& file, const ModelHeader& header,
                            const std::function<void(std::string_view)>& onLine = {});

/// Whether the path begins with a drive letter and a colon.
bool HasDrive(std::string_view path);

/// The first place at which a file of this name exists: the name as given when it is absolute, else the name behind
/// the project's folder, then in "C:\KOVRA\EQ\", then in "EQ\" of the current folder. The path found is absolute.
std::optional<std::string> LocateInputFile(std::string_view name, std::string_view projectPath);

}  // namespace kovra
