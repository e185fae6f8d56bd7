#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <string>

#include "main/app/runs.h"
#include "main/model/model_edits.h"
#include "main_support/test_app.h"
#include "support/files.h"

namespace kovra::test {
namespace {

/// The components of each node as KV1 gives them: those it has, and those prescribed.
std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> DofsByName(const Model& model) {
    std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> dofs;
    for (int node = 0; node < model.header.structuralNodeCount; ++node) {
        const NodeDofWord word = model.nodes[node].dofWord;
        dofs[std::string(model.nodes[node].Name())] = {word.Present().ToWord(), word.Prescribed().ToWord()};
    }
    return dofs;
}

int NodeNamed(const Model& model, std::string_view name) {
    for (int node = 0; node < model.header.structuralNodeCount; ++node) {
        if (model.nodes[node].Name() == name) return node;
    }
    ADD_FAILURE() << name;
    return 0;
}

// "N1~N5" covers the nodes whose names are alike to both ends and lie between them, wherever the list places them: a
// node of another name that stands between them in the list, or a node renamed out of the pattern, is not covered
// and needs lines of its own. The frame has TX by default and TZ RY on N1 ... N5 through one range line; the nodes
// that share TX TZ RY are most, so the composition names none of them.
TEST(NodeRangeKeeping, ANodeOutsideTheNamesOfARangeKeepsItsComponents) {
    // The lines typed stay, and the node outside the range takes a line of its own behind them.
    constexpr std::string_view kKept =
        "node N1~N5 add TZRY\nnode N1 N2 prescribed TXTZRY\nnode N5 prescribed TX\nnode NQ1 add TZRY\n";
    const struct {
        std::string_view title;
        std::function<void(Model&)> edit;
        std::string_view kept;  // empty where the range no longer holds as typed
    } cases[] = {
        {"inserted between",
         [](Model& model) {
             const int n3 = NodeNamed(model, "N3");
             NodeRecord node = model.nodes[n3];
             node.SetName("NQ1");
             node.position[0] = 1.5f;
             node.flags.Clear(NodeFlag::MasterDisplacement);
             ASSERT_TRUE(app::InsertNode(model, n3, node));
         },
         kKept},
        {"renamed out", [](Model& model) { model.nodes[NodeNamed(model, "N3")].SetName("NQ1"); }, kKept},
        // "N1~N5" then names no node: KV1 would give N1 ... N4 nothing by it.
        {"end renamed", [](Model& model) { model.nodes[NodeNamed(model, "N5")].SetName("NQ1"); }, ""},
    };
    const std::string source = SourceFileText("tests/main_support/models/node_dof_exceptions/node_dof_exceptions.DAT");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TestApp app;
        app.Open("P", source);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        c.edit(app->store.model);
        app->store.MarkChanged(app::Change::ModelData);
        const std::string saved = WrittenSource(*app);
        const auto edited = DofsByName(app->store.model);
        if (!c.kept.empty()) {
            EXPECT_THAT(saved, testing::HasSubstr(c.kept));
        }
        const int nq1 = NodeNamed(app->store.model, "NQ1");
        EXPECT_EQ(app->store.model.nodes[nq1].dofWord.Present(), DofSet({Dof::TX, Dof::TZ, Dof::RY}));
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log() << saved;
        EXPECT_EQ(DofsByName(app->store.model), edited) << saved;
    }
}

}  // namespace
}  // namespace kovra::test
