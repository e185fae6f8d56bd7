#include <fmt/format.h>
#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabBar>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include "main/app/commands.h"
#include "main/app/extraction.h"
#include "main/app/modules.h"
#include "main/windows/node_graph/node_graph_window.h"
#include "main_support/area_round_trip.h"
#include "main_support/kv3_text_table.h"
#include "main_support/test_app.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "shared/names/dof_names.h"
#include "ui/qt_types.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using namespace app::node_item;
using testing::ElementsAre;

// The node graph on models whose answers are known.

/// KV3's text output of nodes: a column is known by the node's name and the label, such as ("N2", "D(TX)").
using NodeText = Kv3TextTable;

/// Calculates a verification model, with edits of its source: text and replacement. False when KV1 or KV2 did not
/// finish.
bool CalculateModel(TestApp& app, std::string_view name,
                    const std::vector<std::pair<std::string, std::string>>& edits = {}) {
    const std::string folder = SourcePath(fmt::format("tests/verification/models/{}", name));
    // The records of ground motions and loads.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".txt") continue;
        app.folder.Write(entry.path().filename().string(), *ReadWholeFile(entry.path().string()));
    }
    std::string source = *ReadWholeFile(fmt::format("{}/{}.DAT", folder, name));
    for (const auto& [from, to] : edits) source.replace(source.find(from), from.size(), to);
    app.Open(name, source);
    app::OnCalculation(*app);
    app->settings.windowRects[WindowKind::NodeGraph] = {40, 40, 1040, 740};
    return app->Header().IsCalculated();
}

/// A verification model, calculated, with the node graph of its app.
class NodeGraphRun : public GuiTest {
protected:
    void Calculate(std::string_view name, const std::vector<std::pair<std::string, std::string>>& edits = {}) {
        ASSERT_TRUE(CalculateModel(app, name, edits)) << name << "\n" << app.Log();
        window.emplace(*app, nullptr);
    }

    /// KV3's text output of the nodes, whose instruction is like "Ndf".
    NodeText Text(std::string_view instruction) { return NodeText(Kv3TextOutput(app, instruction)); }

    /// Opens the window on a node of the kind, showing `kind` of it with these components chosen.
    void Show(DataKind list, int index, std::uint32_t kind, DofSet chosen) {
        record.kind = list;
        record.itemIndex = static_cast<std::uint32_t>(index);
        app::SetKind(record, kind);
        app::SetChosenComponents(record, chosen);
        window->Open();
    }

    /// Every value drawn equals KV3's text for that step and component, to its five digits.
    void ExpectTheTextsValues(const NodeText& text, const std::string& node, std::string_view symbol) {
        const app::NodeGraphPlot& plot = *window->Plot();
        int compared = 0;
        for (std::size_t f = 0; f < plot.components.size(); ++f) {
            const std::string label = fmt::format("{}({})", symbol, DofText(plot.components[f]));
            for (std::size_t r = 0; r < plot.steps.size(); ++r) {
                const auto expected = text.At(plot.steps[r], node, label);
                ASSERT_TRUE(expected) << label << " at step " << plot.steps[r];
                EXPECT_NEAR(plot.y[f][r], *expected, 1e-4 * std::abs(*expected) + 1e-9)
                    << label << " at step " << plot.steps[r];
                ++compared;
            }
        }
        EXPECT_GE(compared, 4);
    }

    double At(std::size_t frame, std::uint32_t step) const {
        const app::NodeGraphPlot& plot = *window->Plot();
        const auto at = std::ranges::find(plot.steps, step);
        EXPECT_NE(at, plot.steps.end()) << step;
        return at != plot.steps.end() ? plot.y[frame][at - plot.steps.begin()] : NAN;
    }

    TestApp app;
    ResultGraphSettings& record = app->settings.graphSettings.node;
    std::optional<app::CNodeGraphWnd> window;
};

