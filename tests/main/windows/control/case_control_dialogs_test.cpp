/*
 * Drives the dialogs that set up an analysis and its loads, on copies of sample models and on
 * source text built in memory. A test opens a model, clears the recorded changes, takes the
 * model's bytes where nothing may change, then runs a dialog through WithDialogs, whose handler
 * types, clicks and accepts while the dialog is shown. An accepted dialog disappears, while a
 * refused one stays visible with the reason in its message line, so visibility is the usual sign
 * of the outcome. Afterwards the model, the change flags and the settings show what was stored.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <tuple>

#include "main/app/commands.h"
#include "main/app/model_files.h"
#include "main/app/source_files.h"
#include "main/control/pushover_control.h"
#include "main/windows/control/automatic_loading_dialog.h"
#include "main/windows/control/case_control.h"
#include "main/windows/control/dynamic_control_dialog.h"
#include "main/windows/control/external_load_dialog.h"
#include "main/windows/control/general_control_dialog.h"
#include "main/windows/control/load_combination_dialog.h"
#include "main/windows/control/loading_points_dialog.h"
#include "main/windows/control/mode_damping_dialog.h"
#include "main/windows/control/pushover_dialogs.h"
#include "main/windows/control/run_options_dialog.h"
#include "main/windows/events/multi_event_dialog.h"
#include "main_support/area_round_trip.h"
#include "main_support/every_form_source.h"
#include "main_support/fixed_load_source.h"
#include "main_support/test_app.h"
#include "platform/file.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

namespace fs = std::filesystem;

// Gives each test its own app with no model of a previous test in it. The helpers open a model
// that is ready for a dialog, with no change recorded yet.
class CaseControlDialogsTest : public GuiTest {
protected:
    /// Opens a copy of the sample's folder, so that its records are found beside it.
    void OpenSample(std::string_view relative) { OpenModel(SourcePath(relative)); }

    void OpenModel(const fs::path& from) {
        OpenFolderCopy(app, from);
        // The dialogs are to work on a prepared model, so a source that fails the preparation
        // stops here and prints the log. The assertion leaves only this helper, not the test that
        // called it.
        ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
        // Cleared after opening, so that any flag found later comes from the dialog.
        app->store.changes = {};
    }

    TestApp app;
};

TEST_F(CaseControlDialogsTest, DynamicControlUntouchedLeavesTheModelAndRemembersItsPage) {
    OpenSample("data/Sample/Sample_S12.DAT");
    // The whole model as bytes, so that a change in any part of it shows without naming the
    // fields.
    const Bytes before = ModelBytes(app->store.model);
    {
        // The block ends this dialog before another is made, so the page on which the second one
        // opens can only come from what the app remembers.
        app::CDynamicControlDlg dialog(*app, nullptr);
        WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                        auto& pages = Find<QTabWidget>(shown, "pages");
                        EXPECT_EQ(pages.currentIndex(), 0);
                        EXPECT_EQ(shown.windowTitle().toStdString(), "KOVRA - Dynamic response analysis control data");
                        EXPECT_EQ(TextOf(shown, "Step interval"), "4");
                        Screenshot(shown, "dynamic_control_general");
                        // Turning the page is no edit: it is remembered in the settings, while the
                        // model and its change flags stay as they were.
                        pages.setCurrentIndex(1);
                        Screenshot(shown, "dynamic_control_input_file");
                        shown.accept();
                        EXPECT_FALSE(shown.isVisible());
                    }});
    }
    EXPECT_TRUE(ModelBytes(app->store.model) == before);
    EXPECT_EQ(app->store.changes, Flags<app::Change>{});
    EXPECT_TRUE(app->settings.dialogPages.Has(DialogPage::DynamicControlSecond));
    app::CDynamicControlDlg again(*app, nullptr);
    // The page is set when the dialog is constructed, so it needs no run to be checked.
    EXPECT_EQ(Find<QTabWidget>(again, "pages").currentIndex(), 1);
}

// What a source file holds may lie outside what a field lets the user type; OK on the untouched dialog of the
// analysis, of the general control or of the options of a run still leaves the model and the run as they were.
TEST_F(CaseControlDialogsTest, EveryModelsControlDialogsCloseUntouchedOnOk) {
    // Counts the accepted dialogs over all models; the total is printed at the end, where a sudden
    // drop would show that models were left out.
    int cases = 0;
    const auto checkOpened = [&](const std::string& model) {
        SCOPED_TRACE(model);
        // Taken once for each model and compared after every dialog, so the dialogs together must
        // leave the model as it was opened.
        const Bytes before = ModelBytes(app->store.model);
        const auto acceptUntouched = [&](const std::string& dialog, const std::function<void()>& open) {
            SCOPED_TRACE(dialog);
            // Set only by the handler, so the check below fails both when the dialog refuses and
            // when none was shown. On a refusal the message line is added to the failure, as it
            // names the value that was not accepted.
            bool closed = false;
            WithDialogs(open, {[&](QDialog& shown) {
                            shown.accept();
                            closed = !shown.isVisible();
                            if (!closed) ADD_FAILURE() << TextOf(shown, "message");
                        }});
            EXPECT_TRUE(closed);
            EXPECT_TRUE(ModelBytes(app->store.model) == before);
            EXPECT_EQ(app->store.changes, Flags<app::Change>{});
            ++cases;
        };
        // Goes through RunCaseControl instead of naming a dialog, because the models differ in
        // their kind of analysis.
        acceptUntouched("case control", [&] { app::RunCaseControl(*app, nullptr); });
        acceptUntouched("general control", [&] { app::CGeneralControlDlg(*app, nullptr).Run(); });
        // The options of the next run, or of every run of a batch, are kept beside the model; the words of the header
        // that they set for the run are taken as the header holds them.
        const auto runChoices = [&] {
            // The tuple holds copies, not references, so a result kept from before the dialog can
            // be compared with one taken after it.
            return std::tuple(app->runOptions, app->outputSteps, app->reportsOutputSteps, app->deletesFilesAfterBatch);
        };
        // Both forms of the dialog are tried, and the choices are taken anew for each.
        for (const app::RunForm form : {app::RunForm::Single, app::RunForm::Batch}) {
            const auto choices = runChoices();
            acceptUntouched("run options", [&] { app::CRunOptionsDlg(*app, form, nullptr).Run(); });
            EXPECT_EQ(runChoices(), choices);
            if (app->runWords) {
                // The run's words are applied to a copy of the header. If they hold just what the
                // header holds, applying them changes no byte, which the comparison of the full
                // header proves.
                ModelHeader header = app->Header();
                app->runWords->ApplyTo(header);
                EXPECT_EQ(std::memcmp(&header, &app->Header(), sizeof header), 0);
            }
        }
        // The events, which an untouched OK leaves in their files.
        const fs::path firstEvent = app->projectPath + "_E1.BDF";
        // The events live in files of their own, outside the bytes of the model, so the first
        // event's file is compared separately. Two empty results are equal too, which lets models
        // without such a file pass.
        const std::optional<std::string> eventFile = ReadWholeFile(firstEvent.string());
        acceptUntouched("multi-event", [&] { app::CMultiEventDlg(*app, nullptr).Run(); });
        EXPECT_EQ(ReadWholeFile(firstEvent.string()), eventFile);
        // The dialogs that the dynamic and the external load dialogs open.
        if (app->Header().IsDynamic())
            acceptUntouched("mode damping", [&] { app::CModeDampingDlg(*app, nullptr).Run(); });
        if (app->Header().IsTimeHistory() || app->Header().IsExternalLoading()) {
            // The same dialog serves both lists of points, so each is opened in turn.
            for (const app::PointList list : {app::PointList::Ld, app::PointList::Support}) {
                acceptUntouched("loading points", [&] { app::CLoadingPointsDlg(*app, list, nullptr).Run(); });
            }
        }
    };
    for (const std::string& file : AreaModelFiles()) {
        OpenModel(file);
        checkOpened(file);
    }
    // A kind that no sample or verification model is of, a frame that File New makes, saved and opened again, and the
    // frame of every form.
    const auto openSource = [&](std::string_view source) {
        ASSERT_FALSE(app.Open("P", source).empty());
        ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
        app->store.changes = {};
    };
    openSource(kFixedLoadPortal);
    checkOpened("fixed load portal");
    {
        // The frame is generated and saved in a second app, so that the first receives it only as
        // source text, the way a saved file is read. The text is read while the second app and its
        // folder still exist.
        TestApp other;
        other->settings.generatorParams.floors = 4;
        ASSERT_TRUE(app::GenerateFrameModel(*other));
        // SaveSourceDataAs is passed no path; the file to save to is set here beforehand, in the
        // folder that is read below.
        other.user.files = {other.folder.Path("Frame.DAT")};
        ASSERT_TRUE(app::SaveSourceDataAs(*other));
        openSource(other.folder.Read("Frame.DAT"));
    }
    checkOpened("frame of File New");
    openSource(kEveryFormFrame);
    checkOpened("frame of every form");
    std::cout << "untouched OK cases of the control dialogs: " << cases << '\n';
}

// A source data file may hold a longer analysis than may be typed: it stays as it is on an untouched OK.
TEST_F(CaseControlDialogsTest, ValuesBeyondWhatMayBeTypedStayOnAnUntouchedOk) {
    OpenSample("data/Sample/Sample_S12.DAT");
    ModelHeader& header = app->Header();
    // The dialog shows the duration, which is the end time less the start time, so the end is set
    // from the start to make it exactly 400.
    header.endTime = header.startTime + 400;
    header.recordTimeScale = 20;
    const Bytes before = ModelBytes(app->store.model);
    app::CDynamicControlDlg dialog(*app, nullptr);
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    EXPECT_EQ(TextOf(shown, "Duration"), "400");
                    shown.accept();
                    EXPECT_FALSE(shown.isVisible()) << TextOf(shown, "message");
                }});
    EXPECT_TRUE(ModelBytes(app->store.model) == before);
    EXPECT_EQ(app->store.changes, Flags<app::Change>{});

    app::CDynamicControlDlg again(*app, nullptr);
    WithDialogs([&] { again.Run(); }, {[&](QDialog& shown) {
                    // 500 lies above the upper bound of 400 named in the message, which here
                    // equals the duration in the header. The dialog stays open and the model keeps
                    // its bytes.
                    Enter(shown, "Duration", "500");
                    shown.accept();
                    EXPECT_TRUE(shown.isVisible());
                    EXPECT_EQ(TextOf(shown, "message"), "Please enter a number between 0.01 and 400.");
                }});
    EXPECT_TRUE(ModelBytes(app->store.model) == before);
}

// A typed time interval, once left, shows the step interval nearest to it and the interval that those steps make of
// the records' 0.02 s.
TEST_F(CaseControlDialogsTest, ATypedTimeIntervalShowsTheStepsThatMakeIt) {
    OpenSample("data/Sample/Sample_S12.DAT");
    app::CDynamicControlDlg dialog(*app, nullptr);
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    Enter(shown, "Time interval", "0.00625");
                    // The interval is worked out when the field is left, so the loss of focus is
                    // sent by hand after the text is entered. The same event object is sent again
                    // for the later fields.
                    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
                    QApplication::sendEvent(shown.findChild<QLineEdit*>("Time interval"), &leave);
                    // 0.02 / 0.00625 = 3.2, and the nearest whole number of steps is 3. Those make
                    // an interval of 0.02 / 3 = 0.0066667, which replaces the typed 0.00625.
                    EXPECT_EQ(TextOf(shown, "Step interval"), "3");
                    // The field shows a rounded decimal, so it is compared within 1e-7 instead of
                    // exactly.
                    EXPECT_NEAR(QString::fromStdString(TextOf(shown, "Time interval")).toDouble(), 0.02 / 3, 1e-7);
                    // Ten steps of the records' 0.02 s are 0.002 s, not the float below it.
                    Enter(shown, "Step interval", "10");
                    QApplication::sendEvent(shown.findChild<QLineEdit*>("Step interval"), &leave);
                    EXPECT_EQ(TextOf(shown, "Time interval"), "0.002");
                    Screenshot(shown, "dynamic_control_step_interval");
                    // Back to 3, so that the accepted value is the one that the typed interval led
                    // to.
                    Enter(shown, "Step interval", "3");
                    QApplication::sendEvent(shown.findChild<QLineEdit*>("Step interval"), &leave);
                    shown.accept();
                    EXPECT_FALSE(shown.isVisible()) << TextOf(shown, "message");
                }});
    EXPECT_EQ(app->Header().stepCount, 3);
}

// An event that inherits its damping says so, since what is set here is replaced by the base event's.
TEST_F(CaseControlDialogsTest, InheritedDampingIsNamedOnTheGeneralPage) {
    OpenSample("data/Sample/Sample_S12.DAT");
    // The same model is opened in the dialog twice, first without and then with an inherited
    // damping, so the note is proved to be hidden as well as shown.
    for (const bool inherits : {false, true}) {
        ModelHeader& header = app->Header();
        header.statusWord.Set(StatusFlag::MultiEvent, inherits);
        header.statusWord.Set(StatusFlag::InheritDamping, inherits);
        // For the inheriting case the header names event 1 as the base; otherwise the number is
        // set back to 0.
        header.baseEventNumber = inherits ? 1 : 0;
        app::CDynamicControlDlg dialog(*app, nullptr);
        WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                        // isVisibleTo asks whether the note would show within the dialog, apart
                        // from whether the dialog itself is on screen.
                        EXPECT_EQ(Find(shown, "inherited damping").isVisibleTo(&shown), inherits);
                        if (inherits) Screenshot(shown, "dynamic_control_inherited");
                    }});
    }
}

// Proportional damping in coefficients has damping forces to output too.
TEST_F(CaseControlDialogsTest, DampingForcesOfCoefficientDampingMayBeOutput) {
    OpenSample("data/Sample/Sample_S12.DAT");
    // A reference to the app's header, so the checks at the end read what the dialog stored.
    ModelHeader& header = app->Header();
    // The matrix form is cleared before the coefficient form is set, so that the word does not
    // name both.
    header.dampingWord.Clear(DampingFlag::MatrixDamping);
    header.dampingWord.Set(DampingFlag::Coefficients);
    // One coefficient other than zero is enough for there to be damping to speak of.
    header.dynamicControl = {0, 0.002F, 0, 0, 0};
    app::CDynamicControlDlg dialog(*app, nullptr);
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    // Checked before the click, since a click on a disabled box would change
                    // nothing and the failure would then appear only in the header.
                    ASSERT_TRUE(Find(shown, "Damping force in time history").isEnabled());
                    Click(shown, "Damping force in time history");
                    shown.accept();
                    EXPECT_FALSE(shown.isVisible());
                }});
    EXPECT_TRUE(header.Has(DampingFlag::ForceInTimeHistory));
    // Choosing the output must not turn the damping back into another form.
    EXPECT_TRUE(header.Has(DampingFlag::Coefficients));
}

TEST_F(CaseControlDialogsTest, AFileThatCannotBeFoundKeepsTheDynamicDialogOpen) {
    OpenSample("data/Sample/Sample_S12.DAT");
    const Bytes before = ModelBytes(app->store.model);
    app::CDynamicControlDlg dialog(*app, nullptr);
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    // The file names are on the second page, so it is brought forward before the
                    // name is typed.
                    Find<QTabWidget>(shown, "pages").setCurrentIndex(1);
                    Enter(shown, "TX name", "missing.NS");
                    shown.accept();
                    EXPECT_TRUE(shown.isVisible());
                    EXPECT_EQ(TextOf(shown, "message"), "TX-input file cannot open!");
                    // Reset discards the refused name without closing the dialog. The model was
                    // not touched by the failed OK, as the bytes below confirm.
                    Click(shown, "Reset");
                    EXPECT_NE(TextOf(shown, "TX name"), "missing.NS");
                }});
    EXPECT_TRUE(ModelBytes(app->store.model) == before);
}

TEST_F(CaseControlDialogsTest, LoadingPointsAndModeDampingOpenOnTheirData) {
    OpenSample("tests/verification/models/external_loading/external_loading.DAT");
    {
        app::CLoadingPointsDlg dialog(*app, app::PointList::Ld, nullptr);
        WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                        EXPECT_EQ(shown.windowTitle().toStdString(), "KOVRA - Loading points for LD-input");
                        auto& list = Find<QListWidget>(shown, "entries");
                        // The assertion guards the access to the first item, which would be null
                        // in an empty list.
                        ASSERT_EQ(list.count(), 2);
                        EXPECT_EQ(list.item(0)->text().toStdString(), "N3 TX, main load");
                        Screenshot(shown, "loading_points");
                        shown.accept();
                    }});
    }
    OpenSample("data/Sample/Sample_S12.DAT");
    app::CModeDampingDlg dialog(*app, nullptr);
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    // The two Adds make two entries of 0.05. Enter then replaces the selected
                    // entry, the last one added, with 0.04, so the list stays at two and the model
                    // ends with 0.05 and 0.04 in that order.
                    Enter(shown, "h", "0.05");
                    Click(shown, "Add");
                    Click(shown, "Add");
                    Enter(shown, "h", "0.04");
                    Click(shown, "Enter");
                    EXPECT_EQ(Find<QListWidget>(shown, "entries").count(), 2);
                    Screenshot(shown, "mode_damping");
                    shown.accept();
                    EXPECT_FALSE(shown.isVisible());
                }});
    // The literals are floats like the stored ratios; 0.05 as a double would not equal the stored
    // value.
    EXPECT_EQ(app->store.model.modeDampingRatios, (std::vector<float>{0.05F, 0.04F}));
}

TEST_F(CaseControlDialogsTest, PushoverDialogsRefuseWhatIsNoFiniteNumber) {
    OpenSample("tests/verification/models/hinged_portal_pushover/hinged_portal_pushover.DAT");
    const Bytes before = ModelBytes(app->store.model);
    {
        app::CPushoverDlg dialog(*app, nullptr);
        WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                        Screenshot(shown, "pushover_control");
                        // The direction is typed for a run without the general load pattern.
                        Click(shown, "Using general load pattern");
                        // Number parsers often take "inf" and "nan" as valid, so they are tried
                        // beside a plain word and must be refused with the same message.
                        for (const char* typed : {"inf", "nan", "east"}) {
                            Enter(shown, "direction", typed);
                            shown.accept();
                            EXPECT_TRUE(shown.isVisible()) << typed;
                            EXPECT_EQ(TextOf(shown, "message"), "Please enter a number.") << typed;
                        }
                        // 1e40 is a finite double but exceeds the largest float, about 3.4e38, so
                        // it is refused for its range and not as text.
                        Enter(shown, "direction", "1e40");
                        shown.accept();
                        EXPECT_TRUE(shown.isVisible());
                        EXPECT_EQ(TextOf(shown, "message"),
                                  "Please enter a number between -3.4028235e+38 and 3.4028235e+38.");
                        // With the general pattern chosen again the direction is not needed, so
                        // even an empty field must not hold up OK. The model then has the same
                        // bytes as before.
                        Enter(shown, "direction", "");
                        Click(shown, "Using general load pattern");
                        shown.accept();
                        EXPECT_FALSE(shown.isVisible());
                    }});
    }
    EXPECT_TRUE(ModelBytes(app->store.model) == before);
    OpenSample("tests/verification/models/mode_pushover/mode_pushover.DAT");
    app::CModeLoadPushoverDlg dialog(*app, nullptr);
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    Screenshot(shown, "mode_load_pushover");
                    Enter(shown, "Be", "0.5");
                    shown.accept();
                    EXPECT_TRUE(shown.isVisible());
                    EXPECT_EQ(TextOf(shown, "message"), "Please enter a number between 0 and 0.3.");
                    // The file's step of 0.05 may stay, but no more may be typed.
                    Enter(shown, "Be", "0.3");
                    Enter(shown, "dB", "0.06");
                    shown.accept();
                    EXPECT_TRUE(shown.isVisible());
                    EXPECT_EQ(TextOf(shown, "message"), "Please enter a number between 0 and 0.05.");
                }});
}

// With the general load pattern the pattern gives the direction, as in the automatic loading; the angle stays.
TEST_F(CaseControlDialogsTest, PushoverDirectionIsOpenOnlyWithoutTheGeneralPattern) {
    OpenSample("tests/verification/models/hinged_portal_pushover/hinged_portal_pushover.DAT");
    // Without a general load pattern in the model the box would have nothing to refer to, so this
    // is made sure of first.
    ASSERT_TRUE(app::HasGeneralLoadPattern(app->store.model));
    // Copied by value, since the header is compared with it after the dialog has been accepted.
    const float direction = app->Header().loadingDirection;
    app::CPushoverDlg dialog(*app, nullptr);
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    auto& pattern = Find<QAbstractButton>(shown, "Using general load pattern");
                    // Brings the box to a known state whatever the model holds; from here each
                    // click flips it.
                    if (!pattern.isChecked()) Click(shown, "Using general load pattern");
                    EXPECT_FALSE(Find(shown, "direction").isEnabled());
                    Screenshot(shown, "pushover_control_pattern");
                    Click(shown, "Using general load pattern");
                    EXPECT_TRUE(Find(shown, "direction").isEnabled());
                    // Accepted with the pattern on, when the direction field is disabled, to show
                    // that a disabled field does not overwrite the stored angle.
                    Click(shown, "Using general load pattern");
                    shown.accept();
                }});
    EXPECT_EQ(app->Header().loadingDirection, direction);
}

TEST_F(CaseControlDialogsTest, LoadCombinationsAreEnteredAndRefusedInTheMessageLine) {
    // This model is given as source text, so no sample folder is copied. Its changes are cleared
    // here by hand because OpenModel is not used.
    app.Open("Portal", kFixedLoadPortal);
    app->store.changes = {};
    app::CLoadCombinationDlg dialog(*app, nullptr);
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    EXPECT_EQ(TextOf(shown, "load cases"), "2-load case (A,B)");
                    Click(shown, "Add");
                    // The equals sign separates the name from the formula in the listed entry, as
                    // in "C2=-0.5LA+1.5LB", so a name that contains one is refused.
                    Enter(shown, "Name", "C=2");
                    Click(shown, "Enter");
                    EXPECT_EQ(TextOf(shown, "message"), "Combination name not accepted!");
                    Enter(shown, "Name", "C2");
                    // The terms are typed with case B first and listed with case A first: the
                    // entry shows the formula as it was understood, not the text as typed.
                    Enter(shown, "formula", "1.5LB-0.5LA");
                    Click(shown, "Enter");
                    // A successful Enter also clears the message that the refused name left
                    // behind.
                    EXPECT_EQ(TextOf(shown, "message"), "");
                    auto& list = Find<QListWidget>(shown, "entries");
                    ASSERT_EQ(list.count(), 2);
                    EXPECT_EQ(list.item(1)->text().toStdString(), "C2=-0.5LA+1.5LB");
                    Screenshot(shown, "load_combination");
                    shown.accept();
                    EXPECT_FALSE(shown.isVisible());
                }});
    EXPECT_EQ(app->store.model.combinations.size(), 2u);
    // The combinations belong to the model's data, so storing them must be recorded as a change of
    // it.
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
}

TEST_F(CaseControlDialogsTest, ExternalLoadAndAutomaticLoadingOpenOnTheirData) {
    OpenSample("tests/verification/models/external_loading/external_loading.DAT");
    const Bytes before = ModelBytes(app->store.model);
    {
        app::CExternalLoadDlg dialog(*app, nullptr);
        WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                        // The file as the source names it, not the path at which the preparation found it.
                        EXPECT_EQ(TextOf(shown, "LD name"), "ld.txt");
                        Screenshot(shown, "external_load");
                        // An empty name is refused at OK, so nothing of this dialog reaches the
                        // model.
                        Enter(shown, "LD name", "");
                        shown.accept();
                        EXPECT_EQ(TextOf(shown, "message"), "Filename is required!");
                    }});
    }
    EXPECT_TRUE(ModelBytes(app->store.model) == before);
    OpenSample("tests/verification/models/cantilever/cantilever.DAT");
    // A new snapshot, because another model has been opened since the first one was taken.
    const Bytes loaded = ModelBytes(app->store.model);
    app::CAutoLoadingDlg dialog(*app, nullptr);
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    // An untouched OK proves little on an empty list, so the dialog must have read
                    // at least one entry from the model.
                    EXPECT_GT(Find<QListWidget>(shown, "entries").count(), 0);
                    Screenshot(shown, "automatic_loading");
                    shown.accept();
                    EXPECT_FALSE(shown.isVisible());
                }});
    EXPECT_TRUE(ModelBytes(app->store.model) == loaded);
    EXPECT_EQ(app->store.changes, Flags<app::Change>{});
}

}  // namespace
}  // namespace kovra::test
