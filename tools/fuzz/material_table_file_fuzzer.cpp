// The material table file. What is read must come back whole when written again.

#include <cstdio>
#include <cstdlib>

#include "formats/material_table_file.h"
#include "support/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kovra;
    MT_table table = DefaultMaterialTable();
    if (!DecodeMaterialTable(fuzz::AsText(data, size), table)) return 0;
    const std::string written = EncodeMaterialTable(table);
    MT_table again;
    if (!DecodeMaterialTable(written, again) || EncodeMaterialTable(again) != written) {
        std::fputs("A material table that was read does not come back whole when written\n", stderr);
        std::abort();
    }
    return 0;
}