// A cantilever, 4 m, loaded at its tip in four equal steps: δ = P L³ / 3EI, and the support holds the loads.
TEST_F(NodeGraphRun, TheCantileversTipMovesAsTheBeamTheoryHasIt) {
    Calculate("cantilever");
    const Bytes before = ModelBytes(app->store.model);
    const Flags<app::Change> changes = app->store.changes;
    Show(DataKind::Node, 1, kDisplacement, kTranslationSet);
    ASSERT_TRUE(window->Plot()) << window->Message();
    Screenshot(*window, "node_graph_cantilever");
    const app::NodeGraphPlot& plot = *window->Plot();
    ASSERT_THAT(plot.steps, ElementsAre(0, 1, 2, 3, 4));
    ASSERT_THAT(plot.components, ElementsAre(Dof::TX, Dof::TY, Dof::TZ));
    constexpr double kLength = 4, kEIy = 50000, kEIx = 20000, kEA = 2500000;
    EXPECT_NEAR(At(0, 4), 12 * std::pow(kLength, 3) / (3 * kEIy), 1e-7);
    EXPECT_NEAR(At(0, 1), 0.25 * 12 * std::pow(kLength, 3) / (3 * kEIy), 1e-7);
    EXPECT_NEAR(At(1, 4), -7 * std::pow(kLength, 3) / (3 * kEIx), 1e-7);
    EXPECT_NEAR(At(2, 4), -300 * kLength / kEA, 1e-8);
    ExpectTheTextsValues(Text("Ndf"), "N2", "D");
    EXPECT_EQ(window->windowTitle().toStdString(),
              "KOVRRA - Graphic presenting results of structural node N2 (0,0,4.0)");
    EXPECT_EQ(app->lastNodeIndex, 1U);
    // A static run counts load steps.
    EXPECT_EQ(record.xAxis.axisMin, 0);
    EXPECT_GE(record.xAxis.axisMax, 4);
    EXPECT_EQ(record.xAxis.scaleFactor, 0);

    // The fixed end: zero displacements on an axis from -1 to 1, and the reactions that balance the loads.
    auto& nodes = Find<QListWidget>(*window, "nodes");
    nodes.setCurrentRow(0);
    ASSERT_TRUE(window->Plot()) << window->Message();
    EXPECT_EQ(record.yAxis.axisMin, -1);
    EXPECT_EQ(record.yAxis.axisMax, 1);
    EXPECT_EQ(record.yAxis.tickInterval, 1);
    EXPECT_EQ(record.yAxis.decimals, 0);
    auto& kinds = Find<QListWidget>(*window, "kinds");
    ASSERT_EQ(kinds.count(), 2);
    EXPECT_EQ(kinds.item(1)->text(), "Reaction force");
    kinds.setCurrentRow(1);
    ASSERT_TRUE(window->Plot()) << window->Message();
    EXPECT_NEAR(At(0, 4), -12, 1e-4);
    EXPECT_NEAR(At(1, 4), 7, 1e-4);
    EXPECT_NEAR(At(2, 4), 300, 1e-3);
    ExpectTheTextsValues(Text("Ndf"), "N1", "SF");

    // The reactions of a static run follow its displacements: n = 6 values after the record's start.
    const auto history = app::ReadNodeHistory(app->GetRunBaseName(kNodeExtraction), app->store.model, 0);
    ASSERT_TRUE(history);
    EXPECT_EQ(history->Position(app::NodeQuantity::Reaction, Dof::TX), 6);

    // The window's choices are its own and the record's: the model is as it was.
    EXPECT_TRUE(ModelBytes(app->store.model) == before);
    EXPECT_EQ(app->store.changes, changes);
}

