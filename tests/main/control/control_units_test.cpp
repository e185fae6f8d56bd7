#include <gtest/gtest.h>

#include "main/control/general_control.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"

// The general control dialog in three unit systems of the model: the gravity acceleration, the displacement limit and
// the tolerances typed are shown, held and read back by KV1 as the same values.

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

}  // namespace
}  // namespace kovra::app
