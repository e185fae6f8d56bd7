/*
 * Builds the two pages of dynamic analysis settings on top of a draft, which holds the values and
 * answers which fields are open to the user. The fields are bound straight to the draft's members,
 * so the callbacks mostly mark edits, fetch related values or open further dialogs. OK leads to
 * Finish, which commits the draft and reports why it stays open. The page last seen is kept in the
 * application settings from one dialog to the next.
 */
#include "main/windows/control/dynamic_control_dialog.h"

#include <memory>
#include <utility>

#include <fmt/format.h>

#include <QLineEdit>
#include <QTabWidget>

#include "main/windows/control/loading_points_dialog.h"
#include "main/windows/control/mode_damping_dialog.h"

namespace kovra::app {
namespace {

using ui::Form;

// A free function, as the base class needs the title before `app_` and `draft_` exist.
std::string Caption(const CKovraApp& app) {
    std::string caption = "KOVRA - Dynamic response analysis control data";
    if (app.Header().IsMultiEvent()) caption += fmt::format(" (Event {})", app.currentEvent);
    return caption;
}

}  // namespace

CDynamicControlDlg::CDynamicControlDlg(CKovraApp& app, QWidget* parent)
    : FormDialog(Caption(app), parent), app_(app), draft_(app) {
    AddGeneralPage(Body().Tab("General"));
    AddInputFilePage(Body().Tab("Input file"));
    QTabWidget* tabs = Body().Tabs();
    tabs->setObjectName("pages");
    // Set after both pages are added, since a tab widget cannot turn to a page it does not have
    // yet.
    tabs->setCurrentIndex(app.settings.dialogPages.Has(DialogPage::DynamicControlSecond) ? 1 : 0);
    AddResetButton([this] { draft_.Reset(); });
}

// Saved on destruction, so the page is remembered whether the dialog was accepted or cancelled.
// The tabs still exist here, because the base class is destroyed after this body has run.
CDynamicControlDlg::~CDynamicControlDlg() {
    const bool second = Body().Tabs()->currentIndex() == 1;
    app_.settings.dialogPages.Assign(
        DialogPage::DynamicControlSecond,
        second ? Flags<DialogPage>{DialogPage::DynamicControlSecond} : Flags<DialogPage>{});
}

void CDynamicControlDlg::AddGeneralPage(Form form) {
    // The callbacks below capture this reference and run long after the method has returned. That
    // works because it refers to a member of `draft_`, not to a local.
    DynamicGeneralValues& g = draft_.general;
    const auto edited = [this] { draft_.generalEdited = true; };
    const auto dynamic = [this] { return draft_.IsDynamic(); };

    Form integration = form.Row().Group("Numerical integration");
    // The times are in seconds; the unit stands in the column after each of them.
    const auto seconds = [] { return std::string("sec"); };
    // Each of the two is taken when it is left after a change, and gives the other.
    const auto typed = std::make_shared<bool>(false);
    // The flag is shared between both interval fields and is held by pointer, because the
    // callbacks outlive this method.
    const auto taking = [typed, edited] {
        edited();
        *typed = true;
    };
    // Resets the flag as it reads it. After typing a time interval, leaving the field calls
    // TakeTimeInterval once; tabbing on through the step interval then finds false and calls
    // nothing, so the typed value is not worked out anew from its own result.
    const auto taken = [this, typed](void (DynamicControlDraft::*take)()) {
        return [this, typed, take] {
            if (std::exchange(*typed, false)) (draft_.*take)();
        };
    };
    integration.Row("Time interval")
        .Number(g.timeInterval, ui::Admitting(g.timeInterval, 0.0, 0.05))
        .OnChange(taking)
        .OnLeave(taken(&DynamicControlDraft::TakeTimeInterval));
    integration.Note(seconds);
    integration.Label("Step interval")
        .Number(g.stepInterval, ui::Admitting(g.stepInterval, 0U, kMostStepInterval))
        .OnChange(taking)
        .OnLeave(taken(&DynamicControlDraft::TakeStepInterval));
    integration.Row("Beta value").Number(g.beta, ui::Admitting(g.beta, 0.1, 0.5)).OnChange(edited).Skip();
    integration.Label("Gamma value").Number(g.gamma, ui::Admitting(g.gamma, 0.25, 0.75)).OnChange(edited);
    integration.Row("Start time").Number(g.startTime, ui::Admitting(g.startTime, 0.0F, 200.0F)).OnChange(edited);
    integration.Note(seconds);
    integration.Label("Duration").Number(g.duration, ui::Admitting(g.duration, 0.01F, 300.0F)).OnChange(edited);
    integration.Note(seconds);
    integration.Row("Time axis scale factor")
        .Number(g.timeScale, ui::Admitting(g.timeScale, 0.01F, 10.0F))
        .OnChange(edited);
    integration.Row().Check("Output major peaks at D >=", g.peakOutput);
    integration.Number(g.peakThreshold, ui::Admitting(g.peakThreshold, 0.0F, 1000.0F))
        .Named("peak threshold")
        .OnChange(edited)
        .OnLeave([this] {
            // The draft takes the text as typed rather than the parsed number, so the field itself
            // is looked up. The name must stay the same as the one given to Named above.
            if (const auto* field = findChild<QLineEdit*>("peak threshold")) {
                draft_.TakePeakText(field->text().toStdString());
            }
        });

    Form damping = form.Row().Group("Damping");
    damping.Row()
        .Label("This event inherits the damping of its base event: the damping set here is not used.")
        .Named("inherited damping")
        .Span(3)
        .VisibleWhen([this] { return draft_.InheritsDamping(); });
    damping.Row().Check("Proportional damping", g.proportional);
    // The two radio buttons show the one `byFactor` from opposite sides, so one of them is always
    // checked.
    damping.Radio("in damping coefficient", {[&g] { return !g.byFactor; }, [&g](bool on) { g.byFactor = !on; }});
    damping.Radio("in damping factor, h", {[&g] { return g.byFactor; }, [&g](bool on) { g.byFactor = on; }});
    Form terms = damping.Row().Box();
    damping.Span(3);
    // The labels between the three numbers spell out the formula [C] = a[K] + b[M] + c[K0], so the
    // order of these calls is the order in which it reads. The numbers get names of their own, as
    // the labels belong to the formula.
    terms.Row("[C] =")
        .Number(g.stiffness, ui::Admitting(g.stiffness, 0.0F, 1.0F))
        .Named("[K] coefficient")
        .OnChange(edited);
    terms.Label("[K] +").Number(g.mass, ui::Admitting(g.mass, 0.0F, 1000.0F)).Named("[M] coefficient").OnChange(edited);
    terms.Label("[M] +")
        .Number(g.initialStiffness, ui::Admitting(g.initialStiffness, 0.0F, 1.0F))
        .Named("[K0] coefficient")
        .OnChange(edited)
        .EnabledWhen(dynamic);
    terms.Label("[K0]");
    damping.Row().Check("Rayleigh's damping", g.rayleigh);
    Form modes = damping.Row().Box();
    damping.Span(3);
    const auto firstMode = [this] { return draft_.MayChooseFirstMode(); };
    const auto secondMode = [this] { return draft_.MayChooseSecondMode(); };
    // The orders run from 1 to 9 here and from 2 to 10 for the second mode, so even a first mode
    // of 9 leaves a higher one to choose.
    modes.Row("1st mode order").Number(g.mode1, ui::Admitting(g.mode1, 1U, 9U)).OnChange(edited).EnabledWhen(firstMode);
    modes.Label("1st mode h1").Number(g.h1, ui::Admitting(g.h1, 0.0F, 1.0F)).OnChange(edited);
    modes.Row("2nd mode order")
        .Number(g.mode2, ui::Admitting(g.mode2, 2U, 10U))
        .OnChange(edited)
        .EnabledWhen(secondMode);
    modes.Label("2nd mode h2").Number(g.h2, ui::Admitting(g.h2, 0.0F, 1.0F)).OnChange(edited);
    damping.Row().Check("Mode damping", g.modeDamping).EnabledWhen(dynamic);
    damping
        .Button("Mode damping data ",
                [this] {
                    // The nested dialog works on the application, not on this draft. The form is
                    // refreshed whether or not it was accepted.
                    CModeDampingDlg(app_, this).Run();
                    Refresh();
                })
        .EnabledWhen(dynamic);
    damping.Row().Check("Full damping matrix", g.fullMatrix).EnabledWhen(dynamic);
    damping.Row().Check("Including element damping", g.includeElementDamping).Span(3).EnabledWhen([this] {
        return draft_.MayIncludeElementDamping();
    });
    damping.Row()
        .Check("Element damping in initial stiffness proportion", g.elementDampingOnInitial)
        .Span(3)
        .EnabledWhen([this] { return draft_.MayDampOnInitial(); });
    // Follows the same condition as the order of the first mode.
    damping.Row().Check("Renew damping factor at stiffness change", g.renewDamping).Span(3).EnabledWhen(firstMode);
    damping.Row().Check("Damping force in time history", g.forceInTimeHistory).Span(3).EnabledWhen([this] {
        return draft_.MayOutputDampingForce();
    });

    Form options = form.Row().Group("Options");
    // Shows the stored value but can never be changed here, as its condition is constantly false.
    options.Row().Check("Non-diagonal mass matrix", g.nondiagonalMass).EnabledWhen([] { return false; });
    options.Row().Check("Dynamic equilibrium at mass DOFs only", g.massDofsOnly).EnabledWhen(dynamic);
}

void CDynamicControlDlg::AddInputFilePage(Form form) {
    // Adds the row of one input file. The button and the name share one condition, so a file that
    // may not be named cannot be browsed for either. `group` is used only while the page is built,
    // whereas `file` is copied into the callbacks that run later.
    const auto name = [this](Form& group, InputFile file) {
        const std::string key(InputKey(file));
        const auto may = [this, file] { return draft_.MayName(file); };
        group.Row().Button(key + " file", [this, file] { Browse(file); }).EnabledWhen(may);
        group.Text(draft_.names[file], 255).Named(key + " name").Width(40).EnabledWhen(may);
    };
    // `named` tells the numbers apart, since most of them carry the same label "Scale".
    const auto scale = [this](Form& group, std::string_view label, InputScale which, std::string_view named) {
        group.Label(label)
            .Number(draft_.scales[static_cast<int>(which)], -10000.0F, 10000.0F)
            .Named(named)
            .Width(8)
            .EnabledWhen([this, which] { return draft_.MayScale(which); });
    };
    const auto dynamic = [this] { return draft_.IsDynamic(); };

    Form ld = form.Row().Group("Time-history load input");
    name(ld, InputFile::LD);
    scale(ld, "Scale", InputScale::LD, "LD scale");
    ld.Button("LD points", [this] { CLoadingPointsDlg(app_, PointList::Ld, this).Run(); }).EnabledWhen(dynamic);

    Form support = form.Row().Group("Boundary phase multi-point input RD,RA,RV file");
    for (const InputFile file : kSupportFiles) name(support, file);
    support.Row().Skip();
    scale(support, "Input scale", InputScale::Support, "Input scale");
    support.Button("RI points", [this] { CLoadingPointsDlg(app_, PointList::Support, this).Run(); })
        .EnabledWhen(dynamic);

    Form ground = form.Row().Group("Ground motion acceleration input");
    for (int k = 0; k < 6; ++k) {
        const InputFile file = kGroundFiles[k];
        name(ground, file);
        // Relies on the scales from TX on standing in the same order as `kGroundFiles`: the file
        // at k = 2 gets the scale TX + 2. Reordering either one alone would pair files with the
        // wrong scales.
        scale(ground, "Scale", static_cast<InputScale>(static_cast<int>(InputScale::TX) + k),
              std::string(InputKey(file)) + " scale");
    }
}

// Only the name in the draft changes, and a cancelled choice leaves it as it was. The file filters
// depend on whether the file holds ground motion or multi-point input.
void CDynamicControlDlg::Browse(InputFile file) {
    const std::string key(InputKey(file));
    ui::FileChoice choice{ui::FileChoice::Purpose::Open, fmt::format("Open {} Input Data File", key)};
    if (IsGroundFile(file)) {
        choice.filters = {{"Ground motion input data file *.ACC *.EW *.NS *.UD", "*.ACC;*.EW;*.NS;*.UD"},
                          {"All file *.*", "*.*"}};
    } else {
        choice.filters = {{"Multi-point input data file *.DAT *.ELD", "*.DAT;*.ELD"}, {"All file *.*", "*.*"}};
    }
    choice.folder = draft_.BrowseFolder(file);
    if (const auto path = app_.prompter.ChooseFile(choice)) {
        draft_.names[file] = *path;
        Refresh();
    }
}

ui::CommitResult CDynamicControlDlg::Finish() {
    const DynamicControlDraft::Outcome outcome = draft_.Commit();
    if (outcome.result == ui::CommitResult::Stay) {
        // The draft chooses where its refusal appears: on the message line of the dialog, or
        // through the prompter.
        if (outcome.lineMessage) {
            ShowDialogMessage(outcome.message);
        } else {
            app_.prompter.Tell(outcome.message);
        }
    }
    return outcome.result;
}

}  // namespace kovra::app
