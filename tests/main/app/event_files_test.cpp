#include "main/app/event_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "formats/data_file.h"
#include "main/app/source_files.h"
#include "main_support/test_app.h"

namespace kovra::test {
namespace {

/// A calculated multi-event project of four dynamic events, whose parents are given; the last is the last event.
class EventChain {
public:
    explicit EventChain(std::array<int, 4> parents) {
        app->projectPath = app.folder.Path("p");
        for (int event = 1; event <= 4; ++event) {
            Model model = app->store.model;
            ModelHeader& header = model.header;
            header.eventNumber = static_cast<std::uint16_t>(event);
            header.baseEventNumber = static_cast<std::uint16_t>(parents[event - 1]);
            header.statusWord.Set({StatusFlag::MultiEvent, StatusFlag::Kv1Completed, StatusFlag::Calculated});
            header.statusWord.Set(StatusFlag::LastEvent, event == 4);
            EXPECT_TRUE(WriteDataFile(DataFilePath(app->projectPath, event), model, {.kind = DataFileKind::Event}));
        }
        app->store.model.header.statusWord.Set(StatusFlag::MultiEvent);
        app->store.model.header.eventNumber = 2;
        app->store.model.header.baseEventNumber = static_cast<std::uint16_t>(parents[1]);
        app->currentEvent = 2;
    }

    ModelHeader HeadOf(const std::string& basePath, int event) {
        ModelHeader header;
        EXPECT_TRUE(ReadDataFileHeader(DataFilePath(basePath, event), header)) << event;
        return header;
    }

    TestApp app;
};

// Rewriting an event takes the results from the events that start from its end, directly or through others, and
// from no other.
TEST(EventFiles, RewritingAnEventInvalidatesTheEventsThatContinueIt) {
    for (const auto& [parents, staleThird, staleFourth] :
         {std::tuple{std::array{0, 1, 2, 3}, true, true}, std::tuple{std::array{0, 1, 1, 3}, false, false},
          std::tuple{std::array{0, 1, 1, 2}, false, true}}) {
        EventChain chain(parents);
        chain.app->store.MarkChanged(app::Change::EventControl);
        ASSERT_TRUE(app::UpdateEventFile(*chain.app)) << chain.app.Log();
        const std::string& project = chain.app->projectPath;
        EXPECT_TRUE(chain.HeadOf(project, 1).IsCalculated());
        for (const auto& [event, stale] : {std::pair{3, staleThird}, std::pair{4, staleFourth}}) {
            const ModelHeader header = chain.HeadOf(project, event);
            EXPECT_EQ(header.statusWord.HasAny({StatusFlag::Kv1Completed, StatusFlag::Calculated}), !stale)
                << "event " << event << " of parents " << parents[2] << parents[3];
        }
    }
}

// Under its new name a project has its events too, which must be prepared there again.
TEST(EventFiles, SaveAsTakesTheEventsAlong) {
    EventChain chain({0, 1, 2, 3});
    chain.app.user.files = {chain.app.folder.Path("q.DAT")};
    ASSERT_TRUE(app::SaveSourceDataAs(*chain.app)) << chain.app.Log();
    const std::string renamed = chain.app.folder.Path("q");
    EXPECT_EQ(chain.app->projectPath, renamed);
    for (int event = 1; event <= 4; ++event) {
        const ModelHeader header = chain.HeadOf(renamed, event);
        EXPECT_EQ(header.eventNumber, event);
        EXPECT_FALSE(header.statusWord.HasAny({StatusFlag::Kv1Completed, StatusFlag::Calculated})) << event;
    }
    EXPECT_EQ(chain.HeadOf(renamed, 4).baseEventNumber, 3);
    EXPECT_TRUE(chain.HeadOf(renamed, 4).Has(StatusFlag::LastEvent));
    EXPECT_FALSE(std::filesystem::exists(DataFilePath(renamed, 5)));
}

// An event gets the rest of its data block from the end of the event that it continues, once that is calculated,
// and keeps it; until then it shows the project's model, and is not ready to run.
TEST(EventFiles, AnEventIsCompletedFromItsParentOnceThatIsCalculated) {
    EventChain chain({0, 1, 2, 3});
    app::CKovraApp& app = *chain.app;
    const std::string project = app.projectPath;
    Model model = app.store.model;
    model.header.statusWord.Set({StatusFlag::MultiEvent, StatusFlag::Kv1Completed, StatusFlag::PreparedData});
    ASSERT_TRUE(WriteDataFile(DataFilePath(project), model));
    for (int event : {2, 3}) {
        ModelHeader header = chain.HeadOf(project, event);
        header.statusWord.Clear({StatusFlag::Kv1Completed, StatusFlag::Calculated});
        ASSERT_TRUE(WriteEventPartFile(DataFilePath(project, event), header, app.store.model));
    }

    app.currentEvent = 2;
    ASSERT_TRUE(app::OpenEventFile(app));
    EXPECT_EQ(app.Header().eventNumber, 2);
    EXPECT_TRUE(app.Header().Has(StatusFlag::Kv1Completed));
    EXPECT_TRUE(chain.HeadOf(project, 2).Has(StatusFlag::Kv1Completed));

    app.currentEvent = 3;
    ASSERT_TRUE(app::OpenEventFile(app));
    EXPECT_EQ(app.Header().eventNumber, 3);
    EXPECT_FALSE(app.Header().Has(StatusFlag::Kv1Completed));
    EXPECT_EQ(app.store.model.nodes.size(), model.nodes.size());
    EXPECT_FALSE(chain.HeadOf(project, 3).Has(StatusFlag::Kv1Completed));
}

}  // namespace
}  // namespace kovra::test
