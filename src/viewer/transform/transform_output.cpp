#include "viewer/transform/transform_output.h"

#include "viewer/data/text_data_file.h"

namespace kovra::viewer {

bool ScanInputHead(const StoredPath& inputFile, std::uint32_t& channels, NumberText& intervalText,
                   MessageList& messages) {
    const auto text = messages.Preview(inputFile.View());
    if (!text) return false;
    const DataDescription description = DescriptionOf(*text);
    // As in the dialog, no more than a record of the viewer holds: a head may state any number.
    const auto count = description.ChannelCount();
    if (count && *count <= kMaxFileChannels) channels = *count;
    if (description.timeStep) intervalText.Assign(description.timeStepText);
    return true;
}

}  // namespace kovra::viewer
