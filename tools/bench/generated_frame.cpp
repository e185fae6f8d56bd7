// generated_frame FLOORS X_FRAMES Y_FRAMES FILE.DAT
// Writes the source data file of the frame that File New generates with these numbers, for timing whole runs of
// kvrun on it. The file carries its own materials. Run it in the folder that holds the ground motions (EQ/), as the
// generator looks for them there.

#include <fmt/format.h>

#include <cstdlib>
#include <string>

#include "formats/material_table_file.h"
#include "main/model/frame_generator.h"
#include "main/source_writer/source_writer.h"
#include "platform/file.h"
#include "shared/units/unit_conversion.h"

int main(int argc, char** argv) {
    using namespace kovra;
    if (argc != 5) {
        fmt::print(stderr, "usage: generated_frame FLOORS X_FRAMES Y_FRAMES FILE.DAT\n");
        return 64;
    }
    GeneratorParams params;
    params.floors = static_cast<std::uint32_t>(std::atoi(argv[1]));
    params.xFrames = static_cast<std::uint32_t>(std::atoi(argv[2]));
    params.yFrames = static_cast<std::uint32_t>(std::atoi(argv[3]));
    params.units = app::kFrameModelUnits;
    const MessageSink print = [](std::string_view text) { fmt::print("{}", text); };
    MT_table table = DefaultMaterialTable();
    ConvertMaterialTableUnits(table, table.head.units, app::kFrameModelUnits);
    Model model;
    if (!app::BuildFrameModel(params, table, model, print)) return 1;
    // kvrun has no shared material table, so the file carries the materials that the frame's sections name.
    model.header.statusWord.Set(StatusFlag::MaterialPart);
    const auto text = app::ComposeSourceData({.model = model, .table = table, .messages = print});
    if (!text) return 1;
    File file(argv[4], File::Mode::Create);
    return file.IsOpen() && file.WriteText(*text) && file.Close() ? 0 : 1;
}
