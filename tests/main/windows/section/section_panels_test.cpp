/*
 * Puts the two section panels in one plain window over the model of a sample file and checks what
 * they draw and what they report. The panels reach the model through callbacks instead of a copy,
 * so a test changes what is shown by naming indices and never hands over data. Drawing is judged
 * by counting pixels of known colours, and the model is compared byte by byte with a copy taken
 * before the panels existed. A drag on the graph comes back through a callback, while the stored
 * area has to stay as it was.
 */
#include <QImage>
#include <QVBoxLayout>
#include <cstdlib>
#include <filesystem>

#include "main/windows/section/section_draw_panel.h"
#include "main/windows/section/section_graph_panel.h"
#include "main_support/test_app.h"
#include "shared/section/section_lookup.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using app::CSectionDrawPanel;
using app::CSectionGraphPanel;
using SectionPanelsTest = GuiTest;

/// Both panels over the model of a test program, as the section window lays them out.
struct Panels {
    explicit Panels(TestApp& app) {
        // The three callbacks capture the test program by reference, so it has to outlive the
        // panels; the tests declare it first for that reason.
        const auto block = [&app]() -> const SectionDataBlock* { return &app->store.model.sectionData; };
        const auto table = [&app]() -> const MT_table& { return app->store.Table(); };
        const auto units = [&app] { return app->store.model.header.Units(); };
        // The window is the Qt parent of both panels and deletes them, so the raw pointers below
        // own nothing.
        text = new CSectionDrawPanel({block, table, units}, &window);
        graph = new CSectionGraphPanel({block, table, units}, &window);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(text);
        layout->addWidget(graph, 1);
        window.resize(900, 760);
        window.show();
        // Called after the resize and the show, when the layout has given the graph its size.
        graph->UpdateGridSpacing();
    }

    // An area index counts within the section, so the section is set in both panels before the
    // area. Without an area, only the section calls are made.
    void Show(std::size_t section, std::optional<std::size_t> area = std::nullopt) {
        text->ShowSection(section);
        graph->SetSection(section);
        if (area) {
            text->ShowArea(*area);
            graph->SetArea(*area);
        }
    }

    /// Saved under $KOVRA_SECTION_SHOTS when that is set.
    QImage Picture(const std::string& name) {
        const QImage image = window.grab().toImage();
        if (const char* shots = std::getenv("KOVRA_SECTION_SHOTS")) {
            image.save(QString::fromStdString((std::filesystem::path(shots) / (name + ".png")).string()));
        }
        return image;
    }

    QWidget window;
    CSectionDrawPanel* text;
    CSectionGraphPanel* graph;
};

// Counts exact matches only. Pixels blended at an edge are missed, which is why the callers
// compare with a lower bound and not an exact number.
int CountColour(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
    }
    return count;
}

// The section must exist in this very block, because the index is the distance of the found
// element from the first one. An index taken from a copy fits the model too, as long as both hold
// the same order.
std::size_t IndexOf(const SectionDataBlock& block, std::string_view name) {
    return static_cast<std::size_t>(FindSection(block, name) - block.sections.data());
}

TEST_F(SectionPanelsTest, SampleSectionsAreDrawnWithTheirBarsAndLeftAsTheyWere) {
    TestApp app;
    ASSERT_FALSE(app.Open("S12", SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    const SectionDataBlock before = app->store.model.sectionData;
    const auto changes = app->store.changes;
    Panels panels(app);
    EXPECT_EQ(panels.graph->gridSpacing, 500);
    const QColor rebar(255, 68, 68), concrete(236, 220, 224);
    for (const char* name : {"SC1", "SG1", "SW1"}) {
        panels.Show(IndexOf(before, name));
        const QImage image = panels.Picture(std::string("section_") + name);
        EXPECT_GT(CountColour(image, concrete), 1000) << name;
        EXPECT_GT(CountColour(image, rebar), 20) << name;
    }
    panels.Show(IndexOf(before, "SC1"), 0);
    panels.Picture("area_SC1");
    EXPECT_EQ(std::memcmp(&app->store.model.sectionData.head, &before.head, sizeof before.head), 0);
    ASSERT_EQ(app->store.model.sectionData.sections.size(), before.sections.size());
    for (std::size_t i = 0; i < before.sections.size(); ++i) {
        const Section& now = app->store.model.sectionData.sections[i];
        // Only the record part is compared here. A section also holds its areas in a vector, whose
        // pointers differ between the two copies, so their contents are compared separately.
        EXPECT_EQ(std::memcmp(&now, &before.sections[i], sizeof(SectionRecord)), 0);
        EXPECT_EQ(std::memcmp(now.areas.data(), before.sections[i].areas.data(), now.areas.size() * sizeof(BasicArea)),
                  0);
    }
    EXPECT_EQ(app->store.changes, changes);
}

TEST_F(SectionPanelsTest, DraggingTheEdgeOfAnAreaResizesIt) {
    TestApp app;
    ASSERT_FALSE(app.Open("S12", SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    Panels panels(app);
    const std::size_t column = IndexOf(app->store.model.sectionData, "SC1");
    panels.Show(column, 0);
    std::optional<BasicArea> dragged;
    // The optional stays empty until the panel reports a drag, which lets the click below prove
    // that no report came.
    panels.graph->onAreaDragged = [&](std::size_t area, const BasicArea& changed) {
        EXPECT_EQ(area, 0u);
        dragged = changed;
    };
    // Bounds exist only with something to drag, hence the area passed to Show above; value()
    // throws if there are none.
    const app::PixelBox box = panels.graph->CurrentDragBounds().value();
    const QPoint inside((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    // A click changes nothing.
    QTest::mouseClick(panels.graph, Qt::LeftButton, {}, inside);
    EXPECT_FALSE(dragged);
    // A drag from the inside moves the square by what the mouse moved.
    QTest::mousePress(panels.graph, Qt::LeftButton, {}, inside);
    QTest::mouseMove(panels.graph, inside + QPoint(30, 0));
    QTest::mouseRelease(panels.graph, Qt::LeftButton, {}, inside + QPoint(30, 0));
    ASSERT_TRUE(dragged);
    const BasicArea& stored = app->store.model.sectionData.sections[column].areas[0];
    // The stored x0 is 0, so the new x0 is the shift alone: 30 pixels divided by the scale, which
    // at 60 pixels to the unit would be 0.5.
    EXPECT_NEAR(dragged->x0, 30 / panels.graph->View().scale, 1e-6);
    EXPECT_EQ(dragged->y0, stored.y0);
    EXPECT_EQ(dragged->dim2, stored.dim2);
    EXPECT_EQ(stored.x0, 0);  // the owner commits, not the panel
}

}  // namespace
}  // namespace kovra::test
