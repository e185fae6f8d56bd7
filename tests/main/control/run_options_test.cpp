/*
 * Checks how the options of a calculation run are read from a RunOptions draft and what its Commit
 * leaves behind. The Take functions parse typed text and set the matching box, the May functions
 * tell which choices the analysis permits, and Commit applies these limits again before it writes.
 * Option flags and listed steps go to the application, while the damage interval and the
 * eccentricity values go to the model header. The last two tests put a draft into OnCalculation in
 * place of the options window and check that the choices reach the results.
 */
#include "main/control/run_options.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>

#include "main/app/commands.h"
#include "main/results/result_text.h"
#include "main_support/test_app.h"
#include "platform/file.h"

namespace kovra::test {
namespace {

using app::EccentricityMeasure;
using app::RunOptions;
using enum Kv2Option;

/// A 3D monotonic pushover of a model with stories.
class RunOptionsTest : public ::testing::Test {
protected:
    // Fills the header directly, without opening a model. The interval of 10 is what a new draft
    // shows, and what must still be there when a typed one is not taken.
    RunOptionsTest() {
        ModelHeader& header = Header();
        header.analysisWord = {AnalysisFlag::Pushover, AnalysisFlag::Monotonic, AnalysisFlag::Deform3D};
        header.storyCount = 2;
        header.damageInterval = 10;
    }

    ModelHeader& Header() { return app->Header(); }

