/*
 * Loads and stores the viewer's settings block, a graph count and the graph records, in the same
 * order both ways. Reading forces the numbers of the two transform dialogs and the animation
 * interval into range, while writing stores what it is given unchanged.
 */
#include "formats/viewer_settings.h"

#include <cmath>

namespace kovra {

namespace {

void HoldToRanges(DataTransformState& state) {
    for (std::uint32_t& channels : state.channels) channels = std::clamp(channels, 1U, kMaxFileChannels);
    for (std::uint32_t& count : state.headCount) count = std::min(count, kMaxHeadNumbers);
    // Infinities and NaN become 1; zero and negative scales pass.
    for (float& scale : state.scale) scale = std::isfinite(scale) ? scale : 1;
    state.decimals = std::min(state.decimals, kMaxOutputDecimals);
}

void HoldToRanges(AvdTransformState& state) {
    state.channels = std::clamp(state.channels, 1U, kMaxFileChannels);
    // Needs the clamped channel count as its bound: with 4 channels a stored 7 becomes 4, and 0
    // stays 0.
    state.accelerationChannel = std::min(state.accelerationChannel, state.channels);
    state.headDataCount = std::min(state.headDataCount, kMaxHeadNumbers);
    state.decimals = std::min(state.decimals, kMaxOutputDecimals);
    // The comparison is false for NaN too, so NaN and negatives become 0; 0.4 becomes 0.25.
    state.filterFrequency = state.filterFrequency > 0 ? std::min(state.filterFrequency, kMaxFilterFrequency) : 0;
}

}  // namespace

ViewerSettingsFile ReadViewerSettings(File& file) {
    constexpr std::uint32_t kLeastInterval = 5;
    ViewerSettingsFile result;
    std::uint32_t count = 0;
    if (!file.ReadRecord(result.settings) || !file.ReadRecord(count)) return {};
    ViewerSettings& settings = result.settings;
    settings.animInterval = std::clamp(settings.animInterval, kLeastInterval, kMaxAnimationInterval);
    HoldToRanges(settings.dataTransformState);
    HoldToRanges(settings.avdTransformState);

    GraphRecord record;
    // The limit counts records read, so an invalid one uses up a place.
    for (std::size_t i = 0; i < std::min<std::size_t>(count, kMaxGraphs) && file.ReadRecord(record); ++i) {
        if (IsValidGraphRecord(record)) result.graphs.push_back(record);
    }
    return result;
}

void WriteViewerSettings(File& file, const ViewerSettings& settings, std::span<const GraphRecord> graphs) {
    file.WriteRecord(settings);
    file.WriteRecord(static_cast<std::uint32_t>(graphs.size()));
    file.WriteRecords(graphs);
}

}  // namespace kovra
