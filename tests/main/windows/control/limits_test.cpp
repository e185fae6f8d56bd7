#include "windows_support/dialog_limits.h"

#include <QCheckBox>
#include <QListWidget>

#include "main/windows/control/automatic_loading_dialog.h"
#include "main/windows/control/dynamic_control_dialog.h"
#include "main/windows/control/external_load_dialog.h"
#include "main/windows/control/general_control_dialog.h"
#include "main/windows/control/load_combination_dialog.h"
#include "main/windows/control/mode_damping_dialog.h"
#include "main/windows/control/pushover_dialogs.h"
#include "main/windows/control/run_options_dialog.h"
#include "main_support/fixed_load_source.h"
#include "platform/file.h"
#include "support/files.h"
#include "ui_support/gui_test.h"

// The limits of each number field of the control dialogs, found by typing into each dialog: just inside a limit the
// value is saved and prepared by KV1 with no error and no word that it was changed, and shown again as typed; just
// outside the dialog refuses it with its message, or changes it by a rule that KV1 applies too.

namespace kovra::test {
namespace {

using ControlLimits = GuiTest;

void ReplaceFirst(std::string& text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

template <typename Dialog, typename... Arguments>
DialogToEdit DialogOfType(std::string title, Arguments... arguments) {
    return {std::move(title), [=](TestApp& app, const std::function<void(QDialog&)>& use) {
                Dialog dialog(*app, arguments..., nullptr);
                EXPECT_TRUE(WithFirstDialog([&] { dialog.Run(); }, use));
            }};
}

void Probe(const ModelToEdit& model, const std::vector<LimitDialog>& dialogs) {
    LimitCounts counts;
    ModelCopy copy(model.name, model.open);
    ASSERT_TRUE(copy.Opened());
    for (const LimitDialog& dialog : dialogs) CheckLimitsOfEveryField(copy, dialog, counts);
    counts.Report();
}

// Values that the dialogs change just outside a limit by their own rule, which KV1 applies to the file too.
constexpr ChangedByRule kRules[] = {
    {"dynamic control", "TX scale", "a scale of 0 is stored as 1"},
    {"dynamic control", "TY scale", "a scale of 0 is stored as 1"},
    {"dynamic control", "Time interval", "the step is a whole part of the record interval, shown when left"},
    {"general control", "mode interval", "an interval of 0 stands for 10"},
    {"general control", "Gravity acceleration", "0 stands for the standard gravity in the model's units"},
    {"general control", "Required number of modes", "0 modes stand for 10"},
    {"mode damping", "Highest mode", "a highest mode beyond the room of the list falls back to it, with a beep"},
    {"general control", "Output step interval", "an interval of 0 of a pushover is 1"},
    {"run options", "damage interval", "an interval above 100 is 100"},
    {"pushover", "pattern divisor", "the divisor is held within 10 to 100"},
    {"pushover", "direction", "a direction is taken below 360 degrees, a negative one as positive"},
    {"mode pushover", "dB", "an increment of 0 is stored as 0.000001"},
    {"external load", "Scale factor", "a scale of 0 is stored as 1"},
    {"automatic loading", "Increment", "an increment points towards its destination, as the analysis follows it"},
};

// Cases that fail in a known way, by a rule of the file or the preparation.
constexpr KnownLimitFault kKnown[] = {
    {"dynamic control", "Step interval", 0,
     "0 steps stand for those that the time interval gives, which the preparation derives"},
    {"general control", "Output step interval", 0,
     "0 stands for the output at each record interval, whose steps the preparation derives"},
    {"general control", "Z0=", kAnyValue, "the fixed-base level is written with mode extraction at fixed base alone"},
    {"general control", "Required number of modes", kAnyValue,
     "reduced to the DOFs of effective mass by the preparation, with its warning"},
    {"mode damping", "Highest mode", kAnyValue,
     "reduced to the DOFs of effective mass by the preparation, with its warning"},
};

TEST_F(ControlLimits, GeneralControlAndRunOptions) {
    const LimitDialog general{DialogOfType<app::CGeneralControlDlg>("general control"), {}, {}, kRules, kKnown};
    // The run options are kept beside the model for the next run, and the damage interval is read from its text.
    LimitDialog runOptions{
        DialogOfType<app::CRunOptionsDlg>("run options", app::RunForm::Single), {}, {}, kRules, kKnown};
    runOptions.dialog.besideSource = true;
    runOptions.whole = {"damage interval"};
    Probe(ModelNamed("Sample_S12"), {general, runOptions});
    Probe(ModelNamed("hinged_portal_pushover"), {general});
}

TEST_F(ControlLimits, DynamicControlAndModeDamping) {
    // The scales of input files that the sample does not name are written with the file alone.
    LimitDialog dynamic{DialogOfType<app::CDynamicControlDlg>("dynamic control"),
                        {"LD scale", "Input scale", "TZ scale", "RX scale", "RY scale", "RZ scale"},
                        {},
                        kRules,
                        kKnown};
    LimitDialog modeDamping{DialogOfType<app::CModeDampingDlg>("mode damping"), {}, {}, kRules, kKnown};
    modeDamping.dialog.start = [](QDialog& dialog, const std::string&) {
        const auto* list = dialog.findChild<QListWidget*>("entries");
        if (list && list->count() == 0) Press(dialog, "Add");
    };
    Probe(ModelNamed("Sample_S12"), {dynamic, modeDamping});
}

TEST_F(ControlLimits, CaseControlOfEachStaticKind) {
    // The divisor is typed with its box ticked. The direction is used by the floors' lateral load alone, which the
    // portal has no floors for.
    LimitDialog pushover{DialogOfType<app::CPushoverDlg>("pushover"), {}, {}, kRules, kKnown};
    pushover.dialog.start = [](QDialog& dialog, const std::string&) {
        for (auto* box : dialog.findChildren<QCheckBox*>()) {
            if (box->text() == "Modifying load pattern after" && !box->isChecked()) box->click();
        }
    };
    Probe(ModelNamed("hinged_portal_pushover"), {pushover});
    // The direction steers the floors' lateral load: a pushover of a building of floors without a load pattern.
    const LimitDialog direction{DialogOfType<app::CPushoverDlg>("pushover"), {"pattern divisor"}, {}, kRules, kKnown};
    Probe({"building pushover",
           [](TestApp& app) {
               std::string source =
                   ReadWholeFile(SourcePath("tests/verification/models/eccentric_building/eccentric_building.DAT"))
                       .value_or("");
               ReplaceFirst(source, "dynamic analysis", "pushover static analysis");
               const bool opened = !app.Open("BuildingPushover", source).empty() &&
                                   app->Header().statusWord.Has(StatusFlag::Kv1Completed);
               EXPECT_TRUE(opened) << app.Log();
               app->store.changes = {};
               return opened;
           }},
          {direction});
    Probe(ModelNamed("mode_pushover"),
          {{DialogOfType<app::CModeLoadPushoverDlg>("mode pushover"), {}, {}, kRules, kKnown}});
    Probe(ModelNamed("portal_frame"),
          {{DialogOfType<app::CAutoLoadingDlg>("automatic loading"), {}, {}, kRules, kKnown}});
    Probe(ModelNamed("external_loading"),
          {{DialogOfType<app::CExternalLoadDlg>("external load"), {}, {}, kRules, kKnown}});
}

}  // namespace
}  // namespace kovra::test
