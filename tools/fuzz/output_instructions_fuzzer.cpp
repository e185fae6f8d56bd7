// The output-instruction file, which KV3 follows over the results of an analysed model. The first byte chooses the
// model; the rest is the file.

#include <string>
#include <vector>

#include "formats/results/output_instructions.h"
#include "kv3/kv3_object.h"
#include "shared/text/characters.h"
#include "support/prepared_project.h"
#include "support/scratch_folder.h"

namespace kovra::fuzz {
namespace {

/// Those of the analyses, which every input finds as they were.
std::vector<std::string>& AnalysedFiles() {
    static std::vector<std::string> files;
    return files;
}

/// A line that names a folder outside the scratch folder would have files made anywhere on this machine.
bool StaysInScratchFolder(std::string_view text) {
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = InstructionText(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || ClassifyInstruction(line) != InstructionType::Folder) continue;
        if (IsOneOf(line[0], "/\\") || IsOneOf(CharAt(line, 2), "/\\") || line.find("..") != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace
}  // namespace kovra::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace kovra::fuzz;
    static_cast<void>(ResultProjects());
    AnalysedFiles() = ScratchFolder::Get().FileNames();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kovra;
    if (size == 0) return 0;
    const std::string_view text = fuzz::AsText(data + 1, size - 1);
    if (!fuzz::StaysInScratchFolder(text)) return -1;
    const std::vector<std::string>& projects = fuzz::ResultProjects();
    const std::string& basePath = projects[data[0] % projects.size()];
    fuzz::ScratchFolder::Get().Clear(fuzz::AnalysedFiles());
    fuzz::WriteProjectFile(basePath, ".OIF", text);
    static_cast<void>(kv3::RunOutput({.basePath = basePath, .mode = Kv3Mode::Text}));
    return 0;
}
