#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/model.h"
#include "kv3/instructions/output_descriptor.h"
#include "platform/file.h"
#include "platform/messages.h"

namespace kovra::kv3 {

/// No more files are open at a time. The results are read once for each such pass.
inline constexpr std::size_t kFilesPerPass = 16;

struct OpenOutput {
    OutputDescriptor descriptor;
    std::string path;
    /// Written beside the file of `path`, which it takes the place of only once it is whole.
    std::unique_ptr<ReplacementFile> file;
};

/// The instructions of an output-instruction file, without comments and empty lines.
std::vector<std::string> ReadInstructionLines(File& file);
/// The instructions of a list of zero-terminated texts that ends with an empty one.
std::vector<std::string> SplitInstructionList(const char* list);

/// Follows the instructions of a run, pass by pass.
class InstructionReader {
public:
    /// Files go to the folder that is named like `basePath` until a line names another. `warn` hears of the lines that
    /// give no file.
    InstructionReader(std::vector<std::string> lines, const Model& model, std::string_view basePath, bool addExtremes,
                      MessageSink warn);

    /// Creates the files of the next pass; none when the instructions are used up.
    std::vector<OpenOutput> ReadOutputInstructions();
    const OutputSettings& Settings() const { return settings_; }

private:
    void SetSteps(std::string_view line);
    void SetFolder(std::string_view line);
    void AddOutput(std::string_view line, std::vector<OpenOutput>& outputs) const;

    const std::vector<std::string> lines_;
    std::size_t nextLine_ = 0;
    const Model& model_;
    const std::string projectFolder_;
    std::string folder_;
    OutputSettings settings_;
    MessageSink warn_;
};

}  // namespace kovra::kv3
