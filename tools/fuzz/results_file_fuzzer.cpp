// The binary results file, read by KV3 for the text result files and for the extraction files of the graphs. The
// first byte chooses the model and the form; the rest is the file.

#include <algorithm>
#include <vector>

#include "kv3/kv3_object.h"
#include "support/prepared_project.h"
#include "support/scratch_folder.h"

namespace kovra::fuzz {
namespace {

/// The instructions, as the main program hands them over: texts ended by an empty one.
std::string InstructionList() {
    std::string list(kEveryOutput);
    std::ranges::replace(list, '\n', '\0');
    return list + '\0';
}

}  // namespace
}  // namespace kovra::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static_cast<void>(kovra::fuzz::ResultProjects());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kovra;
    if (size == 0) return 0;
    const std::vector<std::string>& projects = fuzz::ResultProjects();
    const std::string& basePath = projects[data[0] % projects.size()];
    fuzz::WriteProjectFile(basePath, ".BRF", fuzz::AsText(data + 1, size - 1));
    static const std::string list = fuzz::InstructionList();
    const bool binary = (data[0] & 0x10) != 0;
    static_cast<void>(kv3::RunOutput({.basePath = basePath,
                                      .instructions = binary ? list.c_str() : nullptr,
                                      .mode = binary ? Kv3Mode::Binary : Kv3Mode::Text}));
    return 0;
}
