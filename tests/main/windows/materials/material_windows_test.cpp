#include "main/windows/materials/material_windows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "formats/material_table_file.h"
#include "main/materials/material_dialog_drafts.h"
#include "main/materials/material_files.h"
#include "main/windows/materials/material_dialogs.h"
#include "main/windows/materials/material_panels.h"
#include "main_support/area_round_trip.h"
#include "main_support/every_form_source.h"
#include "main_support/test_app.h"
#include "shared/section/material_lookup.h"
#include "support/files.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using namespace app;
using MaterialWindows = GuiTest;

std::string SampleText(std::string_view name) {
    std::ifstream file(SourcePath("data/Sample/" + std::string(name)));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class OnSample {
public:
    OnSample() {
        EXPECT_FALSE(app.Open("S12", SampleText("Sample_S12.DAT")).empty()) << app.Log();
        app->store.changes = {};
    }
    TestApp app;
};

/// Whether the picture has a pixel of the colour.
bool HasColour(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) return true;
        }
    }
    return false;
}

void ClickRow(ui::RecordTable& table, int row) {
    const QRect cell = table.visualRect(table.model()->index(row, 0));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
}

TEST_F(MaterialWindows, ConcreteTableShowsTheRecordAndItsCurve) {
    OnSample sample;
    CMaterialTableWnd window(*sample.app, kConcreteLetter, nullptr);
    window.resize(1100, 620);
    window.show();
    EXPECT_EQ(window.windowTitle(), "KOVRA - User-Material Table: Concrete Materials");
    EXPECT_EQ(window.HeadText().text(), "Total 1-item    (N, mm)");
    const QImage curve = window.CurvePanel().grab().toImage();
    EXPECT_TRUE(HasColour(curve, QColor(255, 64, 48)));
    EXPECT_FALSE(window.CurvePanel().Drawing().failed);
    const QImage text = window.TextPanel().grab().toImage();
    EXPECT_TRUE(HasColour(text, QColor(244, 240, 224)));
    Screenshot(window, "concrete_material_table");

    // Enter on the selected row opens its dialog; OK untouched closes it as cancelled and changes nothing.
    const Bytes before = ModelBytes(sample.app->store.model);
    WithDialogs([&] { QTest::keyClick(&window.Table(), Qt::Key_Return); }, {[&](QDialog& dialog) {
                    EXPECT_EQ(dialog.windowTitle(), "KOVRA - Editing Concrete Material Data 1");
                    EXPECT_EQ(TextOf(dialog, "Concrete ID"), "C-30");
                    EXPECT_FALSE(Find<QLineEdit>(dialog, "Parameter, v").isEnabled());
                    EXPECT_TRUE(Find<QLineEdit>(dialog, "tc").isEnabled());
                    Screenshot(dialog, "concrete_dialog");
                    dialog.accept();
                    EXPECT_FALSE(dialog.isVisible());
                }});
    EXPECT_TRUE(ModelBytes(sample.app->store.model) == before);
    EXPECT_EQ(sample.app->store.changes, Flags<Change>{});

    // The empty row: the panels show their empty forms.
    window.Draft().Select(window.Draft().Count());
    window.ShowState();
    EXPECT_EQ(window.CurvePanel().Drawing().curve.size(), 0U);
}

