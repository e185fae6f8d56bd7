// material_table FOLDER
// Writes the default material table, the one that the program falls back on, into FOLDER/Kovra_Material.TBL: the
// table that a new working folder starts with.

#include <fmt/format.h>

#include <cstdio>
#include <string>

#include "formats/material_table_file.h"
#include "platform/file.h"

namespace {

// Exit statuses: the values of sysexits.h.
constexpr int kUsageError = 64;
constexpr int kCannotCreate = 73;

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: material_table FOLDER\n", stderr);
        return kUsageError;
    }
    const std::string path = fmt::format("{}/{}", argv[1], kovra::kMaterialTableFile);
    if (!kovra::ReplaceWholeFile(path, kovra::EncodeMaterialTable(kovra::DefaultMaterialTable()))) {
        fmt::print(stderr, "{} cannot be written\n", path);
        return kCannotCreate;
    }
    return 0;
}
