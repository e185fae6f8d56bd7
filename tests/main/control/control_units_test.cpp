#include <gtest/gtest.h>

#include "main/control/automatic_loading.h"
#include "main/control/general_control.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"

// The general control and the automatic loading dialogs in three unit systems of the model: the gravity acceleration,
// the displacement limit, the tolerances and the displacements of a step typed are shown, held and read back by KV1
// as the same values.

namespace kovra::app {
namespace {

using test::UnitEntry;

template <typename Values>
UnitEntry ControlEntry(std::string name, int force, int length, Values GeneralControl::*page, float Values::*typed,
                       float ModelHeader::*stored, float otherwise) {
    return {.name = std::move(name),
            .force = force,
            .length = length,
            .shown = [=](CKovraApp& app) { return GeneralControl(app.store, app.prompter).*page.*typed; },
            .type =
                [=](CKovraApp& app, float value) {
                    GeneralControl control(app.store, app.prompter);
                    control.*page.*typed = value;
                    const std::string fault = control.Commit();
                    EXPECT_EQ(fault, "");
                    return fault.empty() ? ui::CommitResult::Written : ui::CommitResult::Stay;
                },
            .stored = [=](const Model& model) { return model.header.*stored; },
            .otherwise = otherwise};
}

TEST(ControlUnits, TheGeneralControlShowsHoldsAndReadsBackWhatIsTyped) {
    using G = GeneralValues;
    using I = IterationValues;
    test::CheckUnitEntries(
        test::SourcePath("data/Sample/Sample_S12.DAT"),
        {ControlEntry<G>("gravity", 0, 1, &GeneralControl::general, &G::gravity, &ModelHeader::gravity, 9.8F),
         ControlEntry<I>("displacement limit", 0, 1, &GeneralControl::iteration, &I::absDispLimit,
                         &ModelHeader::absDispLimit, 0.5F),
         ControlEntry<I>("force tolerance", 1, 0, &GeneralControl::iteration, &I::forceTol, &ModelHeader::forceTol,
                         0.01F),
         ControlEntry<I>("moment tolerance", 1, 1, &GeneralControl::iteration, &I::momentTol, &ModelHeader::momentTol,
                         0.01F)});
}

/// A value of the first step of the automatic loading.
UnitEntry StepEntry(std::string name, float AutomaticLoadingDraft::*typed, float Destination::*stored) {
    return {.name = std::move(name),
            .length = 1,
            .shown = [=](CKovraApp& app) { return AutomaticLoadingDraft(app).*typed; },
            .type =
                [=](CKovraApp& app, float value) {
                    AutomaticLoadingDraft draft(app);
                    draft.*typed = value;
                    return draft.Commit();
                },
            .stored = [=](const Model& model) { return model.destinations.at(0).*stored; }};
}

// Its one step drives the displacement of the master: the destination and the increment are lengths.
TEST(ControlUnits, ADisplacementStepShowsHoldsAndReadsBackWhatIsTyped) {
    test::CheckUnitEntries(test::SourcePath("tests/verification/models/hinged_portal_driven/hinged_portal_driven.DAT"),
                           {StepEntry("destination", &AutomaticLoadingDraft::destination, &Destination::value),
                            StepEntry("increment", &AutomaticLoadingDraft::increment, &Destination::increment)});
}

}  // namespace
}  // namespace kovra::app
