#include "main/windows/hd/hd_graph_panel.h"

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "formats/hd/hd_table.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"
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
        HdGraphPanel panel;
        panel.resize(640, 540);
        panel.SetUnits(app->Header().Units());
        for (std::int32_t offset : before.Offsets()) {
            const HdRecord& record = app->store.model.hdTable.At(offset);
            panel.SetRecord(&record);
            const bool template_ = record.Kind() == HdKind::Uniaxial && record.Has(HdRecordFlag::Deficient);
            // An M-type record shows its section, then each of its groups.
            for (int group = 0; group <= panel.GroupCount(); ++group) {
                panel.SetGroupIndex(group);
                std::string what = name + " " + std::string(record.name.View());
                if (group > 0) what += " group " + std::to_string(group);
                const QImage image = panel.grab().toImage();
                EXPECT_EQ(HasColour(image), !template_) << what;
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
        EXPECT_EQ(app->store.model.hdTable, before) << file;
    }
    EXPECT_GT(drawn, 30);
}

}  // namespace
}  // namespace kovra::test
