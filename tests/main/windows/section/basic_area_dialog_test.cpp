/*
 * Drives the basic area dialog as a user would, by typing, pressing Return and answering
 * questions, and checks what it shows and what reaches the model. The BasicAreaDialogTest cases go
 * through the section window's Edit action and compare the model with a snapshot taken before; the
 * GuiTest cases build the dialog directly on one area of a source text. Answers are queued in
 * app.user.answers before the step that asks. A question met with no answer queued comes out as
 * No, so a test that wants Yes has to queue it each time.
 */
#include "main/windows/section/basic_area_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <cstring>
#include <string>

#include "formats/section_data.h"
#include "main/app/runs.h"
#include "main/windows/section/section_window.h"
#include "main_support/every_shape_source.h"
#include "main_support/section_bytes.h"
#include "main_support/test_app.h"
#include "shared/section/section_lookup.h"
#include "support/steel_column_source.h"
#include "ui/record_table.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using app::CSectionWnd;

// QAbstractButton is the common base of check boxes and radio buttons, so one helper serves
// options such as "confined core" and choices such as "arrangement 4".
bool IsChecked(const QWidget& dialog, const QString& name) {
    return Find<QAbstractButton>(dialog, name).isChecked();
}

// Qt reports a widget as disabled when one of its parents is disabled too, so this tells whether
// the user can reach the field, not only how the field itself was set.
bool IsEnabled(const QWidget& dialog, const QString& name) {
    return Find(dialog, name).isEnabled();
}

/// The user moves on from a field: its check runs.
void Leave(const QWidget& dialog, const QString& field) {
    // The event is sent straight to the field and handled before sendEvent returns. The check
    // therefore runs without a real change of focus, which would depend on the window being
    // active.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&Find<QLineEdit>(dialog, field), &out);
}

// The key goes to the dialog itself and not to a field. A Qt dialog answers Return by clicking its
// default button, without moving the focus first.
void PressOk(QDialog& dialog) {
    QTest::keyClick(&dialog, Qt::Key_Return);
}

