/*
 * Runs a dynamic analysis of a small building, extracts result histories to files and reads them
 * back, checking record counts, value positions and the balance of forces. Other tests damage
 * those files and expect the readers to refuse them. The fixture does a full calculation before
 * each of its tests, and an extraction has to be requested before its file can be read. The model
 * of that run is passed to the readers, since they judge a file by it. The last test needs no run:
 * it reads ground motion samples from a text file.
 */
#include "main/results/graph_results.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "formats/results/extraction_file.h"
#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/extraction.h"
#include "main_support/test_app.h"
#include "platform/file.h"
#include "shared/control/record_file.h"

namespace kovra::test {
namespace {

using app::Extraction;
using kv1::test::With;

/// The grid building of three stories, shaken along X and Y for 0.05 s in steps of 0.01 s.
std::string DynamicBuilding() {
    // The end time of 0.05 s over a record interval of 0.01 s, with two computation steps an
    // interval, gives 0.05 / 0.01 * 2 = 10 steps. Tests below rely on that number. Both directions
    // name the file that SetUp writes.
    std::string source = With(kv1::test::kGridBuilding, "pushover analysis",
                              "dynamic analysis\noutput support reactions\noutput unbalanced forces\n"
                              "output all node displacement acceleration velocity\noutput all elements\n"
                              "output step interval 1\ngravity acceleration = 10\n"
                              "//Dynamic event\nend time at 0.05\ndamping constant 0[K]+0.05[M]+0[K0]\n"
                              "computation step = 2\nfactor 1 TX file = ground.txt\nfactor 0.5 TY file = ground.txt");
    return source;
}

class GraphResults : public testing::Test {
protected:
    void SetUp() override {
        // Nine samples at 0.01 s reach 0.08 s, past the end time of 0.05 s, so the motion does not
        // run out during the analysis.
        app.folder.Write("ground.txt", "time interval = 0.01 sec\nunit: m/sec2\n0 1 2 1 0 -1 -2 -1 0\n");
        app.Open("G", DynamicBuilding());
        app::OnCalculation(*app);
        // A fatal failure here makes GoogleTest skip the test body, so no test reads results of a
        // run that did not finish.
        ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    }

    // The kind decides what is extracted, while the file name only builds the returned path, so
    // the two must match. A refused request is reported with the log, but the path is returned all
    // the same.
    std::string Extract(Extraction kind, std::string_view file, int item = 0) {
        EXPECT_TRUE(app::RequestResultExtraction(*app, kind, item)) << app.Log();
        return app->GetRunBaseName(file);
    }

    const Model& model() { return app->store.model; }

