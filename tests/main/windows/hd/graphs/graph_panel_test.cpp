#include "main/windows/hd/graphs/graph_panel.h"

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../tools/hysteresis_loops/pictures.h"
#include "formats/hd/hd_table.h"
#include "kv1/hysteresis/parser.h"
#include "kv1/hysteresis/shear_spring_line.h"
#include "kv1/hysteresis/uniaxial_line.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"
#include "support/hd_tables.h"
#include "support/scripted_prompter.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

namespace fs = std::filesystem;
using app::HdGraphKind;
using app::HdGraphPanel;
using HdGraphPanelTest = GuiTest;

std::string FileText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Whether some pixel of the image is neither white nor black nor grey: a curve, a spring or a mark was drawn.
bool HasColour(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - c.green()) > 40 || std::abs(c.green() - c.blue()) > 40) return true;
        }
    }
    return false;
}

/// The texts of a drawing that the panel cuts off where they are painted.
std::vector<std::string> CutOffTexts(const app::HdDrawing& drawing) {
    std::vector<std::string> cut;
    const QRect panel(0, 0, drawing.layout.clientWidth, drawing.layout.clientHeight);
    for (const app::HdItem& item : drawing.items) {
        if (const auto* text = std::get_if<app::HdText>(&item)) {
            const QFontMetrics metrics(app::HdLabelFont(text->fontHeight));
            if (!panel.contains(app::HdLabelBox(*text, metrics, drawing.layout))) cut.push_back(text->text);
        }
    }
    return cut;
}

// Two labels that would print over each other are set one below the other; one that is clear stays where it is.
TEST(HdGraphLabels, ALabelOverAnotherMovesBelowIt) {
    const std::vector<QRect> taken{QRect(100, 50, 30, 20), QRect(120, 71, 40, 20)};
    EXPECT_EQ(app::HdClearOf(QRect(10, 50, 30, 20), taken), QRect(10, 50, 30, 20));
    // Below the first it meets the second, and goes below that too.
    EXPECT_EQ(app::HdClearOf(QRect(110, 55, 30, 20), taken), QRect(110, 91, 30, 20));
    EXPECT_EQ(app::HdClearOf(QRect(110, 55, 5, 10), {}), QRect(110, 55, 5, 10));
}

// Painted, two labels placed over each other stand one below the other, and a third clear of both stays where it is.
TEST_F(HdGraphPanelTest, PaintedLabelsNeverPrintOverEachOther) {
    app::HdDrawing drawing;
    drawing.layout.clientWidth = 400;
    drawing.layout.clientHeight = 300;
    drawing.items = {app::HdText{"Fy", {100, 50}, app::HdAnchor::TopLeft, 20, 0},
                     app::HdText{"Fu'", {104, 54}, app::HdAnchor::TopLeft, 20, 0},
                     app::HdText{"Dy", {300, 200}, app::HdAnchor::TopLeft, 20, 0}};
    TextRecorder surface(QSize(400, 300));
    QPainter painter(&surface);
    app::PaintHdDrawing(painter, drawing);
    painter.end();
    const std::vector<TextRecorder::Text>& texts = surface.Texts();
    ASSERT_EQ(texts.size(), 3U);
    EXPECT_EQ(OverprintedTexts(texts), std::vector<std::string>{});
    EXPECT_EQ(texts[0].box.topLeft(), QPoint(100, 50));
    EXPECT_GT(texts[1].box.top(), texts[0].box.bottom());
    EXPECT_EQ(texts[2].box.topLeft(), QPoint(300, 200));
}

// A label's font is as high as the layout counts it, its ascent and descent together; a label at the panel's edge
// is moved in, and one that fits stays where it was placed.
TEST_F(HdGraphPanelTest, LabelsAreAsHighAsLaidOutAndInsideThePanel) {
    for (const int height : {8, 22, 34, 52}) {
        const int line = QFontMetrics(app::HdLabelFont(height)).height();
        EXPECT_LE(line, height);
        EXPECT_GE(line, height - 2) << height;
    }
    app::HdGraphLayout layout;
    layout.clientWidth = 300;
    layout.clientHeight = 200;
    const QFontMetrics metrics(app::HdLabelFont(20));
    const auto box = [&](int x, int y, app::HdAnchor anchor) {
        return app::HdLabelBox({"Fu'", {x, y}, anchor, 20, 0}, metrics, layout);
    };
    EXPECT_EQ(box(100, 50, app::HdAnchor::TopLeft).topLeft(), QPoint(100, 50));
    EXPECT_EQ(box(296, 50, app::HdAnchor::TopLeft).right(), 299);
    EXPECT_EQ(box(2, 190, app::HdAnchor::TopRight).left(), 0);
    EXPECT_EQ(box(2, 190, app::HdAnchor::TopRight).bottom(), 199);
    EXPECT_EQ(box(150, -5, app::HdAnchor::TopCentre).top(), 0);
}

