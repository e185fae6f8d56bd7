#include "main/windows/section/basic_area_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <cstring>

#include "main/windows/section/section_window.h"
#include "main_support/test_app.h"
#include "shared/section/section_lookup.h"
#include "ui/record_table.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using app::CSectionWnd;

bool SameBytes(const SectionDataBlock& a, const SectionDataBlock& b) {
    if (std::memcmp(&a.head, &b.head, sizeof a.head) != 0 || a.sections.size() != b.sections.size()) return false;
    for (std::size_t i = 0; i < a.sections.size(); ++i) {
        const Section &x = a.sections[i], &y = b.sections[i];
        if (std::memcmp(&x, &y, sizeof(SectionRecord)) != 0 || x.areas.size() != y.areas.size()) return false;
        if (std::memcmp(x.areas.data(), y.areas.data(), x.areas.size() * sizeof(BasicArea)) != 0) return false;
    }
    return true;
}

bool IsChecked(const QWidget& dialog, const QString& name) {
    return Find<QAbstractButton>(dialog, name).isChecked();
}

bool IsEnabled(const QWidget& dialog, const QString& name) {
    return Find(dialog, name).isEnabled();
}

/// The user moves on from a field: its check runs.
void Leave(const QWidget& dialog, const QString& field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&Find<QLineEdit>(dialog, field), &out);
}

void PressOk(QDialog& dialog) {
    QTest::keyClick(&dialog, Qt::Key_Return);
}