    TestApp app;
};

TEST_F(GraphResults, EachFileIsReadWithTheLayoutThatKv3Writes) {
    const ModelHeader& header = model().header;
    const int steps = static_cast<int>(header.currentStep);
    ASSERT_EQ(steps, 10);  // two steps a record interval

    // A supported node of the ground floor: its reactions follow its three motions.
    const auto& nodes = model().nodes;
    // The index is the distance from the first node. The check after it also keeps supernodes out,
    // as their indexes begin at structuralNodeCount.
    const int node = static_cast<int>(
        std::ranges::find_if(nodes, [](const NodeRecord& n) { return n.dofWord.Prescribed().Any(); }) - nodes.begin());
    ASSERT_LT(node, header.structuralNodeCount);
    const auto nodeHistory = app::ReadNodeHistory(Extract(Extraction::Node, kNodeExtraction, node), model(), node);
    ASSERT_TRUE(nodeHistory);
    // One record more than there are steps: 11 records for 10 steps, the one at index 10 holding
    // step 10.
    EXPECT_EQ(nodeHistory->records.RecordCount(), steps + 1);
    EXPECT_EQ(nodeHistory->records.Step(steps), header.currentStep);
    EXPECT_EQ(nodeHistory->components[app::NodeQuantity::Displacement], kSixDofSet);
    EXPECT_EQ(nodeHistory->components[app::NodeQuantity::Reaction], kSixDofSet);
    // With six components a quantity fills six places. Velocity TY is at 6 + 1 = 7, and reaction
    // TX is at 24, behind the 18 values of the three motions and six more.
    EXPECT_EQ(nodeHistory->Position(app::NodeQuantity::Velocity, Dof::TY), 7);
    EXPECT_EQ(nodeHistory->Position(app::NodeQuantity::Reaction, Dof::TX), 3 * 6 + 6);

    // A supernode is known by its name.
    const int super = header.structuralNodeCount;
    const auto superHistory = app::ReadNodeHistory(Extract(Extraction::Node, kNodeExtraction, super), model(), super);
    ASSERT_TRUE(superHistory);
    EXPECT_EQ(superHistory->components[app::NodeQuantity::Displacement], kFloorPlaneSet);
    // The file was extracted for the first supernode, so asking for its neighbour must fail rather
    // than return another node's history.
    EXPECT_FALSE(app::ReadNodeHistory(app->GetRunBaseName(kNodeExtraction), model(), super + 1));

    // Floors and stories: lateral force, moment, displacement, acceleration and velocity in X and Y.
    Extract(Extraction::FloorsAndStories, kFloorExtraction);
    const auto floors = app::ReadFloorHistory(app->GetRunBaseName(kFloorExtraction), model());
    ASSERT_TRUE(floors);
    EXPECT_EQ(floors->directions, 2);
    // Four floors with five quantities in two directions make 40 values a record; the three
    // stories below make 30.
    EXPECT_EQ(floors->records.ValueCount(), 4 * 5 * 2);
    const auto stories = app::ReadStoryHistory(app->GetRunBaseName(kStoryExtraction), model());
    ASSERT_TRUE(stories);
    EXPECT_EQ(stories->records.ValueCount(), 3 * 5 * 2);

    // The stories' shears balance the floors' lateral forces above them.
    for (int record = 0; record < stories->records.RecordCount(); ++record) {
        double above = 0;
        for (int story = 0; story < 3; ++story) {
            // Story 0 is the top one, so the running sum holds the forces of the floors above the
            // story's shear. The tolerance is relative for large sums and absolute near zero.
            above += floors->records.Value(record, floors->Position(story, 0, 0));
            EXPECT_NEAR(stories->records.Value(record, stories->Position(story, 0, 0)), above,
                        1e-3 * (1 + std::abs(above)));
        }
    }

    const auto energies = app::ReadEnergyHistory(Extract(Extraction::Energy, kEnergyExtraction), header);
    ASSERT_TRUE(energies);
    EXPECT_EQ(energies->energies.size(), steps + 1U);

    // The request carries just an item index, so the member kind has to be set before it.
    app->settings.graphSettings.element.kind = DataKind::Column;
    const auto column =
        app::ReadElementHistory(Extract(Extraction::Element, kElementExtraction, 2), model(), MemberKind::Column, 2);
    ASSERT_TRUE(column);
    EXPECT_EQ(column->records.RecordCount(), steps + 1);
    EXPECT_TRUE(column->descriptor.HasAny(DescriptorField::MemberEnergy));
    // Neither a neighbouring index of the same kind nor the same index of another kind may accept
    // the file of column 2.
    EXPECT_FALSE(app::ReadElementHistory(app->GetRunBaseName(kElementExtraction), model(), MemberKind::Column, 1));
    EXPECT_FALSE(app::ReadElementHistory(app->GetRunBaseName(kElementExtraction), model(), MemberKind::Beam, 2));
}

// A file cut short, one grown by a word, one that claims longer records, and one with a step beyond the last that
// was calculated: none gives a history.
TEST_F(GraphResults, AFileThatDoesNotFitIsRefused) {
    const std::string path = Extract(Extraction::Energy, kEnergyExtraction);
    const std::string good = *ReadWholeFile(path);
    ASSERT_TRUE(app::ReadEnergyHistory(path, model().header));
    // Overwrites the extraction file and tells whether the reader rejects it. Each case starts
    // from the good bytes, and these are accepted again at the end, so a refusal comes from the
    // change itself.
    const auto refused = [&](std::string bytes) {
        EXPECT_TRUE(ReplaceWholeFile(path, bytes));
        return !app::ReadEnergyHistory(path, model().header);
    };
    EXPECT_TRUE(refused(good.substr(0, good.size() - 1)));
    EXPECT_TRUE(refused(good + std::string(4, '\0')));
    std::string longer = good;
    longer[8] = static_cast<char>(longer[8] + 1);
    EXPECT_TRUE(refused(longer));
    std::string later = good;
    // The last record takes 40 bytes and begins with its step; raising that from 10 to 11 passes
    // the model's last step.
    const std::size_t lastStep = good.size() - 40;
    later[lastStep] = static_cast<char>(later[lastStep] + 1);
    EXPECT_TRUE(refused(later));
    EXPECT_TRUE(refused(""));
    EXPECT_FALSE(refused(good));
}

// Records two words longer than the floors' or stories' values, each with its step: the layout no longer fits the
// model, though the file is whole.
TEST_F(GraphResults, FloorAndStoryRecordsOfAnotherLengthAreRefused) {
    Extract(Extraction::FloorsAndStories, kFloorExtraction);
    // The braced list needs one pair type, which works because both readers have the same
    // signature.
    for (const auto& [file, read] :
         {std::pair{kFloorExtraction, &app::ReadFloorHistory}, std::pair{kStoryExtraction, &app::ReadStoryHistory}}) {
        const std::string path = app->GetRunBaseName(file);
        ASSERT_TRUE(read(path, model())) << file;
        const std::string good = *ReadWholeFile(path);
        ExtractionHead head;
        std::memcpy(&head, good.data(), sizeof head);
        const auto first = static_cast<std::size_t>(FirstRecordOffset(head).value());
        const auto recordBytes = static_cast<std::size_t>(head.valuesPerRecord) * 4;
        std::string longer = good.substr(0, first);
        for (int record = 0; record < head.recordCount; ++record) {
            longer += good.substr(first + record * recordBytes, recordBytes) + std::string(8, '\0');
        }
        // The old length is needed to cut the records above, so the head changes last. It then
        // agrees with the padded records, which leaves the model as the reason to refuse.
        head.valuesPerRecord += 2;
        std::memcpy(longer.data(), &head, sizeof head);
        ASSERT_TRUE(ReplaceWholeFile(path, longer));
        EXPECT_FALSE(read(path, model())) << file;
    }
}

// The input's first values, from the start time on, as KV2 takes them.
TEST(GroundRecord, BeginsAtTheStartTime) {
    TempFolder folder;
    const std::string path = folder.Write("wave.txt", "Head\nline two\n  -1.5 2\n3e-1\n\n4 5 6\n");
    ModelHeader header;
    // A start of 0.02 s at an interval of 0.01 s skips two samples, -1.5 and 2, so the three taken
    // are 0.3, 4 and 5. The two text lines at the top are not samples.
    header.startTime = 0.02F;
    const auto record = ReadGroundRecord(path, header, 0.01F, 3);
    ASSERT_TRUE(record);
    EXPECT_THAT(record->samples, testing::ElementsAre(0.3F, 4, 5));
    // Asking for more samples than the file has is no failure: the six that exist come back.
    const auto all = ReadGroundRecord(path, ModelHeader{}, 0.01F, 100);
    ASSERT_TRUE(all);
    EXPECT_THAT(all->samples, testing::ElementsAre(-1.5F, 2, 0.3F, 4, 5, 6));
    EXPECT_FALSE(ReadGroundRecord(folder.Path("none.txt"), header, 0.01F, 3));
}

}  // namespace
}  // namespace kovra::test
