#include "support/files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kovra::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() : path_((fs::temp_directory_path() / "kovra-XXXXXX").string()) {
    if (!mkdtemp(path_.data())) throw std::runtime_error("cannot create " + path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempFolder::Path(std::string_view name) const {
    return (fs::path(path_) / name).string();
}

std::string TempFolder::Write(std::string_view name, std::string_view content) const {
    const fs::path path = Path(name);
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
}

std::string TempFolder::Read(std::string_view name) const {
    std::ostringstream content;
    content << std::ifstream(Path(name), std::ios::binary).rdbuf();
    return content.str();
}

bool TempFolder::Has(std::string_view name) const {
    return fs::exists(Path(name));
}

std::string SourcePath(std::string_view relative) {
    return (fs::path(KOVRA_SOURCE_DIR) / relative).string();
}

std::string BinFolder() {
    return KOVRA_BIN_DIR;
}

}  // namespace kovra::test
