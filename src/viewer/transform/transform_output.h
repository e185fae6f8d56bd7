#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "formats/viewer_settings.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "viewer/data/message_list.h"

namespace kovra::viewer {

inline constexpr std::string_view kCannotOpenOutput = "Cannot open output file!";
inline constexpr std::string_view kWritingError = "Output file writing error!";

/// The output of a transform, emptied. It does not open when it is one of the inputs.
inline File OpenOutput(std::string_view path, std::initializer_list<std::string_view> inputs) {
    for (std::string_view input : inputs) {
        if (IsSameFile(path, input)) return {};
    }
    return {path, File::Mode::Create};
}

/// Shows the head of a named input file and takes from it the number of channels of a record, as far as a record
/// of the viewer holds them, and the time step. False when the file cannot be read.
bool ScanInputHead(const StoredPath& inputFile, std::uint32_t& channels, NumberText& intervalText,
                   MessageList& messages);

}  // namespace kovra::viewer