/// The section window of Sample_S12 on SC1 in area mode, on its square: its dialog opens with Edit.
class BasicAreaDialogTest : public GuiTest {
protected:
    BasicAreaDialogTest() {
        // EXPECT and not ASSERT: the fatal form returns from the function, which a constructor
        // does not allow. A failed opening is thus reported while the set-up goes on.
        EXPECT_FALSE(app.Open("S12", SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
        // Opening may leave change flags behind. They are cleared before the snapshot so that a
        // flag found later comes from the dialog under test.
        app->store.changes = {};
        before = app->store.model.sectionData;
        window = std::make_unique<CSectionWnd>(*app, remembered, app::SectionDialogs{}, nullptr);
        window->show();
        // The first Return on the table enters area mode; a further one there opens the dialog, as
        // the first test checks.
        QTest::keyClick(&Find<ui::RecordTable>(*window, "sections"), Qt::Key_Return);
        EXPECT_TRUE(window->Editor().AreaMode());
    }

    // The handler works on the dialog while it is open, so checks of the model belong after this
    // call, once the dialog has closed.
    void Edit(const std::function<void(QDialog&)>& use) {
        WithDialogs([&] { Trigger(*window, "Edit"); }, {use});
    }

    // Looked up afresh on each call, so it shows the model as it stands after the last edit. The
    // section must exist, since the pointer is used unchecked; at() throws if it has no area.
    const BasicArea& Square() { return FindSection(app->store.model.sectionData, "SC1")->areas.at(0); }

    // Members are destroyed in reverse order, so the window goes first, while the application and
    // the remembered name it was built with still exist. Keep the window last.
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
        // With nothing changed, OK closes the dialog as Rejected. The wall test below gets
        // Accepted after a real change.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    });
    // Enter in area mode opens it too.
    WithDialogs([&] { QTest::keyClick(&Find<ui::RecordTable>(*window, "sections"), Qt::Key_Return); },
                {[](QDialog& dialog) { dialog.reject(); }});
    // Neither way out may touch the section data, raise a change flag or ask a question, so all
    // three are checked.
    EXPECT_TRUE(SameSectionBytes(app->store.model.sectionData, before));
    EXPECT_EQ(app->store.changes, Flags<app::Change>{});
    EXPECT_TRUE(app.user.texts.empty()) << app.LastQuestion();
}

TEST_F(BasicAreaDialogTest, ARefusedNameKeepsTheDialogOpenAndSaysWhy) {
    Edit([&](QDialog& dialog) {
        Enter(dialog, "concrete", "C-99");
        PressOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(TextOf(dialog, "message"), "Invalid concrete material ID!");
        // Counts and ties are stored in 16 bits: more is refused, not cut.
        Enter(dialog, "concrete", "C-30");
        // The limit is 65535. Cut to 16 bits, 70000 would turn into 4464 and pass for a valid
        // number, which is why the text has to be refused.
        Enter(dialog, "ties y", "70000");
        PressOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(TextOf(dialog, "message"), "Please enter an integer between 0 and 65535.");
        Enter(dialog, "ties y", "0");

        // A slab must have a concrete: leaving its field empty says so, and the shape's captions follow.
        Find<QComboBox>(dialog, "shape").setCurrentIndex(2);
        EXPECT_EQ(TextOf(dialog, "D label"), "t");
        EXPECT_EQ(TextOf(dialog, "Ry label"), "Slab/wall area rebar spacing");
        EXPECT_EQ(TextOf(dialog, "arrangement 1"), "Slab center bar");
        EXPECT_TRUE(IsEnabled(dialog, "B"));
        Enter(dialog, "concrete", "");
        // The message is expected on leaving the field, before OK is pressed. Leaving it again
        // with a valid name must clear the message.
        Leave(dialog, "concrete");
        EXPECT_EQ(TextOf(dialog, "message"), "The area requires concrete material ID!");
        Enter(dialog, "concrete", "C-30");
        Leave(dialog, "concrete");
        EXPECT_EQ(TextOf(dialog, "message"), "");

        // Cancel with a name that is refused asks before it drops the data; No goes back to editing.
        Enter(dialog, "rebar", "JD99");
        // No answer is queued, so the question comes out as No and the dialog stays. The second
        // reject, with Yes queued, closes it.
        dialog.reject();
        EXPECT_EQ(app.LastQuestion(), "The area data is not accepted!\nDo ignore it and close the edit-box?");
        EXPECT_TRUE(dialog.isVisible());
        app.user.answers = {ui::Answer::Yes};
        dialog.reject();
        EXPECT_FALSE(dialog.isVisible());
    });
    // Yes dropped the whole edit, the change of shape to a slab included.
    EXPECT_TRUE(SameSectionBytes(app->store.model.sectionData, before));
    EXPECT_EQ(app->store.changes, Flags<app::Change>{});
}

TEST_F(BasicAreaDialogTest, FindingsAreAskedInOneBoxAndKeptValuesAreWritten) {
    Edit([&](QDialog& dialog) {
        // Bars of a square come in fours: 6 is rounded down to 4, and the finding is asked about
        // before anything is written.
        Enter(dialog, "N1", "6");
        PressOk(dialog);
        EXPECT_EQ(app.LastQuestion(),
                  "The data is found:\nRebar number for square area must be times of 4!\n"
                  "You answer Yes to keep the data,\nor click No back to editing.");
        // No: back to editing, with the number already rounded down.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(TextOf(dialog, "N1"), "4");
        EXPECT_EQ(app->store.changes, Flags<app::Change>{});
        // The field already holds 4, which would raise no finding, so 6 is typed again to meet the
        // question a second time.
        Enter(dialog, "N1", "6");
        app.user.answers = {ui::Answer::Yes};
        PressOk(dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    // The count went from 16 to 4, while the side of the square must stay as it was.
    EXPECT_EQ(Square().barCount1, 4);
    EXPECT_EQ(Square().dim2, before.sections.at(0).areas.at(0).dim2);
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));

    // An error can only be discarded or taken back to editing.
    app->store.changes = {};
    // The edit above was kept, so the snapshot of the fixture no longer fits and a new one is
    // taken.
    const SectionDataBlock kept = app->store.model.sectionData;
    Edit([&](QDialog& dialog) {
        Enter(dialog, "D", "0");
        // Yes has the opposite effect here: for the finding above it kept the data, for an error
        // it discards them and closes the dialog.
        app.user.answers = {ui::Answer::Yes};
        PressOk(dialog);
        EXPECT_EQ(app.LastQuestion(),
                  "The data is found:\nRebar concrete cover not accepted!\nThe area data is not accepted!\n"
                  "The data not accepted!\nYou select Yes to discard the data,\nor answer No back to editing.");
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(SameSectionBytes(app->store.model.sectionData, kept));
    EXPECT_EQ(app->store.changes, Flags<app::Change>{});
}

TEST_F(BasicAreaDialogTest, CancelAfterAChangeAsksWhetherToSaveIt) {
    const std::string question = "The area data has been changed!\nto save it before closing the dialog window?";
    Edit([&](QDialog& dialog) {
        Enter(dialog, "D", "800");
        // No closes the dialog as well and drops the change. This differs from cancelling with a
        // refused name, where No goes back to editing.
        dialog.reject();
        EXPECT_EQ(app.LastQuestion(), question);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(SameSectionBytes(app->store.model.sectionData, before));
    EXPECT_EQ(app->store.changes, Flags<app::Change>{});

    // The first 800 was dropped, so the field starts from the stored 700 and typing 800 is a
    // change once more.
    Edit([&](QDialog& dialog) {
        Enter(dialog, "D", "800");
        app.user.answers = {ui::Answer::Yes};
        dialog.reject();
        EXPECT_EQ(app.LastQuestion(), question);
        EXPECT_FALSE(dialog.isVisible());
    });
    // The dialog takes 800 in mm and the model keeps metres: 800 / 1000 = 0.8.
    EXPECT_FLOAT_EQ(Square().dim2, 0.8f);
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
}

// What the window writes is what KV1 would have read from the same text: SC1 edited in the dialog and prepared
// gives the section, and the springs of the columns built from it, of a source file that gives SC1 so.
TEST_F(BasicAreaDialogTest, ASquareEditedAndPreparedIsTheSquareOfTheSameText) {
    Edit([&](QDialog& dialog) {
        Enter(dialog, "D", "800");
        // 20 is a multiple of 4, so no finding comes up. A question here would come out as No and
        // leave the dialog open.
        Enter(dialog, "N1", "20");
        Enter(dialog, "Rx", "65");
        Enter(dialog, "hoop spacing", "150");
        Click(dialog, "diamond hoop");
        PressOk(dialog);
        EXPECT_FALSE(dialog.isVisible()) << TextOf(dialog, "message");
    });
    // The window is gone before the preparation, so what is compared below can have come only
    // through the model.
    window.reset();
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();

    std::string text = SourceFileText("data/Sample/Sample_S12.DAT");
    // Each edit above has its place in this text: 700 is D, 16 is N1, 60 is Rx and @100 is the
    // hoop spacing. The diamond hoop becomes the d before JD10 in the replacement.
    const std::string stored = "square(700) S-345M(16JD25, 60) S-295(JD10@100) C-30 /c /s";
    const std::size_t at = text.find(stored);
    // Without a match, replace would throw on npos. Stopping here shows that the sample's line no
    // longer reads as expected.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, stored.size(), "square(800) S-345M(20JD25, 65) S-295(dJD10@150) C-30 /c /s");
    TestApp typed;
    // No preparation is run on this second application: its model is compared just as Open leaves
    // it.
    ASSERT_FALSE(typed.Open("S12", text).empty()) << typed.Log();

    const Model& edited = app->store.model;
    const Model& read = typed->store.model;
    // Compared exactly, not within a tolerance, because the encoded bytes compared next must agree
    // as well.
    EXPECT_EQ(FindSection(edited.sectionData, "SC1")->areas.at(0).dim2, 0.8f);
    EXPECT_TRUE(EncodeSectionData(edited.sectionData) == EncodeSectionData(read.sectionData));
    EXPECT_TRUE(edited.hdTable.Data() == read.hdTable.Data());
    EXPECT_TRUE(edited.hdStates == read.hdStates);
}

/// A steel column, and an unused section of a hollow square, an H-steel, an arc of bars, a wall and a filled tube.
const std::string kShapes = SteelColumnSource("Basic areas of several shapes", R"(SX1
square(800) SM345(16CD25, 60) S45C-2(CD10@100) C24 /c /s
square(300, 100 0)
H-steel(400, 200, 13, 8) SM345 S45C-2
rebar SM345(CD25, 0, 0) 8R(200,100) @-30,180
wall(3000, 200) SM345(15CD10@200, 40QCD25) SM345(y2CD10@200) C24 /c
box(400 300 12 24) S45C-2 C24
)");

// Each shape opens with its own captions and fields; the pictures show the forms.
TEST_F(GuiTest, EachShapeOpensWithItsCaptionsAndStoredValues) {
    TestApp app;
    ASSERT_FALSE(app.Open("Shapes", kShapes).empty()) << app.Log();
    // A reference into the model serves all the cases. It stays good because the dialogs are only
    // shown and read, and none is confirmed.
    const Section& section = *FindSection(app->store.model.sectionData, "SX1");
    struct Case {
        // Position of the area in SX1, counted from 0 in the order of the source lines: the hollow
        // square is 1 and the box 5. The plain square at 0 has no case here.
        std::size_t area;
        const char* shot;
        std::vector<std::pair<QString, std::string>> texts;
        std::vector<QString> enabled;
        std::vector<QString> disabled;
        // The default lets a case leave this list out, and then no box is checked for it.
        std::vector<QString> checked{};
    };
    // The expected texts follow the source: H-steel(400, 200, 13, 8) shows as B 400, D 200, tf 13
    // and tw 8, and 8R(200,100) @-30,180 as N1 8, Rx 200, Ry 100, tf -30 and tw 180.
    const std::vector<Case> cases{
        {1,
         "basic_area_hollow",
         {{"shape", "Square"}, {"D", "300"}, {"x0", "100"}, {"concrete", ""}},
         {"concrete", "D", "rebar material"},
         {"rebar", "hoop material"}},
        {2,
         "basic_area_h_steel",
         {{"shape", "H-steel"},
          {"B", "400"},
          {"D", "200"},
          {"tf", "13"},
          {"tw", "8"},
          {"steel", "SM345"},
          {"steel 2", "S45C-2"},
          {"steel 2 picker", "Steel ID2"}},
         {"B", "tf", "tw", "steel", "steel 2", "rotation"},
         {"concrete", "rebar material", "N1", "B2"}},
        {3,
         "basic_area_circumference",
         {{"shape", "Circumference rebar"},
          {"Rx", "200"},
          {"Ry", "100"},
          {"N1", "8"},
          {"rebar", "CD25"},
          {"tf", "-30"},  // the arc's start and sweep, in degrees as stored
          {"tw", "180"},
          {"Rx label", "Circle radius in x-direction Rx="},
          {"Ry label", "Circle radius in y-direction Ry="},
          {"x0 label", "x1"},
          {"rectangle rebar", "Rebar arrange"}},
         {"Rx", "Ry", "N1", "rebar"},
         {"rotation", "B", "D", "tf", "tw", "hoop material"}},
        {4,
         "basic_area_wall",
         {{"shape", "Wall"},
          {"D label", "t"},
          {"arrangement 4", "Wall quadruple bar"},
          {"mid rebar", "CD25"},
          {"Ry label", "Slab/wall area rebar spacing"}},
         {"mid rebar", "arrangement 4", "Rx", "Ry", "hoop material", "confined core"},
         {"N2", "steel"},
         {"arrangement 4"}},
        {5,
         "basic_area_box",
         {{"shape", "Steel box"},
          {"tf label", "t="},
          {"tw label", "r="},
          {"concrete", "C24"},
          {"bars in confinement", "Steel-box with round-corner"}},
         {"steel", "concrete", "bars in confinement"},
         {"steel 2", "rebar material", "hoop material"},
         {"bars in confinement"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.shot);
        app::CBasicAreaDlg dialog(*app, section, test.area, nullptr);
        // No section window opens the dialog here, so the test calls Refresh itself before showing
        // and reading it.
        dialog.Refresh();
        dialog.show();
        for (const auto& [field, text] : test.texts) {
            const QWidget& widget = Find(dialog, field);
            // The cast gives null for anything but a combo box. The shape is read as the current
            // choice, the other fields through TextOf.
            const auto* list = qobject_cast<const QComboBox*>(&widget);
            EXPECT_EQ(list ? list->currentText().toStdString() : TextOf(dialog, field), text) << field.toStdString();
        }
        for (const QString& field : test.enabled) EXPECT_TRUE(IsEnabled(dialog, field)) << field.toStdString();
        for (const QString& field : test.disabled) EXPECT_FALSE(IsEnabled(dialog, field)) << field.toStdString();
        for (const QString& box : test.checked) EXPECT_TRUE(IsChecked(dialog, box)) << box.toStdString();
        Screenshot(dialog, test.shot);
    }
}

// A wall 3000 long holds 16 bars a layer at a spacing of 200: 17 are refused as typed, and 16 are taken.
TEST_F(GuiTest, MoreBarsThanAWallLayerHoldsAreRefusedAsTyped) {
    TestApp app;
    ASSERT_FALSE(app.Open("Shapes", kShapes).empty()) << app.Log();
    app::CBasicAreaDlg dialog(*app, *FindSection(app->store.model.sectionData, "SX1"), 4, nullptr);
    dialog.Refresh();
    dialog.show();
    // The stored count must differ from the 16 typed later, or that OK would have no change to
    // accept.
    ASSERT_EQ(TextOf(dialog, "N1"), "15");
    // At a spacing of 200, 16 bars span 15 x 200 = 3000, just the wall's length; 17 would need
    // 3200.
    Enter(dialog, "N1", "17");
    PressOk(dialog);
    EXPECT_EQ(app.LastQuestion(),
              "The data is found:\nRebar space not accepted!\nThe data not accepted!\nYou select Yes to discard the "
              "data,\nor answer No back to editing.");
    EXPECT_TRUE(dialog.isVisible());
    // The refused number stays as typed, unlike the count of a square, which is rounded down in
    // the field.
    EXPECT_EQ(TextOf(dialog, "N1"), "17");

    Enter(dialog, "N1", "16");
    PressOk(dialog);
    EXPECT_FALSE(dialog.isVisible()) << app.LastQuestion();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The accepted area is read from the dialog's own Edit(), as no section window takes part in
    // this test.
    EXPECT_EQ(dialog.Edit().area.barCount1, 16);
}

// A rolled shape turned into an H-steel keeps the shape's name in the field that now takes the second steel: OK
// refuses it and gives that field the cursor, and the name typed away is taken.
TEST_F(GuiTest, ARolledShapeTurnedIntoAnHSteelGoesBackToItsSecondSteel) {
    TestApp app;
    ASSERT_FALSE(app.Open("Shapes", kEveryShape).empty()) << app.Log();
    app::CBasicAreaDlg dialog(*app, *FindSection(app->store.model.sectionData, "SX1"), 24, nullptr);
    dialog.Refresh();
    dialog.show();
    // Makes sure that area 24 of the source is the rolled shape this test needs; a change in the
    // order of the areas stops it here.
    ASSERT_EQ(TextOf(dialog, "steel 2"), "CI120a");
    auto& shapes = Find<QComboBox>(dialog, "shape");
    // The entry is found by its text, so the test does not depend on its place in the list. A
    // missing entry would give -1 and clear the choice.
    shapes.setCurrentIndex(shapes.findText("H-steel"));
    EXPECT_EQ(TextOf(dialog, "steel 2 picker"), "Steel ID2");
    EXPECT_EQ(TextOf(dialog, "steel 2"), "CI120a");
    // The focus is put on another field first, so finding it on "steel 2" afterwards shows that
    // the refused OK moved it.
    Find(dialog, "steel").setFocus();
    PressOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(TextOf(dialog, "message"), "Invalid 2nd steel material ID!");
    // The next line uses the pointer, so the test must stop if no widget has the focus.
    ASSERT_TRUE(dialog.focusWidget());
    EXPECT_EQ(dialog.focusWidget()->objectName().toStdString(), "steel 2");
    Screenshot(dialog, "basic_area_h_steel_refused");
    // An H-steel may leave its second steel empty, so OK is taken once the old name is gone and B
    // and D are typed.
    Enter(dialog, "steel 2", "");
    Enter(dialog, "B", "200");
    Enter(dialog, "D", "400");
    PressOk(dialog);
    EXPECT_FALSE(dialog.isVisible()) << TextOf(dialog, "message") << app.LastQuestion();
}

// A rebar material picked for the hollow square gives it bars: their fields open up.
TEST_F(GuiTest, APickedRebarMaterialGivesTheAreaItsBars) {
    TestApp app;
    ASSERT_FALSE(app.Open("Shapes", kShapes).empty()) << app.Log();
    app::CBasicAreaDlg dialog(*app, *FindSection(app->store.model.sectionData, "SX1"), 1, nullptr);
    dialog.Refresh();
    dialog.show();
    // The bar field must start disabled, or finding it enabled at the end would prove nothing.
    ASSERT_FALSE(IsEnabled(dialog, "rebar"));
    WithDialogs([&] { Click(dialog, "rebar material picker"); }, {[](QDialog& list) {
                    EXPECT_EQ(list.windowTitle().toStdString(), "Steel material");
                    auto& items = Find<QListWidget>(list, "items");
                    const QList<QListWidgetItem*> found = items.findItems("SM345", Qt::MatchStartsWith);
                    // The prefix must match one entry alone, since front() is taken next. A
                    // failure here leaves only this handler, and the test goes on after
                    // WithDialogs.
                    ASSERT_EQ(found.size(), 1);
                    // Emitting the signal stands for the double click, so the item need not be
                    // scrolled into view or hit with the mouse.
                    emit items.itemDoubleClicked(found.front());
                }});
    EXPECT_EQ(TextOf(dialog, "rebar material"), "SM345");
    EXPECT_TRUE(IsEnabled(dialog, "rebar"));
    EXPECT_TRUE(IsEnabled(dialog, "N1"));
}

}  // namespace
}  // namespace kovra::test
