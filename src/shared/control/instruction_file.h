#pragma once

#include <string>

#include "formats/results/output_instructions.h"
#include "platform/paths.h"
#include "shared/text/path_parts.h"

namespace kovra {

/// Whether the project has an output-instruction file of its own, or its folder a common one.
inline bool HasOutputInstructions(std::string_view basePath) {
    return FileExists(std::string(basePath).append(kInstructionFileExtension)) ||
           FileExists(std::string(FolderPart(basePath)).append(kCommonInstructionFile));
}

}  // namespace kovra
