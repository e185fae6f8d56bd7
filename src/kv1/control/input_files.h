#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kv1/source/stage_context.h"

// An input record file holds head lines of free text, and then numbers from the first line that begins with one.

namespace kovra::kv1 {

/// Looks for a relative name in the project's folder, then in "C:\KOVRA\EQ\", then in "EQ\", and replaces it by the
/// full path. Warns, and leaves the name as it is, when no readable file is found.
bool FindInputFile(std::string& name, std::string_view projectPath, MessageLog& log);

/// Static external loading: reports the head of the LD file, and keeps its units, its channel count and the position
/// of its data in the header. `StatusFlag::LdFile` says whether the file can be used.
void ReadLdInput(const StageContext& context);

/// Refuses the record at `path`, with message 41 naming the file and the line, when its data from `position` on hold
/// something else than numbers: the analysis does not start. True when every value can be read, or the file cannot
/// be read at all.
bool CheckRecordData(const StageContext& context, const std::string& path, std::int32_t position);

/// The same for one file of a time history analysis; the position of a ground motion is that of the start time.
/// Returns the time interval of the file, or nothing when none is named or it cannot be used.
std::optional<float> ReadInputFileHeader(const StageContext& context, InputFile kind);

}  // namespace kovra::kv1
