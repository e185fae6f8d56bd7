#include <fmt/format.h>
#include <fmt/ranges.h>

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <numbers>
#include <optional>

#include "formats/results/extraction_file.h"
#include "main/model/model_edits.h"
#include "main/tables/table_format.h"
#include "main/windows/main_window/main_window.h"
#include "main/windows/main_window/message_window.h"
#include "main_support/ground_motion.h"
#include "platform/file.h"
#include "platform/module.h"
#include "support/files.h"
#include "support/scripted_prompter.h"
#include "ui/qt_types.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

constexpr std::string_view kRecalculate = "Results calculated already!\nDo you want to recalculate?";

template <typename Entry>
Entry Built(ModuleName module) {
    return LoadModuleEntry<Entry>(fmt::format("{}/{}", BinFolder(), module.file), module.entry);
}

/// The program as a new user starts it, in an empty working folder.
class MainFrameTest : public GuiTest {
protected:
    MainFrameTest() {
        setenv("XDG_DATA_HOME", folder.Path("data").c_str(), 1);
        std::filesystem::create_directories(folder.Path("start"));
        std::filesystem::current_path(folder.Path("start"));
        WriteGroundMotions(folder, "data/KOVRA");
    }
    ~MainFrameTest() override { std::filesystem::current_path(BinFolder()); }

    /// `beforehand` is what happens to the window before it starts.
    std::unique_ptr<app::CMainFrame> Start(const std::function<void(app::CMainFrame&)>& beforehand = {}) {
        auto frame = std::make_unique<app::CMainFrame>(user);
        frame->App().modules = {Built<Kv1Entry>(kKv1Module), Built<Kv2Entry>(kKv2Module), Built<Kv3Entry>(kKv3Module)};
        if (beforehand) beforehand(*frame);
        EXPECT_TRUE(frame->Start({"kovra", "/Embedding"}));
        return frame;
    }

    static std::string Log(app::CMainFrame& frame) {
        return fmt::format("{}", fmt::join(frame.App().messageText.Lines(), "\n"));
    }

    TempFolder folder;
    ScriptedPrompter user;
};

/// The item of one menu of the menu bar: the same text stands in several menus.
void TriggerInMenu(const QMainWindow& window, const QString& menu, const QString& item) {
    for (QAction* top : window.menuBar()->actions()) {
        if (top->text().remove('&') != menu || !top->menu()) continue;
        for (QAction* action : top->menu()->actions()) {
            if (action->text().remove('&') == item && action->isEnabled()) return action->trigger();
        }
    }
    ADD_FAILURE() << "no enabled item " << item.toStdString() << " in " << menu.toStdString();
}

bool IsEnabledAction(const QWidget& window, const QString& text) {
    for (const QAction* action : window.findChildren<QAction*>()) {
        if (action->text().remove('&') == text) return action->isEnabled();
    }
    throw std::runtime_error("no action " + text.toStdString());
}

/// A frame of two stories, one bay by one.
void SmallFrame(QDialog& dialog) {
    Enter(dialog, "Floor levels, the ground included", "3");
    Enter(dialog, "X frames", "2");
    Enter(dialog, "Y frames", "2");
    EXPECT_EQ(TextOf(dialog, "Incore memory required at least"), "19 KB");
    dialog.accept();
}

