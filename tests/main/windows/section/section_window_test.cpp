/*
 * Drives the section window as a user does, with keys, clicks and tools, and checks the model, the
 * change flags and the messages that result. Most tests open the sample file, show a window on a
 * remembered section name, act on it and then look at the live model in the store. Tests of
 * actions that must write nothing clear the change flags first and compare with a copy of the
 * data. Dialogs are handled by callbacks passed along with the action that opens them.
 */
#include "main/windows/section/section_window.h"

#include <QAction>
#include <QImage>
#include <QScreen>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>

#include "main/windows/section/section_graph_panel.h"
#include "main_support/section_bytes.h"
#include "main_support/test_app.h"
#include "shared/section/section_lookup.h"
#include "ui/record_table.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using app::CSectionWnd;
using SectionWindowTest = GuiTest;

// Keys go to the section table and not to the window itself, also in area mode, where the same
// table moves through the areas.
void Key(QWidget& window, Qt::Key key) {
    QTest::keyClick(&Find<ui::RecordTable>(window, "sections"), key);
}

// Without the environment variable this does nothing, so no check may depend on the pictures.
void Shoot(QWidget& window, const std::string& name) {
    if (const char* shots = std::getenv("KOVRA_SECTION_SHOTS")) {
        window.grab().save(QString::fromStdString((std::filesystem::path(shots) / (name + ".png")).string()));
    }
}

