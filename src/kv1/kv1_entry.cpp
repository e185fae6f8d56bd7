#include <type_traits>

#include "formats/module_entries.h"
#include "kv1/run_kv1.h"

KOVRA_MODULE_ENTRY int KV1_entry(const char* basePath, kovra::ReportMessage callback, kovra::ModelHeader* header,
                                 kovra::ModelBuffer* dataBlock, kovra::MT_table* table) {
    // Without a header the run is self-contained, whatever else the caller passes.
    return kovra::kv1::RunKv1(basePath ? basePath : "", kovra::SinkTo(callback), header, dataBlock,
                              header ? table : nullptr);
}

static_assert(std::is_same_v<decltype(&KV1_entry), kovra::Kv1Entry>);
