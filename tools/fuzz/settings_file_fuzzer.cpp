// The settings files of the main program and of the viewer. What is read must come back whole when written again.

#include <cstdio>
#include <cstdlib>

#include "formats/app_settings.h"
#include "formats/viewer_settings.h"
#include "platform/file.h"
#include "support/scratch_folder.h"

namespace kovra::fuzz {
namespace {

// Aborting makes the fuzzer record the input as a failure, and unlike assert it also works in
// builds with NDEBUG.
void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Bytes that do not decode are simply passed over. For the others the two encodings are compared,
// not the input with its encoding, so an input may differ from its written form, but that form
// must reproduce itself exactly.
void CheckMainSettings(std::string_view bytes) {
    const std::optional<SettingsFile> read = DecodeSettings(bytes);
    if (!read) return;
    const std::string written = EncodeSettings(*read);
    const std::optional<SettingsFile> again = DecodeSettings(written);
    Require(again.has_value(), "Settings that were read cannot be read again once written");
    Require(EncodeSettings(*again) == written, "Settings change when they are written and read again");
}

void CheckViewerSettings(std::string_view bytes) {
    const std::string path = ScratchFolder::Get().Write("Viewer.INI", bytes);
    ViewerSettingsFile read;
    {
        // The inner scope ends this reader before the same path is created anew below.
        File file(path, File::Mode::Read);
        read = ReadViewerSettings(file);
    }
    {
        File file(path, File::Mode::Create);
        WriteViewerSettings(file, read.settings, read.graphs);
        // Closed explicitly so that the result can be checked, since buffered data may fail to
        // reach the disk only at this point.
        Require(file.Close(), "The viewer's settings cannot be written");
    }
    File file(path, File::Mode::Read);
    const ViewerSettingsFile again = ReadViewerSettings(file);
    // Only the number of graphs is compared; a change inside a graph or in the other settings
    // would pass here.
    Require(again.graphs.size() == read.graphs.size(), "Graphs of the viewer's settings are lost when written");
}

}  // namespace
}  // namespace kovra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = kovra::fuzz::AsText(data, size);
    kovra::fuzz::CheckMainSettings(bytes);
    kovra::fuzz::CheckViewerSettings(bytes);
    return 0;
}
