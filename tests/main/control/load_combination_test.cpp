/*
 * Checks how load combinations are typed, named and stored, first with NormalizeFormula and
 * LoadCaseLabel alone and then through a LoadCombinationDraft on an opened model. A test sets the
 * draft's fields and raises edited as typing would; Enter takes the input into the draft's own
 * list, while Commit carries it into the store's model. The fixture starts from one combination
 * with the change flags cleared, so a flag seen later comes from the test's own steps. One test
 * goes on to a calculation and reads the committed formula back from the load vector.
 */
#include <gmock/gmock.h>

#include "formats/load_vectors.h"
#include "main/app/commands.h"
#include "main/control/load_combination.h"
#include "main_support/fixed_load_source.h"
#include "main_support/test_app.h"
#include "shared/names/node_names.h"

namespace kovra::app {
namespace {

using test::TestApp;
using ui::CommitResult;

// Terms of one load case are summed, as 2LA+0.5LA gives 2.5LA, and a factor of 1 is not written.
// What follows a complete term without a sign is dropped, so LALB and LA*2 both leave LA. The
// range of a float is applied to the final sum: 3e38+3e38 is refused, but with -3e38 after it the
// sum is 3e38 again and is accepted.
TEST(LoadCombination, FormulasAreNormalizedOverTheLoadCases) {
    struct Case {
        const char* typed;
        const char* stored;  ///< empty: refused with the message
        const char* message = "";
    };
    const Case cases[] = {
        {"2LA-LB+0.5LA", "2.5LA-LB"},
        {"1.4LB+LA", "LA+1.4LB"},
        {"LB+LB", "2.0LB"},
        {"LALB", "LA"},
        {"LA*2", "LA"},
        {"1.5*LC", "1.5LC"},
        {"-La", "-La"},
        {"LA-LA", "", "Invalid combination formula!"},
        {"1e+40LA", "", "Invalid combination formula!"},
        {"3e38LA+3e38LA", "", "Invalid combination formula!"},
        {"3e38LA+3e38LA-3e38LA", "3.0e+38LA"},
        {"LA + LB", "", "Invalid combination formula!"},
        {"A+B", "", "Invalid combination formula!"},
        {"  ", "", "Invalid combination formula!"},
        {"LA+LD", "", "Inexistent load case LD!"},
    };
    for (const Case& c : cases) {
        // The second argument holds one letter per load case and is case-sensitive: "a" is a case
        // of its own, and D is not among them.
        const NormalizedFormula normal = NormalizeFormula(c.typed, "ABCa");
        EXPECT_EQ(normal.formula, c.stored) << c.typed;
        EXPECT_EQ(normal.refusal, c.message) << c.typed;
    }
}

// A, B and C are three neighbours and become A~C, while F,G is a run of two and stays a list. The
// count is that of the letters, not of the printed groups.
TEST(LoadCombination, LabelOfTheLoadCasesRunsThreeOrMoreTogether) {
    EXPECT_EQ(LoadCaseLabel("ABCFGa"), "6-load case (A~C,F,G,a)");
    EXPECT_EQ(LoadCaseLabel("AB"), "2-load case (A,B)");
    EXPECT_EQ(LoadCaseLabel(""), "No available load case!");
}

class LoadCombinations : public ::testing::Test {
protected:
    void SetUp() override {
        app.Open("Portal", test::kFixedLoadPortal);
        // A fatal failure in SetUp keeps the test body from running, so the tests may rely on a
        // prepared model with exactly one combination.
        ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
        ASSERT_EQ(app->store.model.combinations.size(), 1u);
        app->store.changes = {};
    }

