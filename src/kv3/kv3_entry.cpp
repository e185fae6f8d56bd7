/*
 * Receives the plain C arguments of the module and packs them into one request for RunOutput,
 * turning a null run name into an empty one, which ends the run as Failed.
 */
#include <type_traits>

#include "formats/module_entries.h"
#include "kv3/kv3_object.h"

KOVRA_MODULE_ENTRY int KV3_entry(const char* runName, kovra::ReportMessage callback, const kovra::ModelHeader* header,
                                 const kovra::ModelBuffer* dataBlock, const char* instructions, int mode) {
    return kovra::kv3::RunOutput({runName ? runName : "", kovra::SinkTo(callback), header, dataBlock, instructions,
                                  kovra::Flags<kovra::Kv3Mode>::FromWord(static_cast<std::uint8_t>(mode))});
}

static_assert(std::is_same_v<decltype(&KV3_entry), kovra::Kv3Entry>);