// At the window's first size the x title under the lowest frame lies wholly inside the graph, and no label meets
// another or is cut: the load steps of a static run under three frames, the seconds of a dynamic one under one.
TEST_F(NodeGraphRun, AtItsFirstSizeTheTitleUnderTheFramesIsWhole) {
    const struct {
        const char* model;
        const char* xTitle;
    } cases[] = {{"cantilever", "Load step"}, {"bilinear_oscillator", "Time duration (sec)"}};
    for (const auto& [model, xTitle] : cases) {
        SCOPED_TRACE(model);
        TestApp fresh;
        ASSERT_TRUE(CalculateModel(fresh, model)) << fresh.Log();
        fresh->settings.windowRects[WindowKind::NodeGraph] = AppSettings{}.windowRects[WindowKind::NodeGraph];
        ResultGraphSettings& graphs = fresh->settings.graphSettings.node;
        graphs.kind = DataKind::Node;
        graphs.itemIndex = 1;
        app::SetKind(graphs, kDisplacement);
        app::SetChosenComponents(graphs, kTranslationSet);
        app::CNodeGraphWnd first(*fresh, nullptr);
        first.Open();
        first.show();
        QApplication::processEvents();
        ASSERT_TRUE(first.Plot()) << first.Message();
        const QWidget& graph = Find(first, "graph");
        const ui::GraphPainter painter = first.Painter(graph.size());
        EXPECT_EQ(ExpectRoomForTheXTitles(painter, graph.height()), 1);
        EXPECT_EQ(painter.Frame(painter.FrameCount() - 1).xTitle.toStdString(), xTitle);
        EXPECT_EQ(CrowdedOrCutLabels(painter, graph.size()), std::vector<std::string>{});
        Screenshot(first, QString("node_graph_first_size_") + model);
    }
}

// With the motions of the tip alone written, the fixed end offers its reactions alone, and shows them.
TEST_F(NodeGraphRun, ANodeWhoseMotionsWereNotWrittenOffersItsReactions) {
    Calculate("cantilever",
              {{"output all node displacement", "output selected node displacement"}, {"N2 0 0 4", "N2 0 0 4 /o"}});
    Show(DataKind::Node, 1, kDisplacement, {Dof::TX});
    ASSERT_TRUE(window->Plot()) << window->Message();
    EXPECT_NEAR(window->Plot()->y[0].back(), 0.00512, 1e-7);
    Find<QListWidget>(*window, "nodes").setCurrentRow(0);
    auto& kinds = Find<QListWidget>(*window, "kinds");
    ASSERT_EQ(kinds.count(), 1);
    EXPECT_EQ(kinds.item(0)->text(), "Reaction force");
    EXPECT_EQ(app::KindOf(record), kReaction);
    ASSERT_TRUE(window->Plot()) << window->Message();
    EXPECT_NEAR(window->Plot()->y[0].back(), -12, 1e-4);
}

// A node of which nothing was written says so, and the graph and the list's choice stay those of the node before.
TEST_F(NodeGraphRun, ANodeWithoutResultsLeavesTheGraphAsItWas) {
    Calculate("hinged_portal_pushover",
              {{"output all node displacement", "output selected node displacement"}, {"N3 0 0 3.5", "N3 0 0 3.5 /o"}});
    Show(DataKind::Node, 2, kDisplacement, kTranslationSet);
    ASSERT_TRUE(window->Plot()) << window->Message();
    const std::vector<double> shown = window->Plot()->y[0];
    auto& nodes = Find<QListWidget>(*window, "nodes");
    app.user.texts.clear();
    nodes.setCurrentRow(3);
    EXPECT_THAT(app.user.texts, ElementsAre("Selected node has no results available!"));
    EXPECT_EQ(record.itemIndex, 2U);
    EXPECT_EQ(nodes.currentRow(), 2);
    ASSERT_TRUE(window->Plot());
    EXPECT_EQ(window->Plot()->y[0], shown);
}

// A rigid floor of two stories, shaken in X and Y: its independent solution gives the peaks of the top floor's
// motions. Only the supernodes were written, and the panel has their tab alone.
TEST_F(NodeGraphRun, ASupernodeMovesAsTheSolutionOfItsFloorHasIt) {
    Calculate("eccentric_building", {{"output all node displacement", "output supernode displacement"}});
    Show(DataKind::Supernode, 0, kDisplacement, {Dof::TX});
    ASSERT_TRUE(window->Plot()) << window->Message();
    auto& tabs = Find<QTabBar>(*window, "tabs");
    ASSERT_EQ(tabs.count(), 1);
    EXPECT_EQ(tabs.tabText(0), "Supernode");
    auto& nodes = Find<QListWidget>(*window, "nodes");
    ASSERT_EQ(nodes.count(), 2);
    EXPECT_EQ(nodes.item(0)->text(), "R3 (3F)");
    EXPECT_EQ(window->windowTitle(), "KOVRRA - Graphic presenting results of supernode R3");
    EXPECT_NEAR(At(0, 2380), -0.02847249, 0.005 * 0.02847249);
    for (const char* name : {"RZ", "TX"}) Find<QCheckBox>(*window, name).click();
    ASSERT_TRUE(window->Plot()) << window->Message();
    ASSERT_THAT(window->Plot()->components, ElementsAre(Dof::RZ));
    EXPECT_NEAR(At(0, 1895), -0.002888725, 0.005 * 0.002888725);
    EXPECT_EQ(app::NodeGraphYTitle(kDisplacement, false, app->Header(), record.yAxis).substr(0, 19),
              "Node displacement (");
    Screenshot(*window, "node_graph_supernode");
    EXPECT_EQ(app->lastSupernodeIndex, 0U);
    nodes.setCurrentRow(1);
    EXPECT_EQ(app->lastSupernodeIndex, 1U);
    EXPECT_EQ(window->windowTitle(), "KOVRRA - Graphic presenting results of supernode R2");
}