TEST_F(SectionWindowTest, BrowsingTheSampleLeavesItAsItWas) {
    TestApp app;
    ASSERT_FALSE(app.Open("S12", SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    // Cleared after opening, so that the flags checked at the end can only come from the window.
    app->store.changes = {};
    const SectionDataBlock before = app->store.model.sectionData;
    std::string remembered = "SG1";
    {
        // The window keeps a reference to the remembered name and lives in an inner scope, so the
        // checks after it see what it left behind once closed and destroyed.
        CSectionWnd window(*app, remembered, {}, nullptr);
        window.show();
        EXPECT_EQ(window.windowTitle().toStdString(), "KOVRA - Section Data Vewing/Editing");
        EXPECT_EQ(window.Editor().SelectedSection()->name.Text(), "SG1");
        Shoot(window, "window_SG1");
        // There are as many rounds as sections, but the walk starts at SG1. Wherever that row
        // lies, at least one Down is pressed past the end, and this must neither add a section nor
        // leave the last one.
        for (std::size_t row = 0; row < before.sections.size(); ++row) {
            Key(window, Qt::Key_Return);  // area mode
            ASSERT_TRUE(window.Editor().AreaMode());
            // One Down for each area is one more than the steps between them, so the end of the
            // area list is tried as well.
            for (std::size_t k = 0; k < before.sections[window.Editor().Current()].areas.size(); ++k) {
                Key(window, Qt::Key_Down);
            }
            if (row == 0) Shoot(window, "window_area_mode");
            Key(window, Qt::Key_Escape);
            EXPECT_FALSE(window.Editor().AreaMode());
            Key(window, Qt::Key_Down);
        }
        window.close();
    }
    EXPECT_TRUE(SameSectionBytes(app->store.model.sectionData, before));
    EXPECT_EQ(app->store.changes, Flags<app::Change>{});
    // The name has followed the selection from SG1 to the last section.
    EXPECT_EQ(remembered, before.sections.back().name.Text());
}

// A first opening asks for more room than a small screen has: the window takes what the screen holds, its title bar
// and its left edge on it, and is as large as it asks where the screen is larger. It is never narrower than its
// panes and tools need, which a screen narrower than that cannot hold.
TEST_F(SectionWindowTest, TheFirstOpeningFitsTheScreen) {
    TestApp app;
    ASSERT_FALSE(app.Open("S12", SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    // An empty stored rectangle makes this a first opening; a remembered one would decide the size
    // instead.
    app->settings.windowRects[WindowKind::Section] = {};
    std::string remembered = "SG1";
    CSectionWnd window(*app, remembered, {}, nullptr);
    window.show();
    const QRect screen = window.screen()->availableVirtualGeometry();
    const QRect frame = window.frameGeometry();
    // On a wider screen the width would not be limited and the checks below would prove less, so
    // the test stops here.
    ASSERT_LT(screen.width(), 1100) << "the test needs a screen narrower than the window asks";
    // What the system adds around the content, known only once the window is shown. The limits on
    // the content need it added before they compare with the frame.
    const QSize borders = frame.size() - window.size();
    const int least = window.minimumSizeHint().expandedTo(window.minimumSize()).width() + borders.width();
    EXPECT_GE(frame.top(), screen.top());
    EXPECT_GE(frame.left(), screen.left());
    EXPECT_LE(frame.bottom(), screen.bottom()) << frame.width() << " x " << frame.height();
    EXPECT_EQ(frame.height(), std::min(screen.height(), 800 + borders.height()));
    // The wished width is cut to the screen, then raised to the least width. With a screen of 800,
    // borders of 4 and a least width of 700 this gives max(700, min(800, 1104)) = 800; with a
    // least width of 900 it gives 900, wider than the screen. For that reason the right edge is
    // not checked.
    EXPECT_EQ(frame.width(), std::max(least, std::min(screen.width(), 1100 + borders.width())));
    Shoot(window, "window_first_opening");
}

// The click is sent to the viewport, since that is the widget which receives the mouse in a Qt
// item view and whose coordinates visualRect uses.
void ClickRow(QWidget& window, int row) {
    auto& list = Find<ui::RecordTable>(window, "sections");
    const QPoint at = list.visualRect(list.model()->index(row, 0)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
}

// Finds a tool by the exact text it has now. Some texts change with the state, as "Grid off"
// becomes "Grid on", so look a tool up before the change or by its new text. A missing tool
// throws, which fails the test without a null reference.
QAction& Tool(QWidget& window, const QString& text) {
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == text) return *action;
    }
    throw std::runtime_error("no tool " + text.toStdString());
}

/// The window on the sample, with a new-section dialog that counts its openings and adds nothing.
struct SampleWindow {
    // EXPECT is used because a constructor cannot contain the ASSERT macros, which return from the
    // function.
    SampleWindow() { EXPECT_FALSE(app.Open("S12", SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log(); }
    // The window is built here and not in the constructor, so a test can first change the
    // remembered name or the model.
    CSectionWnd& Open() {
        // Returning no section acts like a cancelled dialog. The callback captures this object,
        // which therefore must stay where it is while the window lives.
        app::SectionDialogs dialogs{.newSection = [this](const Section&) -> std::optional<Section> {
            ++added;
            return std::nullopt;
        }};
        window = std::make_unique<CSectionWnd>(*app, remembered, dialogs, nullptr);
        window->show();
        return *window;
    }

    TestApp app;
    std::string remembered = "SC1";
    int added = 0;
    // Declared last and so destroyed first, while the program and the name it refers to still
    // exist.
    std::unique_ptr<CSectionWnd> window;
};

TEST_F(SectionWindowTest, AClickOnTheSelectedRowEntersAndLeavesAreaMode) {
    SampleWindow sample;
    CSectionWnd& window = sample.Open();
    // Opening has already selected this row, so the first click falls on a selected row and not on
    // a new one.
    const int row = static_cast<int>(window.Editor().Current());
    ClickRow(window, row);
    ASSERT_TRUE(window.Editor().AreaMode());
    ClickRow(window, row);
    EXPECT_FALSE(window.Editor().AreaMode());
    EXPECT_EQ(window.Editor().Current(), static_cast<std::size_t>(row));
}

TEST_F(SectionWindowTest, DeleteOnTheEmptyRowGoesBackToTheLastSection) {
    SampleWindow sample;
    CSectionWnd& window = sample.Open();
    const std::size_t count = window.Editor().Count();
    Trigger(window, "Add");
    ASSERT_EQ(sample.added, 1);
    // An index equal to the count is the empty row after the last section, where Add leaves the
    // selection when nothing is added.
    ASSERT_EQ(window.Editor().Current(), count);
    Key(window, Qt::Key_Delete);
    EXPECT_EQ(window.Editor().Current(), count - 1);
    EXPECT_EQ(window.Editor().Count(), count);
    EXPECT_EQ(sample.app.LastQuestion(), "");
}

TEST_F(SectionWindowTest, TheRightButtonTogglesTheGridAsItsToolDoes) {
    SampleWindow sample;
    CSectionWnd& window = sample.Open();
    // Held by reference across the click: it is the same action before and after, only its text
    // changes.
    QAction& grid = Tool(window, "Grid off");
    QTest::mouseClick(&window.Graph(), Qt::RightButton, {}, window.Graph().rect().center());
    EXPECT_FALSE(window.Graph().gridShown);
    EXPECT_EQ(grid.text(), "Grid on");
    EXPECT_FALSE(Tool(window, "Grid+").isEnabled());
}

TEST_F(SectionWindowTest, WithoutSectionsDownAndEndAddOne) {
    SampleWindow sample;
    // Emptied before the window opens, so that it never sees a section. As the dialog adds none,
    // End meets the same empty table as Down did.
    sample.app->store.model.sectionData.sections.clear();
    CSectionWnd& window = sample.Open();
    Key(window, Qt::Key_Down);
    EXPECT_EQ(sample.added, 1);
    Key(window, Qt::Key_End);
    EXPECT_EQ(sample.added, 2);
}

TEST_F(SectionWindowTest, AStiffnessNoLongerGivenIsComputedAgain) {
    SampleWindow sample;
    sample.remembered = "SG1";
    CSectionWnd& window = sample.Open();
    // A reference to the live block, so each lookup below reads the values after the latest
    // dialog.
    const SectionDataBlock& block = sample.app->store.model.sectionData;
    ASSERT_FALSE(FindSection(block, "SG1")->options.Has(SectionOption::EIGiven));
    // The stiffness computed from the section itself, to which the last check expects to return.
    const float own = FindSection(block, "SG1")->EIx;
    WithDialogs([&] { Trigger(window, "Setting 1"); }, {[](QDialog& dialog) {
                    Enter(dialog, "EIx =", "5000");
                    QTest::keyClick(&dialog, Qt::Key_Return);
                }});
    // 5000 N·mm² in a model of kN and m.
    EXPECT_TRUE(FindSection(block, "SG1")->options.Has(SectionOption::EIGiven));
    // Only EIx was entered, yet EIy takes the value too. 5000 divided by 1000 for N to kN and by
    // 1000000 for mm² to m² is 5e-6.
    EXPECT_FLOAT_EQ(FindSection(block, "SG1")->EIy, 5e-6f);
    WithDialogs([&] { Trigger(window, "Setting 1"); }, {[](QDialog& dialog) {
                    // Both fields are emptied, since the first edit gave EIy a value as well.
                    Enter(dialog, "EIx =", "");
                    Enter(dialog, "EIy =", "");
                    QTest::keyClick(&dialog, Qt::Key_Return);
                }});
    EXPECT_FALSE(FindSection(block, "SG1")->options.Has(SectionOption::EIGiven));
    EXPECT_FLOAT_EQ(FindSection(block, "SG1")->EIx, own);
}

TEST_F(SectionWindowTest, AnAreaAddedInTheWindowCountsInTheTable) {
    TestApp app;
    ASSERT_FALSE(app.Open("S12", SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    std::string remembered = "SC1";
    CSectionWnd window(*app, remembered, {}, nullptr);
    window.show();
    const float area = window.Editor().SelectedSection()->concreteArea;
    // Return enters area mode, where Add appends an area to the section; outside it the same tool
    // adds a section.
    Key(window, Qt::Key_Return);
    // The new area opens in its dialog; cancelled untouched, it stays as it was added.
    WithDialogs([&] { Trigger(window, "Add"); }, {[](QDialog& dialog) { dialog.reject(); }});
    EXPECT_EQ(window.Editor().AreaIndex(), 1u);
    // The default area brings 0.48 of concrete, and the total of the section is already updated
    // although its dialog was cancelled.
    EXPECT_NEAR(FindSection(app->store.model.sectionData, "SC1")->concreteArea, area + 0.48f, 1e-6);
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
    Shoot(window, "window_added_area");
    // Without a material in the table there is no default area to add.
    const int materials = std::exchange(app->store.Table().head.materialCount, 0);
    Trigger(window, "Add");
    EXPECT_EQ(app.LastQuestion(), "The material table holds no concrete, steel or rebar for a new area!");
    EXPECT_EQ(FindSection(app->store.model.sectionData, "SC1")->areas.size(), 2u);
    // Only the count was set to 0 and the rows were left in place, so putting the number back
    // restores the table for the steps that follow.
    app->store.Table().head.materialCount = materials;
    // The deletion of a used section is refused in the system's words.
    Key(window, Qt::Key_Escape);
    Trigger(window, "Delete");
    EXPECT_EQ(app.LastQuestion(), "The section data is in use, cannot delete!");
}

TEST_F(SectionWindowTest, SectionOptionsAreWrittenOnlyWhenChanged) {
    TestApp app;
    ASSERT_FALSE(app.Open("S12", SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    app->store.changes = {};
    const SectionDataHead before = app->store.model.sectionData.head;
    std::string remembered;
    CSectionWnd window(*app, remembered, {}, nullptr);
    window.show();
    WithDialogs([&] { Trigger(window, "Setting all"); }, {[](QDialog& dialog) {
                    Shoot(dialog, "section_options");
                    QTest::keyClick(&dialog, Qt::Key_Return);
                }});
    // Comparing bytes also catches a value that changed slightly on its way through the text of a
    // field and back.
    EXPECT_EQ(std::memcmp(&app->store.model.sectionData.head, &before, sizeof before), 0);
    EXPECT_EQ(app->store.changes, Flags<app::Change>{});

    // One dialog takes both attempts: 0.76 is refused with a message and leaves it open, then 0.75
    // is accepted, which puts the upper limit between the two.
    WithDialogs([&] { Trigger(window, "Setting all"); }, {[](QDialog& dialog) {
                    Enter(dialog, "rc ratio", "0.76");
                    QTest::keyClick(&dialog, Qt::Key_Return);
                    EXPECT_TRUE(dialog.isVisible());
                    EXPECT_EQ(TextOf(dialog, "message"), "Value of yielding ratio parameter out of range!");
                    Enter(dialog, "rc ratio", "0.75");
                    Click(dialog, "JBDPA");
                    QTest::keyClick(&dialog, Qt::Key_Return);
                }});
    // Exact comparison is fine here because 0.75 has an exact binary form.
    EXPECT_EQ(app->store.model.sectionData.head.mcDepthRatioRc, 0.75f);
    EXPECT_TRUE(app->store.model.sectionData.head.codeFlags.Has(ShearCode::Jbdpa));
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
}

TEST_F(SectionWindowTest, AddingASectionFromATemplate) {
    TestApp app;
    ASSERT_FALSE(app.Open("S12", SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    app->store.changes = {};
    const SectionDataBlock before = app->store.model.sectionData;
    std::string remembered;
    CSectionWnd window(*app, remembered, {}, nullptr);
    window.show();
    // Cancelled: nothing is added and the empty row stays selected.
    WithDialogs([&] { Trigger(window, "Add"); }, {[](QDialog& dialog) { dialog.reject(); }});
    EXPECT_TRUE(SameSectionBytes(app->store.model.sectionData, before));
    EXPECT_EQ(app->store.changes, Flags<app::Change>{});
    EXPECT_EQ(window.Editor().Current(), before.sections.size());

    // The checks come at different moments. The duplicate name is reported after Return, while the
    // undefined HD shows as soon as it is entered. Both have to be put right before the last
    // Return can add the section.
    WithDialogs([&] { Trigger(window, "Add"); }, {[](QDialog& dialog) {
                    Enter(dialog, "name", "SC1");
                    QTest::keyClick(&dialog, Qt::Key_Return);
                    EXPECT_EQ(TextOf(dialog, "message"), "The section name exists already!");
                    Enter(dialog, "Torsion stiffness", "UX9");
                    EXPECT_EQ(TextOf(dialog, "message"), "Torsion stiffness: undefined HD!");
                    Enter(dialog, "Torsion stiffness", "");
                    Enter(dialog, "name", "SA1");
                    Shoot(dialog, "new_section");
                    QTest::keyClick(&dialog, Qt::Key_Return);
                }});
    // An assertion, because the next line takes the last section to be the new one.
    ASSERT_EQ(app->store.model.sectionData.sections.size(), before.sections.size() + 1);
    const Section& added = app->store.model.sectionData.sections.back();
    EXPECT_EQ(added.name.Text(), "SA1");
    // The new section has taken the index of the empty row, so the selection is now on it.
    EXPECT_EQ(window.Editor().Current(), before.sections.size());
    EXPECT_GT(added.concreteArea, 0);
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
    Shoot(window, "window_new_section");
}

TEST_F(SectionWindowTest, SectionParametersClearTheCoordinateInconformity) {
    TestApp app;
    ASSERT_FALSE(app.Open("S12", SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    app->store.changes = {};
    const SectionDataBlock before = app->store.model.sectionData;
    std::string remembered = "SG1";
    CSectionWnd window(*app, remembered, {}, nullptr);
    window.show();
    WithDialogs([&] { Trigger(window, "Setting 1"); }, {[](QDialog& dialog) {
                    Shoot(dialog, "section_parameters");
                    QTest::keyClick(&dialog, Qt::Key_Return);
                }});
    // Accepting the dialog untouched must not count as an edit, neither in the bytes nor in the
    // flags.
    EXPECT_TRUE(SameSectionBytes(app->store.model.sectionData, before));
    EXPECT_EQ(app->store.changes, Flags<app::Change>{});

    // A reduction factor that the source file would not be read with keeps the dialog open.
    WithDialogs([&] { Trigger(window, "Setting 1"); }, {[](QDialog& dialog) {
                    Enter(dialog, "kf=", "7");
                    QTest::keyClick(&dialog, Qt::Key_Return);
                    EXPECT_TRUE(dialog.isVisible());
                    EXPECT_EQ(TextOf(dialog, "message"), "Stiffness reduction factor must be 0.1 to 5!");
                    Shoot(dialog, "section_parameters_factor");
                    dialog.reject();
                }});
    EXPECT_TRUE(SameSectionBytes(app->store.model.sectionData, before));

    WithDialogs([&] { Trigger(window, "Setting 1"); }, {[](QDialog& dialog) {
                    // The message appears on entry, before Return; emptying the field again lets
                    // the dialog be accepted with the option as its only change.
                    Enter(dialog, "Axial", "UX9");
                    EXPECT_EQ(TextOf(dialog, "message"), "Axial stiffness: undefined HD!");
                    Enter(dialog, "Axial", "");
                    Click(dialog, "Coordinate inconformity");
                    QTest::keyClick(&dialog, Qt::Key_Return);
                }});
    EXPECT_FALSE(FindSection(app->store.model.sectionData, "SG1")->options.Has(SectionOption::AxesExchanged));
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
    const std::string source = WrittenSource(*app);
    // The leading newline ties the name to the start of a line, so a mention of SG1 further along
    // a line is not taken.
    const std::size_t line = source.find("\nSG1");
    ASSERT_NE(line, std::string::npos);
    // Cuts out that line alone and looks for the option mark in it. With newlines at 100 and 130
    // it takes 29 characters from 101, leaving out both newlines; on a last line without a newline
    // it runs to the end of the text.
    EXPECT_EQ(source.substr(line + 1, source.find('\n', line + 1) - line - 1).find(">c"), std::string::npos);
}

}  // namespace
}  // namespace kovra::test
