#pragma once

#include <memory>

#include "kv3/channels/channel.h"
#include "platform/file.h"

namespace kovra::kv3 {

/// Fills one output file, whose head it has written on being made. The file remembers a write that fails.
class OutputWriter {
public:
    virtual ~OutputWriter() = default;

    /// Adds the record at hand, which is one that the output takes.
    virtual void WriteRecord() = 0;
    /// Completes the file, which its owner then puts in place. False when anything was lost.
    [[nodiscard]] virtual bool Finish() = 0;
};

std::unique_ptr<OutputWriter> MakeTextWriter(const OutputContext& context, File& file);
/// Without `completesHead` the kind word and the record count stay 0.
std::unique_ptr<OutputWriter> MakeExtractionWriter(const OutputContext& context, File& file, bool completesHead);

}  // namespace kovra::kv3