TEST_F(MainFrameTest, ANewUserGeneratesCalculatesStopsAndContinues) {
    auto frame = Start();
    EXPECT_NE(Log(*frame).find("The program has prepared a frame model"), std::string::npos) << Log(*frame);
    Screenshot(*frame, "main_window");
    Screenshot(Find(*frame, "toolbar"), "main_toolbar");
    WithDialogs([&] { Trigger(*frame, "About KOVRA..."); }, {[](QDialog& about) {
                    EXPECT_EQ(about.windowTitle(), "About KOVRA");
                    QStringList texts;
                    for (const QLabel* label : about.findChildren<QLabel*>()) texts << label->text();
                    EXPECT_TRUE(texts.contains("KOVRA " KOVRA_VERSION
                                               "\nThree Dimensional Nonlinear Static and Dynamic Structural Analysis"))
                        << texts.join('|').toStdString();
                    Screenshot(about, "about_dialog");
                }});

    WithDialogs([&] { Trigger(*frame, "New"); }, {SmallFrame});
    ASSERT_NE(frame->View3D(), nullptr);
    EXPECT_EQ(frame->App().Header().structuralNodeCount, 12);
    EXPECT_EQ(frame->windowTitle().toStdString(), "KOVRA [new]");

    // ESC during the run: the windows take no command then, and the user agrees to stop.
    user.files = {folder.Path("frame.DAT")};
    user.answers = {ui::Answer::Yes};
    bool menusWhileRunning = true;
    WithDialogs([&] { Trigger(*frame, "Caculation"); }, {[&](QDialog& runOptions) {
                    Screenshot(runOptions, "run_options_dialog");
                    QTimer::singleShot(0, frame.get(), [&] {
                        menusWhileRunning = frame->menuBar()->isEnabled();
                        QKeyEvent newFile(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier);
                        QApplication::sendEvent(frame.get(), &newFile);
                        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                        QApplication::sendEvent(&frame->Messages(), &escape);
                    });
                    runOptions.accept();
                }});
    EXPECT_FALSE(menusWhileRunning) << Log(*frame) << fmt::format("{}", fmt::join(user.texts, "|"));
    EXPECT_TRUE(frame->menuBar()->isEnabled());
    EXPECT_EQ(frame->windowTitle().toStdString(), "KOVRA " + folder.Path("frame"));
    ASSERT_FALSE(user.texts.empty());
    EXPECT_NE(user.texts.back().find("Do you want to stop now?"), std::string::npos);
    EXPECT_TRUE(frame->App().Header().IsRestartable()) << Log(*frame);
    EXPECT_EQ(frame->View3D(), nullptr) << "the 3D view of the new frame closes as the run begins";
    Screenshot(*frame, "stopped_run");

    Trigger(*frame, "Caculation");
    EXPECT_TRUE(frame->App().Header().IsCalculated()) << Log(*frame);
    EXPECT_FALSE(frame->App().Header().IsRestartable());
    EXPECT_NE(Log(*frame).find("0 Analysis terminated (normal-end)"), std::string::npos);

    // Each step's line takes the place of the one before it in the log; the message file keeps them all.
    const auto stepLines = [](const std::vector<std::string>& lines) {
        return std::ranges::count_if(lines, [](const std::string& line) {
            const std::string_view step = std::string_view(line).substr(0, line.find(' '));
            return !step.empty() && step.find_first_not_of("0123456789") == std::string_view::npos &&
                   line.find("!!") == line.npos && line.find("Analysis") == line.npos;
        });
    };
    EXPECT_EQ(stepLines(frame->App().messageText.Lines()), 2) << "one of each run:\n" << Log(*frame);
    const auto messages = ReadWholeFile(folder.Path("frame.TMF"));
    ASSERT_TRUE(messages);
    std::vector<std::string> fileLines;
    for (std::size_t at = 0; at < messages->size();) {
        const std::size_t end = std::min(messages->find('\n', at), messages->size());
        fileLines.push_back(messages->substr(at, end - at));
        at = end + 1;
    }
    EXPECT_EQ(stepLines(fileLines), frame->App().Header().currentStep) << "a line for every step";
}

// The run options open with the boxes of the run before when the calculation is repeated.
TEST_F(MainFrameTest, TheRunOptionsKeepTheTicksOfTheRunBefore) {
    auto frame = Start();
    user.files = {folder.Path("frame.DAT")};
    const QStringList ticked{"Initial stiffness matrix", "All results step by step", "Major unbalanced forces",
                             "modes after steps"};
    WithDialogs([&] { Trigger(*frame, "Caculation"); }, {[&](QDialog& runOptions) {
                    for (const QString& box : ticked) {
                        auto& check = Find<QAbstractButton>(runOptions, box);
                        ASSERT_TRUE(check.isEnabled()) << box.toStdString();
                        ASSERT_FALSE(check.isChecked()) << box.toStdString();
                        check.click();
                    }
                    runOptions.accept();
                }});
    ASSERT_TRUE(frame->App().Header().IsCalculated()) << Log(*frame);
    user.answers = {ui::Answer::Yes};
    QStringList shown;
    WithDialogs([&] { Trigger(*frame, "Caculation"); }, {[&](QDialog& runOptions) {
                    for (const QString& box : ticked) {
                        if (Find<QAbstractButton>(runOptions, box).isChecked()) shown << box;
                    }
                    runOptions.accept();
                }});
    EXPECT_EQ(user.texts.back(), kRecalculate);
    EXPECT_EQ(shown, ticked);
    EXPECT_TRUE(frame->App().Header().IsCalculated()) << Log(*frame);
}

