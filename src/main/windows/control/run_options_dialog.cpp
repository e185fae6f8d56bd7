/*
 * Lays out the options of a KV2 run as check boxes tied to single flags of draft_.options, with
 * text fields and radio buttons for the details. The draft decides which options may be chosen,
 * and each control asks it through its own condition. Typed text goes through the draft's Take
 * methods, so the draft can interpret it. On OK the draft is first asked for a refusal and is
 * committed only if there is none.
 */
#include "main/windows/control/run_options_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>

namespace kovra::app {
namespace {

using enum Kv2Option;
using ui::Bit;
using ui::Form;

}  // namespace

CRunOptionsDlg::CRunOptionsDlg(CKovraApp& app, RunForm form, QWidget* parent)
    : FormDialog("", parent), draft_(app, form) {
    setWindowTitle(QString::fromStdString(draft_.Caption()));
    if (draft_.IsBatch()) findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->setText("Quit");
    AddOutputs(Body().Row().Group("Additional output"));
    AddAnalyses(Body().Box());
    // The outputs are fewer than the rows beside them: their frame ends where they do.
    for (QGroupBox* group : findChildren<QGroupBox*>()) {
        // The frame is found by its title, so this text must stay equal to the one passed to Group
        // above. The alignment is set on the layout of the parent widget, because
        // QLayout::setAlignment finds only widgets that the layout holds directly.
        if (group->title() == "Additional output") group->parentWidget()->layout()->setAlignment(group, Qt::AlignTop);
    }
}

void CRunOptionsDlg::AddOutputs(Form form) {
    // Ties one check box to one flag and to the draft's rule for that flag. The inner condition
    // copies option, since it is still called after this helper has gone out of scope. The
    // returned form lets a caller add to the row.
    const auto box = [&](const char* text, Kv2Option option) -> Form& {
        return form.Row().Check(text, Bit(draft_.options, option)).EnabledWhen([this, option] {
            return draft_.MayChoose(option);
        });
    };
    box("Initial stiffness matrix", PrintStiffnessMatrix);
    box("Mode-damping matrix", PrintDampingMatrix);
    box("Condensed flexibility matrix", FlexibilityMatrix);
    box("Results under initial load", InitialLoadResults);
    box("All results step by step", ResultsAtEveryStep);
    const auto maySteps = [this] { return draft_.MayReportSteps(); };
    // The box and its text field have different conditions: the box asks MayCheckListedSteps, the
    // field asks MayReportSteps.
    form.Row().Check("Results at specified load/time step", draft_.reportsSteps).EnabledWhen([this] {
        return draft_.MayCheckListedSteps();
    });
    // Read and written by a pair of functions instead of a direct reference, so that each new text
    // passes through TakeStepText.
    form.Row("step:")
        .Text({[this] { return draft_.stepText; }, [this](std::string text) { draft_.TakeStepText(std::move(text)); }},
              kLongestStepText)
        .Width(24)
        .EnabledWhen(maySteps);
    box("Damage info at step interval:", DamageReport);
    // Enabled by the same rule as its check box, so it depends on whether the option may be
    // chosen, not on whether it is ticked.
    form.Text({[this] { return draft_.damageText; },
               [this](std::string text) { draft_.TakeDamageText(std::move(text)); }},
              kLongestIntervalText)
        .Named("damage interval")
        .EnabledWhen([this] { return draft_.MayChoose(DamageReport); });
    // Under the field, where the labels of the boxes leave room for it.
    form.Row().Skip().Note([this] { return draft_.DamageIntervalNote(); });
    box("Major unbalanced forces", UnbalanceReport);
    box("Monotonic-loading final step results", FinalStepResults);
    box("Maximum ~ minimum results", MaxMinResults);
    box("Suppress screen-display information", NoProgressToCallback);
    box("Suppress Text-Message-File output", NoProgressToFile);
}

void CRunOptionsDlg::AddAnalyses(Form form) {
    // Unlike the helper in AddOutputs this one takes the group to add to, because the flags here
    // are spread over the outer form and two inner groups.
    const auto box = [this](Form& group, const char* text, Kv2Option option) -> Form& {
        return group.Row().Check(text, Bit(draft_.options, option)).EnabledWhen([this, option] {
            return draft_.MayChoose(option);
        });
    };
    box(form, "to suppress step-by-step analysis", InitialLoadOnly);
    box(form, "to suppress binary-format output", NoBinaryResults);
    box(form, "to reverse pushover loading direction", ReverseLoading);
    form.Row().Check("to delete BDF,BRF files after KV3", draft_.deletesFiles).EnabledWhen([this] {
        return draft_.MayDeleteFiles();
    });

    Form modes = form.Row().Group("Mode extraction");
    // The same three texts, or nearly so, appear again under eccentricity, so each box gets a name
    // of its own to tell them apart.
    box(modes, "before load", ModesUnloaded).Named("modes before load");
    box(modes, "before step-by-step analysis", ModesBeforeSteps).Named("modes before steps");
    box(modes, "after step-by-step analysis", ModesAfterSteps).Named("modes after steps");

    box(form, "always to collect story (Qx,Qy,Mz) from element contributions", StoryShearFromMembers);
    box(form, "to collect story weight from element axial load and calculate story NC", StoryWeightFromMembers);

    Form eccentricity = form.Row().Group("Story eccentricity analysis");
    box(eccentricity, "before load", EccentricityUnloaded).Named("eccentricity before load");
    box(eccentricity, "before step-by-step analysis", EccentricityBeforeSteps).Named("eccentricity before steps");
    box(eccentricity, "after step-by-step analysis", EccentricityAfterSteps).Named("eccentricity after steps");
    // One rule for the check box, the text and the three radio buttons below, so the whole block
    // is enabled or disabled together.
    const auto mayFollow = [this] { return draft_.MayFollowEccentricity(); };
    Form during = form.Row().Box();
    during.Row().Check("During step-by-step analysis", draft_.eccentricityDuringSteps).EnabledWhen(mayFollow);
    during.Label("at")
        .Text({[this] { return draft_.eccentricityText; },
               [this](std::string text) { draft_.TakeEccentricityText(std::move(text)); }},
              kLongestStepText)
        .Width(16)
        .EnabledWhen(mayFollow);
    // The three buttons share draft_.measure, which says how the number typed above is to be read:
    // 50 with the first is a base shear of 50 %, with the second load step 50.
    for (const auto& [text, measure] : {std::pair("base shear (%)", EccentricityMeasure::BaseShear),
                                        std::pair("load step", EccentricityMeasure::LoadStep),
                                        std::pair("interstory displacement angle", EccentricityMeasure::DriftAngle)}) {
        during.Row().Skip().Radio(text, ui::Option(draft_.measure, measure)).Span(2).EnabledWhen(mayFollow);
    }
}

bool CRunOptionsDlg::Commit() {
    // The refusal is checked before anything is committed; returning false leaves the entries in
    // the draft for correction.
    if (!Accepted(draft_.Refusal())) return false;
    draft_.Commit();
    return true;
}

}  // namespace kovra::app
