#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "main/app/commands.h"
#include "main/structure/floor_draft.h"
#include "main/structure/frame_draft.h"
#include "main/tables/data_table_edits.h"
#include "main_support/line_diff.h"
#include "main_support/test_app.h"
#include "shared/names/node_names.h"

namespace kovra::test {
namespace {

using app::RecordOpening;
using ui::CommitResult;

// Every line names its nodes and members by the places of floors and frames: "GF:RF" is every floor of the table
// from GF to RF, "2F-RF" the story between two floors next to each other.
constexpr std::string_view kPlaced = R"(Title=Frame on a grid
Unit system: kN m sec
//analysis control data
static analysis of fixed load
2D deformation in X-direction
required modes to extract = 1
combination C1=LA
//floor, unit(kN m)
RF Z=8
2F Z=4
GF Z=0
//frame, unit(kN m)
X1 0
X2 6
Y1 0
//node DOF, unit(kN m)
default node DOFs: TXTZRY
node X1:X2 Y1 GF prescribed TXTZRY
//node location, unit(kN m)
/* every crossing
X1:X2 Y1 GF:RF
//node weight, unit(kN m)
X1:X2 Y1 2F:RF W=100
//beam, unit(kN m)
X1-X2 Y1 2F:RF LU1 RU1 AU2
//column, unit(kN m)
X1:X2 Y1 GF:RF BU1 TU1 AU2
//HD, unit(kN m)
U1 EL1 60000
U2 EL1 3000000
//initial force, unit(kN m)
column X1 Y1 2F-RF N=50
//load A
node X1 Y1 RF Px=10
//
)";

/// Each node by its place and weight, and each member by its nodes: what the file gives.
std::vector<std::string> Held(const Model& model) {
    std::vector<std::string> held;
    for (std::int32_t n = 0; n < model.header.structuralNodeCount; ++n) {
        const NodeRecord& node = model.nodes[n];
        held.push_back(NodeName(model, n, NameStyle::BlankFields) + " W=" + std::to_string(node.weight[0]));
    }
    for (const BeamRecord& beam : model.beams)
        held.push_back("beam " + NodeName(model, beam.nodes[0], NameStyle::BlankFields) + "-" +
                       NodeName(model, beam.nodes[1], NameStyle::BlankFields));
    for (const ColumnRecord& column : model.columns) {
        held.push_back("column " + NodeName(model, column.nodes[0], NameStyle::BlankFields) + "-" +
                       NodeName(model, column.nodes[1], NameStyle::BlankFields));
    }
    return held;
}

// A floor or frame put between those that a line names by place would be named by the line as it stands: KV1 would
// make nodes and members on it, and lose the stories that it parts. The lines say again what the model holds.
TEST(GridPlaceKeeping, AFloorOrFrameBetweenTheEndsOfARangeByPlaceIsNotTakenIntoIt) {
    struct Case {
        std::string_view what;
        DataKind kind;
        std::function<CommitResult(app::CKovraApp&)> add;
    };
    const Case cases[] = {
        {"a floor inserted between RF and 2F", DataKind::Floor,
         [](app::CKovraApp& app) {
             app::FloorDraft floor(app, RecordOpening::Insert(1));
             floor.name = "M2F";
             floor.level = 6;
             return floor.Commit();
         }},
        {"a floor added, sorted by its level between 2F and GF", DataKind::Floor,
         [](app::CKovraApp& app) {
             app::FloorDraft floor(app, RecordOpening::Add(3, std::nullopt));
             floor.name = "M1F";
             floor.level = 2;
             return floor.Commit();
         }},
        {"a frame added, sorted between X1 and X2", DataKind::Frame,
         [](app::CKovraApp& app) {
             app::FrameDraft frame(app, static_cast<std::int32_t>(app.store.model.frames.size()));
             frame.name = "X3";
             frame.distance = 3;
             frame.changed = true;
             return frame.Commit();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp app;
        app.Open("G", kPlaced);
        ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
        ASSERT_EQ(c.add(*app), CommitResult::Written);
        app::FinishKind(app->store, c.kind, app.user);
        const std::vector<std::string> held = Held(app->store.model);
        const std::string saved = WrittenSource(*app);
        app.user.files = {app->projectPath + ".DAT"};
        app::OnFileOpen(*app);
        ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
        EXPECT_THAT(app.Log(), testing::Not(testing::HasSubstr("Initial force: invalid")));
        EXPECT_EQ(Held(app->store.model), held) << Differences(std::string(kPlaced), saved);
    }
}

// A floor that nothing stands on, taken away from between the ends of a range by place, leaves the range naming the
// same floors: the lines stay as typed.
TEST(GridPlaceKeeping, AFloorTakenAwayFromARangeByPlaceLeavesItsLinesAsTyped) {
    std::string source(kPlaced);
    source.replace(source.find("2F Z=4"), 6, "M2F Z=6\n2F Z=4");
    source.replace(source.find("X1:X2 Y1 GF:RF\n"), 15, "X1:X2 Y1 GF&2F&RF\n");
    TestApp app;
    app.Open("G", source);
    ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(app::DeleteRow(app->store, DataKind::Floor, 1, app.user), 1) << app.LastQuestion();
    const LineHunk changed = LineChanges(source, WrittenSource(*app));
    EXPECT_THAT(changed.removed, testing::ElementsAre("M2F Z=6"));
    EXPECT_THAT(changed.added, testing::IsEmpty());
}

}  // namespace
}  // namespace kovra::test
