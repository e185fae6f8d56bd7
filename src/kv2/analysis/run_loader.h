#pragma once

#include <string>

#include "formats/data_file.h"
#include "kv2/state/run_log.h"

// Reading the binary data files of a run. Failures are thrown as `RunError`.

namespace kovra::kv2 {

/// A file that cannot be opened is named to the callback; one that is not as it should be is `IncorrectDataFile`.
void RequireRead(const DataFileResult& result, const std::string& path, const RunLog& log);

/// Reads the run's own file, and checks all that the analysis relies on. A caller's header takes the place of the
/// file's.
void ReadRunModel(const std::string& path, const ModelHeader* callerHeader, Model& model, const RunLog& log);

}  // namespace kovra::kv2
