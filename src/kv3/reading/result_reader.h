#pragma once

#include <cstdint>
#include <vector>

#include "kv3/instructions/output_descriptor.h"
#include "kv3/reading/step_values.h"
#include "platform/file.h"

namespace kovra::kv3 {

/// One pass through the binary results file.
class ResultReader {
public:
    /// `outputs` say which records, and which parts of them, are needed.
    ResultReader(File& file, Results& results, const OutputSettings& settings,
                 std::vector<const OutputDescriptor*> outputs);

    /// Reads the next record that an output takes into the results. False at the end of the file, at a record of an
    /// unknown kind and at one that is cut short. Throws `std::length_error` when the model contradicts its own counts.
    bool ReadResultStep();
    /// Whether bytes that the file has could not be read.
    bool Failed() const { return failed_; }

private:
    bool IsWanted(const ResultRecordHead& head) const;
    bool Read(std::int64_t offset, std::span<std::byte> bytes);
    void Store(ResultRecord& record);
    void TurnStories(ResultRecord& record);
    void StoreNodes(ResultRecord& record);
    void StoreModes(ResultRecord& record);

    File& file_;
    Results& results_;
    const OutputSettings settings_;
    const std::vector<const OutputDescriptor*> outputs_;
    const std::int64_t fileSize_;
    std::int64_t nextRecord_ = 0;
    bool failed_ = false;
    bool needsNodes_ = false;
    bool needsMembers_ = false;
};

}  // namespace kovra::kv3
