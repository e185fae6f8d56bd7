/*
 * Builds analysed projects in the scratch folder for targets to work on. A model's files are
 * copied in, its output instructions are written, and kv1 and then kv2 run on the base path, which
 * is the folder plus the model's name without an extension. Callers keep that path, and single
 * files of the project can be replaced through it afterwards.
 */
#include "support/prepared_project.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "kv1/run_kv1.h"
#include "kv2/kv2_object.h"
#include "support/scratch_folder.h"

namespace kovra::fuzz {

const std::string_view kEveryOutput =
    "Add extreme result\n"
    "R_Node.KV3/Ndvarfu\n"
    "R_Supernode.KV3/Rdvarfu\n"
    "R_Floor.KV3/Ffmdavtz\n"
    "R_Story.KV3/Qqbfdsrmxnz\n"
    "R_Component.KV3/Vc\n"
    "R_Eccentricity.KV3/Esq\n"
    "R_Mode.KV3/Mt\n"
    "R_Shape.KV3/Mn\n"
    "R_Beam.KV3/Bfduqe\n"
    "R_Column.KV3/Cfduqeabs\n"
    "R_Wall.KV3/Wfduqebt\n"
    "R_Shear.KV3/Zfdume\n"
    "R_Link.KV3/Lfdue\n"
    "R_Cable.KV3/Afdue\n"
    "R_Spring.KV3/Sfdue\n"
    "R_Isolator.KV3/Ifdues\n"
    "R_Damper.KV3/D\n"
    "R_Toggle.KV3/Tcn\n"
    "R_Panel.KV3/Pfdue\n"
    "R_Damage.KV3/X\n"
    "R_Energy.KV3/Y\n";

std::string CopyModel(std::string_view model) {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(KOVRA_FUZZ_MODELS) / model;
    for (const auto& entry : fs::directory_iterator(source)) {
        // Overwriting lets a model be prepared again over its earlier copy.
        fs::copy_file(entry.path(), ScratchFolder::Get().PathOf(entry.path().filename().string()),
                      fs::copy_options::overwrite_existing);
    }
    return ScratchFolder::Get().PathOf(model);
}

std::string PrepareProject(std::string_view model) {
    const std::string basePath = CopyModel(model);
    // Written after the copy, so that it replaces a file of that name that the model brings along.
    ScratchFolder::Get().Write(std::string(model) + ".OIF", kEveryOutput);
    const MessageSink silent = [](std::string_view) {};
    int code = kv1::RunKv1(basePath, silent);
    // Runs only when kv1 returned 0, so `code` holds the message of the first module that failed.
    if (code == 0) code = kv2::RunKv2(basePath.c_str(), nullptr, nullptr, nullptr, nullptr, 0, nullptr);
    if (code != 0) {
        std::fprintf(stderr, "The model %s does not run: message %d\n", basePath.c_str(), code);
        std::abort();
    }
    return basePath;
}

const std::vector<std::string>& ResultProjects() {
    // Later calls return the same paths without preparing anything, even if the folder has been
    // cleared since.
    static const std::vector<std::string> basePaths = [] {
        std::vector<std::string> paths;
        for (const std::string_view model : kResultModels) paths.push_back(PrepareProject(model));
        return paths;
    }();
    return basePaths;
}

void WriteProjectFile(const std::string& basePath, std::string_view extension, std::string_view bytes) {
    const ScratchFolder& scratch = ScratchFolder::Get();
    // Write() puts the folder in front again, so it is cut off here: a base path of folder plus
    // "joint_panel" with ".BRF" gives "joint_panel.BRF". The base path must begin with the scratch
    // folder's path.
    scratch.Write(basePath.substr(scratch.Path().size()) + std::string(extension), bytes);
}

}  // namespace kovra::fuzz
