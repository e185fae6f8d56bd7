// An input record file (a ground motion or a load history), read by KV1 to place its start and by KV2 from step to
// step. The first byte chooses the model that names it; the rest is the file.

#include <array>
#include <string>
#include <vector>

#include "kv1/run_kv1.h"
#include "kv2/kv2_object.h"
#include "support/prepared_project.h"
#include "support/scratch_folder.h"

namespace kovra::fuzz {
namespace {

constexpr int kStepsPerRun = 20;

struct RecordModel {
    std::string_view model;
    std::string_view record;
};

/// A dynamic analysis, an external loading and a pseudo-dynamic analysis.
constexpr std::array<RecordModel, 3> kModels{{
    {"bilinear_oscillator", "ground_x.txt"},
    {"external_loading", "ld.txt"},
    {"pseudo_dynamic_record", "ground_x.txt"},
}};

std::vector<std::string>& ModelFiles() {
    static std::vector<std::string> files;
    return files;
}

}  // namespace
}  // namespace kovra::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace kovra::fuzz;
    for (const RecordModel& model : kModels) CopyModel(model.model);
    ModelFiles() = ScratchFolder::Get().FileNames();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kovra;
    if (size == 0) return 0;
    const fuzz::RecordModel& model = fuzz::kModels[data[0] % fuzz::kModels.size()];
    const fuzz::ScratchFolder& scratch = fuzz::ScratchFolder::Get();
    scratch.Clear(fuzz::ModelFiles());
    scratch.Write(model.record, fuzz::AsText(data + 1, size - 1));

    const std::string basePath = scratch.PathOf(model.model);
    if (kv1::RunKv1(basePath, [](std::string_view) {}) != 0) return 0;
    fuzz::StepLimit limit(fuzz::kStepsPerRun);
    const HostInstallation installation(limit);
    static_cast<void>(kv2::RunKv2(basePath.c_str(), nullptr, nullptr, nullptr, nullptr, 0, nullptr));
    return 0;
}