/// The item of the Data menu with this text.
QAction& DataItem(app::CMainFrame& frame, const QString& text) {
    for (QAction* menu : frame.menuBar()->actions()) {
        if (menu->text() != "&Data") continue;
        for (QAction* item : menu->menu()->actions()) {
            if (item->text() == text) return *item;
        }
    }
    throw std::runtime_error("no Data item " + text.toStdString());
}

TEST_F(MainFrameTest, EachDataCommandOpensItsTableInTheOneDataWindow) {
    auto frame = Start();
    ASSERT_GT(frame->App().Header().structuralNodeCount, 0);
    using enum DataKind;
    for (const auto& [text, kind] : {std::pair{"Coordinate system", CoordSystem},
                                     {"&Floor", Floor},
                                     {"Story", Story},
                                     {"F&rame", Frame},
                                     {"Supernode", Supernode},
                                     {"DOF, mass, load", DofMassLoad},
                                     {"&Beam", Beam},
                                     {"&Column", Column},
                                     {"&Wall", Wall}}) {
        QAction& item = DataItem(*frame, text);
        ASSERT_TRUE(item.isEnabled()) << text;
        item.trigger();
        ASSERT_NE(frame->DataTableWindow(), nullptr) << text;
        EXPECT_EQ(frame->DataTableWindow()->Kind(), kind) << text;
    }
    QPointer<app::CDataTableWnd> first = frame->DataTableWindow();
    DataItem(*frame, "&Node").trigger();
    EXPECT_EQ(first, nullptr);
    ASSERT_NE(frame->DataTableWindow(), nullptr);
    EXPECT_EQ(frame->DataTableWindow()->windowTitle(), "KOVRA - Structural node data for viewing and editing");
    // A kind whose table is not laid out yet.
    if (!app::HasTableColumns(Cable)) {
        EXPECT_FALSE(DataItem(*frame, "C&able").isEnabled());
    }
    frame->CloseChildWindows();
    EXPECT_EQ(frame->DataTableWindow(), nullptr);
}

// The HD command opens the HD data window anew each time, and the window closes with the other child windows.
TEST_F(MainFrameTest, TheHdCommandOpensTheOneHdWindow) {
    auto frame = Start();
    Trigger(*frame, "HD");
    QPointer<app::CHdDataWnd> first = frame->HdDataWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), "KOVRA - HD Data Vewing/Editing");
    EXPECT_TRUE(first->isVisible());
    Trigger(*frame, "HD");
    EXPECT_EQ(first, nullptr);
    ASSERT_NE(frame->HdDataWindow(), nullptr);
    frame->CloseChildWindows();
    EXPECT_EQ(frame->HdDataWindow(), nullptr);
}

// The Section command opens the one section window anew, on the section that the last one showed; a model read
// anew forgets that section.
// A tool window has no menu: the keys of the main menu act there as they do in the main window.
TEST_F(MainFrameTest, TheMenuKeysServeInAToolWindow) {
    auto frame = Start();
    Trigger(*frame, "HD");
    QWidget* tool = frame->HdDataWindow();
    ASSERT_NE(tool, nullptr);
    tool->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
    const std::size_t choices = user.choices.size();
    QTest::keyClick(tool, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(user.choices.size(), choices + 1) << "a model without a name is saved under a new one";
    EXPECT_EQ(user.choices.back().title, "Save as new KOVRA Source Data File");
    QTest::keyClick(tool, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(user.choices.size(), choices + 2) << "preparing a model without a name saves it first";
}

TEST_F(MainFrameTest, TheSectionCommandOpensTheSectionWindowOnTheSectionShownLast) {
    auto frame = Start();
    const std::vector<Section>& sections = frame->App().store.model.sectionData.sections;
    ASSERT_GE(sections.size(), 2u);
    ASSERT_TRUE(IsEnabledAction(*frame, "Section"));
    const Flags<app::Change> changes = frame->App().store.changes;
    Trigger(*frame, "Section");
    QPointer<app::CSectionWnd> first = frame->SectionWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), "KOVRA - Section Data Vewing/Editing");
    EXPECT_EQ(first->Editor().Current(), 0u);
    Screenshot(*first, "section_window");
    QTest::keyClick(&Find(*first, "sections"), Qt::Key_Down);
    EXPECT_EQ(first->Editor().Current(), 1u);

    Trigger(*frame, "Section");
    EXPECT_EQ(first, nullptr);
    ASSERT_NE(frame->SectionWindow(), nullptr);
    EXPECT_EQ(frame->App().currentSectionName, sections[1].name.Text());
    EXPECT_EQ(frame->SectionWindow()->Editor().Current(), 1u);
    frame->CloseChildWindows();
    EXPECT_EQ(frame->SectionWindow(), nullptr);
    EXPECT_EQ(frame->App().store.changes, changes);

    WithDialogs([&] { Trigger(*frame, "New"); }, {SmallFrame});
    EXPECT_EQ(frame->App().currentSectionName, "");
}