TEST_F(MaterialWindows, SteelDialogFollowsItsModelAndAsksBeforeDroppingAChange) {
    OnSample sample;
    CMaterialTableWnd window(*sample.app, kSteelLetter, nullptr);
    window.resize(1100, 620);
    window.show();
    Screenshot(window, "steel_material_table");
    ClickRow(window.Table(), 2);  // S-345M, SS3
    ASSERT_EQ(window.Draft().Selected(), 2);
    Screenshot(window, "steel_material_ss3");
    WithDialogs([&] { ClickRow(window.Table(), 2); }, {[&](QDialog& dialog) {
                    EXPECT_EQ(TextOf(dialog, "Steel ID"), "S-345M");
                    // In the units of the material section, as the file gives them, though the model is in kN and m.
                    EXPECT_EQ(TextOf(dialog, "Sy'"), "-345");
                    EXPECT_EQ(TextOf(dialog, "Es"), "205000");
                    EXPECT_TRUE(Find<QLineEdit>(dialog, "p3").isEnabled());
                    EXPECT_FALSE(Find<QLineEdit>(dialog, "h").isEnabled());
                    // A value typed before the model changes stays; the new model brings its defaults.
                    Enter(dialog, "Es", "210000");
                    auto& model = Find<QComboBox>(dialog, "HN");
                    model.setCurrentIndex(static_cast<int>(HdModel::SR4));
                    EXPECT_TRUE(Find<QLineEdit>(dialog, "h").isEnabled());
                    EXPECT_EQ(TextOf(dialog, "h"), "10");
                    EXPECT_EQ(TextOf(dialog, "Es"), "210000");
                    Screenshot(dialog, "steel_dialog");
                    // Cancel asks; No keeps the dialog, Yes drops the change.
                    dialog.reject();
                    EXPECT_TRUE(dialog.isVisible());
                    EXPECT_EQ(sample.app.LastQuestion(), "Data has been changed!\nSure to cancel?");
                    sample.app.user.answers = {ui::Answer::Yes};
                    dialog.reject();
                    EXPECT_FALSE(dialog.isVisible());
                }});
    EXPECT_EQ(sample.app->store.Table().materials[*window.Draft().CurrentRecord()].model, HdModel::SS3);
}

// OK on each dialog as it opens, on every record of the four lists and on a record inserted or added, leaves the model
// and the table bit for bit, marks nothing and writes nothing: on every model, those with a material table of their own
// among them, and on the frame of every form.
TEST_F(MaterialWindows, OkOnEveryUntouchedDialogChangesNothing) {
    int cases = 0;
    const auto checkOpened = [&](TestApp& opened, const std::string& name) {
        SCOPED_TRACE(name);
        CKovraApp& app = *opened;
        app.store.changes = {};
        const Bytes model = ModelBytes(app.store.model);
        const std::string table = EncodeMaterialTable(app.store.Table());
        const auto okOnEveryRow = [&](MaterialListWindow& window) {
            window.show();
            for (int row = 0; row < window.List().Count(); ++row) {
                window.List().Select(row);
                window.ShowState();
                // A reserved entry of the system table opens no dialog.
                if (window.List().IsLockedRow(row)) continue;
                WithDialogs([&] { QTest::keyClick(&window.Table(), Qt::Key_Return); }, {[&](QDialog& dialog) {
                                dialog.accept();
                                EXPECT_FALSE(dialog.isVisible()) << dialog.windowTitle().toStdString();
                            }});
                ++cases;
            }
            // A new record, inserted before the first and the last row or added, is a copy without its ID or the
            // ID of a record already listed: OK refuses it, and the dialog is cancelled.
            const int rows = window.List().Count();
            for (const int row : {0, rows - 1}) {
                for (const char* tool : {"Insert", "Add"}) {
                    window.List().Select(std::max(row, 0));
                    window.ShowState();
                    WithDialogs([&] { Trigger(window, tool); }, {[](QDialog& dialog) { dialog.accept(); }});
                    EXPECT_EQ(window.List().Count(), rows) << tool << " before row " << row;
                    ++cases;
                }
            }
            EXPECT_FALSE(window.List().Modified()) << window.objectName().toStdString();
        };
        for (const char kind : {kConcreteLetter, kSteelLetter}) {
            CMaterialTableWnd window(app, kind, nullptr);
            okOnEveryRow(window);
        }
        for (const char kind : {'B', 'X'}) {
            CBarTableWnd window(app, kind, nullptr);
            okOnEveryRow(window);
        }
        EXPECT_TRUE(ModelBytes(app.store.model) == model);
        EXPECT_EQ(EncodeMaterialTable(app.store.Table()), table);
        EXPECT_EQ(app.store.changes, Flags<Change>{});
    };
    for (const std::string& file : AreaModelFiles()) {
        TestApp app;
        ASSERT_FALSE(OpenModelCopy(app, file).empty()) << file << '\n' << app.Log();
        checkOpened(app, file);
    }
    TestApp every;
    ASSERT_FALSE(every.Open("P", kEveryFormFrame).empty()) << every.Log();
    checkOpened(every, "frame of every form");
    std::cout << "untouched OK cases of the material dialogs: " << cases << '\n';
}