// A joint panel's node has a shear deformation SX, which the node's relative accelerations lack: a change of the
// kind takes the components anew, rather than reading SX where the file has none.
TEST_F(NodeGraphRun, AKindWithoutTheShownComponentsShowsThoseItHas) {
    app.folder.Write("ground_x.txt", "time interval = 0.01 sec\nunit: m/sec2\n0 1 2 1 0 -1 -2 -1 0\n");
    Calculate("joint_panel",
              {{"static analysis automatic loading", "dynamic analysis"},
               {"output all node displacement", "output all node displacement acceleration velocity"},
               {"//Static event\ndestination load 1 increment 1",
                "//Dynamic event\nend time at 0.08\ndamping constant 0[K]+0.05[M]+0[K0]\ncomputation step = 2\n"
                "factor 1 TX file = ground_x.txt"},
               {"//beam", "//node weight, unit(kN m)\nN2 W=100\nN3 W=100\n//beam"}});
    Show(DataKind::Node, 1, kDisplacement, {Dof::SX});
    ASSERT_TRUE(window->Plot()) << window->Message();
    ASSERT_THAT(window->Plot()->components, ElementsAre(Dof::SX));
    EXPECT_TRUE(Find<QCheckBox>(*window, "SX").isEnabled());
    Find<QListWidget>(*window, "kinds").setCurrentRow(2);
    ASSERT_EQ(app::KindOf(record), kRelativeAcceleration);
    ASSERT_TRUE(window->Plot()) << window->Message();
    EXPECT_THAT(window->Plot()->components, ElementsAre(Dof::TX, Dof::TZ));
    EXPECT_FALSE(Find<QCheckBox>(*window, "SX").isEnabled());
    EXPECT_EQ(record.itemAux, (DofSet{Dof::TX, Dof::TZ, Dof::RY}).ToWord());
}

// The lists follow an edit of the model.
TEST_F(NodeGraphRun, AnEditedNodeIsListedByItsNewName) {
    Calculate("cantilever");
    Show(DataKind::Node, 1, kDisplacement, kTranslationSet);
    ASSERT_TRUE(window->Plot()) << window->Message();
    ASSERT_GE(app->store.model.nodes.size(), 2U);
    app->store.model.nodes[1].SetName("TIP");
    app->store.MarkChanged(app::Change::ModelData);
    EXPECT_EQ(Find<QListWidget>(*window, "nodes").item(1)->text(), "TIP (0,0,4.0)");
    EXPECT_EQ(Find<QListWidget>(*window, "nodes").currentRow(), 1);
    EXPECT_EQ(window->windowTitle(), "KOVRRA - Graphic presenting results of structural node TIP (0,0,4.0)");
    EXPECT_TRUE(window->Plot());
}