TEST_F(MainFrameTest, ResultsAreShownAndTheProjectReopens) {
    auto frame = Start();
    user.files = {folder.Path("frame.DAT")};
    // The report then has the results of the last step, which the binary results hold too.
    frame->App().runOptions.Set(Kv2Option::ResultsAtEveryStep);
    WithDialogs([&] { Trigger(*frame, "Caculation"); }, {[](QDialog& runOptions) { runOptions.accept(); }});
    ASSERT_TRUE(frame->App().Header().IsCalculated()) << Log(*frame);

    WithDialogs([&] { Trigger(*frame, "Results output"); }, {[](QDialog& dialog) {
                    Click(dialog, "Output for energy");
                    Screenshot(dialog, "text_output_dialog");
                    auto& pages = Find<QTabWidget>(dialog, "pages");
                    for (int page = 1; page < pages.count(); ++page) {
                        pages.setCurrentIndex(page);
                        Screenshot(dialog, QString("text_output_dialog_%1").arg(page));
                    }
                    dialog.accept();
                }});
    EXPECT_NE(Log(*frame).find("Output completed"), std::string::npos) << Log(*frame);

    Trigger(*frame, "Deformed");
    ASSERT_NE(frame->View3D(), nullptr) << Log(*frame);
    EXPECT_TRUE(frame->App().settings.view3dSettings.flags.Has(View3DFlag::AnimationMode));
    Screenshot(*frame->View3D(), "deformation_3d");
    Trigger(*frame, "Mode shape");
    EXPECT_TRUE(frame->App().settings.view3dSettings.flags.Has(View3DFlag::ModeShapeMode)) << Log(*frame);
    Screenshot(*frame->View3D(), "mode_shape_3d");

    // Each command of the text menu opens the result text window on the table of its kind, without a message.
    constexpr auto code = [](auto kind) { return static_cast<std::uint32_t>(kind); };
    for (const auto& [command, kind] : {std::pair{"Node results", code(ResultTextKind::Nodes)},
                                        {"Beam", code(DataKind::Beam)},
                                        {"Column", code(DataKind::Column)},
                                        {"Floor results", code(ResultTextKind::Floors)},
                                        {"Story results", code(ResultTextKind::Stories)},
                                        {"Support reaction", code(ResultTextKind::Reactions)}}) {
        const std::size_t told = user.texts.size();
        TriggerInMenu(*frame, "R.Text", command);
        app::CResultTextWnd* texts = frame->ResultTextWindow();
        ASSERT_NE(texts, nullptr) << command;
        EXPECT_TRUE(texts->Text().HasTable()) << command << ": " << texts->Text().Message();
        EXPECT_EQ(user.texts.size(), told) << command << " shows its table without a message";
        EXPECT_EQ(texts->Text().Kind(), kind) << command;
    }

    Trigger(*frame, "Floor plan");
    ASSERT_NE(frame->FloorPlanWindow(), nullptr);
    EXPECT_TRUE(frame->FloorPlanWindow()->Plan().IsFitted());
    Trigger(*frame, "FR animation");
    ASSERT_NE(frame->StoryAnimationWindow(), nullptr);
    EXPECT_TRUE(frame->StoryAnimationWindow()->Animation().dataValid) << frame->StoryAnimationWindow()->Status();
    Trigger(*frame, "Floor/story results");
    ASSERT_NE(frame->FloorGraphWindow(), nullptr);
    EXPECT_TRUE(frame->FloorGraphWindow()->Plot().has_value()) << frame->FloorGraphWindow()->Message();
    Trigger(*frame, "Structural node");
    ASSERT_NE(frame->NodeGraphWindow(), nullptr) << Log(*frame);
    EXPECT_TRUE(frame->NodeGraphWindow()->Plot().has_value()) << frame->NodeGraphWindow()->Message();
    Screenshot(*frame->NodeGraphWindow(), "node_graph");
    // A table lists its items by index, which its deletes shift: the graphs of those items close as it opens.
    TriggerInMenu(*frame, "R.Graph", "Beam");
    ASSERT_NE(frame->ElementGraph(), nullptr);
    TriggerInMenu(*frame, "Data", "Column");
    EXPECT_EQ(frame->ElementGraph(), nullptr);
    TriggerInMenu(*frame, "Data", "Supernode");
    EXPECT_EQ(frame->NodeGraphWindow(), nullptr);
    Trigger(*frame, "Structural node");
    ASSERT_NE(frame->NodeGraphWindow(), nullptr);
    TriggerInMenu(*frame, "Data", "Node");
    EXPECT_EQ(frame->NodeGraphWindow(), nullptr);
    EXPECT_NE(frame->FloorGraphWindow(), nullptr);
    TriggerInMenu(*frame, "Data", "Floor");
    EXPECT_EQ(frame->FloorGraphWindow(), nullptr);
    EXPECT_EQ(frame->StoryAnimationWindow(), nullptr);
    frame->DataTableWindow()->close();

    user.answers = {ui::Answer::No};
    frame->close();
    EXPECT_TRUE(frame->isVisible()) << "No keeps the program running";
    user.answers = {ui::Answer::Yes};
    frame->close();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(frame->View3D(), nullptr);
    frame.reset();

    frame = Start();
    EXPECT_EQ(frame->windowTitle().toStdString(), "KOVRA " + folder.Path("frame"));
    EXPECT_TRUE(frame->App().Header().IsCalculated()) << Log(*frame);
    EXPECT_TRUE(IsEnabledAction(*frame, "Deformed"));
    EXPECT_TRUE(IsEnabledAction(*frame, "Mode shape"));

    WithDialogs([&] { Trigger(*frame, "List DAT-file"); }, {[&](QDialog& dialog) {
                    EXPECT_EQ(TextOf(dialog, "file"), folder.Path("frame.DAT"));
                    Screenshot(dialog, "list_file_dialog");
                    dialog.accept();
                }});
    EXPECT_NE(Log(*frame).find("________End of file " + folder.Path("frame.DAT")), std::string::npos);
    const std::vector<std::string>& lines = frame->App().messageText.Lines();
    const int shownFirst = frame->Messages().verticalScrollBar()->value();
    ASSERT_LT(shownFirst, std::ssize(lines));
    EXPECT_TRUE(lines[static_cast<std::size_t>(shownFirst)].starts_with("________List file"))
        << "a listing shows its head";
    WithDialogs([&] { Trigger(*frame, "Multi-event"); }, {[](QDialog& dialog) { Screenshot(dialog, "multi_event"); }});
}