// Every record of the samples and the verification models is drawn: each graph shows its curve (or, for a
// template, its note) inside the panel, and looking at the records changes none of them.
TEST_F(HdGraphPanelTest, DrawsEveryRecordOfTheModelsInsideThePanelWithoutChangingIt) {
    const char* shots = std::getenv("KOVRA_HD_SHOTS");
    int drawn = 0;
    for (const std::string& file : AreaModelFiles()) {
        TestApp app;
        const std::string name = fs::path(file).stem().string();
        ASSERT_FALSE(app.Open(name, FileText(file)).empty()) << file << app.Log();
        const HdTable before = app->store.model.hdTable;
        for (const QSize size : {QSize(640, 540), QSize(1070, 570)}) {
            HdGraphPanel panel;
            panel.resize(size);
            panel.SetUnits(app->Header().Units());
            for (std::int32_t offset : before.Offsets()) {
                const HdRecord& record = app->store.model.hdTable.At(offset);
                panel.SetRecord(&record);
                const bool template_ = record.Kind() == HdKind::Uniaxial && record.Has(HdRecordFlag::Deficient);
                // An M-type record shows its section, then each of its groups.
                for (int group = 0; group <= panel.GroupCount(); ++group) {
                    panel.SetGroupIndex(group);
                    std::string what = name + " " + std::string(record.name.View());
                    if (size.width() != 640) what += " wide";
                    if (group > 0) what += " group " + std::to_string(group);
                    const QImage image = panel.grab().toImage();
                    EXPECT_EQ(HasColour(image), !template_) << what;
                    EXPECT_EQ(CutOffTexts(panel.Draft().Draw()), std::vector<std::string>{}) << what;
                    if (shots != nullptr) {
                        for (char& c : what) {
                            if (c == ' ' || c == '/') c = '_';
                        }
                        image.save(QString::fromStdString(std::string(shots) + "/" + what + ".png"));
                    }
                    ++drawn;
                }
                panel.SetGroupIndex(0);
            }
        }
        EXPECT_EQ(app->store.model.hdTable, before) << file;
    }
    EXPECT_GT(drawn, 30);
}

// The MS axis scale dialog refuses more than 20 intervals with its message and stays open; an interval of 10 is
// taken, and the section image is drawn on the new axes.
TEST_F(HdGraphPanelTest, SetsTheAxesOfTheSectionImageInItsDialog) {
    const HdTable table = SectionTable({BilinearSteel(0.01f)}, {{-90, -40}, {90, 40}});
    HdGraphPanel panel;
    panel.resize(640, 540);
    panel.SetRecord(&table.At(kFirstHdOffset));
    ScriptedPrompter prompter;
    bool changed = false;
    WithDialogs([&] { changed = panel.EditSectionAxes(prompter); }, {[&](QDialog& dialog) {
                    EXPECT_EQ(dialog.windowTitle(), "KOVRA - MS graph axis scale");
                    if (const char* shots = std::getenv("KOVRA_HD_SHOTS")) {
                        dialog.grab().save(QString(shots) + "/ms_axis_scale_dialog.png");
                    }
                    Enter(dialog, "X maximum", "100");
                    Enter(dialog, "X minimum", "-100");
                    Enter(dialog, "Y maximum", "100");
                    Enter(dialog, "Y minimum", "-100");
                    Enter(dialog, "Tick interval", "5");
                    dialog.accept();
                    EXPECT_TRUE(dialog.isVisible());
                    EXPECT_EQ(prompter.texts, (std::vector<std::string>{std::string(app::kSectionAxisRefusal)}));
                    Enter(dialog, "Tick interval", "10");
                    dialog.accept();
                }});
    EXPECT_TRUE(changed);
    EXPECT_EQ(panel.Draft().XAxis().axisMax, 100);
    EXPECT_EQ(panel.Draft().YAxis().tickInterval, 10);
}

/// The record of an HD line, as KV1 reads it.
std::optional<HdRecordBuffer> RecordOf(std::string_view text) {
    const std::size_t nameEnd = text.find(' ');
    const std::string_view code = text.substr(nameEnd + 1, 3);
    const auto model = FindHdModel(code);
    if (!model) return std::nullopt;
    kv1::HdLine line(text, text.substr(nameEnd + 4));
    const std::string_view name = text.substr(0, nameEnd);
    if (text.starts_with('S')) return kv1::ParseShearSpringHd(line, name, *model);
    const auto parsed = kv1::ParseUniaxialHd(line, name, *model);
    if (!parsed.accepted) return std::nullopt;
    return HdRecordBuffer::CopyOf(parsed.hd);
}

// One record of every U-type and S-type model, with the values of the loop pictures: each draws a curve.
TEST_F(HdGraphPanelTest, DrawsARecordOfEveryModel) {
    const char* shots = std::getenv("KOVRA_HD_SHOTS");
    HdGraphPanel panel;
    panel.resize(640, 540);
    int drawn = 0;
    for (const loops::Picture& picture : loops::kPictures) {
        if (IsMaterialModel(*FindHdModel(picture.code))) continue;
        const auto record = RecordOf(picture.line);
        ASSERT_TRUE(record) << picture.line;
        panel.SetRecord(&*record);
        const QImage image = panel.grab().toImage();
        EXPECT_TRUE(HasColour(image)) << picture.line;
        EXPECT_EQ(CutOffTexts(panel.Draft().Draw()), std::vector<std::string>{}) << picture.line;
        if (shots != nullptr) {
            image.save(QString::fromStdString(std::string(shots) + "/model_" + std::string(picture.code) + ".png"));
        }
        ++drawn;
    }
    EXPECT_EQ(drawn, 62 + 14);
}

}  // namespace
}  // namespace kovra::test