// A one-sided steel has one strength field: the side that it does not use mirrors the one typed, as KV1 reads an SSC.
TEST_F(MaterialWindows, OneSidedSteelsMirrorTheStrengthTyped) {
    struct Case {
        HdModel model;
        const char* field;
        const char* typed;
    };
    for (const Case c : {Case{HdModel::SST, "Sy'", "-400"}, Case{HdModel::SSC, "Sy", "400"}}) {
        OnSample sample;
        CKovraApp& app = *sample.app;
        const int record = *FindMaterial(app.store.Table(), "S-345M", kSteelLetter);
        // 400 N/mm² in the model's kN and m.
        const float stress = 400 * UnitScale::Between(kNewtonMillimetre, app.Header().Units()).Stress();
        CMaterialTableWnd window(app, kSteelLetter, nullptr);
        window.show();
        window.Draft().Select(CountMaterials(app.store.Table(), record, kSteelLetter));
        window.ShowState();
        sample.app.user.answers = {ui::Answer::Yes};
        WithDialogs([&] { QTest::keyClick(&window.Table(), Qt::Key_Return); }, {[&](QDialog& dialog) {
                        Find<QComboBox>(dialog, "HN").setCurrentIndex(static_cast<int>(c.model));
                        EXPECT_EQ(Find<QLineEdit>(dialog, "Sy").isEnabled(), c.model == HdModel::SSC);
                        EXPECT_EQ(Find<QLineEdit>(dialog, "Sy'").isEnabled(), c.model == HdModel::SST);
                        Enter(dialog, c.field, c.typed);
                        dialog.accept();
                        EXPECT_FALSE(dialog.isVisible()) << sample.app.LastQuestion();
                    }});
        const MaterialRecord& written = app.store.Table().materials[record];
        const std::string code(CatalogueEntry(c.model).code);
        EXPECT_EQ(written.model, c.model) << code;
        EXPECT_FLOAT_EQ(written.steel.compression.strength, stress) << code;
        EXPECT_FLOAT_EQ(written.steel.tension.strength, -stress) << code;
    }
}

TEST_F(MaterialWindows, RebarAndShapeTablesWithTheirDialogs) {
    OnSample sample;
    {
        CBarTableWnd rebars(*sample.app, 'B', nullptr);
        rebars.show();
        EXPECT_EQ(rebars.windowTitle(), "KOVRA - User-Material Table: Reinforcing bar");
        EXPECT_EQ(rebars.HeadText().text(), "(N, mm)  3-item");
        Screenshot(rebars, "rebar_table");
        WithDialogs([&] { QTest::keyClick(&rebars.Table(), Qt::Key_Return); }, {[&](QDialog& dialog) {
                        EXPECT_EQ(dialog.windowTitle(), "KOVRA - Editing Rebar Data 1");
                        Screenshot(dialog, "rebar_dialog");
                        dialog.accept();
                        EXPECT_FALSE(dialog.isVisible());
                    }});
        EXPECT_EQ(sample.app->store.changes, Flags<Change>{});
    }
    CBarTableWnd shapes(*sample.app, 'X', nullptr);
    shapes.resize(2000, 400);
    shapes.show();
    // Never wider than its table.
    EXPECT_LT(shapes.width(), 1300);
    EXPECT_EQ(shapes.windowTitle(), "KOVRA - System Material Table: Structural Steel");
    Screenshot(shapes, "structural_steel_table");
    const int shape = *FindSteelShape(sample.app->store.Table(), "CI120a");
    shapes.Draft().Select(shape);
    shapes.ShowState();
    // The fields follow the shape letter of the name; a name typed over and back is no change.
    WithDialogs([&] { QTest::keyClick(&shapes.Table(), Qt::Key_Return); }, {[&](QDialog& dialog) {
                    Enter(dialog, "Structural steel name", "LL90");
                    EXPECT_FALSE(Find<QLineEdit>(dialog, "tw").isEnabled());
                    EXPECT_TRUE(Find<QLineEdit>(dialog, "x0").isEnabled());
                    Enter(dialog, "Structural steel name", "CI120a");
                    EXPECT_TRUE(Find<QLineEdit>(dialog, "tw").isEnabled());
                    dialog.accept();
                    EXPECT_FALSE(dialog.isVisible());
                }});
    EXPECT_FALSE(shapes.Draft().Modified());
    WithDialogs([&] { QTest::keyClick(&shapes.Table(), Qt::Key_Return); }, {[&](QDialog& dialog) {
                    EXPECT_EQ(TextOf(dialog, "Structural steel name"), "CI120a");
                    EXPECT_TRUE(Find<QLineEdit>(dialog, "tw").isEnabled());
                    Screenshot(dialog, "structural_steel_dialog");
                    // A width retyped alone leaves A far from the sizes: back to editing, A has the focus.
                    Enter(dialog, "B", "300");
                    sample.app.user.answers = {ui::Answer::No};
                    dialog.accept();
                    EXPECT_TRUE(dialog.isVisible());
                    EXPECT_NE(sample.app.LastQuestion().find("\nA far from"), std::string::npos);
                    ASSERT_TRUE(dialog.focusWidget());
                    EXPECT_EQ(dialog.focusWidget()->objectName().toStdString(), "A");
                    Screenshot(dialog, "structural_steel_dialog_refused");
                    // Every size 0 is not acceptable, and the first of them has the focus.
                    Enter(dialog, "tf", "0");
                    dialog.accept();
                    EXPECT_EQ(TextOf(dialog, "message"), "Data not acceptable!");
                    EXPECT_EQ(dialog.focusWidget()->objectName().toStdString(), "tf");
                    Enter(dialog, "tf", "11.4");
                    Enter(dialog, "B", "100");
                    Enter(dialog, "A", "3600");
                    dialog.accept();
                    EXPECT_FALSE(dialog.isVisible());
                }});
    shapes.close();
    // The area reaches the table's file, in the units of the model.
    MT_table stored;
    ASSERT_TRUE(ReadMaterialTable(*sample.app, stored, sample.app->Header().Units()));
    EXPECT_NEAR(stored.steelShapes[shape].area, 3600e-6F, 1e-9F);
}

