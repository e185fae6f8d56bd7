#pragma once

#include <cstdint>
#include <string_view>

#include "platform/messages.h"

// The one function that each of the three modules exports. Each does a whole run and returns the number of the
// message that ended it, 0 for success. With a null header a module reads all it needs from the project's files.
namespace kovra {

struct ModelHeader;
struct ModelBuffer;
struct MT_table;

/// Source data file to binary data file.
using Kv1Entry = int (*)(const char* basePath, ReportMessage callback, ModelHeader* header, ModelBuffer* dataBlock,
                         MT_table* table);

/// The analysis of one event. `options` is a word of `Kv2Options`; `outputSteps` is null or six step numbers.
using Kv2Entry = int (*)(const char* runName, ReportMessage callback, ModelHeader* header, ModelBuffer* dataBlock,
                         const MT_table* table, std::uint32_t options, const std::uint32_t* outputSteps);

/// Binary results to text result files (`mode` 'T') or to extraction files for the graphs ('B'). `instructions` is
/// null, or a list of texts ended by an empty one that stands in for the output-instruction file.
using Kv3Entry = int (*)(const char* runName, ReportMessage callback, const ModelHeader* header,
                         const ModelBuffer* dataBlock, const char* instructions, int mode);

struct ModuleName {
    std::string_view file;
    std::string_view entry;
};

inline constexpr ModuleName kKv1Module{"KV1.DLL", "KV1_entry"};
inline constexpr ModuleName kKv2Module{"KV2.DLL", "KV2_entry"};
inline constexpr ModuleName kKv3Module{"KV3.DLL", "KV3_entry"};

}  // namespace kovra

/// Marks the definition of a module's entry.
#define KOVRA_MODULE_ENTRY extern "C" [[gnu::visibility("default")]]
