// The text results as the graph viewer reads them: the heads give the numbers of a row and the time between rows.

#include <gmock/gmock.h>

#include "formats/data_file.h"
#include "kv2/kv2_object.h"
#include "output_project.h"
#include "viewer/data/text_data_file.h"

namespace kovra::kv3 {
namespace {

class ViewedResults : public testing::Test, protected OutputProject {
protected:
    // Unlike the numbered records elsewhere, these results come from a real KV2 run, so the step
    // count and time step are those of the analysis.
    void SetUp() override {
        PrepareBuilding(*this);
        ASSERT_EQ(kv2::Kv2Object({.basePath = basePath}).Run(), kv2::Kv2Message{});
        ASSERT_TRUE(ReadDataFile(DataFilePath(basePath), model));
    }
};

TEST_F(ViewedResults, HeadsCountTheCellsOfEveryRow) {
    // Nodes, supernodes, floors, stories, energies.
    for (const char* line : {"Nd", "Ndva 5~8", "Rdva", "Ffmd", "Qqdsz", "Y"}) {
        const Lines text = Text(line);
        const std::string path = folder.Path("P/T");
        const auto head = ReadWholeFile(path);
        ASSERT_TRUE(head) << line;
        const viewer::DataDescription description = viewer::DescriptionOf(*head);
        // The cells are counted in the last row itself, step number included, and so check the
        // head independently.
        const auto cells = static_cast<std::uint32_t>(Split(text.back(), ',').size());
        EXPECT_EQ(description.ChannelCount(), cells) << line;
        EXPECT_TRUE(description.BeginsWithStepNumber()) << line;
        // The asserts come before each access to an optional or a vector element, so a wrong head
        // fails the test instead of reading what is not there.
        ASSERT_TRUE(description.timeStep) << line;
        EXPECT_NEAR(*description.timeStep, 0.02, 1e-7) << line;

        // Rows of steps 0 to 10 of the computation step of 0.02 s over 0.2 s.
        const viewer::ChannelData data = viewer::ReadDataChannels(path, cells, std::vector<std::uint32_t>{1, cells});
        EXPECT_EQ(data.fault, viewer::DataFault::None) << line;
        ASSERT_EQ(data.recordCount, 11U) << line;
        ASSERT_EQ(data.columns.size(), 2U) << line;
        ASSERT_EQ(data.columns[0].size(), 11U) << line;
        ASSERT_EQ(data.columns[1].size(), 11U) << line;
        EXPECT_EQ(data.columns[0].back(), 10) << line;
        EXPECT_EQ(data.columns[1].back(), Cells(text.back()).back()) << line;
    }
}

TEST_F(ViewedResults, TheRowsOfTheExtremesAreNoRecords) {
    const Lines text = Text("Ndva 5~8", "Add extreme results");
    // Makes sure that the text does end with a row of extremes, without which the count below
    // would prove nothing.
    ASSERT_TRUE(text.back().starts_with("Min,"));
    const std::string path = folder.Path("P/T");
    const auto channels = viewer::DescriptionOf(*ReadWholeFile(path)).ChannelCount();
    ASSERT_TRUE(channels);
    const viewer::ChannelData data = viewer::ReadDataChannels(path, *channels, std::vector<std::uint32_t>{1});
    EXPECT_EQ(data.fault, viewer::DataFault::None);
    // The extreme rows have as many cells as the steps but begin with a word. They must end the
    // reading without a fault and not raise the count above 11.
    EXPECT_EQ(data.recordCount, 11U);
}

}  // namespace
}  // namespace kovra::kv3