/// What the element graph shows: the place of its member in the frame, and the file of the member's results that it
/// read, if it read one. The members of a generated frame have no names: they are numbered anew as the model is
/// prepared, and their places tell them apart.
struct ShownMember {
    std::string place;
    std::optional<std::string> results;
};

ShownMember ShownBy(app::CMainFrame& frame) {
    app::CElementGraphWnd& graph = *frame.ElementGraph();
    const std::string caption = graph.windowTitle().toStdString();
    EXPECT_NE(caption.find('('), std::string::npos) << caption;
    ShownMember shown{caption.substr(caption.find('(')), std::nullopt};
    if (graph.View().HasData()) shown.results = ReadWholeFile(frame.App().GetRunBaseName(kElementExtraction));
    return shown;
}

// A graph opened over a table shows its item by the index that the table's edits move. After a delete before the
// member that it shows, it would name that member's results after the one that takes its place: it closes, and the
// graph opened again shows the results of the model as it is now, calculated anew.
TEST_F(MainFrameTest, AGraphOpenedOverATableClosesWhenTheTableMovesItsItems) {
    auto frame = Start();
    user.files = {folder.Path("frame.DAT")};
    WithDialogs([&] { Trigger(*frame, "Caculation"); }, {[](QDialog& runOptions) { runOptions.accept(); }});
    ASSERT_TRUE(frame->App().Header().IsCalculated()) << Log(*frame);
    const Model& model = frame->App().store.model;
    ASSERT_GE(model.beams.size(), 3U);

    TriggerInMenu(*frame, "Data", "Beam");
    app::CDataTableWnd* table = frame->DataTableWindow();
    ASSERT_NE(table, nullptr);
    TriggerInMenu(*frame, "R.Graph", "Beam");
    ASSERT_NE(frame->ElementGraph(), nullptr) << Log(*frame);
    auto& members = Find<QListWidget>(*frame->ElementGraph(), "Elements");
    // The member behind the shown one, which a delete before it puts in its place.
    members.setCurrentRow(2);
    const ShownMember behind = ShownBy(*frame);
    members.setCurrentRow(1);
    const ShownMember shown = ShownBy(*frame);
    ASSERT_TRUE(shown.results && behind.results) << Log(*frame);
    ASSERT_TRUE(*shown.results != *behind.results);
    ASSERT_NE(shown.place, behind.place);

    table->Table().SelectRow(0);
    user.answers = {ui::Answer::Yes};
    QTest::keyClick(&table->Table(), Qt::Key_Delete);
    ASSERT_EQ(user.texts.back(), "Sure to delete the selected element?");
    ASSERT_EQ(table->Draft().RowCount(), std::ssize(model.beams));
    EXPECT_EQ(frame->ElementGraph(), nullptr);
    Screenshot(*table, "beam_table_after_delete");

    // Opened again on the place that it showed, on the member now there.
    const auto calculations = [&] {
        const std::vector<std::string>& lines = frame->App().messageText.Lines();
        return std::ranges::count(lines, std::string("0 Analysis terminated (normal-end)"));
    };
    ASSERT_EQ(calculations(), 1) << Log(*frame);
    // The results of the model before the delete go once the user agrees.
    user.answers = {ui::Answer::Yes};
    TriggerInMenu(*frame, "R.Graph", "Beam");
    EXPECT_EQ(user.texts.back(), kRecalculate);
    ASSERT_TRUE(frame->App().Header().IsCalculated()) << Log(*frame);
    EXPECT_EQ(calculations(), 2) << Log(*frame);
    EXPECT_FALSE(frame->App().movedSinceResults.HasAny(DataKind::AllMembers));
    ASSERT_NE(frame->ElementGraph(), nullptr);
    const ShownMember after = ShownBy(*frame);
    EXPECT_EQ(after.place, behind.place);
    ASSERT_TRUE(after.results) << Log(*frame);
    EXPECT_TRUE(*after.results != *shown.results) << "the results of the member that was in that place";
    Screenshot(*frame->ElementGraph(), "element_graph_after_delete");

    // An edit that leaves the places as they were leaves the graph open.
    TriggerInMenu(*frame, "Data", "Floor");
    Trigger(*frame, "Floor/story results");
    ASSERT_NE(frame->FloorGraphWindow(), nullptr);
    frame->DataTableWindow()->close();
    EXPECT_NE(frame->FloorGraphWindow(), nullptr);
    // Floors whose levels changed their order take their places as the table closes.
    TriggerInMenu(*frame, "Data", "Floor");
    Trigger(*frame, "Floor/story results");
    ASSERT_NE(frame->FloorGraphWindow(), nullptr);
    ASSERT_GE(model.floors.size(), 2U);
    app::EditModel(frame->App().store,
                   [](Model& edited) { std::swap(edited.floors[0].level, edited.floors[1].level); });
    frame->DataTableWindow()->close();
    EXPECT_EQ(frame->FloorGraphWindow(), nullptr);
    EXPECT_FALSE(frame->App().currentExtractions.Has(app::Extraction::FloorsAndStories));
}

