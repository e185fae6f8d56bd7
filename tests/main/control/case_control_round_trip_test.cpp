/*
 * Checks that control data edited through a dialog draft come back the same after KV1 has read
 * them. Each test describes one kind of control data as a set of callbacks and passes it to a
 * shared round-trip check. An edit callback builds a draft on the app, changes its fields and
 * commits it; the comparison then receives the edited model and the one read back. The tests keep
 * no state of their own, so what links an edit to its comparison is the app's model and the
 * literals that appear in both.
 */
#include <gtest/gtest.h>

#include "formats/load_vectors.h"
#include "main/control/automatic_loading.h"
#include "main/control/dynamic_control.h"
#include "main/control/external_load.h"
#include "main/control/load_combination.h"
#include "main/control/loading_points.h"
#include "main/control/mode_damping.h"
#include "main/control/pushover_control.h"
#include "main_support/area_round_trip.h"
#include "main_support/fixed_load_source.h"

namespace kovra::app {
namespace {

using test::AreaKind;
using test::CheckAreaRoundTrip;
using ui::CommitResult;

/// The control data of an analysis are edited without a new preparation of the model.
constexpr Flags<Change> kControlMarks{Change::ControlData, Change::EventControl};

// Turns a yes-or-no condition into a record count. Control data exist once per model, or not at
// all when the analysis is of another kind: a model that is no time history counts 0 for dynamic
// control, one that is counts 1. With at most one record the index carries nothing, which is why
// the callbacks leave it unnamed.
std::int32_t OnceIf(bool occurs) {
    return occurs ? 1 : 0;
}

TEST(CaseControlRoundTrip, DynamicControl) {
    CheckAreaRoundTrip(AreaKind{
        .name = "dynamic control",
        .count = [](const Model& model) { return OnceIf(model.header.IsTimeHistory()); },
        .okUntouched = [](CKovraApp& app, std::int32_t) { return DynamicControlDraft(app).Commit().result; },
        .edit =
            [](CKovraApp& app, std::int32_t) {
                DynamicControlDraft draft(app);
                // A step from the present duration differs from whatever the model held, so the
                // comparison uses the edited model's end time and not a literal.
                draft.general.duration += 1;
                draft.general.timeScale = 2;
                // The fields are set directly on the draft, as typing in the dialog would do, so
                // the flag that goes with typing is set by hand too.
                draft.generalEdited = true;
                return draft.Commit().result;
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t) {
                EXPECT_EQ(readBack.header.endTime, edited.header.endTime);
                EXPECT_EQ(readBack.header.recordTimeScale, 2);
                // The mask limits the comparison to matrix damping; a difference in other bits of
                // the damping word does not fail this test.
                EXPECT_EQ(readBack.header.dampingWord & DampingFlag::MatrixDamping,
                          edited.header.dampingWord & DampingFlag::MatrixDamping);
                EXPECT_EQ(readBack.header.dynamicControl.stiffness, edited.header.dynamicControl.stiffness);
            },
        .editMarks = kControlMarks,
    });
}

TEST(CaseControlRoundTrip, LoadingPoints) {
    CheckAreaRoundTrip(AreaKind{
        .name = "LD points",
        .count = [](const Model& model) { return OnceIf(!model.ldPoints.empty()); },
        .okUntouched = [](CKovraApp& app, std::int32_t) { return LoadingPointsDraft(app, PointList::Ld).Commit(); },
        .edit =
            [](CKovraApp& app, std::int32_t) {
                LoadingPointsDraft draft(app, PointList::Ld);
                // The toggle takes no index, so the point is chosen first. Count() - 1 needs at
                // least one point, which the count callback ensures by giving 0 for a model with
                // no LD points.
                draft.Select(draft.Count() - 1);
                draft.ToggleMainLoad();
                return draft.Commit();
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t) {
                // Has to stop the comparison on a mismatch: the loop runs to the edited size and
                // would index past the end of a shorter list read back.
                ASSERT_EQ(readBack.ldPoints.size(), edited.ldPoints.size());
                for (std::size_t k = 0; k < edited.ldPoints.size(); ++k) {
                    EXPECT_EQ(readBack.ldPoints[k].node, edited.ldPoints[k].node);
                    EXPECT_EQ(readBack.ldPoints[k].kind, edited.ldPoints[k].kind);
                }
            },
        .editMarks = kControlMarks,
    });
}

TEST(CaseControlRoundTrip, ModeDamping) {
    CheckAreaRoundTrip(AreaKind{
        .name = "mode damping",
        .count = [](const Model& model) { return OnceIf(model.header.IsDynamic()); },
        .okUntouched = [](CKovraApp& app, std::int32_t) { return ModeDampingDraft(app).Commit(); },
        .edit =
            [](CKovraApp& app, std::int32_t) {
                // The factors reach the source data file while mode damping is in force, which the General
                // page of the dynamic control dialog, from which this dialog opens, then sets.
                ModeDampingDraft draft(app);
                draft.highestMode = 10;
                while (draft.Count() != 0) draft.Delete();
                // Two entries are made from an emptied list. The factor 0.02 is set before the
                // first Add, and 0.03 is typed after the second, so it belongs to the second
                // entry: the list commits as 0.02, 0.03.
                draft.factor = 0.02F;
                draft.Add();
                draft.Add();
                draft.factor = 0.03F;
                draft.factorEdited = true;
                // Mode damping is switched on after the factors are written, never without them.
                // Any other result, Unchanged included, is reported as Stay, so a failed first
                // half cannot pass for a finished edit.
                if (draft.Commit() != CommitResult::Written) return CommitResult::Stay;
                // Built after the first commit, so that this draft starts from the model with the
                // new factors in it.
                DynamicControlDraft control(app);
                control.general.modeDamping = true;
                return control.Commit().result;
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t) {
                // The edited model is held against literals first. Comparing the two models alone
                // would also pass if both lists were empty or wrong in the same way.
                EXPECT_EQ(edited.modeDampingRatios, (std::vector<float>{0.02F, 0.03F}));
                EXPECT_EQ(readBack.modeDampingRatios, edited.modeDampingRatios);
                EXPECT_TRUE(readBack.header.Has(DampingFlag::ModeDamping));
            },
        .editMarks = kControlMarks,
    });
}

TEST(CaseControlRoundTrip, PushoverControl) {
    CheckAreaRoundTrip(AreaKind{
        .name = "pushover control",
        .count = [](const Model& model) { return OnceIf(model.header.IsPushover()); },
        .okUntouched = [](CKovraApp& app, std::int32_t) { return PushoverControlDraft(app).Commit(); },
        .edit =
            [](CKovraApp& app, std::int32_t) {
                PushoverControlDraft draft(app);
                // Picks a value that differs from the present one: 30 becomes 70, and anything
                // else becomes 30. A fixed value could match the model and leave this field
                // unedited.
                draft.speedPosition = draft.speedPosition == 30 ? 70 : 30;
                draft.modifiesPattern = true;
                draft.divisor = 25;
                return draft.Commit();
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t) {
                // The draft takes a slider position while the header holds a speed, so the speed
                // is compared between the models and not with 30 or 70.
                EXPECT_EQ(readBack.header.pushoverSpeed, edited.header.pushoverSpeed);
                EXPECT_EQ(readBack.header.patternDivisor, 25);
                EXPECT_EQ(readBack.header.loadingDirection, edited.header.loadingDirection);
            },
        .editMarks = kControlMarks,
    });
}

TEST(CaseControlRoundTrip, ModeLoadPushoverControl) {
    CheckAreaRoundTrip(AreaKind{
        .name = "mode-load pushover control",
        .count = [](const Model& model) { return OnceIf(model.header.IsModePushover()); },
        .okUntouched = [](CKovraApp& app, std::int32_t) { return ModePushoverDraft(app).Commit(); },
        .edit =
            [](CKovraApp& app, std::int32_t) {
                ModePushoverDraft draft(app);
                // Alternates for the same reason as the slider position: 0.02 becomes 0.03, any
                // other value becomes 0.02.
                draft.dBe = draft.dBe == 0.02F ? 0.03F : 0.02F;
                draft.alwaysModeBased = !draft.alwaysModeBased;
                return draft.Commit();
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t) {
                EXPECT_EQ(readBack.header.pushoverDBe, edited.header.pushoverDBe);
                // The edit sets neither this value nor the loading direction; they are compared to
                // show that saving the changed fields does not disturb their neighbours.
                EXPECT_EQ(readBack.header.pushoverBe, edited.header.pushoverBe);
                EXPECT_EQ(readBack.header.pushoverMode, edited.header.pushoverMode);
                EXPECT_EQ(readBack.header.loadingDirection, edited.header.loadingDirection);
            },
        .editMarks = kControlMarks,
    });
}

// Unlike the tests of control data above, this one names no edit marks: an added combination needs
// a load vector that KV1 has to build, so it is more than a change of control data.
TEST(CaseControlRoundTrip, LoadCombinations) {
    CheckAreaRoundTrip(AreaKind{
        .name = "load combinations",
        .count = [](const Model& model) { return OnceIf(model.header.IsFixedLoad()); },
        .okUntouched = [](CKovraApp& app, std::int32_t) { return LoadCombinationDraft(app).Commit(); },
        .edit =
            [](CKovraApp& app, std::int32_t) {
                LoadCombinationDraft draft(app);
                draft.Add();
                // Typed with LB before LA on purpose. The commit stores the terms in the order of
                // the loads with explicit signs, so the model holds "-0.5LA+1.5LB", and that is
                // the text expected below.
                draft.formula = "1.5LB-0.5LA";
                draft.fixedEndForces = false;
                draft.edited = true;
                return draft.Commit();
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t) {
                // Guards the call of back(), which is undefined on an empty vector.
                ASSERT_FALSE(edited.combinations.empty());
                EXPECT_EQ(edited.combinations.back().formula, "-0.5LA+1.5LB");
                EXPECT_EQ(readBack.combinations, edited.combinations);
                // KV1 built a load vector for the added combination.
                EXPECT_EQ(LoadVectorCount(readBack.header), edited.combinations.size());
                // The edited model still holds the vectors from before the addition, so the model
                // read back is longer by exactly one vector. With two combinations of n floats
                // each, 2n becomes 3n.
                EXPECT_EQ(readBack.loadVectors.size(), edited.loadVectors.size() + LoadVectorFloats(edited.header));
            },
        .extraSources = {std::string(test::kFixedLoadPortal)},
    });
}

// A new combination named and typed is one more, saved as its own line of the control data, and read back by KV1,
// which builds its load vector.
TEST(CaseControlRoundTrip, NewLoadCombination) {
    // The count here is the true number of combinations, not 0 or 1, because the check is about a
    // list that grows and a record found by its index.
    test::CheckNewRecordRoundTrip(AreaKind{
        .name = "new load combination",
        .count = [](const Model& model) { return static_cast<std::int32_t>(model.combinations.size()); },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t) {
                ASSERT_FALSE(edited.combinations.empty());
                EXPECT_EQ(edited.combinations.back().name, "C9");
                EXPECT_EQ(readBack.combinations, edited.combinations);
                EXPECT_EQ(LoadVectorCount(readBack.header), edited.combinations.size());
            },
        .extraSources = {std::string(test::kFixedLoadPortal)},
        .adds = {{"Add",
                  [](CKovraApp& app) {
                      LoadCombinationDraft draft(app);
                      EXPECT_TRUE(draft.Add());
                      draft.name = "C9";
                      draft.edited = true;
                      // Enter takes the typed name into the list and can refuse it; the draft's
                      // message then tells why.
                      EXPECT_TRUE(draft.Enter()) << draft.message;
                      // The new combination is the last, so its zero-based index is one less than
                      // the count: with two already there, the count is 3 and the index 2. The
                      // cast comes first to keep the subtraction signed.
                      const auto index = static_cast<std::int32_t>(draft.Count()) - 1;
                      return test::AddedRecord{.result = draft.Commit(), .index = index, .name = "C9"};
                  }}},
        .addsToModel = [](const Model& model) { return model.header.IsFixedLoad(); },
    });
}

TEST(CaseControlRoundTrip, ExternalLoad) {
    CheckAreaRoundTrip(AreaKind{
        .name = "external load",
        .count = [](const Model& model) { return OnceIf(model.header.IsExternalLoading()); },
        .okUntouched = [](CKovraApp& app, std::int32_t) { return ExternalLoadDraft(app).Commit().result; },
        .edit =
            [](CKovraApp& app, std::int32_t) {
                ExternalLoadDraft draft(app);
                // 1.5 is exact in binary, so the value read back can be compared with EXPECT_EQ.
                draft.scale = 1.5F;
                draft.steps = 3;
                return draft.Commit().result;
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t) {
                EXPECT_EQ(readBack.header.ldFactor, 1.5F);
                EXPECT_EQ(readBack.header.stepCount, 3);
                EXPECT_EQ(readBack.inputFileNames[InputFile::LD], edited.inputFileNames[InputFile::LD]);
            },
        .editMarks = kControlMarks,
    });
}

TEST(CaseControlRoundTrip, AutomaticLoading) {
    CheckAreaRoundTrip(AreaKind{
        .name = "automatic loading",
        .count = [](const Model& model) { return OnceIf(model.header.IsAutomaticLoading()); },
        .okUntouched = [](CKovraApp& app, std::int32_t) { return AutomaticLoadingDraft(app).Commit(); },
        .edit =
            [](CKovraApp& app, std::int32_t) {
                AutomaticLoadingDraft draft(app);
                draft.Select(draft.Count() - 1);
                // Halving keeps the increment's sign and keeps it from being zero, and the
                // destination stays as it was, so the draft has no reason to refuse the step: 0.02
                // becomes 0.01.
                draft.increment *= 0.5F;
                return draft.Commit();
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t) {
                ASSERT_EQ(readBack.destinations.size(), edited.destinations.size());
                for (std::size_t k = 0; k < edited.destinations.size(); ++k) {
                    // Values that have been written as text and read again may differ in the last
                    // digits, which EXPECT_FLOAT_EQ allows for.
                    EXPECT_FLOAT_EQ(readBack.destinations[k].value, edited.destinations[k].value) << k;
                    EXPECT_FLOAT_EQ(readBack.destinations[k].increment, edited.destinations[k].increment) << k;
                }
                EXPECT_EQ(readBack.header.autoLoadCode, edited.header.autoLoadCode);
                // Together with the code letter this keeps the place where the steps change from
                // loads to displacements; it is 0 when the first step is already a displacement.
                EXPECT_EQ(readBack.header.forceDestinationWords, edited.header.forceDestinationWords);
            },
        .editMarks = kControlMarks,
    });
}

}  // namespace
}  // namespace kovra::app
