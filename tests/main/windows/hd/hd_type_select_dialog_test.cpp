/*
 * Opens the kind dialog on a prepared head, checks which radio button it starts with, then accepts
 * or escapes and compares the head that comes back. Head and Checked supply the input and read the
 * buttons, and a table of Choice rows drives the accepting test.
 */
#include "main/windows/hd/hd_type_select_dialog.h"

#include <QRadioButton>
#include <cstring>

#include "formats/hd/shear_spring_record.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using HdTypeSelect = GuiTest;

// The model is a fixed 24 so that a test can see that the dialog leaves it alone.
HdRecordBuffer Head(char kind, std::uint16_t components, Flags<HdRecordFlag> flags = {}) {
    HdRecordBuffer head{};
    head.name = FixedText<kMaxHdNameLength + 1>(std::string(1, kind) + "1-Ref");
    head.hdComponent = components;
    head.hdFlags = flags;
    head.hdModel = 24;
    return head;
}

// Returns a list so that no button, or more than one, shows up as a mismatch.
std::vector<std::string> Checked(const QWidget& dialog) {
    std::vector<std::string> checked;
    for (const QRadioButton* button : dialog.findChildren<QRadioButton*>()) {
        if (button->isChecked()) checked.push_back(button->text().toStdString());
    }
    return checked;
}

struct Choice {
    HdRecordBuffer head;
    std::vector<std::string> shown;  ///< checked when the dialog opens
    const char* click;               ///< nothing: OK as it opens
    // The expected name: only the first letter follows the kind, so "U1-Ref" becomes "S1-Ref", and
    // an empty name becomes "U".
    std::string name;
    std::uint16_t components;
    std::uint8_t flags;
};

// The dialog shows the head's kind and writes the new one: the kind letter, the flags and one component.
TEST_F(HdTypeSelect, ShowsTheKindOfTheHeadAndWritesTheChoice) {
    // OK without a click still writes: the first row loses its Deficient flag but keeps both bits
    // of 0x0180, and the blank head, with no button checked, gets 0x0002. The S rows open by
    // letter and StrainDependent flag, and a click replaces their component words 24 and 75.
    const std::vector<Choice> choices{
        {Head('U', 0x0180, HdRecordFlag::Deficient), {"Joint-panel shear model"}, nullptr, "U1-Ref", 0x0180, 0},
        {HdRecordBuffer{}, {}, nullptr, "U", 0x0002, 0},
        // Of two components the later button wins.
        {Head('U', 0x0003), {"Flexural rotation in element y-z plane (column)"}, nullptr, "U1-Ref", 0x0001, 0},
        {Head('U', 0x0020),
         {"Axial deformation (beam, column, wall, link element)"},
         "S-type HD of strain-dependent model",
         "S1-Ref",
         0x0002,
         0x80},
        {Head('S', 24),
         {"S-type HD of strain non-dependent"},
         "Rotational damping force-velocity (damper)",
         "U1-Ref",
         0x8000,
         0},
        {Head('S', 75, HdRecordFlag::StrainDependent),
         {"S-type HD of strain-dependent model"},
         "S-type HD of strain non-dependent",
         "S1-Ref",
         0x0002,
         0},
    };
    for (const Choice& c : choices) {
        // A copy, as the dialog writes into it and `c.head` is needed afterwards for the model.
        HdRecordBuffer head = c.head;
        bool chosen = false;
        WithDialogs([&] { chosen = app::ChooseHdKind(head, nullptr); }, {[&](QDialog& dialog) {
                        EXPECT_EQ(dialog.windowTitle(), "KOVRA - Select a HD Type to Add New HD Data");
                        EXPECT_EQ(Checked(dialog), c.shown) << c.name;
                        if (c.components == 0x0180) Screenshot(dialog, "hd_type_select");
                        if (c.click) Click(dialog, c.click);
                        dialog.accept();
                    }});
        EXPECT_TRUE(chosen);
        EXPECT_EQ(head.name.View(), c.name);
        EXPECT_EQ(head.hdComponent, c.components) << c.name;
        EXPECT_EQ(head.hdFlags.ToWord(), c.flags) << c.name;
        EXPECT_EQ(head.hdModel, c.head.hdModel) << "the rest of the head is the caller's";
    }
}

TEST_F(HdTypeSelect, CancelLeavesTheHeadAsItWas) {
    // OK would clear Deficient even without a click, so a cancel that wrote anything back would
    // show.
    HdRecordBuffer head = Head('U', 0x0180, HdRecordFlag::Deficient);
    const HdRecordBuffer before = head;
    // Starts true, so the check below proves that cancelling returned false.
    bool chosen = true;
    WithDialogs([&] { chosen = app::ChooseHdKind(head, nullptr); }, {[&](QDialog& dialog) {
                    Click(dialog, "S-type HD of strain-dependent model");
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                }});
    EXPECT_FALSE(chosen);
    EXPECT_EQ(std::memcmp(&head, &before, 18), 0);
}

}  // namespace
}  // namespace kovra::test
