#include <fmt/format.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <cmath>

#include "main/windows/materials/material_windows.h"
#include "ui_support/gui_test.h"
#include "windows_support/edit_each_field.h"

// One edit of each field of the dialog of every concrete, steel and bar of a model's own material table, over the
// samples, the verification models and a frame made by File New: the saved file differs from the file before in the
// lines of the edited record alone, and the preparation reads the value back, as the dialog shows it when opened
// again.

namespace kovra::test {
namespace {

using app::CBarTableWnd;
using app::CMaterialTableWnd;
using app::MaterialListWindow;
using EditOfEachMaterialField = GuiTest;

std::unique_ptr<MaterialListWindow> ListWindow(app::CKovraApp& app, char kind) {
    if (kind == 'B') return std::make_unique<CBarTableWnd>(app, kind, nullptr);
    return std::make_unique<CMaterialTableWnd>(app, kind, nullptr);
}

/// The number that the dialog's field `name` shows; 0 where it shows none.
double NumberOf(const QWidget& field, const char* name) {
    const auto* edit = field.window()->findChild<const QLineEdit*>(name);
    return edit ? edit->text().trimmed().toDouble() : 0;
}

QString Number(double value) {
    return QString::number(value, 'g', 6);
}

/// The values in turn, without the one shown.
std::vector<QString> Without(const QWidget& field, std::vector<QString> values) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(&field)) std::erase(values, edit->text().trimmed());
    return values;
}

/// The values of a material's field where those near the one shown lie outside what its model takes: the
/// hysteresis parameters and factors within the limits of the model, the strength and strain factors as a new
/// model gets them; a shear modulus from Young's by a Poisson ratio of 0.2 for concrete and 0.3 for steel, and a
/// shear strength of the yield strength over the square root of 3.
std::vector<QString> MaterialValues(const QWidget& field) {
    const std::string name = field.objectName().toStdString();
    const auto* model = field.window()->findChild<const QComboBox*>("HN");
    const std::string code = model ? model->currentText().toStdString() : std::string();
    const auto is = [&code](std::initializer_list<std::string_view> codes) {
        return std::ranges::find(codes, code) != codes.end();
    };
    if (name == "Gc") return {Number(NumberOf(field, "Ec") / (2 * (1 + 0.2)))};
    if (name == "Gs") return {Number(NumberOf(field, "Es") / (2 * (1 + 0.3)))};
    if (name == "Shear strength") {
        const double tension = std::abs(NumberOf(field, "Sy'"));
        return {Number((tension != 0 ? tension : NumberOf(field, "Sy")) / std::sqrt(3.0))};
    }
    if (code.starts_with('C')) return name == "p2" ? Without(field, {"0.25", "0.1"}) : std::vector<QString>{};
    if (name == "B" || name == "B'") return Without(field, {"0.1", "0.05"});
    const bool degrading = is({"SE3", "SS3", "SR3"});
    if (name == "v" || name == "v'") return Without(field, {degrading ? "0.5" : "1.5"});
    if (name == "K" || name == "k'") return Without(field, {degrading ? "1.5" : "30"});
    if (name == "p2")
        return Without(field, is({"SS3"}) ? std::vector<QString>{"0.25", "0.1"} : std::vector<QString>{"8", "5"});
    if (name == "p3")
        return Without(field, is({"SS3"}) ? std::vector<QString>{"0.75", "0.5"} : std::vector<QString>{"2", "3"});
    return {};
}

/// The dialog of the record on `row` of the list of the kind, opened with Enter as the user does. A strength factor
/// of 0 takes the other side's, so the two sides are set together, with their strain factors where a factor of
/// exactly 1 leaves no strength factor.
DialogToEdit DialogOfRecord(char kind, int row) {
    return {fmt::format("{} material", kind),
            [kind, row](TestApp& app, const std::function<void(QDialog&)>& use) {
                const auto window = ListWindow(*app, kind);
                window->show();
                window->List().Select(row);
                window->ShowState();
                EXPECT_TRUE(WithFirstDialog([&] { QTest::keyClick(&window->Table(), Qt::Key_Return); }, use));
                window->close();
            },
            {},
            MaterialValues,
            {},
            [](const std::string& field) -> std::vector<std::string> {
                if (field == "v") return {"v'", "v'+K+k'"};
                if (field == "v'") return {"v", "v+K+k'"};
                return {};
            }};
}

TEST_F(EditOfEachMaterialField, RoundTripOfOneEditOfEachFieldOfEachMaterialDialog) {
    EditCounts total;
    for (const ModelToEdit& entry : ModelsToEdit()) {
        ModelCopy model(entry.name, entry.open);
        if (!model.Opened()) continue;
        std::vector<DialogToEdit> dialogs;
        for (const char kind : {'C', 'S', 'B'}) {
            const auto window = ListWindow(*model.Current(), kind);
            if (!window->List().IsUserTable()) continue;
            for (int row = 0; row < window->List().Count(); ++row) {
                dialogs.push_back(DialogOfRecord(kind, row));
                // KV1 takes the bars of the material section in place of the table's: a bar written into a file
                // that gives none brings the table's others.
                if (kind == 'B') {
                    dialogs.back().ruledFields = {{"Rebar ID", TableBarsSpreadOf},
                                                  {"Diameter", TableBarsSpreadOf},
                                                  {"Area", TableBarsSpreadOf},
                                                  {"Unit weight", TableBarsSpreadOf}};
                }
            }
            window->close();
        }
        for (const DialogToEdit& dialog : dialogs) CheckEveryField(model, dialog, {}, total);
    }
    total.Report();
}

}  // namespace
}  // namespace kovra::test