/// The section window of Sample_S12 on SC1 in area mode, on its square: its dialog opens with Edit.
class BasicAreaDialogTest : public GuiTest {
protected:
    BasicAreaDialogTest() {
        EXPECT_FALSE(app.Open("S12", SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
        app->store.changes = {};
        before = app->store.model.sectionData;
        window = std::make_unique<CSectionWnd>(*app, remembered, app::SectionDialogs{}, nullptr);
        window->show();
        QTest::keyClick(&Find<ui::RecordTable>(*window, "sections"), Qt::Key_Return);
        EXPECT_TRUE(window->Editor().AreaMode());
    }

    void Edit(const std::function<void(QDialog&)>& use) {
        WithDialogs([&] { Trigger(*window, "Edit"); }, {use});
    }

    const BasicArea& Square() { return FindSection(app->store.model.sectionData, "SC1")->areas.at(0); }

    TestApp app;
    std::string remembered = "SC1";
    SectionDataBlock before;
    std::unique_ptr<CSectionWnd> window;
};

TEST_F(BasicAreaDialogTest, OpensOnTheSquareAsStoredAndAnUntouchedOkOrCancelWritesNothing) {
    Edit([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "KOVRA - Basic Area Data of Section: SC1");
        EXPECT_EQ(Find<QComboBox>(dialog, "shape").currentText(), "Square");
        EXPECT_EQ(TextOf(dialog, "unit"), "Unit: mm");
        // Lengths in the section data's display unit, mm, while the model holds metres.
        EXPECT_EQ(TextOf(dialog, "D"), "700");
        EXPECT_EQ(TextOf(dialog, "Rx"), "60");
        EXPECT_EQ(TextOf(dialog, "Rx label"), "Area edge to rebar center");
        EXPECT_EQ(TextOf(dialog, "N1"), "16");
        EXPECT_EQ(TextOf(dialog, "concrete"), "C-30");
        EXPECT_EQ(TextOf(dialog, "rebar material"), "S-345M");
        EXPECT_EQ(TextOf(dialog, "rebar"), "JD25");
        EXPECT_EQ(TextOf(dialog, "hoop material"), "S-295");
        EXPECT_EQ(TextOf(dialog, "hoop bar"), "JD10");
        EXPECT_EQ(TextOf(dialog, "hoop spacing"), "100");
        EXPECT_TRUE(IsChecked(dialog, "confined core"));
        EXPECT_TRUE(IsChecked(dialog, "bars in confinement"));
        EXPECT_EQ(TextOf(dialog, "bars in confinement"), "Including long. rebar in confine");
        // A square has no width of its own, no rotation of its bars' rows, and one bar number.
        EXPECT_FALSE(IsEnabled(dialog, "B"));
        EXPECT_TRUE(IsEnabled(dialog, "rotation"));
        EXPECT_FALSE(IsEnabled(dialog, "N2"));
        EXPECT_FALSE(IsEnabled(dialog, "steel"));
        Screenshot(dialog, "basic_area_square");
        PressOk(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    });
    Edit([](QDialog& dialog) { dialog.reject(); });
    EXPECT_TRUE(SameBytes(app->store.model.sectionData, before));
    EXPECT_EQ(app->store.changes, Flags<app::Change>{});
    EXPECT_TRUE(app.user.texts.empty()) << app.LastQuestion();
}

TEST_F(BasicAreaDialogTest, ARefusedNameKeepsTheDialogOpenWithThePartsText) {
    Edit([&](QDialog& dialog) {
        Enter(dialog, "concrete", "C-99");
        PressOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(TextOf(dialog, "message"), "Invalid concrete material ID!");

        // A slab must have a concrete: leaving its field empty says so, and the shape's captions follow.
        Find<QComboBox>(dialog, "shape").setCurrentIndex(2);
        EXPECT_EQ(TextOf(dialog, "D label"), "t");
        EXPECT_EQ(TextOf(dialog, "Ry label"), "Slab/wall area rebar spacing");
        EXPECT_EQ(TextOf(dialog, "arrangement 1"), "Slab center bar");
        EXPECT_TRUE(IsEnabled(dialog, "B"));
        Enter(dialog, "concrete", "");
        Leave(dialog, "concrete");
        EXPECT_EQ(TextOf(dialog, "message"), "The area requires concrete material ID!");
        Enter(dialog, "concrete", "C-30");
        Leave(dialog, "concrete");
        EXPECT_EQ(TextOf(dialog, "message"), "");

        // Cancel with a name that is refused asks before it drops the data; No goes back to editing.
        Enter(dialog, "rebar", "JD99");
        dialog.reject();
        EXPECT_EQ(app.LastQuestion(), "The area data is not accepted!\nDo ignore it and close the edit-box?");
        EXPECT_TRUE(dialog.isVisible());
        app.user.answers = {ui::Answer::Yes};
        dialog.reject();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(SameBytes(app->store.model.sectionData, before));
    EXPECT_EQ(app->store.changes, Flags<app::Change>{});
}

TEST_F(BasicAreaDialogTest, FindingsAreAskedInOneBoxAndKeptValuesAreWritten) {
    Edit([&](QDialog& dialog) {
        Enter(dialog, "N1", "6");
        PressOk(dialog);
        EXPECT_EQ(app.LastQuestion(),
                  "The data is found:\nRebar number for square area must be times of 4!\n"
                  "You answer Yes to keep the data,\nor click No back to editing.");
        // No: back to editing, with the number already rounded down.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(TextOf(dialog, "N1"), "4");
        EXPECT_EQ(app->store.changes, Flags<app::Change>{});
        Enter(dialog, "N1", "6");
        app.user.answers = {ui::Answer::Yes};
        PressOk(dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(Square().barCount1, 4);
    EXPECT_EQ(Square().dim2, before.sections.at(0).areas.at(0).dim2);
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));

    // An error can only be discarded or taken back to editing.
    app->store.changes = {};
    const SectionDataBlock kept = app->store.model.sectionData;
    Edit([&](QDialog& dialog) {
        Enter(dialog, "D", "0");
        app.user.answers = {ui::Answer::Yes};
        PressOk(dialog);
        EXPECT_EQ(app.LastQuestion(),
                  "The data is found:\nRebar concrete cover not accepted!\nThe area data is not accepted!\n"
                  "The data not accepted!\nYou select Yes to discard the data,\nor answer No back to editing.");
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(SameBytes(app->store.model.sectionData, kept));
    EXPECT_EQ(app->store.changes, Flags<app::Change>{});
}

TEST_F(BasicAreaDialogTest, CancelAfterAChangeAsksWhetherToSaveIt) {
    const std::string question = "The area data has been changed!\nto save it before closing the dialog window?";
    Edit([&](QDialog& dialog) {
        Enter(dialog, "D", "800");
        dialog.reject();
        EXPECT_EQ(app.LastQuestion(), question);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(SameBytes(app->store.model.sectionData, before));
    EXPECT_EQ(app->store.changes, Flags<app::Change>{});

    Edit([&](QDialog& dialog) {
        Enter(dialog, "D", "800");
        app.user.answers = {ui::Answer::Yes};
        dialog.reject();
        EXPECT_EQ(app.LastQuestion(), question);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_FLOAT_EQ(Square().dim2, 0.8f);
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
}

}  // namespace
}  // namespace kovra::test