// Of a model with its own materials, the rolled shapes and their dialog are shown in the units of the table's file,
// whatever units the model's own table is shown in, and the unit tool changes those of the file alone.
TEST_F(MaterialWindows, ShapesOfAModelWithItsOwnMaterialsFollowTheFilesUnits) {
    OnSample sample;
    CKovraApp& app = *sample.app;
    app.store.Table().head.units = kKilonewtonMetre;  // as the model's rebar window may have set them
    CBarTableWnd shapes(app, 'X', nullptr);
    shapes.show();
    EXPECT_EQ(shapes.HeadText().text(), "(N, mm)  2-item");
    const int shape = *FindSteelShape(app.store.Table(), "CI120a");
    shapes.Draft().Select(shape);
    shapes.ShowState();
    const auto hasLabel = [](const QDialog& dialog, const QString& text) {
        return std::ranges::any_of(dialog.findChildren<QLabel*>(),
                                   [&](const QLabel* label) { return label->text() == text; });
    };
    WithDialogs([&] { QTest::keyClick(&shapes.Table(), Qt::Key_Return); }, {[&](QDialog& dialog) {
                    EXPECT_TRUE(hasLabel(dialog, "(Unit: N, mm)"));
                    EXPECT_EQ(TextOf(dialog, "B"), "100");  // 0.1 m
                    dialog.reject();
                }});
    QAction* unit = nullptr;
    for (QAction* tool : shapes.findChildren<QAction*>()) {
        if (tool->text() == "Unit") unit = tool;
    }
    ASSERT_NE(unit, nullptr);
    WithDialogs([&] { unit->trigger(); }, {[&](QDialog& dialog) {
                    EXPECT_EQ(Find<QComboBox>(dialog, "F.unit").currentIndex(), kNewton);
                    EXPECT_EQ(Find<QComboBox>(dialog, "L.unit").currentIndex(), kMillimetre);
                    Find<QComboBox>(dialog, "L.unit").setCurrentIndex(kCentimetre);
                    dialog.accept();
                }});
    EXPECT_EQ(shapes.HeadText().text(), "(N, cm)  2-item");
    Screenshot(shapes, "structural_steel_table_in_file_units");
    EXPECT_EQ(app.store.Table().head.units, kKilonewtonMetre);
    EXPECT_EQ(app.store.changes, Flags<Change>{});
    shapes.close();
    EXPECT_EQ(MaterialTableFileUnits(app), (UnitPair{kNewton, kCentimetre}));
}