// The 3D deformation shows the damage of the members and the mode shapes the nodes, by their index, and the floor/story
// animation and graph the floors: each one opened after the table moved items of its kind shows results calculated anew
// for the model as it is, though it was prepared on the results before.
TEST_F(MainFrameTest, ViewsOfItemsThatTheTableMovedShowResultsCalculatedAnew) {
    auto frame = Start();
    user.files = {folder.Path("frame.DAT")};
    WithDialogs([&] { Trigger(*frame, "Caculation"); }, {[](QDialog& runOptions) { runOptions.accept(); }});
    ASSERT_TRUE(frame->App().Header().IsCalculated()) << Log(*frame);
    const auto calculations = [&] {
        const std::vector<std::string>& lines = frame->App().messageText.Lines();
        return std::ranges::count(lines, std::string("0 Analysis terminated (normal-end)"));
    };
    for (const char* view : {"Deformed", "Mode shape", "FR animation"}) Trigger(*frame, view);
    ASSERT_NE(frame->StoryAnimationWindow(), nullptr) << Log(*frame);
    ASSERT_EQ(calculations(), 1) << Log(*frame);
    Model& model = frame->App().store.model;

    // A beam deleted: the deformation's damage marks would fall on other members.
    TriggerInMenu(*frame, "Data", "Beam");
    frame->DataTableWindow()->Table().SelectRow(0);
    user.answers = {ui::Answer::Yes};
    QTest::keyClick(&frame->DataTableWindow()->Table(), Qt::Key_Delete);
    ASSERT_TRUE(frame->App().movedSinceResults.HasAny(DataKind::AllMembers));
    frame->DataTableWindow()->close();
    user.answers = {ui::Answer::Yes};
    Trigger(*frame, "Deformed");
    EXPECT_EQ(user.texts.back(), kRecalculate);
    EXPECT_EQ(calculations(), 2) << Log(*frame);
    EXPECT_TRUE(frame->App().movedSinceResults.None());
    ASSERT_NE(frame->View3D(), nullptr) << Log(*frame);

    // Floors that take other places as the table closes.
    TriggerInMenu(*frame, "Data", "Floor");
    ASSERT_GE(model.floors.size(), 2U);
    app::EditModel(frame->App().store,
                   [](Model& edited) { std::swap(edited.floors[0].level, edited.floors[1].level); });
    frame->DataTableWindow()->close();
    ASSERT_TRUE(frame->App().movedSinceResults.Has(DataKind::Floor));
    user.answers = {ui::Answer::Yes};
    Trigger(*frame, "FR animation");
    EXPECT_EQ(calculations(), 3) << Log(*frame);
    ASSERT_NE(frame->StoryAnimationWindow(), nullptr) << Log(*frame);
    // And the floor/story graph likewise, after the floors took their places back.
    Trigger(*frame, "Floor/story results");
    ASSERT_EQ(calculations(), 3) << Log(*frame);
    TriggerInMenu(*frame, "Data", "Floor");
    app::EditModel(frame->App().store,
                   [](Model& edited) { std::swap(edited.floors[0].level, edited.floors[1].level); });
    frame->DataTableWindow()->close();
    user.answers = {ui::Answer::Yes};
    Trigger(*frame, "Floor/story results");
    EXPECT_EQ(calculations(), 4) << Log(*frame);
    ASSERT_NE(frame->FloorGraphWindow(), nullptr) << Log(*frame);

    // A node inserted before the others, fixed and away from the members, as the node table inserts one, after the
    // mode shapes were shown on the results as they are.
    Trigger(*frame, "Mode shape");
    ASSERT_EQ(calculations(), 4) << Log(*frame);
    TriggerInMenu(*frame, "Data", "Node");
    app::EditModel(frame->App().store, [](Model& edited) {
        NodeRecord alone;
        alone.SetName("N99");
        alone.flags.Set(NodeFlag::OwnName);
        alone.floor = static_cast<std::int32_t>(edited.floors.size());
        alone.position = {-7, -7, 0};
        app::InsertNode(edited, 0, alone);
    });
    frame->DataTableWindow()->onItemsMoved(DataKind::Node);
    frame->DataTableWindow()->close();
    user.answers = {ui::Answer::Yes};
    Trigger(*frame, "Mode shape");
    EXPECT_EQ(calculations(), 5) << Log(*frame);
    EXPECT_TRUE(frame->App().movedSinceResults.None());
}

