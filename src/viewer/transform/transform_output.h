#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/file.h"
#include "platform/paths.h"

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

}  // namespace kovra::viewer