// Every model of either kind, with the values that its dialog gives on a switch to it, draws a curve.
TEST_F(MaterialWindows, EveryMaterialModelDrawsItsCurve) {
    OnSample sample;
    CKovraApp& app = *sample.app;
    for (const char kind : {kConcreteLetter, kSteelLetter}) {
        const int index = MaterialIndex(app.store.Table(), 0, kind);
        const MaterialRecord start = app.store.Table().materials[index];
        for (int model = 0; model < 6; ++model) {
            MaterialRecord drawn = start;
            if (kind == kSteelLetter) {
                SteelDraft draft(app, {index, SlotMode::Edit}, start);
                draft.ChangeModel(model == draft.modelIndex ? (model + 1) % 6 : model);
                draft.ChangeModel(model);
                sample.app.user.answers = {ui::Answer::Yes};
                ASSERT_EQ(draft.Commit(), ui::CommitResult::Written) << model;
                drawn = draft.Result();
            } else {
                ConcreteDraft draft(app, {index, SlotMode::Edit}, start);
                draft.ChangeModel(model == draft.modelIndex ? (model + 1) % 6 : model);
                draft.ChangeModel(model);
                sample.app.user.answers = {ui::Answer::Yes};
                ASSERT_EQ(draft.Commit(), ui::CommitResult::Written) << model;
                drawn = draft.Result();
            }
            CStressStrainPanel panel({.kind = kind,
                                      .record = [&] { return &drawn; },
                                      .modelUnits = [&] { return app.Header().Units(); },
                                      .tableUnits = [&] { return app.store.Table().head.units; }},
                                     nullptr);
            panel.resize(720, 420);
            const std::string code(CatalogueEntry(drawn.model).code);
            EXPECT_FALSE(panel.Drawing().failed) << code;
            EXPECT_TRUE(HasColour(panel.grab().toImage(), QColor(255, 64, 48))) << code;
            Screenshot(panel, QString::fromStdString("curve_" + code));
        }
    }
}

// The names of the axes and dimensions of every shape's sketch stay apart and inside the sketch.
TEST_F(MaterialWindows, ShapeSketchTextsStayApart) {
    OnSample sample;
    CKovraApp& app = *sample.app;
    // In the model's metres: B, H, tf, tw, r, x0, y0.
    const auto shape = [](const char* name, std::array<float, 7> v) {
        SteelShapeRecord record{.name = FixedText<12>(name)};
        record.B = v[0], record.H = v[1], record.tf = v[2], record.tw = v[3], record.filletRadius = v[4];
        record.centroidX = v[5];
        if (record.Kind() == SteelShapeKind::Angle) record.tw = v[6];
        record.area = record.Ix = record.Iy = 1;
        return record;
    };
    for (const SteelShapeRecord& record : {
             shape("CH200", {0.2F, 0.2F, 0.012F, 0.008F, 0.013F, 0, 0}),
             shape("CI120", {0.1F, 0.2F, 0.0114F, 0.007F, 0.009F, 0, 0}),
             shape("CC150", {0.075F, 0.15F, 0.01F, 0.0065F, 0.01F, 0.0228F, 0}),
             shape("LL90", {0.09F, 0.06F, 0.008F, 0, 0.008F, 0.029F, 0.014F}),
             shape("LD75", {0.075F, 0.075F, 0.009F, 0, 0.0085F, 0.0213F, 0}),
             shape("LQ65", {0.065F, 0.065F, 0.008F, 0, 0.0085F, 0, 0}),
         }) {
        const SteelShapeDraft draft(app, {0, SlotMode::Edit}, record);
        SteelShapeSketch sketch(draft, nullptr);
        sketch.resize(312, 440);
        const QFontMetricsF metrics(sketch.font());
        const auto texts = sketch.Texts();
        ASSERT_GE(texts.size(), 5U) << record.name.Text();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const QRectF a = metrics.boundingRect(texts[i].text).translated(texts[i].at);
            EXPECT_TRUE(QRectF(sketch.rect()).contains(a)) << record.name.Text() << ' ' << texts[i].text.toStdString();
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const QRectF b = metrics.boundingRect(texts[j].text).translated(texts[j].at);
                EXPECT_FALSE(a.intersects(b)) << record.name.Text() << ' ' << texts[i].text.toStdString() << " and "
                                              << texts[j].text.toStdString();
            }
        }
        Screenshot(sketch, QString::fromStdString("sketch_" + record.name.Text()));
    }
}

}  // namespace
}  // namespace kovra::test
