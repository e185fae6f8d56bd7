// The source data file through KV1 and, when KV1 accepts it, a few steps of KV2.

#include <array>

#include "formats/data_file.h"
#include "kv1/run_kv1.h"
#include "kv2/kv2_object.h"
#include "shared/control/event_opening.h"
#include "support/prepared_project.h"
#include "support/scratch_folder.h"

namespace kovra::fuzz {
namespace {

constexpr int kStepsPerRun = 5;
/// The records that the seeds name.
constexpr std::array<std::string_view, 3> kRecords{"ground_x.txt", "ground_y.txt", "ld.txt"};

// Runs KV2 on the data file of that name for a few steps. Its result is dropped, so an analysis
// that ends in an error is an ordinary outcome.
void Analyse(const std::string& runName) {
    StepLimit limit(kStepsPerRun);
    const HostInstallation installation(limit);
    static_cast<void>(kv2::RunKv2(runName.c_str(), nullptr, nullptr, nullptr, nullptr, 0, nullptr));
}

}  // namespace
}  // namespace kovra::fuzz

// The models are copied once per process, and their records then serve every input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kovra::fuzz::CopyModel("eccentric_building");
    kovra::fuzz::CopyModel("external_loading");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kovra;
    const fuzz::ScratchFolder& scratch = fuzz::ScratchFolder::Get();
    // Clears what the previous input left, such as its P_E1 files, while sparing the records,
    // which are not copied again.
    scratch.Clear(fuzz::kRecords);
    scratch.Write("P.DAT", fuzz::AsText(data, size));
    const std::string basePath = scratch.PathOf("P");

    if (kv1::RunKv1(basePath, [](std::string_view) {}) != 0) return 0;
    ModelHeader header;
    if (!ReadDataFileHeader(DataFilePath(basePath), header)) return 0;
    if (!header.IsMultiEvent()) {
        fuzz::Analyse(basePath);
    } else if (Model event; OpenEventFile(basePath, 1, event)) {
        fuzz::Analyse(basePath + "_E1");
    }
    return 0;
}