TEST_F(MainFrameTest, TheFileDialogsOfProjectsOpenOrSaveAsTheirTitlesSay) {
    auto frame = Start();
    for (const char* command : {"Open...", "Save As...", "Multi-open"}) Trigger(*frame, command);
    ASSERT_EQ(user.choices.size(), 3);
    EXPECT_EQ(user.choices[0].purpose, ui::FileChoice::Purpose::OpenOrNew) << "a new name makes a new project";
    for (const ui::FileChoice& choice : user.choices) {
        const bool saves = choice.title.find("Save") != std::string::npos;
        EXPECT_EQ(choice.purpose == ui::FileChoice::Purpose::Name, saves) << choice.title;
    }
}

TEST_F(MainFrameTest, TheWindowOpensWithItsWholeToolBarAndWhereItWasLeft) {
    // The window system may size the window as it likes before the settings are read: that is nobody's choice.
    auto frame = Start([](app::CMainFrame& window) {
        window.show();
        window.resize(1066, 272);
        QApplication::processEvents();
    });
    const ScreenRect first = DefaultWindowRects()[WindowKind::Main];
    EXPECT_EQ(frame->height(), std::min(first.bottom - first.top, frame->screen()->availableGeometry().height()));
    EXPECT_LE(frame->findChild<QToolBar*>("toolbar")->sizeHint().width(), first.right - first.left)
        << "nothing is folded away in the first size";
    const QRect shown = frame->geometry();
    // The window's frame, its borders included, stays on the screen.
    const int borders = frame->frameGeometry().width() - shown.width();
    EXPECT_EQ(ui::FromQt(shown).right - ui::FromQt(shown).left,
              std::min(first.right - first.left, frame->screen()->availableGeometry().width() - borders));

    frame->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(frame->isMaximized());
    const QRect maximised = frame->geometry();
    user.answers = {ui::Answer::Yes};
    frame->close();
    frame.reset();
    frame = Start();
    EXPECT_EQ(frame->geometry(), maximised);
}

