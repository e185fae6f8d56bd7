#pragma once

#include <string_view>

#include "formats/model.h"
#include "formats/results/output_instructions.h"
#include "platform/messages.h"

namespace kovra::kv3 {

struct Kv3Request {
    std::string_view basePath{};
    MessageSink callback = SinkTo(nullptr);
    /// Both or neither: a model to use in place of that of the binary data file. It is not changed.
    const ModelHeader* header = nullptr;
    const DataBlock* dataBlock = nullptr;
    /// Zero-terminated lines and an empty one, which take the place of the output-instruction file and make the run
    /// silent; or, with `Kv3Mode::AlternateFile`, a path.
    const char* instructions = nullptr;
    Flags<Kv3Mode> mode = Kv3Mode::Text;
};

/// Writes the files that the instructions ask for, and returns the number of the message that ends the run.
int RunOutput(const Kv3Request& request);

}  // namespace kovra::kv3