    TestApp app;
};

TEST_F(RunOptionsTest, AFixedLoadLeavesTheWordsOfTheStepsAlone) {
    Header().analysisWord.Assign(AnalysisFlag::Kinds, AnalysisFlag::FixedLoad);
    Header().eccentricityValues = {2, 0, 0, 0, 0};
    // The 7 here, the 2 above and the fixture's interval of 10 are markers: if Commit wrote any of
    // the texts typed below, one of them would change.
    app->outputSteps = {7, 0, 0, 0, 0, 0};
    RunOptions draft(*app, app::RunForm::Single);
    EXPECT_FALSE(draft.MayChoose(ModesBeforeSteps));
    // Setting the options directly goes past MayChoose, as a disabled box could not. It shows that
    // Commit filters by itself: of these four just InitialLoadResults is kept for a fixed load.
    draft.options = {ModesBeforeSteps, DamageReport, InitialLoadResults, EccentricityUnloaded};
    draft.reportsSteps = true;
    draft.TakeStepText("3,4");
    draft.TakeDamageText("20");
    draft.Commit();
    EXPECT_EQ(app->runOptions, InitialLoadResults);
    EXPECT_FALSE(app->reportsOutputSteps);
    EXPECT_EQ(app->outputSteps[0], 7u);
    EXPECT_EQ(Header().damageInterval, 10);
    EXPECT_EQ(Header().eccentricityValues[0], 2);
}

TEST_F(RunOptionsTest, StepsAreTheNumbersOfTheText) {
    RunOptions draft(*app, app::RunForm::Single);
    // Separators in a row count as one, so the comma and space after 12 do not produce an empty
    // step. The numbers keep their typed order and the unused places of the list become 0.
    draft.TakeStepText("12, 5;70x3");
    // Nothing has checked the box by hand; TakeStepText does it when the text names a step.
    EXPECT_TRUE(draft.reportsSteps);
    draft.Commit();
    EXPECT_EQ(app->outputSteps, (OutputStepList{12, 5, 70, 3, 0, 0}));
    EXPECT_TRUE(app->reportsOutputSteps);

    // A list that begins with step 0 names no step, and one without a digit none either: the box, which the run
    // would not take, is cleared and cannot be checked until a step is listed.
    RunOptions zero(*app, app::RunForm::Single);
    // The field is rebuilt from the stored numbers, so the typed separators are lost and the zeros
    // that fill the list are not shown.
    EXPECT_EQ(zero.stepText, "12,5,70,3");
    EXPECT_TRUE(zero.MayCheckListedSteps());
    for (const char* none : {"0,5", "none", ""}) {
        SCOPED_TRACE(none);
        zero.TakeStepText(none);
        EXPECT_FALSE(zero.reportsSteps);
        EXPECT_FALSE(zero.MayCheckListedSteps());
    }
    zero.Commit();
    EXPECT_FALSE(app->reportsOutputSteps);
}

// Every non-digit separates two steps, "~" and "@" too; a seventh step is refused rather than dropped.
TEST_F(RunOptionsTest, TheRunTakesSixStepsAndNoMore) {
    RunOptions draft(*app, app::RunForm::Single);
    draft.TakeStepText("1000~4000@1000");
    EXPECT_EQ(draft.Refusal(), "");
    draft.Commit();
    // The list is neither sorted nor freed of duplicates: 1000 stays in both places.
    EXPECT_EQ(app->outputSteps, (OutputStepList{1000, 4000, 1000, 0, 0, 0}));
    EXPECT_EQ(RunOptions(*app, app::RunForm::Single).stepText, "1000,4000,1000");

    RunOptions six(*app, app::RunForm::Single);
    // Six numbers fill the list exactly, the largest count that is not refused.
    six.TakeStepText("1 2 3 4 5 6");
    EXPECT_EQ(six.Refusal(), "");
    RunOptions seven(*app, app::RunForm::Single);
    seven.TakeStepText("100, 200, 300, 400, 500, 600, 700");
    EXPECT_EQ(seven.Refusal(), "At most 6 steps can be listed for their results!");
    // The list matters just while its box is checked, so clearing the box lifts the refusal
    // although seven steps are still typed.
    seven.reportsSteps = false;
    EXPECT_EQ(seven.Refusal(), "");
}

// The typed 3, 0, 1, 2 loses its zero and is sorted: 1, 2, 3 for load steps and base shear, 3, 2,
// 1 for drift angles. Drift angle has no flag of its own; it is what remains when neither of the
// other two is set.
TEST_F(RunOptionsTest, EccentricityValuesAreOrderedByTheirMeasure) {
    struct Case {
        EccentricityMeasure measure;
        std::array<std::uint16_t, 5> values;
        Flags<DampingFlag> word;
    };
    const Case cases[] = {
        {EccentricityMeasure::LoadStep, {1, 2, 3, 0, 0}, DampingFlag::EccentricityByStep},
        {EccentricityMeasure::BaseShear, {1, 2, 3, 0, 0}, DampingFlag::EccentricityByBaseShear},
        {EccentricityMeasure::DriftAngle, {3, 2, 1, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        // Each case starts with the load step flag set, so the other measures pass only if Commit
        // clears it, and Nonlinear must survive as it belongs to another setting.
        Header().dampingWord = {DampingFlag::Nonlinear, DampingFlag::EccentricityByStep};
        RunOptions draft(*app, app::RunForm::Single);
        draft.measure = c.measure;
        draft.TakeEccentricityText("3, 0, 1, 2");
        EXPECT_TRUE(draft.eccentricityDuringSteps);
        draft.Commit();
        EXPECT_EQ(Header().eccentricityValues, c.values);
        EXPECT_EQ(Header().dampingWord, DampingFlag::Nonlinear | c.word);
        EXPECT_EQ(Header().eccentricityIndex, 0);
    }
    RunOptions reopened(*app, app::RunForm::Single);
    // The drift angle case ran last, so its falling order is what the new draft finds in the
    // header.
    EXPECT_EQ(reopened.eccentricityText, "3,2,1");
    EXPECT_TRUE(reopened.eccentricityDuringSteps);
    reopened.eccentricityDuringSteps = false;
    reopened.Commit();
    // Following the eccentricity starts at index 0. The five values occupy 0 to 4, so 5 lies past
    // the last one and switches it off.
    EXPECT_EQ(Header().eccentricityIndex, 5);
}

TEST_F(RunOptionsTest, AnEventThatContinuesCyclicLoadingHasNoEccentricityDuringItsSteps) {
    // These flags must be in the header before the draft is built, because its eccentricity text
    // is already left empty although the header holds a 4.
    Header().statusWord.Set({StatusFlag::MultiEvent, StatusFlag::AfterCyclicEvent});
    Header().baseEventNumber = 1;
    Header().eccentricityValues = {4, 0, 0, 0, 0};
    RunOptions draft(*app, app::RunForm::Single);
    EXPECT_TRUE(draft.MayChoose(EccentricityBeforeSteps));
    EXPECT_FALSE(draft.MayChoose(EccentricityAfterSteps));
    EXPECT_FALSE(draft.MayFollowEccentricity());
    EXPECT_EQ(draft.eccentricityText, "");
    // Chosen against the limits checked above, to see what Commit does with them: the option
    // before the steps is kept, the one after them is dropped, and the typed 9 and its measure are
    // not written over the stored values.
    draft.options = {EccentricityBeforeSteps, EccentricityAfterSteps};
    draft.TakeEccentricityText("9");
    draft.measure = EccentricityMeasure::LoadStep;
    draft.Commit();
    EXPECT_EQ(app->runOptions, EccentricityBeforeSteps);
    EXPECT_EQ(Header().eccentricityValues[0], 4);
    EXPECT_FALSE(Header().Has(DampingFlag::EccentricityByStep));
    EXPECT_EQ(Header().eccentricityIndex, 5);
}

// A typed 250 is stored as 100, and typing it also checks the damage report.
TEST_F(RunOptionsTest, TheDamageIntervalIsAtMostAHundred) {
    RunOptions draft(*app, app::RunForm::Single);
    EXPECT_EQ(draft.damageText, "10");
    draft.TakeDamageText("250");
    EXPECT_TRUE(draft.options.Has(DamageReport));
    draft.Commit();
    EXPECT_EQ(Header().damageInterval, 100);
    EXPECT_TRUE(app->runOptions.Has(DamageReport));
    // Text without a digit unchecks the report but does not touch the interval, so the 100 of the
    // previous Commit stays.
    draft.TakeDamageText("x");
    draft.Commit();
    EXPECT_EQ(Header().damageInterval, 100);
    EXPECT_FALSE(app->runOptions.Has(DamageReport));
}

// The field beside the box says at which steps the run will list the damage: a typed interval above the most, or 0,
// is not the one that the run uses.
TEST_F(RunOptionsTest, TheDamageFieldSaysTheIntervalThatTheRunUses) {
    RunOptions draft(*app, app::RunForm::Single);
    // Each pair is the typed text and the note beside it. A limit is named just where it altered
    // the number, as with 500 and 0; without a digit there is no damage report and so no note, and
    // a leading space is skipped.
    const std::pair<const char*, const char*> cases[] = {
        {"20", "every 20 steps"},
        {"100", "every 100 steps"},
        {"500", "every 100 steps (100 at most)"},
        {"0", "every 10 steps (0 means 10)"},
        {"x", ""},
        {" 7", "every 7 steps"},
    };
    for (const auto& [typed, note] : cases) {
        draft.TakeDamageText(typed);
        EXPECT_EQ(draft.DamageIntervalNote(), note) << typed;
    }
    // A field that holds a digit but begins with none keeps the interval that the model has.
    Header().damageInterval = 0;
    // The digit is enough to have the damage reported, but the number is not read from it. The
    // interval stays at the header's 0, which the note gives as 10.
    draft.TakeDamageText("a5");
    EXPECT_EQ(draft.DamageIntervalNote(), "every 10 steps (0 means 10)");
    draft.TakeDamageText("500");
    draft.Commit();
    // The stored value agrees with the note for 500 in the table, which promised every 100 steps.
    EXPECT_EQ(Header().damageInterval, 100);
    // A fixed load has no steps and lists no damage.
    Header().analysisWord.Assign(AnalysisFlag::Kinds, AnalysisFlag::FixedLoad);
    // A new draft is built after the change of the analysis, and its note stays empty even for a
    // valid 20.
    RunOptions fixed(*app, app::RunForm::Single);
    fixed.TakeDamageText("20");
    EXPECT_EQ(fixed.DamageIntervalNote(), "");
}

// Both drafts look at the same dynamic analysis, so a difference in their answers comes from the
// form alone.
TEST_F(RunOptionsTest, ABatchMayChooseWhatASingleRunMayNot) {
    Header().analysisWord.Assign(AnalysisFlag::Kinds, AnalysisFlag::Dynamic);
    Header().analysisWord.Clear(AnalysisFlag::Monotonic);
    RunOptions single(*app, app::RunForm::Single);
    RunOptions batch(*app, app::RunForm::Batch);
    EXPECT_EQ(single.Caption(), "KOVRA - Run program KV2 to calculate " + app->GetRunBaseName());
    EXPECT_EQ(batch.Caption(), "KOVRA - Setting for KV2 multi-case analysis");
    for (Kv2Option option : {PrintDampingMatrix, FinalStepResults}) {
        EXPECT_FALSE(single.MayChoose(option));
        EXPECT_TRUE(batch.MayChoose(option));
    }
    EXPECT_TRUE(single.MayChoose(MaxMinResults));
    EXPECT_FALSE(single.MayDeleteFiles());
    EXPECT_TRUE(batch.MayDeleteFiles());
    EXPECT_FALSE(single.MayChoose(ReverseLoading));
    // Boxes that count whatever the analysis keep their check even while disabled.
    batch.options = {FinalStepResults, ModesAfterSteps};
    batch.deletesFiles = true;
    // Commit keeps both options and the deletion of files, which a single run may not choose.
    batch.Commit();
    EXPECT_EQ(app->runOptions, (Kv2Options{FinalStepResults, ModesAfterSteps}));
    EXPECT_TRUE(app->deletesFilesAfterBatch);
    EXPECT_FALSE(app->runWords.has_value());
}

}  // namespace
}  // namespace kovra::test

namespace kovra::test {
namespace {

/// Recalculating prepares the model again from its source data file, which has no damage interval.
TEST(RunOptionsOfARecalculation, OutliveTheNewPreparation) {
    TestApp app;
    std::uint16_t interval = 7;
    // Takes the place of the options window: returning true lets the calculation go on, false goes
    // back. The interval is captured by reference, so the 9 assigned later is used by the second
    // run without a new callback.
    app.windows.runOptions = [&] {
        RunOptions draft(*app, app::RunForm::Single);
        draft.TakeDamageText(std::to_string(interval));
        draft.Commit();
        return true;
    };
    app->Header().endTime = 0.5F;  // a short run serves as well as the template's whole record
    // The header was written directly and not through a dialog, so the change has to be reported
    // by hand.
    app->MarkEventChanged();
    app.user.files = {app.folder.Path("frame.DAT")};
    app::OnCalculation(*app);
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    // The draft was committed before the model was prepared again, so the 7 must be carried over
    // into the newly prepared header.
    EXPECT_EQ(app->Header().damageInterval, 7);

    interval = 9;
    // Answers the question whether to recalculate, which comes up because the first run left
    // results.
    app.user.answers = {ui::Answer::Yes};
    app::OnCalculation(*app);
    EXPECT_EQ(app.user.texts.back(), "Results calculated already!\nDo you want to recalculate?");
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    EXPECT_EQ(app->Header().damageInterval, 9);

    // The question comes before the options, and either way back leaves the results.
    int asked = 0;
    // Counts how often the options are reached and always goes back.
    app.windows.runOptions = [&] {
        ++asked;
        return false;
    };
    const int runs = app.windows.moduleRuns;
    // A No ends at the question, so the options are not reached. The Yes below reaches them once,
    // and their false then stops the run.
    app.user.answers = {ui::Answer::No};
    app::OnCalculation(*app);
    EXPECT_EQ(asked, 0);
    app.user.answers = {ui::Answer::Yes};
    app::OnCalculation(*app);
    EXPECT_EQ(asked, 1);
    // Neither way back started a module, which is why the results of the second run still count as
    // calculated.
    EXPECT_EQ(app.windows.moduleRuns, runs);
    EXPECT_TRUE(app->Header().IsCalculated());
}

// The report has a section for every listed step, and the result text window pages through them all.
TEST(RunOptionsOfARecalculation, EveryListedStepIsReported) {
    TestApp app;
    app.windows.runOptions = [&] {
        RunOptions draft(*app, app::RunForm::Single);
        // Mixed separators again give four steps, 10, 20, 30 and 40, which leaves two places of
        // the list unused.
        draft.TakeStepText("10, 20; 30 40");
        draft.Commit();
        return true;
    };
    app->Header().endTime = 0.5F;
    app->MarkEventChanged();
    app.user.files = {app.folder.Path("frame.DAT")};
    app::OnCalculation(*app);
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    // The optional is read without a test of its own; it relies on the calculation asserted above
    // having written the report.
    const std::string report = *ReadWholeFile(app->GetRunBaseName() + ".TRF");
    for (const char* step : {"10", "20", "30", "40"}) {
        // The line break closes the number, so a heading for step 100 could not pass for step 10.
        EXPECT_NE(report.find(fmt::format(" RESULTS AT STEP {}\n", step)), std::string::npos) << step;
    }
    app::ReportTable text(app->store.model, app->GetRunBaseName() + ".TRF");
    // Show selects the table to page through, so it has to succeed before sections are counted or
    // moved.
    ASSERT_TRUE(text.Show(static_cast<std::uint32_t>(ResultTextKind::NodeDisplacement))) << text.Message();
    // A set, because the same step may head several sections, and neither their number nor their
    // order matters here.
    std::set<std::string> labels;
    for (int section = 0; section < text.SectionCount(); ++section) {
        // Just the part before the first colon names the step. A label without a colon is taken
        // whole, since substr then gets npos as its length.
        labels.insert(text.Label().substr(0, text.Label().find(':')));
        text.MoveTo(app::Move::Next);
    }
    // Sections with other labels are allowed; the check is that none of the four listed steps is
    // absent.
    for (const char* step : {"STEP 10", "STEP 20", "STEP 30", "STEP 40"}) EXPECT_TRUE(labels.contains(step)) << step;
}

}  // namespace
}  // namespace kovra::test