TEST_F(MainFrameTest, HelpTopicsSaysWhereTheGuideIsWhenNothingShowsIt) {
    auto frame = Start();
    // A handler that cannot take the address: nothing opens the guide.
    QObject refusing;
    QDesktopServices::setUrlHandler("file", &refusing, "deleteLater");
    Trigger(*frame, "Help Topics");
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_FALSE(user.texts.empty());
    const std::string& told = user.texts.back();
    const std::string guide = std::filesystem::canonical(fmt::format("{}/../../docs/user_guide.md", BinFolder()));
    EXPECT_NE(told.find(guide), std::string::npos) << told;
    EXPECT_NE(told.find("Open it with a text editor or a web browser."), std::string::npos) << told;
}

TEST_F(MainFrameTest, WithoutItsModulesTheProgramClosesAtOnce) {
    app::CMainFrame frame(user);
    frame.App().modules = {nullptr, Built<Kv2Entry>(kKv2Module), Built<Kv3Entry>(kKv3Module)};
    EXPECT_FALSE(frame.Start({"kovra", "/Embedding"}));
    EXPECT_EQ(user.texts, std::vector<std::string>{"Cannot load the KV1.DLL"});
    EXPECT_FALSE(frame.isVisible());
    EXPECT_FALSE(folder.Has("data/KOVRA/Kovra_U.LOG"));
}

TEST_F(MainFrameTest, TheViewMenuFollowsTheBarsHowEverTheyAreHidden) {
    app::CMainFrame frame(user);
    frame.show();
    const auto item = [&](const QString& text) {
        for (const QAction* menu : frame.menuBar()->actions()) {
            if (menu->text() != "&View") continue;
            for (QAction* action : menu->menu()->actions()) {
                if (action->text().remove('&') == text) return action;
            }
        }
        throw std::runtime_error("no item " + text.toStdString());
    };
    auto* toolBar = frame.findChild<QToolBar*>("toolbar");
    ASSERT_NE(toolBar, nullptr);
    // The tool bar's context menu hides it by the action that it offers there.
    toolBar->toggleViewAction()->trigger();
    EXPECT_FALSE(toolBar->isVisible());
    EXPECT_FALSE(item("Toolbar")->isChecked());
    item("Toolbar")->trigger();
    EXPECT_TRUE(toolBar->isVisible());
    item("Status Bar")->trigger();
    EXPECT_FALSE(frame.statusBar()->isVisible());
    EXPECT_FALSE(item("Status Bar")->isChecked());
}

TEST_F(MainFrameTest, AnOverlongProgressLineKeepsTheLogWithinItsSize) {
    auto frame = Start();
    app::MessageText& text = frame->App().messageText;
    for (int line = 0; line < 1000; ++line) text.AppendText(fmt::format("\nline {}", line));
    text.ReplaceLastLine(std::string(app::MessageText::kCapacity + 1000, 'x'));
    std::size_t length = 0;
    for (const std::string& line : text.Lines()) length += line.size() + 1;
    EXPECT_LE(length, app::MessageText::kCapacity + 1);
    EXPECT_EQ(text.Lines().back().find_first_not_of('x'), std::string::npos);
    const QScrollBar& bar = *frame->Messages().verticalScrollBar();
    EXPECT_EQ(bar.value(), bar.maximum());
}

}  // namespace
}  // namespace kovra::test
