// How long the section window and the material table windows take on the largest frame that the program builds, the
// frame of 21 floors and 7 x 7 frames that File New generates, and on the same frame with its four sections copied
// to 2000 rows: opening each window, selecting a section, painting the text and drawing panels, the properties of a
// section after an area edit, and the concrete and steel tables with their stress-strain curves.
//
//     section_window_bench [FOLDER]     FOLDER: where to save a picture of each window as it was timed

#include <fmt/format.h>
#include <cstdio>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <memory>

#include "formats/material_table_file.h"
#include "main/app/kovra_app.h"
#include "main/model/frame_generator.h"
#include "main/model/model_edits.h"
#include "main/section/section_editor.h"
#include "main/windows/materials/material_panels.h"
#include "main/windows/materials/material_windows.h"
#include "main/windows/section/section_draw_panel.h"
#include "main/windows/section/section_graph_panel.h"
#include "main/windows/section/section_window.h"
#include "shared/units/unit_conversion.h"
#include "stopwatch.h"
#include "ui/fonts.h"
#include "ui/record_table.h"

namespace {

using namespace kovra;
using namespace kovra::app;

constexpr int kTries = 5;
constexpr int kRepeats = 40;
constexpr std::size_t kManySections = 2000;

/// Where the windows are saved as they were timed, when a folder is given.
QString shots;

void Shoot(QWidget& window, std::string_view name) {
    if (!shots.isEmpty()) window.grab().save(shots + "/" + QString::fromUtf8(name.data(), name.size()) + ".png");
}

/// Answers every question with OK and chooses no file: the windows ask nothing while they are measured.
class QuietPrompter final : public ui::Prompter {
public:
    ui::Answer Ask(const ui::Question&) override { return ui::Answer::Ok; }
    std::optional<std::string> ChooseFile(const ui::FileChoice&) override { return std::nullopt; }
    std::vector<std::string> ChooseFiles(const ui::FileChoice&) override { return {}; }
    void Beep(ui::Sound) override {}
};

class NoWindows final : public ProjectWindows {
public:
    void UpdateTitle() override {}
    void CloseChildWindows() override {}
    void CloseGraphicWindows() override {}
    void SetModuleRunning(bool) override {}
    bool AskRunOptions(RunForm) override { return false; }
    bool AskTextOutput() override { return false; }
    bool EditEvents() override { return false; }
    bool AskFrameParameters() override { return false; }
    bool AskImportSettings() override { return false; }
    std::optional<std::string> AskFileToList() override { return std::nullopt; }
};

double Milliseconds(double seconds, int repeats = 1) {
    return 1e3 * seconds / repeats;
}

void Press(QWidget& widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

/// The seconds of one paint of the widget, over several.
double PaintSeconds(QWidget& widget) {
    QImage screen(widget.size(), QImage::Format_RGB32);
    return bench::BestSeconds(kTries,
                              [&] {
                                  for (int k = 0; k < kRepeats; ++k) widget.render(&screen);
                              }) /
           kRepeats;
}

/// The first area a little wider, or back as it was: an edit that changes the properties every time.
BasicArea Widened(const BasicArea& area, int edit) {
    BasicArea widened = area;
    if (edit % 2 == 0) widened.dim2 *= 1.01F;
    return widened;
}

void MeasureSectionWindow(CKovraApp& app, std::string_view label, std::string_view shot) {
    const SectionDataBlock& block = app.store.model.sectionData;
    fmt::print("{}: {} sections\n", label, block.sections.size());
    std::string remembered = block.sections.front().name.Text();
    const double open = bench::BestSeconds(kTries, [&] {
        CSectionWnd window(app, remembered, {}, nullptr);
        window.show();
        QApplication::processEvents();
        window.grab();
    });
    fmt::print("  section window: open and paint {:.1f} ms\n", Milliseconds(open));

    CSectionWnd window(app, remembered, {}, nullptr);
    window.show();
    QApplication::processEvents();
    auto& list = *window.findChild<ui::RecordTable*>("sections");
    const std::size_t rows = std::min<std::size_t>(block.sections.size(), kRepeats);
    const double select = bench::BestSeconds(kTries, [&] {
        Press(list, Qt::Key_Home);
        for (std::size_t k = 1; k < rows; ++k) {
            Press(list, Qt::Key_Down);
            window.grab();
        }
    });
    fmt::print("  select the next section and paint the window {:.2f} ms\n",
               Milliseconds(select, static_cast<int>(rows - 1)));
    // The panels are painted as large as the other window benchmarks paint: a window of 1740 x 1000 pixels.
    window.resize(1740, 1000);
    QApplication::processEvents();
    fmt::print("  paint in section mode: text panel {:.2f} ms, drawing {:.2f} ms\n",
               Milliseconds(PaintSeconds(window.Text())), Milliseconds(PaintSeconds(window.Graph())));

    // The column section with its bars and hoops, in area mode.
    Press(list, Qt::Key_Home);
    while (window.Editor().SelectedSection()->name.View() != "SC2") Press(list, Qt::Key_Down);
    Press(list, Qt::Key_Return);
    Shoot(window, shot);
    fmt::print("  paint in area mode: text panel {:.2f} ms, drawing {:.2f} ms\n",
               Milliseconds(PaintSeconds(window.Text())), Milliseconds(PaintSeconds(window.Graph())));

    // The end of a drag of the area in the drawing: the edit, the properties, and the window shown again.
    const std::size_t section = *window.Editor().Selected();
    const BasicArea area = block.sections[section].areas.front();
    int edit = 0;
    const double dragged = bench::BestSeconds(kTries, [&] {
        for (int k = 0; k < kRepeats; ++k) {
            window.Graph().onAreaDragged(0, Widened(area, edit++));
            window.grab();
        }
    });
    fmt::print("  area dragged in the window, properties and window again {:.2f} ms\n",
               Milliseconds(dragged, kRepeats));
    window.Graph().onAreaDragged(0, area);
    window.close();

    SectionEditor editor(app.store, "SC2");
    editor.EnterAreaMode();
    const double replaced = bench::BestSeconds(kTries, [&] {
        for (int k = 0; k < kRepeats; ++k) editor.ReplaceArea(Widened(area, edit++));
    });
    Section copy = block.sections[section];
    const double recomputed = bench::BestSeconds(kTries, [&] {
        for (int k = 0; k < kRepeats; ++k) {
            copy.areas.front() = Widened(area, edit++);
            RecomputeSection(copy, block.head, app.store.Table(), app.Header().Units());
        }
    });
    // The edit must reach the properties, or the figures would time nothing.
    const float before = block.sections[section].concreteArea;
    editor.ReplaceArea(Widened(area, 0));
    const float widened = block.sections[section].concreteArea;
    editor.ReplaceArea(area);
    fmt::print("  ReplaceArea {:.1f} us, of which the properties {:.1f} us; concrete area {} -> {}\n",
               1e3 * Milliseconds(replaced, kRepeats), 1e3 * Milliseconds(recomputed, kRepeats), before, widened);
}

void MeasureMaterialWindow(CKovraApp& app, char kind) {
    const double open = bench::BestSeconds(kTries, [&] {
        CMaterialTableWnd window(app, kind, nullptr);
        window.show();
        QApplication::processEvents();
        window.grab();
    });
    CMaterialTableWnd window(app, kind, nullptr);
    window.show();
    QApplication::processEvents();
    const int rows = window.List().Count();
    const double select = bench::BestSeconds(kTries, [&] {
        Press(window.Table(), Qt::Key_Home);
        for (int k = 1; k < rows; ++k) {
            Press(window.Table(), Qt::Key_Down);
            window.grab();
        }
    });
    fmt::print(
        "{} table, {} materials: open and paint {:.1f} ms, select the next and paint {:.2f} ms, "
        "stress-strain panel {:.2f} ms\n",
        kind == kSteelLetter ? "steel" : "concrete", rows, Milliseconds(open),
        Milliseconds(select, std::max(rows - 1, 1)), Milliseconds(PaintSeconds(window.CurvePanel())));
    Shoot(window, kind == kSteelLetter ? "steel_table" : "concrete_table");
    window.close();
}

/// The four sections of the frame copied behind them, under names of their own, to `count` sections.
void CopySections(Model& model, std::size_t count) {
    const std::size_t own = model.sectionData.sections.size();
    for (std::size_t k = own; k < count; ++k) {
        Section copy = model.sectionData.sections[k % own];
        copy.name.Assign(fmt::format("SX{}", k));
        InsertSection(model, model.sectionData.sections.size(), std::move(copy));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    if (!kovra::ui::AddBuiltInFonts()) std::fprintf(stderr, "The built-in fonts could not be read.\n");
    QuietPrompter prompter;
    NoWindows windows;
    CKovraApp app(prompter, windows);
    const GeneratorParams params{.floors = 21, .xFrames = 7, .yFrames = 7};
    // The table is in N and mm; the model takes it in its own units.
    MT_table& table = app.store.Table();
    table = DefaultMaterialTable();
    ConvertMaterialTableUnits(table, table.head.units, kFrameModelUnits);
    Model& model = app.store.model;
    if (!BuildFrameModel(params, table, model, [](std::string_view text) { fmt::print("{}\n", text); })) return 1;
    fmt::print("{} nodes, {} beams, {} columns\n", model.nodes.size(), model.beams.size(), model.columns.size());
    if (argc > 1) shots = QString::fromLocal8Bit(argv[1]);
    MeasureSectionWindow(app, "generated frame", "section_window");
    MeasureMaterialWindow(app, kConcreteLetter);
    MeasureMaterialWindow(app, kSteelLetter);
    CopySections(model, kManySections);
    MeasureSectionWindow(app, "generated frame with copied sections", "section_window_2000");
}
