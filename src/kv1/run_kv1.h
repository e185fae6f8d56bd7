#pragma once

#include <string_view>

#include "formats/material_table.h"
#include "formats/model.h"
#include "platform/messages.h"

namespace kovra::kv1 {

/// Prepares a project: reads its source data file (".SDF", else ".DAT"), and writes its report (".TOF"), its message
/// file (".TMF") and its binary data file (".BDF").
///
/// Returns 0, or 9 when the data lack something that the analysis needs, or the number of the message that ended the
/// run. A run that ends early (which 9 may mean too) leaves the previous binary data file as it was; any other also
/// hands the new model to a caller that lends its `header` and `dataBlock`. A `table` is converted to the model's
/// units and takes its materials. Nothing is thrown.
int RunKv1(std::string_view basePath, const MessageSink& caller, ModelHeader* header = nullptr,
           ModelBuffer* dataBlock = nullptr, MT_table* table = nullptr);

}  // namespace kovra::kv1