// A window of one step spans a step, one left from longer results the whole run; the last step ends the curves.
TEST_F(NodeGraphRun, TheStepWindowIsHeldWithinTheResults) {
    Calculate("cantilever");
    record.firstStep = record.lastStep = 2;
    Show(DataKind::Node, 1, kDisplacement, {Dof::TX});
    ASSERT_TRUE(window->Plot()) << window->Message();
    EXPECT_THAT(window->Plot()->steps, ElementsAre(2));
    EXPECT_GT(record.xAxis.axisMax, record.xAxis.axisMin);
    EXPECT_TRUE(std::isfinite(record.xAxis.axisMax));
    (void)window->Painter({1000, 700}).Render({1000, 700});

    // A window from a longer run is read as the whole of this one.
    record.firstStep = 500;
    record.lastStep = 900;
    Find<QCheckBox>(*window, "TY").click();
    ASSERT_TRUE(window->Plot()) << window->Message();
    EXPECT_THAT(window->Plot()->steps, ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(record.xAxis.axisMin, 0);
    EXPECT_GE(record.xAxis.axisMax, 4);

    WithDialogs([&] { window->OnSetting(); }, {[](QDialog& dialog) {
                    Enter(dialog, "Graph data step from", "0");
                    Enter(dialog, "to", "3");
                    dialog.accept();
                }});
    ASSERT_TRUE(window->Plot()) << window->Message();
    EXPECT_THAT(window->Plot()->steps, ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(record.xAxis.axisMin, 0);
    EXPECT_EQ(record.lastStep, 3U);
}

// A window that begins 3.02 s into the shaking, on an axis from 3 s: the line from the origin to the first point is
// drawn only within the frames, and nothing of the curves runs over the tick numbers and the title.
TEST_F(NodeGraphRun, AWindowThatBeginsLaterDrawsNothingLeftOfItsFrames) {
    Calculate("bilinear_oscillator");
    record.firstStep = 1510;
    record.lastStep = 2500;
    Show(DataKind::Node, 1, kDisplacement, kTranslationSet);
    ASSERT_TRUE(window->Plot()) << window->Message();
    const app::NodeGraphPlot& plot = *window->Plot();
    ASSERT_FALSE(plot.fromFileStart);
    const double left = record.xAxis.axisMin;
    ASSERT_NEAR(left, 3, 1e-6);
    ASSERT_FALSE(plot.x.empty());
    ASSERT_NEAR(plot.x.front(), 3.02, 1e-6);
    const QImage image = window->Painter({1000, 700}).Render({1000, 700});
    const QColor curve = ui::ToQt(record.curveColour);
    int stray = 0;
    for (int x = 0; x < record.plotRect.left - 2; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            stray += std::abs(pixel.red() - curve.red()) + std::abs(pixel.green() - curve.green()) +
                         std::abs(pixel.blue() - curve.blue()) <
                     120;
        }
    }
    EXPECT_EQ(stray, 0) << "curve pixels left of the frame, whose x axis begins at " << left << " s";
}

// Each way a file can fail to fit gives the reading message, and the next reading extracts it anew.
TEST_F(NodeGraphRun, AFileThatDoesNotFitTheNodeIsRefused) {
    Calculate("cantilever");
    Show(DataKind::Node, 1, kDisplacement, kTranslationSet);
    ASSERT_TRUE(window->Plot()) << window->Message();
    const std::string path = app->GetRunBaseName(kNodeExtraction);
    const std::string good = *ReadWholeFile(path);
    const auto wordAt = [](std::string& bytes, std::size_t word) -> std::uint32_t& {
        return *reinterpret_cast<std::uint32_t*>(bytes.data() + 4 * word);
    };
    // Behind the head's four words and the node's index and descriptor: five records of a step and six values.
    std::string head = good;
    ASSERT_EQ(wordAt(head, 1), 5U);
    ASSERT_EQ(wordAt(head, 2), 7U);
    std::string longer = good + std::string(4 * 5, '\0');  // a value more in each record
    wordAt(longer, 2) += 1;
    std::string beyond = good;
    wordAt(beyond, 6 + 4 * 7) = 1000;  // the last record's step, beyond the last calculated
    std::string otherNode = good;
    wordAt(otherNode, 4) = 0;  // the file of node N1
    std::string fewerComponents = good;
    wordAt(fewerComponents, 5) &= ~(0x20U << 6);  // descriptor without RZ
    auto& boxes = Find<QCheckBox>(*window, "RX");
    for (const std::string& bad : {good.substr(0, good.size() - 1), longer, beyond, otherNode, fewerComponents}) {
        ASSERT_TRUE(ReplaceWholeFile(path, bad));
        app->currentExtractions.Set(app::Extraction::Node);
        app.user.texts.clear();
        boxes.click();  // another component, read from the file in hand
        EXPECT_FALSE(window->Plot());
        EXPECT_EQ(window->Message(), "Internal error reading node results!");
        EXPECT_THAT(app.user.texts, ElementsAre("Internal error reading node results"));
        EXPECT_FALSE(record.flags.Has(GraphOption::DataLoaded));
        EXPECT_FALSE(app->currentExtractions.Has(app::Extraction::Node));
        // A click on the node, still chosen in the list, extracts its file anew.
        auto& nodes = Find<QListWidget>(*window, "nodes");
        ASSERT_EQ(nodes.currentRow(), 1);
        QTest::mouseClick(nodes.viewport(), Qt::LeftButton, {}, nodes.visualItemRect(nodes.item(1)).center());
        ASSERT_TRUE(window->Plot()) << window->Message();
        EXPECT_EQ(nodes.currentRow(), 1);
    }
}

// The bilinear oscillator under its ground motion: its independent solution gives the peak drift and the support's
// shear at known steps. The reactions of a dynamic run follow the three motions and the relative acceleration.
TEST_F(NodeGraphRun, TheOscillatorsDriftAndShearAreThoseOfItsSolution) {
    Calculate("bilinear_oscillator",
              {{"output support reactions", "output support reactions\noutput unbalanced forces"}});
    Show(DataKind::Node, 1, kDisplacement, kTranslationSet);
    ASSERT_TRUE(window->Plot()) << window->Message();
    EXPECT_THAT(window->Plot()->components, ElementsAre(Dof::TX));
    EXPECT_NEAR(At(0, 2065), 0.02905773, 0.005 * 0.02905773);
    const NodeText text = Text("Ndvaf");
    ExpectTheTextsValues(text, "N2", "D");
    Screenshot(*window, "node_graph_oscillator");
    EXPECT_EQ(record.xAxis.axisMin, 0);
    EXPECT_NEAR(record.xAxis.axisMax, 10, 1e-4);  // seconds

    auto& kinds = Find<QListWidget>(*window, "kinds");
    std::vector<std::string> offered;
    for (int i = 0; i < kinds.count(); ++i) offered.push_back(kinds.item(i)->text().toStdString());
    EXPECT_THAT(offered,
                ElementsAre("Displacement", "Acceleration", "Relative accel", "Relative velocity", "Unbalanced force"));
    kinds.setCurrentRow(1);
    ASSERT_TRUE(window->Plot()) << window->Message();
    ExpectTheTextsValues(text, "N2", "A");
    kinds.setCurrentRow(3);
    ASSERT_TRUE(window->Plot()) << window->Message();
    ExpectTheTextsValues(text, "N2", "V");

    // The support offers the kind shown, and its reactions.
    Find<QListWidget>(*window, "nodes").setCurrentRow(0);
    ASSERT_EQ(app::KindOf(record), kRelativeVelocity);
    kinds.setCurrentRow(kinds.count() - 1);
    ASSERT_EQ(app::KindOf(record), kReaction);
    ASSERT_TRUE(window->Plot()) << window->Message();
    EXPECT_NEAR(At(0, 2060), -136.0917, 0.005 * 136.0917);
    ExpectTheTextsValues(text, "N1", "SF");
    const auto history = app::ReadNodeHistory(app->GetRunBaseName(kNodeExtraction), app->store.model, 0);
    ASSERT_TRUE(history);
    EXPECT_EQ(history->Position(app::NodeQuantity::Reaction, Dof::TX), 3 * 1 + 1);
}

// A portal pushed past its mechanism: the column bases hold their plastic moment, and the unbalanced forces that the
// iterations leave stay small.
TEST_F(NodeGraphRun, ThePortalsBaseHoldsItsPlasticMomentAndSmallUnbalancesKeepAFixedAxis) {
    Calculate("hinged_portal_pushover",
              {{"output support reactions", "output support reactions\noutput unbalanced forces"}});
    Show(DataKind::Node, 0, kReaction, kRotationSet);
    ASSERT_TRUE(window->Plot()) << window->Message();
    ASSERT_THAT(window->Plot()->components, ElementsAre(Dof::RY));
    EXPECT_TRUE(record.flags.ToWord() & kRotationsShown);
    constexpr double kColumnPlasticMoment = 300;
    EXPECT_NEAR(window->Plot()->y[0].back(), -kColumnPlasticMoment, 0.01 * kColumnPlasticMoment);
    EXPECT_NE(app::NodeGraphYTitle(kReaction, false, app->Header(), record.yAxis).find("*"), std::string::npos);
    // Of a static run, the reactions follow the three displacements TX, TZ and RY.
    const auto history = app::ReadNodeHistory(app->GetRunBaseName(kNodeExtraction), app->store.model, 0);
    ASSERT_TRUE(history);
    EXPECT_EQ(history->Position(app::NodeQuantity::Reaction, Dof::TX), 3);

    Find<QListWidget>(*window, "nodes").setCurrentRow(2);  // N3, where the load acts
    auto& kinds = Find<QListWidget>(*window, "kinds");
    ASSERT_EQ(kinds.count(), 2);
    kinds.setCurrentRow(1);
    ASSERT_EQ(app::KindOf(record), kUnbalance);
    for (const char* name : {"TX", "TZ"}) Find<QCheckBox>(*window, name).click();
    ASSERT_TRUE(window->Plot()) << window->Message();
    ASSERT_THAT(window->Plot()->components, ElementsAre(Dof::TX, Dof::TZ));
    double low = 0, high = 0;
    for (const auto& curve : window->Plot()->y) {
        low = std::min(low, *std::ranges::min_element(curve));
        high = std::max(high, *std::ranges::max_element(curve));
    }
    ASSERT_NE(high - low, 0);
    ASSERT_LT(high, 1);
    ASSERT_GT(low, -1);
    EXPECT_EQ(record.yAxis.axisMin, -1);
    EXPECT_EQ(record.yAxis.axisMax, 1);
    EXPECT_EQ(record.yAxis.tickInterval, 0.5F);
    EXPECT_NE(record.yAxis.decimals, 0);
    EXPECT_EQ(record.yAxis.tickCount, 4);
    EXPECT_EQ(record.yAxis.scaleFactor, 0);
    Screenshot(*window, "node_graph_unbalanced");
}

TEST_F(NodeGraphRun, AnAnimationDrawsItsStepsAndEndsOnTheTickAfterTheLast) {
    Calculate("bilinear_oscillator");
    app->graphStepInterval = 5;
    Show(DataKind::Node, 1, kDisplacement, kTranslationSet);
    ASSERT_TRUE(window->Plot());
    int starts = 0;
    window->onAnimationStart = [&starts] { ++starts; };
    window->OnAnimation();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(window->Cursor(), 0U);
    EXPECT_TRUE(window->AnimateStep());
    EXPECT_EQ(window->Cursor(), 5U);
    // Painting leaves the animation where it is.
    window->repaint();
    QApplication::processEvents();
    EXPECT_EQ(window->Cursor(), 5U);
    EXPECT_TRUE(window->IsAnimating());
    Screenshot(*window, "node_graph_animation");
    // The step label at the top-left corner covers nothing of the graph: its frames, numbers and titles leave
    // the label's strip free.
    const QSize size = Find(*window, "graph").size();
    const ui::GraphText label = app::AnimationStepLabel(app->Header(), window->Plot()->steps[4]);
    record.flags.Clear(GraphOption::Animating);
    EXPECT_EQ(InkUnder(window->Painter(size).Render(size), label), 0);
    record.flags.Set(GraphOption::Animating);
    const std::size_t records = window->Plot()->steps.size();
    int ticks = 1;
    while (window->AnimateStep()) ++ticks;
    EXPECT_EQ(ticks, static_cast<int>((records + 4) / 5));
    EXPECT_EQ(window->Cursor(), records);
    EXPECT_FALSE(window->IsAnimating());

    // The command again, while the window is open on the node, only brings it to the front: the animation goes on.
    window->OnAnimation();
    window->AnimateStep();
    ASSERT_EQ(window->Cursor(), 5U);
    window->Open();
    EXPECT_TRUE(window->IsAnimating());
    EXPECT_EQ(window->Cursor(), 5U);
    window->OnAnimation();

    // Pressed while it runs, "Animation" stops it and shows the whole history.
    window->OnAnimation();
    window->AnimateStep();
    window->OnAnimation();
    EXPECT_FALSE(window->IsAnimating());
    EXPECT_EQ(window->Cursor(), records);
}

TEST_F(NodeGraphRun, ReopenedTheWindowShowsTheSameGraphWithoutExtractingAgain) {
    Calculate("cantilever");
    Show(DataKind::Node, 1, kDisplacement, kTranslationSet);
    ASSERT_TRUE(window->Plot());
    // Unchecking every box chooses the translations.
    for (const char* name : {"TY", "TZ", "TX"}) Find<QCheckBox>(*window, name).click();
    EXPECT_EQ(app::ChosenComponents(record), kTranslationSet);
    EXPECT_EQ(window->Plot()->components.size(), 3U);
    const ResultGraphSettings shown = record;
    window->close();
    // What KV3 extracts from now on is no node file.
    const std::string path = app->GetRunBaseName(kNodeExtraction);
    const auto written = ModificationTime(path);
    window->Open();
    ASSERT_TRUE(window->Plot()) << window->Message();
    EXPECT_EQ(ModificationTime(path), written);
    EXPECT_EQ(std::memcmp(&shown, &record, sizeof record), 0);
    EXPECT_EQ(window->Plot()->components.size(), 3U);

    // Dragging the second frame by its inside moves it.
    window->resize(1000, 700);
    QApplication::processEvents();
    auto& graph = Find(*window, "graph");
    const auto second = app::NodeFrameCorner(record, 1);
    const QPoint inside(second[0] + 100, second[1] + 40);
    QTest::mousePress(&graph, Qt::LeftButton, {}, inside);
    QMouseEvent move(QEvent::MouseMove, QPointF(inside + QPoint(-25, 15)), QPointF(), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&graph, &move);
    QTest::mouseRelease(&graph, Qt::LeftButton, {}, inside + QPoint(-25, 15));
    EXPECT_EQ(app::NodeFrameCorner(record, 1), (std::array{second[0] - 25, second[1] + 15}));
}

// Every result of every node of every verification model is drawn, and the model stays as it was.
using NodeGraphModels = GuiTest;

TEST_F(NodeGraphModels, EveryNodeOfEveryVerificationModelIsDrawnAndTheModelStaysAsItWas) {
    int models = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath("tests/verification/models"))) {
        const std::string name = entry.path().filename().string();
        TestApp run;
        // Those that the program leaves uncalculated after KV1's warnings have no graphs.
        if (!CalculateModel(run, name)) continue;
        ++models;
        app::CNodeGraphWnd graph(*run, nullptr);
        const Model& model = run->store.model;
        const app::NodeGraphTabs tabs = app::TabsOf(model.header);
        if (!tabs.nodes && !tabs.supernodes) continue;
        const Bytes before = ModelBytes(model);
        const Flags<app::Change> changes = run->store.changes;
        graph.Open();
        int drawn = 0;
        for (int node = 0; node < std::ssize(model.nodes); ++node) {
            const bool super = node >= model.header.structuralNodeCount;
            if (super ? !tabs.supernodes : !tabs.nodes) continue;
            const int index = super ? node - model.header.structuralNodeCount : node;
            const std::uint32_t list = static_cast<std::uint32_t>(super ? DataKind::Supernode : DataKind::Node);
            if (!graph.SelectNode(list, index)) continue;
            auto& kinds = Find<QListWidget>(graph, "kinds");
            for (int kind = 0; kind < kinds.count(); ++kind) {
                kinds.setCurrentRow(kind);
                EXPECT_TRUE(graph.Plot()) << name << " " << app::NodeListText(model, node) << " "
                                          << kinds.item(kind)->text().toStdString() << ": " << graph.Message();
                drawn += graph.Plot().has_value();
            }
        }
        EXPECT_GT(drawn, 0) << name;
        EXPECT_TRUE(ModelBytes(model) == before) << name;
        EXPECT_EQ(run->store.changes, changes) << name;
    }
    EXPECT_GE(models, 20);
}

}  // namespace
}  // namespace kovra::test
