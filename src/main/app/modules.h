#pragma once

#include <string_view>

#include "main/app/kovra_app.h"

// The calls of the three modules, each of which returns when its run has ended: true for a normal end.

namespace kovra::app {

/// False, after telling the user, when a library or its entry is missing. Entries that are set stay.
[[nodiscard]] bool LoadModules(CKovraApp& app);

enum class Kv1Outcome {
    Completed,
    /// The data were prepared and stored, but KV1 warned of what keeps KV2 from running: the model is good to look
    /// at and to correct, but not to calculate.
    Incomplete,
    Failed,  ///< the binary data file, if any, is that of an earlier run
};

Kv1Outcome CallKv1(CKovraApp& app);
bool CallKv2(CKovraApp& app, const OutputStepList* outputSteps);
/// Writes the text results that the output-instruction file asks for.
bool CallKv3(CKovraApp& app);
/// Writes extraction files. Each line of the instructions ends in a zero.
bool CallKv3(CKovraApp& app, const std::string& instructions);

}  // namespace kovra::app