    TestApp app;
};

TEST_F(LoadCombinations, NamesAreOneWordThatBeginsWithC) {
    LoadCombinationDraft draft(*app);
    EXPECT_EQ(draft.LoadCaseText(), "2-load case (A,B)");
    ASSERT_TRUE(draft.Add());
    // The added line is numbered by the combinations already there, here one. Its formula still
    // reads 2LB; Enter below is what rewrites it as 2.0LB.
    EXPECT_EQ(draft.Line(1), "C0000001=LA+2LB");
    for (const auto& [typed, message] :
         {std::pair("X1", kNameNotAccepted), std::pair("c2", kNameNotAccepted), std::pair("C=1", kNameNotAccepted),
          std::pair("C-1", kNameNotAccepted), std::pair("C 1", kNameNotAccepted),
          std::pair("C123456789", kNameNotAccepted), std::pair("C1", kNameUsed)}) {
        draft.name = typed;
        draft.edited = true;
        EXPECT_FALSE(draft.Enter()) << typed;
        EXPECT_EQ(draft.message, message) << typed;
    }
    // The flag is not raised again: after a refused Enter the draft still takes the corrected
    // name.
    draft.name = "C2";
    EXPECT_TRUE(draft.Enter());
    EXPECT_EQ(draft.Line(1), "C2=LA+2.0LB");
}

TEST_F(LoadCombinations, AddingTwiceWithoutAnEditAddsOneLine) {
    LoadCombinationDraft draft(*app);
    ASSERT_TRUE(draft.Add());
    EXPECT_FALSE(draft.Add());
    EXPECT_EQ(draft.Count(), 2u);
    while (draft.Count() != 0) draft.Delete();
    // With the list emptied, Add works again without an edit and its number restarts at 0.
    ASSERT_TRUE(draft.Add());
    const LoadCombination& first = draft.Entries().front();
    EXPECT_EQ(first.Title(), "C0000000=LA");
    EXPECT_EQ(first.options,
              (Flags<CombinationOption>{CombinationOption::NodeDisplacements, CombinationOption::FixedEndForces,
                                        CombinationOption::InitialForce}));
}

TEST_F(LoadCombinations, AnEditedCombinationIsAChangeOfTheModel) {
    LoadCombinationDraft draft(*app);
    draft.formula = "3LB-LA";
    draft.edited = true;
    // No Enter precedes this, so Commit itself has to take in the pending edit.
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    ASSERT_GE(app->store.model.combinations.size(), 1U);
    EXPECT_EQ(app->store.model.combinations[0].formula, "-LA+3.0LB");
    // KV1 builds the load vector of each combination.
    EXPECT_TRUE(app->store.changes.Has(Change::ModelData));
}

TEST_F(LoadCombinations, TheNextCalculationLoadsByTheEditedFormula) {
    LoadCombinationDraft draft(*app);
    draft.formula = "3LB-LA";
    draft.edited = true;
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    const int runsBefore = app.windows.moduleRuns;
    OnCalculation(*app);
    EXPECT_EQ(app.windows.moduleRuns, runsBefore + 2) << "KV1 prepares the model again before KV2\n" << app.Log();
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    // Load case A is Px = 10 at N3, B is Pz = -5 at N4: C1 = -LA + 3LB.
    const Model& model = app->store.model;
    const std::size_t floats = LoadVectorFloats(model.header);
    ASSERT_GE(model.loadVectors.size(), floats);
    // Finds a node by name and gives its place in the load vector. The index comes from the
    // record's address within the nodes, so the loop must bind a reference; a copy would have an
    // unrelated address.
    const auto dofOf = [&](std::string_view node, Dof dof) {
        for (const NodeRecord& record : model.nodes) {
            if (NodeName(model, static_cast<std::int32_t>(&record - model.nodes.data())) == node) {
                return record.dofNumbers[dof];
            }
        }
        return -1;
    };
    // With C1 = -LA+3LB, N3 gets -1 x 10 = -10 and N4 gets 3 x -5 = -15.
    EXPECT_FLOAT_EQ(model.loadVectors.at(dofOf("N3", Dof::TX)), -10);
    EXPECT_FLOAT_EQ(model.loadVectors.at(dofOf("N4", Dof::TZ)), -15);
}

TEST_F(LoadCombinations, CancelAsksOnlyWhenTheCombinationsChanged) {
    LoadCombinationDraft draft(*app);
    draft.name = "C9";
    draft.edited = true;
    // A name that is typed but not entered has not changed the list, so no question is put.
    EXPECT_TRUE(draft.MayCancel());
    EXPECT_TRUE(app.user.texts.empty());
    ASSERT_TRUE(draft.Enter());
    EXPECT_FALSE(draft.MayCancel());
    EXPECT_EQ(app.user.texts.back(), ui::kDiscardChangesQuestion);
}

TEST(LoadCombination, WithoutLoadCasesNothingCanBeEdited) {
    TestApp app;
    LoadCombinationDraft draft(*app);
    EXPECT_FALSE(draft.MayEdit());
    EXPECT_EQ(draft.LoadCaseText(), "No available load case!");
    EXPECT_FALSE(draft.Add());
    EXPECT_EQ(draft.Count(), 0u);
}

}  // namespace
}  // namespace kovra::app
