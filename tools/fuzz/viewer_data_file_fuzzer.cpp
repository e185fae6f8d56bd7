// A text data file as the viewer reads it: for a graph of each kind, and for the transforms of channels and of
// accelerations. The first byte chooses the kind of graph and its channels; the rest is the file.

#include <cstdlib>

#include "formats/viewer_settings.h"
#include "support/scratch_folder.h"
#include "support/viewer_graphs.h"
#include "viewer/data/message_list.h"
#include "viewer/data/text_data_file.h"
#include "viewer/transform/avd_transform.h"
#include "viewer/transform/data_transform.h"

namespace kovra::fuzz {
namespace {

class SilentList final : public viewer::MessageList {
public:
    void Clear() override {}
    void AddLine(std::string_view) override {}
    void Beep(ui::Sound) override {}
};

/// A graph of the file, of the kind and with the channels that `choice` gives.
void DrawGraph(const std::string& path, std::uint32_t channels, std::uint8_t choice) {
    viewer::Graph graph;
    viewer::InitGraphRecord(graph.record, '1', {0, 0, 1024, 728});
    constexpr GraphKind kKinds[]{GraphKind::TimeHistory, GraphKind::LoadStep, GraphKind::XyChart};
    graph.record.SetKind(kKinds[choice % 3]);
    graph.record.timeStep = 0.01F;
    graph.record.file1Path.Assign(path);
    graph.record.file2Path.Assign(path);
    graph.record.file1Channels = graph.record.file2Channels = channels;
    const std::uint32_t first = (choice >> 2) % 4 + 1;
    graph.record.yChannels.Assign(std::vector<std::uint32_t>{first, first + 1});
    graph.record.xChannels.Assign(std::vector<std::uint32_t>{1});
    DrawAndAnimate(graph);
}

/// The output interval of the channel transform. An input interval that the head states is shown to the user before
/// the transform runs; one of many times this one would have it write rows until the disk is full, as asked.
constexpr double kOutputInterval = 0.02;
constexpr double kMostRowsPerRecord = 1000;

void TransformChannels(const std::string& path) {
    SilentList messages;
    DataTransformState state;
    state.inputFile[0].Assign(path);
    state.outputFile.Assign(ScratchFolder::Get().PathOf("channels.txt"));
    state.intervalText[0].Assign("0.01");
    state.outputIntervalText.Assign(std::to_string(kOutputInterval));
    viewer::ScanInputFile(state, 0, messages);
    if (std::strtod(state.intervalText[0].Text().c_str(), nullptr) > kMostRowsPerRecord * kOutputInterval) return;
    if (viewer::ParseOutputChannels(state, {}, &messages)) {
        viewer::RunDataTransform(state, ScratchFolder::Get().Path(), messages);
    }
}

void IntegrateAccelerations(const std::string& path) {
    SilentList messages;
    AvdTransformState state;
    state.inputFile.Assign(path);
    state.outputFile.Assign(ScratchFolder::Get().PathOf("avd.txt"));
    state.intervalText.Assign("0.01");
    viewer::ScanInputFile(state, messages);
    viewer::RunAvdTransform(state, messages);
}

}  // namespace
}  // namespace kovra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kovra;
    if (size == 0) return 0;
    const std::string_view text = fuzz::AsText(data + 1, size - 1);
    const std::string path = fuzz::ScratchFolder::Get().Write("data.txt", text);
    const viewer::DataDescription description = viewer::DescriptionOf(text);
    const std::uint32_t channels = std::min(description.channels.value_or(2), kMaxFileChannels);
    fuzz::DrawGraph(path, channels, data[0]);
    fuzz::TransformChannels(path);
    fuzz::IntegrateAccelerations(path);
    return 0;
}
