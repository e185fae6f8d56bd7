#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <string>

#include "formats/load_blocks.h"
#include "kv1/run/sample_sources.h"
#include "main/app/runs.h"
#include "main_support/edit_scope.h"
#include "main_support/fixed_load_source.h"
#include "main_support/line_diff.h"
#include "main_support/test_app.h"

// KV1 reads a load or a node weight line whatever the order of its words: a line that gives its values in front of
// the node ("Px=10 node N3", "J=3 N1 W=2") stays as typed through an edit of another record, and an edit of its own
// record changes the edited value in its place.

namespace kovra::test {
namespace {

using kv1::test::With;

/// The portal with one load and two weights typed values first, beside lines in the order composed.
std::string PortalTypedValuesFirst() {
    std::string source = With(kFixedLoadPortal, "//load A\nnode N3 Px=10\n", "//load A\nPx=10 node N3\nnode N4 Px=2\n");
    return With(source, "//beam,", "//node weight, unit(kN m)\nW=20 N3 /* the left\nN4 W=20\nJ=3 N1 W=2\n//beam,");
}

TEST(KeptSource, ALineTypedValuesFirstTakesAnEditInItsOwnOrder) {
    const std::string source = PortalTypedValuesFirst();
    using Edit = std::function<void(Model&)>;
    const auto loadA = [](Model& m) -> std::vector<LoadItem>& { return m.loads.blocks[kFirstLoadCaseSlot]->items; };
    const struct {
        std::string_view what;
        Edit edit;
        std::string_view removed;
        std::string_view added;
        Edit check;  // on the model read back
    } cases[] = {
        {"load of another node", [&](Model& m) { loadA(m).at(1).entries.at(0).values[0] = 3; }, "node N4 Px=2",
         "node N4 Px=3.0", [&](Model& m) { EXPECT_EQ(loadA(m).at(1).entries.at(0).values[0], 3); }},
        {"load typed first", [&](Model& m) { loadA(m).at(0).entries.at(0).values[0] = 11; }, "Px=10 node N3",
         "Px=11.0 node N3", [&](Model& m) { EXPECT_EQ(loadA(m).at(0).entries.at(0).values[0], 11); }},
        {"weight of another node",
         [](Model& m) {
             m.nodes[3].weight = {30, 30, 30};
         },
         "N4 W=20", "N4 W=30.0", [](Model& m) { EXPECT_THAT(m.nodes[3].weight, testing::Each(30)); }},
        {"weight typed first",
         [](Model& m) {
             m.nodes[2].weight = {30, 30, 30};
         },
         "W=20 N3 /* the left", "W=30.0 N3 /* the left",
         [](Model& m) { EXPECT_THAT(m.nodes[2].weight, testing::Each(30)); }},
        {"inertia typed first",
         [](Model& m) {
             m.nodes[0].inertia = {4, 4, 4};
         },
         "J=3 N1 W=2", "J=4.0 N1 W=2",
         [](Model& m) {
             EXPECT_THAT(m.nodes[0].inertia, testing::Each(4));
             EXPECT_THAT(m.nodes[0].weight, testing::Each(2));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp app;
        app.Open("P", source);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        c.edit(app->store.model);
        app->store.MarkChanged(app::Change::ModelData);
        const std::string saved = WrittenSource(*app);
        EXPECT_EQ(SpreadOf(source, saved), std::nullopt);
        const LineHunk diff = LineChanges(source, saved);
        EXPECT_THAT(diff.removed, testing::ElementsAre(c.removed)) << saved;
        EXPECT_THAT(diff.added, testing::ElementsAre(c.added));
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        c.check(app->store.model);
    }
}

}  // namespace
}  // namespace kovra::test
