#include <QCheckBox>
#include <QDialog>
#include <QTabWidget>
#include <fstream>
#include <sstream>

#include "main/windows/elements/element_dialog.h"
#include "main/windows/elements/element_dialogs.h"
#include "main/windows/tables/data_table_window.h"
#include "main_support/test_app.h"
#include "support/files.h"
#include "ui/record_table.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

std::string SampleText(std::string_view name) {
    std::ifstream file(SourcePath("data/Sample/" + std::string(name)));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class ElementDialogsTest : public GuiTest {
protected:
    void SetUp() override { ASSERT_FALSE(app.Open("S12", SampleText("Sample_S12.DAT")).empty()) << app.Log(); }

    TestApp app;
};

QTabWidget& TabsOf(QDialog& dialog) {
    auto* tabs = dialog.findChild<QTabWidget*>();
    if (!tabs) throw std::runtime_error("no tabs");
    return *tabs;
}

TEST_F(ElementDialogsTest, BeamDialogShowsTheBeamAndStoresAnEdit) {
    const Model before = app->store.model;
    bool accepted = true;
    WithDialogs([&] { accepted = app::EditBeam(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle(), "KOVRA - Beam Element Data 1");
                    EXPECT_EQ(TextOf(shown, "1-end field"), "SG1");
                    EXPECT_TRUE(Find<QCheckBox>(shown, "No axial resistance").isChecked());
                    EXPECT_TRUE(Find<QCheckBox>(shown, "No axial resistance").isEnabled());
                    EXPECT_FALSE(Find<QCheckBox>(shown, "Clear-span selfweight").isChecked());
                    shown.resize(shown.sizeHint());
                    Screenshot(shown, "beam_dialog_general");
                    TabsOf(shown).setCurrentIndex(1);
                    Screenshot(shown, "beam_dialog_end_connection");
                    shown.accept();  // untouched
                }});
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(app->store.changes.Has(app::Change::ModelData));

    WithDialogs([&] { accepted = app::EditBeam(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    Enter(shown, "Damping factor he=", "0.05");
                    shown.accept();
                }});
    EXPECT_TRUE(accepted);
    EXPECT_FLOAT_EQ(app->store.model.beams[0].dampingRatio, 0.05F);
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
}

TEST_F(ElementDialogsTest, ColumnDialogShowsTheColumn) {
    bool accepted = true;
    WithDialogs([&] { accepted = app::EditColumn(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle(), "KOVRA - Column Element Data 1");
                    EXPECT_TRUE(Find<QCheckBox>(shown, "in MS model").isChecked());
                    EXPECT_TRUE(Find<QCheckBox>(shown, "Output 1-MS results").isEnabled());
                    shown.resize(shown.sizeHint());
                    Screenshot(shown, "column_dialog_general");
                    TabsOf(shown).setCurrentIndex(1);
                    Screenshot(shown, "column_dialog_end_connection");
                    shown.accept();
                }});
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(app->store.changes.Has(app::Change::ModelData));
}

// The close box asks once something was changed; Escape ends without asking; neither writes.
TEST_F(ElementDialogsTest, ClosingRules) {
    const Model before = app->store.model;
    WithDialogs([&] { app::EditColumn(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    shown.close();
                    EXPECT_FALSE(shown.isVisible()) << "nothing changed: no question";
                }});
    EXPECT_TRUE(app.user.texts.empty());
    WithDialogs([&] { app::EditColumn(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    Click(shown, "Pin x-z 1-end");
                    shown.close();
                    ASSERT_FALSE(app.user.texts.empty());
                    EXPECT_EQ(app.user.texts.back(),
                              "The data has been changed.\nSure to discard and close the dialog window?");
                    EXPECT_TRUE(shown.isVisible()) << "answered No";
                    QTest::keyClick(&shown, Qt::Key_Escape);
                    EXPECT_FALSE(shown.isVisible());
                }});
    EXPECT_EQ(app.user.texts.size(), 1U);
    EXPECT_EQ(app->store.model.columns[0].flags, before.columns[0].flags);
}

/// The least element dialog with a Cancel button.
class CancelDraft final : public app::ElementDraft<LinkRecord> {
public:
    using ElementDraft::ElementDraft;

private:
    std::uint64_t OptionWords() const override { return 0; }
    std::optional<ui::Findings> Build(LinkRecord&, LinkData&) override { return ui::Findings(""); }
    void Complete(LinkRecord&, LinkData&, bool) override {}
};

class CancelDialog final : public app::ElementDialog<LinkRecord> {
public:
    CancelDialog(app::CKovraApp& app, app::RecordOpening opening)
        : ElementDialog(app, draft_, nullptr, QDialogButtonBox::Ok | QDialogButtonBox::Cancel), draft_(app, opening) {
        AskOnCancel();
        AddNameField(Body());
    }

    CancelDraft draft_;
};

TEST_F(ElementDialogsTest, CancelAsksWhereTheKindSaysSo) {
    CancelDialog dialog(*app, app::RecordOpening::Add(0, std::nullopt));
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    Enter(shown, "name", "L1");
                    QTest::keyClick(&shown, Qt::Key_Escape);
                    EXPECT_TRUE(shown.isVisible()) << "answered No";
                    shown.close();
                    EXPECT_TRUE(shown.isVisible());
                    EXPECT_EQ(app.user.texts.size(), 2U) << "once each";
                    app.user.answers = {ui::Answer::Yes};
                    QTest::keyClick(&shown, Qt::Key_Escape);
                    EXPECT_FALSE(shown.isVisible());
                }});
    EXPECT_TRUE(app->store.model.links.empty());
}

// The tables open the dialogs of their rows.
TEST_F(ElementDialogsTest, BeamAndColumnTables) {
    for (const auto& [kind, name, title] : {std::tuple{DataKind::Beam, "beam_table", "KOVRA - Beam Element Data 3"},
                                            {DataKind::Column, "column_table", "KOVRA - Column Element Data 3"}}) {
        auto window = std::make_unique<app::CDataTableWnd>(*app, kind, nullptr);
        window->resize(1300, 600);
        window->ShowKind();
        ui::RecordTable& table = window->Table();
        EXPECT_GT(table.model()->rowCount(), 100);
        Screenshot(*window, name);
        const auto click = [&] {
            QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                              QPoint(table.viewport()->width() - 4, table.rowViewportPosition(2) + 2));
        };
        click();
        QString shown;
        WithDialogs(click, {[&](QDialog& dialog) { shown = dialog.windowTitle(); }});
        EXPECT_EQ(shown.toStdString(), title);
    }
}

}  // namespace
}  // namespace kovra::test
