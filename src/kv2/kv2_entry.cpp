/*
 * Gives the module its entry point, which passes its arguments on to RunKv2 unchanged.
 */
#include <type_traits>

#include "formats/module_entries.h"
#include "kv2/kv2_object.h"

KOVRA_MODULE_ENTRY int KV2_entry(const char* runName, kovra::ReportMessage callback, kovra::ModelHeader* header,
                                 kovra::ModelBuffer* dataBlock, const kovra::MT_table* table, std::uint32_t options,
                                 const std::uint32_t* outputSteps) {
    return kovra::kv2::RunKv2(runName, callback, header, dataBlock, table, options, outputSteps);
}

// A signature that drifts from the declared entry type stops the build here, not at a call.
static_assert(std::is_same_v<decltype(&KV2_entry), kovra::Kv2Entry>);
