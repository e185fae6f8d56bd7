/*
 * Drives the viewer's main window and dialogs as a user would, then checks the graph records, the
 * pixels drawn, the messages and the files written. The fixture writes a ground motion and a link
 * result file, then opens a frame over a graph set that has read its settings. Commands are
 * triggered by name, and callbacks fill in the dialogs that they open. Answers and file names for
 * the prompts are scripted before the command that asks for them. Graphs and windows are addressed
 * by index in the order they were added, which shifts once one is closed.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <cmath>

#include "support/files.h"
#include "support/scripted_prompter.h"
#include "ui/qt_types.h"
#include "ui_support/gui_test.h"
#include "viewer/windows/graph_view.h"
#include "viewer/windows/main_frame.h"

namespace kovra::viewer {
namespace {

using namespace kovra::test;
using ::testing::HasSubstr;

class Viewer : public GuiTest {
protected:
    Viewer() {
        // Has to precede Start: the settings are looked up under this folder, so that a test
        // starts with none and leaves none behind in the user's own data.
        qputenv("XDG_DATA_HOME", folder.Path().c_str());
        std::string motion = "Ground acceleration (m/s2)\ntime interval = 0.02\n";
        // The head of a text result file, as the results output writes it.
        std::string results =
            "Output at time interval = 0.01\nLink results\nTotal 1-link 2-channel in output(+ Chn.1 = step number)\n"
            "f = link force\nd = link deformation\n,L1,,\nStep,f,d\n";
        for (int i = 0; i < 500; ++i) {
            // The swing grows to about 3.07 at step 100 and then dies away, so the curves have a
            // clear shape. The hyperbolic tangent holds the link force within 900, while the
            // deformation stays below about 0.031.
            const double swing = i * std::exp(-i / 100.0) / 12;
            motion += fmt::format("{:.4f}\n", swing * std::sin(i * 0.31) * std::cos(i * 0.07));
            results += fmt::format("{},{:.5g},{:.5g}\n", i, 900 * std::tanh(swing * std::sin(i * 0.1 + 0.5)),
                                   0.01 * swing * std::sin(i * 0.1));
        }
        motionPath = ui::ToQt(folder.Write("Motion.acc", motion));
        resultsPath = ui::ToQt(folder.Write("R_Link.KV3", results));
        Start();
    }

    // Opens the viewer as a new run of the program would, from the stored settings; a test calls
    // it again to see what survives a restart. The old frame goes first because it refers to the
    // graph set replaced on the next line. The assertion is one reason for a separate method,
    // since ASSERT macros cannot be used in a constructor.
    void Start() {
        frame.reset();
        graphs = std::make_unique<GraphSet>(user);
        ASSERT_TRUE(graphs->ReadSettings());
        frame = std::make_unique<CMainFrame>(*graphs, user);
        frame->Open();
    }

    // Triggers a menu command and hands the dialog it opens to the callback, where the test fills
    // it in, reads it and closes it.
    void Command(const QString& name, const std::function<void(QDialog&)>& use) {
        WithDialogs([&] { Trigger(*frame, name); }, {use});
    }

    // Takes the texts as a user would type them; kind is the caption of the option to click. The
    // blank at the end of "X-axis chn list " belongs to the field's name and must stay for the
    // lookup to find it.
    void AddGraph(const QString& path, const QString& channels, const QString& kind, const QString& y,
                  const QString& x) {
        Command("Add Graph", [&](QDialog& dialog) {
            Enter(dialog, "File 1 (Y) name", path);
            Enter(dialog, "File 1 data channels =", channels);
            Click(dialog, kind);
            Enter(dialog, "Y-axis chn list", y);
            Enter(dialog, "X-axis chn list ", x);
            Screenshot(dialog, "virda_open_data");
            dialog.accept();
        });
    }

    // Leaves the time history at index 0, the load-step graph at 1 and the X-Y chart at 2. The
    // events are processed so that the tiled sizes are in force before a test grabs pixels or
    // reads geometry.
    void AddEachKind() {
        AddGraph(motionPath, "1", "Time-history graph", "1", "");
        AddGraph(resultsPath, "3", "Load-step graph", "1~2", "");
        AddGraph(resultsPath, "3", "X-Y chart", "2", "3");
        Trigger(*frame, "Tile");
        QApplication::processEvents();
    }

    QList<QMdiSubWindow*> Windows() const { return frame->findChild<QMdiArea*>()->subWindowList(); }

    /// The pixels of a graph that have the colour of its first curve.
    int BluePixels(int window) const {
        const QImage image = Windows()[window]->widget()->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            // Hue 240 is pure blue. Shades of it blended with white keep that hue, while greys,
            // black and white have none and report -1.
            for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y).hue() == 240;
        }
        return count;
    }

    static std::string ListOf(const QDialog& dialog) {
        // Lets pending updates reach the list before its text is read.
        QApplication::processEvents();
        return Find<QPlainTextEdit>(dialog, "list").toPlainText().toStdString();
    }

    TempFolder folder;
    QString motionPath;
    QString resultsPath;
    ScriptedPrompter user;
    // Declared before the frame, and so destroyed after it, because the frame refers to the graph
    // set.
    std::unique_ptr<GraphSet> graphs;
    std::unique_ptr<CMainFrame> frame;
};

// The stored position is that of the window with its title bar, whereas the stored size is that of
// the area inside. Moving to (30, 40) therefore stores the right and bottom edges as 30 + 640 =
// 670 and 40 + 400 = 440.
TEST_F(Viewer, TheMainWindowComesBackWithItsTitleBarOnTheScreen) {
    frame.reset();
    graphs->settings.mainRect = {0, 0, 640, 400};
    frame = std::make_unique<CMainFrame>(*graphs, user);
    frame->Open();
    QApplication::processEvents();
    EXPECT_EQ(frame->frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(frame->size(), QSize(640, 400));
    frame->move(30, 40);
    QApplication::processEvents();
    EXPECT_EQ(graphs->settings.mainRect, (ScreenRect{30, 40, 670, 440}));
}

TEST_F(Viewer, DrawsAnimatesSavesAndReopensEveryKindOfGraph) {
    AddEachKind();
    ASSERT_EQ(Windows().size(), 3);
    EXPECT_EQ((*graphs)[1].record.timeStep, 0.01F);
    EXPECT_EQ((*graphs)[1].YTitle(), "Link results (100)");
    Screenshot(*frame, "virda");
    for (int window = 0; window < 3; ++window) EXPECT_GT(BluePixels(window), 200) << window;

    // The count for the complete curve is the measure for the animation: none of it at the start,
    // a part of it after 120 steps and the same count again after Reset.
    const int whole = BluePixels(0);
    Trigger(*frame, "Forward");
    EXPECT_EQ(BluePixels(0), 0);
    // Steps are made by hand, so the index reached does not depend on the pace of a timer.
    for (int step = 0; step < 120; ++step) frame->Animation().Step();
    Trigger(*frame, "Stop");
    EXPECT_EQ((*graphs)[0].AnimationIndex(), 120U);
    EXPECT_THAT(BluePixels(0), ::testing::AllOf(::testing::Gt(0), ::testing::Lt(whole)));
    Screenshot(*frame, "virda_animation");
    Trigger(*frame, "Reset");
    EXPECT_EQ(BluePixels(0), whole);

    const QRect place = Windows()[2]->geometry();
    // One name for Save and one for Open, which makes the second command read back what the first
    // wrote.
    user.files = {folder.Path("Graphs.VXG"), folder.Path("Graphs.VXG")};
    Trigger(*frame, "Save");
    // A first save names the file and leaves the graphs changed.
    user.answers = {ui::Answer::No};
    Trigger(*frame, "New");
    EXPECT_EQ(user.texts.back(), "Graph data exists, \ndo you want to save it?");
    // Closed windows are deleted through a posted event. It is delivered here explicitly, as
    // otherwise they could still be in the list.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Windows().isEmpty());
    Trigger(*frame, "Open");
    ASSERT_EQ(Windows().size(), 3);
    EXPECT_EQ(Windows()[2]->windowTitle(), "(3) R_Link.KV3 X[3] Y[2]");
    EXPECT_EQ(Windows()[2]->geometry(), place);

    // Changes the state that the restart below must bring back: two graphs instead of three, the
    // first one maximized, and the main window maximized as well.
    Windows()[1]->close();
    Windows()[0]->showMaximized();
    frame->showMaximized();
    QApplication::processEvents();
    // The first answer keeps the window open, so close() returns false; the second lets it close.
    user.answers = {ui::Answer::No, ui::Answer::Yes};
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(user.texts.back(), "Do you want to terminate?");
    EXPECT_TRUE(frame->close());
    Start();
    ASSERT_EQ(Windows().size(), 2);
    EXPECT_TRUE((*graphs)[0].record.Has(GraphFlag::Maximized));
    EXPECT_TRUE(frame->isMaximized());
}

// The node results of a frame of 72 nodes: the step number and five channels a node, more than a few hundred.
TEST_F(Viewer, AResultFileOfManyChannelsIsDrawn) {
    // The step number and 360 node channels make 361, the number that the dialog must take from
    // the head by itself.
    constexpr int kChannels = 1 + 72 * 5;
    std::string text =
        fmt::format("Node results\nTotal 72-node {}-channel in output\ndata channel = {}\n", kChannels - 1, kChannels);
    for (int step = 0; step < 50; ++step) {
        text += std::to_string(step);
        // Each channel is a straight line over the steps. Channel 2 rises by 2 a step and channel
        // 361 by 361 % 7 = 4, so the two chosen curves differ and end at 98 and 196.
        for (int channel = 2; channel <= kChannels; ++channel) text += fmt::format(",{}", step * (channel % 7));
        text += '\n';
    }
    const QString path = ui::ToQt(folder.Write("R_Node.KV3", text));
    Command("Add Graph", [&](QDialog& dialog) {
        Enter(dialog, "File 1 (Y) name", path);
        EXPECT_EQ(TextOf(dialog, "File 1 data channels ="), "361");
        Click(dialog, "Load-step graph");
        Enter(dialog, "Y-axis chn list", "2,361");
        dialog.accept();
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_EQ(Windows().size(), 1);
    EXPECT_GT(BluePixels(0), 100);
    EXPECT_TRUE(IsValidGraphRecord((*graphs)[0].record)) << "the graph file and the settings keep it";
}

// A refusal of the graph data leaves the cursor in the field that it is about: the interval that a time history
// needs is asked for before the files are read, then a file that does not exist, then a channel beyond the file.
TEST_F(Viewer, ARefusedGraphDataHasTheFieldAtFaultInFocus) {
    Command("Add Graph", [&](QDialog& dialog) {
        Enter(dialog, "File 1 (Y) name", ui::ToQt(folder.Path() + "/Missing.acc"));
        Click(dialog, "Time-history graph");
        Enter(dialog, "Y-axis chn list", "1");
        // The steps build on one another: each corrects the field that the one before was refused
        // for, which lets the check get on to the next fault.
        const struct {
            QString field, text, expectedFocus;
            std::string message;
        } steps[]{
            {"Data step time interval", "0", "Data step time interval", "Data step time interval is required!"},
            {"Data step time interval", "0.02", "File 1 (Y) name", "Missing.acc file cannot open!"},
            {"File 1 (Y) name", motionPath, "Y-axis chn list", "Some Y-axis data channel out of range!"},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.message);
            Enter(dialog, step.field, step.text);
            // The motion file has one channel, so channel 2 lies beyond it. Until this step the
            // list holds a valid 1, which keeps the earlier refusals about their own fields.
            if (step.field == "File 1 (Y) name") Enter(dialog, "Y-axis chn list", "2");
            // None of the refusals concerns this field, so the focus found afterwards can only
            // have been moved by the refusal.
            Find(dialog, "X-axis chn list ").setFocus();
            dialog.accept();
            ASSERT_TRUE(dialog.isVisible());
            // The newest message is the last line that is not empty; an empty piece after a final
            // line end would otherwise be taken for it.
            const QStringList lines = ui::ToQt(ListOf(dialog)).split('\n', Qt::SkipEmptyParts);
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_THAT(lines.back().toStdString(), HasSubstr(step.message));
            ASSERT_TRUE(dialog.focusWidget());
            EXPECT_EQ(dialog.focusWidget()->objectName().toStdString(), step.expectedFocus.toStdString());
        }
        dialog.reject();
    });
}

TEST_F(Viewer, SettingsFactorsAndDraggingChangeTheGraph) {
    AddGraph(resultsPath, "3", "X-Y chart", "2", "3");
    // A reference to the live record, so the checks further down see what each dialog changed.
    const GraphRecord& record = (*graphs)[0].record;
    Command("Setting", [](QDialog& dialog) {
        Enter(dialog, "Y Unit", "0.5");  // 48 ticks; 40 are allowed
        dialog.accept();
        EXPECT_EQ(TextOf(dialog, "message"), "Invalid axis scale unit!");
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        const auto bound = std::ranges::find(labels, "(must < 500)", &QLabel::text);
        ASSERT_NE(bound, labels.end());
        EXPECT_LT((*bound)->x(), Find(dialog, "to").x()) << "it bounds the first step";
        Screenshot(dialog, "virda_settings");
        // From -20 to 20 in units of 5 makes the 8 ticks expected below.
        Enter(dialog, "Y Max", "20");
        Enter(dialog, "Y Min", "-20");
        Enter(dialog, "Y Unit", "5");
        // Beyond the range of a colour part, so it is stored as 255. The blue of 220 is kept as
        // typed, and green, which is not entered, stays at 255.
        Enter(dialog, "Bkgd. Red", "300");
        Enter(dialog, "Bkgd. Blue", "220");
        for (const char* option : {"Vertical graph", "Frame", "Grid line", "Circle-mark steps"}) Click(dialog, option);
        Enter(dialog, "Mark-step list", "100,110");
        dialog.accept();
    });
    EXPECT_EQ(record.yScale.tickCount, 8);
    EXPECT_EQ(record.backColor, (ScreenColor{255, 255, 220}));
    Screenshot(*frame, "virda_vertical");

    // Copied before the command, because the record changes under the reference. A negative factor
    // swaps the ends of the range: the largest value times -2 becomes the smallest.
    const float most = record.yScale.dataMax;
    Command("Modify", [](QDialog& dialog) {
        Enter(dialog, "Y-data factor =", "-2");
        dialog.accept();
    });
    EXPECT_EQ(record.yScale.dataMin, -2 * most);

    ASSERT_FALSE(Windows().empty());
    auto& view = static_cast<CGraphView&>(*Windows()[0]->widget());
    const QRect before = view.PlotRect();
    // Dragging from the middle of the plot by (10, -5) must move the plot by just that and leave
    // its size alone.
    QTest::mousePress(&view, Qt::LeftButton, {}, before.center());
    QTest::mouseMove(&view, before.center() + QPoint(10, -5));
    QTest::mouseRelease(&view, Qt::LeftButton);
    EXPECT_EQ(view.PlotRect(), before.translated(10, -5));
}

// The saved graph file refers to the motion file and the data is read again on Open, so rewriting
// the motion file in between spoils the graph. The window opens nevertheless and carries the
// reason.
TEST_F(Viewer, AGraphWhoseDataWentBadSaysWhyAndRefusesItsSettings) {
    AddGraph(motionPath, "1", "Time-history graph", "1", "");
    user.files = {folder.Path("Bad.VXG")};
    Trigger(*frame, "Save");
    // The interval line is gone, and a time history cannot be drawn without it.
    folder.Write("Motion.acc", "Ground acceleration (m/s2)\n0.5\n");
    user.answers = {ui::Answer::No};
    user.files = {folder.Path("Bad.VXG")};
    Trigger(*frame, "Open");
    ASSERT_EQ(Windows().size(), 1);
    EXPECT_FALSE((*graphs)[0].IsReady());
    ASSERT_FALSE((*graphs)[0].ErrorTexts().empty());
    EXPECT_EQ((*graphs)[0].ErrorTexts().front(), "File cannot open or data structure error!");
    Screenshot(*frame, "virda_failed");
    // The empty list of callbacks means that no dialog is expected: a graph without data has no
    // settings to offer.
    WithDialogs([&] { Trigger(*frame, "Setting"); }, {});

    // A record with a value that is not a number is not drawn with a gap: the window names the file and the line.
    folder.Write("Motion.acc", "Ground acceleration (m/s2)\ntime interval = 0.02\n0.5\n0.25\nnan\n0.125\n");
    // The answer and the file name are scripted again for the second Open, as the first has used
    // them up.
    user.answers = {ui::Answer::No};
    user.files = {folder.Path("Bad.VXG")};
    Trigger(*frame, "Open");
    ASSERT_EQ(Windows().size(), 1);
    EXPECT_FALSE((*graphs)[0].IsReady());
    EXPECT_EQ((*graphs)[0].ErrorTexts().front(), "Motion.acc: invalid data in line 5!");
    Screenshot(*frame, "virda_bad_line");
}

// The dialogs form a chain, so their order matters: the integration writes avd.txt, the data
// transform takes the displacement from it, and the text transform picks one head line out of that
// result.
TEST_F(Viewer, TransformDialogsRunAndKeepTheirState) {
    const QString integrated = ui::ToQt(folder.Path("avd.txt"));
    Command("AVD Transform", [&](QDialog& dialog) {
        // No file name is scripted for the chooser, so this click serves to record the folder it
        // opens in while the field is still empty.
        Click(dialog, "Accel. input file");
        EXPECT_EQ(user.choices.back().folder, graphs->StartFolder() + "EQ");
        Enter(dialog, "Accel. input file name", motionPath);
        Enter(dialog, "A.V.D output file name", integrated);
        // The interval was not typed; it comes from the head of the motion file once that is
        // named.
        EXPECT_EQ(TextOf(dialog, "Time interval of input/output data"), "0.02");
        // The chooser opens where the named file lies, and shows the ground motions of the working folder.
        Click(dialog, "Accel. input file");
        EXPECT_EQ(user.choices.back().folder, folder.Path() + "/");
        EXPECT_THAT(user.choices.back().filters.front().patterns, HasSubstr("*.NS;*.EW;*.UD"));
        // One method or the other; a fresh dialog integrates the whole record.
        Click(dialog, "Average acceleration");
        Click(dialog, "Linear acceleration");
        EXPECT_FALSE(Find(dialog, "Average acceleration").property("checked").toBool());
        Click(dialog, "Execute");
        EXPECT_THAT(ListOf(dialog), HasSubstr("Input/output data steps = 500"));
        Screenshot(dialog, "virda_avd");
    });
    Command("Data Transform", [&](QDialog& dialog) {
        Enter(dialog, "Input file1 name", integrated);
        Enter(dialog, "Output file name", ui::ToQt(folder.Path("displacement.txt")));
        // Channel 3 of the integrated file is the displacement. As the only one chosen it is
        // renumbered, hence the "Chn.1: Displacement" that the keyword "Chn.#" finds later.
        Enter(dialog, "List 1", "3");
        Click(dialog, "Execute");
        EXPECT_THAT(ListOf(dialog), HasSubstr("1-chn, 500-step"));
        Screenshot(dialog, "virda_data");
        Click(dialog, "Close");
    });
    Command("Text Transform", [&](QDialog& dialog) {
        Enter(dialog, "Input file name", ui::ToQt(folder.Path("displacement.txt")));
        Enter(dialog, "Output file name", ui::ToQt(folder.Path("head.txt")));
        Enter(dialog, "Keyword 1", "Chn.#");
        Click(dialog, "Execute");
        Screenshot(dialog, "virda_text");
        // Switches the option off after the run, so that reopening the dialog shows whether the
        // state on closing is kept, not just the state that was executed.
        Click(dialog, "Output line with keyword:");
        Click(dialog, "Close");
    });
    EXPECT_EQ(folder.Read("head.txt"), "Chn.1: Displacement\n");
    Command("Text Transform", [](QDialog& dialog) {
        EXPECT_EQ(TextOf(dialog, "Keyword 1"), "Chn.#");
        EXPECT_FALSE(Find(dialog, "Output line with keyword:").property("checked").toBool());
    });
    Command("List", [&](QDialog& dialog) {
        Enter(dialog, "Filename name", resultsPath);
        Click(dialog, "List");
        EXPECT_THAT(ListOf(dialog), ::testing::StartsWith("Output at time interval = 0.01\nLink results\n"));
        Screenshot(dialog, "virda_list");
    });
    Command("Interval", [](QDialog& dialog) {
        // One above the limit: the dialog refuses it and stays open, which lets the same dialog
        // take 500, the largest value allowed.
        Enter(dialog, "Animation time interval", "501");
        dialog.accept();
        Screenshot(dialog, "virda_interval");
        Enter(dialog, "Animation time interval", "500");
        dialog.accept();
    });
    EXPECT_EQ(graphs->settings.animInterval, 500U);
    Command("About VIRDA...", [](QDialog& dialog) { Screenshot(dialog, "virda_about"); });
}

}  // namespace
}  // namespace kovra::viewer
