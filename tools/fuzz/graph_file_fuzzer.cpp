// The viewer's graph file. Each record that is read is loaded and drawn over a data file of the scratch folder in
// place of the files that it names, for those could be anything on this machine.

#include "formats/graph_record.h"
#include "platform/file.h"
#include "support/scratch_folder.h"
#include "support/viewer_graphs.h"

namespace kovra::fuzz {
namespace {

/// Three channels: a time, a rise and a fall.
constexpr std::string_view kData =
    "Sample\n"
    "data channel 3\n"
    "0 0 5\n0.01 1 4\n0.02 2 3\n0.03 3 2\n0.04 4 1\n0.05 5 0\n";

}  // namespace
}  // namespace kovra::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kovra::fuzz::ScratchFolder::Get().Write("data.txt", kovra::fuzz::kData);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kovra;
    const fuzz::ScratchFolder& scratch = fuzz::ScratchFolder::Get();
    const std::string path = scratch.Write("graphs.VXG", fuzz::AsText(data, size));
    File file(path, File::Mode::Read);
    const auto records = ReadGraphRecords(file);
    if (!records) return 0;
    for (const GraphRecord& record : *records) {
        viewer::Graph graph;
        graph.record = record;
        graph.record.file1Path.Assign(scratch.PathOf("data.txt"));
        graph.record.file2Path.Assign(scratch.PathOf("data.txt"));
        fuzz::DrawAndAnimate(graph);
    }
    return 0;
}
